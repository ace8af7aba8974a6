// The places of a tree's whole picture that answer the pointer: each mission's box, and the main
// reference text written under it.
#include "arbre/DocumentArbre.h"

#include <vector>

#include "arbre/DispositionArbre.h"
#include "arbre/InteractionArbre.h"
#include "navigation/Acces.h"
#include "recherche/TableRecherche.h"
#include "view/Outils.h"
#include "view/Police.h"

namespace orv {

void DocumentArbre::deployerTout() {
    // Without a valid first mission there is nothing to expand. Otherwise the whole tree from
    // nIndDebut is expanded and laid out again.
    if (!arbre.tMissions.contient(arbre.nIndDebut)) return;
    GES_DeployerSousArbre(arbre, arbre.nIndDebut);
    redisposerArbre(arbre);
}

void DocumentArbre::listerZones(Surface& mesure, const std::function<void(const ZoneActive&)>& f) const {
    const double w = arbre.lLargeurMission, h = arbre.lHauteurMission, hL = arbre.lHauteurLibelle;
    // EtatSauve holds the surface state for this scope, so the window font chosen for measuring
    // the reference texts does not outlive the call.
    EtatSauve etat(mesure);
    mesure.choisirPolice(policeFenetre());
    // The missions shown, in the order the search walks them.
    std::vector<ElementRecherche> montrees;
    // Reusing the search walk yields only missions reachable through expanded branches, each once.
    // The window index is 0 because only the element indices are read.
    OUT_AjouterMissionsRecherche(arbre.nIndDebut, arbre.tMissions, 0, montrees);
    for (const ElementRecherche& e : montrees) {
        const Mission& m = arbre.tMissions[e.nIndiceElt];
        ZoneActive z;
        z.sorte = "Mission";
        z.indice = e.nIndiceElt;
        z.rectangles.push_back(RectL{m.lX, versEntier32Borne(m.lY - h / 2), versEntier32Borne(m.lX + w),
                                     versEntier32Borne(m.lY + h / 2)});
        Survol s;
        s.element = e.nIndiceElt;
        s.sorte = SORTE_MISSION;
        // The box carries the references of the access menu. Separators are skipped and each index
        // is checked against the mission's list.
        for (const ElementMenu& item : menuAcces(s))
            if (!item.separateur && m.tReferences.contient(item.reference))
                z.references.push_back(m.tReferences[item.reference]);
        z.commentaire = m.strCommentaire;
        const Reference* unique = nullptr;
        std::int32_t avecCible = 0;
        for (const Reference& r : m.tReferences)
            if (!r.strFichier.empty()) {
                ++avecCible;
                unique = &r;
            }
        // A status text is set only when exactly one reference names a file. With several such
        // references, the box leaves the choice to its reference list.
        if (avecCible == 1) z.statut = "Accéder : " + legendeReference(*unique);
        f(z);

        // The main reference written under the box leads where that reference leads.
        std::int32_t gauche = 0, largeur = 0;
        if (texteReference(m, drapeauxAffichage(), mesure, gauche, largeur) && largeur > 0 &&
            m.tReferences.contient(m.lIndiceLogigrammePrincipal)) {
            const Reference& r = m.tReferences[m.lIndiceLogigrammePrincipal];
            ZoneActive t;
            t.sorte = z.sorte;
            t.indice = z.indice;
            const std::int32_t bas = versEntier32Borne(m.lY + h / 2);
            // The text zone starts one unit below the box and is one label height tall, spanning
            // the measured text from gauche.
            t.rectangles.push_back(RectL{gauche, bas + 1, gauche + largeur, versEntier32Borne(bas + hL + 1)});
            t.references.push_back(r);
            if (!r.strFichier.empty()) t.statut = "Accéder : " + legendeReference(r);
            f(t);
        }
    }
}

}  // namespace orv
