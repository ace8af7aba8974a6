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
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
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
    // The same for a line through the points (taken whole, by its bounding box) drawn with a pen
    // `largeurPlume` logical units wide: only when that pen is one pixel wide on the device.
    bool absorberTrait(std::span<const PointL> points, std::int32_t largeurPlume, Couleur c);
    bool absorberSegment(PointL a, PointL b, std::int32_t largeurPlume, Couleur c) {
        const PointL points[] = {a, b};
        return absorberTrait(points, largeurPlume, c);
    }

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
    // A box in device pixels from the painted area's corner, not rounded, corners in order.
    struct BoitePixels {
        double x0, y0, x1, y1;
    };
    BoitePixels versPixels(const RectL& boite) const {
        const double xa = double(boite.gauche) * echelleX_ + origineX_, xb = double(boite.droite) * echelleX_ + origineX_;
        const double ya = double(boite.haut) * echelleY_ + origineY_, yb = double(boite.bas) * echelleY_ + origineY_;
        return {std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)};
    }
    // Whether there is a raster.
    bool actif() const { return largeur_ > 0 && hauteur_ > 0; }
    // Thinner than SEUIL across in one direction (never without a raster).
    bool mince(const BoitePixels& p) const { return actif() && (p.x1 - p.x0 < SEUIL || p.y1 - p.y0 < SEUIL); }
    // Its pixels within the painted area take the colour.
    void remplirBoite(const BoitePixels& boite, Couleur c);
    // The bounding box of points (not empty).
    static RectL englobant(std::span<const PointL> points) {
        RectL b{points[0].x, points[0].y, points[0].x, points[0].y};
        for (const PointL& p : points) {
            b.gauche = std::min(b.gauche, p.x);
            b.droite = std::max(b.droite, p.x);
            b.haut = std::min(b.haut, p.y);
            b.bas = std::max(b.bas, p.y);
        }
        return b;
    }

    double echelleX_, echelleY_;
    RectL zone_;  // device pixels [gauche, droite) x [haut, bas)
    std::int32_t largeur_, hauteur_;
    double origineX_, origineY_;  // where logical 0 falls, from the area's corner
    std::vector<std::uint32_t> pixels_;  // allocated at the first part taken
    // The rows of the pixels taken since the last picture.
    std::int32_t premiereLigne_ = std::numeric_limits<std::int32_t>::max();
    std::int32_t derniereLigne_ = -1;
    Surface* attente_ = nullptr;  // the surface that puts the pixels before its next shape
};

// What a far-out paint shows of a link's or a flow's label (the fields those records share):
// the marker at the anchor point when there is one, the label's box and the leader between
// them, as one box; none when nothing of it is drawn. `marqueur` is the kind's marker size.
template <class Etiquette>
std::optional<RectL> empriseEtiquette(const Etiquette& e, std::int32_t marqueur) {
    const bool rond = e.bCondition || !e.strLibelle.empty();
    const bool boite = e.lLargeurTexte != 0;
    if (!rond && !boite) return std::nullopt;
    const std::int64_t k = rond ? std::max(marqueur, 3) : 0;
    std::int64_t g = std::int64_t(e.lXPoint) - k, h = std::int64_t(e.lYPoint) - k;
    std::int64_t d = std::int64_t(e.lXPoint) + k, b = std::int64_t(e.lYPoint) + k;
    if (boite) {
        const std::int64_t x1 = std::int64_t(e.lXLibelle) + e.lLargeurTexte, y1 = std::int64_t(e.lYLibelle) + e.lHauteurTexte;
        g = std::min({g, std::int64_t(e.lXLibelle), x1});
        h = std::min({h, std::int64_t(e.lYLibelle), y1});
        d = std::max({d, std::int64_t(e.lXLibelle), x1});
        b = std::max({b, std::int64_t(e.lYLibelle), y1});
    }
    auto borne = [](std::int64_t v) {
        return std::int32_t(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
    };
    return RectL{borne(g), borne(h), borne(d), borne(b)};
}

}  // namespace orv
