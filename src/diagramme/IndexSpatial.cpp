#include "diagramme/IndexSpatial.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace orv {

namespace {

// Floor division (cells left of the origin have negative numbers).
std::int64_t diviserVersLeBas(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

RectL normaliser(const RectL& r) {
    return {std::min(r.gauche, r.droite), std::min(r.haut, r.bas), std::max(r.gauche, r.droite),
            std::max(r.haut, r.bas)};
}

bool seRencontrent(const RectL& a, const RectL& b) {
    return !(a.droite < b.gauche || a.gauche > b.droite || a.bas < b.haut || a.haut > b.bas);
}

}  // namespace

std::uint64_t IndexSpatial::cle(std::int64_t cx, std::int64_t cy) {
    return (std::uint64_t(std::uint32_t(std::int32_t(cx))) << 32) | std::uint32_t(std::int32_t(cy));
}

namespace {

std::size_t hacher(std::uint64_t c) { return std::size_t((c * 0x9E3779B97F4A7C15ull) >> 17); }

}  // namespace

IndexSpatial::Cellule& IndexSpatial::cellule(std::uint64_t c) {
    if (2 * (nbCellules_ + 1) > cellules_.size()) {
        std::vector<Cellule> anciennes(std::max<std::size_t>(64, 2 * cellules_.size()), Cellule{LIBRE, 0, 0});
        anciennes.swap(cellules_);
        const std::size_t masque = cellules_.size() - 1;
        for (const Cellule& a : anciennes) {
            if (a.cle == LIBRE) continue;
            std::size_t i = hacher(a.cle) & masque;
            while (cellules_[i].cle != LIBRE) i = (i + 1) & masque;
            cellules_[i] = a;
        }
    }
    const std::size_t masque = cellules_.size() - 1;
    std::size_t i = hacher(c) & masque;
    while (cellules_[i].cle != LIBRE && cellules_[i].cle != c) i = (i + 1) & masque;
    if (cellules_[i].cle == LIBRE) {
        cellules_[i] = Cellule{c, 0, 0};
        ++nbCellules_;
    }
    return cellules_[i];
}

const IndexSpatial::Cellule* IndexSpatial::trouver(std::uint64_t c) const {
    if (cellules_.empty()) return nullptr;
    const std::size_t masque = cellules_.size() - 1;
    for (std::size_t i = hacher(c) & masque; cellules_[i].cle != LIBRE; i = (i + 1) & masque)
        if (cellules_[i].cle == c) return &cellules_[i];
    return nullptr;
}

std::int64_t IndexSpatial::celluleX(std::int64_t x) const { return diviserVersLeBas(x, largeur_); }
std::int64_t IndexSpatial::celluleY(std::int64_t y) const { return diviserVersLeBas(y, hauteur_); }

void IndexSpatial::construire(const std::vector<RectL>& boites, std::int32_t largeurCellule,
                              std::int32_t hauteurCellule) {
    boites_ = boites;
    // Cells of at least 16 units: coordinates are 32-bit, so cell numbers stay within 28 bits.
    largeur_ = std::max<std::int64_t>(16, largeurCellule);
    hauteur_ = std::max<std::int64_t>(16, hauteurCellule);
    cellules_.clear();
    nbCellules_ = 0;
    elements_.clear();
    grands_.clear();

    // Two passes over the boxes, without sorting: the number of elements of each cell, then
    // each element written in its cells' ranges (in increasing order within a cell).
    auto pourChaqueCellule = [&](auto&& faire) {
        for (std::size_t i = 0; i < boites_.size(); ++i) {
            const RectL& b = boites_[i];
            if (b.gauche > b.droite || b.haut > b.bas) continue;
            const std::int32_t element = static_cast<std::int32_t>(i + 1);
            const std::int64_t cx0 = celluleX(b.gauche), cx1 = celluleX(b.droite);
            const std::int64_t cy0 = celluleY(b.haut), cy1 = celluleY(b.bas);
            if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > CELLULES_MAX_PAR_ELEMENT) {
                faire(element, std::nullopt);
                continue;
            }
            for (std::int64_t cy = cy0; cy <= cy1; ++cy)
                for (std::int64_t cx = cx0; cx <= cx1; ++cx) faire(element, std::optional<std::uint64_t>(cle(cx, cy)));
        }
    };
    std::size_t place = 64;
    while (place < 2 * (boites_.size() + 1)) place *= 2;
    cellules_.assign(place, Cellule{LIBRE, 0, 0});
    std::uint32_t total = 0;
    pourChaqueCellule([&](std::int32_t element, std::optional<std::uint64_t> c) {
        if (!c) {
            grands_.push_back(element);
            return;
        }
        ++cellule(*c).fin;
        ++total;
    });
    std::uint32_t debut = 0;
    for (Cellule& c : cellules_) {
        if (c.cle == LIBRE) continue;
        const std::uint32_t nombre = c.fin;
        c.debut = c.fin = debut;
        debut += nombre;
    }
    elements_.resize(total);
    pourChaqueCellule([&](std::int32_t element, std::optional<std::uint64_t> c) {
        if (c) elements_[cellule(*c).fin++] = element;
    });
}

void IndexSpatial::chercher(const RectL& zoneDonnee, std::vector<std::int32_t>& trouves) const {
    trouves.clear();
    const RectL zone = normaliser(zoneDonnee);
    const std::int64_t cx0 = celluleX(zone.gauche), cx1 = celluleX(zone.droite);
    const std::int64_t cy0 = celluleY(zone.haut), cy1 = celluleY(zone.bas);
    auto garder = [&](std::int32_t e) {
        if (seRencontrent(boites_[static_cast<std::size_t>(e - 1)], zone)) trouves.push_back(e);
    };
    const std::int64_t nbCellules = (cx1 - cx0 + 1) * (cy1 - cy0 + 1);
    if (nbCellules <= std::int64_t(nbCellules_)) {
        for (std::int64_t cy = cy0; cy <= cy1; ++cy)
            for (std::int64_t cx = cx0; cx <= cx1; ++cx) {
                const Cellule* c = trouver(cle(cx, cy));
                if (!c) continue;
                for (std::uint32_t k = c->debut; k < c->fin; ++k) garder(elements_[k]);
            }
        for (std::int32_t e : grands_) garder(e);
        std::sort(trouves.begin(), trouves.end());
        trouves.erase(std::unique(trouves.begin(), trouves.end()), trouves.end());
        return;
    }
    // Fewer cells are filled than the rectangle covers (an overview, say): reading every box
    // costs no more than reading every filled cell, and gives the elements in order.
    for (std::size_t i = 0; i < boites_.size(); ++i) {
        const RectL& b = boites_[i];
        if (b.gauche <= b.droite && b.haut <= b.bas && seRencontrent(b, zone)) trouves.push_back(std::int32_t(i + 1));
    }
}

}  // namespace orv
