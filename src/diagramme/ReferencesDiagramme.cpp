// The references of a sequence diagram: what the visited marks and the link checker go
// through, the description of a phase or a process, and the title block.

#include "app/Messages.h"
#include "diagramme/DocumentDiagramme.h"
#include "navigation/Acces.h"

namespace orv {

namespace {

// The first n entries of a list that counts its references beside it.
std::int32_t nombre(const ListeReferences& liste, std::int32_t n) { return n < 0 || n > liste.taille() ? liste.taille() : n; }

}  // namespace

// Calls `f` once for each reference: the diagram's own URLs under "document", then each process's
// references, then the targets of the H and V links. The single `e` is reused, so the document
// entries keep a default-constructed indice and visite.
void DocumentDiagramme::listerReferences(const std::function<void(const ReferenceElement&)>& f) {
    const Diagramme& d = diagramme;
    ReferenceElement e;
    e.sorte = "document";
    // The stored count bounds the loop through `nombre`: a negative count, or one beyond the list,
    // falls back to the list size. For example, a count of 5 on a 3-entry list gives 3.
    for (std::int32_t i = 1; i <= nombre(d.tURLDiagramme, d.lNbURLDiagramme); ++i) {
        e.reference = &d.tURLDiagramme[i];
        f(e);
    }
    e.sorte = "Processus";
    // Walks `diagramme` itself rather than the const alias `d`, because `visite` must point at a
    // bDejaVisite that `f` can change.
    for (std::int32_t p = 1; p <= diagramme.tProcessus.taille(); ++p) {
        Processus& processus = diagramme.tProcessus[p];
        e.indice = p;
        for (std::int32_t i = 1; i <= nombre(processus.tReferences, processus.nNbReferences); ++i) {
            e.reference = &processus.tReferences[i];
            e.visite = &processus.tReferences[i].bDejaVisite;
            f(e);
        }
    }
    // A link carries a target or nothing.
    auto liens = [&](auto& liste, const char* sorte) {
        // `indice`, `reference` and `visite` are overwritten for every reported link, so nothing
        // left over from the process loop reaches `f`.
        e.sorte = sorte;
        for (std::int32_t i = 1; i <= liste.taille(); ++i) {
            Reference& r = liste[i].URLLien;
            // A link with an empty file name is skipped, so the indices passed to `f` can have
            // gaps.
            if (r.strFichier.empty()) continue;
            e.indice = i;
            e.reference = &r;
            e.visite = &r.bDejaVisite;
            f(e);
        }
    };
    liens(diagramme.tLiensH, "LienH");
    liens(diagramme.tLiensV, "LienV");
}

// Builds the hover description of a phase or a process. Each branch runs under `proteger` with its
// procedure name and an empty result, and any other sort gives nullopt.
std::optional<DescriptionElement> DocumentDiagramme::description(const Survol& survol) {
    using Resultat = std::optional<DescriptionElement>;
    if (survol.sorte == SORTE_PHASE) {
        return proteger("EtablirDescriptionPhase", Resultat{}, [&]() -> Resultat {
            if (!diagramme.tPhases.contient(survol.element)) return std::nullopt;
            const Phase& phase = diagramme.tPhases[survol.element];
            DescriptionElement d;
            d.procedure = "EtablirDescriptionPhase";
            d.titre = "Description Phase";
            d.titreOnglet = "Description";
            d.libelle = phase.strLibelle;
            d.commentaire = phase.strCommentaire;
            // A phase has no references: its "Liens" tab stays, empty.
            d.ongletLiens = true;
            return d;
        });
    }
    if (survol.sorte == SORTE_PROCESSUS) {
        return proteger("EtablirDescriptionProcessus", Resultat{}, [&]() -> Resultat {
            if (!diagramme.tProcessus.contient(survol.element)) return std::nullopt;
            const Processus& p = diagramme.tProcessus[survol.element];
            DescriptionElement d;
            d.procedure = "EtablirDescriptionProcessus";
            d.titre = "Description Elément Processus";
            d.titreOnglet = "Description";
            d.libelle = p.strLibelle;
            d.commentaire = p.strCommentaire;
            d.lignes = lignesPrincipalesDabord(p.tReferences, p.nNbReferences);
            // The process's "Liens" tab is shown only when its references produce at least one
            // line.
            d.ongletLiens = !d.lignes.empty();
            return d;
        });
    }
    return std::nullopt;
}

// Passes the title block together with a copy of the diagram-level references, bounded by the same
// count rule as in listerReferences.
std::optional<ProprietesDocument> DocumentDiagramme::proprietes() const {
    const Diagramme& d = diagramme;
    ListeReferences references;
    for (std::int32_t i = 1; i <= nombre(d.tURLDiagramme, d.lNbURLDiagramme); ++i) references.ajouter(d.tURLDiagramme[i]);
    return proprietesCartouche(d.cartouche, std::move(references));
}

}  // namespace orv
