#pragma once
// Colours as the documents and the settings write them: 0x00BBGGRR values.

#include <cstdint>

namespace orv {

// Colour value 0x00BBGGRR, as written in the documents.
using Couleur = std::uint32_t;

constexpr Couleur rgb(int r, int g, int b) {
    return Couleur(r & 0xFF) | (Couleur(g & 0xFF) << 8) | (Couleur(b & 0xFF) << 16);
}
constexpr int rougeDe(Couleur c) { return int(c & 0xFF); }
constexpr int vertDe(Couleur c) { return int((c >> 8) & 0xFF); }
constexpr int bleuDe(Couleur c) { return int((c >> 16) & 0xFF); }

constexpr Couleur NOIR = rgb(0, 0, 0);
constexpr Couleur BLANC = rgb(255, 255, 255);

}  // namespace orv
