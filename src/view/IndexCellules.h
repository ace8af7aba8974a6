#pragma once
// Where the elements of a drawing lie, so that a paint finds the few elements that meet the
// visible rectangle without looking at all of them.
//
// The plane is cut into cells (about a column by a row of the document's grid); each element is entered
// in every cell that one of its rectangles meets. An element entered with several rectangles
// (the segments of a polyline) only takes the cells of its segments. A rectangle spanning too
// many cells goes into a short list that every search reads. A search reads the cells of the
// rectangle it is given, or every element when that would cost more.

#include <cstdint>
#include <utility>
#include <vector>

#include "view/Surface.h"

namespace orv {

class IndexCellules {
public:
    // Starts again, for elements 1 to n, with cells of pasX x pasY logical units (at least 1).
    void commencer(std::int32_t n, std::int32_t pasX, std::int32_t pasY);
    // Enters element i (1..n) with one more rectangle (corners in any order); its extent grows.
    void ajouter(std::int32_t i, const RectL& r);
    // Sorts what was entered; the index can be searched afterwards.
    void terminer();
    // All three at once for one box an element (boites[i] is the box of element i + 1), on
    // cells of largeurCellule x hauteurCellule (16 units at least). A box with gauche > droite
    // or haut > bas is empty and never found.
    void construire(const std::vector<RectL>& boites, std::int32_t largeurCellule, std::int32_t hauteurCellule);

    // The elements that may meet `zone`, in increasing order, each once: every element one of
    // whose rectangles meets the zone, and maybe others whose extent meets it.
    std::vector<std::int32_t> chercher(const RectL& zone) const;
    // The same into `trouves`, whose storage is reused.
    void chercher(const RectL& zone, std::vector<std::int32_t>& trouves) const;
    // The number of elements.
    std::int32_t taille() const { return static_cast<std::int32_t>(etendues_.size()); }
    // The extent of element i (1..n): the union of its rectangles (empty when it has none:
    // gauche > droite), bounded to 32 bits.
    RectL etendue(std::int32_t i) const;
    bool vide() const { return etendues_.empty(); }

    // A rectangle spanning more cells than this goes to the list read by every search.
    static constexpr std::int64_t CELLULES_MAX_PAR_RECTANGLE = 256;

private:
    struct Etendue {
        std::int32_t gauche = 0, haut = 0, droite = -1, bas = -1;  // empty while droite < gauche
    };
    static bool rencontre(const Etendue& e, const RectL& zoneOrdonnee);
    // e grows to hold r (corners in order); an empty e becomes r.
    static void etendre(Etendue& e, const Etendue& r);
    std::int64_t celluleX(std::int64_t x) const;
    std::int64_t celluleY(std::int64_t y) const;
    static std::uint64_t cle(std::int64_t cx, std::int64_t cy);
    static std::pair<std::int64_t, std::int64_t> cellule(std::uint64_t cle);  // (cx, cy) of a key

    // The elements of the cells met by a rectangle, in no particular order (with repeats).
    template <class F>
    void parcourirCellules(std::int64_t cx0, std::int64_t cx1, std::int64_t cy0, std::int64_t cy1, F&& f) const;

    std::int64_t pasX_ = 1;
    std::int64_t pasY_ = 1;
    std::vector<Etendue> etendues_;                          // element i at i - 1
    std::vector<std::pair<std::uint64_t, std::int32_t>> cellules_;  // (cell, element), sorted
    std::vector<std::int32_t> grands_;                       // elements read by every search
    Etendue englobant_;                                      // the union of the extents, grown as they are
    // When the cells in use fill a small enough block, they are a dense table instead:
    // elements of cell (cx, cy) at elementsDenses_[debuts_[k] .. debuts_[k + 1]), with
    // k = (cy - cyMin_) * largeurDense_ + (cx - cxMin_).
    bool dense_ = false;
    std::int64_t cxMin_ = 0, cyMin_ = 0, largeurDense_ = 0, hauteurDense_ = 0;
    std::vector<std::uint32_t> debuts_;
    std::vector<std::int32_t> elementsDenses_;
};

}  // namespace orv
