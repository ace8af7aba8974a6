/*
 * Finds what lies under a logical point of a flowchart. Each GES_ function first clears its
 * outputs, then runs its test inside proteger with its own name and false as the fallback. The
 * element searches take candidates from the model's index, or every element when that index does
 * not match the list. They test the candidates in ascending order and return the first match. The
 * comment-marker searches test only the one element whose index they are given. Shared helpers
 * supply the inclusive range test, the clamped reference count and the connector's outline.
 */
#include "logigramme/InteractionLogigramme.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/Messages.h"
#include "docread/Nombres.h"
#include "docread/Tag.h"
#include "logigramme/DessinLogigramme.h"
#include "view/Outils.h"

namespace orv {

namespace {

// The elements near the point, in list order: those the index holds there, or all of them when
// the index does not match the list.
std::vector<std::int32_t> candidats(const IndexCellules& index, std::int32_t n, std::int32_t x, std::int32_t y) {
    // The index is used only when its size equals the element count. The query is a zero-size
    // rectangle at the point.
    if (index.taille() == n) return index.chercher(RectL{x, y, x, y});
    // Fallback: the numbers 1..n in order. A negative n gives an empty list.
    std::vector<std::int32_t> tous(static_cast<std::size_t>(std::max(0, n)));
    for (std::int32_t i = 0; i < n; ++i) tous[static_cast<std::size_t>(i)] = i + 1;
    return tous;
}

// Inclusive on both ends, whatever order a and b come in.
bool entre(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }

// The number of references an element counts (no more than its list holds).
std::int32_t nombreReferences(const Tache& t) {
    // Example: nNbReferences of 5 with 3 references listed gives 3; a negative count gives 0.
    return std::clamp<std::int32_t>(t.nNbReferences, 0, t.tReferences.taille());
}

// The connector's own parts: its triangle, its bar and, with references, the strip inside it.
bool surConnecteur(const Logigramme& l, const Tache& t, double x, double y) {
    const double haut = t.lY - l.lHauteurTache / 2.0, bas = t.lY + l.lHauteurTache / 2.0;
    const std::int32_t c = versEntier32Borne(l.lHauteurLibelle / 2.0);
    const bool entree = t.lType == CONNECTEUR_ENTREE;
    // The bar stands at the box's right edge for an entry connector and at lX for an exit one.
    // Example: an entry at lX 100 with a task width of 80 has xb = 180, a bar band of 178..182
    // and, with references, a strip of 176..180.
    const double xb = entree ? double(t.lX) + l.lLargeurTache : double(t.lX);
    const std::int32_t x0 = entree ? versEntier32Borne(xb - l.lHauteurLibelle / 2.0) : t.lX;
    // The triangle's size c is half the label height. The point's coordinates are truncated to
    // integers for this test.
    if (OUT_PointDansTriangle(x0, t.lY, c, std::int32_t(x), std::int32_t(y))) return true;
    if (!entre(y, haut, bas)) return false;
    if (x >= xb - 2 && x <= xb + 2) return true;
    if (nombreReferences(t) > 0) return entree ? (x >= xb - 4 && x <= xb) : (x >= xb && x <= xb + 4);
    return false;
}

}  // namespace

std::int32_t coteCommentaire(const Logigramme& l) { return versEntier32Borne(l.lHauteurLibelle / 3.0); }

bool GES_RechercherTacheClic(const Logigramme& l, const EtatVue& vue, const DrapeauxAffichage& drapeaux,
                             Surface& mesure, std::int32_t x, std::int32_t y,
                             std::int32_t& indice, std::string& strURL) {
    // Clearing first means a miss leaves 0 and an empty target.
    indice = 0;
    strURL.clear();
    return proteger("GES_RechercherTacheClic", false, [&] {
        // Texts beside connectors are written, and found, outside the overview only.
        const bool textes = drapeaux.bPresenceLiens && !vue.bVue;
        // The measuring surface's state is saved, and the window font chosen, only once, when the
        // first connector text needs measuring.
        std::optional<EtatSauve> etat;
        for (std::int32_t i : candidats(l.indexTaches, l.tTaches.taille(), x, y)) {
            const Tache& t = l.tTaches[i];
            const std::int32_t n = nombreReferences(t);
            if (t.lType == TACHE) {
                const double haut = t.lY - l.lHauteurTache / 2.0, bas = t.lY + l.lHauteurTache / 2.0;
                // The box runs from lX to lX plus the task width, and spans half a task height
                // above and below lY.
                if (x >= t.lX && double(x) <= double(t.lX) + l.lLargeurTache && y >= haut && y <= bas) {
                    indice = i;
                    const Reference* unique = nullptr;
                    std::int32_t avecCible = 0;
                    // References are numbered from 1. The last one with a target is kept, and it
                    // is used only when it is the only one.
                    for (std::int32_t k = 1; k <= n; ++k)
                        if (!t.tReferences[k].strFichier.empty()) {
                            ++avecCible;
                            unique = &t.tReferences[k];
                        }
                    if (avecCible == 1) strURL = unique->strFichier;
                    return true;
                }
                // A task that misses is never tested as a connector or text.
                continue;
            }
            if (t.lType != CONNECTEUR_ENTREE && t.lType != CONNECTEUR_SORTIE) continue;
            if (surConnecteur(l, t, x, y)) {
                indice = i;
                // With exactly one reference its target is returned, even if it is empty.
                if (n == 1) strURL = t.tReferences[1].strFichier;
                return true;
            }
            if (!textes || n == 0) continue;
            // The texts exactly where the drawing writes them, each as wide as it is without its
            // blanks; an empty text is not there to be found.
            if (!etat) {
                etat.emplace(mesure);
                mesure.choisirPolice(policeFenetre());
            }
            for (const TexteConnecteur& texte : textesConnecteur(l, t, drapeaux, mesure)) {
                const std::string nu = rogner(texte.texte);
                if (nu.empty() || !texte.reference) continue;
                const double y0 = double(t.lY) + double(texte.ligne) * l.lHauteurLibelle + l.lHauteurTache / 2.0;
                if (y < y0 || y > y0 + l.lHauteurLibelle) continue;
                if (x < texte.x || double(x) > double(texte.x) + OUT_LargeurTexte(mesure, nu)) continue;
                // A text hit leaves indice at 0.
                strURL = texte.reference->strFichier;
                return true;
            }
        }
        return false;
    });
}

bool GES_RechercherCommentaireTacheClic(const Logigramme& l, std::int32_t x, std::int32_t y, std::int32_t indice) {
    return proteger("GES_RechercherCommentaireTacheClic", false, [&] {
        // An index outside the task list yields false instead of an out-of-range read.
        if (!l.tTaches.contient(indice)) return false;
        const Tache& t = l.tTaches[indice];
        if (t.strCommentaire.empty()) return false;
        const double m = coteCommentaire(l);
        const double droite = double(t.lX) + l.lLargeurTache, haut = t.lY - l.lHauteurTache / 2.0;
        // Example: with a right edge of 180, a top of 180 and m = 5, the square is x 175..180, y
        // 180..185.
        return x >= droite - m && x <= droite && y >= haut && y <= haut + m;
    });
}

bool GES_RechercherFluxIClic(const Logigramme& l, std::int32_t x, std::int32_t y, std::int32_t& indice) {
    indice = 0;
    return proteger("GES_RechercherFluxIClic", false, [&] {
        for (std::int32_t i : candidats(l.indexFluxI, l.tFluxI.taille(), x, y)) {
            const FluxI& f = l.tFluxI[i];
            // Segments run from point j to point j+1, so a route with fewer than 2 usable points
            // has no segment to hit.
            const std::int32_t n = std::min(f.lNbPoints, f.tPoints.taille());
            for (std::int32_t j = 1; j < n; ++j) {
                const PointL p = f.tPoints[j], q = f.tPoints[j + 1];
                // Example: from (10,50) to (90,50) the band is x 10..90, y 48..52. A non-vertical
                // segment is tested at the end point's height only.
                const bool touche = p.x != q.x ? (entre(x, p.x, q.x) && entre(y, double(q.y) - 2, double(q.y) + 2))
                                               : (entre(x, double(q.x) - 2, double(q.x) + 2) && entre(y, p.y, q.y));
                if (touche) {
                    indice = i;
                    return true;
                }
            }
        }
        return false;
    });
}

bool GES_RechercherCommentaireFluxIClic(const Logigramme& l, std::int32_t x, std::int32_t y, std::int32_t indice) {
    return proteger("GES_RechercherCommentaireFluxIClic", false, [&] {
        if (!l.tFluxI.contient(indice)) return false;
        const FluxI& f = l.tFluxI[indice];
        // The comment belongs to the horizontal flow numbered lNumFluxH, not to the route itself.
        if (!l.tFluxH.contient(f.lNumFluxH) || l.tFluxH[f.lNumFluxH].strCommentaire.empty()) return false;
        const std::int32_t n = std::min(f.lNbPoints, f.tPoints.taille());
        if (n < 1) return false;
        const PointL fin = f.tPoints[n];
        const double m = coteCommentaire(l);
        // Just inside the arrow head, on the side the last segment comes from: left of the tip
        // when it runs to the right (or up and down), right of it when it runs to the left.
        const bool versLaGauche = n >= 2 && f.tPoints[n - 1].x > fin.x;
        const double gauche = versLaGauche ? double(fin.x) : fin.x - m;
        // Example: m = 5, tip at (100,40) and previous point at x 60 give gauche = 95, so the box
        // is x 95..100, y 37.5..42.5.
        return x >= gauche && x <= gauche + m && y >= fin.y - m / 2 && y <= fin.y + m / 2;
    });
}

bool GES_RechercherFluxVClic(const Logigramme& l, std::int32_t x, std::int32_t y, std::int32_t& indice,
                             std::string& strURL) {
    indice = 0;
    strURL.clear();
    return proteger("GES_RechercherFluxVClic", false, [&] {
        for (std::int32_t i : candidats(l.indexFluxV, l.tFluxV.taille(), x, y)) {
            const FluxV& f = l.tFluxV[i];
            // The line is tested at lX2 only, between lY1 and lY2 in either order.
            bool touche = entre(x, double(f.lX2) - 2, double(f.lX2) + 2) && entre(y, f.lY1, f.lY2);
            if (!touche && !f.strLibelle.empty())
                touche = x >= f.lXLibelle && double(x) <= double(f.lXLibelle) + f.lLargeurTexte && y >= f.lYLibelle &&
                         double(y) <= double(f.lYLibelle) + f.lHauteurTexte;
            if (touche) {
                indice = i;
                // The link is returned as stored, even when it is empty.
                strURL = f.strFichier;
                return true;
            }
        }
        return false;
    });
}

bool GES_RechercherCommentaireFluxVClic(const Logigramme& l, std::int32_t x, std::int32_t y, std::int32_t indice,
                                        std::int32_t& extremite) {
    extremite = 0;
    return proteger("GES_RechercherCommentaireFluxVClic", false, [&] {
        if (!l.tFluxV.contient(indice)) return false;
        const FluxV& f = l.tFluxV[indice];
        if (f.strCommentaire.empty()) return false;
        const double m = coteCommentaire(l);
        // Each end gets a square reaching m on every side of it, so of side 2m. When both squares
        // hold the point, the first end wins.
        auto autour = [&](double cx, double cy) { return x >= cx - m && x <= cx + m && y >= cy - m && y <= cy + m; };
        if (autour(f.lX1, f.lY1))
            extremite = 1;
        else if (autour(f.lX2, f.lY2))
            extremite = 2;
        return extremite != 0;
    });
}

bool GES_RechercherFluxHClic(const Logigramme& l, std::int32_t x, std::int32_t y, std::int32_t& indice,
                             std::string& strURL) {
    indice = 0;
    strURL.clear();
    return proteger("GES_RechercherFluxHClic", false, [&] {
        for (std::int32_t i : candidats(l.indexFluxH, l.tFluxH.taille(), x, y)) {
            const FluxH& f = l.tFluxH[i];
            // A flow without a label has nothing here that can be hit.
            if (f.strLibelle.empty()) continue;
            if (x >= f.lXLibelle && double(x) <= double(f.lXLibelle) + f.lLargeurTexte && y >= f.lYLibelle &&
                double(y) <= double(f.lYLibelle) + f.lHauteurTexte) {
                indice = i;
                strURL = f.strFichier;
                return true;
            }
        }
        return false;
    });
}

}  // namespace orv
