// Fuzz target: the tag reader shared by the three kinds (lines, Windows-1252 decoding, numbers,
// values, sub-blocks, blocks, multi-line texts, title block and references).
#include <cstddef>
#include <cstdint>

#include "Parcours.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    orv::fuzz::parcourirTag(donnees, taille);
    return 0;
}
