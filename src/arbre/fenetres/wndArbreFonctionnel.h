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
#include "arbre/InteractionArbre.h"
#include "view/fenetres/FenetreDocument.h"

class QAction;
class QMenu;

namespace orv {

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
