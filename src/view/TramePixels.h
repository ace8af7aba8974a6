#pragma once
// The level of detail of a paint that shows very many elements (an overview, a view zoomed far
// out): an element part that stands within less than two pixels across in one direction has no
// inside to show, only its outline, so it is not drawn as a shape: its pixels take its colour in
// a raster of the painted area, which is put on the surface as one picture before anything is
// drawn over it (a later layer's shape) and at the end. A paint then costs what its pixels
// show, not what the document holds. Parts larger than that are drawn as shapes, unchanged.
//
// Only paints of the screen use it; printing and pictures draw every shape.

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "view/Mapping.h"
#include "view/Surface.h"

namespace orv {

class TramePixels {
public:
    // Below this size across (device pixels), a part is put in the raster.
    static constexpr double SEUIL = 2.0;
    // A painted area of more pixels than this (no screen has them) gets no raster.
    static constexpr std::int64_t PIXELS_MAX = std::int64_t(1) << 24;

    // For a paint of `zonePixels` (device pixels) with the surface's mapping `mapping`.
    TramePixels(const Mapping& mapping, const RectL& zonePixels);
    // Puts what waits on the surface.
    ~TramePixels();
    TramePixels(const TramePixels&) = delete;
    TramePixels& operator=(const TramePixels&) = delete;

    // The part whose logical bounding box is `boite` (corners in any order): when it stands
    // within less than SEUIL pixels across in one direction, its pixels within the painted area
    // take the colour `c` and true is returned (the caller draws nothing of it); otherwise false.
    bool absorber(const RectL& boite, Couleur c);
    // The pixels of the part whose logical bounding box is `boite` take the colour `c`, whatever
    // its size (for the parts of an element found too small as a whole).
    void prendre(const RectL& boite, Couleur c);
    // Whether the part whose logical bounding box is `boite` stands within less than SEUIL
    // pixels across in one direction (nothing is taken); always false without a raster.
    bool sousSeuil(const RectL& boite) const;
    // The same for a polygon, by its bounding box.
    bool absorberPolygone(std::span<const PointL> points, Couleur c);
    // The same for a segment (one that runs nearly along an axis, or is short) drawn with a pen
    // `largeurPlume` logical units wide: only when that pen is one pixel wide on the device.
    bool absorberSegment(PointL a, PointL b, std::int32_t largeurPlume, Couleur c);

    // The end of a layer of the drawing: the pixels taken so far must lie over what the layer
    // drew, under what the next ones draw. They go on the surface right before its next shape
    // or text, or with the pixels of the next layers when those draw none (one picture instead
    // of one a layer), and at the latest when the raster is emptied or goes.
    void finCouche(Surface& surface);

    // Puts the pixels taken since the last time on the surface as one picture, and clears them.
    void vider(Surface& surface);

    // Whether some pixel is waiting to be put on the surface.
    bool vide() const { return derniereLigne_ < premiereLigne_; }

private:
    // Device pixels [x0, x1] x [y0, y1] (not rounded, in order) take the colour.
    void remplirBoite(double x0, double y0, double x1, double y1, Couleur c);

    double echelleX_, echelleY_, decalageX_, decalageY_;
    RectL zone_;  // device pixels [gauche, droite) x [haut, bas)
    std::int32_t largeur_, hauteur_;
    std::vector<std::uint32_t> pixels_;  // allocated at the first part taken
    // The rows of the pixels taken since the last picture.
    std::int32_t premiereLigne_ = std::numeric_limits<std::int32_t>::max();
    std::int32_t derniereLigne_ = -1;
    Surface* attente_ = nullptr;  // the surface that puts the pixels before its next shape
};

}  // namespace orv
