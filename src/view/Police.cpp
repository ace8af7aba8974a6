/*
 * Builds font records from a point size and gives the window font every kind draws with.
 */
#include "view/Police.h"

#include "docread/Nombres.h"

namespace orv {

Police policeEnPoints(const std::string& nom, double points, bool gras) {
    Police p;
    p.nom = nom;
    // 8.25 points × 96 / 72 = 11 logical units.
    p.hauteur = static_cast<std::int32_t>(arrondir(points * POINTS_PAR_POUCE_LOGIQUE / 72.0));
    p.gras = gras;
    return p;
}

Police policeFenetre() { return policeEnPoints("Arial", 8.25, true); }

}  // namespace orv
