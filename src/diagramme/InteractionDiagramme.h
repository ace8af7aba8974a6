#pragma once
// What lies under a logical point of a sequence diagram: a process or a connector, a
// reference text written under a process, a phase header, a segment of an I link, the line or
// the label of a V link, the label of an H link; and whether the point is on the comment zone
// of the element found.
//
// Coordinates are 32-bit logical units; bounds are included. Each search looks at the few
// elements that the spatial indices of the model place near the point (every element when an
// index does not match its list), in list order, so that a pointer move costs the same over
// a large diagram as over a small one.
//
// A failure inside a search is reported in a box titled with its name and the search finds
// nothing (the phase search fails silently).

#include <cstdint>
#include <string>
#include <vector>

#include "app/DrapeauxAffichage.h"
#include "diagramme/Diagramme.h"
#include "view/EtatVue.h"
#include "view/Surface.h"

namespace orv {

// The processes in list order; the first that matches ends the search:
//  - a process (lType 1): its box, then, in the normal view, the main-reference texts that the
//    drawing writes under it (in every annotation mode) at the view's zoom, measured on
//    `mesure`. On the box, `indice` is the process and `strFichier` the target of its only
//    reference with a target (empty when it has none or several). On a reference text,
//    `indice` is 0, `strFichier` that reference's target and `processusReference` (when
//    given) receives the process and `numeroReference` the reference (1-based).
//  - an entry connector (lType 2): the triangle of side round(hL / 2) whose apex is at the
//    box's right edge, x within 2 of that edge, or (when it has references) x from 4 inside it
//    to it, within the box's height; an exit connector (lType 3) the same at the left edge.
//    `indice` is the connector, `strFichier` empty.
// False with `indice` 0 and `strFichier` empty when nothing matches.
bool GES_RechercherProcessusClic(const Diagramme& d, const EtatVue& vue, const DrapeauxAffichage& drapeaux,
                                 Surface& mesure, std::int32_t x,
                                 std::int32_t y, std::int32_t& indice, std::string& strFichier,
                                 std::int32_t* processusReference = nullptr, std::int32_t* numeroReference = nullptr);

// The comment marker of the process `indice` (when it has a comment): the square of side
// round(hL / 3) in the box's top right corner.
bool GES_RechercherCommentaireProcessusClic(const Diagramme& d, std::int32_t x, std::int32_t y, std::int32_t indice);

// The phase headers (the band of the hexagons, from yT - 3 hL / 2 to yT - hL / 2, across the
// phase's columns); the last phase in list order that holds the point wins.
bool GES_RechercherPhaseClic(const Diagramme& d, std::int32_t x, std::int32_t y, std::int32_t& indice);

// The segments of the I links, each link's from its first point on: a horizontal segment
// within 4 units above or below it, a vertical one within 4 units left or right of it, a
// slanted one within 4 units of it. The first segment that matches gives its link.
bool GES_RechercherLiensIClic(const Diagramme& d, std::int32_t x, std::int32_t y, std::int32_t& indice);

// The comment zone of the I link `indice`, whose H link has a comment: the red arrow head at
// its last point L, a square of side m = round(hL / 3) on the side of L the head is drawn on,
// from L.y - m / 2 to L.y + m / 2. False for a route that names no existing H link.
bool GES_RechercherCommentaireLiensIClic(const Diagramme& d, std::int32_t x, std::int32_t y, std::int32_t indice);

// The V links: their line (within 4 units left or right, between its ends), then their label
// box when the label is not empty. `strFichier` is the link's target.
bool GES_RechercherLiensVClic(const Diagramme& d, std::int32_t x, std::int32_t y, std::int32_t& indice,
                              std::string& strFichier);

// The comment zones of the V link `indice`, when it has a comment: the square of half-side
// round(hL / 3) around its first end (extremite 1), else around its second end (2).
bool GES_RechercherCommentaireLiensVClic(const Diagramme& d, std::int32_t x, std::int32_t y, std::int32_t indice,
                                         std::int32_t& extremite);

// The label boxes of the H links whose label is not empty. `strFichier` is the link's target.
bool GES_RechercherLiensHClic(const Diagramme& d, std::int32_t x, std::int32_t y, std::int32_t& indice,
                              std::string& strFichier);

// Where the reference texts under a process are written in the normal view at the view's
// zoom, as the drawing writes them: one zone per main reference text (its reference's number
// in the process's list, 1-based). Measured on `mesure`, whose state is kept.
struct ZoneReference {
    RectL zone;
    std::int32_t reference = 0;
};
std::vector<ZoneReference> zonesReferencesProcessus(const Diagramme& d, const Processus& p, const EtatVue& vue,
                                                    const DrapeauxAffichage& drapeaux, Surface& mesure);

}  // namespace orv
