#pragma once
// The flowchart as a document view: the model of Logigramme.h read by LectureLogigramme (or
// LectureVersion1), laid out by DispositionLogigramme and drawn by DessinLogigramme, with its
// actors pane at the left of the drawing area.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "logigramme/Logigramme.h"
#include "view/CapaciteReferences.h"
#include "view/CapaciteRecherche.h"
#include "view/CapacitePanneau.h"
#include "view/CapaciteZones.h"
#include "view/DocumentVue.h"

namespace orv {

// The flowchart's codes for `Survol::sorte`.
inline constexpr int SORTE_ACTEUR = 1;
inline constexpr int SORTE_TACHE = 2;   // a task, or an input or output connector
inline constexpr int SORTE_FLUX_H = 3;
inline constexpr int SORTE_FLUX_I = 4;  // a polyline: its horizontal flow is described
inline constexpr int SORTE_FLUX_V = 5;

class DocumentLogigramme : public DocumentVue, public CapaciteReferences, public CapaciteRecherche, public CapacitePanneau, public CapaciteZones {
public:
    CapaciteReferences* references() override { return this; }
    CapaciteRecherche* recherche() override { return this; }
    CapacitePanneau* panneau() override { return this; }

    ResultatOuverture ouvrir(const std::string& chemin, Surface& mesure) override;
    void prendreParametresAffichage(const Parametres& p) override;
    std::string legende() const override;

    double echelleDefilement() const override;
    std::int32_t origineDepuisValeur(bool vertical, std::int32_t valeur) const override;
    BarresDefilement calculerBarres(EtatVue& vue, std::int32_t valeurH, std::int32_t valeurV,
                                    bool bReinitialiser) override;
    Mapping mapping(const EtatVue& vue) const override;
    void calculerRectangleVue(EtatVue& vue) const override;
    RectL etendueDeplacementRectVue(const EtatVue& vue, PointL souris) const override;

    void peindre(Surface& surface, const EtatVue& vue, const EtatVue& vueRectangle, const RectL& zonePixels,
                 const ContexteDessin& contexte) override;

    // What lies under the pointer (SurvolLogigramme.cpp): a task or connector, a text beside a
    // connector, a polyline, a vertical flow, a horizontal flow's label, in that order; a click
    // follows the target found, or shows the description of a task or actor with several
    // references; the pop-ups of tasks, actors, texts and flows.
    Survol survoler(PointL logique, const EtatVue& vue, bool controle, Surface& mesure) override;
    ResultatClic cliquer(const Survol& survol, bool controle) override;
    const ListeReferences* referencesElement(const Survol& survol) const override;
    std::vector<ElementMenu> menuAcces(const Survol& survol) const override;
    std::string legendeSousMenuAcces() const override { return "&Accéder..."; }
    std::string legendeAcces(const std::string& cible) const override;
    std::optional<MenuLien> menuLien(const Survol& survol, const EtatVue& vue) const override;
    bool redessinerApresVisiteMenu() const override { return true; }

    // The actors pane: W pixels wide (the width from the file, following the zoom), as high as
    // the drawing area; it scrolls vertically with the chart and never sideways.
    std::int32_t largeurPanneau(const EtatVue& vue) const override;
    void peindrePanneau(Surface& surface, const EtatVue& vue, const RectL& zonePixels,
                        const ContexteDessin& contexte) override;
    Survol survolerPanneau(PointL pixel, const EtatVue& vue, Surface& mesure) override;

    // The references (the title block's, each actor's and task's, each H and V flow's link),
    // the description of an actor, a task or connector, or a flow, and the title block
    // (ReferencesLogigramme.cpp).
    void listerReferences(const std::function<void(const ReferenceElement&)>& f) override;
    std::optional<DescriptionElement> description(const Survol& survol) override;
    std::optional<ProprietesDocument> proprietes() const override;

    // The whole chart with the actors column at its left, as the copy records it.
    std::optional<CadreImage> preparerImage() override;
    void dessinerImage(Surface& surface, const ContexteDessin& contexte) override;
    ProprietesSortie proprietesSortie() const override;

    void ecrireJson(EcrivainJson& json) const override;

    CapaciteZones* zones() override { return this; }
    void listerZones(Surface& mesure, const std::function<void(const ZoneActive&)>& f) const override;

    // Searching (RechercheLogigramme.cpp): the named actors, the tasks (connectors left out), the
    // vertical then horizontal flows whose label is searched; and where each one is.
    std::int32_t CreerTableauRecherche(std::vector<ElementRecherche>& tab, std::int32_t nIndiceFen) const override;
    std::optional<PlaceRecherche> placeRecherche(const std::string& strType, std::int32_t nIndiceElt,
                                                 const EtatVue& vue) const override;

    Logigramme logigramme;

private:
    // For each target, the first task reference, horizontal flow and vertical flow that lead
    // there, in list order: what the access captions name. Built at the first need after an
    // opening, so that a pointer move over a link does not walk the whole chart.
    struct PremiersLiens {
        std::unordered_map<std::string, std::pair<std::int32_t, std::int32_t>> references;  // task, reference
        std::unordered_map<std::string, std::int32_t> fluxH;
        std::unordered_map<std::string, std::int32_t> fluxV;
    };
    const PremiersLiens& premiersLiens() const;
    // "Accéder : " and the caption of the first task reference, or of the first flow's link
    // (horizontal flows first), whose target is `cible`; empty when none.
    std::string legendeTaches(const std::string& cible) const;
    std::string legendeFlux(const std::string& cible) const;

    mutable std::optional<PremiersLiens> premiersLiens_;
};

// Registers the flowchart among the kinds of document.
// The kind and its description.
inline constexpr DocumentKind TYPE_LOGIGRAMME{"LGM"};
const DescriptionType& descriptionLogigramme();
void enregistrerLogigramme();

}  // namespace orv
