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

    // Multiplied before divided, so that an exact half (5 x 19 / 10 = 9.5) stays a half and
    // rounds to even; a scale taken first (19 / 10 = 1.8999...) would round it down.
    PointL versPhysique(PointL p) const {
        return {decaler(versEntier32Borne(mettreALEchelle(double(p.x) - fenetreOrigine.x, viewportEtendue.cx,
                                                           fenetreEtendue.cx)),
                        viewportOrigine.x),
                decaler(versEntier32Borne(mettreALEchelle(double(p.y) - fenetreOrigine.y, viewportEtendue.cy,
                                                           fenetreEtendue.cy)),
                        viewportOrigine.y)};
    }
    PointL versLogique(PointL p) const {
        return {decaler(versEntier32Borne(mettreALEchelle(double(p.x) - viewportOrigine.x, fenetreEtendue.cx,
                                                           viewportEtendue.cx)),
                        fenetreOrigine.x),
                decaler(versEntier32Borne(mettreALEchelle(double(p.y) - viewportOrigine.y, fenetreEtendue.cy,
                                                           viewportEtendue.cy)),
                        fenetreOrigine.y)};
    }
    // A length along x or y in device pixels (absolute value, rounded).
    std::int32_t longueurPhysiqueX(double l) const { return versEntier32Borne(std::fabs(l * echelleX())); }
    std::int32_t longueurPhysiqueY(double l) const { return versEntier32Borne(std::fabs(l * echelleY())); }

private:
    // v x num / den; 0 when den is 0.
    static double mettreALEchelle(double v, std::int32_t num, std::int32_t den) {
        return den != 0 ? v * double(num) / double(den) : 0.0;
    }
    // a + b, saturated to 32 bits.
    static std::int32_t decaler(std::int32_t a, std::int32_t b) {
        return versEntier32Borne(double(a) + double(b));
    }
};

// Gives the surface the mapping (window origin and extent, then viewport origin and extent).
inline void appliquerMapping(Surface& surface, const Mapping& m) {
    surface.definirFenetre(m.fenetreOrigine, m.fenetreEtendue);
    surface.definirViewport(m.viewportOrigine, m.viewportEtendue);
}

}  // namespace orv
