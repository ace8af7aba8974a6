/*
 * Hit tests of a logical point against the elements of a diagram. Each search clears its outputs,
 * then runs inside proteger (protegerEnSilence for phases) with false as the result of a failure.
 * It builds a small rectangle around the point, and parcourir feeds the candidates of the matching
 * spatial index to a lambda that applies the exact geometry. The comment searches test one
 * element, given by its number, with no index. zonesReferencesProcessus rebuilds where the
 * reference texts under a process are written, and the process search uses it for points below a
 * box.
 */
#include "diagramme/InteractionDiagramme.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/Messages.h"
#include "diagramme/DessinDiagramme.h"
#include "diagramme/DispositionDiagramme.h"
#include "docread/Nombres.h"
#include "view/Mapping.h"
#include "view/Outils.h"
#include "view/Police.h"

namespace orv {

namespace {

// How far from a line a point still touches it.
constexpr std::int64_t TOLERANCE_TRAIT = 4;

// Both strings must match exactly, letter case included.
bool principale(const Reference& r) { return r.strType == "LOGIGRAMME" && r.strLien == "PRINCIPAL"; }

// Inclusive whatever the order of the bounds: dans(5, 8, 2) is true.
bool dans(std::int64_t v, std::int64_t a, std::int64_t b) { return v >= std::min(a, b) && v <= std::max(a, b); }

bool dansRect(std::int64_t x, std::int64_t y, const RectL& r) {
    return dans(x, r.gauche, r.droite) && dans(y, r.haut, r.bas);
}

// The sums are taken in double, so a point near the 32-bit limits does not overflow before
// versEntier32Borne converts them.
RectL autour(std::int32_t x, std::int32_t y, std::int64_t gauche, std::int64_t droite, std::int64_t marge) {
    return {versEntier32Borne(double(x) - double(gauche)), versEntier32Borne(double(y) - double(marge)),
            versEntier32Borne(double(x) + double(droite)), versEntier32Borne(double(y) + double(marge))};
}

// Calls `essayer` on the elements of a list that may lie in `zone`, in increasing order, until
// it returns true: those the index finds, or every element when the index does not match the
// list. Returns whether one was accepted.
template <class F>
bool parcourir(const IndexCellules& index, std::int32_t nombre, const RectL& zone, F&& essayer) {
    // A count that differs means the index was not built for this list, and its numbers cannot be
    // trusted to match the list's elements.
    if (index.taille() == nombre) {
        std::vector<std::int32_t> trouves;
        index.chercher(zone, trouves);
        for (std::int32_t i : trouves)
            if (essayer(i)) return true;
        return false;
    }
    for (std::int32_t i = 1; i <= nombre; ++i)
        if (essayer(i)) return true;
    return false;
}

// The distance test of a slanted segment: within `tolerance` of the segment from p to q.
bool presDuSegment(std::int64_t x, std::int64_t y, PointL p, PointL q, double tolerance) {
    const double dx = double(q.x) - p.x, dy = double(q.y) - p.y;
    const double l2 = dx * dx + dy * dy;
    // t is where the foot of the perpendicular falls along p→q; a zero-length segment uses t = 0,
    // so the distance is measured to p.
    double t = l2 > 0 ? ((double(x) - p.x) * dx + (double(y) - p.y) * dy) / l2 : 0.0;
    // Clamping measures to the nearest end beyond the segment: for p=(0,0), q=(10,10) and point
    // (20,20), t = 2 becomes 1, so the distance is taken to q.
    t = std::clamp(t, 0.0, 1.0);
    const double ex = double(p.x) + t * dx - double(x), ey = double(p.y) + t * dy - double(y);
    // Squared distances are compared, so no square root is needed; the bound is included.
    return ex * ex + ey * ey <= tolerance * tolerance;
}

// The target of the only reference of a process that has one (empty when none or several).
std::string cibleUnique(const Processus& p) {
    // The declared count may exceed the table, so the smaller one bounds the loop.
    const std::int32_t n = std::min(p.nNbReferences, p.tReferences.taille());
    const Reference* unique = nullptr;
    std::int32_t avecCible = 0;
    for (std::int32_t i = 1; i <= n; ++i)
        if (!p.tReferences[i].strFichier.empty()) {
            ++avecCible;
            unique = &p.tReferences[i];
        }
    // With two references that have a target, avecCible is 2 and the result is empty.
    return avecCible == 1 ? unique->strFichier : std::string();
}

// The hit zone of an entry (lType 2) or exit (lType 3) connector.
bool dansConnecteur(const Diagramme& d, const Processus& p, std::int64_t x, std::int64_t y) {
    const Geometrie g = geometrie(d);
    // c is hL / 2 converted to a whole number, and is passed to OUT_PointDansTriangle with the
    // connector's position and the point.
    const std::int32_t c = versEntier32Borne(g.hL / 2.0);
    const double haut = p.lY - g.Hp / 2.0, bas = p.lY + g.Hp / 2.0;
    const bool dansHauteur = double(y) >= haut && double(y) <= bas;
    const bool references = p.nNbReferences > 0;
    if (p.lType == 2) {
        const double bord = double(p.lX) + g.W;
        if (OUT_PointDansTriangle(versEntier32Borne(p.lX - g.hL / 2.0 + g.W), p.lY, c, std::int32_t(x), std::int32_t(y)))
            return true;
        // A strip 2 units either side of the right edge, within the box's height.
        if (dansHauteur && double(x) >= bord - 2 && double(x) <= bord + 2) return true;
        // A connector with references also takes the 4 units inside the edge, from bord - 4 to
        // bord.
        return references && dansHauteur && double(x) >= bord - 4 && double(x) <= bord;
    }
    // Exit connector: the same three tests placed at the left edge lX, the extra strip running
    // from lX to lX + 4.
    if (OUT_PointDansTriangle(p.lX, p.lY, c, std::int32_t(x), std::int32_t(y))) return true;
    if (dansHauteur && x >= std::int64_t(p.lX) - 2 && x <= std::int64_t(p.lX) + 2) return true;
    return references && dansHauteur && x >= p.lX && x <= std::int64_t(p.lX) + 4;
}

}  // namespace

std::vector<ZoneReference> zonesReferencesProcessus(const Diagramme& d, const Processus& p, const EtatVue& vue,
                                                    const DrapeauxAffichage& drapeaux, Surface& mesure) {
    std::vector<ZoneReference> zones;
    // Texts under the boxes are written in the normal view only, with the links shown.
    if (vue.bVue || !drapeaux.bPresenceLiens || p.lType != 1) return zones;
    const std::int32_t n = std::min(p.nNbReferences, p.tReferences.taille());
    std::int32_t premiere = 0, nbPrincipales = 0;
    for (std::int32_t i = 1; i <= n; ++i)
        if (principale(p.tReferences[i])) {
            if (premiere == 0) premiere = i;
            ++nbPrincipales;
        }
    if (premiere == 0) return zones;

    // As the drawing measures: the window's font on the area mapped for the view.
    EtatSauve etat(mesure);
    appliquerMapping(mesure, mappingDiagramme(d, vue));
    mesure.choisirPolice(policeFenetre());
    const Geometrie g = geometrie(d);
    const double hL = d.lHauteurLibelle;
    // The first text line starts 3 units below the box's bottom edge.
    const std::int32_t y = versEntier32Borne(p.lY + g.Hp / 2.0 + 3.0);
    // The texts start after the annotation's opening part, so that part's width shifts every zone
    // right.
    const std::int32_t gauche = versEntier32Borne(double(p.lX) + OUT_LargeurTexte(mesure, debutAnnotation(p, drapeaux)));
    // Each zone is one label line tall; reference is the 1-based number in tReferences.
    auto zone = [&](double x, double largeur, double haut, std::int32_t reference) {
        zones.push_back({RectL{versEntier32Borne(x), versEntier32Borne(haut), versEntier32Borne(x + largeur),
                               versEntier32Borne(haut + hL)},
                         reference});
    };

    // When bPresenceReferences is set, the codes mode below wins over both label modes.
    const bool libelles = drapeaux.bPresenceLibelles && !drapeaux.bPresenceReferences;
    const bool referencesLibelles = drapeaux.bPresenceReferencesLibelles && !drapeaux.bPresenceReferences;
    if (libelles || referencesLibelles) {
        // One line per reference from the first main one; the main ones are written.
        double haut = y;
        for (std::int32_t i = premiere; i <= n; ++i) {
            const Reference& r = p.tReferences[i];
            if (principale(r)) {
                double largeur = 0;
                if (libelles) {
                    largeur = OUT_LargeurTexte(mesure, r.strLibelle);
                } else {
                    largeur = OUT_LargeurTexte(mesure, r.strReference + " - ");
                    largeur += OUT_LargeurTexte(mesure, r.strLibelle);
                }
                zone(gauche, largeur, haut, i);
            }
            // The line advances for every reference from the first main one on, main or not: with
            // main references 2 and 4, reference 4's zone starts at y + 2·hL.
            haut += hL;
        }
        return zones;
    }
    // The codes on one line, separated by commas.
    double x = gauche;
    std::int32_t ecrites = 0;
    for (std::int32_t i = premiere; i <= n; ++i) {
        const Reference& r = p.tReferences[i];
        if (!principale(r) || r.strReference.empty()) continue;
        const double largeur = OUT_LargeurTexte(mesure, r.strReference);
        zone(x, largeur, y, i);
        x += largeur;
        ++ecrites;
        // The comma's width is added between written codes: widths 10 and 20 with a comma of 4
        // give zones from gauche to gauche + 10 and from gauche + 14 to gauche + 34.
        if (ecrites != nbPrincipales) x += OUT_LargeurTexte(mesure, ",");
    }
    return zones;
}

bool GES_RechercherProcessusClic(const Diagramme& d, const EtatVue& vue, const DrapeauxAffichage& drapeaux,
                                 Surface& mesure, std::int32_t x,
                                 std::int32_t y, std::int32_t& indice, std::string& strFichier,
                                 std::int32_t* processusReference, std::int32_t* numeroReference) {
    // Outputs are cleared before the protected search, so a miss or a failure leaves 0 and an
    // empty target.
    indice = 0;
    strFichier.clear();
    if (processusReference) *processusReference = 0;
    if (numeroReference) *numeroReference = 0;
    return proteger("GES_RechercherProcessusClic", false, [&] {
        // Texts under the boxes are as wide as the zoom makes them: below 100 % a text reaches
        // further right, in logical units, than the index allows for.
        std::int64_t gauche = TOLERANCE_TRAIT;
        if (!vue.bVue) {
            const double echelle = std::fabs(mappingDiagramme(d, vue).echelleX());
            // The rectangle reaches further left so that a process is still a candidate when the
            // point lies on its texts, which overflow right of its indexed box: lDebordAnnotations
            // 30 at echelle 0.5 gives 4 + 60 = 64 units.
            if (echelle > 0 && echelle < 1) gauche += std::int64_t(std::ceil(double(d.lDebordAnnotations) / echelle));
        }
        const RectL zone = autour(x, y, gauche, TOLERANCE_TRAIT, TOLERANCE_TRAIT);
        return parcourir(d.indexProcessus, d.tProcessus.taille(), zone, [&](std::int32_t i) {
            const Processus& p = d.tProcessus[i];
            // Connectors use only their own zone; a miss on a connector moves on to the next
            // candidate.
            if (p.lType == 2 || p.lType == 3) {
                if (!dansConnecteur(d, p, x, y)) return false;
                indice = i;
                return true;
            }
            if (p.lType != 1) return false;
            // boiteProcessus is the box tested; on it indice is the process.
            if (dansRect(x, y, boiteProcessus(d, p))) {
                indice = i;
                strFichier = cibleUnique(p);
                return true;
            }
            const RectL b = boiteProcessus(d, p);
            // Reference texts lie below the box, so a point at or above its bottom edge skips the
            // text measuring.
            if (y <= b.bas) return false;
            for (const ZoneReference& z : zonesReferencesProcessus(d, p, vue, drapeaux, mesure)) {
                if (!dansRect(x, y, z.zone)) continue;
                // On a reference text indice stays 0; only the optional pointers name the process
                // and the reference.
                strFichier = p.tReferences[z.reference].strFichier;
                if (processusReference) *processusReference = i;
                if (numeroReference) *numeroReference = z.reference;
                return true;
            }
            return false;
        });
    });
}

bool GES_RechercherCommentaireProcessusClic(const Diagramme& d, std::int32_t x, std::int32_t y, std::int32_t indice) {
    return proteger("GES_RechercherCommentaireProcessusClic", false, [&] {
        // An indice outside the list gives false instead of reading out of range.
        if (!d.tProcessus.contient(indice)) return false;
        const Processus& p = d.tProcessus[indice];
        if (p.strCommentaire.empty()) return false;
        const RectL b = boiteProcessus(d, p);
        const std::int64_t m = coteCommentaire(d);
        // m-sided square at the box's top right: x from droite - m to droite, y from haut to haut
        // + m.
        return dans(x, std::int64_t(b.droite) - m, b.droite) && dans(y, b.haut, std::int64_t(b.haut) + m);
    });
}

bool GES_RechercherPhaseClic(const Diagramme& d, std::int32_t x, std::int32_t y, std::int32_t& indice) {
    indice = 0;
    return protegerEnSilence(false, [&] {
        const Geometrie g = geometrie(d);
        const double yT = g.yT();
        // The band test comes first, so a point outside it costs no index lookup.
        if (!(double(y) >= yT - 3.0 * g.hL / 2.0 && double(y) <= yT - g.hL / 2.0)) return false;
        // A zero-sized rectangle at the point; the phase's exact extent is tested below.
        parcourir(d.indexPhases, d.tPhases.taille(), autour(x, y, 0, 0, 0), [&](std::int32_t i) {
            const Phase& p = d.tPhases[i];
            const double x0 = g.xL() + g.cW * (double(p.lColonne) - 1.0);
            // A phase at column 2 spanning 3 columns, with cW 100 and xL 0, covers x from 100 to
            // 400, both ends included.
            const double x1 = g.xL() + g.cW * (double(p.lColonne) + p.lNbColonnesOccupees - 1.0);
            if (double(x) >= x0 && double(x) <= x1) indice = i;
            return false;  // the last phase that holds the point wins
        });
        // parcourir returns false here since every call does, so the result comes from indice.
        return indice != 0;
    });
}

bool GES_RechercherLiensIClic(const Diagramme& d, std::int32_t x, std::int32_t y, std::int32_t& indice) {
    indice = 0;
    return proteger("GES_RechercherLiensIClic", false, [&] {
        const RectL zone = autour(x, y, TOLERANCE_TRAIT, TOLERANCE_TRAIT, TOLERANCE_TRAIT);
        return parcourir(d.indexLiensI, d.tLiensI.taille(), zone, [&](std::int32_t i) {
            const LienI& l = d.tLiensI[i];
            // lNbPoints below 0 counts as 0, and no more points are read than tPoints holds.
            const std::size_t n = std::min<std::size_t>(l.tPoints.size(), std::size_t(std::max(0, l.lNbPoints)));
            const std::int64_t t = TOLERANCE_TRAIT;
            // Segment j joins points j - 1 and j; a route of fewer than two points has none.
            for (std::size_t j = 1; j < n; ++j) {
                const PointL P = l.tPoints[j - 1], Q = l.tPoints[j];
                bool touche;
                // Horizontal and vertical segments use exact bands computed in 64 bits, so the ±4
                // cannot overflow at the 32-bit limits.
                if (P.y == Q.y)
                    touche = dans(x, P.x, Q.x) && y >= std::int64_t(Q.y) - t && y <= std::int64_t(Q.y) + t;
                else if (P.x == Q.x)
                    touche = x >= std::int64_t(Q.x) - t && x <= std::int64_t(Q.x) + t && dans(y, P.y, Q.y);
                else
                    touche = presDuSegment(x, y, P, Q, double(t));
                if (touche) {
                    indice = i;
                    return true;
                }
            }
            return false;
        });
    });
}

bool GES_RechercherCommentaireLiensIClic(const Diagramme& d, std::int32_t x, std::int32_t y, std::int32_t indice) {
    return proteger("GES_RechercherCommentaireLiensIClic", false, [&] {
        if (!d.tLiensI.contient(indice)) return false;
        const LienI& l = d.tLiensI[indice];
        // A route that names no H link has no comment (and no arrow head).
        if (!d.tLiensH.contient(l.nNumLienH)) return false;
        if (d.tLiensH[l.nNumLienH].strCommentaire.empty()) return false;
        const std::size_t n = std::min<std::size_t>(l.tPoints.size(), std::size_t(std::max(0, l.lNbPoints)));
        // An empty route has no last point; the test guards the index n - 1.
        if (n == 0) return false;
        const PointL L = l.tPoints[n - 1];
        const std::int64_t m = coteCommentaire(d);
        // The head is drawn back towards the previous point: left of L for a route that ends
        // going right, right of L otherwise.
        const bool versLaDroite = n >= 2 && l.tPoints[n - 2].x < L.x;
        const std::int64_t x0 = versLaDroite ? std::int64_t(L.x) - m : std::int64_t(L.x);
        const std::int64_t x1 = versLaDroite ? std::int64_t(L.x) : std::int64_t(L.x) + m;
        // The zone is m tall, centred on L: m = 6 gives L.y - 3 to L.y + 3.
        const double demi = double(m) / 2.0;
        return x >= x0 && x <= x1 && double(y) >= L.y - demi && double(y) <= L.y + demi;
    });
}

bool GES_RechercherLiensVClic(const Diagramme& d, std::int32_t x, std::int32_t y, std::int32_t& indice,
                              std::string& strFichier) {
    indice = 0;
    strFichier.clear();
    return proteger("GES_RechercherLiensVClic", false, [&] {
        const RectL zone = autour(x, y, TOLERANCE_TRAIT, TOLERANCE_TRAIT, TOLERANCE_TRAIT);
        return parcourir(d.indexLiensV, d.tLiensV.taille(), zone, [&](std::int32_t i) {
            const LienV& l = d.tLiensV[i];
            // The line is the vertical at lX2 within 4 units, between lY1 and lY2 in either order.
            const bool trait = x >= std::int64_t(l.lX2) - TOLERANCE_TRAIT && x <= std::int64_t(l.lX2) + TOLERANCE_TRAIT &&
                               dans(y, l.lY1, l.lY2);
            // The label box counts only for a non-empty label; either the line or the box is
            // enough.
            if (!trait && (l.strLibelle.empty() || !dansRect(x, y, boiteLibelleLien(l)))) return false;
            indice = i;
            strFichier = l.URLLien.strFichier;
            return true;
        });
    });
}

bool GES_RechercherCommentaireLiensVClic(const Diagramme& d, std::int32_t x, std::int32_t y, std::int32_t indice,
                                         std::int32_t& extremite) {
    extremite = 0;
    return proteger("GES_RechercherCommentaireLiensVClic", false, [&] {
        if (!d.tLiensV.contient(indice)) return false;
        const LienV& l = d.tLiensV[indice];
        if (l.strCommentaire.empty()) return false;
        const std::int64_t m = coteCommentaire(d);
        // A square of half-side m around an end, bounds included.
        auto pres = [&](std::int64_t cx, std::int64_t cy) {
            return x >= cx - m && x <= cx + m && y >= cy - m && y <= cy + m;
        };
        // When the point lies in both squares, the first end wins with extremite 1.
        if (pres(l.lX1, l.lY1))
            extremite = 1;
        else if (pres(l.lX2, l.lY2))
            extremite = 2;
        return extremite != 0;
    });
}

bool GES_RechercherLiensHClic(const Diagramme& d, std::int32_t x, std::int32_t y, std::int32_t& indice,
                              std::string& strFichier) {
    indice = 0;
    strFichier.clear();
    return proteger("GES_RechercherLiensHClic", false, [&] {
        // Only the label box counts for an H link, so a zero-sized rectangle at the point is
        // enough to find its candidates.
        return parcourir(d.indexLiensH, d.tLiensH.taille(), autour(x, y, 0, 0, 0), [&](std::int32_t i) {
            const LienH& l = d.tLiensH[i];
            if (l.strLibelle.empty() || !dansRect(x, y, boiteLibelleLien(l))) return false;
            indice = i;
            strFichier = l.URLLien.strFichier;
            return true;
        });
    });
}

}  // namespace orv
