/*
 * Lays out the chart for drawing and maps it to the window. disposerLogigramme files every task,
 * polyline, horizontal flow and vertical flow in a spatial index by the box its drawing may cover,
 * and the drawing later asks these indexes what lies in the visible rectangle.
 * calculerBarresLogigramme sets the scroll bars, stores the scroll scale in the chart, and sets
 * the view origin and the actors column width. mappingLogigramme and mappingActeurs read that
 * origin, so the scroll bars are computed before the mappings they feed. The coordinate
 * conversions, the view rectangle and the visible rows all work from the same origin, zoom and
 * chart sizes.
 */
#include "logigramme/DispositionLogigramme.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/Messages.h"
#include "docread/Nombres.h"
#include "docread/Parallele.h"
#include "view/Outils.h"

namespace orv {

namespace {

// Scroll values stay within this, whatever the size of the chart.
constexpr double VALEUR_DEFILEMENT_MAX = 30000.0;

std::int32_t arrondi32(double v) { return versEntier32Borne(v); }

// Clamps a 64-bit value to the int32 range, so 3000000000 becomes 2147483647 instead of wrapping.
std::int32_t borne32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The zoom index is clamped to [ZOOM_MIN, ZOOM_MAX] and added to 10. With a window extent of 10
// this gives (10 + index) / 10 pixels per logical unit: index 5 gives 15/10 = 1.5.
std::int32_t etendueZoom(const EtatVue& vue) { return 10 + std::clamp(vue.lIndiceZoom, EtatVue::ZOOM_MIN, EtatVue::ZOOM_MAX); }

// Sets the window first, then the viewport. Callers wrap this in EtatSauve so the surface's own
// mapping comes back afterwards.
void appliquer(Surface& dc, const Mapping& m) {
    dc.definirFenetre(m.fenetreOrigine, m.fenetreEtendue);
    dc.definirViewport(m.viewportOrigine, m.viewportEtendue);
}

// Pixel offsets of the chart's top-left margin corner in the normal view: (gx + w) / 2 and
// gy / 2 + h, in logical units.
double constanteX(const Logigramme& l) { return (double(l.lEntreTachesX) + l.lLargeurTache) / 2.0; }
// Example: gx = 40 and w = 100 give constanteX = 70; gy = 40 and h = 50 give constanteY = 70.
double constanteY(const Logigramme& l) { return l.lEntreTachesY / 2.0 + l.lHauteurTache; }

// The column pitch times the columns, plus one task width for the last task: 10 × 140 + 100 =
// 1500.
double largeurLogigramme(const Logigramme& l) { return double(l.lNbColonnes) * l.lLargeurColonne + l.lLargeurTache; }
double hauteurLogigramme(const Logigramme& l) { return double(l.lNbLignes) * l.lHauteurLigne + l.lHauteurTache; }

// ---- Extents of the elements ---------------------------------------------------------------------

struct Boite {
    // Left, top, right and bottom are kept in 64 bits, so margins added to 32-bit coordinates
    // cannot overflow before rect() clamps them.
    std::int64_t g, h, d, b;
    // Grows the box to cover both corners, whatever order the corners come in.
    void inclure(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
        g = std::min({g, x0, x1});
        d = std::max({d, x0, x1});
        h = std::min({h, y0, y1});
        b = std::max({b, y0, y1});
    }
    RectL rect() const { return {borne32(g), borne32(h), borne32(d), borne32(b)}; }
};

// The widest line of text that a connector may write under itself, in any display mode.
std::int64_t largeurTextesConnecteur(const Tache& t, Surface& mesure, std::int64_t& nbLignes) {
    // Measures each label, each "code - label" and the line of joined codes, and returns the
    // widest of them, so the box fits every display mode at once.
    std::int64_t largeur = 0;
    std::string codes;
    bool premier = true;
    // References are numbered from 1. The loop stops at nNbReferences or at the table size,
    // whichever is smaller, so a count larger than the table reads nothing past it.
    for (std::int32_t i = 1; i <= t.nNbReferences && i <= t.tReferences.taille(); ++i) {
        const Reference& r = t.tReferences[i];
        largeur = std::max<std::int64_t>(largeur, mesure.mesurerTexte(r.strLibelle).cx);
        largeur = std::max<std::int64_t>(largeur, mesure.mesurerTexte(r.strReference + " - " + r.strLibelle).cx);
        // Empty codes are skipped, so the joined line never has an empty item between commas.
        if (!r.strReference.empty()) {
            if (!premier) codes += ",";
            codes += r.strReference;
            premier = false;
        }
    }
    largeur = std::max<std::int64_t>(largeur, mesure.mesurerTexte(codes).cx);
    // One line per reference, but never fewer than one line.
    nbLignes = std::max<std::int64_t>(1, t.nNbReferences);
    return largeur;
}

}  // namespace

// The body spans x to x + w with 3 units spare on each side, and (h + 1) / 2 + 1 around y. For h =
// 50 and y = 200 the body runs from 174 to 226. min and max keep the box valid if w is negative.
RectL etendueTache(const Logigramme& l, const Tache& t, Surface& mesure) {
    const std::int64_t w = l.lLargeurTache, h = l.lHauteurTache, hl = std::max(0, l.lHauteurLibelle);
    const std::int64_t x = t.lX, y = t.lY;
    const std::int64_t haut = y - (h + 1) / 2 - 1, bas = y + (h + 1) / 2 + 1;
    Boite b{std::min(x, x + w) - 3, std::min(haut, bas), std::max(x, x + w) + 3, std::max(haut, bas)};
    // The kind tab, wherever its kind puts it.
    if (t.bNaturePresente) {
        // The tab step is (w - 150) / 4, rounded, plus 30. For w = 230 the step is 50, so kind 2
        // puts the tab at x + 100, in a 36 by 9 box under the task. The clamp keeps the cast to 64
        // bits in range.
        const std::int64_t pas = std::int64_t(arrondir((double(w) - 150.0) / 4.0)) + 30;
        const double tab = double(x) + double(pas) * double(t.lNature);
        const std::int64_t tx = std::int64_t(std::clamp(tab, -4.0e18, 4.0e18));
        b.inclure(tx - 2, bas, tx + 34, bas + 9);
    }
    // The coordinate label under the task.
    b.inclure(x, bas, x + mesure.mesurerTexte(t.strCoordonnees).cx + 2, bas + hl + 2);
    // A connector's triangle and its reference texts on either side of its bar.
    if (t.lType != TACHE) {
        // An entry connector's bar is on the task's right edge; every other connector's bar is on
        // its left edge.
        const std::int64_t xb = t.lType == CONNECTEUR_ENTREE ? x + w : x;
        std::int64_t nbLignes = 1;
        const std::int64_t largeur = largeurTextesConnecteur(t, mesure, nbLignes);
        // The triangle reaches hl + 3 on either side of the bar over the task's height. The texts
        // may reach largeur + 2 on either side, nbLignes lines of hl below the task.
        b.inclure(xb - hl - 3, haut, xb + hl + 3, bas);
        b.inclure(xb - largeur - 2, bas - 1, xb + largeur + 2, bas + nbLignes * hl + 2);
    }
    return b.rect();
}

// Every index gets cells one column wide and one row high, with each at least 1. Each index takes
// commencer with its count, then ajouter for each element, then terminer.
void disposerLogigramme(Logigramme& l, Surface& mesure) {
    // The window's font is chosen so the text widths match the screen drawing. EtatSauve puts the
    // previous font back on return.
    EtatSauve etat(mesure);
    mesure.choisirPolice(policeFenetre());
    const std::int32_t pasX = std::max(1, l.lLargeurColonne), pasY = std::max(1, l.lHauteurLigne);
    // The margin around flow points: a quarter of the label height, rounded and at least 0, plus
    // 4. A label height of 16 gives 8.
    const std::int64_t d = std::max<std::int64_t>(0, arrondi32(l.lHauteurLibelle / 4.0)) + 4;

    // The tasks' table measures text on the one measuring surface: the flows' tables are filed
    // on another thread meanwhile.
    enParallele(
        [&] {
            l.indexTaches.commencer(l.tTaches.taille(), pasX, pasY);
            for (std::int32_t i = 1; i <= l.tTaches.taille(); ++i)
                l.indexTaches.ajouter(i, etendueTache(l, l.tTaches[i], mesure));
            l.indexTaches.terminer();
        },
        [&] {
            // A polyline by its segments, the arrow head at its last point.
            l.indexFluxI.commencer(l.tFluxI.taille(), pasX, pasY);
            for (std::int32_t i = 1; i <= l.tFluxI.taille(); ++i) {
                const FluxI& f = l.tFluxI[i];
                // Only points present in both the count and the table are used. A polyline with no
                // points is not filed, so it is never found for drawing.
                const std::int32_t n = std::min(f.lNbPoints, f.tPoints.taille());
                if (n < 1) continue;
                auto autour = [&](PointL p, PointL q) {
                    return RectL{borne32(std::int64_t(std::min(p.x, q.x)) - d),
                                 borne32(std::int64_t(std::min(p.y, q.y)) - d),
                                 borne32(std::int64_t(std::max(p.x, q.x)) + d),
                                 borne32(std::int64_t(std::max(p.y, q.y)) + d)};
                };
                // The last point alone, widened by d, covers the arrow head. Then each segment
                // from point k to point k + 1 is filed under the same polyline.
                l.indexFluxI.ajouter(i, autour(f.tPoints[n], f.tPoints[n]));
                for (std::int32_t k = 1; k < n; ++k) l.indexFluxI.ajouter(i, autour(f.tPoints[k], f.tPoints[k + 1]));
            }
            l.indexFluxI.terminer();

            // A flow by its anchor point with its marker, its label box (the text box is twice as
            // wide as the label) and, for a vertical flow, its line with its heads.
            auto etendueFlux = [&](const auto& f) {
                // The anchor point takes a square d units out on each side.
                Boite b{std::int64_t(f.lXPoint) - d, std::int64_t(f.lYPoint) - d, std::int64_t(f.lXPoint) + d,
                        std::int64_t(f.lYPoint) + d};
                // The label box counts only when there is a text width or a label. Its right edge
                // uses twice lLargeurTexte.
                if (f.lLargeurTexte != 0 || !f.strLibelle.empty())
                    b.inclure(std::int64_t(f.lXLibelle) - 2, std::int64_t(f.lYLibelle) - 2,
                              std::int64_t(f.lXLibelle) + 2 * std::int64_t(f.lLargeurTexte) + 2,
                              std::int64_t(f.lYLibelle) + f.lHauteurTexte + 2);
                return b;
            };
            l.indexFluxH.commencer(l.tFluxH.taille(), pasX, pasY);
            for (std::int32_t i = 1; i <= l.tFluxH.taille(); ++i)
                l.indexFluxH.ajouter(i, etendueFlux(l.tFluxH[i]).rect());
            l.indexFluxH.terminer();

            l.indexFluxV.commencer(l.tFluxV.taille(), pasX, pasY);
            for (std::int32_t i = 1; i <= l.tFluxV.taille(); ++i) {
                const FluxV& f = l.tFluxV[i];
                Boite b = etendueFlux(f);
                // Together, the two inclusions cover both ends of the line ± d on both axes,
                // whichever way the line runs.
                b.inclure(std::int64_t(f.lX1) - d, std::int64_t(f.lY1) - d, std::int64_t(f.lX2) + d,
                          std::int64_t(f.lY2) + d);
                b.inclure(std::int64_t(f.lX1) + d, std::int64_t(f.lY1) + d, std::int64_t(f.lX2) - d,
                          std::int64_t(f.lY2) - d);
                // The leader runs from the label box to the anchor point: both are in the box.
                l.indexFluxV.ajouter(i, b.rect());
            }
            l.indexFluxV.terminer();
        },
        std::int64_t(l.tFluxI.taille()) + l.tFluxH.taille() + l.tFluxV.taille());
}

// A zoom ratio that is not finite, or not positive, becomes 0.1, so the divisions by the zoom in
// this file stay finite.
double rapportZoomLogigramme(const EtatVue& vue) {
    const double z = vue.fRapportZoom;
    return (std::isfinite(z) && z > 0.0) ? z : 0.1;
}

// ---------------------------------------------------------------------------------------------

Mapping mappingLogigramme(const Logigramme& l, const EtatVue& vue) {
    Mapping m;
    // In the normal view, 10 logical units map to e pixels. The viewport origin puts logical
    // origine - (constanteX, constanteY) at pixel 0. For constanteX = 70, origine.x = 0 and z =
    // 1.5, logical 0 lands at pixel 105.
    if (!vue.bVue) {
        const double z = rapportZoomLogigramme(vue);
        const std::int32_t e = etendueZoom(vue);
        m.fenetreEtendue = {10, 10};
        m.viewportEtendue = {e, e};
        m.fenetreOrigine = {0, 0};
        m.viewportOrigine = {arrondi32((constanteX(l) - vue.origine.x) * z),
                             arrondi32((constanteY(l) - vue.origine.y) * z)};
        return m;
    }
    // The whole chart stretched to the area, each axis on its own.
    m.fenetreEtendue = {std::max(1, arrondi32(largeurLogigramme(l))), std::max(1, arrondi32(hauteurLogigramme(l)))};
    // The area, less 3 pixels across and 4 down and at least 1 each way, takes the whole chart.
    // Its origin is the chart's top-left margin corner.
    m.viewportEtendue = {std::max(1, borne32(std::int64_t(vue.lLargeurZone) - 3)),
                         std::max(1, borne32(std::int64_t(vue.lHauteurZone) - 4))};
    m.fenetreOrigine = {arrondi32(-l.lLargeurTache / 2.0 - l.lEntreTachesX / 2.0),
                        arrondi32(-double(l.lHauteurTache) - l.lEntreTachesY / 2.0)};
    m.viewportOrigine = {0, 0};
    return m;
}

Mapping mappingActeurs(const Logigramme& l, const EtatVue& vue, std::int32_t largeur, std::int32_t hauteur) {
    Mapping m;
    // The pane scrolls and zooms only vertically; its x origin stays at 0.
    if (!vue.bVue) {
        const double z = rapportZoomLogigramme(vue);
        const std::int32_t e = etendueZoom(vue);
        m.fenetreEtendue = {10, 10};
        m.viewportEtendue = {e, e};
        m.fenetreOrigine = {0, 0};
        m.viewportOrigine = {0, arrondi32((constanteY(l) - vue.origine.y) * z)};
        return m;
    }
    m.viewportOrigine = {0, 0};
    m.fenetreOrigine = {0, arrondi32(-double(l.lHauteurTache) - l.lEntreTachesY / 2.0)};
    m.viewportEtendue = {std::max(1, largeur), std::max(1, borne32(std::int64_t(hauteur) - 4))};
    // In the overview, 1.1 times the column width fills the pane's width.
    m.fenetreEtendue = {std::max(1, arrondi32(largeurColonneActeurs(l, vue) * 1.1)),
                        std::max(1, arrondi32(hauteurLogigramme(l)))};
    return m;
}

std::int32_t largeurColonneActeurs(const Logigramme& l, const EtatVue& vue) {
    // The stable width is scaled by the zoom and is never negative.
    return std::max(0, arrondi32(double(l.lLargeurColonneActeursStable) * rapportZoomLogigramme(vue)));
}

bool AFF_CalculerCoordonneesLogiquesLogigramme(Surface& dc, const Logigramme& l, const EtatVue& vue, std::int32_t px,
                                               std::int32_t& x, std::int32_t py, std::int32_t& y) {
    return proteger("AFF_CalculerCoordonneesLogiquesLogigramme", false, [&] {
        // Each conversion applies the chart's or the pane's mapping under EtatSauve, so dc's own
        // mapping comes back once the point is converted.
        EtatSauve etat(dc);
        appliquer(dc, mappingLogigramme(l, vue));
        const PointL p = dc.versLogique({px, py});
        x = p.x;
        y = p.y;
        return true;
    });
}

bool AFF_CalculerCoordonneesPhysiquesLogigramme(Surface& dc, const Logigramme& l, const EtatVue& vue, std::int32_t x,
                                                std::int32_t& px, std::int32_t y, std::int32_t& py) {
    return proteger("AFF_CalculerCoordonneesPhysiquesLogigramme", false, [&] {
        EtatSauve etat(dc);
        appliquer(dc, mappingLogigramme(l, vue));
        const PointL p = dc.versPhysique({x, y});
        px = p.x;
        py = p.y;
        return true;
    });
}

bool AFF_CalculerCoordonneesLogiquesActeurs(Surface& dc, const Logigramme& l, const EtatVue& vue, std::int32_t largeur,
                                            std::int32_t hauteur, std::int32_t px, std::int32_t& x, std::int32_t py,
                                            std::int32_t& y) {
    return proteger("AFF_CalculerCoordonneesLogiquesActeurs", false, [&] {
        EtatSauve etat(dc);
        appliquer(dc, mappingActeurs(l, vue, largeur, hauteur));
        const PointL p = dc.versLogique({px, py});
        x = p.x;
        y = p.y;
        return true;
    });
}

bool AFF_CalculerCoordonneesPhysiquesActeurs(Surface& dc, const Logigramme& l, const EtatVue& vue, std::int32_t largeur,
                                             std::int32_t hauteur, std::int32_t x, std::int32_t& px, std::int32_t y,
                                             std::int32_t& py) {
    return proteger("AFF_CalculerCoordonneesPhysiquesActeurs", false, [&] {
        EtatSauve etat(dc);
        appliquer(dc, mappingActeurs(l, vue, largeur, hauteur));
        const PointL p = dc.versPhysique({x, y});
        px = p.x;
        py = p.y;
        return true;
    });
}

// ---------------------------------------------------------------------------------------------

BarresDefilement calculerBarresLogigramme(Logigramme& l, EtatVue& vue, std::int32_t valeurH,
                                          std::int32_t valeurV, bool bReinitialiser) {
    const double z = rapportZoomLogigramme(vue);
    const double hauteurZone = vue.lHauteurZone;
    const double largeurFenetre = vue.lLargeurFenetre;
    const double H = l.lHauteurLigne;
    const double L = l.lLargeurColonne;

    // The scroll range in logical units is the chart size less what the area shows at this zoom.
    // It is 0 when the chart fits.
    const double maxV = hauteurLogigramme(l) > hauteurZone / z ? hauteurLogigramme(l) - hauteurZone / z : 0.0;
    const double maxH = std::max(0.0, largeurLogigramme(l) - largeurFenetre / z);
    // The scroll scale keeps the values within 30000.
    const double plusGrand = std::max(maxV, maxH);
    // The scale keeps the larger range within 30000: a range of 60000 gives r = 0.5 and a maximum
    // of 30000. echelleDefilementLogigramme reads r back to turn values into origins.
    const double r = plusGrand > VALEUR_DEFILEMENT_MAX ? VALEUR_DEFILEMENT_MAX / plusGrand : 1.0;
    l.fRapportGestionScrollBars = r;

    BarresDefilement barres;
    BarreDefilement& v = barres.verticale;
    v.petitPas = std::max(1, arrondi32(H * r));
    // A page is the visible height less one row when the area holds more than two rows: zone 600,
    // z = 1 and H = 100 give 500. Otherwise a page is one row.
    v.grandPas = hauteurZone > 2.0 * H * z ? std::max(1, arrondi32((hauteurZone / z - H) * r)) : v.petitPas;
    v.min = 0;
    v.max = arrondi32(maxV * r);

    BarreDefilement& h = barres.horizontale;
    h.petitPas = std::max(1, arrondi32(L * r));
    h.grandPas = largeurFenetre > 2.0 * L * z ? std::max(1, arrondi32((largeurFenetre / z - L) * r)) : h.petitPas;
    h.min = 0;
    h.max = arrondi32(maxH * r);

    if (bReinitialiser) {
        valeurH = 0;
        valeurV = 0;
    }
    // std::max(min, max) keeps clamp's bounds ordered even if a maximum were ever negative.
    h.valeur = std::clamp(valeurH, h.min, std::max(h.min, h.max));
    v.valeur = std::clamp(valeurV, v.min, std::max(v.min, v.max));
    // Values become origins by dividing by the scale: value 15000 at r = 0.5 gives origin 30000.
    vue.origine = {origineDepuisValeurLogigramme(l, h.valeur), origineDepuisValeurLogigramme(l, v.valeur)};
    // The actors column takes the width of the zoom.
    l.lLargeurColonneActeurs = largeurColonneActeurs(l, vue);
    return barres;
}

void calculerRectangleVueLogigramme(const Logigramme& l, EtatVue& vue) {
    const double z = rapportZoomLogigramme(vue);
    // The logical edges of the visible area. The left edge and the top edge sit on the chart's
    // margin corner when the origin is 0.
    const double gauche = double(vue.origine.x) - l.lEntreTachesX / 2.0 - l.lLargeurTache / 2.0;
    const double haut = double(vue.origine.y) - l.lHauteurTache - l.lEntreTachesY / 2.0;
    vue.lGaucheVue = arrondi32(gauche);
    vue.lHautVue = arrondi32(haut);
    vue.lDroiteVue = arrondi32(gauche - 2.0 + vue.lLargeurFenetre / z);
    vue.lBasVue = arrondi32(haut + vue.lHauteurZone / z);
}

RectL etendueDeplacementRectVueLogigramme(const Logigramme& l, const EtatVue& vue, PointL souris) {
    const double w = l.lLargeurTache, h = l.lHauteurTache, gx = l.lEntreTachesX, gy = l.lEntreTachesY;
    RectL r;
    // The range of the mouse while it drags the view rectangle. Each bound is a chart margin edge,
    // moved by the gap between the mouse and the same edge of the rectangle, so the rectangle's
    // edges stay on the chart.
    r.gauche = arrondi32(-w / 2.0 - gx / 2.0 + souris.x - vue.lGaucheVue);
    r.haut = arrondi32(-h - gy / 2.0 + souris.y - vue.lHautVue);
    r.droite = arrondi32(double(l.lNbColonnes) * (w + gx) - gx / 2.0 + w / 2.0 + souris.x - vue.lDroiteVue);
    r.bas = arrondi32(double(l.lNbLignes) * (h + gy) - gy / 2.0 + souris.y - vue.lBasVue);
    return r;
}

double echelleDefilementLogigramme(const Logigramme& l) {
    const double r = l.fRapportGestionScrollBars;
    // A scale that is not finite, or not positive, becomes 1, so values pass through unscaled.
    return (std::isfinite(r) && r > 0.0) ? r : 1.0;
}

std::int32_t origineDepuisValeurLogigramme(const Logigramme& l, std::int32_t valeur) {
    return arrondi32(valeur / echelleDefilementLogigramme(l));
}

// ---------------------------------------------------------------------------------------------

std::int64_t ligneSousOrdonnee(const Logigramme& l, double y) {
    // Example: H = 100, lHauteurActeur = 60 and y = 120 give floor(150 / 100) + 1 = row 2. Returns
    // 0 when H is 0 or less.
    if (l.lHauteurLigne <= 0) return 0;
    const double r = std::floor((y + l.lHauteurActeur / 2.0) / l.lHauteurLigne) + 1.0;
    return std::int64_t(std::clamp(r, -4.0e18, 4.0e18));
}

void lignesVisibles(const Logigramme& l, std::int32_t haut, std::int32_t bas, std::int32_t& premiere,
                    std::int32_t& derniere) {
    // With no row height, every row counts as visible.
    premiere = 1;
    derniere = l.lNbLignes;
    if (l.lHauteurLigne <= 0) return;
    // Lane r spans (r - 1) H - H / 2 to (r - 1) H + H / 2; its actor box and frame edges stay
    // within it (with a unit to spare for the pens).
    const double H = l.lHauteurLigne;
    const double marge = std::max<double>(std::abs(l.lHauteurActeur), H) / 2.0 + 2.0;
    // Example: H = 100, a margin of 52, haut = 0 and bas = 500 give r0 = 0, which is clamped to 1,
    // and r1 = 7, which is clamped to lNbLignes. With no rows, premiere is 1 and derniere is 0, so
    // no row is drawn.
    const double r0 = std::floor((double(std::min(haut, bas)) - marge) / H) + 1.0;
    const double r1 = std::ceil((double(std::max(haut, bas)) + marge) / H) + 1.0;
    premiere = std::int32_t(std::clamp(r0, 1.0, double(std::max(1, l.lNbLignes))));
    derniere = std::int32_t(std::clamp(r1, 0.0, double(l.lNbLignes)));
}

ModeLiens modeLiens(const DrapeauxAffichage& drapeaux) {
    // Labels win over codes with labels. With neither flag set, only the codes are written.
    if (drapeaux.bPresenceLibelles) return ModeLiens::Libelles;
    if (drapeaux.bPresenceReferencesLibelles) return ModeLiens::ReferencesLibelles;
    return ModeLiens::References;
}

}  // namespace orv
