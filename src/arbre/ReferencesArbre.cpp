// A tree's references, the description of a mission and the properties of the document.
#include "arbre/DocumentArbre.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "app/Echec.h"
#include "app/Messages.h"
#include "arbre/DessinArbre.h"
#include "arbre/DispositionArbre.h"
#include "arbre/InteractionArbre.h"
#include "arbre/LectureArbre.h"
#include "docread/Nombres.h"
#include "navigation/Acces.h"
#include "recherche/TableRecherche.h"
#include "view/EcrivainJson.h"
#include "view/Outils.h"
#include "view/RegistreTypes.h"

namespace orv {

// ---- References, description and properties ------------------------------------------------------

void DocumentArbre::listerReferences(const std::function<void(const ReferenceElement&)>& f) {
    // One element is reused for every call, so fields set for an earlier reference stay set unless
    // overwritten. The document's references get neither an index nor a visit mark here.
    ReferenceElement e;
    e.sorte = "document";
    for (const Reference& r : arbre.tURLArbre) {
        e.reference = &r;
        f(e);
    }
    // Visits mark the missions' references; the title block's keep their marks.
    e.sorte = "Mission";
    // Missions are indexed from 1 to taille(). Each reference is passed with its own bDejaVisite,
    // so f can read or set the mark in the model itself.
    for (std::int32_t i = 1; i <= arbre.tMissions.taille(); ++i) {
        e.indice = i;
        for (Reference& r : arbre.tMissions[i].tReferences) {
            e.reference = &r;
            e.visite = &r.bDejaVisite;
            f(e);
        }
    }
}

std::optional<DescriptionElement> DocumentArbre::description(const Survol& survol) {
    using Resultat = std::optional<DescriptionElement>;
    // The body runs under proteger with an empty result as its fallback. Only an existing hovered
    // mission gives a description.
    return proteger("EtablirDescription", Resultat{}, [&]() -> Resultat {
        if (survol.sorte != SORTE_MISSION || !arbre.tMissions.contient(survol.element)) return std::nullopt;
        const Mission& m = arbre.tMissions[survol.element];
        DescriptionElement d;
        d.procedure = "EtablirDescription";
        d.titre = "Description Mission";
        d.titreOnglet = "Mission";
        d.libelle = m.strLibelle;
        d.commentaire = m.strCommentaire;
        // The lines come from the mission's references, with lIndiceLogigrammePrincipal picking
        // the main one. The links tab is shown only when the mission has references.
        d.lignes = lignesAvecPrincipale(m.tReferences, m.lIndiceLogigrammePrincipal);
        d.ongletLiens = !m.tReferences.vide();
        d.ligneActive = true;
        return d;
    });
}

std::optional<ProprietesDocument> DocumentArbre::proprietes() const {
    // The properties come only from the title block and the tree's own references, not from any
    // mission.
    return proprietesCartouche(arbre.cartouche, arbre.tURLArbre);
}

}  // namespace orv
