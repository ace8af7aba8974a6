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
#include "app/TypesDocument.h"
#include "app/fenetres/BoitesMessage.h"
#include "app/fenetres/wndMDI.h"
#include "arbre/Disposition.h"
#include "arbre/fenetres/wndArbreFonctionnel.h"
#include "navigation/fenetres/wndCommentaire.h"
#include "platform/Export.h"

using namespace orv;

namespace {

// ---- What a person does, as events sent to the widgets ------------------------------------------

void attendre(int ms) {
    QElapsedTimer t;
    t.start();
    do QApplication::processEvents(QEventLoop::AllEvents, 10);
    while (t.elapsed() < ms);
}

bool attendreExposition(QWidget* w) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 3000) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        if (w->windowHandle() && w->windowHandle()->isExposed()) return true;
    }
    return false;
}

void evenementSouris(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton bouton, Qt::MouseButtons boutons,
                     Qt::KeyboardModifiers touches) {
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), bouton, boutons, touches);
    QApplication::sendEvent(w, &e);
}
void deplacer(QWidget* w, QPoint p, Qt::MouseButtons boutons = Qt::NoButton, Qt::KeyboardModifiers touches = {}) {
    evenementSouris(w, QEvent::MouseMove, p, Qt::NoButton, boutons, touches);
}
void presser(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers touches = {}) {
    evenementSouris(w, QEvent::MouseButtonPress, p, b, b, touches);
}
void relacher(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers touches = {}) {
    evenementSouris(w, QEvent::MouseButtonRelease, p, b, Qt::NoButton, touches);
}
void cliquer(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers touches = {}) {
    presser(w, p, b, touches);
    relacher(w, p, b, touches);
}
void appuyer(QWidget* w, int touche, Qt::KeyboardModifiers touches = {}) {
    QKeyEvent e(QEvent::KeyPress, touche, touches);
    QApplication::sendEvent(w, &e);
}
void lacher(QWidget* w, int touche, Qt::KeyboardModifiers touches = {}) {
    QKeyEvent e(QEvent::KeyRelease, touche, touches);
    QApplication::sendEvent(w, &e);
}
void taper(QWidget* w, int touche, Qt::KeyboardModifiers touches = {}) {
    appuyer(w, touche, touches);
    lacher(w, touche, touches);
}
void tourner(QWidget* w, QPoint p, QPoint angle, Qt::KeyboardModifiers touches = {}) {
    QWheelEvent e(QPointF(p), QPointF(w->mapToGlobal(p)), QPoint(), angle, Qt::NoButton, touches, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(w, &e);
}

const std::string PETIT = std::string(ORV_FIXTURES) + "/fenetre/petit.abf";
const std::string EXEMPLE = std::string(ORV_EXEMPLES) + "/Gestion des commandes.abf";

struct FenetreArbre : ::testing::Test {
    QTemporaryDir dossier;
    std::unique_ptr<wndMDI> cadre;
    std::unique_ptr<SimulateurBoites> boites;
    GestionnaireEchecs ancien;

    void SetUp() override {
        INI_InitialiserCaracteres();
        definirCheminFichierParametres(dossier.filePath("Orvanne.ini").toStdString());
        parametres() = Parametres{};
        ancien = installerBoitesEchec();
        boites = std::make_unique<SimulateurBoites>();
        wndMDI::enregistrerFabrique(DocumentKind::ABF, [] { return new wndArbreFonctionnel(); });
        cadre = std::make_unique<wndMDI>();
        cadre->resize(900, 700);
        cadre->show();
        ASSERT_TRUE(attendreExposition(cadre.get()));
    }
    void TearDown() override {
        wndCommentaire::Fermer();
        // The frame stops listening to its area before it goes (the area still signals
        // activations while the frame is being destroyed).
        QObject::disconnect(cadre->zoneMDI(), nullptr, cadre.get(), nullptr);
        cadre.reset();
        QApplication::processEvents();
        boites.reset();
        installerGestionnaireEchecs(ancien);
        wndMDI::enregistrerFabrique(DocumentKind::ABF, nullptr);
    }

    // Opens a tree as the command line does (maximised).
    wndArbreFonctionnel* ouvrir(const std::string& chemin) {
        if (!cadre->ouvrirChemin(chemin)) return nullptr;
        auto* f = qobject_cast<wndArbreFonctionnel*>(cadre->fenDocumentCourant());
        QApplication::processEvents();
        return f;
    }
};

// The pixel of the drawing area where a logical point is shown.
QPoint pixel(const wndArbreFonctionnel& f, PointL p) {
    const PointL q = mappingArbre(f.arbre, f.vue).versPhysique(p);
    return {q.x, q.y};
}

std::int32_t indiceDe(const wndArbreFonctionnel& f, const std::string& numero) {
    for (std::int32_t i = 1; i <= f.arbre.tMissions.taille(); ++i)
        if (f.arbre.tMissions[i].strNumero == numero) return i;
    return 0;
}

}  // namespace

TEST_F(FenetreArbre, ApercuDeLExemple) {
    wndArbreFonctionnel* f = ouvrir(EXEMPLE);
    ASSERT_NE(f, nullptr);
    QApplication::processEvents();
    if (const char* sortie = std::getenv("ORV_CAPTURE")) cadre->grab().save(QString(sortie) + "/exemple.png");
    EXPECT_TRUE(cadre->sousFenetre(f)->isMaximized());
}
