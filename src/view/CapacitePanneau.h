#pragma once
// A pane at the left of the drawing area that scrolls vertically with it (the flowchart's
// actors): its width in pixels, its paint and what lies under a pixel of it. A kind without it
// has the drawing area alone (DocumentVue::panneau() gives none).

#include <cstdint>

#include "view/EtatVue.h"
#include "view/Surface.h"

namespace orv {

class Surface;
struct ContexteDessin;
struct Survol;

class CapacitePanneau {
public:
    virtual ~CapacitePanneau() = default;

    // The pane's width in pixels (0: no pane in this view).
    virtual std::int32_t largeurPanneau(const EtatVue& vue) const = 0;
    // Its paint: only `zonePixels` (pixels of the pane) needs drawing.
    virtual void peindrePanneau(Surface& surface, const EtatVue& vue, const RectL& zonePixels,
                                const ContexteDessin& contexte) = 0;
    // What lies under a pixel of the pane.
    virtual Survol survolerPanneau(PointL pixel, const EtatVue& vue, Surface& mesure) = 0;
};

}  // namespace orv
