/*
 * Answers what lies under the pointer in a laid-out tree and sets expanded states across subtrees.
 * Every walk follows the sibling links (lSuivant) and first-child links with an explicit stack
 * instead of recursion. Each walk has a step limit, so links that loop end it.
 * GES_RechercherMissionClic tests, for each mission in turn, its box, its expand glyph and then
 * the reference text under it, using texteReference to rebuild the text the drawing writes.
 * Collapsing and expanding share one walk template and differ only in the visitor.
 */
#include "arbre/InteractionArbre.h"

#include <vector>

#include "app/Messages.h"
#include "app/Parametres.h"
#include "arbre/DessinArbre.h"
#include "arbre/DispositionArbre.h"
#include "docread/Nombres.h"

namespace orv {

// The text written after the number under a mission's box, and its left edge: what the
// drawing writes there (the main reference's code, its label, or both).
bool texteReference(const Mission& m, const DrapeauxAffichage& drapeaux, Surface& mesure, std::int32_t& gauche,
                    std::int32_t& largeur) {
    // With no main reference shown, this returns false and leaves `gauche` and `largeur` as they
    // were.
    const Reference* principale = referencePrincipaleAffichee(m, drapeaux);
    if (!principale) return false;
    const Reference& r = *principale;
    const std::string numero = numeroSousBoite(m, principale, drapeaux);
    std::string texte;
    // The display flags are checked in priority order. References shown, or labels not chosen,
    // give the code. Otherwise labels alone give the label, and both flags give "code - label".
    if (drapeaux.bPresenceReferences || !drapeaux.bChoixLibelles)
        texte = r.strReference;
    else if (drapeaux.bPresenceLibelles)
        texte = r.strLibelle;
    else if (drapeaux.bPresenceReferencesLibelles)
        texte = r.strReference + " - " + r.strLibelle;
    else
        texte = r.strReference;
    // The text starts after the number at the box's left edge. An empty number adds no width.
    gauche = m.lX + (numero.empty() ? 0 : mesure.mesurerTexte(numero).cx);
    largeur = texte.empty() ? 0 : mesure.mesurerTexte(texte).cx;
    return true;
}

std::int32_t GES_RechercherMissionClic(const Arbre& arbre, const EtatVue& vue, const DrapeauxAffichage& drapeaux,
                                       Surface& mesure, std::int32_t x,
                                       std::int32_t y, std::int32_t indice, std::string& strURL, bool& bSurDeploye) {
    const double w = arbre.lLargeurMission, h = arbre.lHauteurMission, hL = arbre.lHauteurLibelle;
    const std::int32_t n = arbre.tMissions.taille();
    // The subtree extents are used only when both tables hold one entry per mission plus index 0.
    const bool etendues = arbre.tYHautSousArbre.size() == std::size_t(n) + 1 && arbre.tYBasSousArbre.size() == std::size_t(n) + 1;
    // Texts under the boxes are drawn only in the normal view.
    const bool textes = !vue.bVue;
    EtatSauve etat(mesure);
    mesure.choisirPolice(policeFenetre());

    // The next siblings of the expanded missions whose children are being searched.
    std::vector<std::int32_t> reprises;
    std::int64_t pas = 0;
    // A true tree visits each mission once, so 2n+2 steps is ample. For example, with n 10, a 23rd
    // step means the links loop, and the result is 0.
    const std::int64_t limite = 2 * std::int64_t(n) + 2;
    std::int32_t courant = indice;
    for (;;) {
        while (arbre.tMissions.contient(courant)) {
            if (++pas > limite) return 0;  // links that loop: nothing more to find
            const Mission& m = arbre.tMissions[courant];
            const double haut = m.lY - h / 2, bas = m.lY + h / 2;
            // The box spans [lX, lX+w] and [lY−h/2, lY+h/2], edges included. With lY 100 and h 40,
            // any y from 80 to 120 hits.
            if (x >= m.lX && x <= m.lX + w && y >= haut && y <= bas) {
                bSurDeploye = false;
                strURL.clear();
                std::int32_t avecCible = 0;
                const Reference* unique = nullptr;
                for (const Reference& r : m.tReferences)
                    if (!r.strFichier.empty()) {
                        ++avecCible;
                        unique = &r;
                    }
                // A URL is given only when exactly one reference has a file. With several, the
                // pointer to the last one is not used.
                if (avecCible == 1) strURL = unique->strFichier;
                return courant;
            }
            const RectL g = glypheMission(arbre, m);
            // The glyph counts only when the mission has a valid first child.
            if (arbre.tMissions.contient(m.lPremierFils) && x >= g.gauche && x <= g.droite && y >= g.haut && y <= g.bas) {
                bSurDeploye = true;
                return courant;
            }
            std::int32_t gauche = 0, largeur = 0;
            // The text band runs from one unit below the box to hL beyond that, and it exists only
            // in the normal view.
            if (textes && y >= bas + 1 && y <= bas + hL + 1 && texteReference(m, drapeaux, mesure, gauche, largeur) &&
                x >= gauche && x <= gauche + largeur) {
                // Over the reference, not over a mission: this branch ends here.
                strURL = m.tReferences[m.lIndiceLogigrammePrincipal].strFichier;
                // Leaving the inner loop skips the remaining siblings of this branch. The outer
                // loop then resumes at a pending sibling of an ancestor, or returns 0 when none is
                // left.
                break;
            }
            if (m.bDeploye && arbre.tMissions.contient(m.lPremierFils)) {
                bool entrer = true;
                if (etendues) {
                    // The subtree's vertical span is widened by half a box above, and by half a
                    // box plus a text line below, with 2 units of margin each side. A pointer
                    // outside it skips all the children.
                    const double dessus = arbre.tYHautSousArbre[std::size_t(courant)] - h / 2 - 2;
                    const double dessous = arbre.tYBasSousArbre[std::size_t(courant)] + h / 2 + hL + 2;
                    entrer = y >= dessus && y <= dessous;
                }
                if (entrer) {
                    // The next sibling is saved so the walk returns to it after the children. If
                    // it is 0, it simply falls through to the next saved one.
                    reprises.push_back(m.lSuivant);
                    courant = m.lPremierFils;
                    continue;
                }
            }
            courant = m.lSuivant;
        }
        if (reprises.empty()) return 0;
        courant = reprises.back();
        reprises.pop_back();
    }
}

bool GES_RechercherCommentaireMissionClic(const Arbre& arbre, std::int32_t x, std::int32_t y, std::int32_t indice) {
    // Any failure inside is caught and gives false.
    return proteger("GES_RechercherCommentaireMissionClic", false, [&] {
        if (!arbre.tMissions.contient(indice)) return false;
        const Mission& m = arbre.tMissions[indice];
        if (m.strCommentaire.empty()) return false;
        // The marker rectangle comes from the drawing helper, and its edges count as hits.
        const RectL r = marqueurCommentaireMission(arbre, m);
        return x >= r.gauche && x <= r.droite && y >= r.haut && y <= r.bas;
    });
}

namespace {

// Visits `indice`, its following siblings and, below each mission for which `visiter` returns
// true, its children with theirs; without recursion, and ending on links that loop.
template <class Visiteur>
void parcourirFreresEtDescendants(Arbre& arbre, std::int32_t indice, Visiteur visiter) {
    std::vector<std::int32_t> pile;
    std::int64_t pas = 0;
    // Each mission is visited at most once in a tree, so more than n+1 visits means the links
    // loop, and the walk stops.
    const std::int64_t limite = std::int64_t(arbre.tMissions.taille()) + 1;
    std::int32_t courant = indice;
    for (;;) {
        while (arbre.tMissions.contient(courant)) {
            if (++pas > limite) return;
            Mission& m = arbre.tMissions[courant];
            // Only the first child is stacked. Its siblings are then covered by the inner loop
            // when it is popped.
            if (visiter(m) && arbre.tMissions.contient(m.lPremierFils)) pile.push_back(m.lPremierFils);
            courant = m.lSuivant;
        }
        if (pile.empty()) return;
        courant = pile.back();
        pile.pop_back();
    }
}

}  // namespace

void GES_ReplierSousArbre(Arbre& arbre, std::int32_t indice) {
    // Expanded missions are collapsed and descended into.
    parcourirFreresEtDescendants(arbre, indice, [](Mission& m) {
        // Below a collapsed mission the states stay as they are.
        if (!m.bDeploye) return false;
        m.bDeploye = false;
        return true;
    });
}

void GES_DeployerSousArbre(Arbre& arbre, std::int32_t indice) {
    // Every mission reached is expanded and its children are visited too.
    parcourirFreresEtDescendants(arbre, indice, [](Mission& m) {
        m.bDeploye = true;
        return true;
    });
}

}  // namespace orv
