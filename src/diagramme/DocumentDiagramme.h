#pragma once
// The sequence diagram as a document view: the model of Diagramme.h read by LectureDiagramme,
// laid out by DispositionDiagramme and drawn by DessinDiagramme.

#include <optional>
#include <string>

#include "diagramme/Diagramme.h"
#include "view/DocumentVue.h"

namespace orv {

// The diagram's codes for `Survol::sorte`.
inline constexpr int SORTE_PHASE = 1;
inline constexpr int SORTE_PROCESSUS = 2;  // a process, or an entry or exit connector

class DocumentDiagramme : public DocumentVue {
public:
    ResultatOuverture ouvrir(const std::string& chemin, Surface& mesure) override;
    void prendreParametresAffichage(const Parametres& p) override;
    DrapeauxAffichage drapeauxAffichage() const override;
    void definirDrapeauxAffichage(const DrapeauxAffichage& d) override;
    std::string legende() const override;

    PointL origine() const override { return {diagramme.lTeteDiagrammeX, diagramme.lTeteDiagrammeY}; }
    void definirOrigine(PointL o) override {
        diagramme.lTeteDiagrammeX = o.x;
        diagramme.lTeteDiagrammeY = o.y;
    }
    PointL origineSauvee() const override {
        return {diagramme.lTeteDiagrammeXOrigine, diagramme.lTeteDiagrammeYOrigine};
    }
    void definirOrigineSauvee(PointL o) override {
        diagramme.lTeteDiagrammeXOrigine = o.x;
        diagramme.lTeteDiagrammeYOrigine = o.y;
    }
    double echelleDefilement() const override;
    BarresDefilement calculerBarres(const EtatVue& vue, std::int32_t valeurH, std::int32_t valeurV,
                                    bool bReinitialiser) override;
    Mapping mapping(const EtatVue& vue) const override;
    void calculerRectangleVue(EtatVue& vue) const override;
    RectL etendueDeplacementRectVue(const EtatVue& vue, PointL souris) const override;

    void peindre(Surface& surface, const EtatVue& vue, const EtatVue& vueRectangle, const RectL& zonePixels,
                 const ContexteDessin& contexte) override;

    // Nothing is found under the pointer yet.
    Survol survoler(PointL logique, const EtatVue& vue, bool controle, Surface& mesure) override;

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

    Diagramme diagramme;
};

// Registers the sequence diagram among the kinds of document.
void enregistrerDiagramme();

}  // namespace orv
