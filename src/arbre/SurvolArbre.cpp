// A tree under the pointer: what lies there, clicks and the access pop-ups.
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

// ---- The pointer --------------------------------------------------------------------------------

std::string DocumentArbre::texteAcces(const std::string& cible, std::int32_t mission) {
    const Reference* trouvee = nullptr;
    // With a valid mission index, the lookup stays within that mission's references and leaves the
    // cache untouched. An empty string means none of them leads to cible.
    if (arbre.tMissions.contient(mission)) {
        trouvee = referenceDeCible(arbre.tMissions[mission].tReferences, cible);
        return trouvee ? "Accéder : " + legendeReference(*trouvee) : std::string();
    }
    // Among those of all missions, in their order (kept for the target last met).
    if (cible == cibleTexteAcces_) return texteAcces_;
    // The first mission in list order with a matching reference wins. With no match, trouvee stays
    // null and the cached text is empty.
    for (const Mission& m : arbre.tMissions)
        if ((trouvee = referenceDeCible(m.tReferences, cible))) break;
    cibleTexteAcces_ = cible;
    texteAcces_ = trouvee ? "Accéder : " + legendeReference(*trouvee) : std::string();
    return texteAcces_;
}

Survol DocumentArbre::survoler(PointL p, const EtatVue& vue, bool controle, Surface& mesure) {
    Survol s;
    bool surGlyphe = false;
    // The search returns the index of the mission under p. It fills s.cible and surGlyphe through
    // its reference parameters.
    const std::int32_t indice =
        GES_RechercherMissionClic(arbre, vue, drapeauxAffichage(), mesure, p.x, p.y, arbre.nIndDebut, s.cible, surGlyphe);
    if (arbre.tMissions.contient(indice)) {
        const Mission& m = arbre.tMissions[indice];
        s.element = indice;
        s.sorte = SORTE_MISSION;
        s.texteStatutVue = m.strLibelle;
        if (GES_RechercherCommentaireMissionClic(arbre, p.x, p.y, indice)) {
            s.surCommentaire = true;
            s.commentaire = m.strCommentaire;
        }
        // The glyph takes precedence over any reference. The target is cleared so that a click
        // toggles the branch instead of following a link. With controle, the pointer announces
        // expanding the whole subtree.
        if (surGlyphe) {
            s.zone = ZONE_GLYPHE;
            s.cible.clear();
            s.forme = controle ? FormePointeur::DeployerTout
                               : (m.bDeploye ? FormePointeur::Replier : FormePointeur::Deployer);
            return s;
        }
    }
    if (!s.cible.empty()) {
        // surReference holds only while s.element is 0, that is when no mission set it. texteAcces
        // then searches the references of all missions instead of one.
        s.surReference = s.element == 0;
        s.texteStatut = texteAcces(s.cible, s.element);
        s.forme = FormePointeur::Main;
    }
    return s;
}

ResultatClic DocumentArbre::cliquer(const Survol& survol, bool controle) {
    ResultatClic r;
    if (survol.zone == ZONE_GLYPHE && arbre.tMissions.contient(survol.element)) {
        Mission& m = arbre.tMissions[survol.element];
        // An expanded branch clicked without controle collapses. Any other case expands it, and
        // with controle every descendant from the first child is expanded as well.
        if (m.bDeploye && !controle) {
            m.bDeploye = false;
            // Unless the architecture control flag is set, the descendants collapse too, so
            // reopening the branch shows only its first level.
            if (!drapeau(drapeauxAffichage(), CONTROLE_ARCHITECTURE)) GES_ReplierSousArbre(arbre, m.lPremierFils);
        } else {
            if (controle) GES_DeployerSousArbre(arbre, m.lPremierFils);
            m.bDeploye = true;
        }
        // The layout is redone at once because expanding or collapsing moves the missions below.
        // The caller learns of it through redisposer.
        redisposerArbre(arbre);
        r.redisposer = true;
    } else if (!survol.cible.empty()) {
        r.cible = survol.cible;
    } else if (survol.sorte == SORTE_MISSION && arbre.tMissions.contient(survol.element)) {
        // A mission whose references lead to several places shows them all.
        const Mission& m = arbre.tMissions[survol.element];
        // A click elsewhere on a mission asks for the description only when OUT_CompterURLFichier
        // counts more than one among its first lNbReferences references.
        r.description = OUT_CompterURLFichier(m.lNbReferences, m.tReferences) > 1;
    }
    return r;
}

const ListeReferences* DocumentArbre::referencesElement(const Survol& survol) const {
    // The pointer returned points into the model. It is null for anything but an existing mission.
    if (survol.sorte != SORTE_MISSION || !arbre.tMissions.contient(survol.element)) return nullptr;
    return &arbre.tMissions[survol.element].tReferences;
}

std::vector<ElementMenu> DocumentArbre::menuAcces(const Survol& survol) const {
    const ListeReferences* liste = referencesElement(survol);
    if (!liste) return {};
    // referencesElement has already checked the index, so indexing tMissions here stays in range.
    // The menu marks the main reference through lIndiceLogigrammePrincipal.
    return elementsMenuAcces(*liste, arbre.tMissions[survol.element].lIndiceLogigrammePrincipal);
}

std::string DocumentArbre::legendeAcces(const std::string& cible) const {
    // Unlike texteAcces, nothing is cached here. The first matching reference in mission order
    // gives the caption, and no match gives an empty string.
    for (const Mission& m : arbre.tMissions)
        if (const Reference* r = referenceDeCible(m.tReferences, cible)) return "Accéder : " + legendeReference(*r);
    return {};
}

}  // namespace orv
