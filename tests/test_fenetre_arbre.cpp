// The functional tree window driven as a person would: opening, drawing, scrolling, zoom, the
// overview and its drag, expanding and collapsing, hover texts and pointer shapes, pop-up
// menus, the comment pop-up, colours, window arrangement and closing.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWindow>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cstdlib>
#include <fstream>

#include "app/Parametres.h"
#include "platform/FichierParametres.h"
#include "app/TypesDocument.h"
#include "fenetres/base/BoitesMessage.h"
#include "fenetres/cadre/wndMDI.h"
#include "arbre/DispositionArbre.h"
#include "arbre/DocumentArbre.h"
#include "arbre/InteractionArbre.h"
#include "fenetres/dialogues/wndCommentaire.h"
#include "platform/Export.h"
#include "platform/FichierIni.h"
#include "docread/Tag.h"
#include "support/CadreEssai.h"
#include "support/Fenetres.h"
#include "support/Affichage.h"

using namespace orv;

namespace {

using test::attendre;
using test::menuOuvert;
using test::fermerMenus;

// The tree shown by a window.
Arbre& arbreDe(FenetreDocument* f) { return static_cast<DocumentArbre&>(f->document()).arbre; }
const Arbre& arbreDe(const FenetreDocument* f) { return static_cast<const DocumentArbre&>(f->document()).arbre; }

// ---- What a person does, as events sent to the widgets ------------------------------------------


using test::attendreExposition;

// Builds a mouse event at a point local to the widget, with the global position taken from
// mapToGlobal so both agree. It delivers the event with sendEvent, which runs the widget's handler
// before returning, so a test can check the window's state on the very next line. `bouton` is the
// button whose state changes; `boutons` is the set held once the event has happened.
void evenementSouris(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton bouton, Qt::MouseButtons boutons,
                     Qt::KeyboardModifiers touches) {
    // The global point follows the widget's place on screen at the time of the call, so a handler
    // that places something from the global position sees a real location.
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), bouton, boutons, touches);
    QApplication::sendEvent(w, &e);
}
// A move never changes a button, so the changing button is NoButton. For a drag the caller passes
// the held button in `boutons`, as with Qt::LeftButton during the overview drag.
void deplacer(QWidget* w, QPoint p, Qt::MouseButtons boutons = Qt::NoButton, Qt::KeyboardModifiers touches = {}) {
    evenementSouris(w, QEvent::MouseMove, p, Qt::NoButton, boutons, touches);
}
// On a press the button that changes is also the only one held afterwards.
void presser(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers touches = {}) {
    evenementSouris(w, QEvent::MouseButtonPress, p, b, b, touches);
}
// After the release no button is held, so `boutons` is NoButton while `b` names the button let go.
void relacher(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers touches = {}) {
    evenementSouris(w, QEvent::MouseButtonRelease, p, b, Qt::NoButton, touches);
}
// Press and release at the same point with no move in between, so nothing here can start a drag.
void cliquer(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers touches = {}) {
    presser(w, p, b, touches);
    relacher(w, p, b, touches);
}
// When the key is Ctrl itself, callers pass ControlModifier as well, as a real keyboard reports
// it; the window's Ctrl handling is tested that way.
void appuyer(QWidget* w, int touche, Qt::KeyboardModifiers touches = {}) {
    QKeyEvent e(QEvent::KeyPress, touche, touches);
    QApplication::sendEvent(w, &e);
}
// A release carries only the modifiers given, so letting go of Ctrl is sent with none.
void lacher(QWidget* w, int touche, Qt::KeyboardModifiers touches = {}) {
    QKeyEvent e(QEvent::KeyRelease, touche, touches);
    QApplication::sendEvent(w, &e);
}
// A full keystroke: the press, then the release of the same key with the same modifiers.
void taper(QWidget* w, int touche, Qt::KeyboardModifiers touches = {}) {
    appuyer(w, touche, touches);
    lacher(w, touche, touches);
}
// The angle is in eighths of a degree, so 120 is one ordinary notch; a negative y turns toward the
// user. The pixel delta is empty, so the handler can only go by the angle. There is no scroll
// phase and the direction is not inverted.
void tourner(QWidget* w, QPoint p, QPoint angle, Qt::KeyboardModifiers touches = {}) {
    QWheelEvent e(QPointF(p), QPointF(w->mapToGlobal(p)), QPoint(), angle, Qt::NoButton, touches, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(w, &e);
}

// Built from a directory the build defines, so the tests find the fixture wherever they run.
const std::string PETIT = std::string(ORV_FIXTURES) + "/fenetre/petit.abf";
const std::string EXEMPLE = std::string(ORV_EXEMPLES) + "/Gestion des commandes.abf";

struct FenetreArbre : test::CadreEssai {
    // Every test starts from the base fixture's preparation, with the tree set up before the frame
    // is shown at 900 × 700. Every window opened later is laid out inside that frame, and the
    // sizes the tests expect follow from it.
    void SetUp() override {
        preparer();
        enregistrerArbre();
        montrerCadre(900, 700);
    }
};

// The pixel of the drawing area where a logical point is shown.
QPoint pixel(const FenetreDocument& f, PointL p) {
    // The mapping is built from the tree and the window's view as they are at the call. After a
    // zoom, a scroll or a collapse the pixel must be asked for again, as the tests do each time.
    const PointL q = mappingArbre(arbreDe(&f), f.vue).versPhysique(p);
    return {q.x, q.y};
}

// A tree written for a test: a root and three levels of children (n1, n2, n3 per parent),
// mission boxes `larmis` wide.
std::string ecrireGrandArbre(const QTemporaryDir& dossier, const std::string& nom, int larmis, int n1, int n2, int n3) {
    // Header lines come first: the title, a box height of 2 and the width passed in, then the
    // body. With n1 = 6, n2 = 4 and n3 = 3 the file holds 1 + 6 + 6·4 + 6·4·3 = 103 missions.
    std::vector<std::string> l = {"<ABF>",  "<TITRE>", "<LBF>", "Grand arbre", "<!LBF>", "<!TITRE>", "<PARAM>",
                                  "<HAUMIS=2>", "<LARMIS=" + std::to_string(larmis) + ">", "<!PARAM>", "<CORPS>"};
    // Each mission takes five lines: the ID tag with its number, COL set to the level, the
    // colours, then the label "Mission <number>" between LIB tags.
    auto mission = [&](const std::string& numero, int niveau) {
        l.push_back("<ID NUM=" + numero + " COL=" + std::to_string(niveau) + " COLC=0 COLF=16777215>");
        l.push_back("<LIB>");
        l.push_back("Mission " + numero);
        l.push_back("<!LIB>");
        l.push_back("<!ID>");
    };
    // The root is numbered "0" and sits at level 1; its children are at level 2, and so down to
    // level 4.
    mission("0", 1);
    for (int a = 1; a <= n1; ++a) {
        mission(std::to_string(a), 2);
        for (int b = 1; b <= n2; ++b) {
            mission(std::to_string(a) + "." + std::to_string(b), 3);
            // A third-level number spells out its path, as in "2.3.1" for the first child of
            // "2.3".
            for (int c = 1; c <= n3; ++c) mission(std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c), 4);
        }
    }
    l.push_back("<!CORPS>");
    l.push_back("<!ABF>");
    const std::string chemin = dossier.filePath(QString::fromStdString(nom)).toStdString();
    // Binary mode writes each "\r\n" exactly as given on every platform, so the file has the same
    // line ends as the fixture.
    std::ofstream sortie(chemin, std::ios::binary);
    for (const std::string& ligne : l) sortie << ligne << "\r\n";
    // The stream is destroyed when the function returns, which flushes and closes the file before
    // the caller opens it.
    return chemin;
}

// The pixels of the drawing area as they stand in the window's backing store.
QImage pixelsZone(FenetreDocument& f) {
    // The drawing area's offset inside its top-level window is found first, because the grab works
    // on the whole native window.
    QWidget* fenetre = f.picCadre->window();
    const QPoint coin = f.picCadre->mapTo(fenetre, QPoint(0, 0));
    // The grab returns what the window actually shows, scrolled pixels included, not a fresh
    // rendering. Converting to RGB32 lets the result be compared with QColor values and with a
    // second grab on the same format.
    return QGuiApplication::primaryScreen()
        ->grabWindow(fenetre->winId(), coin.x(), coin.y(), f.picCadre->width(), f.picCadre->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The captions of a menu's items, one per item, hidden ones marked.
std::vector<std::string> elements(const QMenu* menu) {
    // Each item becomes one string: "-" for a separator, then the shortcut in brackets, " (caché)"
    // when hidden and " (inactif)" when disabled. The inactive mark is never added to separators.
    // For example, a hidden, disabled Open item with Ctrl+O reads "&Ouvrir... [Ctrl+O] (caché)
    // (inactif)".
    std::vector<std::string> r;
    for (QAction* a : menu->actions()) {
        std::string t = a->isSeparator() ? "-" : a->text().toStdString();
        if (!a->shortcut().isEmpty()) t += " [" + a->shortcut().toString().toStdString() + "]";
        if (!a->isVisible()) t += " (caché)";
        if (!a->isEnabled() && !a->isSeparator()) t += " (inactif)";
        r.push_back(t);
    }
    return r;
}



// Linear search over the 1-based mission table, returning the first index whose number matches. It
// returns 0 when there is none, and callers pass that on without checking.
std::int32_t indiceDe(const FenetreDocument& f, const std::string& numero) {
    for (std::int32_t i = 1; i <= arbreDe(&f).tMissions.taille(); ++i)
        if (arbreDe(&f).tMissions[i].strNumero == numero) return i;
    return 0;
}


// Places of a mission, in pixels of the drawing area.
QPoint centreBoite(const FenetreDocument& f, std::int32_t i) {
    // lX is a box's left edge and lY its centre line, so this point is the middle of the box.
    const Mission& m = arbreDe(&f).tMissions[i];
    return pixel(f, {m.lX + arbreDe(&f).lLargeurMission / 2, m.lY});
}
QPoint glyphe(const FenetreDocument& f, std::int32_t i) {
    // Five logical units right of the box's right edge and three below its top edge: the spot
    // where the tests find ZONE_GLYPHE.
    const Mission& m = arbreDe(&f).tMissions[i];
    return pixel(f, {m.lX + arbreDe(&f).lLargeurMission + 5, m.lY - arbreDe(&f).lHauteurMission / 2 + 3});
}
QPoint marqueur(const FenetreDocument& f, std::int32_t i) {
    // One unit inside the box's top-right corner, where a mission with a comment shows its marker.
    const Mission& m = arbreDe(&f).tMissions[i];
    return pixel(f, {m.lX + arbreDe(&f).lLargeurMission - 1, m.lY - arbreDe(&f).lHauteurMission / 2 + 1});
}
// On the main reference's code written after "number - " under the box.
QPoint texteReference(const FenetreDocument& f, std::int32_t i) {
    // Measures "number - " in the window's own font so the x lands just inside the reference code
    // written after it. The 3 extra units go past the separator. The y is half a box below the
    // centre line to reach the bottom edge, then half a label line and one more unit, which puts
    // it in the middle of the line under the box.
    const Mission& m = arbreDe(&f).tMissions[i];
    auto mesure = creerSurfaceMesure();
    mesure->choisirPolice(policeFenetre());
    const std::int32_t x = m.lX + mesure->mesurerTexte(m.strNumero + " - ").cx + 3;
    return pixel(f, {x, m.lY + arbreDe(&f).lHauteurMission / 2 + arbreDe(&f).lHauteurLibelle / 2 + 1});
}

}  // namespace

// ---- Opening --------------------------------------------------------------------------------------

TEST_F(FenetreArbre, OuvertureDepuisLaLigneDeCommande) {
    FenetreDocument* f = ouvrir(PETIT);
    ASSERT_NE(f, nullptr);
    // Only when ORV_CAPTURE is set: the frame is saved as an image in that folder, and the result
    // of the test does not depend on it.
    if (const char* sortie = std::getenv("ORV_CAPTURE")) cadre->grab().save(QString(sortie) + "/petit.png");
    EXPECT_TRUE(cadre->sousFenetre(f)->isMaximized());
    EXPECT_EQ(f->windowTitle().toStdString(), "Arbre fonctionnel [AF-T-01 - Rév B - Arbre de la fenêtre]");
    EXPECT_EQ(f->Tag().toStdString(), "Arbre Fonctionnel");
    EXPECT_EQ(f->strNomFichier, PETIT);
    EXPECT_EQ(cadre->fenDocumentCourant(), f);
    EXPECT_TRUE(cadre->listeFenetres().contains(f));
    EXPECT_EQ(f->messageAffiche(), "");
    // A fresh window opens in the normal view at zoom index 0.
    EXPECT_FALSE(f->vue.bVue);
    EXPECT_EQ(f->vue.lIndiceZoom, 0);
    // The frame's menu bar shows the window's menus.
    QStringList titres;
    // Only actions that carry a submenu are counted, so separators and plain actions of the menu
    // bar are left out.
    for (QAction* a : cadre->menuBar()->actions())
        if (a->menu()) titres << a->text();
    EXPECT_EQ(titres, (QStringList{"&Fichier", "&Edition", "&Affichage", "Fe&nêtre", "&?"}));
    // The drawing shows the root box at half a box width from the left edge, on the middle line.
    const Mission& racine = arbreDe(f).tMissions[arbreDe(f).nIndDebut];
    // The expected y is the middle of the drawing area rounded with nearbyint, which rounds a half
    // to the even value. With a height of 601 that is 300.5, which gives 300.
    EXPECT_EQ(pixel(*f, {racine.lX, racine.lY}), QPoint(arbreDe(f).lLargeurMission / 2, int(std::nearbyint(f->picCadre->height() / 2.0))));
    const QImage image = pixelsZone(*f);
    // (lX, lY) is the middle of the box's left edge, so the pixel lies on its outline.
    const QPoint coin = pixel(*f, {racine.lX, racine.lY});
    EXPECT_EQ(image.pixelColor(coin).rgb(), QColor(Qt::black).rgb());  // the box outline (COLC=0)
    EXPECT_EQ(image.pixelColor(2, 2).rgb(), QColor(Qt::white).rgb());   // the white background
}

TEST_F(FenetreArbre, MenusDeLaFenetre) {
    FenetreDocument* f = ouvrir(PETIT);
    ASSERT_NE(f, nullptr);
    using V = std::vector<std::string>;
    // From the command line "&Ouvrir..." and the separator after it are hidden, and so are
    // items 6 and 7 in every window; what comes with later modules is there but inactive.
    EXPECT_EQ(elements(f->menuFichier),
              (V{"&Ouvrir... [Ctrl+O] (caché) (inactif)", "- (caché)", "&Imprimer", "-", "&Propriétés...",
                 "- (caché)", "&Rechercher [Ctrl+F] (caché) (inactif)", "-", "&Quitter"}));
    EXPECT_EQ(elements(f->menuImprimer),
              (V{"&Avec interprétation de la couleur (caché) (inactif)",
                 "&Sans interprétation de la couleur [Ctrl+P] (caché) (inactif)",
                 "Vue avec interprétation de la couleur", "Vue sans interprétation de la couleur", "-",
                 "Mosaïque avec interprétation de la couleur", "Mosaïque sans interprétation de la couleur", "-",
                 "Aperçu avant impression...", "&Choisir l'imprimante"}));
    EXPECT_EQ(elements(f->menuEdition), (V{"&Copier", "-", "&Rechercher [F3]"}));
    EXPECT_EQ(elements(f->menuCopier), (V{"&avec la couleur [Ctrl+C]", "&sans la couleur"}));
    EXPECT_EQ(elements(f->menuAffichage),
              (V{"&Zoom avant [Ctrl+Z]", "Vue &normale [Ctrl+N] (inactif)", "Zoom &arrière [Ctrl+A]", " (caché) (inactif)",
                 " (caché) (inactif)", " (caché) (inactif)", " (caché) (inactif)", "-", "&Couleur", "-",
                 "&Paramètres..."}));
    EXPECT_EQ(elements(f->menuCouleur), (V{"&Système", "&Blanc (inactif)"}));
    // Emitting aboutToShow runs whatever the window connects to the menu's opening, as a real
    // opening would, before its items are read.
    emit f->menuFenetre->aboutToShow();
    EXPECT_EQ(elements(f->menuFenetre),
              (V{"Mosaïque &horizontale", "Mosaïque &verticale", "&En cascade", "&Réorganiser les icônes", "-",
                 "&1 Arbre fonctionnel [AF-T-01 - Rév B - Arbre de la fenêtre]"}));
    // The entry of the current window is the one checked.
    EXPECT_TRUE(f->menuFenetre->actions().last()->isChecked());
    EXPECT_EQ(elements(f->menuAide), (V{"&Index [F1]", "&Utiliser l'aide", " (caché) (inactif)", " (caché) (inactif)",
                                        " (caché) (inactif)", "-", "&A propos..."}));
    // The extra zoom keys.
    EXPECT_TRUE(f->mnuAffichage[1]->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Plus)));
    EXPECT_TRUE(f->mnuAffichage[2]->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_0)));
    EXPECT_TRUE(f->mnuAffichage[3]->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Minus)));
}

TEST_F(FenetreArbre, ReglagesVisiblesALaCreation) {
    // These settings are changed before the window is opened because they are checked on a window
    // just created.
    Parametres& p = parametres();
    p.gbPresenceMultiFenetres = false;
    p.gbPresenceParametres = false;
    p.gbPresenceCopier = false;
    p.gbPresenceMosaique = false;
    test::defauts(p, "ABF").bPresenceCoordonnees = false;
    test::defauts(p, "ABF").bPropres[0] = false;
    test::defauts(p, "ABF").bPropres[1] = false;
    FenetreDocument* f = ouvrir(PETIT);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->menuFenetre->menuAction()->isVisible());
    EXPECT_FALSE(f->mnuAffichage[10]->isVisible());
    EXPECT_FALSE(f->mnuAffichage[11]->isVisible());
    EXPECT_FALSE(f->mnuEdition[1]->isVisible());
    EXPECT_FALSE(f->mnuEdition[2]->isVisible());
    EXPECT_TRUE(f->mnuImprimer[1]->isVisible());
    EXPECT_TRUE(f->mnuImprimer[2]->isVisible());
    // With these settings only items 1 and 2 of the print menu show, the reverse of the default
    // lists checked in the menus test.
    for (int i = 3; i <= 7; ++i) EXPECT_FALSE(f->mnuImprimer[i]->isVisible()) << i;
    EXPECT_FALSE(f->document().drapeauxAffichage().bPresenceCoordonnees);
    // The two entries of bPropres turned off above come out as the two controls here: entry 0 as
    // CONTROLE_RATEAU and entry 1 as CONTROLE_ARCHITECTURE.
    EXPECT_FALSE(drapeau(f->document().drapeauxAffichage(), CONTROLE_RATEAU));
    EXPECT_FALSE(drapeau(f->document().drapeauxAffichage(), CONTROLE_ARCHITECTURE));
    // The links flag was not touched and keeps its value.
    EXPECT_TRUE(f->document().drapeauxAffichage().bPresenceLiens);
}

TEST_F(FenetreArbre, FichierIntrouvable) {
    // A missing file opens no window. It leaves one message box, recorded under the title
    // "OuvrirFichier", and no sub-window, and no window becomes current.
    EXPECT_EQ(ouvrir(dossier.filePath("absent.abf").toStdString()), nullptr);
    ASSERT_FALSE(boites->boites().empty());
    EXPECT_EQ(boites->boites().back().titre, "OuvrirFichier");
    EXPECT_TRUE(cadre->zoneMDI()->subWindowList().isEmpty());
    EXPECT_EQ(cadre->fenDocumentCourant(), nullptr);
}

// ---- Zoom ----------------------------------------------------------------------------------------

TEST_F(FenetreArbre, ZoomEn29PasEtEtatsDesElements) {
    FenetreDocument* f = ouvrir(PETIT);
    ASSERT_NE(f, nullptr);
    // Returns the enabled state of zoom in, normal and zoom out as three digits, after a simulated
    // opening of the view menu. It also checks that the pop-up's first three items agree with
    // them.
    auto etats = [f] {
        emit f->menuAffichage->aboutToShow();
        std::string r;
        for (int i = 1; i <= 3; ++i) r += f->mnuAffichage[i]->isEnabled() ? '1' : '0';
        // The pop-up's items follow the same rule.
        emit f->mnuFlottantpopup->aboutToShow();
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(f->mnuFlottant[i]->isEnabled(), f->mnuAffichage[i]->isEnabled());
        return r;
    };
    // At index 0 only "normal view" is inactive.
    EXPECT_EQ(etats(), "101");
    // Each step adds 0.1 to the ratio, so the ratio is 1 + 0.1 × index. Index 19 gives 2.9 and
    // index -9 gives 0.1, which makes 29 usable values from -9 to 19.
    for (int i = 0; i < 19; ++i) f->mnuAffichage[1]->trigger();
    EXPECT_EQ(f->vue.lIndiceZoom, 19);
    EXPECT_FLOAT_EQ(f->vue.fRapportZoom, 2.9f);
    EXPECT_EQ(etats(), "011");
    // Calling the command at the upper limit leaves the index unchanged.
    f->zoomAvant();  // at the limit: nothing
    EXPECT_EQ(f->vue.lIndiceZoom, 19);
    f->mnuAffichage[2]->trigger();
    EXPECT_EQ(f->vue.lIndiceZoom, 0);
    EXPECT_EQ(etats(), "101");
    for (int i = 0; i < 9; ++i) f->mnuAffichage[3]->trigger();
    EXPECT_EQ(f->vue.lIndiceZoom, -9);
    EXPECT_FLOAT_EQ(f->vue.fRapportZoom, 0.1f);
    EXPECT_EQ(etats(), "110");
    f->zoomArriere();
    EXPECT_EQ(f->vue.lIndiceZoom, -9);
    // A box 120 wide at step 10 is 240 pixels wide.
    f->mnuAffichage[2]->trigger();
    // The pop-up's first item zooms in just as the view menu's does.
    for (int i = 0; i < 10; ++i) f->mnuFlottant[1]->trigger();
    EXPECT_EQ(f->vue.lIndiceZoom, 10);
    const Mission& racine = arbreDe(f).tMissions[arbreDe(f).nIndDebut];
    // At index 10 the ratio is 1 + 0.1 × 10 = 2, so 120 logical units span 240 pixels.
    EXPECT_EQ(pixel(*f, {racine.lX + 120, racine.lY}).x() - pixel(*f, {racine.lX, racine.lY}).x(), 240);
    // In the overview the three items are inactive and the commands do nothing.
    cliquer(f->btnVue, QPoint(5, 5));
    EXPECT_TRUE(f->vue.bVue);
    EXPECT_EQ(etats(), "000");
    f->zoomAvant();
    EXPECT_EQ(f->vue.lIndiceZoom, 10);
}

TEST_F(FenetreArbre, RaccourcisDeZoom) {
    FenetreDocument* f = ouvrir(PETIT);
    ASSERT_NE(f, nullptr);
    // The drawing area takes the focus, as after a person clicks it, before keys are sent to it.
    f->picCadre->setFocus();
    // Each key combination is paired with the zoom index expected after it, and the steps follow
    // one another. Ctrl+Z, Ctrl+Plus and Ctrl+Equal raise the index to 3. Ctrl+A and Ctrl+Minus
    // lower it, Ctrl+0 returns to 0, one more Ctrl+Minus reaches -1, and Ctrl+N returns to 0
    // again.
    const std::pair<QKeyCombination, int> cas[] = {
        {Qt::CTRL | Qt::Key_Z, 1},    {Qt::CTRL | Qt::Key_Plus, 2}, {Qt::CTRL | Qt::Key_Equal, 3},
        {Qt::CTRL | Qt::Key_A, 2},    {Qt::CTRL | Qt::Key_Minus, 1}, {Qt::CTRL | Qt::Key_0, 0},
        {Qt::CTRL | Qt::Key_Minus, -1}, {Qt::CTRL | Qt::Key_N, 0},
    };
    for (auto [touche, indice] : cas) {
        // The combination is split back into its key and modifiers for the synthetic key events.
        taper(f->picCadre, touche.key(), touche.keyboardModifiers());
        EXPECT_EQ(f->vue.lIndiceZoom, indice) << QKeySequence(touche).toString().toStdString();
    }
}

// ---- Scrolling ---------------------------------------------------------------------------------------

TEST_F(FenetreArbre, BornesDesBarresDeDefilement) {
    // A tree that fits leaves both ranges at 0.
    FenetreDocument* petit = ouvrir(PETIT);
    ASSERT_NE(petit, nullptr);
    // The small tree fits in the area, so both scroll bars have an empty range at 0.
    EXPECT_EQ(petit->hscCadre->minimum(), 0);
    EXPECT_EQ(petit->hscCadre->maximum(), 0);
    EXPECT_EQ(petit->vscCadre->minimum(), 0);
    EXPECT_EQ(petit->vscCadre->maximum(), 0);
    // The small window is closed so the large tree is the only window left.
    cadre->sousFenetre(petit)->close();

    // 103 missions in boxes 300 units wide are far larger than the drawing area, so both bars get
    // a real range.
    FenetreDocument* f = ouvrir(ecrireGrandArbre(dossier, "grand.abf", 300, 6, 4, 3));
    ASSERT_NE(f, nullptr);
    const Arbre& a = arbreDe(f);
    const int w = a.lLargeurMission, h = a.lHauteurMission;
    for (int indice : {0, 10}) {
        // The zoom is reset, then raised one step at a time to index 0 or 10, which gives a ratio
        // of 1 or 2.
        f->vue.changerZoom(0);
        for (int i = 0; i < indice; ++i) f->zoomAvant();
        const double z = f->vue.fRapportZoom;
        const int W = f->picCadre->width(), H = f->picCadre->height();
        const Mission& racine = a.tMissions[a.nIndDebut];
        // Both bars are set to 0, and the vertical range reaches below 0 as well. At that value
        // the root's centre line lies on the middle of the area.
        f->hscCadre->setValue(0);
        f->vscCadre->setValue(0);
        // At 0 the root stands half a box from the left edge, its centre line on the middle.
        EXPECT_EQ(pixel(*f, {racine.lX, racine.lY}), QPoint(int(std::nearbyint(w / 2.0 * z)), int(std::nearbyint(H / 2.0)))) << indice;
        // At the ends, half a box beyond the deepest level and the topmost and lowest boxes.
        f->hscCadre->setValue(f->hscCadre->maximum());
        // The horizontal bar's value is the view's logical origin.
        EXPECT_EQ(f->vue.origine.x, f->hscCadre->maximum());
        // lLDroiteArbre is the left edge of the deepest boxes, so lLDroiteArbre + w is their right
        // edge. At the maximum that edge lies half a scaled box from the right side, within one
        // pixel for rounding; with w = 300 at ratio 2 the margin is 300 pixels.
        EXPECT_NEAR(pixel(*f, {a.lLDroiteArbre + w, 0}).x(), W - w / 2.0 * z, 1.0) << indice;
        f->vscCadre->setValue(f->vscCadre->minimum());
        // The top edge of the topmost box lies half a scaled box below the top of the area.
        EXPECT_NEAR(pixel(*f, {0, -a.nHDessusArbre - h / 2}).y(), h / 2.0 * z, 1.0) << indice;
        f->vscCadre->setValue(f->vscCadre->maximum());
        EXPECT_NEAR(pixel(*f, {0, a.nHDessousArbre + h / 2}).y(), H - h / 2.0 * z, 1.0) << indice;
        // The single step is one box height in logical units, so it does not change with the zoom.
        EXPECT_EQ(f->vscCadre->singleStep(), h);
    }
}

TEST_F(FenetreArbre, UnPasDeDefilementNeRedessineQueLaBande) {
    FenetreDocument* f = ouvrir(ecrireGrandArbre(dossier, "grand.abf", 300, 6, 4, 3));
    ASSERT_NE(f, nullptr);
    // The pause lets the paints from the opening finish, so the next recorded paint is the one the
    // scroll causes.
    attendre(50);
    for (bool vertical : {false, true}) {
        QScrollBar* barre = vertical ? f->vscCadre : f->hscCadre;
        const PointL avant = {f->vue.origine.x, f->vue.origine.y};
        // One step, as a click on a bar's arrow would give it.
        barre->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        const int pas = barre->singleStep();
        // The bounding box of the region that the last paint covered.
        const QRect peint = f->picCadre->derniereZonePeinte.boundingRect();
        if (vertical) {
            EXPECT_EQ(f->vue.origine.y, avant.y + pas);
            // The picture moves up by one step and only the uncovered strip is painted. At ratio 1
            // a step of logical units is the same number of pixels, and a two-pixel margin is
            // allowed.
            EXPECT_EQ(f->lDecalageY, -pas);
            EXPECT_LE(peint.height(), pas + 2);
            EXPECT_EQ(peint.width(), f->picCadre->width());
        } else {
            EXPECT_EQ(f->vue.origine.x, avant.x + pas);
            EXPECT_EQ(f->lDecalageX, -pas);
            EXPECT_LE(peint.width(), pas + 2);
            EXPECT_EQ(peint.height(), f->picCadre->height());
        }
        // A single-step scroll sets none of the clipping flags.
        EXPECT_FALSE(f->bClippingX || f->bClippingY || f->bClippingXY);
        // The moved picture and the strip drawn after it make the same picture as a full redraw.
        const QImage apresDefilement = pixelsZone(*f);
        f->picCadre->repaint();
        EXPECT_EQ(apresDefilement, pixelsZone(*f)) << (vertical ? "vertical" : "horizontal");
    }
}

// ---- Overview -------------------------------------------------------------------------------------------

TEST_F(FenetreArbre, VueGeneraleDeplacementEchappementEtDepot) {
    FenetreDocument* f = ouvrir(ecrireGrandArbre(dossier, "grand.abf", 300, 6, 4, 3));
    ASSERT_NE(f, nullptr);
    // Scrolling three steps down first gives an origin away from 0, so its restoration after
    // Escape can be seen.
    f->vscCadre->setValue(f->vscCadre->singleStep() * 3);
    const PointL depart = {f->vue.origine.x, f->vue.origine.y};
    const int largeurNormale = f->picCadre->width();

    cliquer(f->btnVue, QPoint(5, 5));
    ASSERT_TRUE(f->vue.bVue);
    EXPECT_EQ(f->messageAffiche(), "<Appuyez sur la barre d'espace pour pouvoir déplacer la vue>");
    // In the overview the bars are hidden and the drawing area takes the whole window width.
    EXPECT_FALSE(f->hscCadre->isVisible());
    EXPECT_FALSE(f->vscCadre->isVisible());
    EXPECT_EQ(f->picCadre->width(), f->width());
    // lLargeurFenetre still holds the width of the normal view.
    EXPECT_EQ(f->vue.lLargeurFenetre, largeurNormale);
    // The origin at the moment of entry is kept in origineSauvee.
    EXPECT_EQ(f->vue.origineSauvee.x, depart.x);
    EXPECT_EQ(f->vue.origineSauvee.y, depart.y);

    // The normal view's logical bounds mapped into the overview's pixels.
    auto rectanglePixels = [f] {
        return QRect(pixel(*f, {f->vue.lGaucheVue, f->vue.lHautVue}), pixel(*f, {f->vue.lDroiteVue, f->vue.lBasVue}));
    };
    // The space bar with the pointer outside the rectangle changes nothing until it enters.
    const QPoint dehors(f->picCadre->width() - 3, f->picCadre->height() - 3);
    ASSERT_FALSE(rectanglePixels().contains(dehors));
    deplacer(f->picCadre, dehors);
    EXPECT_EQ(f->messageAffiche(), "<Appuyer sur la barre d'espace pour pouvoir déplacer la vue>");
    // The space bar arms the drag as soon as it is pressed. The drag can only start once the
    // pointer is inside the rectangle, which also gives the move shape.
    appuyer(f->picCadre, Qt::Key_Space);
    EXPECT_TRUE(f->bDeplacementRectVuePossible);
    EXPECT_FALSE(f->bDansDeplacementRectVue);
    EXPECT_EQ(f->formePointeur(), FormePointeur::Defaut);
    const QPoint dedans = rectanglePixels().center();
    deplacer(f->picCadre, dedans);
    EXPECT_TRUE(f->bDansDeplacementRectVue);
    EXPECT_EQ(f->formePointeur(), FormePointeur::Deplacer);

    // Drag, then Escape: the origin comes back.
    presser(f->picCadre, dedans);
    EXPECT_TRUE(f->bDeplacementRectVue);
    EXPECT_EQ(f->messageAffiche(), "<Appuyez sur la touche d'échappement (escape) pour annuler le déplacement>");
    // Moving with the left button held shifts the origin on both axes.
    deplacer(f->picCadre, dedans + QPoint(30, 20), Qt::LeftButton);
    EXPECT_NE(f->vue.origine.x, depart.x);
    EXPECT_NE(f->vue.origine.y, depart.y);
    // The pause lets the paints of the drag run before the Escape.
    attendre(20);
    // Escape clears all three drag flags and puts the origin back to where the drag began.
    taper(f->picCadre, Qt::Key_Escape);
    EXPECT_FALSE(f->bDeplacementRectVue || f->bDansDeplacementRectVue || f->bDeplacementRectVuePossible);
    EXPECT_EQ(f->vue.origine.x, depart.x);
    EXPECT_EQ(f->vue.origine.y, depart.y);
    EXPECT_EQ(f->messageAffiche(), "<Appuyez sur la barre d'espace pour pouvoir déplacer la vue>");
    EXPECT_EQ(f->formePointeur(), FormePointeur::Defaut);
    // The release that follows the Escape does not leave the overview.
    relacher(f->picCadre, dedans + QPoint(30, 20));
    EXPECT_TRUE(f->vue.bVue);
    lacher(f->picCadre, Qt::Key_Space);

    // Drag, then release: the normal view opens at the dragged place.
    appuyer(f->picCadre, Qt::Key_Space);
    deplacer(f->picCadre, dedans);
    presser(f->picCadre, dedans);
    const PointL avant = {f->vue.origine.x, f->vue.origine.y};
    deplacer(f->picCadre, dedans + QPoint(25, 15), Qt::LeftButton);
    // Both pointer points are converted with the mapping as it stands after the move. The origin
    // has moved by exactly their logical difference, so the rectangle follows the pointer without
    // drift.
    const PointL logiqueDepart = mappingArbre(arbreDe(f), f->vue).versLogique({dedans.x(), dedans.y()});
    const PointL logiqueFin = mappingArbre(arbreDe(f), f->vue).versLogique({dedans.x() + 25, dedans.y() + 15});
    const PointL traine = {f->vue.origine.x, f->vue.origine.y};
    EXPECT_EQ(traine.x - avant.x, logiqueFin.x - logiqueDepart.x);
    EXPECT_EQ(traine.y - avant.y, logiqueFin.y - logiqueDepart.y);
    // Releasing the button after a real drag leaves the overview for the normal view.
    relacher(f->picCadre, dedans + QPoint(25, 15));
    lacher(f->picCadre, Qt::Key_Space);
    EXPECT_FALSE(f->vue.bVue);
    EXPECT_TRUE(f->hscCadre->isVisible());
    EXPECT_EQ(f->messageAffiche(), "");
    // The bars take the dragged origin clamped into their ranges, and the origin is then read back
    // from the bars.
    EXPECT_EQ(f->hscCadre->value(), std::clamp(traine.x, f->hscCadre->minimum(), f->hscCadre->maximum()));
    EXPECT_EQ(f->vscCadre->value(), std::clamp(traine.y, f->vscCadre->minimum(), f->vscCadre->maximum()));
    EXPECT_EQ(f->vue.origine.x, f->hscCadre->value());
    EXPECT_EQ(f->vue.origine.y, f->vscCadre->value());
    EXPECT_EQ(f->picCadre->width(), largeurNormale);
}

TEST_F(FenetreArbre, LeRectangleDeVueResteDansLEtendue) {
    FenetreDocument* f = ouvrir(ecrireGrandArbre(dossier, "grand.abf", 300, 6, 4, 3));
    ASSERT_NE(f, nullptr);
    cliquer(f->btnVue, QPoint(5, 5));
    // The rectangle's centre, with x from its left and right bounds and y from its top and bottom
    // bounds.
    const QPoint dedans((pixel(*f, {f->vue.lGaucheVue, 0}).x() + pixel(*f, {f->vue.lDroiteVue, 0}).x()) / 2,
                        (pixel(*f, {0, f->vue.lHautVue}).y() + pixel(*f, {0, f->vue.lBasVue}).y()) / 2);
    deplacer(f->picCadre, dedans);
    appuyer(f->picCadre, Qt::Key_Space);
    presser(f->picCadre, dedans);
    // Far beyond the bottom right corner, then back a little: the rectangle stops at the extent.
    deplacer(f->picCadre, dedans + QPoint(5000, 5000), Qt::LeftButton);
    const Arbre& a = arbreDe(f);
    const int w = a.lLargeurMission, h = a.lHauteurMission;
    // The right bound stops at the deepest boxes' right edge plus half a box. With w = 300 that is
    // lLDroiteArbre + 450.
    EXPECT_EQ(f->vue.lDroiteVue, a.lLDroiteArbre + 3 * w / 2);
    // The bottom bound stays within one box height and one unit below the lowest box.
    EXPECT_LE(f->vue.lBasVue, a.nHDessousArbre + h + 1);
    deplacer(f->picCadre, dedans - QPoint(5000, 5000), Qt::LeftButton);
    // On the opposite side the left bound stops half a box left of 0, so -150 when w = 300.
    EXPECT_EQ(f->vue.lGaucheVue, -w / 2);
    EXPECT_GE(f->vue.lHautVue, -(a.nHDessusArbre + h) - 1);
    // Escape cancels the drag so the view's origin goes back.
    taper(f->picCadre, Qt::Key_Escape);
    relacher(f->picCadre, dedans);
}

// ---- Expanding and collapsing ------------------------------------------------------------------------------

TEST_F(FenetreArbre, ReplierEtDeployerAvecOuSansSauvegardeDeLArchitecture) {
    for (bool sauvegarde : {false, true}) {
        // Entry 1 of bPropres is what sets CONTROLE_ARCHITECTURE, so this loop runs once with that
        // control off and once with it on.
        test::defauts(parametres(), "ABF").bPropres[1] = sauvegarde;
        FenetreDocument* f = ouvrir(PETIT);
        ASSERT_NE(f, nullptr);
        // "1" has children, "1.1" is a leaf and "1.2" has children of its own.
        const std::int32_t un = indiceDe(*f, "1"), unDeux = indiceDe(*f, "1.2"), unUn = indiceDe(*f, "1.1");
        Arbre& a = arbreDe(f);
        // The heights above and below the root are kept, so the collapse can be seen to shrink
        // them and the full expansion to restore them.
        const std::int32_t dessousAvant = a.nHDessousArbre, dessusAvant = a.nHDessusArbre;
        const std::int32_t racineY = a.tMissions[a.nIndDebut].lY;

        deplacer(f->picCadre, glyphe(*f, un));
        EXPECT_TRUE((f->survol.zone == ZONE_GLYPHE));
        EXPECT_EQ(f->formePointeur(), FormePointeur::Replier);
        // Collapsing "1" keeps the expanded state of "1.2" only when the architecture is kept;
        // otherwise that state is cleared as well.
        cliquer(f->picCadre, glyphe(*f, un));
        EXPECT_FALSE(a.tMissions[un].bDeploye);
        EXPECT_EQ(a.tMissions[unDeux].bDeploye, sauvegarde) << sauvegarde;
        // The collapsed mission moved; at its glyph's new place the pointer offers to expand it.
        deplacer(f->picCadre, glyphe(*f, un));
        EXPECT_EQ(f->formePointeur(), FormePointeur::Deployer);
        EXPECT_EQ(a.tMissions[a.nIndDebut].lY, racineY);  // the root stays in place
        EXPECT_LT(a.nHDessusArbre + a.nHDessousArbre, dessusAvant + dessousAvant);

        // A plain click expands only "1"; its children come back as they were kept, or collapsed
        // when the architecture is not kept.
        cliquer(f->picCadre, glyphe(*f, un));
        EXPECT_TRUE(a.tMissions[un].bDeploye);
        EXPECT_EQ(a.tMissions[unDeux].bDeploye, sauvegarde);
        EXPECT_EQ(a.tMissions[unUn].bDeploye, sauvegarde);  // leaves count as expanded
        // Ctrl + click expands the whole subtree at once.
        cliquer(f->picCadre, glyphe(*f, un));
        deplacer(f->picCadre, glyphe(*f, un), Qt::NoButton, Qt::ControlModifier);
        EXPECT_EQ(f->formePointeur(), FormePointeur::DeployerTout);
        cliquer(f->picCadre, glyphe(*f, un), Qt::LeftButton, Qt::ControlModifier);
        EXPECT_TRUE(a.tMissions[un].bDeploye);
        EXPECT_TRUE(a.tMissions[unDeux].bDeploye);
        EXPECT_EQ(a.nHDessousArbre, dessousAvant);
        EXPECT_EQ(a.nHDessusArbre, dessusAvant);
        // Events are processed after closing so the window is gone before the next pass opens
        // another.
        cadre->sousFenetre(f)->close();
        QApplication::processEvents();
    }
}

TEST_F(FenetreArbre, ToucheControleSurUnGlyphe) {
    FenetreDocument* f = ouvrir(PETIT);
    ASSERT_NE(f, nullptr);
    const std::int32_t un = indiceDe(*f, "1");
    deplacer(f->picCadre, glyphe(*f, un));
    EXPECT_EQ(f->formePointeur(), FormePointeur::Replier);
    // Ctrl alone, without moving, changes the shape over a glyph, and letting it go brings the
    // previous shape back.
    appuyer(f->picCadre, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(f->bBoutonControlEnfonce);
    EXPECT_EQ(f->formePointeur(), FormePointeur::DeployerTout);
    lacher(f->picCadre, Qt::Key_Control);
    EXPECT_FALSE(f->bBoutonControlEnfonce);
    EXPECT_EQ(f->formePointeur(), FormePointeur::Replier);
    // Away from any glyph, Ctrl leaves the default pointer.
    deplacer(f->picCadre, QPoint(3, 3));
    appuyer(f->picCadre, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(f->formePointeur(), FormePointeur::Defaut);
    lacher(f->picCadre, Qt::Key_Control);
}

TEST_F(FenetreArbre, ArbresTresProfondsEtTresLargesSansRecursion) {
    // A chain 100 000 missions deep and a root with 100 000 children, built in the model (as
    // files their numbers alone would be huge): hovering, collapsing and expanding all of it
    // must neither exhaust the stack nor hang.
    const std::int32_t n = 100000;
    for (bool profond : {true, false}) {
        FenetreDocument* f = ouvrir(PETIT);
        ASSERT_NE(f, nullptr);
        Arbre& a = arbreDe(f);
        // The table is emptied, then sized to n missions numbered from 1.
        a.tMissions.vider();
        a.tMissions.redimensionner(n);
        for (std::int32_t i = 1; i <= n; ++i) {
            Mission& m = a.tMissions[i];
            m.strNumero = std::to_string(i);
            // nNiveau is a 16-bit integer, so the level is capped at 30000, below its limit of
            // 32767. Every mission deeper than that shares level 30000.
            m.nNiveau = std::int16_t(profond ? std::min(i, 30000) : (i == 1 ? 1 : 2));
            if (profond) {
                // A chain: each mission's parent is the one before it and its first child the one
                // after. The last mission has 0, which means no child.
                m.lParent = i - 1;
                m.lPremierFils = i < n ? i + 1 : 0;
            } else if (i > 1) {
                // In the wide case every mission after the first is a child of mission 1, linked
                // to its siblings by lPrecedent and lSuivant, with 0 at both ends.
                m.lParent = 1;
                m.lPrecedent = i > 2 ? i - 1 : 0;
                m.lSuivant = i < n ? i + 1 : 0;
            }
        }
        if (!profond) a.tMissions[1].lPremierFils = 2;
        a.lNbMissions = n;
        // The deepest level matches the cap used above.
        a.lNbNiveauxMax = profond ? 30000 : 2;
        a.nIndDebut = 1;
        // The tree is laid out again from the new links, then the window's frame is refreshed to
        // show it.
        disposerArbre(a);
        f->MettreAJourCadre(true, true);
        attendre(10);

        const QPoint loin(f->picCadre->width() - 2, f->picCadre->height() - 2);
        // Nothing lies under this point, so the hover finds no mission, or 0.
        deplacer(f->picCadre, loin);  // searches every visible mission
        EXPECT_EQ(f->survol.element, 0);
        // In the chain, mission n - 1 is the deepest one with a child; in the wide tree, only
        // mission 1 has children.
        const std::int32_t dernier = profond ? n - 1 : 1;
        deplacer(f->picCadre, glyphe(*f, 1));
        ASSERT_TRUE((f->survol.zone == ZONE_GLYPHE)) << profond;
        // With the architecture control off, collapsing mission 1 also clears the expanded state
        // down to the last mission, as in the collapse test.
        DrapeauxAffichage sansArchitecture = f->document().drapeauxAffichage();
        drapeau(sansArchitecture, CONTROLE_ARCHITECTURE) = false;
        f->document().definirDrapeauxAffichage(sansArchitecture);
        cliquer(f->picCadre, glyphe(*f, 1));
        EXPECT_FALSE(a.tMissions[1].bDeploye);
        EXPECT_FALSE(a.tMissions[dernier].bDeploye);
        // Ctrl+click expands the whole tree again, the last mission included.
        cliquer(f->picCadre, glyphe(*f, 1), Qt::LeftButton, Qt::ControlModifier);
        EXPECT_TRUE(a.tMissions[dernier].bDeploye);
        EXPECT_TRUE(a.tMissions[n].bDeploye);
        // Scrolling to both ends, hovering there, switching to the overview and repainting it all
        // go over the whole tree.
        f->vscCadre->setValue(f->vscCadre->maximum());
        f->hscCadre->setValue(f->hscCadre->maximum());
        deplacer(f->picCadre, loin);
        cliquer(f->btnVue, QPoint(3, 3));
        EXPECT_TRUE(f->vue.bVue);
        f->picCadre->repaint();
        cadre->sousFenetre(f)->close();
        QApplication::processEvents();
    }
}

// ---- Hovering -----------------------------------------------------------------------------------------------

TEST_F(FenetreArbre, TextesEtFormesAuSurvol) {
    FenetreDocument* f = ouvrir(PETIT);
    ASSERT_NE(f, nullptr);
    // Each case names what lies under the pointer and gives the status text and the pointer shape
    // expected there.
    struct Cas {
        const char* quoi;
        QPoint point;
        std::string message;
        FormePointeur forme;
    };
    const Cas cas[] = {
        {"une seule référence suivable", centreBoite(*f, indiceDe(*f, "3")), "Accéder : WEB - Page du site",
         FormePointeur::Main},
        {"deux références suivables", centreBoite(*f, indiceDe(*f, "2")), "", FormePointeur::Defaut},
        {"référence principale", centreBoite(*f, indiceDe(*f, "1")),
         "Accéder : LOGIGRAMME - R1 - Détail de la première", FormePointeur::Main},
        {"le vide", QPoint(3, 3), "", FormePointeur::Defaut},
        {"le code sous la boîte", texteReference(*f, indiceDe(*f, "1")),
         "Accéder : LOGIGRAMME - R1 - Détail de la première", FormePointeur::Main},
        {"sans référence", centreBoite(*f, indiceDe(*f, "1.2")), "", FormePointeur::Defaut},
        {"un glyphe", glyphe(*f, indiceDe(*f, "1.2")), "", FormePointeur::Replier},
        {"une référence principale sans cible", texteReference(*f, indiceDe(*f, "2.1")), "", FormePointeur::Defaut},
    };
    for (const Cas& c : cas) {
        deplacer(f->picCadre, c.point);
        EXPECT_EQ(f->messageAffiche(), c.message) << c.quoi;
        EXPECT_EQ(f->formePointeur(), c.forme) << c.quoi;
    }
    // Over the code under a box: a reference, not a mission.
    deplacer(f->picCadre, texteReference(*f, indiceDe(*f, "1")));
    // Over the code under a box the hover keeps no mission (0), and strURL holds the reference's
    // target file.
    EXPECT_EQ(f->survol.element, 0);
    EXPECT_EQ(f->strURL, "DETAIL.LGM");
}

TEST_F(FenetreArbre, PopupDeCommentaire) {
    FenetreDocument* f = ouvrir(PETIT);
    ASSERT_NE(f, nullptr);
    const std::int32_t commente = indiceDe(*f, "1.1");
    const QPoint coin = marqueur(*f, commente);
    deplacer(f->picCadre, coin);
    // Reaching the marker shows the comment pop-up at once.
    ASSERT_TRUE(wndCommentaire::estVisible());
    wndCommentaire* c = wndCommentaire::instance();
    // The comment's lines are joined with "\r\n".
    EXPECT_EQ(c->texte(), "Un commentaire\r\nsur deux lignes");
    // The pop-up is placed 20 pixels below the pointer's point, in screen coordinates.
    EXPECT_EQ(c->pos(), f->picCadre->mapToGlobal(coin + QPoint(0, 20)));
    auto mesure = creerSurfaceMesure();
    mesure->choisirPolice(policeEnPoints("Arial", 8.25, false));
    // Its width is the widest line in Arial 8.25 plus 2 pixels.
    EXPECT_EQ(c->width(), std::max(mesure->mesurerTexte("Un commentaire").cx, mesure->mesurerTexte("sur deux lignes").cx) + 2);
    // The pop-up is counted among the frame's windows.
    EXPECT_TRUE(cadre->listeFenetres().contains(c));
    // Moving on the corner keeps it; off the corner closes it.
    deplacer(f->picCadre, coin + QPoint(0, 1));
    EXPECT_TRUE(wndCommentaire::estVisible());
    deplacer(f->picCadre, centreBoite(*f, commente));
    EXPECT_FALSE(wndCommentaire::estVisible());
    // A mission without a comment has no marker.
    deplacer(f->picCadre, marqueur(*f, indiceDe(*f, "2")));
    EXPECT_FALSE(wndCommentaire::estVisible());
}

// ---- Pop-up menus ----------------------------------------------------------------------------------------

TEST_F(FenetreArbre, MenuGeneralSurLeVide) {
    // With parameters absent, the pop-up's last item and the separator before it are hidden.
    parametres().gbPresenceParametres = false;
    FenetreDocument* f = ouvrir(PETIT);
    ASSERT_NE(f, nullptr);
    // A right click on an empty place opens the general pop-up.
    cliquer(f->picCadre, QPoint(3, 3), Qt::RightButton);
    ASSERT_EQ(menuOuvert(), f->mnuFlottantpopup);
    using V = std::vector<std::string>;
    EXPECT_EQ(elements(f->mnuFlottantpopup),
              (V{"&Zoom avant", "Zoom &normal (inactif)", "Zoom &arrière", "-", "&Couleur", "- (caché)",
                 "&Paramètres... (caché) (inactif)"}));
    EXPECT_EQ(elements(f->menuFlottantCouleur), (V{"&Système", "&Blanc (inactif)"}));
    // The pop-up's first item zooms in one step, to index 1.
    f->mnuFlottant[1]->trigger();
    EXPECT_EQ(f->vue.lIndiceZoom, 1);
    // The open pop-up is closed before the test ends.
    fermerMenus();
}

TEST_F(FenetreArbre, MenuDElementConstruitDesReferences) {
    FenetreDocument* f = ouvrir(PETIT);
    ASSERT_NE(f, nullptr);
    // A mission with a main reference and three others.
    const std::int32_t quatre = indiceDe(*f, "4");
    cliquer(f->picCadre, centreBoite(*f, quatre), Qt::RightButton);
    ASSERT_EQ(menuOuvert(), f->mnuFlottantElementPopup);
    // The right-clicked mission is held in survolMenuFlottant while the hover itself is cleared to
    // 0.
    EXPECT_EQ(f->survolMenuFlottant.element, quatre);
    EXPECT_EQ(f->survol.element, 0);
    using V = std::vector<std::string>;
    EXPECT_EQ(elements(f->mnuFlottantElementPopup), (V{"&Description...", "-", "&Accéder ..."}));
    const Mission& m = arbreDe(f).tMissions[quatre];
    // k is the main logigram's 1-based index among the mission's references.
    const std::int32_t k = m.lIndiceLogigrammePrincipal;
    ASSERT_GE(k, 1);
    // The submenu starts with the main reference and a separator.
    V attendus = {"LOGIGRAMME - Q-1 - Logigramme Q", "-"};
    // The other references follow in order, with the main one skipped. Each is written "type -
    // code - label", or "type - label" when the code is empty, and marked inactive when it has no
    // file.
    for (std::int32_t i = 1; i <= m.tReferences.taille(); ++i) {
        if (i == k) continue;
        const Reference& r = m.tReferences[i];
        std::string t = r.strReference.empty() ? r.strType + " - " + r.strLibelle
                                               : r.strType + " - " + r.strReference + " - " + r.strLibelle;
        attendus.push_back(r.strFichier.empty() ? t + " (inactif)" : t);
    }
    EXPECT_EQ(elements(f->mnuReferenceListe), attendus);
    // Main item + separator + three other references = 5 items.
    EXPECT_EQ(f->nNbAccesMenuFlottant, 5);
    fermerMenus();

    // Each case gives a mission, its expected reference submenu, the expected nNbAccesMenuFlottant
    // and whether "&Accéder ..." is enabled.
    struct Cas {
        const char* numero;
        V elements;
        int nombre;
        bool accederDecrit;
    };
    const Cas cas[] = {
        // Two references, no main one: no codes.
        {"2", {"DIAGRAMME - Diagramme A", "DIAGRAMME - Diagramme B"}, 2, true},
        // A main reference without a target: its item is inactive.
        {"2.1", {"LOGIGRAMME - LG-0 - Sans cible (inactif)"}, 1, true},
        // No reference: "&Accéder ..." stays inactive with an empty submenu.
        {"1.1", {}, 1, false},
    };
    for (const Cas& c : cas) {
        cliquer(f->picCadre, centreBoite(*f, indiceDe(*f, c.numero)), Qt::RightButton);
        ASSERT_EQ(menuOuvert(), f->mnuFlottantElementPopup) << c.numero;
        EXPECT_EQ(elements(f->mnuReferenceListe), c.elements) << c.numero;
        EXPECT_EQ(f->nNbAccesMenuFlottant, c.nombre) << c.numero;
        // The third item, "&Accéder ...", is always visible; only its activity depends on the
        // mission.
        EXPECT_TRUE(f->mnuFlottantElement[3]->isVisible());
        EXPECT_EQ(f->mnuFlottantElement[3]->isEnabled(), c.accederDecrit);
        fermerMenus();
    }
}

TEST_F(FenetreArbre, MenuDAccesSurLeCodeSousUneBoite) {
    FenetreDocument* f = ouvrir(PETIT);
    ASSERT_NE(f, nullptr);
    // Before any hover, the item holds a caption with placeholder words.
    EXPECT_EQ(f->mnuFlottantAcces->text().toStdString(), "Accéder : TYPE - REF - Libellé");
    const QPoint p = texteReference(*f, indiceDe(*f, "1"));
    // Hovering the code first lets the window know the reference before the right click; the
    // caption is then that reference's.
    deplacer(f->picCadre, p);
    cliquer(f->picCadre, p, Qt::RightButton);
    ASSERT_EQ(menuOuvert(), f->mnuFlottantAccesPopup);
    EXPECT_EQ(f->mnuFlottantAcces->text().toStdString(), "Accéder : LOGIGRAMME - R1 - Détail de la première");
    EXPECT_TRUE(f->mnuFlottantAcces->isEnabled());
    fermerMenus();
}

// ---- Colours, windows, closing ---------------------------------------------------------------------------

TEST_F(FenetreArbre, CouleurDeFondPourToutesLesFenetres) {
    FenetreDocument* a = ouvrir(PETIT);
    // The file choice is replaced by a function that writes a second tree, so Ouvrir opens it
    // without any dialog.
    cadre->choisirFichier = [this] { return QString::fromStdString(ecrireGrandArbre(dossier, "b.abf", 120, 2, 2, 1)); };
    cadre->Ouvrir();
    auto* b = qobject_cast<FenetreDocument*>(cadre->fenDocumentCourant());
    ASSERT_TRUE(a && b && a != b);
    const std::string ini = cheminFichierParametres();
    // The system's button face colour, rebuilt as a QColor from its three components.
    const QColor face(rougeDe(couleurFaceBouton()), vertDe(couleurFaceBouton()), bleuDe(couleurFaceBouton()));

    // Choosing the colour in one window applies it to every open window, with the chosen item made
    // inactive and the other active.
    b->mnuCouleur[1]->trigger();  // "&Système"
    for (auto* f : {a, b}) {
        EXPECT_EQ(f->picCadre->palette().color(QPalette::Window), face);
        EXPECT_FALSE(f->mnuCouleur[1]->isEnabled());
        EXPECT_TRUE(f->mnuCouleur[2]->isEnabled());
        EXPECT_TRUE(f->mnuFlottantCouleur[2]->isEnabled());
    }
    // The choice is written to the settings file under "Couleur" / "Couleur de Fond".
    EXPECT_EQ(lireEntreeIni(ini, "Couleur", "Couleur de Fond").value_or(""), "Systeme");
    EXPECT_FALSE(parametres().gbFondBlanc);

    // White chosen from the other window's pop-up also applies to both windows.
    a->mnuFlottantCouleur[2]->trigger();  // "&Blanc" from the pop-up
    for (auto* f : {a, b}) {
        EXPECT_EQ(f->picCadre->palette().color(QPalette::Window), QColor(Qt::white));
        EXPECT_TRUE(f->mnuCouleur[1]->isEnabled());
        EXPECT_FALSE(f->mnuCouleur[2]->isEnabled());
    }
    EXPECT_EQ(lireEntreeIni(ini, "Couleur", "Couleur de Fond").value_or(""), "Blanc");
}

TEST_F(FenetreArbre, MenuFenetreMosaiquesEtListe) {
    FenetreDocument* a = ouvrir(PETIT);
    ASSERT_NE(a, nullptr);
    // The replaced file choice makes Ouvrir open a second, different tree.
    cadre->choisirFichier = [this] { return QString::fromStdString(ecrireGrandArbre(dossier, "b.abf", 120, 2, 2, 1)); };
    cadre->Ouvrir();
    auto* b = qobject_cast<FenetreDocument*>(cadre->fenDocumentCourant());
    ASSERT_TRUE(b && a != b);
    QMdiSubWindow* sa = cadre->sousFenetre(a);
    QMdiSubWindow* sb = cadre->sousFenetre(b);
    // The MDI viewport's rectangle, the space the arrangements share.
    const QRect espace = cadre->zoneMDI()->viewport()->rect();

    // The flag is set beforehand so the tiling can be seen to clear it.
    b->bClippingX = true;
    // Horizontal tiling: both windows span the full width and their heights add up to the space.
    b->mnuFenetre[1]->trigger();  // one above the other, full width
    EXPECT_EQ(sa->geometry().width(), espace.width());
    EXPECT_EQ(sb->geometry().width(), espace.width());
    EXPECT_EQ(sa->geometry().height() + sb->geometry().height(), espace.height());
    EXPECT_NE(sa->geometry().top(), sb->geometry().top());
    EXPECT_FALSE(b->bClippingX);

    // Vertical tiling: each window is full height and their widths add up to the space.
    b->mnuFenetre[2]->trigger();  // side by side, full height
    EXPECT_EQ(sa->geometry().height(), espace.height());
    EXPECT_EQ(sa->geometry().width() + sb->geometry().width(), espace.width());
    EXPECT_NE(sa->geometry().left(), sb->geometry().left());

    // Cascade: the two windows are the same size and offset from each other.
    b->mnuFenetre[3]->trigger();  // cascade
    EXPECT_NE(sa->geometry().topLeft(), sb->geometry().topLeft());
    EXPECT_EQ(sa->geometry().size(), sb->geometry().size());
    // Cascaded windows keep a useful drawing area, as tiled ones do.
    EXPECT_GE(sa->geometry().width(), espace.width() / 2);
    EXPECT_GE(sa->geometry().height(), espace.height() / 2);
    EXPECT_GE(b->picCadre->width(), 200);
    EXPECT_GE(b->picCadre->height(), 100);

    // A minimized window's icon is placed at the bottom-left of the space by "arrange icons".
    sa->showMinimized();
    b->mnuFenetre[4]->trigger();  // the icons along the bottom
    EXPECT_EQ(sa->geometry().bottom(), espace.bottom());
    EXPECT_EQ(sa->geometry().left(), 0);
    sa->showNormal();

    cadre->zoneMDI()->setActiveSubWindow(sb);
    // The window list is rebuilt as on a real opening: four commands, a separator and one entry
    // per window, so 7 items.
    emit b->menuFenetre->aboutToShow();
    const QList<QAction*> actions = b->menuFenetre->actions();
    ASSERT_EQ(actions.size(), 7);
    EXPECT_TRUE(actions[5]->text().startsWith("&1 Arbre fonctionnel [AF-T-01"));
    EXPECT_EQ(actions[6]->text().toStdString(), "&2 Arbre fonctionnel [Grand arbre]");
    EXPECT_FALSE(actions[5]->isChecked());
    EXPECT_TRUE(actions[6]->isChecked());
    // Choosing the first entry activates that window and makes it the current document.
    actions[5]->trigger();
    EXPECT_EQ(cadre->zoneMDI()->activeSubWindow(), sa);
    EXPECT_EQ(cadre->fenDocumentCourant(), a);
}

TEST_F(FenetreArbre, FermerLaFenetreCouranteEnDonneUneAutre) {
    FenetreDocument* a = ouvrir(PETIT);
    ASSERT_NE(a, nullptr);
    int n = 0;
    // Each call writes a new numbered file, so the two Ouvrir calls open two distinct windows.
    cadre->choisirFichier = [this, &n] {
        return QString::fromStdString(ecrireGrandArbre(dossier, "autre" + std::to_string(++n) + ".abf", 120, 2, 2, 1));
    };
    cadre->Ouvrir();
    cadre->Ouvrir();
    QList<FenetreDocument*> documents = cadre->fenetresDocument();
    ASSERT_EQ(documents.size(), 3);
    FenetreDocument* courant = cadre->fenDocumentCourant();
    // A move on the current window, followed by showing a comment pop-up, gives the closing
    // something to clear.
    deplacer(qobject_cast<FenetreDocument*>(courant)->picCadre, QPoint(1, 1));
    wndCommentaire::Afficher("x");
    // Closing the current window removes the comment pop-up.
    cadre->sousFenetre(courant)->close();
    QApplication::processEvents();
    EXPECT_EQ(wndCommentaire::instance(), nullptr);
    documents = cadre->fenetresDocument();
    ASSERT_EQ(documents.size(), 2);
    // Another window becomes current, and its sub-window is the active one.
    ASSERT_NE(cadre->fenDocumentCourant(), nullptr);
    EXPECT_TRUE(documents.contains(cadre->fenDocumentCourant()));
    EXPECT_EQ(cadre->zoneMDI()->activeSubWindow(), cadre->sousFenetre(cadre->fenDocumentCourant()));
    cadre->sousFenetre(cadre->fenDocumentCourant())->close();
    QApplication::processEvents();
    ASSERT_EQ(cadre->fenetresDocument().size(), 1);
    cadre->sousFenetre(cadre->fenDocumentCourant())->close();
    QApplication::processEvents();
    EXPECT_EQ(cadre->fenDocumentCourant(), nullptr);
    EXPECT_TRUE(cadre->fenetresDocument().isEmpty());
}

TEST_F(FenetreArbre, FenetreUniqueAvecLigneDeCommande) {
    // The setting is written to the file before loading from the command line.
    ecrireEntreeIni(cheminFichierParametres(), "Visible", "Présence multiFenêtres", "0");
    cadre->chargerAvecLigneDeCommande(QString::fromStdString("\"" + PETIT + "\""));
    auto* premier = cadre->fenDocumentCourant();
    ASSERT_NE(premier, nullptr);
    // The QPointer turns null once the first window is deleted.
    QPointer<FenetreDocument> garde(premier);
    cadre->choisirFichier = [this] { return QString::fromStdString(ecrireGrandArbre(dossier, "b.abf", 120, 2, 2, 1)); };
    cadre->Ouvrir();
    // The first window closes once it has lost the activation, a few events later.
    for (int i = 0; i < 100 && !garde.isNull(); ++i) attendre(20);
    EXPECT_TRUE(garde.isNull());
    EXPECT_EQ(cadre->fenetresDocument().size(), 1);
}

// ---- Layout -----------------------------------------------------------------------------------------------------

TEST_F(FenetreArbre, DispositionDesControlesEtTaillesMinimales) {
    FenetreDocument* f = ouvrir(PETIT);
    ASSERT_NE(f, nullptr);
    QMdiSubWindow* sous = cadre->sousFenetre(f);
    // The sub-window is switched to normal state so it can be resized to a known size.
    sous->showNormal();
    sous->resize(500, 400);
    QApplication::processEvents();
    const int a = f->width(), b = f->height();
    const int hs = f->hscCadre->height(), vs = f->vscCadre->width(), bh = f->btnVue->height(), bw = f->btnVue->width();
    // The drawing area starts at the corner, is narrower than the window by the vertical bar plus
    // 2, and lower by the horizontal bar and the button less 4.
    EXPECT_EQ(f->picCadre->geometry(), QRect(0, 0, a - vs - 2, b - hs - bh + 4));
    // The button's top is 4 pixels above the bottom of the horizontal bar, which itself starts 1
    // pixel inside the drawing area.
    EXPECT_EQ(f->btnVue->y(), f->picCadre->height() + hs - 4);
    EXPECT_EQ(f->staMessage->geometry(), QRect(bw, f->btnVue->y(), a - bw, bh));
    // The vertical bar stands 2 pixels right of the drawing area, starts 1 pixel above the top and
    // is as tall as the area.
    EXPECT_EQ(f->vscCadre->geometry(), QRect(f->picCadre->width() + 2, -1, vs, f->picCadre->height()));
    EXPECT_EQ(f->hscCadre->geometry(), QRect(0, f->picCadre->height() - 1, f->picCadre->width(), hs));
    EXPECT_EQ(f->vue.lLargeurFenetre, f->picCadre->width());
    EXPECT_EQ(f->staMessage->alignment(), Qt::AlignCenter);

    // Tiny: at least 26 pixels wide and 1 high, in both views.
    f->resize(10, 10);
    EXPECT_EQ(f->picCadre->width(), 26);
    EXPECT_EQ(f->picCadre->height(), 1);
    cliquer(f->btnVue, QPoint(1, 1));
    ASSERT_TRUE(f->vue.bVue);
    EXPECT_EQ(f->picCadre->width(), 26);
    EXPECT_EQ(f->picCadre->height(), 1);
    // In the overview the drawing area takes the whole width and the height less the button.
    // lLargeurFenetre still holds what the normal view's width would be, 400 - vs - 2.
    f->resize(400, 300);
    EXPECT_EQ(f->picCadre->geometry(), QRect(0, 0, 400, 300 - bh));
    EXPECT_EQ(f->btnVue->y(), 300 - bh);
    EXPECT_EQ(f->vue.lLargeurFenetre, 400 - vs - 2);
}

// ---- What a viewer also does -------------------------------------------------------------------------------

TEST_F(FenetreArbre, MoletteFlechesEtBoutonDuMilieu) {
    FenetreDocument* f = ouvrir(ecrireGrandArbre(dossier, "grand.abf", 300, 6, 4, 3));
    ASSERT_NE(f, nullptr);
    QScrollBar* h = f->hscCadre;
    QScrollBar* v = f->vscCadre;
    const QPoint milieu(f->picCadre->width() / 2, f->picCadre->height() / 2);
    const int v0 = v->value(), h0 = h->value();
    // One notch toward the user moves the vertical bar down one step; with Shift the same notch
    // scrolls sideways.
    tourner(f->picCadre, milieu, QPoint(0, -120));
    EXPECT_EQ(v->value(), v0 + v->singleStep());
    tourner(f->picCadre, milieu, QPoint(0, -120), Qt::ShiftModifier);
    EXPECT_EQ(h->value(), h0 + h->singleStep());
    // The arrow keys and Page Down move the bars by their single and page steps.
    taper(f->picCadre, Qt::Key_Up);
    EXPECT_EQ(v->value(), v0);
    taper(f->picCadre, Qt::Key_Left);
    EXPECT_EQ(h->value(), h0);
    taper(f->picCadre, Qt::Key_PageDown);
    EXPECT_EQ(v->value(), v0 + v->pageStep());
    taper(f->picCadre, Qt::Key_Right);
    EXPECT_EQ(h->value(), h0 + h->singleStep());

    // Ctrl + wheel: one step, the point under the pointer stays.
    const QPoint pointeur(f->picCadre->width() / 3, f->picCadre->height() / 3);
    // The logical point under the pointer before the zoom is found, then shown to land within 2
    // pixels of the same place after it.
    const PointL sous = mappingArbre(arbreDe(f), f->vue).versLogique({pointeur.x(), pointeur.y()});
    tourner(f->picCadre, pointeur, QPoint(0, 120), Qt::ControlModifier);
    EXPECT_EQ(f->vue.lIndiceZoom, 1);
    const PointL ou = mappingArbre(arbreDe(f), f->vue).versPhysique(sous);
    EXPECT_NEAR(ou.x, pointeur.x(), 2);
    EXPECT_NEAR(ou.y, pointeur.y(), 2);
    // Two notches away from the user zoom out two steps, from 1 to -1.
    tourner(f->picCadre, pointeur, QPoint(0, -240), Qt::ControlModifier);
    EXPECT_EQ(f->vue.lIndiceZoom, -1);

    // The middle button drags the picture.
    const int hv = h->value(), vv = v->value();
    const double z = f->vue.fRapportZoom;
    presser(f->picCadre, milieu, Qt::MiddleButton);
    deplacer(f->picCadre, milieu + QPoint(-18, -27), Qt::MiddleButton);
    relacher(f->picCadre, milieu + QPoint(-18, -27), Qt::MiddleButton);
    EXPECT_EQ(h->value(), std::min(h->maximum(), hv + int(std::lround(18 / z))));
    EXPECT_EQ(v->value(), std::min(v->maximum(), vv + int(std::lround(27 / z))));
    EXPECT_EQ(f->vue.origine.x, h->value());
}

TEST_F(FenetreArbre, F5RedessineEtEchapSansDeplacementNeFaitRien) {
    FenetreDocument* f = ouvrir(PETIT);
    ASSERT_NE(f, nullptr);
    // The pause lets the opening's paints finish before they are counted.
    attendre(20);
    const int avant = f->picCadre->nbPeintures;
    // F5 repaints the whole drawing area.
    taper(f->picCadre, Qt::Key_F5);
    EXPECT_GT(f->picCadre->nbPeintures, avant);
    EXPECT_EQ(f->picCadre->derniereZonePeinte.boundingRect(), f->picCadre->rect());
    // Escape with no drag in progress changes nothing, and outside the overview the space bar does
    // not arm the drag.
    taper(f->picCadre, Qt::Key_Escape);
    taper(f->picCadre, Qt::Key_Space);  // not in the overview: no arming
    EXPECT_FALSE(f->bDeplacementRectVuePossible);
    EXPECT_FALSE(f->vue.bVue);
}

// ---- What lies under the pointer stays true ------------------------------------------------------------

TEST_F(FenetreArbre, ApresUnClicSurUnGlypheLeSurvolEstRevuSurPlace) {
    FenetreDocument* f = ouvrir(PETIT);
    ASSERT_NE(f, nullptr);
    const std::int32_t un = indiceDe(*f, "1");
    const QPoint p = glyphe(*f, un);
    deplacer(f->picCadre, p);
    ASSERT_TRUE((f->survol.zone == ZONE_GLYPHE));
    cliquer(f->picCadre, p);
    ASSERT_FALSE(arbreDe(f).tMissions[un].bDeploye);
    // Collapsed, the mission moved up half a row: its glyph is no longer under the pointer, and
    // neither the pointer shape nor a second click still believe it is.
    ASSERT_NE(glyphe(*f, un), p);
    // The window's own hit search is run at the pointer's logical point after the collapse. Its
    // result is what the hover should now hold, although the pointer has not moved.
    std::string url;
    bool surGlyphe = false;
    auto mesure = creerSurfaceMesure();
    const PointL l = mappingArbre(arbreDe(f), f->vue).versLogique({p.x(), p.y()});
    const std::int32_t sous =
        GES_RechercherMissionClic(arbreDe(f), f->vue, f->document().drapeauxAffichage(), *mesure, l.x, l.y,
                                  arbreDe(f).nIndDebut, url, surGlyphe);
    EXPECT_EQ(f->survol.element, sous);
    EXPECT_EQ((f->survol.zone == ZONE_GLYPHE), surGlyphe);
    // When no glyph lies under the pointer, the shape must not still offer to expand.
    if (!surGlyphe) {
        EXPECT_NE(f->formePointeur(), FormePointeur::Deployer);
    }
    // A second click at the old point does not expand the mission again.
    cliquer(f->picCadre, p);
    EXPECT_FALSE(arbreDe(f).tMissions[un].bDeploye);
    // Where the glyph now is, it expands the mission again.
    deplacer(f->picCadre, glyphe(*f, un));
    EXPECT_EQ(f->formePointeur(), FormePointeur::Deployer);
    cliquer(f->picCadre, glyphe(*f, un));
    EXPECT_TRUE(arbreDe(f).tMissions[un].bDeploye);
}

TEST_F(FenetreArbre, DansLeRectangleDeVueArmeLaFormeDeplacerReste) {
    FenetreDocument* f = ouvrir(PETIT);
    ASSERT_NE(f, nullptr);
    cliquer(f->btnVue, QPoint(5, 5));
    ASSERT_TRUE(f->vue.bVue);
    // The space bar is pressed before moving, so each move inside the rectangle finds the drag
    // armed.
    appuyer(f->picCadre, Qt::Key_Space);
    const QRect rectangle(pixel(*f, {f->vue.lGaucheVue, f->vue.lHautVue}), pixel(*f, {f->vue.lDroiteVue, f->vue.lBasVue}));
    // Over a box with a followable reference, over a glyph, over an empty place: a press there
    // starts the drag, so the move shape shows, with or without Ctrl.
    struct Cas {
        const char* quoi;
        QPoint point;
    };
    const Cas cas[] = {
        {"référence", centreBoite(*f, indiceDe(*f, "3"))},
        {"glyphe", glyphe(*f, indiceDe(*f, "1"))},
        {"vide", rectangle.topLeft() + QPoint(2, 2)},
    };
    for (const Cas& c : cas) {
        ASSERT_TRUE(rectangle.contains(c.point)) << c.quoi;
        deplacer(f->picCadre, c.point);
        EXPECT_TRUE(f->bDansDeplacementRectVue) << c.quoi;
        EXPECT_EQ(f->formePointeur(), FormePointeur::Deplacer) << c.quoi;
        // Pressing and releasing Ctrl inside the armed rectangle keeps the move shape.
        appuyer(f->picCadre, Qt::Key_Control, Qt::ControlModifier);
        EXPECT_EQ(f->formePointeur(), FormePointeur::Deplacer) << c.quoi;
        lacher(f->picCadre, Qt::Key_Control);
        EXPECT_EQ(f->formePointeur(), FormePointeur::Deplacer) << c.quoi;
    }
    // The press over the glyph drags the rectangle; it does not collapse the mission.
    const QPoint g = glyphe(*f, indiceDe(*f, "1"));
    deplacer(f->picCadre, g);
    // Inside the armed rectangle a press starts the drag even over a glyph, and Escape then
    // cancels it.
    presser(f->picCadre, g);
    EXPECT_TRUE(f->bDeplacementRectVue);
    taper(f->picCadre, Qt::Key_Escape);
    relacher(f->picCadre, g);
    EXPECT_TRUE(arbreDe(f).tMissions[indiceDe(*f, "1")].bDeploye);
    // Letting go of the space bar disarms the drag and brings back the default shape.
    lacher(f->picCadre, Qt::Key_Space);
    EXPECT_EQ(f->formePointeur(), FormePointeur::Defaut);
    // Disarmed, the overview shows the hover shapes again.
    deplacer(f->picCadre, centreBoite(*f, indiceDe(*f, "3")));
    EXPECT_EQ(f->formePointeur(), FormePointeur::Main);
}

TEST_F(FenetreArbre, LaBarreDEspaceHorsDeLaVueGeneraleLaisseLaForme) {
    FenetreDocument* f = ouvrir(PETIT);
    ASSERT_NE(f, nullptr);
    const std::pair<QPoint, FormePointeur> cas[] = {
        {centreBoite(*f, indiceDe(*f, "3")), FormePointeur::Main},
        {glyphe(*f, indiceDe(*f, "1")), FormePointeur::Replier},
    };
    for (auto [point, forme] : cas) {
        deplacer(f->picCadre, point);
        ASSERT_EQ(f->formePointeur(), forme);
        // Outside the overview the space bar neither arms anything nor changes the hover shape.
        taper(f->picCadre, Qt::Key_Space);
        EXPECT_EQ(f->formePointeur(), forme);
        EXPECT_FALSE(f->bDeplacementRectVuePossible);
    }
}

TEST_F(FenetreArbre, ApresUnDefilementSansBougerLeClicVaACeQuiEstSousLePointeur) {
    FenetreDocument* f = ouvrir(ecrireGrandArbre(dossier, "grand.abf", 300, 6, 4, 3));
    ASSERT_NE(f, nullptr);
    const std::int32_t racine = arbreDe(f).nIndDebut;
    // The wheel and the arrow keys move the picture under a pointer resting on the root's glyph.
    for (bool molette : {true, false}) {
        // Each pass starts at 0, where the root's glyph lies inside the area.
        f->vscCadre->setValue(0);
        const QPoint p = glyphe(*f, racine);
        ASSERT_TRUE(f->picCadre->rect().contains(p));
        deplacer(f->picCadre, p);
        ASSERT_TRUE((f->survol.zone == ZONE_GLYPHE));
        ASSERT_EQ(f->formePointeur(), FormePointeur::Replier);
        // One notch or one Down press moves the picture a step under the resting pointer.
        if (molette)
            tourner(f->picCadre, p, QPoint(0, -120));
        else
            taper(f->picCadre, Qt::Key_Down);
        ASSERT_NE(glyphe(*f, racine), p);
        // With the wheel the hover is looked at again at once; for the arrow key only the click is
        // checked.
        if (molette) {
            // The wheel looks again at once: no glyph under the pointer any more.
            EXPECT_FALSE((f->survol.zone == ZONE_GLYPHE));
            EXPECT_NE(f->formePointeur(), FormePointeur::Replier);
        }
        // The click goes to what is under the pointer now, not to the glyph that moved away.
        cliquer(f->picCadre, p);
        EXPECT_TRUE(arbreDe(f).tMissions[racine].bDeploye) << (molette ? "molette" : "flèche");
    }
}

TEST_F(FenetreArbre, UnDoubleClicSurUnGlypheAgitCommeUnSeulClic) {
    FenetreDocument* f = ouvrir(PETIT);
    ASSERT_NE(f, nullptr);
    const std::int32_t i = indiceDe(*f, "1");
    ASSERT_TRUE(arbreDe(f).tMissions[i].bDeploye);
    const QPoint p = glyphe(*f, i);
    deplacer(f->picCadre, p);
    // The first click collapses the mission. The pair of a double-click event and its release then
    // leaves it collapsed.
    cliquer(f->picCadre, p);
    // The platform sends the second press of a double click as a double-click event.
    evenementSouris(f->picCadre, QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton, {});
    relacher(f->picCadre, p);
    EXPECT_FALSE(arbreDe(f).tMissions[i].bDeploye);
    // A later single click acts again.
    cliquer(f->picCadre, glyphe(*f, i));
    EXPECT_TRUE(arbreDe(f).tMissions[i].bDeploye);
}

TEST_F(FenetreArbre, UnTitreAvecDesCrochetsEtoileSAfficheTelQuel) {
    // A tree whose label holds "[*]", Qt's placeholder of a modified document.
    std::ifstream source(PETIT, std::ios::binary);
    std::string texte((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    // The title's label is the line after "<LBF>". That line starts two bytes past the first
    // "\r\n" after the tag and ends at the next "\r\n".
    const std::size_t debut = texte.find("<LBF>");
    ASSERT_NE(debut, std::string::npos);
    const std::size_t ligne = texte.find("\r\n", debut) + 2;
    const std::size_t fin = texte.find("\r\n", ligne);
    texte.replace(ligne, fin - ligne, "Plan [*] de charge");
    const std::string chemin = dossier.filePath("etoile.abf").toStdString();
    // The temporary stream writes and closes the file at the end of this statement, before the
    // window opens it.
    std::ofstream(chemin, std::ios::binary) << texte;
    FenetreDocument* f = ouvrir(chemin);
    ASSERT_NE(f, nullptr);
    QMdiSubWindow* sous = cadre->sousFenetre(f);
    // The sub-window is put in normal state so it has a title bar of its own.
    sous->showNormal();
    QApplication::processEvents();
    // What a title bar shows of the caption (the toolkit draws every title bar alike), and
    // what the window list shows.
    QWidget temoin;
    temoin.setWindowTitle(sous->windowTitle());
    temoin.show();
    // The widget must be exposed before its native window title is read.
    ASSERT_TRUE(attendreExposition(&temoin));
    EXPECT_TRUE(temoin.windowHandle()->title().contains(QStringLiteral("Plan [*] de charge")))
        << temoin.windowHandle()->title().toStdString();
    emit f->menuFenetre->aboutToShow();
    // The last entry of the window list is this window.
    const QString element = f->menuFenetre->actions().last()->text();
    EXPECT_TRUE(element.contains(QStringLiteral("Plan [*] de charge"))) << element.toStdString();
}

TEST_F(FenetreArbre, UnNomDeFichierQuiNEstPasDeLUtf8SOuvreDepuisLaLigneDeCommande) {
    // "é" as an old Windows archive leaves it in a file name: one byte, 0xE9.
    const std::string chemin = dossier.path().toStdString() + "/Arbre d\xE9tail.abf";
    {
        std::ifstream source(PETIT, std::ios::binary);
        std::ofstream copie(chemin, std::ios::binary);
        copie << source.rdbuf();
    }
    // The path is quoted as on a command line, since it holds spaces.
    cadre->chargerAvecLigneDeCommande("\"" + chemin + "\"");
    FenetreDocument* f = qobject_cast<FenetreDocument*>(cadre->fenDocumentCourant());
    ASSERT_NE(f, nullptr);
    // The stored file name keeps the path's bytes unchanged.
    EXPECT_EQ(f->strNomFichier, chemin);
}
