#pragma once
// The functional tree window: a tree document (.abf) in the frame shared by the document
// windows. Besides the frame it handles the pointer over the tree: what lies under it (a
// mission box, an expand/collapse glyph, the main reference text under a box, a comment
// marker), the pointer shape, the status line and the comment pop-up; expanding and
// collapsing missions (with Ctrl, whole subtrees); the three pop-up menus (general, element,
// access); and the extent within which the view rectangle of the overview may be dragged.

#include <QList>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "arbre/Arbre.h"
#include "view/fenetres/FenetreDocument.h"

class QAction;
class QMenu;

namespace orv {

// ---- Hit tests and subtree states (the tree's model, no window) --------------------------------

// The mission under the logical point (x, y), searched depth first from `indice` (the root at
// the first call): its box (bounds included), then its expand glyph (bSurDeploye), then the
// main reference text written under it; the children of an expanded mission come before its
// next sibling. Over a box, strURL becomes the target of the mission's only reference with a
// target (empty when it has none or several). Over a reference text, strURL becomes that
// reference's target and the result is 0: the pointer is over a reference, not a mission.
// Texts are measured on `mesure` with the tree font. Walks without recursion; subtrees whose
// vertical extent lies away from y are not entered.
std::int32_t GES_RechercherMissionClic(const Arbre& arbre, const EtatVue& vue, Surface& mesure, std::int32_t x,
                                       std::int32_t y, std::int32_t indice, std::string& strURL, bool& bSurDeploye);

// Whether (x, y) is on the comment marker of a mission that has a comment: the square of side
// round(lHauteurLibelle / 3) in the box's top right corner.
bool GES_RechercherCommentaireMissionClic(const Arbre& arbre, std::int32_t x, std::int32_t y, std::int32_t indice);

// Collapses `indice`, its following siblings and, below each expanded one, its descendants;
// a collapsed mission's subtree is left as it is.
void GES_ReplierSousArbre(Arbre& arbre, std::int32_t indice);
// Expands `indice`, its following siblings and all their descendants.
void GES_DeployerSousArbre(Arbre& arbre, std::int32_t indice);

// "TYPE - REF - Libellé", or "TYPE - Libellé" without the code.
std::string legendeReference(const Reference& reference, bool avecCode);

// ---- The window ---------------------------------------------------------------------------------

class wndArbreFonctionnel : public FenetreDocument {
    Q_OBJECT
public:
    explicit wndArbreFonctionnel(QWidget* parent = nullptr);
    ~wndArbreFonctionnel() override;

    bool OuvrirFichier(const std::string& strNomFichierArbre) override;
    void MettreAJourCadre(bool bMAJRepere, bool bMAJGraphique) override;

    // Prepares the element pop-up for lIndiceMissionClic.
    void MettreAJourMenuFlottantElement();
    // The caption of the access pop-up's item for the reference whose target is strURLRef.
    void MettreAJourMenuFlottantLiens(const std::string& strURLRef);

    // The document, its geometry, layout, view origin and display flags.
    Arbre arbre;

    // Pointer state.
    std::int32_t lIndiceMissionClic = 0;
    bool bSurDeploye = false;
    bool bBoutonControlEnfonce = false;
    std::int16_t nIndiceMissionClicMenuFlottant = 0;

    // The element pop-up: 1 "&Description...", 2 separator, 3 "&Accéder ..." (submenu
    // mnuReferenceListe); and the access pop-up with its single item.
    QMenu* mnuFlottantElementPopup = nullptr;
    std::vector<QAction*> mnuFlottantElement;
    QMenu* mnuReferenceListe = nullptr;
    QMenu* mnuFlottantAccesPopup = nullptr;
    QAction* mnuFlottantAcces = nullptr;
    // The items of the "&Accéder ..." submenu in use, from 1 (index 0 unused).
    std::vector<QAction*> elementsReferenceListe;

    // Following references and the description dialog come with their own modules; until then
    // the items that lead to them are shown disabled.
    static constexpr bool SUIVI_REFERENCES_DISPONIBLE = false;
    static constexpr bool DESCRIPTION_DISPONIBLE = false;

    static constexpr const char* TAG = "Arbre Fonctionnel";

protected:
    PointL origineVue() const override;
    void definirOrigineVue(PointL origine) override;
    PointL origineSauvee() const override;
    void definirOrigineSauvee(PointL origine) override;
    double echelleDefilement() const override;
    std::int32_t origineDepuisValeur(bool vertical, std::int32_t valeur) const override;
    Mapping mappingCadre() const override;
    void calculerRectangleVue() override;
    RectL etendueDeplacementRectVue() const override;
    void dessinerCadre(Surface& surface, const QRect& zone, const EtatVue& vueRectangle) override;
    void apresPeinture() override;
    void picCadre_MouseDown(Qt::MouseButton bouton, Qt::KeyboardModifiers touches, QPointF position) override;
    void picCadre_MouseMove(Qt::MouseButtons boutons, Qt::KeyboardModifiers touches, QPointF position) override;
    void picCadre_MouseUp(Qt::MouseButton bouton, Qt::KeyboardModifiers touches, QPointF position) override;
    void picCadre_Click() override;
    bool toucheEnfoncee(int code, Qt::KeyboardModifiers touches) override;
    bool toucheRelachee(int code, Qt::KeyboardModifiers touches) override;
    void pointeurSorti() override;

private:
    void creerMenusArbre();
    void prendreParametresAffichage();
    void formeSurGlyphe();
    std::string texteAcces(const std::string& cible);
    void montrerCommentaire(const Mission& mission, QPointF position);
    void ouvrirMenu(QMenu* menu, QPointF position);

    bool bSurURL = false;
    bool charge_ = false;
    std::unique_ptr<Surface> mesure_;
    // The last "Accéder : " text composed, for its target.
    std::string cibleTexteAcces_;
    std::string texteAcces_;
};

}  // namespace orv
