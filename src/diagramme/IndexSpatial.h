#pragma once
// Which elements may draw in a rectangle: each element's bounding box (logical units) is
// filed under the cells of a regular grid that it meets, so that a paint looks at the cells
// it shows instead of every element. An element that covers many cells (a long route, a
// label far from its anchor) is kept apart and tested on its box at every search.
//
// The cells are stored sorted (no per-cell allocation); a search costs the cells it covers
// (or the filled cells, when fewer) plus the elements it finds, whatever the document holds.

#include <cstdint>
#include <vector>

#include "view/Surface.h"

namespace orv {

class IndexSpatial {
public:
    // Files the boxes (boites[i] is the box of element i + 1; a box with gauche > droite is
    // taken as empty and never found) on cells of largeurCellule x hauteurCellule.
    void construire(const std::vector<RectL>& boites, std::int32_t largeurCellule, std::int32_t hauteurCellule);

    // The elements (1-based, increasing, each once) whose box meets the rectangle (bounds
    // included). The rectangle may be given with its corners in any order.
    void chercher(const RectL& zone, std::vector<std::int32_t>& elements) const;

    std::int32_t taille() const { return static_cast<std::int32_t>(boites_.size()); }
    const RectL& boite(std::int32_t element) const { return boites_[static_cast<std::size_t>(element - 1)]; }

    // Cells an element may cover before it is kept apart.
    static constexpr std::int64_t CELLULES_MAX_PAR_ELEMENT = 64;

private:
    static std::uint64_t cle(std::int64_t cx, std::int64_t cy);
    std::int64_t celluleX(std::int64_t x) const;
    std::int64_t celluleY(std::int64_t y) const;

    std::vector<RectL> boites_;
    std::int64_t largeur_ = 1;
    std::int64_t hauteur_ = 1;
    // The filled cells, in an open table probed in line (at most half full): each one's key and
    // where its elements start and end in `elements_`.
    struct Cellule {
        std::uint64_t cle;
        std::uint32_t debut;
        std::uint32_t fin;
    };
    // No cell has this key: cell numbers stay within 28 bits.
    static constexpr std::uint64_t LIBRE = 0x8000000080000000ull;
    Cellule& cellule(std::uint64_t c);              // found or made
    const Cellule* trouver(std::uint64_t c) const;  // nullptr when empty
    std::vector<Cellule> cellules_;
    std::size_t nbCellules_ = 0;
    std::vector<std::int32_t> elements_;
    std::vector<std::int32_t> grands_;  // elements kept apart
};

}  // namespace orv
