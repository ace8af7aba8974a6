#pragma once
// The sequence diagram as a document view: the model of Diagramme.h read by LectureDiagramme,
// laid out by DispositionDiagramme and drawn by DessinDiagramme.

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "diagramme/Diagramme.h"
#include "view/CapaciteReferences.h"
#include "view/CapaciteRecherche.h"
#include "view/CapaciteZones.h"
#include "view/DocumentVue.h"

namespace orv {

// The diagram's codes for `Survol::sorte`.
inline constexpr int SORTE_PHASE = 1;
inline constexpr int SORTE_PROCESSUS = 2;  // a process, or an entry or exit connector
inline constexpr int SORTE_LIEN_I = 3;     // a route: its H link's label, comment and target
inline constexpr int SORTE_LIEN_V = 4;
inline constexpr int SORTE_LIEN_H = 5;

class DocumentDiagramme : public DocumentVue, public CapaciteReferences, public CapaciteRecherche, public CapaciteZones {
public:
    CapaciteReferences* references() override { return this; }
    CapaciteRecherche* recherche() override { return this; }

    ResultatOuverture ouvrir(const std::string& chemin, Surface& mesure) override;
    void prendreParametresAffichage(const Parametres& p) override;
    std::string legende() const override;

    double echelleDefilement() const override;
    BarresDefilement calculerBarres(EtatVue& vue, std::int32_t valeurH, std::int32_t valeurV,
                                    bool bReinitialiser) override;
    Mapping mapping(const EtatVue& vue) const override;
    void calculerRectangleVue(EtatVue& vue) const override;
    RectL etendueDeplacementRectVue(const EtatVue& vue, PointL souris) const override;

    void peindre(Surface& surface, const EtatVue& vue, const EtatVue& vueRectangle, const RectL& zonePixels,
                 const ContexteDessin& contexte) override;

    // What lies under the pointer, searched in this order: a process, a connector or a
    // reference text under a process; a phase; an I link; a V link; an H link label. In the
    // overview the status line gives the element's label (a connector's direction); in the
    // normal view it gives the reference that the target under the pointer stands for.
    Survol survoler(PointL logique, const EtatVue& vue, bool controle, Surface& mesure) override;
    // A click follows the target under the pointer, or opens the description of a process
    // that has several references.
    ResultatClic cliquer(const Survol& survol, bool controle) override;
    // Processes and phases have a pop-up of their own (a phase's without references).
    const ListeReferences* referencesElement(const Survol& survol) const override;
    std::vector<ElementMenu> menuAcces(const Survol& survol) const override;
    std::string legendeAcces(const std::string& cible) const override;
    std::string legendeSousMenuAcces() const override { return "&Accéder..."; }

    // The items of a process's "&Accéder..." submenu: its main references first, a separator
    // when others follow, then the others; each enabled when it has a target. A phase's
    // submenu has none (it is disabled).
    std::vector<ElementMenu> MettreAJourMenuFlottantProcessus(std::int32_t processus) const;
    std::vector<ElementMenu> MettreAJourMenuFlottantPhase(std::int32_t phase) const { return {}; }

    // Searching: the phases, the processes (not the connectors), then the V and H links whose
    // label is more than a condition; and where each is brought into the view.
    std::int32_t CreerTableauRecherche(std::vector<ElementRecherche>& tab, std::int32_t nIndiceFen) const override;
    std::optional<PlaceRecherche> placeRecherche(const std::string& strType, std::int32_t nIndiceElt,
                                                 const EtatVue& vue) const override;

    // The references (the title block's, each process's, each H and V link's target), the
    // description of a phase or a process, and the title block (ReferencesDiagramme.cpp).
    void listerReferences(const std::function<void(const ReferenceElement&)>& f) override;
    std::optional<DescriptionElement> description(const Survol& survol) override;
    std::optional<ProprietesDocument> proprietes() const override;

    // The content rectangle, with the grid (when shown) and every element, as the copy draws it.
    std::optional<CadreImage> preparerImage() override;
    void dessinerImage(Surface& surface, const ContexteDessin& contexte) override;
    ProprietesSortie proprietesSortie() const override;

    void ecrireJson(EcrivainJson& json) const override;

    CapaciteZones* zones() override { return this; }
    void listerZones(Surface& mesure, const std::function<void(const ZoneActive&)>& f) const override;

    Diagramme diagramme;

private:
    // The first process reference (process, reference) of each target, in list order, made
    // when first needed after opening.
    const std::pair<std::int32_t, std::int32_t>* premiereReference(const std::string& cible) const;
    // "Accéder : " and the caption of the reference a target stands for: the process's own
    // when `processus` has one with that target, else the first of the diagram's; empty when
    // no process reference has that target.
    std::string texteAcces(const std::string& cible, std::int32_t processus) const;

    mutable std::unordered_map<std::string, std::pair<std::int32_t, std::int32_t>> premieresReferences_;
    mutable bool premieresReferencesPretes_ = false;
};

// Registers the sequence diagram among the kinds of document.
// The kind and its description.
inline constexpr DocumentKind TYPE_DIAGRAMME{"DGE"};
const DescriptionType& descriptionDiagramme();
void enregistrerDiagramme();

}  // namespace orv
