#pragma once
// The view state of a document window, the same for every kind: zoom, overview, the view
// origin and the origin kept while the overview is shown, the drawing area's size, the view
// rectangle of the overview and the drawing modes of printing and copying. Each kind gives
// the origin its own meaning (the logical point it puts at the top left, or at the middle of
// the left edge) and sets it with its scroll ranges; the scroll scale is each kind's own.

#include <cstdint>

#include "view/Surface.h"

namespace orv {

struct EtatVue {
    static constexpr std::int32_t ZOOM_MIN = -9;
    static constexpr std::int32_t ZOOM_MAX = 19;

    bool bVue = false;              // overview shown
    std::int32_t lIndiceZoom = 0;   // -9 to 19
    float fRapportZoom = 1.0f;      // (10 + lIndiceZoom) / 10

    PointL origine;        // view origin, logical units, as the kind defines it
    PointL origineSauvee;  // the origin of the normal view while the overview is shown

    std::int32_t lLargeurFenetre = 0;  // width of the normal view's drawing area, pixels
    std::int32_t lHauteurZone = 0;     // height of the drawing area as it is now, pixels
    std::int32_t lLargeurZone = 0;     // width of the drawing area as it is now, pixels

    // View rectangle of the overview, logical units.
    std::int32_t lGaucheVue = 0;
    std::int32_t lHautVue = 0;
    std::int32_t lDroiteVue = 0;
    std::int32_t lBasVue = 0;

    // Drawing modes set around printing and copying.
    bool bImpressionEnCours = false;
    bool bExportationEnCours = false;
    bool bCopieEnCours = false;
    bool bImpressionCouleur = false;

    void changerZoom(std::int32_t indice) {
        lIndiceZoom = indice;
        fRapportZoom = float(10 + indice) / 10.0f;
    }
    // In colour: on screen, or printing or copying with the element colours.
    bool enCouleur() const { return !(bImpressionEnCours || bExportationEnCours) || bImpressionCouleur; }
};

}  // namespace orv
