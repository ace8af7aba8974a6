#pragma once
// Which elements of a diagram may draw in a rectangle: each element's bounding box (logical
// units) is filed in the shared cell index, so that a paint or a click looks at the cells it
// covers instead of every element. A box with gauche > droite is empty and never found.

#include <cstdint>
#include <vector>

#include "view/IndexCellules.h"
#include "view/Surface.h"

namespace orv {

class IndexSpatial {
public:
    // Files the boxes (boites[i] is the box of element i + 1) on cells of largeurCellule x
    // hauteurCellule (16 units at least).
    void construire(const std::vector<RectL>& boites, std::int32_t largeurCellule, std::int32_t hauteurCellule);

    // The elements (1-based, increasing, each once) whose box meets the rectangle (bounds
    // included). The rectangle may be given with its corners in any order.
    void chercher(const RectL& zone, std::vector<std::int32_t>& elements) const;

    std::int32_t taille() const { return static_cast<std::int32_t>(boites_.size()); }
    const RectL& boite(std::int32_t element) const { return boites_[static_cast<std::size_t>(element - 1)]; }

private:
    std::vector<RectL> boites_;
    IndexCellules cellules_;
};

}  // namespace orv
