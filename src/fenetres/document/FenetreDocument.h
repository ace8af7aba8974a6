#pragma once
// The frame shared by the three document windows: the drawing area `picCadre` with its two
// scroll bars, the "Vue" button that switches to the overview, the status line, the menu bar
// and the general pop-up menu, zoom in 29 steps, the two background colours, the window
// arrangement commands, and the rules of loading, activating and closing a window.
//
// The window holds one document view (view/DocumentVue.h), which supplies what differs per
// kind: its scroll ranges and view origin, its scroll scale, its mapping, the view rectangle
// of the overview and the extent the rectangle may be dragged in, its drawing, what lies under
// the pointer, what a click does, the references of its pop-up menus, and an optional pane
// at the left of the drawing area that scrolls vertically with it. The window does the rest:
// status line, pointer shapes, comment pop-up, menus.
//
// Scrolling moves the pixels of the drawing area and paints only the strip that came into
// view. In the overview, the view rectangle is armed with the space bar, dragged with any
// button (an inverting dotted outline follows the pointer), dropped by releasing the button
// (the normal view opens at the new place) or given up with Escape (the origin comes back).

#include <QList>
#include <QMenu>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fenetres/base/DocumentOuvert.h"
#include "app/TypesDocument.h"

#include "view/CapacitePanneau.h"
#include "view/CapaciteRecherche.h"
#include "view/CapaciteReferences.h"
#include "view/DocumentVue.h"
#include "view/EtatVue.h"
#include "view/Mapping.h"
#include "view/Surface.h"

class QAction;
class QFileSystemWatcher;
class QLabel;
class QTimer;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QScrollBar;

namespace orv {

class FenetreDocument;
class LectureDocument;

// What the pointer did, as the drawing area hands it to its window.
enum class GesteSouris { Pression, Deplacement, Relachement, SecondePression };

// The drawing area of a document window: it paints through the window and hands its pointer
// events to it.
class ZoneDessin : public QWidget {
    Q_OBJECT
public:
    // The drawing area itself, or the pane beside it (`panneau`).
    explicit ZoneDessin(FenetreDocument* fenetre, bool panneau = false);

    // What the last paint was asked to cover, in pixels of the area (the tests read it).
    QRegion derniereZonePeinte;
    int nbPeintures = 0;

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;
    void wheelEvent(QWheelEvent* evenement) override;

private:
    FenetreDocument* fenetre_;
    bool panneau_;
};


class FenetreDocument : public QWidget, public DocumentOuvert {
    Q_OBJECT
public:
    // A window of the kind, showing `document` (a fresh view of that kind) once it is opened.
    FenetreDocument(DocumentKind kind, std::unique_ptr<DocumentVue> document, QWidget* parent = nullptr);
    ~FenetreDocument() override;

    // Reads the file; true when the window is ready to be shown. Sets the caption, the tag
    // and strNomFichier. The file is read on another thread while the program's windows go on
    // (this one is not shown yet); a reading that lasts shows an indicator of its progress
    // whose "Annuler" stops it: the result is then false, with no message.
    bool OuvrirFichier(const std::string& chemin);
    // How long a reading goes before its indicator shows, milliseconds (the tests shorten it).
    static constexpr int DELAI_INDICATEUR_MS = 500;
    static int& delaiIndicateurOuverture();

    // Reads the file again into a fresh view, on another thread while the window goes on
    // showing and answering, and then shows it in place of the current one, keeping the zoom,
    // the overview, the scroll position where it still fits and what the kind keeps
    // (reprendreEtat); the status line says so. On failure the reader's message is shown and
    // the current picture stays. True when the reading started. The window runs it by itself
    // once a change of its file on disk has settled (a write, or a replacement by a rename).
    bool RechargerFichier();
    // A reading started by RechargerFichier is not over yet.
    bool rechargementEnCours() const;
    // How long the file must stay unchanged before it is read again, milliseconds.
    static constexpr int DELAI_RECHARGEMENT_MS = 300;

    // Recomputes the scroll ranges and the view origin of the kind; bMAJRepere puts both scroll
    // values back to 0, bMAJGraphique redraws afterwards.
    void MettreAJourCadre(bool bMAJRepere, bool bMAJGraphique);

    // The document shown, and its kind.
    QWidget* fenetre() override { return this; }
    DocumentVue& document() const override { return *document_; }
    DocumentKind kind() const override { return kind_; }
    bool charge() const override { return charge_; }

    // Puts the text in the status line. Returns 0.
    int AfficherMessage(const std::string& strMessage);
    // The text of the status line.
    std::string messageAffiche() const;
    // Gives the drawing area the application's background colour and redraws.
    void ChangerCouleurFond();
    // Opens the display parameters dialog of the window's kind. Returns true.
    bool EtablirParametres();
    // Redraws the drawing area and the kind's pane (after a change of the display flags).
    void redessinerDocument() override { redessiner(); }

    // The window tag (its kind's, from the kind's description); empty while closing.
    QString Tag() const override { return tag_; }
    void definirTag(const QString& tag) { tag_ = tag; }

    // The menus this window shows in the frame's menu bar while it is active.
    QList<QMenu*> menus() const;

    // Shows or hides item i (1-based) of the "&Fichier" menu.
    void afficherElementFichier(int i, bool visible);

    std::string strNomFichier;
    std::string strURLPathCourant;

    // ---- Controls -----------------------------------------------------------------------
    ZoneDessin* picCadre = nullptr;
    ZoneDessin* picPanneau = nullptr;  // the pane at the left (hidden when the kind has none)
    QScrollBar* hscCadre = nullptr;
    QScrollBar* vscCadre = nullptr;
    QPushButton* btnVue = nullptr;
    QLabel* staMessage = nullptr;

    // ---- Menus (items indexed from 1 as the menus number them; separators included) -----
    QMenu* menuFichier = nullptr;
    QMenu* menuImprimer = nullptr;
    QMenu* menuEdition = nullptr;
    QMenu* menuCopier = nullptr;
    QMenu* menuAffichage = nullptr;
    QMenu* menuCouleur = nullptr;
    QMenu* menuFenetre = nullptr;
    QMenu* menuAide = nullptr;
    std::vector<QAction*> mnuFichier;     // 1 to 9
    std::vector<QAction*> mnuImprimer;    // 1 to 10 (9 the preview, 10 the separator above it)
    std::vector<QAction*> mnuEdition;     // 1 to 3
    std::vector<QAction*> mnuCopier;      // 1 "&avec la couleur", 2 "&sans la couleur"
    std::vector<QAction*> mnuAffichage;   // 1 to 11
    std::vector<QAction*> mnuCouleur;     // 1 "&Système", 2 "&Blanc"
    std::vector<QAction*> mnuFenetre;     // 1 to 4, then the list of windows
    std::vector<QAction*> mnuAide;        // 1 to 7
    // The general pop-up menu of the drawing area.
    QMenu* mnuFlottantpopup = nullptr;
    QMenu* menuFlottantCouleur = nullptr;
    std::vector<QAction*> mnuFlottant;         // 1 to 7
    std::vector<QAction*> mnuFlottantCouleur;  // 1 "&Système", 2 "&Blanc"
    // The element pop-up: 1 "&Description...", 2 separator, 3 "&Accéder ..." (submenu
    // mnuReferenceListe, whose items in use are elementsReferenceListe from 1); and the access
    // pop-up of a reference written under an element, with its single item.
    QMenu* mnuFlottantElementPopup = nullptr;
    std::vector<QAction*> mnuFlottantElement;
    QMenu* mnuReferenceListe = nullptr;
    std::vector<QAction*> elementsReferenceListe;
    QMenu* mnuFlottantAccesPopup = nullptr;
    QAction* mnuFlottantAcces = nullptr;
    // The link pop-up of an element with one link of its own (a flow): 1 "&Description...",
    // 2 separator, 3 "&Accéder" (submenu mnuReferenceListeFlux with its single item).
    QMenu* mnuFlottantFluxPopup = nullptr;
    std::vector<QAction*> mnuFlottantFlux;
    QMenu* mnuReferenceListeFlux = nullptr;
    QAction* mnuReferenceListeFluxElement = nullptr;


    // ---- View state -----------------------------------------------------------------------
    EtatVue vue;
    std::int32_t lDecalageX = 0;
    std::int32_t lDecalageY = 0;
    bool bClippingX = false;
    bool bClippingY = false;
    bool bClippingXY = false;
    bool bDeplacementRectVuePossible = false;
    bool bDansDeplacementRectVue = false;
    bool bDeplacementRectVue = false;
    std::int32_t lXSouris = 0;
    std::int32_t lYSouris = 0;
    std::int32_t lXSourisAncien = 0;
    std::int32_t lYSourisAncien = 0;
    std::int32_t lXDepartSouris = 0;
    std::int32_t lYDepartSouris = 0;
    float fXSourisPhysique = 0.0f;
    float fYSourisPhysique = 0.0f;
    bool bBoutonGaucheEnfonce = false;
    bool bBoutonDroitEnfonce = false;
    bool bClicBoutonGauche = false;
    bool bClicBoutonDroit = false;
    bool bDeplacementBoutonGaucheEffectue = false;
    bool bDeplacementBoutonDroitEffectue = false;
    std::string strURL;
    std::int16_t nNbAccesMenuFlottant = 1;
    bool bBoutonControlEnfonce = false;
    // What lies under the pointer since its last move, and what the last right click was on.
    Survol survol;
    Survol survolMenuFlottant;
    // What lies under the pointer in the pane since its last move there.
    Survol survolPanneau;

    // The pointer shape shown over the drawing area.
    FormePointeur formePointeur() const { return forme_; }

    // ---- Commands (what the menus and keys do; public for the frame and the tests) --------
    // "&Zoom avant" (+1), "Vue &normale" (0), "Zoom &arrière" (-1); nothing at a limit or in
    // the overview. Every way to zoom lays the controls out again for the new step.
    void zoomAvant();
    void zoomNormal();
    void zoomArriere();
    // Zoom one step in (pas > 0) or out around a pixel of the drawing area, which keeps
    // showing the same logical point.
    void zoomerAutourDe(int pas, QPoint pixel);
    // The "Vue" button.
    void btnVue_Click();
    // Background colour: white or the system's button-face colour, for every open document
    // window, remembered in the settings file.
    void choisirCouleurFond(bool blanc);
    // The window menu: 1 tile horizontally, 2 vertically, 3 cascade, 4 arrange icons.
    void arrangerFenetres(int commande);
    // The enabled states of the zoom items (menu bar and pop-up).
    void mettreAJourEtatsZoom();
    // Prepares the general pop-up.
    void MettreAJourMenuFlottant();
    // Prepares the element pop-up for what the last right click was on (survolMenuFlottant).
    void MettreAJourMenuFlottantElement();
    // The caption of the access pop-up's item for the reference whose target is strURLRef.
    void MettreAJourMenuFlottantLiens(const std::string& strURLRef);
    // Prepares the link pop-up as the kind describes it.
    void MettreAJourMenuFlottantFluxLiens(const MenuLien& menu);
    // Lays the controls out for the window's size (normal view or overview).
    void Form_ReSize();
    // "&Imprimer" item i: 1 to 4 the whole document on one page, 6 and 7 the mosaic at the
    // current zoom; items 1, 3 and 6 in colour; 8 chooses the printer; 9 the print preview.
    // "&Copier" item i: 1 in colour, 2 without.
    void mnuFichierImprimer_Click(int item);
    void mnuEditionCopier_Click(int item);
    // A print job is running (the window cannot close meanwhile).
    bool impressionEnCours() const { return impressionEnCours_; }
    // Redraws the whole drawing area (and the pane beside it).
    void redessiner();

    // ---- References, description and properties -----------------------------------------
    // Sets the visited marks of the references that a visit (its target, and the folder
    // address of the document it was followed from) reached. True when a mark changed: the
    // caller repaints.
    bool MettreAJourDejaVisiter(const std::string& strURLEnCours, const std::string& strPath) override;
    // Item i (1-based, separators counted) of the element pop-up's "&Accéder ..." submenu:
    // follows the reference it stands for.
    void mnuReferenceListe_Click(int i);
    // The single item of the access pop-up: follows the reference the right click was on.
    void mnuFlottantAcces_Click();
    // The single item of the link pop-up's "&Accéder" submenu: follows the target the right
    // click was on.
    void mnuReferenceListeFlux_Click();
    // Shows the description of the element under the pointer (bDepuisMenu false: a left click)
    // or of the element whose pop-up was opened (true). True once shown and closed.
    bool EtablirDescription(bool bDepuisMenu);
    // The same for an element found elsewhere (the pane at the left of the drawing area).
    bool EtablirDescription(const Survol& element, bool bDepuisMenu);
    // "&Propriétés...": shows the document's title block. True once shown and closed.
    bool EtablirProprietes();
    // Whether the document has a title block for the properties dialog.
    bool aProprietes() const;

    // ---- Search ------------------------------------------------------------------------------
    // Brings an element of the search table into view: the window becomes the current document
    // (restored first when minimised), the element is scrolled to the middle of the drawing
    // area (not in the overview) and the pointer moves onto it; where the platform does not let
    // a program move the pointer, the element's outline flashes instead. Returns the element's
    // screen point, or none when the element is not in the document.
    std::optional<QPoint> PointerSurRechercher(const std::string& strType, std::int32_t nIndiceElt) override;
    // The last PointerSurRechercher moved the pointer (false: the element was marked instead).
    bool bPointeurDeplace = false;
    // The outline of the element the last PointerSurRechercher brought into view, in screen
    // pixels (a small square around its point when the kind gives no outline).
    QRect contourRecherche;
    QRect contourDernierRecherche() const override { return contourRecherche; }
    // The outline flashed by the last PointerSurRechercher that could not move the pointer
    // (pixels of the drawing area or of the pane), and whether it is still shown.
    QRect rectangleMarque;
    bool marqueVisible() const;

signals:
    // The window was activated (became fenDocumentCourant).
    void activee();

protected:
    // ---- Helpers ---------------------------------------------------------------------------
    // Converts a pixel of the drawing area to logical units with the current mapping.
    PointL versLogique(QPointF pixel) const;
    PointL versPhysique(PointL logique) const;
    // Shows a pointer shape over the drawing area.
    void definirFormePointeur(FormePointeur forme);
    // Gives a scroll bar its range, steps and value without running the scroll handler.
    void definirBarre(QScrollBar* barre, std::int32_t min, std::int32_t max, std::int32_t petitPas,
                      std::int32_t grandPas, std::int32_t valeur);
    // The window is the current document (always true without a frame).
    bool estDocumentCourant() const;
    // Overview: the view rectangle follows the pointer while the move is armed.
    void suivreRectangleVue();
    // Overview drag: start (press), step (move), drop (release), cancel (Escape).
    void commencerDeplacementRectVue();
    void etapeDeplacementRectVue();
    void deposerRectVue();
    void annulerDeplacementRectVue();
    // Whether the pointer (lXSouris, lYSouris) is inside the view rectangle (bounds included).
    bool pointeurDansRectangleVue() const;
    // Leaves or enters the overview.
    void entrerVue();
    void quitterVue();
    // Middle-button panning (normal view).
    bool panoramiqueEnCours() const { return panoramique_; }

    void resizeEvent(QResizeEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    bool event(QEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

    // The name under which the general pop-up reports its failures.
    static constexpr const char* TITRE_FLOTTANT = "mnuFlottantPopup_Click";

private:
    friend class ZoneDessin;

    void creerControles();
    void creerMenus();
    void chargerFenetre();
    void disposerControles();
    void peindre(QPaintEvent* evenement);
    void souris(QMouseEvent* evenement, GesteSouris geste);
    void molette(QWheelEvent* evenement, bool panneau = false);
    void defiler(bool vertical, int valeur);
    // The one zoom path: to step `indice`, keeping the logical point under `pixelFixe` (a pixel
    // of the drawing area) where it is on the screen when one is given.
    void zoomer(int indice, std::optional<QPoint> pixelFixe = std::nullopt);
    bool Form_KeyDown(QKeyEvent* evenement);
    bool Form_KeyUp(QKeyEvent* evenement);
    void mettreAJourMenusCouleur();
    void mettreAJourListeFenetres();
    void relierZoneMDI();
    void surSousFenetreActivee(QMdiSubWindow* sousFenetre);
    QMdiSubWindow* sousFenetreMdi() const;
    QRect rectangleElastiquePixels(const EtatVue& v) const;
    QRegion regionElastique(const EtatVue& v) const;
    void dessinerElastique(Surface& surface) const;
    void regleFermeture();
    // Pointer events of the drawing area (pixel position in the area), and of the pane.
    void picCadre_MouseDown(Qt::MouseButton bouton, Qt::KeyboardModifiers touches, QPointF position);
    void picCadre_MouseMove(Qt::MouseButtons boutons, Qt::KeyboardModifiers touches, QPointF position);
    void picCadre_MouseUp(Qt::MouseButton bouton, Qt::KeyboardModifiers touches, QPointF position);
    void picCadre_Click();
    void sourisPanneau(QMouseEvent* evenement, GesteSouris geste);
    // What lies under a pixel of the pane: status line, comment pop-up and pointer shape.
    void survolerPanneauEn(QPointF position);
    // The pointer shape and status line for what lies under the pointer.
    void appliquerSurvol(const Survol& s, QPointF position, QWidget* zone);
    void montrerCommentaire(const std::string& commentaire, QPointF position, QWidget* zone);
    void ouvrirMenu(QMenu* menu, QPointF position, QWidget* zone = nullptr);
    // Follows a reference chosen from a pop-up menu.
    void accederDepuisMenu(const std::string& cible);
    // The drawing context of this window's paints.
    ContexteDessin contexteDessin() const;
    void creerMenusElement();
    // Kinds' view state helpers.
    PointL origineVue() const { return vue.origine; }
    void definirOrigineVue(PointL o) { vue.origine = o; }
    double echelleDefilement() const { return document_->echelleDefilement(); }
    Mapping mappingCadre() const { return document_->mapping(vue); }
    void calculerRectangleVue() { document_->calculerRectangleVue(vue); }
    void peindrePanneau(QPaintEvent* evenement);
    // Reads the file into the view on another thread, the events of the program running
    // meanwhile; none when the reading was stopped.
    std::optional<ResultatOuverture> lireSansBloquer(const std::string& chemin);
    // Watching the file on disk (RechargementDocument.cpp).
    void surveillerFichier();
    void fichierModifie();
    void rechargerSiModifie();
    // Shows the document the reading of RechargerFichier gave; true when it replaced the one
    // shown.
    bool finirRechargement();

    DocumentKind kind_;
    std::unique_ptr<DocumentVue> document_;
    std::unique_ptr<Surface> mesure_;
    bool charge_ = false;
    QString tag_;
    FormePointeur forme_ = FormePointeur::Defaut;
    bool majBarres_ = false;       // scroll values set by the program: no scroll handling
    bool actif_ = false;           // the active child window of the frame
    bool fermee_ = false;          // the closing rules already ran
    bool premiereApparition_ = true;
    bool clicApresDepot_ = false;  // the release just dropped the view rectangle
    bool pressionDeplacement_ = false;  // the button down started dragging the view rectangle
    EtatVue vueDebutDeplacement_;  // the view rectangle as painted when the drag began
    RectL confinement_;            // where the pointer may go during the drag (logical units)
    bool panoramique_ = false;
    bool impressionEnCours_ = false;
    bool secondeCliqueDouble_ = false;  // the left button went down a second time for a double click
    QPoint departPanoramique_;
    QPoint valeursDepartPanoramique_;
    int resteMolette_ = 0;
    int resteMoletteH_ = 0;
    QPointer<QMdiArea> zoneMdi_;
    QPointer<QWidget> marque_;  // the flashing outline of a search match
    QList<QAction*> actionsListeFenetres_;
    // The reference (1-based in the element's list) of each item of the access submenu, indexed
    // like elementsReferenceListe; 0 for a separator.
    std::vector<std::int32_t> referencesMenuAcces_;
    // The file and its folder watched; the settling delay; what the file was when last read
    // (or last failed to read, so that a failure is reported once).
    QFileSystemWatcher* surveillance_ = nullptr;
    QTimer* minuterieRechargement_ = nullptr;
    std::string signatureFichier_;
    std::unique_ptr<LectureDocument> rechargement_;
};

}  // namespace orv
