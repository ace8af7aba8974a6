// The pointer over a sequence diagram: what lies under it (status texts, pointer shape,
// comment, target), what a click does, and the items of the element pop-ups.

#include <algorithm>

#include "app/Messages.h"
#include "diagramme/DocumentDiagramme.h"
#include "diagramme/InteractionDiagramme.h"
#include "docread/Tag.h"
#include "navigation/Acces.h"
#include "view/Outils.h"

namespace orv {

namespace {

bool principale(const Reference& r) { return r.strType == "LOGIGRAMME" && r.strLien == "PRINCIPAL"; }

// The references a process counts.
std::int32_t nombreReferences(const Processus& p) { return std::min(p.nNbReferences, p.tReferences.taille()); }

}  // namespace

// Built on the first call and then only looked up: for each target file, the first (process,
// reference) pair that names it, in process order and then reference order. try_emplace keeps the
// earliest pair when a file appears again. The result is nullptr when no process references the
// target.
const std::pair<std::int32_t, std::int32_t>* DocumentDiagramme::premiereReference(const std::string& cible) const {
    if (!premieresReferencesPretes_) {
        premieresReferences_.clear();
        for (std::int32_t p = 1; p <= diagramme.tProcessus.taille(); ++p) {
            const Processus& processus = diagramme.tProcessus[p];
            // Indices are 1-based, and nombreReferences caps the loop at the stored array size.
            // For example, nNbReferences 5 with 3 stored references walks i = 1..3.
            for (std::int32_t i = 1; i <= nombreReferences(processus); ++i)
                premieresReferences_.try_emplace(processus.tReferences[i].strFichier, p, i);
        }
        premieresReferencesPretes_ = true;
    }
    const auto it = premieresReferences_.find(cible);
    return it == premieresReferences_.end() ? nullptr : &it->second;
}

// First looks among the given process's own references, so the caption matches the reference that
// was actually found. Otherwise it falls back to the diagram-wide first reference naming the
// target. An empty target, or no reference naming it, gives an empty text.
std::string DocumentDiagramme::texteAcces(const std::string& cible, std::int32_t processus) const {
    if (cible.empty()) return {};
    if (diagramme.tProcessus.contient(processus)) {
        const Processus& p = diagramme.tProcessus[processus];
        for (std::int32_t i = 1; i <= nombreReferences(p); ++i)
            if (p.tReferences[i].strFichier == cible) return "Accéder : " + legendeReference(p.tReferences[i]);
    }
    const std::pair<std::int32_t, std::int32_t>* r = premiereReference(cible);
    // The cached pair is checked against the current tables before it is used.
    if (!r || !diagramme.tProcessus.contient(r->first)) return {};
    const Processus& p = diagramme.tProcessus[r->first];
    if (!p.tReferences.contient(r->second)) return {};
    return "Accéder : " + legendeReference(p.tReferences[r->second]);
}

Survol DocumentDiagramme::survoler(PointL point, const EtatVue& vue, bool, Surface& mesure) {
    const Diagramme& d = diagramme;
    const std::int32_t x = point.x, y = point.y;
    Survol s;
    std::int32_t indice = 0, processusReference = 0;
    std::string fichier;

    // fichier receives the target under the pointer and processusReference a process number. An
    // indice outside the process table is taken below as a hit on a reference text.
    if (GES_RechercherProcessusClic(d, vue, drapeauxAffichage(), mesure, x, y, indice, fichier, &processusReference)) {
        s.cible = fichier;
        if (d.tProcessus.contient(indice)) {
            const Processus& p = d.tProcessus[indice];
            s.element = indice;
            s.sorte = SORTE_PROCESSUS;
            // Types 2 and 3 are connectors and show a fixed name; any other type shows its own
            // label.
            s.texteStatutVue = p.lType == 2   ? "Connecteur d'Entrée"
                               : p.lType == 3 ? "Connecteur de Sortie"
                                              : p.strLibelle;
            if (GES_RechercherCommentaireProcessusClic(d, x, y, indice)) {
                s.surCommentaire = true;
                s.commentaire = p.strCommentaire;
            }
            // In the bVue view, any counted reference gives the hand. In the normal view, only
            // references counted by OUT_CompterURLFichier do. A non-empty target later forces the
            // hand in either case.
            if (vue.bVue)
                s.forme = nombreReferences(p) > 0 ? FormePointeur::Main : FormePointeur::Defaut;
            else
                s.forme = OUT_CompterURLFichier(nombreReferences(p), p.tReferences) > 0 ? FormePointeur::Main
                                                                                          : FormePointeur::Defaut;
        } else {
            // A reference text under a process: the reference, not the process.
            s.surReference = true;
        }
    } else if (GES_RechercherPhaseClic(d, x, y, indice)) {
        s.element = indice;
        s.sorte = SORTE_PHASE;
        s.texteStatutVue = d.tPhases[indice].strLibelle;
    } else if (GES_RechercherLiensIClic(d, x, y, indice)) {
        s.element = indice;
        s.sorte = SORTE_LIEN_I;
        // A route that names no H link has nothing to show.
        const std::int32_t h = d.tLiensI[indice].nNumLienH;
        // The element and its sort stay set even when no H link matches, but the status, target
        // and comment stay empty.
        if (d.tLiensH.contient(h)) {
            const LienH& lien = d.tLiensH[h];
            s.texteStatutVue = surUneLigne(lien.strLibelle);
            s.cible = lien.URLLien.strFichier;
            if (GES_RechercherCommentaireLiensIClic(d, x, y, indice)) {
                s.surCommentaire = true;
                s.commentaire = lien.strCommentaire;
            }
        }
    } else if (GES_RechercherLiensVClic(d, x, y, indice, fichier)) {
        const LienV& lien = d.tLiensV[indice];
        s.element = indice;
        s.sorte = SORTE_LIEN_V;
        s.cible = fichier;
        s.texteStatutVue = surUneLigne(lien.strLibelle);
        std::int32_t extremite = 0;
        if (GES_RechercherCommentaireLiensVClic(d, x, y, indice, extremite)) {
            s.surCommentaire = true;
            s.commentaire = lien.strCommentaire;
        }
    } else if (GES_RechercherLiensHClic(d, x, y, indice, fichier)) {
        s.element = indice;
        s.sorte = SORTE_LIEN_H;
        s.cible = fichier;
        s.texteStatutVue = surUneLigne(d.tLiensH[indice].strLibelle);
    }

    // Shared by every kind of hit. For a process, the caption is sought among its own references.
    // For any other hit it is sought among those of processusReference, which starts at zero and
    // is written only by the process hit test.
    if (!s.cible.empty()) {
        s.forme = FormePointeur::Main;
        // In the normal view a link's target has the access pop-up of its own.
        if (!vue.bVue && s.sorte != SORTE_PROCESSUS) s.surReference = true;
        if (!vue.bVue)
            s.texteStatut = texteAcces(s.cible, s.sorte == SORTE_PROCESSUS ? s.element : processusReference);
    }
    return s;
}

// A target always wins and becomes the click's destination. Without one, a process asks for its
// description only when it counts more than one reference. So a process with one reference and no
// target yields an empty result.
ResultatClic DocumentDiagramme::cliquer(const Survol& survol, bool) {
    ResultatClic r;
    if (!survol.cible.empty()) {
        r.cible = survol.cible;
    } else if (survol.sorte == SORTE_PROCESSUS && diagramme.tProcessus.contient(survol.element)) {
        // A process whose references lead to several places (or nowhere) shows them all.
        r.description = nombreReferences(diagramme.tProcessus[survol.element]) > 1;
    }
    return r;
}

// A process gives its whole stored reference array, not capped by nNbReferences. A phase gives a
// static empty list that lives for the whole program, so callers can tell "an element with no
// references" from nullptr, meaning no such element.
const ListeReferences* DocumentDiagramme::referencesElement(const Survol& survol) const {
    static const ListeReferences aucune;
    if (survol.sorte == SORTE_PROCESSUS && diagramme.tProcessus.contient(survol.element))
        return &diagramme.tProcessus[survol.element].tReferences;
    if (survol.sorte == SORTE_PHASE && diagramme.tPhases.contient(survol.element)) return &aucune;
    return nullptr;
}

// Only processes and phases have pop-up items; every other sort gets an empty list.
std::vector<ElementMenu> DocumentDiagramme::menuAcces(const Survol& survol) const {
    if (survol.sorte == SORTE_PROCESSUS) return MettreAJourMenuFlottantProcessus(survol.element);
    if (survol.sorte == SORTE_PHASE) return MettreAJourMenuFlottantPhase(survol.element);
    return {};
}

// The body runs through proteger, given the name and an empty list. Items come in two groups, each
// keeping its 1-based reference index. Main references come first, then a separator, then the
// others. Example: references 1 (other), 2 (main), 3 (other) give 2, separator, 1, 3. All main
// gives only those items. None main gives 1, 2, 3 with no separator.
std::vector<ElementMenu> DocumentDiagramme::MettreAJourMenuFlottantProcessus(std::int32_t processus) const {
    using Elements = std::vector<ElementMenu>;
    return proteger("MettreAJourMenuFlottant", Elements{}, [&] {
        Elements elements;
        if (!diagramme.tProcessus.contient(processus)) return elements;
        const Processus& p = diagramme.tProcessus[processus];
        const std::int32_t n = nombreReferences(p);
        auto ajouter = [&](std::int32_t i) {
            const Reference& r = p.tReferences[i];
            // The second field is true only when the reference names a file. The third marks a
            // separator: false here, and true with index 0 for the separator item.
            elements.push_back({legendeReference(r), !r.strFichier.empty(), false, i});
        };
        for (std::int32_t i = 1; i <= n; ++i)
            if (principale(p.tReferences[i])) ajouter(i);
        const bool principales = !elements.empty();
        // Returns without a separator when every counted reference is main, including when there
        // are none.
        if (std::int32_t(elements.size()) == n) return elements;
        if (principales) elements.push_back({{}, true, true, 0});
        for (std::int32_t i = 1; i <= n; ++i)
            if (!principale(p.tReferences[i])) ajouter(i);
        return elements;
    });
}

// Passes process 0. Unless the process table holds index 0, the caption comes from the
// diagram-wide first reference naming the target.
std::string DocumentDiagramme::legendeAcces(const std::string& cible) const { return texteAcces(cible, 0); }

}  // namespace orv
