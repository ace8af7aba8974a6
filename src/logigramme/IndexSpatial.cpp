/*
 * Indexes elements numbered from 1 on a uniform grid of cells. commencer sets the cell steps and
 * empties everything. ajouter widens an element's extent by a rectangle and records one (cell key,
 * element) pair for each cell the rectangle covers, or lists the element among the large ones when
 * it covers too many cells. terminer sorts and deduplicates both lists, and must run before
 * chercher, whose binary search needs cellules_ sorted. chercher returns the sorted, distinct
 * numbers of the elements whose whole extent meets a zone.
 */
#include "logigramme/IndexSpatial.h"

#include <algorithm>

namespace orv {

namespace {

// Rounds toward minus infinity, unlike `/`. For -1 with a step of 4: q is 0, the remainder is
// nonzero and the signs differ, so q becomes -1. Cell 0 then holds only 0..3 and x = -1 lands in
// cell -1.
std::int64_t divisionPlancher(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

// Steps below 1 become 1, so the cell divisions never divide by zero. A negative n leaves no
// element.
void IndexSpatial::commencer(std::int32_t n, std::int32_t pasX, std::int32_t pasY) {
    pasX_ = std::max<std::int64_t>(1, pasX);
    pasY_ = std::max<std::int64_t>(1, pasY);
    etendues_.assign(static_cast<std::size_t>(std::max<std::int32_t>(0, n)), Etendue{});
    cellules_.clear();
    grands_.clear();
}

std::int64_t IndexSpatial::celluleX(std::int64_t x) const { return divisionPlancher(x, pasX_); }
std::int64_t IndexSpatial::celluleY(std::int64_t y) const { return divisionPlancher(y, pasY_); }

std::uint64_t IndexSpatial::cle(std::int64_t cx, std::int64_t cy) {
    // Cells of 32-bit coordinates fit 32 bits each once moved to be positive.
    return (std::uint64_t(cx + 2147483648LL) << 32) | std::uint64_t(cy + 2147483648LL);
}

// Numbers outside 1..taille() are ignored. Edges given in either order are normalized first. An
// element can be added several times: its extent becomes the union of its rectangles.
void IndexSpatial::ajouter(std::int32_t i, const RectL& r) {
    if (i < 1 || i > taille()) return;
    const std::int64_t g = std::min(r.gauche, r.droite), d = std::max(r.gauche, r.droite);
    const std::int64_t h = std::min(r.haut, r.bas), b = std::max(r.haut, r.bas);
    Etendue& e = etendues_[static_cast<std::size_t>(i - 1)];
    // An extent whose right edge lies left of its left edge counts as empty, so the first
    // rectangle replaces it rather than merging with it.
    if (e.droite < e.gauche) {
        e = {g, h, d, b};
    } else {
        e.gauche = std::min(e.gauche, g);
        e.haut = std::min(e.haut, h);
        e.droite = std::max(e.droite, d);
        e.bas = std::max(e.bas, b);
    }
    // Example: with a step of 4, a rectangle from 0 to 9 on both axes covers cells 0..2 on each
    // axis, so 3 × 3 = 9 cells.
    const std::int64_t cx0 = celluleX(g), cx1 = celluleX(d), cy0 = celluleY(h), cy1 = celluleY(b);
    if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > CELLULES_MAX_PAR_RECTANGLE) {
        // This check only skips an immediate repeat; terminer removes the rest.
        if (grands_.empty() || grands_.back() != i) grands_.push_back(i);
        return;
    }
    for (std::int64_t cx = cx0; cx <= cx1; ++cx)
        for (std::int64_t cy = cy0; cy <= cy1; ++cy) cellules_.emplace_back(cle(cx, cy), i);
}

void IndexSpatial::terminer() {
    std::sort(cellules_.begin(), cellules_.end());
    cellules_.erase(std::unique(cellules_.begin(), cellules_.end()), cellules_.end());
    std::sort(grands_.begin(), grands_.end());
    grands_.erase(std::unique(grands_.begin(), grands_.end()), grands_.end());
}

// Bounds are inclusive, so a zone that only touches an edge counts as a hit.
bool IndexSpatial::rencontre(const Etendue& e, const RectL& zone) {
    if (e.droite < e.gauche) return false;
    const std::int64_t g = std::min(zone.gauche, zone.droite), d = std::max(zone.gauche, zone.droite);
    const std::int64_t h = std::min(zone.haut, zone.bas), b = std::max(zone.haut, zone.bas);
    return !(e.droite < g || e.gauche > d || e.bas < h || e.haut > b);
}

std::vector<std::int32_t> IndexSpatial::chercher(const RectL& zone) const {
    std::vector<std::int32_t> trouves;
    const std::int64_t g = std::min(zone.gauche, zone.droite), d = std::max(zone.gauche, zone.droite);
    const std::int64_t h = std::min(zone.haut, zone.bas), b = std::max(zone.haut, zone.bas);
    const std::int64_t nbCellules = (celluleX(d) - celluleX(g) + 1) * (celluleY(b) - celluleY(h) + 1);
    // With an empty cell list this branch is always taken. A full scan yields ascending numbers
    // without any sort.
    if (nbCellules >= std::int64_t(cellules_.size()) || nbCellules >= std::int64_t(etendues_.size())) {
        // Reading every element costs less than reading the cells.
        for (std::size_t k = 0; k < etendues_.size(); ++k)
            if (rencontre(etendues_[k], zone)) trouves.push_back(static_cast<std::int32_t>(k + 1));
        return trouves;
    }
    for (std::int64_t cx = celluleX(g); cx <= celluleX(d); ++cx) {
        for (std::int64_t cy = celluleY(h); cy <= celluleY(b); ++cy) {
            const std::uint64_t c = cle(cx, cy);
            // Element numbers start at 1, so (c, 0) sorts before every pair with key c and
            // lower_bound lands on the first of them.
            auto it = std::lower_bound(cellules_.begin(), cellules_.end(), std::make_pair(c, std::int32_t(0)));
            for (; it != cellules_.end() && it->first == c; ++it)
                if (rencontre(etendues_[static_cast<std::size_t>(it->second - 1)], zone)) trouves.push_back(it->second);
        }
    }
    // Large elements sit in no cell, so each one is tested on every query.
    for (std::int32_t i : grands_)
        if (rencontre(etendues_[static_cast<std::size_t>(i - 1)], zone)) trouves.push_back(i);
    // An element spanning several of the queried cells is found once per cell, hence the sort and
    // unique.
    std::sort(trouves.begin(), trouves.end());
    trouves.erase(std::unique(trouves.begin(), trouves.end()), trouves.end());
    return trouves;
}

}  // namespace orv
