/*
 * Lays out a sequence diagram from its derived metrics: the boxes of processes, the phase
 * hexagons, the link label boxes and anchors, and the marker sizes, all in logical units. After
 * load, disposerDiagramme builds the five spatial indices from these shapes. It needs the metrics
 * already set and runs its two halves on two threads, which write different indices. The file also
 * gives the logical-to-device mappings for the normal view and the overview, and the scroll bars.
 * calculerBarresDiagramme sets the scroll scale and the view origin that mappingDiagramme and
 * calculerRectangleVueDiagramme then read.
 */
#include "diagramme/DispositionDiagramme.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/Echec.h"
#include "app/Messages.h"
#include "diagramme/LectureDiagramme.h"
#include "docread/Nombres.h"
#include "docread/Parallele.h"

namespace orv {

namespace {

// Scroll values stay within this, whatever the size of the diagram.
constexpr double VALEUR_DEFILEMENT_MAX = 30000.0;

std::int32_t arrondi(double v) { return versEntier32Borne(v); }

// Orders the corners so that gauche ≤ droite and haut ≤ bas: {5, 0, 1, 3} gives {1, 0, 5, 3}.
RectL normaliser(const RectL& r) {
    return {std::min(r.gauche, r.droite), std::min(r.haut, r.bas), std::max(r.gauche, r.droite),
            std::max(r.haut, r.bas)};
}

// The bounding box of two rectangles; both must already be normalised.
RectL unir(const RectL& a, const RectL& b) {
    return {std::min(a.gauche, b.gauche), std::min(a.haut, b.haut), std::max(a.droite, b.droite),
            std::max(a.bas, b.bas)};
}

// Grows each side by m; the sums are taken in double and then bounded, so a margin near the 32-bit
// limits cannot wrap.
RectL elargir(const RectL& r, std::int64_t m) {
    return {versEntier32Borne(double(r.gauche) - m), versEntier32Borne(double(r.haut) - m),
            versEntier32Borne(double(r.droite) + m), versEntier32Borne(double(r.bas) + m)};
}

// The zoom ratio z; a view state out of its range counts as the smallest ratio.
double rapportZoom(const EtatVue& vue) {
    const double z = vue.fRapportZoom;
    return (std::isfinite(z) && z > 0.0) ? z : 0.1;
}

// Added to the clamped index is 10, which the mapping sets against a window extent of 10: index 0
// gives 10/10, a scale of 1.
std::int32_t etendueZoom(const EtatVue& vue) {
    return 10 + std::clamp(vue.lIndiceZoom, EtatVue::ZOOM_MIN, EtatVue::ZOOM_MAX);
}

// The widest a text of n bytes can be in the window's font (no glyph is wider than its em;
// an accented letter takes two bytes).
std::int64_t largeurMaximale(std::size_t octets) { return std::int64_t(octets) * policeFenetre().hauteur; }

// A main reference is a link of type LOGIGRAMME marked PRINCIPAL; only these widen a process's
// annotation line.
bool principale(const Reference& r) { return r.strType == "LOGIGRAMME" && r.strLien == "PRINCIPAL"; }

// Where a process may draw: its box, the double frame, and the lines under it (coordinates
// and annotations, in any annotation mode).
RectL emprisProcessus(const Diagramme& d, const Processus& p) {
    // The budget is the coordinate label plus 3 bytes for " - ", plus 4 separator bytes and the
    // reference and its label for each main reference. It is turned into a width by the em bound.
    const RectL b = normaliser(boiteProcessus(d, p));
    std::size_t octets = p.strCoordonnees.size() + 3;
    for (const Reference& r : p.tReferences)
        if (principale(r)) octets += r.strReference.size() + r.strLibelle.size() + 4;
    const double hL = std::fabs(double(d.lHauteurLibelle));
    // There is one line for the coordinates and annotation, and one per reference, with at least
    // one. With Hp 40, hL 10 and 2 references, bas is lY + 20 + 4 + 30 = lY + 54, before the
    // 2-unit margin.
    const double lignes = std::max<double>(1.0, p.nNbReferences) + 1.0;
    RectL e = b;
    e.droite = versEntier32Borne(std::max<double>(double(b.droite) + 5, double(p.lX) + largeurMaximale(octets) + 2 * hL));
    e.bas = versEntier32Borne(std::max<double>(double(b.bas) + 5, p.lY + std::fabs(d.lHauteurProcessus / 2.0) + 4 +
                                                                       lignes * hL));
    return elargir(e, 2);
}

// Where a link's label, its leader and its marker may draw.
RectL emprisEtiquette(const Diagramme& d, const LienEtiquete& l) {
    // With hL 20 the marker is 5, so the point grows by 7 on each side; the floor of 3 keeps small
    // fonts at a margin of 5.
    const std::int64_t m = std::max<std::int64_t>(tailleMarqueur(d), 3) + 2;
    RectL r{l.lXPoint, l.lYPoint, l.lXPoint, l.lYPoint};
    r = elargir(r, m);
    // A link with no label width has only its point and marker. Otherwise the label box, at twice
    // its stored width, joins the extent.
    if (l.lLargeurTexte != 0) {
        const RectL libelle = normaliser({l.lXLibelle, l.lYLibelle,
                                          versEntier32Borne(double(l.lXLibelle) + 2.0 * l.lLargeurTexte),
                                          versEntier32Borne(double(l.lYLibelle) + l.lHauteurTexte)});
        r = unir(r, elargir(libelle, 2));
    }
    return r;
}

}  // namespace

// The fields go in the order W, hL, Hp, eX, eY, cW, rH, nC, nL; all later geometry works in double
// to avoid int overflow.
Geometrie geometrie(const Diagramme& d) {
    return {double(d.lLargeurProcessus), double(d.lHauteurLibelle),  double(d.lHauteurProcessus),
            double(d.lEntreProcessusX),  double(d.lEntreProcessusY), double(d.lLargeurColonne),
            double(d.lHauteurLigne),     double(d.lNbColonnes),      double(d.lNbLignes)};
}

// The same extents as the overview's window extent: the columns plus one process width across, and
// the rows plus 4 label heights down.
CadreImage cadreContenu(const Diagramme& d) {
    const Geometrie g = geometrie(d);
    CadreImage c;
    c.origine = {arrondi(-(g.W + g.eX) / 2.0), arrondi(g.yT() - 2.0 * g.hL)};
    c.largeur = arrondi(g.nC * g.cW + g.W);
    c.hauteur = arrondi(g.nL * g.rH + 4.0 * g.hL);
    return c;
}

void verifierEtendueDiagramme(const Diagramme& d) {
    const Geometrie g = geometrie(d);
    const double largeur = g.nC * g.cW + g.W;
    const double hauteur = g.nL * g.rH + 4.0 * g.hL;
    // Throws Echec, with the counts and sizes in its message, when either content extent or one
    // column or row exceeds ETENDUE_MAXIMALE_DIAGRAMME.
    if (!(std::fabs(largeur) <= ETENDUE_MAXIMALE_DIAGRAMME) || !(std::fabs(hauteur) <= ETENDUE_MAXIMALE_DIAGRAMME) ||
        !(std::fabs(g.cW) <= ETENDUE_MAXIMALE_DIAGRAMME) || !(std::fabs(g.rH) <= ETENDUE_MAXIMALE_DIAGRAMME))
        throw Echec("Le diagramme est trop grand pour être affiché : " + std::to_string(d.lNbColonnes) +
                    " colonnes de " + std::to_string(d.lLargeurColonne) + " unités et " +
                    std::to_string(d.lNbLignes) + " lignes de " + std::to_string(d.lHauteurLigne) + " unités.");
}

RectL boiteProcessus(const Diagramme& d, const Processus& p) { return boiteProcessus(geometrie(d), p); }

// A box spanning n columns reaches (n - 1) column widths plus one process width: lX 100, 2
// columns, cW 150 and W 120 give a right edge of 370. Hp is centred on lY.
RectL boiteProcessus(const Geometrie& g, const Processus& p) {
    return {p.lX, arrondi(p.lY - g.Hp / 2.0),
            arrondi(double(p.lX) + (double(p.lNbColonnesOccupees) - 1.0) * g.cW + g.W), arrondi(p.lY + g.Hp / 2.0)};
}

// Each corner of b is cut by k, starting on the left edge k below the top and going clockwise.
std::vector<PointL> octogone(const RectL& b, std::int32_t k) {
    auto somme = [](std::int32_t a, std::int64_t c) { return versEntier32Borne(double(a) + double(c)); };
    return {{b.gauche, somme(b.haut, k)},  {somme(b.gauche, k), b.haut},  {somme(b.droite, -k), b.haut},
            {b.droite, somme(b.haut, k)},  {b.droite, somme(b.bas, -k)},  {somme(b.droite, -k), b.bas},
            {somme(b.gauche, k), b.bas},   {b.gauche, somme(b.bas, -k)}};
}

// The hexagon spans from column lColonne to the end of its last column, measured from xL. It is hL
// tall and centred hL above yT, and its ends are pointed by hL inward.
std::vector<PointL> hexagonePhase(const Diagramme& d, const Phase& p) {
    const Geometrie g = geometrie(d);
    const double x0 = g.xL() + (double(p.lColonne) - 1.0) * g.cW;
    const double x1 = g.xL() + (double(p.lColonne) + p.lNbColonnesOccupees - 1.0) * g.cW;
    const double yT = g.yT();
    const std::int32_t milieu = arrondi(yT - g.hL), haut = arrondi(yT - 3.0 * g.hL / 2.0),
                       bas = arrondi(yT - g.hL / 2.0);
    return {{arrondi(x0), milieu},        {arrondi(x0 + g.hL), haut}, {arrondi(x1 - g.hL), haut},
            {arrondi(x1), milieu},        {arrondi(x1 - g.hL), bas},  {arrondi(x0 + g.hL), bas}};
}

RectL boiteTextePhase(const Diagramme& d, const Phase& p) {
    const Geometrie g = geometrie(d);
    const double x0 = g.xL() + (double(p.lColonne) - 1.0) * g.cW;
    const double x1 = g.xL() + (double(p.lColonne) + p.lNbColonnesOccupees - 1.0) * g.cW;
    // The rectangle between the hexagon's pointed ends, where its label fits.
    return {arrondi(x0 + g.hL), arrondi(g.yT() - 3.0 * g.hL / 2.0), arrondi(x1 - g.hL), arrondi(g.yT() - g.hL / 2.0)};
}

RectL boiteLibelleLien(const LienEtiquete& l) {
    // Not normalised: a negative stored height gives a box with bas above haut.
    return {l.lXLibelle, l.lYLibelle, versEntier32Borne(double(l.lXLibelle) + l.lLargeurTexte),
            versEntier32Borne(double(l.lYLibelle) + l.lHauteurTexte)};
}

// Corners and edge midpoints clockwise from the top-left; departAmorce relies on this order for
// ties.
std::array<PointL, 8> candidatsAncrage(const LienEtiquete& l) {
    const RectL b = boiteLibelleLien(l);
    const std::int32_t mx = arrondi((double(b.gauche) + b.droite) / 2.0);
    const std::int32_t my = arrondi((double(b.haut) + b.bas) / 2.0);
    return {PointL{b.gauche, b.haut}, PointL{mx, b.haut},    PointL{b.droite, b.haut}, PointL{b.droite, my},
            PointL{b.droite, b.bas},  PointL{mx, b.bas},     PointL{b.gauche, b.bas},  PointL{b.gauche, my}};
}

PointL departAmorce(const LienEtiquete& l) {
    const std::array<PointL, 8> c = candidatsAncrage(l);
    PointL meilleur = c[0];
    double distanceMin = std::numeric_limits<double>::infinity();
    for (const PointL& p : c) {
        const double dx = double(p.x) - l.lXPoint, dy = double(p.y) - l.lYPoint;
        // Distances are rounded, and only a strictly smaller one replaces the best, so on a tie
        // the earlier candidate wins.
        const double distance = arrondir(std::sqrt(dx * dx + dy * dy));
        if (distance < distanceMin) {
            distanceMin = distance;
            meilleur = p;
        }
    }
    return meilleur;
}

// A quarter, a half and a third of a text line: hL 12 gives 3, 6 and 4.
std::int32_t tailleMarqueur(const Diagramme& d) { return arrondi(d.lHauteurLibelle / 4.0); }
std::int32_t coupeCoin(const Diagramme& d) { return arrondi(d.lHauteurLibelle / 2.0); }
std::int32_t coteCommentaire(const Diagramme& d) { return arrondi(d.lHauteurLibelle / 3.0); }

void disposerDiagramme(Diagramme& d) {
    // Cells of about a column by a row: a view of the screen covers a few hundred at most.
    const std::int32_t largeurCellule = std::max<std::int32_t>(64, std::abs(d.lLargeurColonne));
    // The cells are at least 64 by 32 units, so tiny metrics do not make an index of millions of
    // cells.
    const std::int32_t hauteurCellule = std::max<std::int32_t>(32, std::abs(d.lHauteurLigne));
    // The routes' and the V links' tables are filed on another thread meanwhile.
    enParallele(
        [&] {
            std::vector<RectL> boites;
            boites.reserve(std::size_t(d.tPhases.taille()));
            for (const Phase& p : d.tPhases) {
                const std::vector<PointL> h = hexagonePhase(d, p);
                // The box starts from one vertex at the hexagon's full height, and every vertex is
                // then added.
                RectL r{h[0].x, h[1].y, h[0].x, h[4].y};
                for (const PointL& q : h) r = unir(r, {q.x, q.y, q.x, q.y});
                boites.push_back(elargir(r, 2));
            }
            d.indexPhases.construire(boites, largeurCellule, hauteurCellule);

            boites.clear();
            boites.reserve(std::size_t(d.tProcessus.taille()));
            // Reset before the maximum, so a relayout never keeps the bound of an earlier layout.
            d.lDebordAnnotations = 0;
            for (const Processus& p : d.tProcessus) {
                boites.push_back(emprisProcessus(d, p));
                // This is the furthest any process's drawing reaches right of its lX; the paint
                // can use it to find processes left of the view that still write into it.
                d.lDebordAnnotations =
                    std::max(d.lDebordAnnotations, versEntier32Borne(double(boites.back().droite) - double(p.lX)));
            }
            d.indexProcessus.construire(boites, largeurCellule, hauteurCellule);

            boites.clear();
            boites.reserve(std::size_t(d.tLiensH.taille()));
            for (const LienH& l : d.tLiensH) boites.push_back(emprisEtiquette(d, l));
            d.indexLiensH.construire(boites, largeurCellule, hauteurCellule);
        },
        [&] {
            std::vector<RectL> boites;
            // A route: its points, the arrow head and the thick pen around them.
            const std::int64_t margeRoute = std::int64_t(tailleMarqueur(d)) + 4;
            boites.reserve(std::size_t(d.tLiensI.taille()));
            for (const LienI& l : d.tLiensI) {
                if (l.tPoints.empty()) {
                    // An empty route still gets an entry, here an inverted box, so positions in
                    // the index stay equal to link numbers.
                    boites.push_back({1, 1, 0, 0});  // nothing to draw
                    continue;
                }
                RectL r{l.tPoints[0].x, l.tPoints[0].y, l.tPoints[0].x, l.tPoints[0].y};
                for (const PointL& p : l.tPoints) r = unir(r, {p.x, p.y, p.x, p.y});
                boites.push_back(elargir(r, margeRoute));
            }
            d.indexLiensI.construire(boites, largeurCellule, hauteurCellule);

            boites.clear();
            boites.reserve(std::size_t(d.tLiensV.taille()));
            for (const LienV& l : d.tLiensV) {
                // The line between the two ends, widened like a route, is joined with the label,
                // leader and marker extent.
                const RectL trait = elargir(normaliser({l.lX1, l.lY1, l.lX2, l.lY2}), margeRoute);
                boites.push_back(unir(trait, emprisEtiquette(d, l)));
            }
            d.indexLiensV.construire(boites, largeurCellule, hauteurCellule);
        },
        std::int64_t(d.tLiensI.taille()) + d.tLiensV.taille());
}

// ---- Mappings -----------------------------------------------------------------------------------------

Mapping mappingVueDiagramme(const Diagramme& d, const EtatVue& vue) {
    const Geometrie g = geometrie(d);
    Mapping m;
    // An empty or inverted content still maps to a usable area.
    m.fenetreEtendue = {std::max<std::int32_t>(1, arrondi(g.nC * g.cW + g.W)),
                        std::max<std::int32_t>(1, arrondi(g.nL * g.rH + 4.0 * g.hL))};
    m.viewportEtendue = {std::max<std::int32_t>(1, arrondi(double(vue.lLargeurZone) - 3.0)),
                         std::max<std::int32_t>(1, arrondi(double(vue.lHauteurZone) - 4.0))};
    // This is the content's top-left corner, the same one the normal view puts at device 0 when
    // the origin is 0.
    m.fenetreOrigine = {arrondi(-g.W / 2.0 - g.eX / 2.0), arrondi(-g.Hp / 2.0 - 2.0 * g.hL - g.eY / 2.0)};
    m.viewportOrigine = {0, 0};
    return m;
}

Mapping mappingDiagramme(const Diagramme& d, const EtatVue& vue) {
    if (vue.bVue) return mappingVueDiagramme(d, vue);
    const Geometrie g = geometrie(d);
    const double z = rapportZoom(vue);
    const std::int32_t e = etendueZoom(vue);
    Mapping m;
    // The device scale is e/10. If z equals e/10, logical x = origin.x - (eX + W)/2 lands at
    // device 0, the left edge calculerRectangleVueDiagramme uses.
    m.fenetreOrigine = {0, 0};
    m.fenetreEtendue = {10, 10};
    m.viewportEtendue = {e, e};
    m.viewportOrigine = {arrondi(((g.eX + g.W) / 2.0 - vue.origine.x) * z),
                         arrondi((g.eY / 2.0 + g.Hp / 2.0 + 2.0 * g.hL - vue.origine.y) * z)};
    return m;
}

bool AFF_CalculerCoordonneesPhysiquesDiagramme(Surface& dc, const Diagramme& d, const EtatVue& vue, std::int32_t x,
                                               std::int32_t& px, std::int32_t y, std::int32_t& py) {
    return proteger("AFF_CalculerCoordonneesPhysiquesDiagramme", false, [&] {
        // The mapping is set only inside this guarded state, so the caller's surface keeps its own
        // mapping after the conversion.
        EtatSauve etat(dc);
        appliquerMapping(dc, mappingDiagramme(d, vue));
        const PointL p = dc.versPhysique({x, y});
        px = p.x;
        py = p.y;
        return true;
    });
}

bool AFF_CalculerCoordonneesLogiquesDiagramme(Surface& dc, const Diagramme& d, const EtatVue& vue, std::int32_t px,
                                              std::int32_t& x, std::int32_t py, std::int32_t& y) {
    return proteger("AFF_CalculerCoordonneesLogiquesDiagramme", false, [&] {
        EtatSauve etat(dc);
        appliquerMapping(dc, mappingDiagramme(d, vue));
        const PointL p = dc.versLogique({px, py});
        x = p.x;
        y = p.y;
        return true;
    });
}

// ---- Scroll bars ---------------------------------------------------------------------------------------

double echelleDefilementDiagramme(const Diagramme& d) {
    const double r = d.fRapportGestionScrollBars;
    return (std::isfinite(r) && r > 0.0) ? r : 1.0;
}

BarresDefilement calculerBarresDiagramme(Diagramme& d, EtatVue& vue, std::int32_t valeurH, std::int32_t valeurV,
                                         bool bReinitialiser) {
    const Geometrie g = geometrie(d);
    const double z = rapportZoom(vue);
    // The vertical range uses the zone height but the horizontal one uses the window width; both
    // are divided by z to get logical units.
    const double H = vue.lHauteurZone;
    const double largeurFenetre = vue.lLargeurFenetre;

    // The ranges in logical units.
    const double maxV = g.nL * g.rH + 4.0 * g.hL - H / z;
    const double maxH = g.nC * g.cW + g.W - largeurFenetre / z;
    // A page step is the visible span less one row or column, but a single row or column when
    // fewer than two fit.
    const double grandV = H > 2.0 * g.rH * z ? H / z - g.rH : g.rH;
    const double grandH = largeurFenetre > 2.0 * g.cW * z ? largeurFenetre / z - g.cW : g.cW;

    // Scroll scale: the values stay within 30 000.
    const double plusGrand = std::max({maxV, maxH, 0.0});
    // When the largest range exceeds 30 000, all values are scaled down: a range of 120 000 gives
    // s 0.25, so a cW of 200 scrolls by 50.
    const double s = plusGrand > VALEUR_DEFILEMENT_MAX ? VALEUR_DEFILEMENT_MAX / plusGrand : 1.0;
    d.fRapportGestionScrollBars = s;

    BarresDefilement barres;
    BarreDefilement& v = barres.verticale;
    v.petitPas = std::max<std::int32_t>(1, arrondi(g.rH * s));
    v.grandPas = std::max<std::int32_t>(1, arrondi(grandV * s));
    v.min = 0;
    // A diagram smaller than the view has a range of 0; a negative maximum is not rounded.
    v.max = maxV > 0.0 ? std::max<std::int32_t>(0, arrondi(maxV * s)) : 0;

    BarreDefilement& h = barres.horizontale;
    h.petitPas = std::max<std::int32_t>(1, arrondi(g.cW * s));
    h.grandPas = std::max<std::int32_t>(1, arrondi(grandH * s));
    h.min = 0;
    h.max = maxH > 0.0 ? std::max<std::int32_t>(0, arrondi(maxH * s)) : 0;

    if (bReinitialiser) {
        valeurH = 0;
        valeurV = 0;
    }
    h.valeur = std::clamp(valeurH, h.min, h.max);
    v.valeur = std::clamp(valeurV, v.min, v.max);
    // The clamped bar values go back to logical units through s: value 7 500 at s 0.25 puts the
    // origin at 30 000.
    vue.origine = {arrondi(h.valeur / s), arrondi(v.valeur / s)};
    return barres;
}

void calculerRectangleVueDiagramme(const Diagramme& d, EtatVue& vue) {
    const Geometrie g = geometrie(d);
    const double z = rapportZoom(vue);
    const double x = vue.origine.x, y = vue.origine.y;
    // The top and left edges use the same offset from the origin as the normal view's mapping.
    // Right and bottom add the visible width and height divided by z, with 2 units off the right.
    const double haut = y - g.Hp / 2.0 - 2.0 * g.hL - g.eY / 2.0;
    vue.lGaucheVue = arrondi(x - g.eX / 2.0 - g.W / 2.0);
    vue.lHautVue = arrondi(haut);
    vue.lDroiteVue = arrondi(x - g.W / 2.0 - g.eX / 2.0 - 2.0 + vue.lLargeurFenetre / z);
    vue.lBasVue = arrondi(haut + vue.lHauteurZone / z);
}

RectL etendueDeplacementRectVueDiagramme(const Diagramme& d, const EtatVue& vue, PointL souris) {
    const Geometrie g = geometrie(d);
    // The content rectangle's edges.
    const double gauche = -(g.W + g.eX) / 2.0;
    const double haut = g.yT() - 2.0 * g.hL;
    const double droite = g.nC * g.cW - g.eX / 2.0 + g.W / 2.0;
    const double bas = haut + g.nL * g.rH + 4.0 * g.hL;
    // Each bound is a content edge plus the mouse's offset from the matching edge of the view
    // rectangle, so dragging within it keeps the rectangle in the content. With left edge -100,
    // mouse x 50 and rectangle left 30, the mouse may go down to -80.
    RectL r{arrondi(gauche + souris.x - vue.lGaucheVue), arrondi(haut + souris.y - vue.lHautVue),
            arrondi(droite + souris.x - vue.lDroiteVue), arrondi(bas + souris.y - vue.lBasVue)};
    // When the view rectangle is larger than the content, the bounds cross and are swapped back
    // into order.
    return normaliser(r);
}

}  // namespace orv
