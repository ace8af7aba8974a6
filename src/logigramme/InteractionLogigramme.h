#pragma once
// What lies under a logical point of a flowchart's drawing area: a task, a connector or a
// reference text written beside a connector, a segment of a polyline, a vertical flow (its line
// or its label), the label of a horizontal flow; and whether the point is on the comment marker
// or zone of what was found.
//
// Each search reads the model's index (the cells of the chart, built with the layout) to find
// the few elements near the point, then tests them in list order: the first one that matches
// wins, as if the whole list had been walked. A pointer move costs the same over a chart of a
// thousand tasks as over one of a hundred thousand. Bounds are inclusive.

#include <cstdint>
#include <string>

#include "app/DrapeauxAffichage.h"
#include "logigramme/Logigramme.h"
#include "view/EtatVue.h"
#include "view/Surface.h"

namespace orv {

// The side of a comment marker: round(lHauteurLibelle / 3).
std::int32_t coteCommentaire(const Logigramme& logigramme);

// A task (its box), an entry or exit connector (its triangle, its bar within 2 units, and with
// references the strip of 4 units inside the bar), or a text written beside a connector. On a
// task: `indice` is the task's and strURL the target of its only reference with a target (empty
// with none or several); on a connector: the connector's and the target of its only reference
// (empty with another number); on a text: 0 and the target of the text's reference. The texts
// are tested only when links are shown and outside the overview; they are measured on `mesure`
// with the window's font.
bool GES_RechercherTacheClic(const Logigramme& logigramme, const EtatVue& vue, const DrapeauxAffichage& drapeaux,
                             Surface& mesure, std::int32_t x,
                             std::int32_t y, std::int32_t& indice, std::string& strURL);
// The point is on the comment marker of that task (it has a comment): the square of side
// coteCommentaire in the box's top right corner.
bool GES_RechercherCommentaireTacheClic(const Logigramme& logigramme, std::int32_t x, std::int32_t y,
                                        std::int32_t indice);

// A segment of a polyline: a horizontal band of 2 units on each side at the height of the
// segment's end point, or for a vertical segment a band of 2 units on each side of it.
bool GES_RechercherFluxIClic(const Logigramme& logigramme, std::int32_t x, std::int32_t y, std::int32_t& indice);
// The point is on the comment zone of that polyline's horizontal flow (it has a comment): the
// square of side coteCommentaire centred on the line just inside the arrow head at its last point.
bool GES_RechercherCommentaireFluxIClic(const Logigramme& logigramme, std::int32_t x, std::int32_t y,
                                        std::int32_t indice);

// A vertical flow: its line (2 units on each side) between its two ends, or its label box when
// it has a label. strURL is the flow's link.
bool GES_RechercherFluxVClic(const Logigramme& logigramme, std::int32_t x, std::int32_t y, std::int32_t& indice,
                             std::string& strURL);
// The point is within coteCommentaire of one end of that flow (it has a comment): `extremite`
// is 1 for its first end, 2 for its second.
bool GES_RechercherCommentaireFluxVClic(const Logigramme& logigramme, std::int32_t x, std::int32_t y,
                                        std::int32_t indice, std::int32_t& extremite);

// The label box of a horizontal flow that has a label. strURL is the flow's link.
bool GES_RechercherFluxHClic(const Logigramme& logigramme, std::int32_t x, std::int32_t y, std::int32_t& indice,
                             std::string& strURL);

}  // namespace orv
