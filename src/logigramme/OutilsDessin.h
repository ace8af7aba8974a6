#pragma once
// What the drawings of the chart, of its flows and of its actors share: the drawing modes read
// from the context, the colour rule, the visible band and the element-by-element walk.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/Messages.h"
#include "app/Parametres.h"
#include "docread/Nombres.h"
#include "view/IndexCellules.h"
#include "logigramme/Logigramme.h"
#include "view/DocumentVue.h"
#include "view/Outils.h"
#include "view/Surface.h"
#include "view/TramePixels.h"

namespace orv::dessin {

inline constexpr Couleur ROUGE = rgb(255, 0, 0);
inline constexpr Couleur GRIS_NATURE = 8421504;
inline constexpr Couleur BLEU_RECTANGLE_VUE = 16711680;

using orv::couleurDocument;

inline std::int32_t arrondi(double v) { return versEntier32(v); }

// The drawing modes of a context.
struct Modes {
    const EtatVue* vue;
    bool impression;   // printing
    bool copie;        // copying (as a picture)
    bool metafichier;  // recording the picture: texts measured on the window's drawing area
    bool couleur;      // elements (and flows) in their colours
    bool vueGenerale;  // overview mode
    // Labels and texts are drawn: outside the overview, or when printing or copying.
    bool textes() const { return !vueGenerale || impression || copie; }
    // The overview on the screen.
    bool vueGeneraleEcran() const { return vueGenerale && !impression && !copie; }
};

inline Modes modesDe(const ContexteDessin& contexte) {
    static const EtatVue ecran;
    const EtatVue& v = contexte.vue ? *contexte.vue : ecran;
    return {&v, v.bImpressionEnCours, v.bExportationEnCours, v.bCopieEnCours, v.enCouleur(), v.bVue};
}

// On the screen, the raster that takes the parts smaller than a pixel (none otherwise).
inline TramePixels* trameDe(const ContexteDessin& contexte) {
    const Modes m = modesDe(contexte);
    return (m.impression || m.copie) ? nullptr : contexte.trame;
}

// The surface on which texts are measured: the window's drawing area while recording.
inline Surface& surfaceMesure(const ContexteDessin& contexte, Surface& surface) {
    const Modes m = modesDe(contexte);
    return (m.metafichier && contexte.surfaceMesure) ? *contexte.surfaceMesure : surface;
}

// The visible logical rectangle, corners in order, when the drawing is limited to it.
inline std::optional<RectL> zoneDe(const ContexteDessin& contexte) {
    if (!contexte.zoneVisible) return std::nullopt;
    const RectL& z = *contexte.zoneVisible;
    return RectL{std::min(z.gauche, z.droite), std::min(z.haut, z.bas), std::max(z.gauche, z.droite),
                 std::max(z.haut, z.bas)};
}

// The elements to draw, in increasing order: those the index finds in the visible rectangle,
// or all of them.
inline std::vector<std::int32_t> elementsVisibles(const IndexCellules& index, std::int32_t n,
                                                  const ContexteDessin& contexte) {
    const std::optional<RectL> zone = zoneDe(contexte);
    if (zone && index.taille() == n) return index.chercher(*zone);
    std::vector<std::int32_t> tous(static_cast<std::size_t>(std::max(0, n)));
    for (std::int32_t i = 0; i < n; ++i) tous[static_cast<std::size_t>(i)] = i + 1;
    return tous;
}

// Draws one element; a failure leaves it out, the surface state as before, and the walk goes on.
template <class F>
void dessinerElement(Surface& surface, F&& dessiner) {
    protegerEnSilence([&] {
        EtatSauve etat(surface);
        dessiner();
    });
}

// The segment meets the visible rectangle (always true without one).
inline bool segmentVisible(PointL p, PointL q, const std::optional<RectL>& zone) {
    if (!zone) return true;
    return !(std::max(p.x, q.x) < zone->gauche || std::min(p.x, q.x) > zone->droite || std::max(p.y, q.y) < zone->haut ||
             std::min(p.y, q.y) > zone->bas);
}

}  // namespace orv::dessin
