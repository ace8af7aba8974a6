#pragma once
// What a kind whose elements can be searched gives the search dialog and `orvanne-outil
// chercher`: its table of searchable elements and where each one is brought into view. A kind
// without it is left out of searches (DocumentVue::recherche() gives none).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "view/EtatVue.h"
#include "view/Surface.h"

namespace orv {

struct ElementRecherche;

// Where a searched element is, for bringing it into view: the view origin that shows it (the
// kind's origin, logical units, before clamping into the scroll ranges) and the point the
// pointer goes to (logical units of the drawing area, or pixels of the pane when `dansPanneau`).
struct PlaceRecherche {
    PointL origine;
    PointL point;
    bool dansPanneau = false;
    std::optional<RectL> contour;  // the element's outline, same units as `point`, for marking it
};

class CapaciteRecherche {
public:
    virtual ~CapaciteRecherche() = default;

    // Appends the searchable elements, in the kind's order, each with the window's position
    // `nIndiceFen`, and returns how many were appended.
    virtual std::int32_t CreerTableauRecherche(std::vector<ElementRecherche>& tab, std::int32_t nIndiceFen) const = 0;
    // For an element of the table, where it is in a view of `vue` (none when the element is no
    // longer there).
    virtual std::optional<PlaceRecherche> placeRecherche(const std::string& strType, std::int32_t nIndiceElt,
                                                         const EtatVue& vue) const = 0;
};

}  // namespace orv
