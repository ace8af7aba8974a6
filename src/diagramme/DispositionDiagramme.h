#pragma once
// Where every element of a sequence diagram lies in logical units, and the diagram window's
// coordinate system: logical units to pixels of the drawing area in the normal view (zoomed
// and scrolled) and in the overview (the whole diagram stretched over the area), the scroll
// bars, the view rectangle of the overview and where the pointer may drag it.
//
// Abbreviations: W process width, hL text line height, Hp process height, eX and eY the gaps
// between processes, cW column width, rH row height, nC and nL the grid size. The grid's top
// edge is yT = -Hp / 2 - eY / 2 and its left edge xL = -eX / 2: logical x 0 is the left edge
// of column 1 and logical y 0 the vertical centre of row 1. Positions with a fraction are
// rounded (halves to even) where they are used as coordinates.

#include <array>
#include <cstdint>
#include <vector>

#include "diagramme/Diagramme.h"
#include "view/DocumentVue.h"
#include "view/EtatVue.h"
#include "view/Mapping.h"
#include "view/Surface.h"

namespace orv {

// The metrics as reals, for the formulas.
struct Geometrie {
    double W, hL, Hp, eX, eY, cW, rH, nC, nL;
    double yT() const { return -Hp / 2.0 - eY / 2.0; }
    double xL() const { return -eX / 2.0; }
};
Geometrie geometrie(const Diagramme& d);

// The content rectangle (everything that is drawn): top-left corner (-(W + eX) / 2, yT - 2 hL),
// width nC x cW + W, height nL x rH + 4 hL; the corner rounded.
CadreImage cadreContenu(const Diagramme& d);

// Refuses a diagram whose content would be wider or taller than ETENDUE_MAXIMALE_DIAGRAMME
// logical units, with a message that says so.
void verifierEtendueDiagramme(const Diagramme& d);

// A process box: left lX, right lX + (columns - 1) x cW + W, top lY - Hp / 2, bottom lY + Hp / 2.
RectL boiteProcessus(const Diagramme& d, const Processus& p);
// The same with the diagram's geometry already taken (a walk over many processes).
RectL boiteProcessus(const Geometrie& g, const Processus& p);
// The octagon of a process box whose corners are cut by k (from the left edge's upper cut,
// clockwise).
std::vector<PointL> octogone(const RectL& boite, std::int32_t k);
// The phase hexagon: left tip, top edge (left, right), right tip, bottom edge (right, left).
std::vector<PointL> hexagonePhase(const Diagramme& d, const Phase& p);
// The box of a phase's label: (x0 + hL, yT - 3 hL / 2) to (x1 - hL, yT - hL / 2).
RectL boiteTextePhase(const Diagramme& d, const Phase& p);
// A link label box: (lXLibelle, lYLibelle) to (+ lLargeurTexte, + lHauteurTexte).
RectL boiteLibelleLien(const LienEtiquete& l);
// Its eight anchor candidates: top-left, top-middle, top-right, right-middle, bottom-right,
// bottom-middle, bottom-left, left-middle.
std::array<PointL, 8> candidatsAncrage(const LienEtiquete& l);
// The candidate a leader starts from: the nearest to the anchor point (rounded distance, the
// first of equals).
PointL departAmorce(const LienEtiquete& l);
// The link marker size round(hL / 4), the process corner cut round(hL / 2) and the comment
// marker side round(hL / 3).
std::int32_t tailleMarqueur(const Diagramme& d);
std::int32_t coupeCoin(const Diagramme& d);
std::int32_t coteCommentaire(const Diagramme& d);

// The layout after reading: the spatial indices of the elements (their logical positions are
// read with them).
void disposerDiagramme(Diagramme& d);

// ---- The window's coordinate system ---------------------------------------------------------------

// The mapping of the drawing area: normal view or overview, as `vue.bVue` says.
Mapping mappingDiagramme(const Diagramme& d, const EtatVue& vue);
// The overview mapping whatever `vue.bVue` says.
Mapping mappingVueDiagramme(const Diagramme& d, const EtatVue& vue);

// Logical point to drawing-area pixel and back, under the mapping of the current mode. The
// surface's state is kept. False (outs unchanged) on failure, reported under their names.
bool AFF_CalculerCoordonneesPhysiquesDiagramme(Surface& dc, const Diagramme& d, const EtatVue& vue, std::int32_t x,
                                               std::int32_t& px, std::int32_t y, std::int32_t& py);
bool AFF_CalculerCoordonneesLogiquesDiagramme(Surface& dc, const Diagramme& d, const EtatVue& vue, std::int32_t px,
                                              std::int32_t& x, std::int32_t py, std::int32_t& y);

// The diagram's part of the frame update (`MettreAJourCadre`): scroll ranges, steps and values,
// and the view origin that goes with them. Vertically the small step is rH, the large step the
// area's height less one step (when the area holds two steps), the maximum the content height
// less the area's height; horizontally the same with cW, the normal view's width and the content
// width. Scroll values stay within 30 000: a larger diagram gets a scroll scale below 1
// (fRapportGestionScrollBars), values being logical units times that scale. With bReinitialiser
// the values and the origin go back to 0.
BarresDefilement calculerBarresDiagramme(Diagramme& d, EtatVue& vue, std::int32_t valeurH, std::int32_t valeurV,
                                         bool bReinitialiser);
double echelleDefilementDiagramme(const Diagramme& d);

// The view rectangle of the overview: the part of the diagram the normal view shows at the
// current origin.
void calculerRectangleVueDiagramme(const Diagramme& d, EtatVue& vue);

// Where the pointer may go while the view rectangle is dragged from `souris` (logical units of
// the overview): the rectangle then stays inside the content rectangle.
RectL etendueDeplacementRectVueDiagramme(const Diagramme& d, const EtatVue& vue, PointL souris);

}  // namespace orv
