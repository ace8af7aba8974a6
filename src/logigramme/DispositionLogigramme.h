#pragma once
// Where everything of a flowchart lies: the logical plane of the chart (tasks, lanes, flows),
// the mappings of the drawing area and of the actors pane in the normal view and in the
// overview, the conversions between pixels and logical units, the scroll bars, the overview's
// view rectangle, the rows under an ordinate, and the index of what lies where, which lets a
// paint draw only what is visible.
//
// The logical plane: the task of column c and row r has its left edge at (c - 1) x
// lLargeurColonne and its centre line at (r - 1) x lHauteurLigne; half a task of margin
// surrounds the grid on every side. The actors pane has x from 0 at its left edge and the
// chart's y, so that a lane and its actor stay level.

#include <cstdint>
#include <string>
#include <vector>

#include "app/DrapeauxAffichage.h"
#include "logigramme/Logigramme.h"
#include "view/DocumentVue.h"
#include "view/EtatVue.h"
#include "view/Mapping.h"
#include "view/Surface.h"

namespace orv {

// The layout of an opened flowchart: the index of the tasks, polylines and flows, from their
// positions and the extents of the texts drawn around them (measured on `mesure`).
void disposerLogigramme(Logigramme& logigramme, Surface& mesure);

// The zoom ratio of a view state (the smallest ratio for a state out of its range).
double rapportZoomLogigramme(const EtatVue& vue);

// ---- Mappings and conversions ----------------------------------------------------------------

// The drawing area, normal view or overview as `vue.bVue` says (the area is vue.lLargeurZone x
// vue.lHauteurZone pixels).
Mapping mappingLogigramme(const Logigramme& logigramme, const EtatVue& vue);
// The actors pane, `largeur` x `hauteur` pixels: it follows the chart's vertical scrolling and
// zoom, never its horizontal scrolling.
Mapping mappingActeurs(const Logigramme& logigramme, const EtatVue& vue, std::int32_t largeur, std::int32_t hauteur);

// The width W of the actors column in pixels of the pane for a view: the width read from the
// file at 100 %, following the zoom.
std::int32_t largeurColonneActeurs(const Logigramme& logigramme, const EtatVue& vue);

bool AFF_CalculerCoordonneesLogiquesLogigramme(Surface& dc, const Logigramme& logigramme, const EtatVue& vue,
                                               std::int32_t px, std::int32_t& x, std::int32_t py, std::int32_t& y);
bool AFF_CalculerCoordonneesPhysiquesLogigramme(Surface& dc, const Logigramme& logigramme, const EtatVue& vue,
                                                std::int32_t x, std::int32_t& px, std::int32_t y, std::int32_t& py);
bool AFF_CalculerCoordonneesLogiquesActeurs(Surface& dc, const Logigramme& logigramme, const EtatVue& vue,
                                            std::int32_t largeur, std::int32_t hauteur, std::int32_t px,
                                            std::int32_t& x, std::int32_t py, std::int32_t& y);
bool AFF_CalculerCoordonneesPhysiquesActeurs(Surface& dc, const Logigramme& logigramme, const EtatVue& vue,
                                             std::int32_t largeur, std::int32_t hauteur, std::int32_t x,
                                             std::int32_t& px, std::int32_t y, std::int32_t& py);

// ---- Scroll bars and the overview ----------------------------------------------------------------
//
// The flowchart's `MettreAJourCadre (bMAJRepere)`: calculerBarresLogigramme gives both bars
// (ranges, steps, values within the ranges) and sets the view origin and the scroll scale; in
// the overview the view rectangle is then calculerRectangleVueLogigramme. Scroll values stay
// within 30000 whatever the size of the chart: a chart larger than that scrolls with a scale
// fRapportGestionScrollBars below 1 (origin = value / scale).

BarresDefilement calculerBarresLogigramme(Logigramme& logigramme, EtatVue& vue, std::int32_t valeurH,
                                          std::int32_t valeurV, bool bReinitialiser);
// The part of the chart that the normal view shows at the current origin, in logical units.
void calculerRectangleVueLogigramme(const Logigramme& logigramme, EtatVue& vue);
// Where the pointer may go while the view rectangle is dragged from `souris`, so that the
// rectangle's edges stop at the chart's edges.
RectL etendueDeplacementRectVueLogigramme(const Logigramme& logigramme, const EtatVue& vue, PointL souris);
double echelleDefilementLogigramme(const Logigramme& logigramme);
std::int32_t origineDepuisValeurLogigramme(const Logigramme& logigramme, std::int32_t valeur);

// ---- The plane ---------------------------------------------------------------------------------

// The row under a logical ordinate: integer part (floor) of ((y + lHauteurActeur / 2) /
// lHauteurLigne) + 1; 0 above the first lane. Rows past lNbLignes are returned as they are;
// 0 when the rows have no height.
std::int64_t ligneSousOrdonnee(const Logigramme& logigramme, double y);

// The rows whose lane (or actor box) may meet the ordinates haut..bas, within 1..lNbLignes
// (premiere > derniere when none).
void lignesVisibles(const Logigramme& logigramme, std::int32_t haut, std::int32_t bas, std::int32_t& premiere,
                    std::int32_t& derniere);

// The lines under a connector, in the display mode of the window: references mode, one line of
// the non-empty codes joined with ","; labels mode, one label per reference; references and
// labels mode, "code - label" per reference (the label alone without a code).
enum class ModeLiens { References, Libelles, ReferencesLibelles };
ModeLiens modeLiens(const DrapeauxAffichage& drapeaux);

// The extents of the elements as the index holds them (for the tests).
RectL etendueTache(const Logigramme& logigramme, const Tache& tache, Surface& mesure);

}  // namespace orv
