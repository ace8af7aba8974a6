#pragma once
// Drawing a laid-out functional tree on a surface whose mapping is set: connectors, boxes,
// labels, comment corners, expand glyphs, numbers and main reference texts. The same drawing
// serves the screen, printing and copying; the drawing modes of the view state say which.

#include <cstdint>
#include <optional>

#include "arbre/Arbre.h"
#include "view/EtatVue.h"
#include "view/Surface.h"

namespace orv {

// What a drawing needs besides the tree: the view state (overview, drawing modes), the
// surface on which texts are measured when recording a picture (the window's drawing area),
// and the logical rectangle that is visible (nothing outside it needs to be drawn; none means
// everything).
struct ContexteDessinArbre {
    const EtatVue* vue = nullptr;
    Surface* surfaceMesure = nullptr;
    std::optional<RectL> zoneVisible;
};

void AFF_DessinerArbre(Arbre& arbre, Surface& surface, std::int32_t racine, const ContexteDessinArbre& contexte);

// The dotted blue outline of the view rectangle in the overview.
void AFF_DessinerRectangleVueArbre(const Arbre& arbre, const EtatVue& vue, Surface& surface);

}  // namespace orv
