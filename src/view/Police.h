#pragma once
// Fonts of the drawings: the logical-font record, and the window font every kind draws with.

#include <cstdint>
#include <string>

namespace orv {

// A font description (the logical-font record). `hauteur` is the em height in logical units
// (8.25 points at the logical resolution of 96 pixels per inch is 11).
struct Police {
    std::string nom = "Arial";
    std::int32_t hauteur = 11;
    bool gras = false;
    bool italique = false;
    bool souligne = false;
    friend bool operator==(const Police&, const Police&) = default;
};

// Pixels per inch of the logical units: measures and drawings of every surface use it.
constexpr int POINTS_PAR_POUCE_LOGIQUE = 96;

// A font of `points` points at the logical resolution (8.25 gives 11).
Police policeEnPoints(const std::string& nom, double points, bool gras);

// The tree font and the window font of every document window: Arial 8.25 points bold.
Police policeFenetre();

}  // namespace orv
