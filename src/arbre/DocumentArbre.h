#pragma once
// The functional tree as a document view: the model of Arbre.h read by LectureArbre, laid
// out by Disposition, drawn by DessinArbre and searched under the pointer by InteractionArbre.

#include <memory>
#include <string>

#include "arbre/Arbre.h"
#include "view/CapaciteReferences.h"
#include "view/CapaciteRecherche.h"
#include "view/CapaciteZones.h"
#include "view/DocumentVue.h"

namespace orv {

// The tree's codes for `Survol::sorte` and `Survol::zone`.
inline constexpr int SORTE_MISSION = 1;
inline constexpr int ZONE_GLYPHE = 1;  // the expand/collapse glyph of a mission

class DocumentArbre : public DocumentVue, public CapaciteReferences, public CapaciteRecherche, public CapaciteZones {
public:
    CapaciteReferences* references() override { return this; }
    CapaciteRecherche* recherche() override { return this; }

    ResultatOuverture ouvrir(const std::string& chemin, Surface& mesure) override;
    void reprendreEtat(const DocumentVue& ancien) override;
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

    Survol survoler(PointL logique, const EtatVue& vue, bool controle, Surface& mesure) override;
    ResultatClic cliquer(const Survol& survol, bool controle) override;
    const ListeReferences* referencesElement(const Survol& survol) const override;
    std::vector<ElementMenu> menuAcces(const Survol& survol) const override;
    std::string legendeAcces(const std::string& cible) const override;
    void listerReferences(const std::function<void(const ReferenceElement&)>& f) override;
    std::optional<DescriptionElement> description(const Survol& survol) override;
    std::optional<ProprietesDocument> proprietes() const override;

    std::optional<CadreImage> preparerImage() override;
    void dessinerImage(Surface& surface, const ContexteDessin& contexte) override;
    void terminerImage() override;
    ProprietesSortie proprietesSortie() const override;

    void ecrireJson(EcrivainJson& json) const override;

    CapaciteZones* zones() override { return this; }
    void deployerTout() override;
    void listerZones(Surface& mesure, const std::function<void(const ZoneActive&)>& f) const override;

    std::int32_t CreerTableauRecherche(std::vector<ElementRecherche>& tab, std::int32_t nIndiceFen) const override;
    std::optional<PlaceRecherche> placeRecherche(const std::string& strType, std::int32_t nIndiceElt,
                                                 const EtatVue& vue) const override;

    Arbre arbre;

private:
    // The caption "Accéder : ..." of a target (the first reference with it, among those of the
    // mission under the pointer, or of all missions).
    std::string texteAcces(const std::string& cible, std::int32_t mission);

    PointL racineAvantImage_;
    bool imagePreparee_ = false;
    // The last access caption composed from all missions, for its target.
    std::string cibleTexteAcces_;
    std::string texteAcces_;
};

// The missions a search goes through from `premiere` on, in tree order: a mission, then, when
// it is expanded, its first child and all that follows from it, then its next sibling (children
// of collapsed missions are left out). The count and the appending walk the same missions,
// without recursion; a link that leads back to a mission already met ends the walk.
std::int32_t OUT_CompterMissionsRecherche(std::int32_t premiere, const Liste<Mission>& missions);
std::int32_t OUT_AjouterMissionsRecherche(std::int32_t premiere, const Liste<Mission>& missions,
                                          std::int32_t nIndiceFen, std::vector<ElementRecherche>& tab);

// Registers the tree among the kinds of document.
// The kind and its description (its own display flags are in Arbre.h).
inline constexpr DocumentKind TYPE_ARBRE{"ABF"};
const DescriptionType& descriptionArbre();
void enregistrerArbre();

}  // namespace orv
