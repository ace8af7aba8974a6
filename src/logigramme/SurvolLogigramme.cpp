// The pointer over a flowchart's drawing area: what lies under it, what a click does, and the
// pop-up menus of its tasks, connectors, actors, connector texts and flows.

#include <algorithm>

#include "app/Messages.h"
#include "docread/Tag.h"
#include "logigramme/DocumentLogigramme.h"
#include "logigramme/InteractionLogigramme.h"
#include "navigation/Acces.h"
#include "view/Outils.h"

namespace orv {

namespace {

// What the overview's status line says of a task or connector.
std::string texteVueTache(const Tache& t) {
    // A task's nature is read only when `bNaturePresente` is set; otherwise it counts as 0,
    // conception. A nature outside 0 to 4 gives an empty text. For example, nature 2 gives the
    // label on one line followed by " (contrôle)".
    switch (t.lType) {
        case TACHE: {
            static const char* const natures[] = {" (conception)", " (réalisation)", " (contrôle)", " (validation)",
                                                  " (autres)"};
            const std::int32_t nature = t.bNaturePresente ? t.lNature : 0;
            if (nature < 0 || nature > 4) return {};
            return surUneLigne(t.strLibelle) + natures[nature];
        }
        case CONNECTEUR_ENTREE: return "Connecteur d'Entrée";
        case CONNECTEUR_SORTIE: return "Connecteur de Sortie";
        default: return {};
    }
}

// Clamps the stored count to the list. With 3 references, n = 5 gives 3 and n = -1 gives 0, so a
// negative count here means no references.
std::int32_t nombreReferences(std::int32_t n, const ListeReferences& liste) {
    return std::clamp<std::int32_t>(n, 0, liste.taille());
}

// "TYPE - REF - Libellé" of a flow's link, without " - REF" when it has no code.
template <class Flux>
std::string legendeLien(const Flux& f) {
    // For example, type "PROC", no code and label "X" give "PROC - X".
    std::string texte = f.strTypeLien;
    if (!f.strReferenceLien.empty()) texte += " - " + f.strReferenceLien;
    return texte + " - " + f.strLibelleLien;
}

}  // namespace

// Built at the first call and kept in `premiersLiens_` for every later call. For each link file it
// maps to the first task reference (task, position) and to the first horizontal or vertical flow
// that leads there, because `try_emplace` keeps the entry already present.
const DocumentLogigramme::PremiersLiens& DocumentLogigramme::premiersLiens() const {
    if (premiersLiens_) return *premiersLiens_;
    PremiersLiens p;
    const Logigramme& l = logigramme;
    for (std::int32_t i = 1; i <= l.tTaches.taille(); ++i) {
        const Tache& t = l.tTaches[i];
        const std::int32_t n = nombreReferences(t.nNbReferences, t.tReferences);
        for (std::int32_t k = 1; k <= n; ++k) p.references.try_emplace(t.tReferences[k].strFichier, i, k);
    }
    for (std::int32_t i = 1; i <= l.tFluxH.taille(); ++i) p.fluxH.try_emplace(l.tFluxH[i].strFichier, i);
    for (std::int32_t i = 1; i <= l.tFluxV.taille(); ++i) p.fluxV.try_emplace(l.tFluxV[i].strFichier, i);
    premiersLiens_ = std::move(p);
    return *premiersLiens_;
}

// Gives an empty caption when no task reference leads to `cible`; otherwise it describes the first
// one that does.
std::string DocumentLogigramme::legendeTaches(const std::string& cible) const {
    const PremiersLiens& p = premiersLiens();
    const auto it = p.references.find(cible);
    if (it == p.references.end()) return {};
    const auto [tache, k] = it->second;
    return "Accéder : " + legendeReference(logigramme.tTaches[tache].tReferences[k]);
}

// Horizontal flows are looked up before vertical ones, so a file that both lead to is described by
// the horizontal flow.
std::string DocumentLogigramme::legendeFlux(const std::string& cible) const {
    const PremiersLiens& p = premiersLiens();
    if (const auto h = p.fluxH.find(cible); h != p.fluxH.end())
        return "Accéder : " + legendeLien(logigramme.tFluxH[h->second]);
    if (const auto v = p.fluxV.find(cible); v != p.fluxV.end())
        return "Accéder : " + legendeLien(logigramme.tFluxV[v->second]);
    return {};
}

// Tests tasks, then polylines, then vertical flows, then horizontal flows; the first hit fills the
// result and the rest are not tried. The unnamed flag is ignored.
Survol DocumentLogigramme::survoler(PointL p, const EtatVue& vue, bool, Surface& mesure) {
    Survol s;
    const Logigramme& l = logigramme;
    std::int32_t indice = 0;
    std::string cible;
    bool flux = false;
    // The label the status line of a chart of the first format shows over a target.
    std::string libelle;
    // The search gives an index and a target. An index that is not a task is treated as a hit on a
    // reference.
    if (GES_RechercherTacheClic(l, vue, drapeauxAffichage(), mesure, p.x, p.y, indice, cible)) {
        s.cible = cible;
        if (l.tTaches.contient(indice)) {
            const Tache& t = l.tTaches[indice];
            s.element = indice;
            s.sorte = SORTE_TACHE;
            s.texteStatutVue = texteVueTache(t);
            libelle = surUneLigne(t.strLibelle);
            if (GES_RechercherCommentaireTacheClic(l, p.x, p.y, indice)) {
                s.surCommentaire = true;
                s.commentaire = t.strCommentaire;
            }
            // A task that leads somewhere shows the link pointer, even with no single target.
            if (OUT_CompterURLFichier(nombreReferences(t.nNbReferences, t.tReferences), t.tReferences) > 0)
                s.forme = FormePointeur::Main;
        } else {
            s.surReference = true;
        }
    } else if (GES_RechercherFluxIClic(l, p.x, p.y, indice)) {
        flux = true;
        const FluxI& f = l.tFluxI[indice];
        s.element = indice;
        s.sorte = SORTE_FLUX_I;
        // A polyline whose horizontal flow is missing keeps its kind and index but gets no target,
        // text or comment.
        if (l.tFluxH.contient(f.lNumFluxH)) {
            const FluxH& h = l.tFluxH[f.lNumFluxH];
            s.cible = h.strFichier;
            s.texteStatutVue = libelle = surUneLigne(h.strLibelle);
            if (GES_RechercherCommentaireFluxIClic(l, p.x, p.y, indice)) {
                s.surCommentaire = true;
                s.commentaire = h.strCommentaire;
            }
        }
    } else if (GES_RechercherFluxVClic(l, p.x, p.y, indice, cible)) {
        flux = true;
        const FluxV& f = l.tFluxV[indice];
        s.element = indice;
        s.sorte = SORTE_FLUX_V;
        s.cible = cible;
        s.texteStatutVue = libelle = surUneLigne(f.strLibelle);
        // The end found by the comment search is not used here.
        std::int32_t extremite = 0;
        if (GES_RechercherCommentaireFluxVClic(l, p.x, p.y, indice, extremite)) {
            s.surCommentaire = true;
            s.commentaire = f.strCommentaire;
        }
    } else if (GES_RechercherFluxHClic(l, p.x, p.y, indice, cible)) {
        flux = true;
        s.element = indice;
        s.sorte = SORTE_FLUX_H;
        s.cible = cible;
        s.texteStatutVue = libelle = surUneLigne(l.tFluxH[indice].strLibelle);
    }
    // Where the target leads, in the normal view.
    if (!vue.bVue && !s.cible.empty()) {
        if (l.bLogigrammeVersion1)
            s.texteStatut = libelle;
        else
            s.texteStatut = flux ? legendeFlux(s.cible) : legendeTaches(s.cible);
    }
    return s;
}

// A target takes precedence over everything else. Without one, a task or actor with more than one
// counted reference asks for its description so that one can be chosen; any other case returns an
// empty result.
ResultatClic DocumentLogigramme::cliquer(const Survol& survol, bool) {
    ResultatClic r;
    const Logigramme& l = logigramme;
    if (!survol.cible.empty()) {
        r.cible = survol.cible;
    } else if (survol.sorte == SORTE_TACHE && l.tTaches.contient(survol.element)) {
        // Several references: the description lists them to choose from.
        const Tache& t = l.tTaches[survol.element];
        r.description = nombreReferences(t.nNbReferences, t.tReferences) > 1;
    } else if (survol.sorte == SORTE_ACTEUR && l.tActeurs.contient(survol.element)) {
        const Acteur& a = l.tActeurs[survol.element];
        r.description = nombreReferences(a.nNbReferences, a.tReferences) > 1;
    }
    return r;
}

// Returns a pointer into the model, so it stays valid only while the chart stays loaded. Kinds
// other than task and actor give null.
const ListeReferences* DocumentLogigramme::referencesElement(const Survol& survol) const {
    const Logigramme& l = logigramme;
    if (survol.sorte == SORTE_TACHE && l.tTaches.contient(survol.element)) return &l.tTaches[survol.element].tReferences;
    if (survol.sorte == SORTE_ACTEUR && l.tActeurs.contient(survol.element))
        return &l.tActeurs[survol.element].tReferences;
    return nullptr;
}

std::vector<ElementMenu> DocumentLogigramme::menuAcces(const Survol& survol) const {
    std::vector<ElementMenu> elements;
    return proteger("MettreAJourMenuFlottant", elements, [&] {
        std::int32_t n = 0;
        const ListeReferences* liste = referencesElement(survol);
        if (!liste) return elements;
        // `referencesElement` returned a list, so the kind is a task or an actor with an index
        // already checked.
        if (survol.sorte == SORTE_TACHE)
            n = nombreReferences(logigramme.tTaches[survol.element].nNbReferences, *liste);
        else
            n = nombreReferences(logigramme.tActeurs[survol.element].nNbReferences, *liste);
        for (std::int32_t i = 1; i <= n; ++i) {
            const Reference& r = (*liste)[i];
            ElementMenu e;
            // A chart of the first format labels each entry only "au lien", since it has no typed
            // references.
            e.texte = logigramme.bLogigrammeVersion1 ? std::string("au lien") : legendeReference(r);
            // An entry is enabled only when its file, once trimmed, is not empty. `reference` is
            // the entry's 1-based position.
            e.actif = !rogner(r.strFichier).empty();
            e.reference = i;
            elements.push_back(std::move(e));
        }
        return elements;
    });
}

// Actors and tasks share this caption, which looks only at task references.
std::string DocumentLogigramme::legendeAcces(const std::string& cible) const { return legendeTaches(cible); }

std::optional<MenuLien> DocumentLogigramme::menuLien(const Survol& survol, const EtatVue& vue) const {
    // The overview has no flow pop-up: its flows open the general one.
    if (vue.bVue) return std::nullopt;
    const Logigramme& l = logigramme;
    const std::string* libelle = nullptr;
    const std::string* fichier = nullptr;
    if (survol.sorte == SORTE_FLUX_I && l.tFluxI.contient(survol.element)) {
        const std::int32_t h = l.tFluxI[survol.element].lNumFluxH;
        if (l.tFluxH.contient(h)) {
            libelle = &l.tFluxH[h].strLibelle;
            fichier = &l.tFluxH[h].strFichier;
        }
    } else if (survol.sorte == SORTE_FLUX_H && l.tFluxH.contient(survol.element)) {
        libelle = &l.tFluxH[survol.element].strLibelle;
        fichier = &l.tFluxH[survol.element].strFichier;
    } else if (survol.sorte == SORTE_FLUX_V && l.tFluxV.contient(survol.element)) {
        libelle = &l.tFluxV[survol.element].strLibelle;
        fichier = &l.tFluxV[survol.element].strFichier;
    } else if (survol.sorte != SORTE_FLUX_I) {
        return std::nullopt;
    }
    MenuLien m;
    // A flow without a label has nothing to describe, nor to follow from here.
    const bool nomme = libelle && !libelle->empty();
    m.description = nomme;
    // Access needs both a non-empty label and a non-empty link file.
    m.acceder = nomme && fichier && !fichier->empty();
    if (!survol.cible.empty()) {
        if (l.bLogigrammeVersion1) {
            m.legende = "au lien";
        } else {
            // The status line's caption from its blank after "Accéder :" on.
            const std::string acces = legendeFlux(survol.cible);
            const std::string debut = "Accéder :";
            // Keeps the blank after the colon. For example, "Accéder : PROC - X" gives " PROC -
            // X". An empty caption from `legendeFlux` leaves `legende` unset.
            if (acces.size() > debut.size()) m.legende = acces.substr(debut.size());
        }
    }
    return m;
}

}  // namespace orv
