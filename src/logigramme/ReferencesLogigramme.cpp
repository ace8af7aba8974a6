// The references of a flowchart: what the visited marks and the link checker go through, the
// description of an actor, a task or connector, or a flow, and the title block.

#include "app/Messages.h"
#include "logigramme/DocumentLogigramme.h"
#include "navigation/Acces.h"

namespace orv {

namespace {

// The first n entries of a list that counts its references beside it.
std::int32_t nombre(const ListeReferences& liste, std::int32_t n) { return n < 0 || n > liste.taille() ? liste.taille() : n; }

// Built from the plain part of the label, its condition flag and its condition text. The links tab
// is never shown for a flow, whether it is vertical, horizontal, or reached through a polyline.
template <class Flux>
DescriptionElement descriptionFlux(const Flux& flux) {
    DescriptionElement d;
    d.procedure = "EtablirDescriptionFlux";
    d.titre = "Description Flux";
    d.titreOnglet = "Description";
    d.disposition = DescriptionElement::Disposition::Flux;
    d.libelle = flux.strLibelleSimple;
    d.commentaire = flux.strCommentaire;
    d.conditionnel = flux.bCondition;
    d.condition = flux.strLibelleCondition;
    d.ongletLiens = false;
    return d;
}

}  // namespace

// Calls `f` once for each reference. The order is: the chart's document links, then each actor's
// and each task's references, then the links of horizontal flows and of vertical flows. One
// `ReferenceElement` is reused, so each field set earlier stays as it is until it is overwritten.
void DocumentLogigramme::listerReferences(const std::function<void(const ReferenceElement&)>& f) {
    Logigramme& l = logigramme;
    ReferenceElement e;
    e.sorte = "document";
    // `nombre` falls back to the whole list when the stored count is negative or too large. With 3
    // entries, n = -1 gives 3 and n = 2 gives 2.
    for (std::int32_t i = 1; i <= nombre(l.tURLLogigramme, l.nNbURLLogigramme); ++i) {
        e.reference = &l.tURLLogigramme[i];
        f(e);
    }
    auto elements = [&](auto& liste, const char* sorte) {
        e.sorte = sorte;
        for (std::int32_t k = 1; k <= liste.taille(); ++k) {
            auto& element = liste[k];
            e.indice = k;
            for (std::int32_t i = 1; i <= nombre(element.tReferences, element.nNbReferences); ++i) {
                e.reference = &element.tReferences[i];
                // The visit mark points into the model's own reference, so `f` can mark it as
                // visited in place.
                e.visite = &element.tReferences[i].bDejaVisite;
                f(e);
            }
        }
    };
    elements(l.tActeurs, "Acteur");
    elements(l.tTaches, "Tache");
    // A flow carries a link or nothing; its mark is the flow's own.
    auto flux = [&](auto& liste, const char* sorte) {
        e.sorte = sorte;
        for (std::int32_t k = 1; k <= liste.taille(); ++k) {
            auto& unFlux = liste[k];
            // A flow with no link file is skipped entirely.
            if (unFlux.strFichier.empty()) continue;
            // `r` is a copy local to this iteration, so `e.reference` is valid only during the
            // call to `f`. The visit mark still points to the flow's own `bVisite`.
            const Reference r = referenceDuFlux(unFlux);
            e.indice = k;
            e.reference = &r;
            e.visite = &unFlux.bVisite;
            f(e);
        }
    };
    flux(l.tFluxH, "FluxH");
    flux(l.tFluxV, "FluxV");
}

// Chooses the description from what lies under the pointer. Each case goes through `proteger` with
// its procedure name and an empty result next to the lambda. An index outside its list gives
// nothing.
std::optional<DescriptionElement> DocumentLogigramme::description(const Survol& survol) {
    using Resultat = std::optional<DescriptionElement>;
    const Logigramme& l = logigramme;
    // The references tab of a chart read from the first format (one untyped link per element)
    // is not shown.
    const bool version1 = l.bLogigrammeVersion1;
    switch (survol.sorte) {
        case SORTE_ACTEUR:
            return proteger("EtablirDescriptionActeur", Resultat{}, [&]() -> Resultat {
                if (!l.tActeurs.contient(survol.element)) return std::nullopt;
                const Acteur& a = l.tActeurs[survol.element];
                DescriptionElement d;
                d.procedure = "EtablirDescriptionActeur";
                d.titre = "Description Acteur";
                d.titreOnglet = "Description";
                d.libelle = a.strLibelle;
                d.commentaire = a.strCommentaire;
                // Actors pass `false` to `lignesReferences`, whereas tasks pass whether they are a
                // connector.
                d.lignes = lignesReferences(a.tReferences, false, a.nNbReferences);
                // For an actor, the links tab is shown when it has no reference lines, or when the
                // chart is not of the first format.
                d.ongletLiens = d.lignes.empty() || !version1;
                d.ligneActive = true;
                return d;
            });
        case SORTE_TACHE:
            return proteger("EtablirDescriptionTache", Resultat{}, [&]() -> Resultat {
                if (!l.tTaches.contient(survol.element)) return std::nullopt;
                const Tache& t = l.tTaches[survol.element];
                // Only types 2 and 3 are connectors; any other value, 0 included, gets the task
                // titles.
                const bool connecteur = t.lType == CONNECTEUR_ENTREE || t.lType == CONNECTEUR_SORTIE;
                DescriptionElement d;
                d.procedure = "EtablirDescriptionTache";
                d.titre = connecteur ? "Description Connecteur" : "Description Tâche";
                d.titreOnglet = connecteur ? "Connecteur" : "Description";
                d.libelle = t.strLibelle;
                d.commentaire = t.strCommentaire;
                if (connecteur) {
                    d.disposition = DescriptionElement::Disposition::Connecteur;
                    d.connecteurEntree = t.lType == CONNECTEUR_ENTREE;
                }
                d.lignes = lignesReferences(t.tReferences, connecteur, t.nNbReferences);
                // For a task, unlike an actor, the links tab needs at least one line and a chart
                // that is not of the first format.
                d.ongletLiens = !d.lignes.empty() && !version1;
                d.ligneActive = true;
                return d;
            });
        case SORTE_FLUX_H:
        case SORTE_FLUX_I:
        case SORTE_FLUX_V:
            return proteger("EtablirDescriptionFlux", Resultat{}, [&]() -> Resultat {
                if (survol.sorte == SORTE_FLUX_V) {
                    if (!l.tFluxV.contient(survol.element)) return std::nullopt;
                    return descriptionFlux(l.tFluxV[survol.element]);
                }
                // Horizontal flows and polylines share this path. A polyline whose `lNumFluxH`
                // names no horizontal flow gives nothing.
                std::int32_t h = survol.element;
                if (survol.sorte == SORTE_FLUX_I) {
                    // A polyline shows the horizontal flow it draws.
                    if (!l.tFluxI.contient(h)) return std::nullopt;
                    h = l.tFluxI[h].lNumFluxH;
                }
                if (!l.tFluxH.contient(h)) return std::nullopt;
                return descriptionFlux(l.tFluxH[h]);
            });
        // Any other kind of element has no description.
        default:
            return std::nullopt;
    }
}

// Copies only the counted document links, with the same fallback rule as `nombre`, into a new list
// that goes with the title block.
std::optional<ProprietesDocument> DocumentLogigramme::proprietes() const {
    const Logigramme& l = logigramme;
    ListeReferences references;
    for (std::int32_t i = 1; i <= nombre(l.tURLLogigramme, l.nNbURLLogigramme); ++i) references.ajouter(l.tURLLogigramme[i]);
    return proprietesCartouche(l.cartouche, std::move(references));
}

}  // namespace orv
