#pragma once
// What a kind gives of the places of its picture that answer the pointer, for a view without
// any window (a published page): each element that the window lets one follow or hover, with
// its hot areas in the whole picture's logical units (those of `preparerImage`), its references
// in the order of its access submenu, its comment as the comment pop-up shows it and the status
// text the window shows over it.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "docread/Reference.h"
#include "view/Surface.h"

namespace orv {

struct ZoneActive {
    std::string sorte;          // the element's sort as the search entries name it ("Mission", ...)
    std::int32_t indice = 0;    // its index in its list (1-based)
    std::vector<RectL> rectangles;             // hot areas, logical units of the whole picture
    std::vector<std::vector<PointL>> polygones;  // hot areas that are not rectangles
    std::vector<Reference> references;  // in the order of the access submenu
    std::string commentaire;    // the comment pop-up's text (empty: none)
    std::string statut;         // the status line over it (empty: none)
};

// The hot area of a straight stroke from p to q: its bounding box widened by `tolerance` on
// every side, as the pointer is allowed to miss a line.
inline RectL zoneTrait(PointL p, PointL q, std::int32_t tolerance) {
    return {std::min(p.x, q.x) - tolerance, std::min(p.y, q.y) - tolerance, std::max(p.x, q.x) + tolerance,
            std::max(p.y, q.y) + tolerance};
}

class CapaciteZones {
public:
    virtual ~CapaciteZones() = default;
    // Shows every element (the collapsed branches of a tree...): the picture then holds them all.
    // Nothing by default.
    virtual void deployerTout() {}
    // The zones, between `preparerImage` and `terminerImage`, in drawing order, each handed to `f`;
    // texts are measured on `mesure` as the drawing measures them.
    virtual void listerZones(Surface& mesure, const std::function<void(const ZoneActive&)>& f) const = 0;
};

}  // namespace orv
