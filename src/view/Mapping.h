#pragma once
// The anisotropic mapping of a drawing surface: window (logical) origin and extent, viewport
// (device) origin and extent. Conversions round halves to the even neighbour, so that drawing,
// hit testing and the layout formulas agree to the pixel.

#include <cmath>

#include "docread/Nombres.h"
#include "view/Surface.h"

namespace orv {

struct Mapping {
    PointL fenetreOrigine{0, 0};
    TailleL fenetreEtendue{1, 1};
    PointL viewportOrigine{0, 0};
    TailleL viewportEtendue{1, 1};

    double echelleX() const { return fenetreEtendue.cx ? double(viewportEtendue.cx) / fenetreEtendue.cx : 0.0; }
    double echelleY() const { return fenetreEtendue.cy ? double(viewportEtendue.cy) / fenetreEtendue.cy : 0.0; }

    PointL versPhysique(PointL p) const {
        return {versEntier32Borne((double(p.x) - fenetreOrigine.x) * echelleX()) + viewportOrigine.x,
                versEntier32Borne((double(p.y) - fenetreOrigine.y) * echelleY()) + viewportOrigine.y};
    }
    PointL versLogique(PointL p) const {
        const double ex = echelleX(), ey = echelleY();
        return {versEntier32Borne(ex != 0.0 ? (double(p.x) - viewportOrigine.x) / ex : 0.0) + fenetreOrigine.x,
                versEntier32Borne(ey != 0.0 ? (double(p.y) - viewportOrigine.y) / ey : 0.0) + fenetreOrigine.y};
    }
    // A length along x or y in device pixels (absolute value, rounded).
    std::int32_t longueurPhysiqueX(double l) const { return versEntier32Borne(std::fabs(l * echelleX())); }
    std::int32_t longueurPhysiqueY(double l) const { return versEntier32Borne(std::fabs(l * echelleY())); }
};

}  // namespace orv
