// Fuzz target: a flowchart in the tag format (.lgm), opened, laid out and drawn as the viewer does.
#include <cstddef>
#include <cstdint>

#include "Parcours.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    orv::fuzz::parcourirDocument(donnees, taille, ".lgm");
    return 0;
}
