// Fuzz target: a .dge file opened, laid out and drawn as the viewer does.
#include <cstddef>
#include <cstdint>

#include "Parcours.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    orv::fuzz::parcourirDocument(donnees, taille, ".dge");
    return 0;
}
