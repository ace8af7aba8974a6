/*
 * Implements a document window: two drawing areas (the document and an optional side pane) pass
 * their paint, mouse and wheel events to the window, which lays them out with two scroll bars, a
 * "Vue" button and a message line. The constructor must build the controls, then the menus, then
 * apply the settings, because the settings step hides menu items and colours the areas. Nothing is
 * drawn or framed until OuvrirFichier has read a document without blocking and set charge_. After
 * that, MettreAJourCadre and defiler keep the bars and the view origin in step. Zooming, the
 * overview with its draggable rectangle, activation inside the MDI area and closing all work on
 * the shared `vue` state.
 */
#include "fenetres/document/FenetreDocument.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "app/Messages.h"
#include "app/Parametres.h"
#include "dialogues/ParametresAffichage.h"
#include "fenetres/dialogues/dlgParametres.h"
#include "platform/FichierParametres.h"
#include "docread/Nombres.h"
#include "navigation/Adresse.h"
#include "navigation/Visites.h"
#include "fenetres/dialogues/wndCommentaire.h"
#include "platform/Curseur.h"
#include "platform/Export.h"
#include "platform/FormesPointeur.h"
#include "platform/SurfaceQt.h"
#include "view/Outils.h"
#include "fenetres/document/FenetreDocumentInterne.h"
#include "fenetres/document/LectureDocument.h"
#include "fenetres/dialogues/dlgRechercher.h"
#include "fenetres/base/ServicesCadre.h"


namespace orv {

namespace fenetre {

// A font of the drawings as the window's own font.
QFont policeQt(const Police& p) {
    // The family goes through the drawing surface's name mapping, and the height is applied as
    // pixels, not points.
    QFont police(SurfaceQt::familleReelle(p.nom));
    police.setPixelSize(p.hauteur);
    police.setBold(p.gras);
    police.setItalic(p.italique);
    police.setUnderline(p.souligne);
    return police;
}

}  // namespace fenetre

using namespace fenetre;

// ---- Drawing area --------------------------------------------------------------------------------

ZoneDessin::ZoneDessin(FenetreDocument* fenetre, bool panneau)
    : QWidget(fenetre), fenetre_(fenetre), panneau_(panneau) {
    // The two areas differ only by this name and the panneau_ flag, which picks the handler for
    // every event they forward.
    setObjectName(panneau ? QStringLiteral("picPanneau") : QStringLiteral("picCadre"));
    // With the background filled, the Window colour that chargerFenetre and ChangerCouleurFond put
    // in the palette becomes the area's background.
    setAutoFillBackground(true);
    // Tracking sends moves without a pressed button too, so the pointer shape over the overview
    // rectangle can follow the mouse.
    setMouseTracking(true);
    // The main area takes the keyboard; creerControles then sets the pane's policy back to
    // NoFocus.
    setFocusPolicy(Qt::StrongFocus);
}

// Each area paints through the window, so both share the window's view state and drawing context.
void ZoneDessin::paintEvent(QPaintEvent* evenement) {
    if (panneau_)
        fenetre_->peindrePanneau(evenement);
    else
        fenetre_->peindre(evenement);
}
// Presses, moves and releases are each tagged with a gesture kind; the pane has its own handler.
void ZoneDessin::mousePressEvent(QMouseEvent* evenement) {
    panneau_ ? fenetre_->sourisPanneau(evenement, GesteSouris::Pression) : fenetre_->souris(evenement, GesteSouris::Pression);
}
void ZoneDessin::mouseMoveEvent(QMouseEvent* evenement) {
    panneau_ ? fenetre_->sourisPanneau(evenement, GesteSouris::Deplacement) : fenetre_->souris(evenement, GesteSouris::Deplacement);
}
void ZoneDessin::mouseReleaseEvent(QMouseEvent* evenement) {
    panneau_ ? fenetre_->sourisPanneau(evenement, GesteSouris::Relachement) : fenetre_->souris(evenement, GesteSouris::Relachement);
}
// A double click acts as one click: the second press of the pair is not a press, and the
// release that follows it is not a click.
void ZoneDessin::mouseDoubleClickEvent(QMouseEvent* evenement) {
    if (!panneau_) fenetre_->souris(evenement, GesteSouris::SecondePression);
}
// The wheel goes to one handler for both areas; the flag tells it which area turned it.
void ZoneDessin::wheelEvent(QWheelEvent* evenement) { fenetre_->molette(evenement, panneau_); }


// ---- Window ----------------------------------------------------------------------------------------

FenetreDocument::FenetreDocument(DocumentKind kind, std::unique_ptr<DocumentVue> document, QWidget* parent)
    : QWidget(parent), kind_(kind), document_(std::move(document)), mesure_(creerSurfaceMesure()) {
    // The window's own font uses the same conversion as the fonts of the drawings.
    setFont(policeQt(policeFenetre()));
    // The order matters: chargerFenetre hides menu items and colours picCadre and picPanneau, so
    // the controls and menus must already exist.
    creerControles();
    creerMenus();
    creerMenusElement();
    chargerFenetre();
    // The display flags of a new window come from the settings, or from the values a cancelled
    // parameters dialog of the kind put back.
    document_->prendreParametresAffichage(parametresNouvelleFenetre(kind_, parametres()));
    // The window is registered with the frame here and removed in the destructor and in
    // regleFermeture.
    if (ServicesCadre* cadre = servicesCadre()) cadre->enregistrerFenetre(this);
}

FenetreDocument::~FenetreDocument() {
    if (ServicesCadre* cadre = servicesCadre()) cadre->retirerFenetre(this);
}

void FenetreDocument::creerControles() {
    // The pane area stays hidden until disposerControles finds that the kind asks for a pane width
    // above zero.
    picCadre = new ZoneDessin(this);
    picPanneau = new ZoneDessin(this, true);
    picPanneau->setFocusPolicy(Qt::NoFocus);
    picPanneau->hide();
    hscCadre = new QScrollBar(Qt::Horizontal, this);
    hscCadre->setObjectName(QStringLiteral("hscCadre"));
    vscCadre = new QScrollBar(Qt::Vertical, this);
    vscCadre->setObjectName(QStringLiteral("vscCadre"));
    btnVue = new QPushButton(QStringLiteral("Vue"), this);
    btnVue->setObjectName(QStringLiteral("btnVue"));
    staMessage = new QLabel(this);
    staMessage->setObjectName(QStringLiteral("staMessage"));
    staMessage->setAlignment(Qt::AlignCenter);
    staMessage->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    staMessage->setTextFormat(Qt::PlainText);

    // The drawing area keeps the keyboard: the bars and the button never take it.
    for (QWidget* w : {static_cast<QWidget*>(hscCadre), static_cast<QWidget*>(vscCadre),
                       static_cast<QWidget*>(btnVue), static_cast<QWidget*>(staMessage)})
        w->setFocusPolicy(Qt::NoFocus);
    // Focus given to the window goes to the drawing area.
    setFocusProxy(picCadre);
    // The window sees the keys before its controls.
    for (QObject* o : {static_cast<QObject*>(this), static_cast<QObject*>(picCadre), static_cast<QObject*>(picPanneau),
                       static_cast<QObject*>(hscCadre),
                       static_cast<QObject*>(vscCadre), static_cast<QObject*>(btnVue)})
        o->installEventFilter(this);

    // Bar changes reach defiler, which ignores them while definirBarre is setting a bar.
    connect(hscCadre, &QScrollBar::valueChanged, this, [this](int v) { defiler(false, v); });
    connect(vscCadre, &QScrollBar::valueChanged, this, [this](int v) { defiler(true, v); });
    connect(btnVue, &QPushButton::clicked, this, [this] { btnVue_Click(); });
}


void FenetreDocument::chargerFenetre() {
    const Parametres& p = parametres();
    // Each menu item shown depends on a flag of the settings; items are hidden here, not removed.
    if (!p.gbPresenceMultiFenetres) menuFenetre->menuAction()->setVisible(false);
    // Items 6 and 7 of the File menu are always hidden, whatever the settings.
    mnuFichier[6]->setVisible(false);
    mnuFichier[7]->setVisible(false);
    if (!p.gbPresenceParametres) {
        mnuAffichage[10]->setVisible(false);
        mnuAffichage[11]->setVisible(false);
    }
    if (!p.gbPresenceCopier) {
        mnuEdition[1]->setVisible(false);
        mnuEdition[2]->setVisible(false);
    }
    if (p.gbPresenceMosaique) {
        // With the tiling option, print items 3 to 7 are shown in place of items 1 and 2.
        for (int i = 3; i <= 7; ++i) mnuImprimer[i]->setVisible(true);
        mnuImprimer[1]->setVisible(false);
        mnuImprimer[2]->setVisible(false);
    }

    // A new window starts outside the overview, at zoom step 0.
    vue.bVue = false;
    vue.changerZoom(0);

    for (QWidget* zone : {static_cast<QWidget*>(picCadre), static_cast<QWidget*>(picPanneau)}) {
        QPalette palette = zone->palette();
        // Because the areas fill their background, this palette colour is what shows behind the
        // drawing.
        palette.setColor(QPalette::Window, couleurQt(p.glCouleurFond));
        zone->setPalette(palette);
    }
    if (p.gbFondBlanc) {
        if (ServicesCadre* cadre = servicesCadre()) cadre->definirFondBlanc(true);
    }
    mettreAJourMenusCouleur();
    mettreAJourEtatsZoom();
    // The starting size is 640 by 440 pixels.
    resize(640, 440);
}

QList<QMenu*> FenetreDocument::menus() const { return {menuFichier, menuEdition, menuAffichage, menuFenetre, menuAide}; }

// Index 0 and any index past the end are ignored, as is an empty slot.
void FenetreDocument::afficherElementFichier(int i, bool visible) {
    if (i >= 1 && i < int(mnuFichier.size()) && mnuFichier[i]) mnuFichier[i]->setVisible(visible);
}

int FenetreDocument::AfficherMessage(const std::string& strMessage) {
    return proteger("AfficherMessage", 0, [&] {
        // The label was set to plain text, so markup in a message shows as written.
        staMessage->setText(QString::fromStdString(strMessage));
        return 0;
    });
}

std::string FenetreDocument::messageAffiche() const { return staMessage->text().toStdString(); }

void FenetreDocument::ChangerCouleurFond() {
    // Both areas take the colour currently in the settings, then both are redrawn.
    for (QWidget* zone : {static_cast<QWidget*>(picCadre), static_cast<QWidget*>(picPanneau)}) {
        QPalette palette = zone->palette();
        palette.setColor(QPalette::Window, couleurQt(parametres().glCouleurFond));
        zone->setPalette(palette);
    }
    redessiner();
}

bool FenetreDocument::EtablirParametres() {
    return proteger("EtablirParametres", false, [this] { return etablirParametres(*this); });
}

// In both the bar menu and the pop-up, the item for the current choice is disabled. For example,
// with a white background "Blanc" is greyed and "Système" can be chosen.
void FenetreDocument::mettreAJourMenusCouleur() {
    const bool blanc = parametres().gbFondBlanc;
    for (auto* liste : {&mnuCouleur, &mnuFlottantCouleur}) {
        (*liste)[1]->setEnabled(blanc);   // "&Système"
        (*liste)[2]->setEnabled(!blanc);  // "&Blanc"
    }
}

void FenetreDocument::choisirCouleurFond(bool blanc) {
    Parametres& p = parametres();
    p.gbFondBlanc = blanc;
    // The non-white choice takes the system button-face colour, not a fixed value.
    p.glCouleurFond = blanc ? BLANC : couleurFaceBouton();
    QList<FenetreDocument*> fenetres;
    if (ServicesCadre* cadre = servicesCadre()) fenetres = cadre->fenetresDocument();
    // The window is added when the frame does not list it, so the window that made the choice is
    // always updated.
    if (!fenetres.contains(this)) fenetres.append(this);
    for (FenetreDocument* f : fenetres) {
        f->ChangerCouleurFond();
        f->mettreAJourMenusCouleur();
    }
    // The choice is written to the settings file as "Blanc" or "Systeme", so it is read back by
    // later runs.
    SYS_EcrireEntreeFichierIni(cheminFichierParametres(), "Couleur", "Couleur de Fond", blanc ? "Blanc" : "Systeme");
}

// ---- Layout ------------------------------------------------------------------------------------------

void FenetreDocument::disposerControles() {
    // Lays out the controls from the window size. The pane sits on the left, the drawing area next
    // to it, the vertical bar to its right, the horizontal bar under it, and the button and
    // message on a bottom row. The results are also stored in `vue` for the kinds to use.
    const int a = width(), b = height();
    const int hs = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, hscCadre);
    const int vs = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vscCadre);
    const int bh = HAUTEUR_BOUTON_VUE, bw = LARGEUR_BOUTON_VUE;
    // The kind's pane takes the left of the area, at the width it asks for the zoom.
    const CapacitePanneau* panneau = charge_ ? document_->panneau() : nullptr;
    // The pane width is kept between 0 and a - LARGEUR_MINIMALE, so the drawing area always keeps
    // its minimum. It is 0 before loading or when the kind has no pane.
    const int p = panneau ? std::clamp(panneau->largeurPanneau(vue), 0, std::max(0, a - LARGEUR_MINIMALE)) : 0;
    int largeur = 0, hauteur = 0, hautBouton = 0;
    if (!vue.bVue) {
        // Example: a=600, vs=16, p=100 gives a width of 600-16-2-100 = 482, provided that is above
        // LARGEUR_MINIMALE.
        largeur = std::max(LARGEUR_MINIMALE, a - vs - 2 - p);
        // The height leaves room for the horizontal bar and the button row, overlapping them by 4
        // pixels, and never drops below 1.
        hauteur = b - hs - bh + 4;
        if (hauteur <= 1) hauteur = 1;
        // This works out to b - bh, the bottom row, unless the height was clamped to 1. For
        // example, b=400 puts the button at 400 - bh.
        hautBouton = hauteur + hs - 4;
    } else {
        // In the overview there are no bars, so the area takes all the width beside the pane and
        // the height above the button row.
        largeur = a - p < LARGEUR_MINIMALE + 1 ? LARGEUR_MINIMALE : a - p;
        hauteur = std::max(1, b - bh);
        hautBouton = hauteur;
    }
    picCadre->setGeometry(p, 0, largeur, hauteur);
    if (p > 0) {
        picPanneau->setGeometry(0, 0, p, hauteur);
        picPanneau->show();
    } else {
        picPanneau->hide();
    }
    btnVue->setGeometry(0, hautBouton, bw, bh);
    staMessage->setGeometry(bw, hautBouton, std::max(1, a - bw), bh);
    if (!vue.bVue) {
        // The vertical bar sits 2 pixels right of the area, one pixel above the top. The
        // horizontal bar overlaps the area's last row.
        vscCadre->setGeometry(p + largeur + 2, -1, vs, hauteur);
        hscCadre->setGeometry(p, hauteur - 1, largeur, hs);
        vue.lLargeurFenetre = largeur;
    } else {
        // In the overview the window width is still computed as if the bars were shown, with the
        // normal-view formula.
        vue.lLargeurFenetre = std::max(LARGEUR_MINIMALE, a - vs - 2 - p);
    }
    vue.lLargeurZone = largeur;
    vue.lHauteurZone = hauteur;
    // The drawing area stays above the bars it touches, so that its pixels can be moved.
    hscCadre->raise();
    vscCadre->raise();
    // The drawing area is raised last, so it sits above both bars.
    picCadre->raise();
}

void FenetreDocument::Form_ReSize() {
    proteger("Form_ReSize", [this] {
        // A minimized window, or one whose MDI sub-window is minimized, keeps its last layout
        // rather than one computed from a collapsed size.
        if (QMdiSubWindow* sous = sousFenetreMdi(); sous && sous->isMinimized()) return;
        if (isMinimized()) return;
        disposerControles();
        // The frame update redraws, since the area's size and the ranges may both have changed.
        MettreAJourCadre(false, true);
    });
}

void FenetreDocument::resizeEvent(QResizeEvent*) { Form_ReSize(); }

// ---- Painting --------------------------------------------------------------------------------------

void FenetreDocument::peindre(QPaintEvent* evenement) {
    // Each paint request is recorded on the area, along with a running count.
    picCadre->derniereZonePeinte = evenement->region();
    ++picCadre->nbPeintures;
    // The origin is captured first, so a shift caused by the frame update after the paint can be
    // detected.
    const PointL origineAvant = origineVue();
    protegerEnSilence([&] {
        // After a scroll only the strip that came into view is drawn. When the platform asks
        // for more than the strip (it could not move the pixels), the whole request is drawn.
        const int R = picCadre->width(), B = picCadre->height();
        std::optional<QRect> bande;
        // A strip is used only when exactly one axis scrolled. With both flags set, or neither,
        // the whole request is drawn.
        if (bClippingX != bClippingY)
            bande = rectangleQt(bClippingY ? bandeDecouverte(lDecalageY, true, R, B) : bandeDecouverte(lDecalageX, false, R, B));
        if (bande && !(evenement->region() - QRegion(*bande)).isEmpty()) bande.reset();
        QPainter painter(picCadre);
        if (bande) painter.setClipRect(*bande, Qt::IntersectClip);
        SurfaceQt surface(&painter);
        surface.definirFondTransparent(true);
        // The document is asked to draw only this rectangle, converted to an exclusive right and
        // bottom edge.
        const QRect zone = bande ? (*bande & evenement->rect()) : evenement->rect();
        if (charge_)
            document_->peindre(surface, vue, bDeplacementRectVue ? vueDebutDeplacement_ : vue,
                               RectL{zone.left(), zone.top(), zone.right() + 1, zone.bottom() + 1}, contexteDessin());
        if (bDeplacementRectVue) dessinerElastique(surface);
    });
    // The scroll flags last for one paint only; the next paint is drawn whole.
    bClippingX = bClippingY = bClippingXY = false;
    if (!vue.bVue) {
        // The frame update after a paint, as the kinds do it.
        protegerEnSilence([this] { MettreAJourCadre(false, false); });
        // The frame update moved the origin (a range shrank): the picture follows.
        if (!(origineVue() == origineAvant)) picCadre->update();
    }
}

void FenetreDocument::peindrePanneau(QPaintEvent* evenement) {
    protegerEnSilence([&] {
        // The pane has no strip logic: it always draws the full requested rectangle.
        CapacitePanneau* panneau = charge_ ? document_->panneau() : nullptr;
        if (!panneau) return;
        QPainter painter(picPanneau);
        SurfaceQt surface(&painter);
        surface.definirFondTransparent(true);
        const QRect zone = evenement->rect();
        panneau->peindrePanneau(surface, vue, RectL{zone.left(), zone.top(), zone.right() + 1, zone.bottom() + 1},
                                contexteDessin());
    });
}

ContexteDessin FenetreDocument::contexteDessin() const {
    // The context holds pointers to the window's own view, the settings and the measuring surface,
    // so it is valid only while the window lives.
    ContexteDessin c;
    c.vue = &vue;
    c.parametres = &parametres();
    c.surfaceMesure = mesure_.get();
    return c;
}

void FenetreDocument::redessiner() {
    picCadre->update();
    // The hidden pane is not asked to repaint.
    if (picPanneau->isVisible()) picPanneau->update();
}

// ---- Opening and the frame update ---------------------------------------------------------------

std::optional<ResultatOuverture> FenetreDocument::lireSansBloquer(const std::string& chemin) {
    // Reads the file while a local event loop keeps the application running until the reading
    // emits terminee. One single-shot timer raises the progress dialog after the delay, and a
    // second timer refreshes it every 100 ms. The lambdas capture locals by reference, so
    // everything is stopped and destroyed before returning.
    LectureDocument lecture(*document_, chemin);
    QEventLoop boucle;
    connect(&lecture, &LectureDocument::terminee, &boucle, &QEventLoop::quit);

    // The indicator comes only when the reading lasts; "Annuler" stops it.
    std::unique_ptr<QProgressDialog> indicateur;
    QTimer apparition;
    apparition.setSingleShot(true);
    QTimer suivi;
    suivi.setInterval(100);
    connect(&apparition, &QTimer::timeout, &boucle, [&] {
        // A reading that ends before the delay shows no dialog at all.
        if (lecture.finie()) return;
        indicateur = std::make_unique<QProgressDialog>(QApplication::activeWindow());
        indicateur->setObjectName(QStringLiteral("dlgAvancementOuverture"));
        indicateur->setWindowTitle(QStringLiteral("Ouverture"));
        indicateur->setLabelText(QStringLiteral("Lecture de %1…").arg(QFileInfo(QString::fromStdString(chemin)).fileName()));
        indicateur->setCancelButtonText(QStringLiteral("Annuler"));
        // The progress is in thousandths, matching lecture.milliemes().
        indicateur->setRange(0, 1000);
        indicateur->setMinimumDuration(0);
        indicateur->setAutoClose(false);
        indicateur->setAutoReset(false);
        // The other windows go on answering meanwhile.
        indicateur->setWindowModality(Qt::NonModal);
        indicateur->setValue(lecture.milliemes());
        // Cancelling both tells the reading to stop and ends the wait at once.
        connect(indicateur.get(), &QProgressDialog::canceled, &boucle, [&] {
            lecture.annuler();
            boucle.quit();
        });
        indicateur->show();
        suivi.start();
    });
    connect(&suivi, &QTimer::timeout, &boucle, [&] {
        if (indicateur) indicateur->setValue(lecture.milliemes());
    });
    apparition.start(delaiIndicateurOuverture());

    QApplication::setOverrideCursor(Qt::BusyCursor);
    // A reading that finished already is not waited for, since its terminee signal has passed and
    // exec would otherwise never return.
    if (!lecture.finie()) boucle.exec();
    QApplication::restoreOverrideCursor();
    suivi.stop();
    apparition.stop();
    // The timers are stopped before the dialog is destroyed, so suivi cannot touch a freed dialog.
    indicateur.reset();
    // Stopped by the person, or by the end of the program: nothing to show, nothing to say.
    if (!lecture.finie() || lecture.annulee()) return std::nullopt;
    // Failures are reported only for readings that ran to the end and were not cancelled.
    lecture.signalerEchecs();
    return lecture.resultat();
}

int& FenetreDocument::delaiIndicateurOuverture() {
    // A single static delay is shared by every window; callers can change it through the returned
    // reference.
    static int delai = DELAI_INDICATEUR_MS;
    return delai;
}

bool FenetreDocument::OuvrirFichier(const std::string& chemin) {
    return proteger("OuvrirFichier", false, [&]() -> bool {
        const std::optional<ResultatOuverture> resultat = lireSansBloquer(chemin);
        // The reader has shown its box, if any; a reading stopped says nothing.
        if (!resultat || !resultat->ok) return false;
        CurseurSablier sablier;
        // The caption is the document's text as it is (no placeholder of the toolkit in it).
        setWindowTitle(QString::fromStdString(document_->legende()).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
        definirTag(QString::fromUtf8(descriptionType(kind_).tag));
        strNomFichier = chemin;
        // Relative targets are resolved against the document's own folder; the visits made so
        // far mark the references that lead where they led.
        strURLPathCourant = dossierDocument(chemin);
        for (const Visite& v : listeVisites()) MettreAJourDejaVisiter(v.cible, v.chemin);
        // The properties item is enabled only when the document has properties.
        mnuFichier[5]->setEnabled(aProprietes());
        // charge_ must be set before MettreAJourCadre, which returns early without it, and before
        // Form_ReSize, so the pane width is part of the layout.
        charge_ = true;
        MettreAJourCadre(false, false);
        Form_ReSize();
        reinitialiserRechercheOuverte();
        surveillerFichier();
        return true;
    });
}

void FenetreDocument::MettreAJourCadre(bool bMAJRepere, bool bMAJGraphique) {
    // Before a document is loaded there are no ranges to compute.
    if (!charge_) return;
    proteger("MettreAJourCadre", [&] {
        // In the overview the origin is the one being shown or dragged.
        const PointL origine = origineVue();
        // The kind gets the current bar values and decides the new ranges, steps and values.
        const BarresDefilement barres = document_->calculerBarres(vue, hscCadre->value(), vscCadre->value(), bMAJRepere);
        const BarreDefilement& h = barres.horizontale;
        const BarreDefilement& v = barres.verticale;
        definirBarre(hscCadre, h.min, h.max, h.petitPas, h.grandPas, h.valeur);
        definirBarre(vscCadre, v.min, v.max, v.petitPas, v.grandPas, v.valeur);
        // In the overview the origin captured before the update is put back and the rectangle
        // recomputed from it.
        if (vue.bVue) {
            definirOrigineVue(origine);
            calculerRectangleVue();
        }
        if (bMAJGraphique) redessiner();
    });
}

// ---- Scrolling ----------------------------------------------------------------------------------------

PointL FenetreDocument::versLogique(QPointF pixel) const {
    // Pixel coordinates are bounded into 32-bit integers before mapping, so far-off positions
    // cannot overflow.
    return mappingCadre().versLogique({versEntier32Borne(pixel.x()), versEntier32Borne(pixel.y())});
}

PointL FenetreDocument::versPhysique(PointL logique) const { return mappingCadre().versPhysique(logique); }

void FenetreDocument::definirBarre(QScrollBar* barre, std::int32_t min, std::int32_t max, std::int32_t petitPas,
                                   std::int32_t grandPas, std::int32_t valeur) {
    // The scroll handler stays out of it: the caller sets the origin and redraws.
    const bool avant = majBarres_;
    majBarres_ = true;
    // An inverted range collapses to min (for example min 0 and max -5 give 0..0), and both steps
    // are at least 1.
    barre->setRange(min, std::max(min, max));
    barre->setSingleStep(std::max(1, petitPas));
    barre->setPageStep(std::max(1, grandPas));
    barre->setValue(valeur);
    // The previous flag is restored rather than cleared, so nested calls keep the outer caller's
    // suppression.
    majBarres_ = avant;
}

void FenetreDocument::defiler(bool vertical, int valeur) {
    // Values set by definirBarre are not scrolls; the caller handles the origin itself.
    if (majBarres_) return;
    // Each step goes on whatever became of the previous one.
    const Mapping avant = mappingCadre();
    protegerEnSilence([&] {
        PointL o = origineVue();
        (vertical ? o.y : o.x) = document_->origineDepuisValeur(vertical, valeur);
        definirOrigineVue(o);
    });
    // The shift is read from the two mappings, so that the moved pixels and the strip drawn
    // after them agree to the pixel.
    const Mapping apres = mappingCadre();
    const PointL p0 = avant.versPhysique({0, 0}), p1 = apres.versPhysique({0, 0});
    // Example: the logical origin was at pixel x=0 and is now at x=-20, so d=-20. The pixels move
    // 20 to the left and a 20-pixel strip on the right is revealed.
    const std::int32_t d = vertical ? p1.y - p0.y : p1.x - p0.x;
    (vertical ? lDecalageY : lDecalageX) = d;
    // With no pixel shift, nothing is moved or redrawn.
    if (d == 0) return;
    (vertical ? bClippingY : bClippingX) = true;
    protegerEnSilence([&] {
        picCadre->scroll(vertical ? 0 : d, vertical ? d : 0);
        const int R = picCadre->width(), B = picCadre->height();
        const QRect bande = rectangleQt(bandeDecouverte(d, vertical, R, B));
        // The repaint is synchronous, so the strip is drawn while the flag is still set.
        if (picCadre->isVisible()) picCadre->repaint(bande & picCadre->rect());
        // The pane scrolls vertically with the drawing.
        if (vertical && picPanneau->isVisible()) picPanneau->update();
    });
}

// ---- Zoom ------------------------------------------------------------------------------------------------

void FenetreDocument::mettreAJourEtatsZoom() {
    const bool vueGenerale = vue.bVue;
    // Every zoom item is disabled in the overview. Otherwise zoom in stops at ZOOM_MAX, zoom out
    // at ZOOM_MIN, and "normal" is enabled only away from step 0.
    const bool avant = !vueGenerale && vue.lIndiceZoom < EtatVue::ZOOM_MAX;
    const bool normal = !vueGenerale && vue.lIndiceZoom != 0;
    const bool arriere = !vueGenerale && vue.lIndiceZoom > EtatVue::ZOOM_MIN;
    mnuAffichage[1]->setEnabled(avant);
    mnuAffichage[2]->setEnabled(normal);
    mnuAffichage[3]->setEnabled(arriere);
    mnuFlottant[1]->setEnabled(avant);
    mnuFlottant[2]->setEnabled(normal);
    mnuFlottant[3]->setEnabled(arriere);
}

// Every way to zoom comes here: the items of the menu bar and of the pop-up, their keys, the
// wheel with Ctrl. The controls are laid out again for the new step (the kind's pane widens
// and narrows with the zoom, and the drawing area beside it), then the frame is updated and the
// whole picture drawn. With a pixel of the drawing area, the logical point under that pixel
// stays under the same point of the screen, wherever the area moved with the pane.
void FenetreDocument::zoomer(int indice, std::optional<QPoint> pixelFixe) {
    // Errors are reported under the name "mnuAffichage_Click" whatever started the zoom.
    proteger("mnuAffichage_Click", [&] {
        // Out-of-range steps and the current step are ignored, as is any zoom in the overview.
        if (vue.bVue || indice < EtatVue::ZOOM_MIN || indice > EtatVue::ZOOM_MAX || indice == vue.lIndiceZoom) return;
        std::optional<PointL> point;
        QPoint dansFenetre;
        if (pixelFixe) {
            point = versLogique(*pixelFixe);
            // The pointer is kept in window coordinates, because the drawing area itself may move
            // when the pane changes width.
            dansFenetre = picCadre->mapTo(this, *pixelFixe);
        }
        vue.changerZoom(indice);
        disposerControles();
        MettreAJourCadre(false, false);
        if (point) {
            // Move the origin so that the point comes back under the pointer.
            const QPoint pixel = picCadre->mapFrom(this, dansFenetre);
            const PointL ou = versPhysique(*point);
            const double z = vue.fRapportZoom;
            PointL o = origineVue();
            // Logical shift = pixel difference / zoom ratio. Example: the point now lands at pixel
            // 300, the pointer is at 200, z=2, so the origin moves by 50.
            o.x = versEntier32Borne(o.x + (ou.x - pixel.x()) / z);
            o.y = versEntier32Borne(o.y + (ou.y - pixel.y()) / z);
            // The new origin becomes bar values, clamped to the ranges. The origin is then derived
            // back from the clamped values, so the origin and the bars agree.
            const double s = echelleDefilement();
            const int vh = std::clamp(versEntier32Borne(o.x * s), hscCadre->minimum(), hscCadre->maximum());
            const int vv = std::clamp(versEntier32Borne(o.y * s), vscCadre->minimum(), vscCadre->maximum());
            definirBarre(hscCadre, hscCadre->minimum(), hscCadre->maximum(), hscCadre->singleStep(), hscCadre->pageStep(), vh);
            definirBarre(vscCadre, vscCadre->minimum(), vscCadre->maximum(), vscCadre->singleStep(), vscCadre->pageStep(), vv);
            definirOrigineVue({document_->origineDepuisValeur(false, vh), document_->origineDepuisValeur(true, vv)});
        }
        // Scroll flags from before the zoom are cleared, so the full redraw is not clipped to an
        // old strip.
        bClippingX = bClippingY = bClippingXY = false;
        redessiner();
    });
    mettreAJourEtatsZoom();
}

void FenetreDocument::zoomAvant() { zoomer(vue.lIndiceZoom + 1); }
void FenetreDocument::zoomNormal() { zoomer(0); }
void FenetreDocument::zoomArriere() { zoomer(vue.lIndiceZoom - 1); }

void FenetreDocument::zoomerAutourDe(int pas, QPoint pixel) {
    // Only the sign of the wheel step counts: one zoom step per call, however far the wheel
    // turned.
    if (pas == 0) return;
    zoomer(vue.lIndiceZoom + (pas > 0 ? 1 : -1), pixel);
}

// ---- Overview -----------------------------------------------------------------------------------------

void FenetreDocument::btnVue_Click() {
    proteger("btnVue_Click", [this] {
        if (vue.bVue)
            quitterVue();
        else
            entrerVue();
    });
}

void FenetreDocument::entrerVue() {
    // The drag flags are reset and the origin saved, so a cancelled drag can return to it.
    vue.bVue = true;
    bDeplacementRectVuePossible = bDansDeplacementRectVue = bDeplacementRectVue = false;
    vue.origineSauvee = origineVue();
    AfficherMessage(MESSAGE_VUE);
    vue.lLargeurFenetre = picCadre->width();
    // The bars are hidden before the layout, which gives the area their room in the overview.
    hscCadre->hide();
    vscCadre->hide();
    disposerControles();
    calculerRectangleVue();
    mettreAJourEtatsZoom();
    redessiner();
    picCadre->setFocus();
}

void FenetreDocument::quitterVue() {
    vue.bVue = false;
    bDeplacementRectVuePossible = bDansDeplacementRectVue = bDeplacementRectVue = false;
    AfficherMessage("");
    // The origin is read before layout and the frame update, which recompute the bars.
    PointL o = origineVue();
    disposerControles();
    hscCadre->show();
    vscCadre->show();
    // The ranges of the normal view, then the origin kept within them.
    MettreAJourCadre(false, false);
    const double s = echelleDefilement();
    const int vh = versEntier32Borne(o.x * s), vv = versEntier32Borne(o.y * s);
    const int bh = std::clamp(vh, hscCadre->minimum(), hscCadre->maximum());
    const int bv = std::clamp(vv, vscCadre->minimum(), vscCadre->maximum());
    // An axis changes its origin only when clamping moved its value, so an axis within range keeps
    // its exact origin.
    if (bh != vh) o.x = document_->origineDepuisValeur(false, bh);
    if (bv != vv) o.y = document_->origineDepuisValeur(true, bv);
    if (hscCadre->value() != bh)
        definirBarre(hscCadre, hscCadre->minimum(), hscCadre->maximum(), hscCadre->singleStep(), hscCadre->pageStep(), bh);
    if (vscCadre->value() != bv)
        definirBarre(vscCadre, vscCadre->minimum(), vscCadre->maximum(), vscCadre->singleStep(), vscCadre->pageStep(), bv);
    definirOrigineVue(o);
    mettreAJourEtatsZoom();
    redessiner();
    picCadre->setFocus();
}

bool FenetreDocument::pointeurDansRectangleVue() const {
    // The edges count as inside; the pointer and rectangle are both in logical units.
    return lXSouris >= vue.lGaucheVue && lXSouris <= vue.lDroiteVue && lYSouris >= vue.lHautVue &&
           lYSouris <= vue.lBasVue;
}

void FenetreDocument::suivreRectangleVue() {
    const bool dans = pointeurDansRectangleVue();
    // The shape changes on entering or leaving the rectangle, and is set again on each move inside
    // it.
    if (dans != bDansDeplacementRectVue) {
        bDansDeplacementRectVue = dans;
        definirFormePointeur(dans ? FormePointeur::Deplacer : FormePointeur::Defaut);
    } else if (dans) {
        definirFormePointeur(FormePointeur::Deplacer);
    }
}

QRect FenetreDocument::rectangleElastiquePixels(const EtatVue& v) const {
    const PointL a = versPhysique({v.lGaucheVue, v.lHautVue});
    const PointL b = versPhysique({v.lDroiteVue, v.lBasVue});
    // The corners are ordered after mapping, so the rectangle is valid even if the mapping flips
    // an axis.
    return QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)), QPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
}

// The four edges of the outline, where the rubber band changes pixels.
QRegion FenetreDocument::regionElastique(const EtatVue& v) const {
    // Each strip is 3 pixels wide, on an outline widened by one pixel, covering the dotted line on
    // either side of its edges.
    const QRect r = rectangleElastiquePixels(v).adjusted(-1, -1, 1, 1);
    QRegion region;
    region += QRect(r.left(), r.top(), r.width(), 3);
    region += QRect(r.left(), r.bottom() - 2, r.width(), 3);
    region += QRect(r.left(), r.top(), 3, r.height());
    region += QRect(r.right() - 2, r.top(), 3, r.height());
    return region;
}

void FenetreDocument::dessinerElastique(Surface& surface) const {
    // The saved state restores the surface when this function ends, so the inversion mode and pen
    // do not leak into later drawing.
    EtatSauve etat(surface);
    const Mapping m = mappingCadre();
    appliquerMapping(surface, m);
    surface.definirModeInversion(true);
    surface.choisirPlume({StylePlume::Pointille, 0, NOIR});
    surface.choisirBrosse({true, BLANC});
    surface.rectangle({vue.lGaucheVue, vue.lHautVue, vue.lDroiteVue, vue.lBasVue});
}

void FenetreDocument::commencerDeplacementRectVue() {
    // The start pointer and start view are kept; peindre uses the start view while the drag lasts.
    lXSourisAncien = lXSouris;
    lYSourisAncien = lYSouris;
    vueDebutDeplacement_ = vue;
    bDeplacementRectVue = true;
    pressionDeplacement_ = true;
    AfficherMessage(MESSAGE_ECHAPPEMENT);
    // The pointer stays where the rectangle stays inside the overview's extent.
    RectL c = document_->etendueDeplacementRectVue(vue, {lXSouris, lYSouris});
    // The extent is put in order, so the clamps in etapeDeplacementRectVue get a valid lower and
    // upper bound.
    if (c.gauche > c.droite) std::swap(c.gauche, c.droite);
    if (c.haut > c.bas) std::swap(c.haut, c.bas);
    confinement_ = c;
    // Only the outline's edges are repainted, not the whole picture.
    picCadre->update(regionElastique(vue));
}

void FenetreDocument::etapeDeplacementRectVue() {
    const QRegion ancienne = regionElastique(vue);
    // Example: the previous x is 100, the pointer is at 130 and the right limit is 120, so the
    // origin moves by 20, not 30.
    const std::int32_t x = std::clamp(lXSouris, confinement_.gauche, confinement_.droite);
    const std::int32_t y = std::clamp(lYSouris, confinement_.haut, confinement_.bas);
    PointL o = origineVue();
    o.x += x - lXSourisAncien;
    o.y += y - lYSourisAncien;
    definirOrigineVue(o);
    lXSourisAncien = x;
    lYSourisAncien = y;
    calculerRectangleVue();
    // Both the old and the new outline are repainted, so the old one is erased.
    picCadre->update(ancienne + regionElastique(vue));
}

void FenetreDocument::deposerRectVue() {
    definirFormePointeur(FormePointeur::Defaut);
    bDeplacementRectVue = false;
    bDeplacementRectVuePossible = false;
    bDansDeplacementRectVue = false;
    // Dropping keeps the dragged origin and leaves the overview with it.
    quitterVue();
}

void FenetreDocument::annulerDeplacementRectVue() {
    const QRegion ancienne = regionElastique(vue);
    definirFormePointeur(FormePointeur::Defaut);
    bDeplacementRectVuePossible = bDansDeplacementRectVue = bDeplacementRectVue = false;
    // Cancelling puts back the origin saved on entering, but stays in the overview.
    definirOrigineVue(vue.origineSauvee);
    calculerRectangleVue();
    AfficherMessage(MESSAGE_VUE);
    picCadre->update(ancienne + regionElastique(vue));
}


// ---- Activation and closing ------------------------------------------------------------------------------

QMdiSubWindow* FenetreDocument::sousFenetreMdi() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

void FenetreDocument::relierZoneMDI() {
    QMdiSubWindow* sous = sousFenetreMdi();
    QMdiArea* zone = sous ? sous->mdiArea() : nullptr;
    // Nothing changes while the window stays in the same area.
    if (zone == zoneMdi_) return;
    if (zoneMdi_) disconnect(zoneMdi_, nullptr, this, nullptr);
    zoneMdi_ = zone;
    if (zone) {
        connect(zone, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* s) { surSousFenetreActivee(s); });
        // An area that already has this window active will not signal it again, so the activation
        // is handled here.
        if (zone->activeSubWindow() == sous) surSousFenetreActivee(sous);
    }
}

void FenetreDocument::surSousFenetreActivee(QMdiSubWindow* sousFenetre) {
    // A null sub-window means the whole program lost the focus: no child changed.
    if (!sousFenetre) return;  // the whole program lost the focus: no child changed
    QMdiSubWindow* mienne = sousFenetreMdi();
    if (sousFenetre == mienne) {
        // Repeated activations of a window already active are ignored.
        if (actif_) return;
        actif_ = true;
        proteger("Form_Activate", [this] {
            ServicesCadre* cadre = servicesCadre();
            if (cadre && cadre->fenDocumentCourant() != this) cadre->definirDocumentCourant(this);
            // The strips of an earlier scroll are no business of this activation's paint.
            bClippingX = bClippingY = bClippingXY = false;
            reinitialiserRechercheOuverte();
        });
        emit activee();
    } else if (actif_) {
        actif_ = false;
        // With a document given on the command line and a single window allowed, a window that
        // loses the activation closes.
        ServicesCadre* cadre = servicesCadre();
        if (cadre && cadre->demarreAvecLigneDeCommande() && !parametres().gbPresenceMultiFenetres && mienne) {
            QPointer<QMdiSubWindow> cible(mienne);
            // The close waits until the activation signal is handled. The QPointer skips it if the
            // sub-window is already gone.
            QTimer::singleShot(0, this, [cible] {
                if (cible) cible->close();
            });
        }
    }
}

bool FenetreDocument::event(QEvent* evenement) {
    // The window can be placed in a sub-window after it is built, so the area link is checked
    // again each time its parent changes.
    if (evenement->type() == QEvent::ParentChange) relierZoneMDI();
    return QWidget::event(evenement);
}

void FenetreDocument::showEvent(QShowEvent* evenement) {
    QWidget::showEvent(evenement);
    relierZoneMDI();
    if (premiereApparition_) {
        premiereApparition_ = false;
        // A window shown in its own size starts in the middle of the frame.
        QMdiSubWindow* sous = sousFenetreMdi();
        if (sous && zoneMdi_ && !sous->isMaximized() && !sous->isMinimized()) {
            const QRect espace = zoneMdi_->viewport()->rect();
            // Example: an 800x600 viewport and a 640x440 sub-window give (80, 80). A sub-window
            // larger than the viewport goes to 0.
            sous->move(std::max(0, (espace.width() - sous->width()) / 2), std::max(0, (espace.height() - sous->height()) / 2));
        }
    }
}

void FenetreDocument::regleFermeture() {
    // The clean-up runs at most once, however many close events arrive.
    if (fermee_) return;
    fermee_ = true;
    protegerEnSilence([] { wndCommentaire::Fermer(); });
    ServicesCadre* cadre = servicesCadre();
    if (cadre && cadre->fenDocumentCourant() == this) {
        // Another open document takes over: the last one that was active.
        FenetreDocument* autre = nullptr;
        const QList<FenetreDocument*> documents = cadre->fenetresDocument();
        if (zoneMdi_) {
            const QList<QMdiSubWindow*> historique = zoneMdi_->subWindowList(QMdiArea::ActivationHistoryOrder);
            // The activation history is walked from its end, and the first other document the
            // frame still lists takes over.
            for (auto it = historique.rbegin(); it != historique.rend() && !autre; ++it) {
                auto* doc = qobject_cast<FenetreDocument*>((*it)->widget());
                if (doc && doc != this && documents.contains(doc)) autre = doc;
            }
        }
        // With no history match, the first other document in the frame's list is used.
        for (FenetreDocument* doc : documents)
            if (!autre && doc != this) autre = doc;
        if (!autre) {
            cadre->definirDocumentCourant(nullptr);
        } else {
            if (QMdiSubWindow* sous = cadre->sousFenetre(autre)) {
                if (sous->isMinimized()) sous->showNormal();
                if (QMdiArea* zone = sous->mdiArea()) zone->setActiveSubWindow(sous);
            }
            autre->setFocus();
            cadre->definirDocumentCourant(autre);
        }
    }
    // The tag is cleared and the window unregistered, whether or not it was the current document.
    definirTag(QString());
    if (cadre) cadre->retirerFenetre(this);
    protegerEnSilence([] { reinitialiserRechercheOuverte(); });
}

void FenetreDocument::closeEvent(QCloseEvent* evenement) {
    // The pages being printed draw this window's document.
    if (impressionEnCours_) {
        // The close is refused while printing; the window stays open and its clean-up is not run.
        evenement->ignore();
        return;
    }
    regleFermeture();
    evenement->accept();
}


}  // namespace orv
