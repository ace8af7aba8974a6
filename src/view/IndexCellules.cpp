/*
 * Builds in a fixed order: commencer, then ajouter any number of times, then terminer, and only
 * then chercher; construire runs those three for one box per element. ajouter grows each element's
 * extent and the overall extent, and appends one (cell key, element) pair for every cell a
 * rectangle covers, or lists the element in grands_ when the rectangle spans more than 256 cells.
 * terminer turns the pairs into a dense counting table over the block of cells in use, or into a
 * sorted list without repeats. chercher reads the cells, or every extent when that costs less,
 * keeps the elements whose extent meets the zone, and sorts them.
 */
#include "view/IndexCellules.h"

#include <algorithm>
#include <cstdint>

namespace orv {

namespace {

// C++ division truncates toward zero, so one is taken off when the remainder is not zero and the
// signs differ: a = -1, b = 16 gives q = 0, then -1, so x from -16 to -1 falls in cell -1 and not
// with 0 to 15.
std::int64_t divisionPlancher(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

// The steps are kept at 1 or more so that the cell division never divides by zero; a negative n
// gives no elements, and every extent starts empty.
void IndexCellules::commencer(std::int32_t n, std::int32_t pasX, std::int32_t pasY) {
    pasX_ = std::max<std::int64_t>(1, pasX);
    pasY_ = std::max<std::int64_t>(1, pasY);
    etendues_.assign(static_cast<std::size_t>(std::max<std::int32_t>(0, n)), Etendue{});
    cellules_.clear();
    cellules_.reserve(etendues_.size());  // an element takes a cell at least, usually
    grands_.clear();
    englobant_ = Etendue{};
}

std::int64_t IndexCellules::celluleX(std::int64_t x) const { return divisionPlancher(x, pasX_); }
std::int64_t IndexCellules::celluleY(std::int64_t y) const { return divisionPlancher(y, pasY_); }

// Each coordinate is moved up by 2^31, so cell -2^31 becomes 0 and 2^31 - 1 becomes 2^32 - 1; the
// column takes the high half, so sorted keys group a column's cells together.
std::uint64_t IndexCellules::cle(std::int64_t cx, std::int64_t cy) {
    // Cells of 32-bit coordinates fit 32 bits each once moved to be positive.
    return (std::uint64_t(cx + 2147483648LL) << 32) | std::uint64_t(cy + 2147483648LL);
}

std::pair<std::int64_t, std::int64_t> IndexCellules::cellule(std::uint64_t c) {
    return {std::int64_t(c >> 32) - 2147483648LL, std::int64_t(c & 0xFFFFFFFFu) - 2147483648LL};
}

void IndexCellules::etendre(Etendue& e, const Etendue& r) {
    if (e.droite < e.gauche) {
        e = r;
        return;
    }
    e.gauche = std::min(e.gauche, r.gauche);
    e.haut = std::min(e.haut, r.haut);
    e.droite = std::max(e.droite, r.droite);
    e.bas = std::max(e.bas, r.bas);
}

void IndexCellules::ajouter(std::int32_t i, const RectL& r) {
    if (i < 1 || i > taille()) return;
    const std::int32_t g = std::min(r.gauche, r.droite), d = std::max(r.gauche, r.droite);
    const std::int32_t h = std::min(r.haut, r.bas), b = std::max(r.haut, r.bas);
    etendre(etendues_[static_cast<std::size_t>(i - 1)], {g, h, d, b});
    etendre(englobant_, {g, h, d, b});
    const std::int64_t cx0 = celluleX(g), cx1 = celluleX(d), cy0 = celluleY(h), cy1 = celluleY(b);
    // Counted in reals: the cells of 32-bit coordinates can number 2^64.
    if (double(cx1 - cx0 + 1) * double(cy1 - cy0 + 1) > double(CELLULES_MAX_PAR_RECTANGLE)) {
        // This only stops repeats entered back to back; terminer's sort and unique remove the
        // rest.
        if (grands_.empty() || grands_.back() != i) grands_.push_back(i);
        return;
    }
    for (std::int64_t cx = cx0; cx <= cx1; ++cx)
        for (std::int64_t cy = cy0; cy <= cy1; ++cy) cellules_.emplace_back(cle(cx, cy), i);
}

void IndexCellules::terminer() {
    std::sort(grands_.begin(), grands_.end());
    grands_.erase(std::unique(grands_.begin(), grands_.end()), grands_.end());
    dense_ = false;
    debuts_.clear();
    elementsDenses_.clear();
    if (cellules_.empty()) return;
    // The block of the cells in use: a chart fills its grid, so its cells are usually a dense
    // table, filled in two linear passes; otherwise they are sorted.
    std::int64_t cx0 = INT64_MAX, cx1 = INT64_MIN, cy0 = INT64_MAX, cy1 = INT64_MIN;
    for (const auto& c : cellules_) {
        const auto [cx, cy] = cellule(c.first);
        cx0 = std::min(cx0, cx);
        cx1 = std::max(cx1, cx);
        cy0 = std::min(cy0, cy);
        cy1 = std::max(cy1, cy);
    }
    const std::int64_t largeur = cx1 - cx0 + 1, hauteur = cy1 - cy0 + 1;
    // Dense when the block is small for the number of pairs: 1000 pairs allow a block of up to
    // 5024 cells. Offsets are kept in 32 bits, hence the limit on the count.
    if (double(largeur) * double(hauteur) <= 4.0 * double(cellules_.size()) + 1024.0 &&
        cellules_.size() < 0xFFFFFFFFu) {
        dense_ = true;
        cxMin_ = cx0;
        cyMin_ = cy0;
        largeurDense_ = largeur;
        hauteurDense_ = hauteur;
        auto indice = [&](std::uint64_t c) {
            const auto [cx, cy] = cellule(c);
            return std::size_t((cy - cyMin_) * largeurDense_ + (cx - cxMin_));
        };
        debuts_.assign(std::size_t(largeur * hauteur) + 1, 0);
        // Counting sort: each cell's count is stored one place further on, the running sums then
        // give each cell's start, and `places` serves as the write position of each cell.
        for (const auto& c : cellules_) ++debuts_[indice(c.first) + 1];
        for (std::size_t k = 1; k < debuts_.size(); ++k) debuts_[k] += debuts_[k - 1];
        elementsDenses_.resize(cellules_.size());
        std::vector<std::uint32_t> places(debuts_.begin(), debuts_.end() - 1);
        for (const auto& c : cellules_) elementsDenses_[places[indice(c.first)]++] = c.second;
        // Once the dense table is built, searches read only it, so the pairs are freed.
        cellules_.clear();
        cellules_.shrink_to_fit();
        return;
    }
    // The sorted order is what the binary search in parcourirCellules needs; unique drops an
    // element entered twice in one cell by overlapping rectangles.
    std::sort(cellules_.begin(), cellules_.end());
    cellules_.erase(std::unique(cellules_.begin(), cellules_.end()), cellules_.end());
}

template <class F>
void IndexCellules::parcourirCellules(std::int64_t cx0, std::int64_t cx1, std::int64_t cy0, std::int64_t cy1,
                                     F&& f) const {
    // The range is clipped to the block, since no cell outside it holds anything; a range wholly
    // outside leaves the loops empty.
    if (dense_) {
        cx0 = std::max(cx0, cxMin_);
        cx1 = std::min(cx1, cxMin_ + largeurDense_ - 1);
        cy0 = std::max(cy0, cyMin_);
        cy1 = std::min(cy1, cyMin_ + hauteurDense_ - 1);
        for (std::int64_t cy = cy0; cy <= cy1; ++cy)
            for (std::int64_t cx = cx0; cx <= cx1; ++cx) {
                const std::size_t k = std::size_t((cy - cyMin_) * largeurDense_ + (cx - cxMin_));
                for (std::uint32_t j = debuts_[k]; j < debuts_[k + 1]; ++j) f(elementsDenses_[j]);
            }
        return;
    }
    for (std::int64_t cx = cx0; cx <= cx1; ++cx) {
        for (std::int64_t cy = cy0; cy <= cy1; ++cy) {
            const std::uint64_t c = cle(cx, cy);
            // Elements start at 1, so (c, 0) sorts before every pair of cell c and the search
            // lands on the first of them.
            auto it = std::lower_bound(cellules_.begin(), cellules_.end(), std::make_pair(c, std::int32_t(0)));
            for (; it != cellules_.end() && it->first == c; ++it) f(it->second);
        }
    }
}

bool IndexCellules::rencontre(const Etendue& e, const RectL& z) {
    // z has its corners in order.
    return e.gauche <= e.droite && !(e.droite < z.gauche || e.gauche > z.droite || e.bas < z.haut || e.haut > z.bas);
}

RectL IndexCellules::etendue(std::int32_t i) const {
    if (i < 1 || i > taille()) return {1, 1, 0, 0};
    const Etendue& e = etendues_[static_cast<std::size_t>(i - 1)];
    if (e.droite < e.gauche) return {1, 1, 0, 0};
    return {e.gauche, e.haut, e.droite, e.bas};
}

std::vector<std::int32_t> IndexCellules::chercher(const RectL& zone) const {
    std::vector<std::int32_t> trouves;
    chercher(zone, trouves);
    return trouves;
}

void IndexCellules::chercher(const RectL& zone, std::vector<std::int32_t>& trouves) const {
    trouves.clear();
    const std::int32_t g = std::min(zone.gauche, zone.droite), d = std::max(zone.gauche, zone.droite);
    const std::int32_t h = std::min(zone.haut, zone.bas), b = std::max(zone.haut, zone.bas);
    const RectL z{g, h, d, b};
    const double nbCellules = double(celluleX(d) - celluleX(g) + 1) * double(celluleY(b) - celluleY(h) + 1);
    const bool tout = englobant_.gauche >= g && englobant_.droite <= d && englobant_.haut >= h && englobant_.bas <= b;
    // With 100 elements, a zone covering 10 x 10 cells already reads every extent instead of the
    // cells.
    if (tout || nbCellules >= double(etendues_.size())) {
        // Reading every element costs less than reading the cells (as when the zone holds them all).
        for (std::size_t k = 0; k < etendues_.size(); ++k)
            if (rencontre(etendues_[k], z)) trouves.push_back(static_cast<std::int32_t>(k + 1));
        return;
    }
    parcourirCellules(celluleX(g), celluleX(d), celluleY(h), celluleY(b), [&](std::int32_t i) {
        if (rencontre(etendues_[static_cast<std::size_t>(i - 1)], z)) trouves.push_back(i);
    });
    // Elements in grands_ are in no cell, so they are tested here.
    for (std::int32_t i : grands_)
        if (rencontre(etendues_[static_cast<std::size_t>(i - 1)], z)) trouves.push_back(i);
    // An element can be found in several cells and in grands_ as well; sorting and unique leave
    // each one once, in increasing order.
    std::sort(trouves.begin(), trouves.end());
    trouves.erase(std::unique(trouves.begin(), trouves.end()), trouves.end());
}

void IndexCellules::construire(const std::vector<RectL>& boites, std::int32_t largeurCellule,
                               std::int32_t hauteurCellule) {
    const auto n = static_cast<std::int32_t>(boites.size());
    commencer(n, std::max<std::int32_t>(16, largeurCellule), std::max<std::int32_t>(16, hauteurCellule));
    for (std::int32_t i = 1; i <= n; ++i) {
        const RectL& b = boites[static_cast<std::size_t>(i - 1)];
        // A box that is not in order is not entered at all, so its extent stays empty and no
        // search finds it.
        if (b.gauche <= b.droite && b.haut <= b.bas) ajouter(i, b);
    }
    terminer();
}

}  // namespace orv
