/*
 * Hosts one document in a window: a drawing area, an optional pane on its left, two scroll bars,
 * the "Vue" button, a status label, the menus and the pop-ups. ZoneDessin forwards paint, mouse
 * and wheel events to the window, which passes them to the DocumentVue in document_ together with
 * the EtatVue vue holding zoom, origin and overview flags. A scroll moves the drawn pixels and
 * repaints only the uncovered strip, flagged by bClippingX or bClippingY until the next paint. The
 * overview (vue.bVue) hides the bars and lets the view rectangle be dragged once the space bar
 * arms it. Nothing is laid out, drawn or hit-tested by the kind until OuvrirFichier sets charge_.
 */
#include "view/fenetres/FenetreDocument.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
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
#include "docread/Nombres.h"
#include "navigation/fenetres/wndCommentaire.h"
#include "platform/Curseur.h"
#include "platform/Export.h"
#include "platform/SurfaceQt.h"
#include "view/Outils.h"
#include "view/fenetres/ServicesCadre.h"

namespace orv {

namespace {

// A strip in device pixels as the rectangle the drawing area repaints and clips to (its far
// corners included, a pixel to spare beside the strip).
QRect rectangleQt(const RectL& r) { return QRect(QPoint(r.gauche, r.haut), QPoint(r.droite, r.bas)); }

// Status texts of the overview: the first is shown on entering it and after an Escape, the second
// while its rectangle is being dragged.
constexpr const char* MESSAGE_VUE = "<Appuyez sur la barre d'espace pour pouvoir déplacer la vue>";
constexpr const char* MESSAGE_ECHAPPEMENT = "<Appuyez sur la touche d'échappement (escape) pour annuler le déplacement>";

// Size of the "Vue" button; the status line has its height.
constexpr int LARGEUR_BOUTON_VUE = 48;
// disposerControles puts the button and the status label side by side on one row under the
// drawing, both this height.
constexpr int HAUTEUR_BOUTON_VUE = 20;
// Narrowest drawing area.
constexpr int LARGEUR_MINIMALE = 26;

// Only the red, green and blue parts are used, so the colour is opaque.
QColor couleurQt(Couleur c) { return QColor(rougeDe(c), vertDe(c), bleuDe(c)); }

QString texteQ(const char* utf8) { return QString::fromUtf8(utf8); }

// A font of the drawings as the window's own font.
QFont policeQt(const Police& p) {
    // The family name goes through SurfaceQt::familleReelle, and the height is set in pixels, not
    // points.
    QFont police(SurfaceQt::familleReelle(p.nom));
    police.setPixelSize(p.hauteur);
    police.setBold(p.gras);
    police.setItalic(p.italique);
    police.setUnderline(p.souligne);
    return police;
}

// A text of the document as a menu caption: its "&" are shown, not taken as accelerators.
QString libelleMenu(const std::string& texte) { return QString::fromStdString(texte).replace('&', QStringLiteral("&&")); }

// Status text of the overview when the pointer rests on no element.
constexpr const char* MESSAGE_VUE_SURVOL = "<Appuyer sur la barre d'espace pour pouvoir déplacer la vue>";

// A menu item: caption, shortcut, visible.
QAction* ajouterElement(QMenu* menu, std::vector<QAction*>& liste, const char* libelle,
                        const QList<QKeySequence>& raccourcis = {}) {
    QAction* a = menu->addAction(texteQ(libelle));
    if (!raccourcis.isEmpty()) a->setShortcuts(raccourcis);
    // Every action is also pushed on liste, and each list starts with a null entry, so the first
    // item is index 1. The fixed indices used elsewhere in this file depend on this order.
    liste.push_back(a);
    return a;
}

// Separators take an index too, so they count in the numbering of the items after them.
QAction* ajouterSeparateur(QMenu* menu, std::vector<QAction*>& liste) {
    QAction* a = menu->addSeparator();
    liste.push_back(a);
    return a;
}

// An item that exists in the menu but is never shown.
QAction* ajouterCache(QMenu* menu, std::vector<QAction*>& liste) {
    // Hidden, disabled placeholders hold the indices of the items after them. In the View menu the
    // four at 4 to 7 put the separator at 8, the colour submenu at 9 and Paramètres at 11.
    QAction* a = menu->addAction(QString());
    a->setVisible(false);
    a->setEnabled(false);
    liste.push_back(a);
    return a;
}

// ---- Pointer shapes --------------------------------------------------------------------------

// The arrow of the pointer shapes that point at a glyph, drawn at the top-left corner.
void dessinerFleche(QPainter& p) {
    // A white arrow outlined in black, with its tip at (1,1). creerCurseur leaves the hot spot at
    // 0,0 for every glyph shape.
    QPainterPath fleche;
    fleche.moveTo(1, 1);
    fleche.lineTo(1, 17);
    fleche.lineTo(5, 13);
    fleche.lineTo(8, 20);
    fleche.lineTo(11, 19);
    fleche.lineTo(8, 12);
    fleche.lineTo(13, 12);
    fleche.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(fleche);
}

// A glyph box with a plus or a minus sign (and, for the whole subtree, a second box behind).
void dessinerCase(QPainter& p, QRect boite, bool plus) {
    // The minus bar crosses the box centre, inset 3 pixels from the left and 2 from the right; the
    // plus adds a vertical bar with the same insets.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(boite);
    const int cx = boite.center().x(), cy = boite.center().y();
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(boite.left() + 3, cy, boite.right() - 2, cy);
    if (plus) p.drawLine(cx, boite.top() + 3, cx, boite.bottom() - 2);
}

// Draws the shape on a transparent 32×32 pixmap, and only the hand is antialiased. Defaut returns
// the system arrow and never uses the pixmap.
QCursor creerCurseur(FormePointeur forme) {
    QPixmap image(32, 32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, forme == FormePointeur::Main);
    int xChaud = 0, yChaud = 0;
    switch (forme) {
        case FormePointeur::Main: {
            // A hand pointing up with its index finger; the fingertip is the hot spot.
            QPainterPath main;
            main.addRoundedRect(QRectF(9, 2, 5, 15), 2.5, 2.5);        // index
            main.addRoundedRect(QRectF(14, 9, 4.5, 9), 2, 2);          // middle finger
            main.addRoundedRect(QRectF(18.5, 10, 4.5, 8), 2, 2);       // ring finger
            main.addRoundedRect(QRectF(23, 11, 4, 7), 2, 2);           // little finger
            main.addRoundedRect(QRectF(9, 14, 18, 14), 4, 4);          // palm
            QPainterPath pouce;
            pouce.moveTo(10, 20);
            pouce.lineTo(5, 15);
            pouce.cubicTo(3, 13, 1, 16, 3, 18);
            pouce.lineTo(10, 27);
            pouce.closeSubpath();
            // The thumb is merged with the fingers and the palm, so one outline goes round the
            // whole hand. The three short lines after it mark the gaps between the fingers.
            main = main.united(pouce).simplified();
            p.setPen(QPen(Qt::black, 1.2));
            p.setBrush(Qt::white);
            p.drawPath(main);
            p.setPen(QPen(Qt::black, 1));
            p.drawLine(QPointF(14, 17), QPointF(14, 20));
            p.drawLine(QPointF(18.5, 17), QPointF(18.5, 20));
            p.drawLine(QPointF(23, 17), QPointF(23, 20));
            xChaud = 11;
            yChaud = 2;
            break;
        }
        case FormePointeur::Deplacer: {
            // Four arrows around the centre, the hot spot.
            QPainterPath croix;
            // Each arrow is one polygon: its tip is 14 pixels out along dir, it widens to ±5 at 8
            // pixels, then narrows to a ±2 shaft back to the centre. The four arrows are merged
            // with a 5×5 square at the centre.
            const QPointF c(15.5, 15.5);
            auto fleche = [&](QPointF dir) {
                QPointF n(-dir.y(), dir.x());
                QPolygonF pointe;
                pointe << c + dir * 14 << c + dir * 8 + n * 5 << c + dir * 8 + n * 2 << c + n * 2 - dir * 0
                       << c - n * 2 << c + dir * 8 - n * 2 << c + dir * 8 - n * 5;
                croix.addPolygon(pointe);
                croix.closeSubpath();
            };
            fleche({1, 0});
            fleche({-1, 0});
            fleche({0, 1});
            fleche({0, -1});
            croix.addRect(QRectF(c.x() - 2.5, c.y() - 2.5, 5, 5));
            croix = croix.simplified();
            p.setPen(QPen(Qt::white, 1));
            p.setBrush(Qt::black);
            p.drawPath(croix);
            xChaud = 15;
            yChaud = 15;
            break;
        }
        case FormePointeur::Deployer:
            dessinerFleche(p);
            dessinerCase(p, QRect(14, 14, 14, 14), true);
            break;
        case FormePointeur::Replier:
            dessinerFleche(p);
            dessinerCase(p, QRect(14, 14, 14, 14), false);
            break;
        case FormePointeur::DeployerTout:
            dessinerFleche(p);
            // The whole-subtree glyph: one box further up and right is drawn first, and the front
            // box is drawn over it.
            dessinerCase(p, QRect(17, 11, 13, 13), true);
            dessinerCase(p, QRect(13, 16, 13, 13), true);
            break;
        case FormePointeur::Defaut:
            return QCursor(Qt::ArrowCursor);
    }
    // The painter is ended before the pixmap is handed to QCursor.
    p.end();
    return QCursor(image, xChaud, yChaud);
}

}  // namespace

// Each shape is built on its first request and kept in a function-local table for the life of the
// program; later calls return the stored cursor.
QCursor FenetreDocument::curseur(FormePointeur forme) {
    static QHash<int, QCursor> curseurs;
    auto it = curseurs.find(int(forme));
    if (it == curseurs.end()) it = curseurs.insert(int(forme), creerCurseur(forme));
    return it.value();
}

// ---- Drawing area --------------------------------------------------------------------------------

ZoneDessin::ZoneDessin(FenetreDocument* fenetre, bool panneau)
    : QWidget(fenetre), fenetre_(fenetre), panneau_(panneau) {
    // The object name tells the two areas apart. Mouse tracking gives move events with no button
    // pressed, which the hover handling needs, and StrongFocus lets the area take the keyboard.
    setObjectName(panneau ? QStringLiteral("picPanneau") : QStringLiteral("picCadre"));
    setAutoFillBackground(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

// Both areas paint through the window, which holds the document and the view state; the pane has
// its own paint path.
void ZoneDessin::paintEvent(QPaintEvent* evenement) {
    if (panneau_)
        fenetre_->peindrePanneau(evenement);
    else
        fenetre_->peindre(evenement);
}
void ZoneDessin::mousePressEvent(QMouseEvent* evenement) {
    // The kind codes are 0 press, 1 move and 2 release, plus 3 below for the second press of a
    // double click; souris and sourisPanneau switch on these codes.
    panneau_ ? fenetre_->sourisPanneau(evenement, 0) : fenetre_->souris(evenement, 0);
}
void ZoneDessin::mouseMoveEvent(QMouseEvent* evenement) {
    panneau_ ? fenetre_->sourisPanneau(evenement, 1) : fenetre_->souris(evenement, 1);
}
void ZoneDessin::mouseReleaseEvent(QMouseEvent* evenement) {
    panneau_ ? fenetre_->sourisPanneau(evenement, 2) : fenetre_->souris(evenement, 2);
}
// A double click acts as one click: the second press of the pair is not a press, and the
// release that follows it is not a click.
void ZoneDessin::mouseDoubleClickEvent(QMouseEvent* evenement) {
    // Only the drawing area reports a double click; the pane ignores it.
    if (!panneau_) fenetre_->souris(evenement, 3);
}
// Both areas share the window's one wheel handler.
void ZoneDessin::wheelEvent(QWheelEvent* evenement) { fenetre_->molette(evenement); }

// ---- Window ----------------------------------------------------------------------------------------

FenetreDocument::FenetreDocument(DocumentKind kind, std::unique_ptr<DocumentVue> document, QWidget* parent)
    : QWidget(parent), kind_(kind), document_(std::move(document)), mesure_(creerSurfaceMesure()) {
    // The controls are made before the menus, and both before chargerFenetre, which addresses menu
    // items by index and sets the areas' palettes.
    setFont(policeQt(policeFenetre()));
    creerControles();
    creerMenus();
    creerMenusElement();
    chargerFenetre();
    // The display flags of a new window come from the settings.
    document_->prendreParametresAffichage(parametres());
    // The window is registered with the frame once fully built; without a frame, this is skipped.
    if (ServicesCadre* cadre = servicesCadre()) cadre->enregistrerFenetre(this);
}

FenetreDocument::~FenetreDocument() {
    if (ServicesCadre* cadre = servicesCadre()) cadre->retirerFenetre(this);
}

void FenetreDocument::creerControles() {
    // picCadre is the drawing area. picPanneau is the pane on its left, hidden until
    // disposerControles gives it a width.
    picCadre = new ZoneDessin(this);
    picPanneau = new ZoneDessin(this, true);
    // The pane never takes the keyboard.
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
    // Plain text, so a message with markup characters is shown as written.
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

    // A value change made by the user or by triggerAction reaches defiler; defiler ignores changes
    // made through definirBarre while majBarres_ is set.
    connect(hscCadre, &QScrollBar::valueChanged, this, [this](int v) { defiler(false, v); });
    connect(vscCadre, &QScrollBar::valueChanged, this, [this](int v) { defiler(true, v); });
    connect(btnVue, &QPushButton::clicked, this, [this] { btnVue_Click(); });
}

// Each menu keeps a parallel list of its actions, null at index 0, and fixed indices address items
// through it here, in chargerFenetre, mettreAJourEtatsZoom and MettreAJourMenuFlottant. Adding or
// removing an item shifts every index after it.
void FenetreDocument::creerMenus() {
    // "&Fichier"
    menuFichier = new QMenu(QStringLiteral("&Fichier"), this);
    mnuFichier.assign(1, nullptr);
    QAction* ouvrir = ajouterElement(menuFichier, mnuFichier, "&Ouvrir...", {QKeySequence(Qt::CTRL | Qt::Key_O)});
    ajouterSeparateur(menuFichier, mnuFichier);
    menuImprimer = new QMenu(QStringLiteral("&Imprimer"), this);
    menuFichier->addMenu(menuImprimer);
    mnuFichier.push_back(menuImprimer->menuAction());
    ajouterSeparateur(menuFichier, mnuFichier);
    ajouterElement(menuFichier, mnuFichier, "&Propriétés...");
    ajouterSeparateur(menuFichier, mnuFichier);
    ajouterElement(menuFichier, mnuFichier, "&Rechercher", {QKeySequence(Qt::CTRL | Qt::Key_F)});
    ajouterSeparateur(menuFichier, mnuFichier);
    // Indices in mnuFichier: 1 Open, 3 the print submenu, 5 Properties, 7 Search and 9 Quit, with
    // separators at 2, 4, 6 and 8.
    QAction* quitter = ajouterElement(menuFichier, mnuFichier, "&Quitter");

    mnuImprimer.assign(1, nullptr);
    ajouterElement(menuImprimer, mnuImprimer, "&Avec interprétation de la couleur");
    ajouterElement(menuImprimer, mnuImprimer, "&Sans interprétation de la couleur", {QKeySequence(Qt::CTRL | Qt::Key_P)});
    ajouterElement(menuImprimer, mnuImprimer, "Vue avec interprétation de la couleur");
    ajouterElement(menuImprimer, mnuImprimer, "Vue sans interprétation de la couleur");
    ajouterSeparateur(menuImprimer, mnuImprimer);
    ajouterElement(menuImprimer, mnuImprimer, "Mosaïque avec interprétation de la couleur");
    ajouterElement(menuImprimer, mnuImprimer, "Mosaïque sans interprétation de la couleur");
    ajouterElement(menuImprimer, mnuImprimer, "&Choisir l'imprimante");
    // Item 8, the printer choice, is hidden and disabled. Items 3 to 7 (the view and mosaic
    // variants and their separator) are hidden here; chargerFenetre shows them under the mosaic
    // setting and then hides 1 and 2.
    mnuImprimer[8]->setVisible(false);
    mnuImprimer[8]->setEnabled(false);
    for (int i = 3; i <= 7; ++i) mnuImprimer[i]->setVisible(false);

    // Printing, the properties and the search come with their own windows; until then their
    // items are there but cannot be chosen.
    menuImprimer->menuAction()->setEnabled(false);
    // Items 1 to 7 are disabled as well; item 8 already is.
    for (int i = 1; i <= 7; ++i) mnuImprimer[i]->setEnabled(false);
    // In mnuFichier, 5 is Properties and 7 is Search.
    mnuFichier[5]->setEnabled(false);
    mnuFichier[7]->setEnabled(false);

    // Opening and quitting go through the frame; with no frame they do nothing.
    connect(ouvrir, &QAction::triggered, this, [] {
        proteger("mnuFichier_Click", [] {
            if (ServicesCadre* cadre = servicesCadre()) cadre->Ouvrir();
        });
    });
    connect(quitter, &QAction::triggered, this, [] {
        proteger("mnuFichier_Click", [] {
            if (ServicesCadre* cadre = servicesCadre()) cadre->FermerTout();
        });
    });

    // "&Edition"
    menuEdition = new QMenu(QStringLiteral("&Edition"), this);
    mnuEdition.assign(1, nullptr);
    menuCopier = new QMenu(QStringLiteral("&Copier"), this);
    menuEdition->addMenu(menuCopier);
    mnuEdition.push_back(menuCopier->menuAction());
    ajouterSeparateur(menuEdition, mnuEdition);
    ajouterElement(menuEdition, mnuEdition, "&Rechercher", {QKeySequence(Qt::Key_F3)});
    mnuCopier.assign(1, nullptr);
    ajouterElement(menuCopier, mnuCopier, "&avec la couleur", {QKeySequence(Qt::CTRL | Qt::Key_C)});
    ajouterElement(menuCopier, mnuCopier, "&sans la couleur");
    menuCopier->menuAction()->setEnabled(false);
    for (int i = 1; i <= 2; ++i) mnuCopier[i]->setEnabled(false);
    // Item 3 of mnuEdition is Search (F3); 1 is the Copy submenu and 2 its separator.
    mnuEdition[3]->setEnabled(false);

    // "&Affichage"
    menuAffichage = new QMenu(QStringLiteral("&Affichage"), this);
    mnuAffichage.assign(1, nullptr);
    // Besides the usual Ctrl+plus and Ctrl+equal, Ctrl+Z zooms in. Ctrl+A zooms out, and Ctrl+N or
    // Ctrl+0 goes back to index 0.
    QAction* zoomPlus = ajouterElement(menuAffichage, mnuAffichage, "&Zoom avant",
                                       {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Plus),
                                        QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    QAction* zoomNul = ajouterElement(menuAffichage, mnuAffichage, "Vue &normale",
                                      {QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::CTRL | Qt::Key_0)});
    QAction* zoomMoins = ajouterElement(menuAffichage, mnuAffichage, "Zoom &arrière",
                                        {QKeySequence(Qt::CTRL | Qt::Key_A), QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    for (int i = 4; i <= 7; ++i) ajouterCache(menuAffichage, mnuAffichage);
    ajouterSeparateur(menuAffichage, mnuAffichage);
    menuCouleur = new QMenu(QStringLiteral("&Couleur"), this);
    menuAffichage->addMenu(menuCouleur);
    mnuAffichage.push_back(menuCouleur->menuAction());
    ajouterSeparateur(menuAffichage, mnuAffichage);
    ajouterElement(menuAffichage, mnuAffichage, "&Paramètres...");
    mnuAffichage[11]->setEnabled(false);  // comes with the display parameters dialog
    mnuCouleur.assign(1, nullptr);
    QAction* systeme = ajouterElement(menuCouleur, mnuCouleur, "&Système");
    QAction* blanc = ajouterElement(menuCouleur, mnuCouleur, "&Blanc");

    // The menu-bar zooms pass true, so zoomer also redoes the layout; the pop-up zooms below pass
    // false.
    connect(zoomPlus, &QAction::triggered, this, [this] { zoomer(vue.lIndiceZoom + 1, true); });
    connect(zoomNul, &QAction::triggered, this, [this] { zoomer(0, true); });
    connect(zoomMoins, &QAction::triggered, this, [this] { zoomer(vue.lIndiceZoom - 1, true); });
    connect(systeme, &QAction::triggered, this,
            [this] { proteger("mnuAffichage_Click", [this] { choisirCouleurFond(false); }); });
    connect(blanc, &QAction::triggered, this,
            [this] { proteger("mnuAffichage_Click", [this] { choisirCouleurFond(true); }); });
    // The enabled states are recomputed each time the menu opens, from the current zoom and
    // overview mode.
    connect(menuAffichage, &QMenu::aboutToShow, this, [this] { mettreAJourEtatsZoom(); });

    // "Fe&nêtre"
    menuFenetre = new QMenu(QStringLiteral("Fe&nêtre"), this);
    mnuFenetre.assign(1, nullptr);
    QAction* horizontale = ajouterElement(menuFenetre, mnuFenetre, "Mosaïque &horizontale");
    QAction* verticale = ajouterElement(menuFenetre, mnuFenetre, "Mosaïque &verticale");
    QAction* cascade = ajouterElement(menuFenetre, mnuFenetre, "&En cascade");
    QAction* icones = ajouterElement(menuFenetre, mnuFenetre, "&Réorganiser les icônes");
    // The numbers 1 horizontal, 2 vertical, 3 cascade and 4 icons select the branches of
    // arrangerFenetres.
    connect(horizontale, &QAction::triggered, this, [this] { arrangerFenetres(1); });
    connect(verticale, &QAction::triggered, this, [this] { arrangerFenetres(2); });
    connect(cascade, &QAction::triggered, this, [this] { arrangerFenetres(3); });
    connect(icones, &QAction::triggered, this, [this] { arrangerFenetres(4); });
    // The list of windows after item 4 is rebuilt each time the menu opens.
    connect(menuFenetre, &QMenu::aboutToShow, this, [this] { mettreAJourListeFenetres(); });

    // "&?"
    menuAide = new QMenu(QStringLiteral("&?"), this);
    mnuAide.assign(1, nullptr);
    QAction* index = ajouterElement(menuAide, mnuAide, "&Index", {QKeySequence(Qt::Key_F1)});
    QAction* utiliser = ajouterElement(menuAide, mnuAide, "&Utiliser l'aide");
    // These placeholders keep the separator at 6 and About at 7.
    for (int i = 3; i <= 5; ++i) ajouterCache(menuAide, mnuAide);
    ajouterSeparateur(menuAide, mnuAide);
    QAction* apropos = ajouterElement(menuAide, mnuAide, "&A propos...");
    connect(index, &QAction::triggered, this, [] {
        proteger("mnuAide_Click", [] {
            if (ServicesCadre* cadre = servicesCadre()) cadre->ouvrirAide();
        });
    });
    connect(utiliser, &QAction::triggered, this, [] {
        proteger("mnuAide_Click", [] {
            if (ServicesCadre* cadre = servicesCadre()) cadre->aideSurAide();
        });
    });
    connect(apropos, &QAction::triggered, this, [] {
        proteger("mnuAbout_Click", [] {
            if (ServicesCadre* cadre = servicesCadre()) cadre->aPropos();
        });
    });

    // The general pop-up of the drawing area.
    mnuFlottantpopup = new QMenu(this);
    mnuFlottantpopup->setObjectName(QStringLiteral("mnuFlottantpopup"));
    mnuFlottant.assign(1, nullptr);
    QAction* fPlus = ajouterElement(mnuFlottantpopup, mnuFlottant, "&Zoom avant");
    QAction* fNul = ajouterElement(mnuFlottantpopup, mnuFlottant, "Zoom &normal");
    QAction* fMoins = ajouterElement(mnuFlottantpopup, mnuFlottant, "Zoom &arrière");
    ajouterSeparateur(mnuFlottantpopup, mnuFlottant);
    menuFlottantCouleur = new QMenu(QStringLiteral("&Couleur"), this);
    mnuFlottantpopup->addMenu(menuFlottantCouleur);
    mnuFlottant.push_back(menuFlottantCouleur->menuAction());
    ajouterSeparateur(mnuFlottantpopup, mnuFlottant);
    ajouterElement(mnuFlottantpopup, mnuFlottant, "&Paramètres...");
    // In mnuFlottant, 7 is Paramètres and 6 the separator above it; MettreAJourMenuFlottant shows
    // both only with the parameters setting.
    mnuFlottant[7]->setEnabled(false);  // comes with the display parameters dialog
    mnuFlottantCouleur.assign(1, nullptr);
    QAction* fSysteme = ajouterElement(menuFlottantCouleur, mnuFlottantCouleur, "&Système");
    QAction* fBlanc = ajouterElement(menuFlottantCouleur, mnuFlottantCouleur, "&Blanc");
    // The pop-up zooms pass false, so the layout is not redone.
    connect(fPlus, &QAction::triggered, this,
            [this] { proteger(TITRE_FLOTTANT, [this] { zoomer(vue.lIndiceZoom + 1, false); }); });
    connect(fNul, &QAction::triggered, this, [this] { proteger(TITRE_FLOTTANT, [this] { zoomer(0, false); }); });
    connect(fMoins, &QAction::triggered, this,
            [this] { proteger(TITRE_FLOTTANT, [this] { zoomer(vue.lIndiceZoom - 1, false); }); });
    connect(fSysteme, &QAction::triggered, this,
            [this] { proteger(TITRE_FLOTTANT, [this] { choisirCouleurFond(false); }); });
    connect(fBlanc, &QAction::triggered, this,
            [this] { proteger(TITRE_FLOTTANT, [this] { choisirCouleurFond(true); }); });
    // The pop-up's zoom states are refreshed each time it opens.
    connect(mnuFlottantpopup, &QMenu::aboutToShow, this, [this] { mettreAJourEtatsZoom(); });
}

// The steps of loading a document window, before its file is read.
void FenetreDocument::chargerFenetre() {
    const Parametres& p = parametres();
    // Without multiple windows, the whole Window menu is hidden.
    if (!p.gbPresenceMultiFenetres) menuFenetre->menuAction()->setVisible(false);
    // File items 6 and 7, the separator and Search, are always hidden.
    mnuFichier[6]->setVisible(false);
    mnuFichier[7]->setVisible(false);
    if (!p.gbPresenceParametres) {
        // View items 10 and 11: the separator and Paramètres.
        mnuAffichage[10]->setVisible(false);
        mnuAffichage[11]->setVisible(false);
    }
    if (!p.gbPresenceCopier) {
        // Edit items 1 and 2: the Copy submenu and its separator.
        mnuEdition[1]->setVisible(false);
        mnuEdition[2]->setVisible(false);
    }
    // The mosaic setting swaps the plain print items 1 and 2 for the view and mosaic items 3 to 7.
    if (p.gbPresenceMosaique) {
        for (int i = 3; i <= 7; ++i) mnuImprimer[i]->setVisible(true);
        mnuImprimer[1]->setVisible(false);
        mnuImprimer[2]->setVisible(false);
    }

    // A new window always starts in the normal view at zoom index 0.
    vue.bVue = false;
    vue.changerZoom(0);

    // Both areas fill their background from the Window role of their palette, since ZoneDessin
    // sets autoFillBackground.
    for (QWidget* zone : {static_cast<QWidget*>(picCadre), static_cast<QWidget*>(picPanneau)}) {
        QPalette palette = zone->palette();
        palette.setColor(QPalette::Window, couleurQt(p.glCouleurFond));
        zone->setPalette(palette);
    }
    if (p.gbFondBlanc) {
        if (ServicesCadre* cadre = servicesCadre()) cadre->definirFondBlanc(true);
    }
    // The colour and zoom items get their states before the window is first shown.
    mettreAJourMenusCouleur();
    mettreAJourEtatsZoom();
    resize(640, 440);
}

// The order of the menu bar.
QList<QMenu*> FenetreDocument::menus() const { return {menuFichier, menuEdition, menuAffichage, menuFenetre, menuAide}; }

void FenetreDocument::afficherElementFichier(int i, bool visible) {
    // Index 0, out-of-range indices and null entries are ignored.
    if (i >= 1 && i < int(mnuFichier.size()) && mnuFichier[i]) mnuFichier[i]->setVisible(visible);
}

int FenetreDocument::AfficherMessage(const std::string& strMessage) {
    // Always returns 0.
    return proteger("AfficherMessage", 0, [&] {
        staMessage->setText(QString::fromStdString(strMessage));
        return 0;
    });
}

std::string FenetreDocument::messageAffiche() const { return staMessage->text().toStdString(); }

// The colour is read from the settings at each call, so every window takes the one
// choisirCouleurFond stored.
void FenetreDocument::ChangerCouleurFond() {
    for (QWidget* zone : {static_cast<QWidget*>(picCadre), static_cast<QWidget*>(picPanneau)}) {
        QPalette palette = zone->palette();
        palette.setColor(QPalette::Window, couleurQt(parametres().glCouleurFond));
        zone->setPalette(palette);
    }
    redessiner();
}

// Only the choice that is not current can be picked: with a white background only Système is
// enabled, and the reverse otherwise.
void FenetreDocument::mettreAJourMenusCouleur() {
    const bool blanc = parametres().gbFondBlanc;
    for (auto* liste : {&mnuCouleur, &mnuFlottantCouleur}) {
        (*liste)[1]->setEnabled(blanc);   // "&Système"
        (*liste)[2]->setEnabled(!blanc);  // "&Blanc"
    }
}

// The setting is shared by all windows. Every window the frame lists, plus this one if missing,
// repaints and updates its items, and the choice is then written to the settings file as Blanc or
// Systeme.
void FenetreDocument::choisirCouleurFond(bool blanc) {
    Parametres& p = parametres();
    p.gbFondBlanc = blanc;
    p.glCouleurFond = blanc ? BLANC : couleurFaceBouton();
    QList<FenetreDocument*> fenetres;
    if (ServicesCadre* cadre = servicesCadre()) fenetres = cadre->fenetresDocument();
    if (!fenetres.contains(this)) fenetres.append(this);
    for (FenetreDocument* f : fenetres) {
        f->ChangerCouleurFond();
        f->mettreAJourMenusCouleur();
    }
    SYS_EcrireEntreeFichierIni(cheminFichierParametres(), "Couleur", "Couleur de Fond", blanc ? "Blanc" : "Systeme");
}

// ---- Layout ------------------------------------------------------------------------------------------

void FenetreDocument::disposerControles() {
    const int a = width(), b = height();
    // The bar thickness comes from the style, for each bar.
    const int hs = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, hscCadre);
    const int vs = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vscCadre);
    const int bh = HAUTEUR_BOUTON_VUE, bw = LARGEUR_BOUTON_VUE;
    // The kind's pane takes the left of the area, at the width it asks for the zoom.
    const int p = charge_ ? std::clamp(document_->largeurPanneau(vue), 0, std::max(0, a - LARGEUR_MINIMALE)) : 0;
    int largeur = 0, hauteur = 0, hautBouton = 0;
    if (!vue.bVue) {
        // Normal view: room is left for the vertical bar plus 2 pixels and for the pane, and the
        // height overlaps the bar row by 4. A 640×440 window with 16-pixel bars and no pane gives
        // a 622×408 drawing; its horizontal bar starts at y 407 and the button row at y 420.
        largeur = std::max(LARGEUR_MINIMALE, a - vs - 2 - p);
        hauteur = b - hs - bh + 4;
        // The drawing is never less than one pixel high, even in a very short window.
        if (hauteur <= 1) hauteur = 1;
        hautBouton = hauteur + hs - 4;
    } else {
        // Overview: there are no bars, so the drawing takes the whole width beside the pane and
        // the whole height above the button row.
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
        vscCadre->setGeometry(p + largeur + 2, -1, vs, hauteur);
        hscCadre->setGeometry(p, hauteur - 1, largeur, hs);
        // lLargeurFenetre is the normal-view width in both branches, so the overview keeps the
        // width the normal view will have.
        vue.lLargeurFenetre = largeur;
    } else {
        vue.lLargeurFenetre = std::max(LARGEUR_MINIMALE, a - vs - 2 - p);
    }
    vue.lLargeurZone = largeur;
    vue.lHauteurZone = hauteur;
    // The drawing area stays above the bars it touches, so that its pixels can be moved.
    hscCadre->raise();
    vscCadre->raise();
    picCadre->raise();
}

// Nothing is laid out while the window or its MDI subwindow is minimized. Otherwise the layout
// comes first, then the bars for the new size and a full repaint.
void FenetreDocument::Form_ReSize() {
    proteger("Form_ReSize", [this] {
        if (QMdiSubWindow* sous = sousFenetreMdi(); sous && sous->isMinimized()) return;
        if (isMinimized()) return;
        disposerControles();
        MettreAJourCadre(false, true);
    });
}

void FenetreDocument::resizeEvent(QResizeEvent*) { Form_ReSize(); }

// ---- Painting --------------------------------------------------------------------------------------

void FenetreDocument::peindre(QPaintEvent* evenement) {
    // The painted region and a running count of paints are kept on the drawing area.
    picCadre->derniereZonePeinte = evenement->region();
    ++picCadre->nbPeintures;
    // The origin before the paint, compared after the frame update below.
    const PointL origineAvant = origineVue();
    protegerEnSilence([&] {
        // After a scroll only the strip that came into view is drawn. When the platform asks
        // for more than the strip (it could not move the pixels), the whole request is drawn.
        const int R = picCadre->width(), B = picCadre->height();
        std::optional<QRect> bande;
        // A strip is used only when exactly one of the two flags is set, that is, after a scroll
        // along a single axis. The strip comes from defiler's shift; with both or neither flag
        // set, the whole request is painted.
        if (bClippingX != bClippingY)
            bande = rectangleQt(bClippingY ? bandeDecouverte(lDecalageY, true, R, B) : bandeDecouverte(lDecalageX, false, R, B));
        if (bande && !(evenement->region() - QRegion(*bande)).isEmpty()) bande.reset();
        QPainter painter(picCadre);
        if (bande) painter.setClipRect(*bande, Qt::IntersectClip);
        SurfaceQt surface(&painter);
        // Text is drawn on a transparent background unless a call says otherwise.
        surface.definirFondTransparent(true);
        const QRect zone = bande ? (*bande & evenement->rect()) : evenement->rect();
        // The box passed to the document is the Qt rectangle made half-open by adding 1 to right
        // and bottom. During a drag, the view state saved at its start is passed as the third
        // argument in place of the current one, and the rectangle is drawn over the result.
        if (charge_)
            document_->peindre(surface, vue, bDeplacementRectVue ? vueDebutDeplacement_ : vue,
                               RectL{zone.left(), zone.top(), zone.right() + 1, zone.bottom() + 1}, contexteDessin());
        if (bDeplacementRectVue) dessinerBande(surface);
    });
    // The flags last for a single paint, so a later paint redraws its whole request.
    bClippingX = bClippingY = bClippingXY = false;
    // Outside the overview each paint is followed by a frame update; if that update moved the
    // origin, a full repaint is queued.
    if (!vue.bVue) {
        // The frame update after a paint, as the kinds do it.
        protegerEnSilence([this] { MettreAJourCadre(false, false); });
        // The frame update moved the origin (a range shrank): the picture follows.
        if (!(origineVue() == origineAvant)) picCadre->update();
    }
}

void FenetreDocument::peindrePanneau(QPaintEvent* evenement) {
    // The pane draws nothing before a file is loaded and is never limited to a strip; its box is
    // made half-open like the drawing's.
    protegerEnSilence([&] {
        if (!charge_) return;
        QPainter painter(picPanneau);
        SurfaceQt surface(&painter);
        surface.definirFondTransparent(true);
        const QRect zone = evenement->rect();
        document_->peindrePanneau(surface, vue, RectL{zone.left(), zone.top(), zone.right() + 1, zone.bottom() + 1},
                                  contexteDessin());
    });
}

// Pointers into the window (view state, settings, measuring surface), valid only while it lives.
ContexteDessin FenetreDocument::contexteDessin() const {
    ContexteDessin c;
    c.vue = &vue;
    c.parametres = &parametres();
    c.surfaceMesure = mesure_.get();
    return c;
}

void FenetreDocument::redessiner() {
    picCadre->update();
    if (picPanneau->isVisible()) picPanneau->update();
}

// ---- Opening and the frame update ---------------------------------------------------------------

bool FenetreDocument::OuvrirFichier(const std::string& chemin) {
    CurseurSablier sablier;
    return proteger("OuvrirFichier", false, [&]() -> bool {
        // The document reads the file using the measuring surface. On failure nothing in the
        // window changes and charge_ stays false.
        const ResultatOuverture resultat = document_->ouvrir(chemin, *mesure_);
        if (!resultat.ok) return false;  // the reader has shown its box, if any
        // The caption is the document's text as it is (no placeholder of the toolkit in it).
        setWindowTitle(QString::fromStdString(document_->legende()).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
        definirTag(QString::fromUtf8(descriptionType(kind_).tag));
        strNomFichier = chemin;
        // charge_ is set before the frame update and the layout, since both do nothing without it.
        charge_ = true;
        MettreAJourCadre(false, false);
        Form_ReSize();
        return true;
    });
}

void FenetreDocument::MettreAJourCadre(bool bMAJRepere, bool bMAJGraphique) {
    // Does nothing before a file is loaded.
    if (!charge_) return;
    proteger("MettreAJourCadre", [&] {
        // In the overview the origin is the one being shown or dragged.
        const PointL origine = origineVue();
        // The kind computes both bars from the view and the bars' current values; definirBarre
        // applies them without going through defiler.
        const BarresDefilement barres = document_->calculerBarres(vue, hscCadre->value(), vscCadre->value(), bMAJRepere);
        const BarreDefilement& h = barres.horizontale;
        const BarreDefilement& v = barres.verticale;
        definirBarre(hscCadre, h.min, h.max, h.petitPas, h.grandPas, h.valeur);
        definirBarre(vscCadre, v.min, v.max, v.petitPas, v.grandPas, v.valeur);
        // In the overview, the origin read before the bars changed is set back and the view
        // rectangle is recomputed.
        if (vue.bVue) {
            definirOrigineVue(origine);
            calculerRectangleVue();
        }
        // A full repaint happens only when asked; peindre itself calls this with false.
        if (bMAJGraphique) redessiner();
    });
}

// ---- Scrolling ----------------------------------------------------------------------------------------

PointL FenetreDocument::versLogique(QPointF pixel) const {
    // The pixel goes through versEntier32Borne on each axis before the frame mapping converts it.
    return mappingCadre().versLogique({versEntier32Borne(pixel.x()), versEntier32Borne(pixel.y())});
}

PointL FenetreDocument::versPhysique(PointL logique) const { return mappingCadre().versPhysique(logique); }

void FenetreDocument::definirBarre(QScrollBar* barre, std::int32_t min, std::int32_t max, std::int32_t petitPas,
                                   std::int32_t grandPas, std::int32_t valeur) {
    // The scroll handler stays out of it: the caller sets the origin and redraws.
    const bool avant = majBarres_;
    // The previous flag value is restored, not cleared, so a nested call keeps the outer one in
    // force.
    majBarres_ = true;
    // A maximum below the minimum gives an empty range at the minimum, and both steps are at least
    // 1.
    barre->setRange(min, std::max(min, max));
    barre->setSingleStep(std::max(1, petitPas));
    barre->setPageStep(std::max(1, grandPas));
    barre->setValue(valeur);
    majBarres_ = avant;
}

void FenetreDocument::defiler(bool vertical, int valeur) {
    // Changes made through definirBarre are ignored here.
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
    // d is the device shift of logical 0: if the new origin puts it twenty pixels further left, d
    // is -20 and the pixels move 20 left.
    const std::int32_t d = vertical ? p1.y - p0.y : p1.x - p0.x;
    (vertical ? lDecalageY : lDecalageX) = d;
    // When no pixel moved, neither a strip nor a flag is set.
    if (d == 0) return;
    (vertical ? bClippingY : bClippingX) = true;
    protegerEnSilence([&] {
        // The pixels are moved first. Then the strip they uncovered is painted at once through
        // peindre, while the flag still describes this step.
        picCadre->scroll(vertical ? 0 : d, vertical ? d : 0);
        const int R = picCadre->width(), B = picCadre->height();
        const QRect bande = rectangleQt(bandeDecouverte(d, vertical, R, B));
        if (picCadre->isVisible()) picCadre->repaint(bande & picCadre->rect());
        // The pane scrolls vertically with the drawing.
        if (vertical && picPanneau->isVisible()) picPanneau->update();
    });
}

// ---- Zoom ------------------------------------------------------------------------------------------------

void FenetreDocument::mettreAJourEtatsZoom() {
    // In the overview every zoom item is disabled. Otherwise zooming in stops at ZOOM_MAX and out
    // at ZOOM_MIN, and Normal is enabled away from index 0; the View menu and the pop-up get the
    // same states.
    const bool vueGenerale = vue.bVue;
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

void FenetreDocument::zoomer(int indice, bool depuisBarreMenus) {
    proteger("mnuAffichage_Click", [&] {
        // A request in the overview, out of range or at the current index is ignored; the item
        // states are refreshed either way.
        if (vue.bVue || indice < EtatVue::ZOOM_MIN || indice > EtatVue::ZOOM_MAX || indice == vue.lIndiceZoom) return;
        vue.changerZoom(indice);
        MettreAJourCadre(false, true);
        // From the menu bar the layout is redone too, since the pane width is asked for the
        // current view.
        if (depuisBarreMenus) Form_ReSize();
    });
    mettreAJourEtatsZoom();
}

void FenetreDocument::zoomAvant() { zoomer(vue.lIndiceZoom + 1, true); }
void FenetreDocument::zoomNormal() { zoomer(0, true); }
void FenetreDocument::zoomArriere() { zoomer(vue.lIndiceZoom - 1, true); }

void FenetreDocument::zoomerAutourDe(int pas, QPoint pixel) {
    proteger("mnuAffichage_Click", [&] {
        // Only the sign of pas counts: each call moves one index in or out.
        const int indice = vue.lIndiceZoom + (pas > 0 ? 1 : -1);
        if (vue.bVue || pas == 0 || indice < EtatVue::ZOOM_MIN || indice > EtatVue::ZOOM_MAX) return;
        // The logical point under the pointer is taken before the zoom changes the mapping.
        const PointL point = versLogique(pixel);
        vue.changerZoom(indice);
        MettreAJourCadre(false, false);
        // Move the origin so that the point comes back under the pointer.
        const PointL ou = versPhysique(point);
        const double z = vue.fRapportZoom;
        PointL o = origineVue();
        // The pixel error is divided by the zoom ratio to give logical units. A point that lands
        // 30 pixels right of the pointer at ratio 1.5 moves the origin 20 units right.
        o.x = versEntier32Borne(o.x + (ou.x - pixel.x()) / z);
        o.y = versEntier32Borne(o.y + (ou.y - pixel.y()) / z);
        // The origin is turned into bar values with echelleDefilement and kept within the bars'
        // ranges. The origin is then read back from those values, so the bars and the origin
        // agree.
        const double s = echelleDefilement();
        const int vh = std::clamp(versEntier32Borne(o.x * s), hscCadre->minimum(), hscCadre->maximum());
        const int vv = std::clamp(versEntier32Borne(o.y * s), vscCadre->minimum(), vscCadre->maximum());
        definirBarre(hscCadre, hscCadre->minimum(), hscCadre->maximum(), hscCadre->singleStep(), hscCadre->pageStep(), vh);
        definirBarre(vscCadre, vscCadre->minimum(), vscCadre->maximum(), vscCadre->singleStep(), vscCadre->pageStep(), vv);
        definirOrigineVue({document_->origineDepuisValeur(false, vh), document_->origineDepuisValeur(true, vv)});
        redessiner();
    });
    mettreAJourEtatsZoom();
}

// ---- Overview -----------------------------------------------------------------------------------------

void FenetreDocument::btnVue_Click() {
    proteger("btnVue_Click", [this] {
        // The button toggles between the normal view and the overview.
        if (vue.bVue)
            quitterVue();
        else
            entrerVue();
    });
}

void FenetreDocument::entrerVue() {
    vue.bVue = true;
    // Entering the overview clears every drag flag, and the normal origin is saved with the
    // document for annulerDeplacementRectVue to bring back.
    bDeplacementRectVuePossible = bDansDeplacementRectVue = bDeplacementRectVue = false;
    document_->definirOrigineSauvee(origineVue());
    AfficherMessage(MESSAGE_VUE);
    vue.lLargeurFenetre = picCadre->width();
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
    // The origin shown in the overview is kept before the layout and the frame update set the
    // normal ranges.
    PointL o = origineVue();
    disposerControles();
    hscCadre->show();
    vscCadre->show();
    // The ranges of the normal view, then the origin kept within them.
    MettreAJourCadre(false, false);
    // Each axis turns its origin into a bar value. An axis whose value falls outside its bar's
    // range takes the origin of the nearest bound; the other keeps its exact origin. A value of
    // 1200 with a maximum of 1000 takes the origin for 1000.
    const double s = echelleDefilement();
    const int vh = versEntier32Borne(o.x * s), vv = versEntier32Borne(o.y * s);
    const int bh = std::clamp(vh, hscCadre->minimum(), hscCadre->maximum());
    const int bv = std::clamp(vv, vscCadre->minimum(), vscCadre->maximum());
    if (bh != vh) o.x = document_->origineDepuisValeur(false, bh);
    if (bv != vv) o.y = document_->origineDepuisValeur(true, bv);
    // A bar is set only when it differs, and through definirBarre, so defiler does not run.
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
    // Compares the logical pointer position with the view rectangle, edges included.
    return lXSouris >= vue.lGaucheVue && lXSouris <= vue.lDroiteVue && lYSouris >= vue.lHautVue &&
           lYSouris <= vue.lBasVue;
}

void FenetreDocument::suivreRectangleVue() {
    // The shape changes when the pointer enters or leaves the rectangle. While it stays inside,
    // the move shape is set again, which definirFormePointeur skips when that shape is already
    // shown.
    const bool dans = pointeurDansRectangleVue();
    if (dans != bDansDeplacementRectVue) {
        bDansDeplacementRectVue = dans;
        definirFormePointeur(dans ? FormePointeur::Deplacer : FormePointeur::Defaut);
    } else if (dans) {
        definirFormePointeur(FormePointeur::Deplacer);
    }
}

QRect FenetreDocument::rectangleBandePixels(const EtatVue& v) const {
    const PointL a = versPhysique({v.lGaucheVue, v.lHautVue});
    const PointL b = versPhysique({v.lDroiteVue, v.lBasVue});
    // Device corners are put in order, whatever the signs of the mapping's scales.
    return QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)), QPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
}

// The four edges of the outline, where the rubber band changes pixels.
QRegion FenetreDocument::regionBande(const EtatVue& v) const {
    // Only three-pixel strips along the four edges of the rectangle grown by one pixel, so a drag
    // repaints the outline, not the inside.
    const QRect r = rectangleBandePixels(v).adjusted(-1, -1, 1, 1);
    QRegion region;
    region += QRect(r.left(), r.top(), r.width(), 3);
    region += QRect(r.left(), r.bottom() - 2, r.width(), 3);
    region += QRect(r.left(), r.top(), 3, r.height());
    region += QRect(r.right() - 2, r.top(), 3, r.height());
    return region;
}

void FenetreDocument::dessinerBande(Surface& surface) const {
    EtatSauve etat(surface);
    const Mapping m = mappingCadre();
    // The frame's current mapping is set on the surface so the rectangle can be given in logical
    // units. It is drawn with a dotted pen in the inverting mode and a hollow brush.
    surface.definirFenetre(m.fenetreOrigine, m.fenetreEtendue);
    surface.definirViewport(m.viewportOrigine, m.viewportEtendue);
    surface.definirModeInversion(true);
    surface.choisirPlume({StylePlume::Pointille, 0, NOIR});
    surface.choisirBrosse({true, BLANC});
    surface.rectangle({vue.lGaucheVue, vue.lHautVue, vue.lDroiteVue, vue.lBasVue});
}

void FenetreDocument::commencerDeplacementRectVue() {
    lXSourisAncien = lXSouris;
    lYSourisAncien = lYSouris;
    // The pointer position and the whole view state are kept; peindre uses the kept view state for
    // as long as the drag lasts.
    vueDebutDeplacement_ = vue;
    bDeplacementRectVue = true;
    pressionDeplacement_ = true;
    AfficherMessage(MESSAGE_ECHAPPEMENT);
    // The pointer stays where the rectangle stays inside the overview's extent.
    RectL c = document_->etendueDeplacementRectVue(vue, {lXSouris, lYSouris});
    // The corners of the box are put in order for the clamps in etapeDeplacementRectVue.
    if (c.gauche > c.droite) std::swap(c.gauche, c.droite);
    if (c.haut > c.bas) std::swap(c.haut, c.bas);
    confinement_ = c;
    // Only the outline region is repainted.
    picCadre->update(regionBande(vue));
}

void FenetreDocument::etapeDeplacementRectVue() {
    const QRegion ancienne = regionBande(vue);
    // The pointer is clamped to the box, and the origin moves by the clamped step. If the pointer
    // goes 15 units past the right bound, the origin follows only up to the bound, and the next
    // step counts from there.
    const std::int32_t x = std::clamp(lXSouris, confinement_.gauche, confinement_.droite);
    const std::int32_t y = std::clamp(lYSouris, confinement_.haut, confinement_.bas);
    PointL o = origineVue();
    o.x += x - lXSourisAncien;
    o.y += y - lYSourisAncien;
    definirOrigineVue(o);
    lXSourisAncien = x;
    lYSourisAncien = y;
    calculerRectangleVue();
    // The old and the new outlines are repainted together.
    picCadre->update(ancienne + regionBande(vue));
}

void FenetreDocument::deposerRectVue() {
    definirFormePointeur(FormePointeur::Defaut);
    bDeplacementRectVue = false;
    bDeplacementRectVuePossible = false;
    bDansDeplacementRectVue = false;
    // Dropping leaves the overview at once, at the dragged origin.
    quitterVue();
}

void FenetreDocument::annulerDeplacementRectVue() {
    const QRegion ancienne = regionBande(vue);
    definirFormePointeur(FormePointeur::Defaut);
    bDeplacementRectVuePossible = bDansDeplacementRectVue = bDeplacementRectVue = false;
    // The origin saved on entering the overview comes back, and the overview stays.
    definirOrigineVue(document_->origineSauvee());
    calculerRectangleVue();
    AfficherMessage(MESSAGE_VUE);
    picCadre->update(ancienne + regionBande(vue));
}

// ---- Pointer ----------------------------------------------------------------------------------------------

void FenetreDocument::definirFormePointeur(FormePointeur forme) {
    // Nothing happens when the shape is already set. The default shape unsets the cursor instead
    // of setting an arrow.
    if (forme == forme_) return;
    forme_ = forme;
    if (forme == FormePointeur::Defaut)
        picCadre->unsetCursor();
    else
        picCadre->setCursor(curseur(forme));
}

bool FenetreDocument::estDocumentCourant() const {
    ServicesCadre* cadre = servicesCadre();
    // Without a frame, every window counts as current.
    return !cadre || cadre->fenDocumentCourant() == this;
}

void FenetreDocument::souris(QMouseEvent* evenement, int sorte) {
    const QPointF position = evenement->position();
    switch (sorte) {
        case 0: {  // press
            picCadre->setFocus();
            // A middle press outside the overview starts panning: the press position and both bar
            // values are kept, and nothing else is handled.
            if (evenement->button() == Qt::MiddleButton && !vue.bVue && !panoramique_) {
                panoramique_ = true;
                departPanoramique_ = position.toPoint();
                valeursDepartPanoramique_ = QPoint(hscCadre->value(), vscCadre->value());
                return;
            }
            // What lies under the pointer is known before the press is handled: looked at again
            // even when the pointer did not move, since a scroll or a zoom by wheel or keys may
            // have moved the picture under it.
            picCadre_MouseMove(evenement->buttons() & ~evenement->button(), evenement->modifiers(), position);
            // The flag is cleared before the press handler, which sets it again when the press
            // starts a drag of the view rectangle.
            pressionDeplacement_ = false;
            picCadre_MouseDown(evenement->button(), evenement->modifiers(), position);
            break;
        }
        case 1:  // move
            if (panoramique_) {
                // The bars follow the pointer from where panning started: the pixel shift is
                // scaled to bar units and divided by the zoom ratio. 40 pixels at scale 1 and
                // ratio 2 move the value by 20; a zero or negative ratio counts as 1.
                const double z = vue.fRapportZoom > 0 ? vue.fRapportZoom : 1.0;
                const double s = echelleDefilement();
                const QPoint d = position.toPoint() - departPanoramique_;
                hscCadre->setValue(valeursDepartPanoramique_.x() - versEntier32Borne(d.x() * s / z));
                vscCadre->setValue(valeursDepartPanoramique_.y() - versEntier32Borne(d.y() * s / z));
                return;
            }
            picCadre_MouseMove(evenement->buttons(), evenement->modifiers(), position);
            break;
        case 3:  // the second press of a double click
            // Only a left double click is marked, and its release is then dropped in case 2.
            if (evenement->button() == Qt::LeftButton) secondeCliqueDouble_ = true;
            return;
        case 2: {  // release
            // The middle release only ends the panning.
            if (evenement->button() == Qt::MiddleButton && panoramique_) {
                panoramique_ = false;
                return;
            }
            if (evenement->button() == Qt::LeftButton && secondeCliqueDouble_) {
                secondeCliqueDouble_ = false;
                return;
            }
            // A press that took the view rectangle (dropped now, or given up with Escape) is not
            // a click on the document: the glyph or reference under it stays untouched.
            const bool depot = bDeplacementRectVue || pressionDeplacement_;
            pressionDeplacement_ = false;
            picCadre_MouseUp(evenement->button(), evenement->modifiers(), position);
            // A click needs the left button, no drop and a release inside the drawing area.
            if (evenement->button() == Qt::LeftButton && !depot && picCadre->rect().contains(position.toPoint()))
                picCadre_Click();
            break;
        }
    }
}

void FenetreDocument::molette(QWheelEvent* evenement) {
    // The event is always accepted, so the wheel never passes to a parent widget.
    evenement->accept();
    const QPoint angle = evenement->angleDelta();
    const PointL origineAvant = origineVue();
    const int zoomAvant = vue.lIndiceZoom;
    if (evenement->modifiers() & Qt::ControlModifier) {
        // Ctrl+wheel zooms around the pointer. The deltas add up and every 120 gives one step;
        // three deltas of 40 give one step, and any rest carries over to the next event.
        resteMolette_ += angle.y() != 0 ? angle.y() : angle.x();
        while (std::abs(resteMolette_) >= 120) {
            const int pas = resteMolette_ > 0 ? 1 : -1;
            resteMolette_ -= pas * 120;
            zoomerAutourDe(pas, evenement->position().toPoint());
        }
    } else if (!vue.bVue) {
        // Shift, or a purely horizontal wheel, scrolls across. Each 120 of the remainder moves the
        // bar by one single step, against the wheel's sign.
        const bool horizontal = (evenement->modifiers() & Qt::ShiftModifier) || (angle.y() == 0 && angle.x() != 0);
        int& reste = horizontal ? resteMoletteH_ : resteMolette_;
        reste += angle.y() != 0 ? angle.y() : angle.x();
        QScrollBar* barre = horizontal ? hscCadre : vscCadre;
        while (std::abs(reste) >= 120) {
            const int pas = reste > 0 ? 1 : -1;
            reste -= pas * 120;
            barre->setValue(barre->value() - pas * barre->singleStep());
        }
    }
    // The picture moved under the resting pointer: what is now under it gives the pointer
    // shape, the status line and the comment pop-up.
    if (!(origineVue() == origineAvant) || vue.lIndiceZoom != zoomAvant)
        picCadre_MouseMove(evenement->buttons(), evenement->modifiers(), evenement->position());
}

// ---- Keys ----------------------------------------------------------------------------------------------

bool FenetreDocument::eventFilter(QObject* objet, QEvent* evenement) {
    // Keys reaching the window or any filtered control go to Form_KeyDown and Form_KeyUp, whose
    // result says whether the event is consumed.
    switch (evenement->type()) {
        case QEvent::KeyPress:
            return Form_KeyDown(static_cast<QKeyEvent*>(evenement));
        case QEvent::KeyRelease:
            return Form_KeyUp(static_cast<QKeyEvent*>(evenement));
        case QEvent::Leave:
            // The pointer cannot rest on a marker outside the drawing area.
            if (objet == picCadre || objet == picPanneau)
                protegerEnSilence([] {
                    if (wndCommentaire::estVisible()) wndCommentaire::Fermer();
                });
            break;
        default:
            break;
    }
    return QWidget::eventFilter(objet, evenement);
}

bool FenetreDocument::Form_KeyDown(QKeyEvent* evenement) {
    return proteger("Form_KeyDown", false, [&]() -> bool {
        const int touche = evenement->key();
        // Escape is always consumed, but it cancels only a drag in progress.
        if (touche == Qt::Key_Escape) {
            if (bDeplacementRectVue) annulerDeplacementRectVue();
            return true;
        }
        if (touche == Qt::Key_Space) {
            // Arming is only meaningful in the overview, where the view rectangle is drawn.
            if (vue.bVue && !bDeplacementRectVue) {
                bDeplacementRectVuePossible = true;
                if (pointeurDansRectangleVue()) {
                    definirFormePointeur(FormePointeur::Deplacer);
                    bDansDeplacementRectVue = true;
                }
            }
            return true;
        }
        // F5 repaints both visible areas at once.
        if (touche == Qt::Key_F5) {
            CurseurSablier sablier;
            if (picCadre->isVisible()) picCadre->repaint();
            if (picPanneau->isVisible()) picPanneau->repaint();
            return true;
        }
        if (touche == Qt::Key_Control) {
            bBoutonControlEnfonce = true;
            // What lies under the pointer may take another shape with Ctrl.
            if (!(vue.bVue && bDansDeplacementRectVue) && charge_)
                appliquerSurvol(document_->survoler({lXSouris, lYSouris}, vue, true, *mesure_),
                                QPointF(fXSourisPhysique, fYSourisPhysique), picCadre);
            return true;
        }
        // Outside the overview, and without Ctrl or Alt, the arrows and page keys step the bars as
        // their buttons would.
        if (!vue.bVue && !(evenement->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            switch (touche) {
                case Qt::Key_Left: hscCadre->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
                case Qt::Key_Right: hscCadre->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
                case Qt::Key_Up: vscCadre->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
                case Qt::Key_Down: vscCadre->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
                case Qt::Key_PageUp: vscCadre->triggerAction(QAbstractSlider::SliderPageStepSub); return true;
                case Qt::Key_PageDown: vscCadre->triggerAction(QAbstractSlider::SliderPageStepAdd); return true;
                default: break;
            }
        }
        // Any other key goes on to its target.
        return false;
    });
}

bool FenetreDocument::Form_KeyUp(QKeyEvent* evenement) {
    return proteger("Form_KeyUp", false, [&]() -> bool {
        // Auto-repeats are ignored, though those of the space bar are still consumed.
        if (evenement->isAutoRepeat()) return evenement->key() == Qt::Key_Space;
        const int touche = evenement->key();
        if (touche == Qt::Key_Space) {
            // Only an armed move has something to give up: elsewhere the pointer keeps the shape
            // of what lies under it (a hand over a reference stays a hand).
            if (!bDeplacementRectVue && (bDeplacementRectVuePossible || bDansDeplacementRectVue)) {
                bDeplacementRectVuePossible = false;
                bDansDeplacementRectVue = false;
                definirFormePointeur(FormePointeur::Defaut);
            }
            return true;
        }
        // Releasing Ctrl hit-tests what lies under the pointer again, without Ctrl.
        if (touche == Qt::Key_Control) {
            bBoutonControlEnfonce = false;
            if (!(vue.bVue && bDansDeplacementRectVue) && charge_)
                appliquerSurvol(document_->survoler({lXSouris, lYSouris}, vue, false, *mesure_),
                                QPointF(fXSourisPhysique, fYSourisPhysique), picCadre);
            return true;
        }
        return false;
    });
}

// ---- Window menu ---------------------------------------------------------------------------------------

void FenetreDocument::arrangerFenetres(int commande) {
    protegerEnSilence([&] {
        // The MDI area is looked up again first; outside one, nothing is arranged.
        relierZoneMDI();
        QMdiArea* zone = zoneMdi_;
        if (!zone) return;
        const QRect espace = zone->viewport()->rect();
        QList<QMdiSubWindow*> ouvertes, icones;
        // Hidden subwindows are left out; minimized ones are only moved by command 4.
        for (QMdiSubWindow* s : zone->subWindowList(QMdiArea::CreationOrder)) {
            if (!s->isVisible()) continue;
            (s->isMinimized() ? icones : ouvertes).append(s);
        }
        // Icons keep a row at the bottom.
        int hauteurIcones = 0;
        for (QMdiSubWindow* s : icones) hauteurIcones = std::max(hauteurIcones, s->height());
        // The free space leaves the bottom row to the tallest icon and keeps at least one pixel of
        // height.
        const QRect libre(espace.left(), espace.top(), espace.width(), std::max(1, espace.height() - hauteurIcones));
        switch (commande) {
            case 1:
            case 2: {
                const int n = int(ouvertes.size());
                if (n == 0) break;
                // Each window's share comes from integer division of the whole space, so the
                // shares fill it exactly. Three windows in 400 pixels take 0–133, 133–266 and
                // 266–400.
                for (int i = 0; i < n; ++i) {
                    QMdiSubWindow* s = ouvertes[i];
                    if (s->isMaximized()) s->showNormal();
                    if (commande == 1) {
                        // One above another, the whole width.
                        const int haut = libre.top() + libre.height() * i / n;
                        const int bas = libre.top() + libre.height() * (i + 1) / n;
                        s->setGeometry(libre.left(), haut, libre.width(), bas - haut);
                    } else {
                        // Side by side, the whole height.
                        const int gauche = libre.left() + libre.width() * i / n;
                        const int droite = libre.left() + libre.width() * (i + 1) / n;
                        s->setGeometry(gauche, libre.top(), droite - gauche, libre.height());
                    }
                }
                break;
            }
            case 3: {
                // Each window a title bar lower and to the right of the previous one, at two
                // thirds of the workspace, so that every drawing area keeps a useful size.
                const int n = int(ouvertes.size());
                if (n == 0) break;
                // The step is the title bar height plus 4, at least 16.
                const int pas = std::max(16, zone->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4);
                // The window size is two thirds of the free space, at least 320×240 but never more
                // than the space itself.
                const int largeur = std::min(libre.width(), std::max(libre.width() * 2 / 3, 320));
                const int hauteur = std::min(libre.height(), std::max(libre.height() * 2 / 3, 240));
                const int libreX = std::max(1, libre.width() - largeur + 1);
                const int libreY = std::max(1, libre.height() - hauteur + 1);
                for (int i = 0; i < n; ++i) {
                    QMdiSubWindow* s = ouvertes[i];
                    if (s->isMaximized()) s->showNormal();
                    // The positions wrap with the modulo. When the spare width plus one is 100, a
                    // 24-pixel step puts the fifth window (i = 4) at 96 and the sixth at 120 mod
                    // 100 = 20.
                    s->setGeometry(libre.left() + (i * pas) % libreX, libre.top() + (i * pas) % libreY, largeur,
                                   hauteur);
                    s->raise();
                }
                // The active window ends on top of the cascade.
                if (QMdiSubWindow* active = zone->activeSubWindow(); active && ouvertes.contains(active))
                    active->raise();
                break;
            }
            case 4: {
                // Icons are placed left to right from the bottom edge. When the next icon does not
                // fit, a new row starts above, one row height higher.
                int x = espace.left(), y = espace.bottom() + 1;
                int hauteurRangee = 0;
                for (QMdiSubWindow* s : icones) {
                    // The first icon of a row is placed even when it is wider than the space.
                    if (x > espace.left() && x + s->width() > espace.right() + 1) {
                        x = espace.left();
                        y -= hauteurRangee;
                        hauteurRangee = 0;
                    }
                    hauteurRangee = std::max(hauteurRangee, s->height());
                    s->move(x, y - s->height());
                    x += s->width();
                }
                break;
            }
            default:
                break;
        }
        QList<FenetreDocument*> fenetres;
        if (ServicesCadre* cadre = servicesCadre()) fenetres = cadre->fenetresDocument();
        if (!fenetres.contains(this)) fenetres.append(this);
        // Every window's pending strip flags are cleared, so its next paint is not limited to a
        // strip.
        for (FenetreDocument* f : fenetres) f->bClippingX = f->bClippingY = f->bClippingXY = false;
    });
}

void FenetreDocument::mettreAJourListeFenetres() {
    // The items added at the previous opening are removed and deleted later, and mnuFenetre is cut
    // back to its null entry and the four commands.
    for (QAction* a : actionsListeFenetres_) {
        menuFenetre->removeAction(a);
        a->deleteLater();
    }
    actionsListeFenetres_.clear();
    mnuFenetre.resize(5);
    relierZoneMDI();
    if (!zoneMdi_) return;
    const QList<QMdiSubWindow*> liste = zoneMdi_->subWindowList(QMdiArea::CreationOrder);
    // With no subwindow, neither a separator nor a list is added.
    if (liste.isEmpty()) return;
    QAction* separateur = menuFenetre->addSeparator();
    actionsListeFenetres_.append(separateur);
    QMdiSubWindow* active = zoneMdi_->activeSubWindow();
    int numero = 0;
    for (QMdiSubWindow* s : liste) {
        ++numero;
        QString titre = s->windowTitle();
        // The doubled mark that OuvrirFichier put in the caption becomes single again, and
        // ampersands are doubled so they show.
        titre.replace(QStringLiteral("[*][*]"), QStringLiteral("[*]"));
        titre.replace('&', QStringLiteral("&&"));
        // Items are numbered from 1 in creation order, with the number as accelerator; the active
        // window's item is checked.
        QAction* a = menuFenetre->addAction(QStringLiteral("&%1 %2").arg(numero).arg(titre));
        a->setCheckable(true);
        a->setChecked(s == active);
        // Guarded pointers: the item does nothing once the subwindow or the area is gone.
        QPointer<QMdiSubWindow> cible(s);
        QPointer<QMdiArea> zone(zoneMdi_);
        connect(a, &QAction::triggered, this, [cible, zone] {
            protegerEnSilence([&] {
                if (!cible || !zone) return;
                if (cible->isMinimized()) cible->showNormal();
                zone->setActiveSubWindow(cible);
            });
        });
        actionsListeFenetres_.append(a);
        mnuFenetre.push_back(a);
    }
}

// ---- Pop-up ------------------------------------------------------------------------------------------------

void FenetreDocument::MettreAJourMenuFlottant() {
    proteger("MettreAJourMenuFlottant", [this] {
        mettreAJourEtatsZoom();
        mettreAJourMenusCouleur();
        const bool parametresVisibles = parametres().gbPresenceParametres;
        // Items 6 and 7 of the pop-up, the separator and Paramètres, follow the setting.
        mnuFlottant[6]->setVisible(parametresVisibles);
        mnuFlottant[7]->setVisible(parametresVisibles);
    });
}

// ---- Activation and closing ------------------------------------------------------------------------------

QMdiSubWindow* FenetreDocument::sousFenetreMdi() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

void FenetreDocument::relierZoneMDI() {
    // Follows the area of the subwindow holding this window. The old area's signals are
    // disconnected and the new one's activation signal connected. If this window is already active
    // there, the activation is handled now, since no signal will come for it.
    QMdiSubWindow* sous = sousFenetreMdi();
    QMdiArea* zone = sous ? sous->mdiArea() : nullptr;
    if (zone == zoneMdi_) return;
    if (zoneMdi_) disconnect(zoneMdi_, nullptr, this, nullptr);
    zoneMdi_ = zone;
    if (zone) {
        connect(zone, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* s) { surSousFenetreActivee(s); });
        if (zone->activeSubWindow() == sous) surSousFenetreActivee(sous);
    }
}

void FenetreDocument::surSousFenetreActivee(QMdiSubWindow* sousFenetre) {
    if (!sousFenetre) return;  // the whole program lost the focus: no child changed
    QMdiSubWindow* mienne = sousFenetreMdi();
    if (sousFenetre == mienne) {
        // A repeated activation of this window does nothing.
        if (actif_) return;
        actif_ = true;
        proteger("Form_Activate", [this] {
            ServicesCadre* cadre = servicesCadre();
            if (cadre && cadre->fenDocumentCourant() != this) cadre->definirDocumentCourant(this);
            // The strips of an earlier scroll are no business of this activation's paint.
            bClippingX = bClippingY = bClippingXY = false;
        });
        // activee is emitted on each activation, after the frame has been told the current
        // document.
        emit activee();
    } else if (actif_) {
        actif_ = false;
        // With a document given on the command line and a single window allowed, a window that
        // loses the activation closes.
        ServicesCadre* cadre = servicesCadre();
        if (cadre && cadre->demarreAvecLigneDeCommande() && !parametres().gbPresenceMultiFenetres && mienne) {
            QPointer<QMdiSubWindow> cible(mienne);
            // The close is queued on a zero timer and runs after the current signal, only if the
            // subwindow still exists.
            QTimer::singleShot(0, this, [cible] {
                if (cible) cible->close();
            });
        }
    }
}

bool FenetreDocument::event(QEvent* evenement) {
    // A new parent may mean a new MDI area.
    if (evenement->type() == QEvent::ParentChange) relierZoneMDI();
    return QWidget::event(evenement);
}

void FenetreDocument::showEvent(QShowEvent* evenement) {
    QWidget::showEvent(evenement);
    relierZoneMDI();
    // The centring happens only at the first show.
    if (premiereApparition_) {
        premiereApparition_ = false;
        // A window shown in its own size starts in the middle of the frame.
        QMdiSubWindow* sous = sousFenetreMdi();
        if (sous && zoneMdi_ && !sous->isMaximized() && !sous->isMinimized()) {
            const QRect espace = zoneMdi_->viewport()->rect();
            // Centred in the area's viewport, but never past its top-left corner.
            sous->move(std::max(0, (espace.width() - sous->width()) / 2), std::max(0, (espace.height() - sous->height()) / 2));
        }
    }
}

void FenetreDocument::regleFermeture() {
    // Runs once per window: fermee_ makes later calls return at once.
    if (fermee_) return;
    fermee_ = true;
    protegerEnSilence([] { wndCommentaire::Fermer(); });
    ServicesCadre* cadre = servicesCadre();
    if (cadre && cadre->fenDocumentCourant() == this) {
        // Another open document takes over: the last one that was active.
        FenetreDocument* autre = nullptr;
        // Among the documents the frame lists, the most recently active one in the area's history
        // is chosen first, then the first other document listed. With none, the frame is left with
        // no current document.
        const QList<FenetreDocument*> documents = cadre->fenetresDocument();
        if (zoneMdi_) {
            const QList<QMdiSubWindow*> historique = zoneMdi_->subWindowList(QMdiArea::ActivationHistoryOrder);
            for (auto it = historique.rbegin(); it != historique.rend() && !autre; ++it) {
                auto* doc = qobject_cast<FenetreDocument*>((*it)->widget());
                if (doc && doc != this && documents.contains(doc)) autre = doc;
            }
        }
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
    // The tag is cleared and the window leaves the frame's list, whether or not it was current.
    definirTag(QString());
    if (cadre) cadre->retirerFenetre(this);
}

void FenetreDocument::closeEvent(QCloseEvent* evenement) {
    // The closing steps run before the event is accepted.
    regleFermeture();
    evenement->accept();
}

// ---- What lies under the pointer -------------------------------------------------------------------

void FenetreDocument::montrerCommentaire(const std::string& commentaire, QPointF position, QWidget* zone) {
    wndCommentaire::Afficher(commentaire);
    // The comment is placed 20 pixels below the pointer, in the global coordinates of the given
    // area.
    const QPoint point(versEntier32Borne(position.x()), versEntier32Borne(position.y()) + 20);
    SYS_AfficherCommentaire(zone->mapToGlobal(point));
}

void FenetreDocument::appliquerSurvol(const Survol& s, QPointF position, QWidget* zone) {
    survol = s;
    strURL = s.cible;
    // The comment opens only over an element's comment marker and only when it is not already
    // shown. The last line of this method closes it once the pointer is off such a marker.
    if (s.element != 0 && s.surCommentaire && !wndCommentaire::estVisible())
        montrerCommentaire(s.commentaire, position, zone);
    // Status line: in the overview, the element's overview text, or the hint when the pointer is
    // over nothing. In the normal view, a message is cleared when an element is hovered.
    if (s.element != 0) {
        if (vue.bVue)
            AfficherMessage(s.texteStatutVue);
        else if (!messageAffiche().empty())
            AfficherMessage("");
    } else if (vue.bVue) {
        AfficherMessage(MESSAGE_VUE_SURVOL);
    }

    // Pointer shape and status line. Inside the armed view rectangle a press drags the
    // rectangle whatever lies under it, so the move shape stays over everything.
    const bool garderDeplacer = vue.bVue && bDansDeplacementRectVue;
    // The first matching case decides: a glyph zone, then a reference target, then an element.
    // Over nothing, the shape goes back to default only if it is not default already.
    if (s.zone != 0) {
        // A part of an element with a shape of its own (a glyph).
        if (!garderDeplacer) definirFormePointeur(s.forme);
    } else if (!s.cible.empty()) {
        // A reference's status text is written only when it differs from the one shown.
        if (!vue.bVue && !s.texteStatut.empty() && messageAffiche() != s.texteStatut) AfficherMessage(s.texteStatut);
        if (!garderDeplacer) definirFormePointeur(FormePointeur::Main);
    } else if (s.element != 0) {
        if (!garderDeplacer) {
            if (!vue.bVue) AfficherMessage(s.texteStatut);
            definirFormePointeur(s.forme);
        }
    } else if (!garderDeplacer && formePointeur() != FormePointeur::Defaut) {
        if (!vue.bVue) AfficherMessage("");
        definirFormePointeur(FormePointeur::Defaut);
    }

    if (wndCommentaire::estVisible() && !(s.element != 0 && s.surCommentaire)) wndCommentaire::Fermer();
}

void FenetreDocument::picCadre_MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers touches, QPointF position) {
    // Ignored before loading and in a window that is not the current document.
    if (!charge_ || !estDocumentCourant()) return;
    proteger("picCadre_MouseMove", [&] {
        // The Ctrl state comes from the event's modifiers, so it stays right even when the key was
        // pressed outside this window.
        bBoutonControlEnfonce = touches.testFlag(Qt::ControlModifier);
        // Both the device and the logical positions are kept, for the Ctrl key handlers and for
        // the new hit-test after a click.
        fXSourisPhysique = float(position.x());
        fYSourisPhysique = float(position.y());
        const PointL logique = versLogique(position);
        lXSouris = logique.x;
        lYSouris = logique.y;

        // While the view rectangle is dragged, nothing is hit-tested: the hover is cleared and the
        // rectangle follows the pointer.
        if (vue.bVue && bDeplacementRectVue) {
            strURL.clear();
            survol = Survol{};
            etapeDeplacementRectVue();
            return;
        }
        const Survol s = document_->survoler(logique, vue, bBoutonControlEnfonce, *mesure_);
        // Over an armed overview, the rectangle's move shape is tracked before the hover is
        // applied.
        if (vue.bVue && bDeplacementRectVuePossible) suivreRectangleVue();
        appliquerSurvol(s, position, picCadre);
    });
}

void FenetreDocument::ouvrirMenu(QMenu* menu, QPointF position) {
    menu->popup(picCadre->mapToGlobal(QPoint(versEntier32Borne(position.x()), versEntier32Borne(position.y()))));
}

void FenetreDocument::picCadre_MouseDown(Qt::MouseButton bouton, Qt::KeyboardModifiers touches, QPointF position) {
    if (!charge_) return;
    proteger("picCadre_MouseDown", [&] {
        bBoutonControlEnfonce = touches.testFlag(Qt::ControlModifier);
        // The press position, in device pixels.
        lXDepartSouris = versEntier32Borne(position.x());
        lYDepartSouris = versEntier32Borne(position.y());
        const PointL logique = versLogique(position);
        lXSouris = logique.x;
        lYSouris = logique.y;
        // Each press starts with all button and click flags cleared; picCadre_MouseUp sets the
        // click flag.
        bBoutonGaucheEnfonce = bBoutonDroitEnfonce = bClicBoutonGauche = bClicBoutonDroit = false;
        bDeplacementBoutonGaucheEffectue = bDeplacementBoutonDroitEffectue = false;

        // An armed press inside the view rectangle starts the drag, whatever the button.
        if (vue.bVue && bDansDeplacementRectVue) {
            commencerDeplacementRectVue();
            return;
        }
        if (bouton == Qt::LeftButton) {
            bBoutonGaucheEnfonce = true;
        } else if (bouton == Qt::RightButton) {
            bBoutonDroitEnfonce = true;
            // The right press picks the pop-up from the hover kept by the last move: the element
            // menu when the kind lists references for the element, the reference menu over a
            // reference, otherwise the general one. The element menu reads the copy kept in
            // survolMenuFlottant.
            survolMenuFlottant = survol;
            if (survol.element != 0 && document_->referencesElement(survol)) {
                MettreAJourMenuFlottantElement();
                ouvrirMenu(mnuFlottantElementPopup, position);
            } else if (!survol.cible.empty() && survol.surReference) {
                MettreAJourMenuFlottantLiens(survol.cible);
                ouvrirMenu(mnuFlottantAccesPopup, position);
            } else {
                MettreAJourMenuFlottant();
                ouvrirMenu(mnuFlottantpopup, position);
            }
            // After the menu opens, the hover's element is cleared until the next move sets it
            // again.
            survol.element = 0;
        }
    });
}

void FenetreDocument::picCadre_MouseUp(Qt::MouseButton bouton, Qt::KeyboardModifiers, QPointF position) {
    if (!charge_) return;
    proteger("picCadre_MouseUp", [&] {
        const PointL logique = versLogique(position);
        lXSouris = logique.x;
        lYSouris = logique.y;
        if (bouton == Qt::LeftButton && bBoutonGaucheEnfonce) {
            // The release of the pressed button sets its click flag, unless a move was recorded
            // for that button.
            if (!bDeplacementBoutonGaucheEffectue) bClicBoutonGauche = true;
            bBoutonGaucheEnfonce = false;
        } else if (bouton == Qt::RightButton && bBoutonDroitEnfonce) {
            if (!bDeplacementBoutonDroitEffectue) bClicBoutonDroit = true;
            bBoutonDroitEnfonce = false;
        }
        // Any release ends a drag of the view rectangle and leaves the overview.
        if (bDeplacementRectVue) deposerRectVue();
    });
}

void FenetreDocument::picCadre_Click() {
    if (!charge_) return;
    // A failure of the kind's click ends the click silently.
    protegerEnSilence([this] {
        // The kind acts on the hover from the last move, with the Ctrl state of that move.
        const ResultatClic r = document_->cliquer(survol, bBoutonControlEnfonce);
        if (r.redisposer) {
            MettreAJourCadre(false, false);
            redessiner();
            // The elements moved under the pointer, which has not: what lies under it now gives
            // the pointer shape, the status line and the next click.
            picCadre_MouseMove(Qt::NoButton, bBoutonControlEnfonce ? Qt::ControlModifier : Qt::NoModifier,
                               QPointF(fXSourisPhysique, fYSourisPhysique));
        }
        // Following a reference (r.cible) and the description come with the navigation module.
    });
}

void FenetreDocument::sourisPanneau(QMouseEvent* evenement, int sorte) {
    // Only moves count in the pane; presses and releases do nothing there.
    if (!charge_ || sorte != 1) return;
    protegerEnSilence([&] {
        const Survol s = document_->survolerPanneau(
            PointL{versEntier32Borne(evenement->position().x()), versEntier32Borne(evenement->position().y())}, vue,
            *mesure_);
        // The status is written when there is a text to show or a message to clear.
        if (!s.texteStatut.empty() || !messageAffiche().empty()) AfficherMessage(s.texteStatut);
        if (s.surCommentaire && !wndCommentaire::estVisible())
            montrerCommentaire(s.commentaire, evenement->position(), picPanneau);
        else if (!s.surCommentaire && wndCommentaire::estVisible())
            wndCommentaire::Fermer();
        // A hand where the pane's hover has a target, the arrow elsewhere.
        picPanneau->setCursor(s.cible.empty() ? QCursor(Qt::ArrowCursor) : curseur(FormePointeur::Main));
    });
}

// ---- Pop-up menus of the elements -----------------------------------------------------------------------

void FenetreDocument::creerMenusElement() {
    // In mnuFlottantElement, 1 is Description, 2 a separator and 3 the Accéder submenu.
    // elementsReferenceListe starts with its null entry, followed by the submenu's items.
    mnuFlottantElementPopup = new QMenu(this);
    mnuFlottantElementPopup->setObjectName(QStringLiteral("mnuFlottantElementPopup"));
    mnuFlottantElement.assign(1, nullptr);
    QAction* description = mnuFlottantElementPopup->addAction(QStringLiteral("&Description..."));
    description->setEnabled(DESCRIPTION_DISPONIBLE);
    mnuFlottantElement.push_back(description);
    mnuFlottantElement.push_back(mnuFlottantElementPopup->addSeparator());
    mnuReferenceListe = new QMenu(QStringLiteral("&Accéder ..."), this);
    mnuReferenceListe->setObjectName(QStringLiteral("mnuReferenceListe"));
    mnuFlottantElementPopup->addMenu(mnuReferenceListe);
    mnuFlottantElement.push_back(mnuReferenceListe->menuAction());
    elementsReferenceListe.assign(1, nullptr);

    mnuFlottantAccesPopup = new QMenu(this);
    mnuFlottantAccesPopup->setObjectName(QStringLiteral("mnuFlottantAccesPopup"));
    // MettreAJourMenuFlottantLiens replaces this caption when the kind gives one.
    mnuFlottantAcces = mnuFlottantAccesPopup->addAction(QStringLiteral("Accéder : TYPE - REF - Libellé"));
    mnuFlottantAcces->setEnabled(SUIVI_REFERENCES_DISPONIBLE);
}

void FenetreDocument::MettreAJourMenuFlottantElement() {
    proteger("MettreAJourMenuFlottantElement", [this] {
        // The previous reference items are removed and deleted later, leaving only the null entry.
        for (std::size_t i = 1; i < elementsReferenceListe.size(); ++i) {
            mnuReferenceListe->removeAction(elementsReferenceListe[i]);
            elementsReferenceListe[i]->deleteLater();
        }
        elementsReferenceListe.resize(1);
        nNbAccesMenuFlottant = 1;
        QAction* acceder = mnuFlottantElement[3];
        acceder->setVisible(true);
        mnuFlottantElement[1]->setEnabled(DESCRIPTION_DISPONIBLE);
        const std::vector<ElementMenu> elements = document_->menuAcces(survolMenuFlottant);
        // With no reference, the submenu stays shown but disabled.
        if (elements.empty()) {
            acceder->setEnabled(false);
            return;
        }
        acceder->setEnabled(SUIVI_REFERENCES_DISPONIBLE);
        for (const ElementMenu& e : elements) {
            QAction* a = e.separateur ? mnuReferenceListe->addSeparator() : mnuReferenceListe->addAction(libelleMenu(e.texte));
            a->setEnabled(e.separateur || e.actif);
            // Each item's data is its index in elementsReferenceListe, counted from 1; separators
            // take an index too.
            a->setData(int(elementsReferenceListe.size()));
            elementsReferenceListe.push_back(a);
        }
        // The number of items, separators included, capped at 32767 for the 16-bit field.
        nNbAccesMenuFlottant = std::int16_t(std::min<std::size_t>(32767, elementsReferenceListe.size() - 1));
    });
}

void FenetreDocument::MettreAJourMenuFlottantLiens(const std::string& strURLRef) {
    const std::string legende = document_->legendeAcces(strURLRef);
    // An empty caption keeps the previous text.
    if (!legende.empty()) mnuFlottantAcces->setText(libelleMenu(legende));
}

}  // namespace orv
