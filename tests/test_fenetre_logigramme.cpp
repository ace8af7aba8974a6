// The flowchart in the viewer's document window: opened from the command line, painted with its
// actors pane at the left, the pane following the chart's vertical scrolling and the zoom but
// never its horizontal scrolling, the pane's hover texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWindow>

#include <memory>
#include <string>

#include "app/Parametres.h"
#include "app/TypesDocument.h"
#include "app/fenetres/wndMDI.h"
#include "logigramme/DispositionLogigramme.h"
#include "logigramme/DocumentLogigramme.h"
#include "view/fenetres/FenetreDocument.h"

using namespace orv;

namespace {

const std::string EXEMPLE = std::string(ORV_EXEMPLES) + "/commandes/Cycle-commande.lgm";

bool attendreExposition(QWidget* w) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 3000) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        if (w->windowHandle() && w->windowHandle()->isExposed()) return true;
    }
    return false;
}

void bouger(QWidget* w, QPoint p) {
    QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(w, &e);
}

struct FenetreLogigramme : ::testing::Test {
    QTemporaryDir dossier;
    std::unique_ptr<wndMDI> cadre;

    void SetUp() override {
        INI_InitialiserCaracteres();
        definirCheminFichierParametres(dossier.filePath("Orvanne.ini").toStdString());
        parametres() = Parametres{};
        enregistrerLogigramme();
        cadre = std::make_unique<wndMDI>();
        cadre->resize(1000, 700);
        cadre->show();
        ASSERT_TRUE(attendreExposition(cadre.get()));
    }
    void TearDown() override {
        cadre.reset();
        QApplication::processEvents();
    }
    FenetreDocument* ouvrir() {
        cadre->chargerAvecLigneDeCommande(QString::fromStdString("\"" + EXEMPLE + "\""));
        QApplication::processEvents();
        return qobject_cast<FenetreDocument*>(cadre->fenDocumentCourant());
    }
};

Logigramme& modele(FenetreDocument* f) { return static_cast<DocumentLogigramme&>(f->document()).logigramme; }

// The fill of the Client box (row 1) in the pane's picture, at its left edge.
QColor remplissageClient(FenetreDocument* f) {
    const Logigramme& l = modele(f);
    const Mapping m = mappingActeurs(l, f->vue, f->picPanneau->width(), f->picPanneau->height());
    const PointL bas = m.versPhysique({0, l.lHauteurActeur / 2 - 3});
    const QImage image = f->picPanneau->grab().toImage();
    return image.pixelColor(f->picPanneau->width() / 20 + 4, bas.y);
}

}  // namespace

TEST_F(FenetreLogigramme, SOuvreAvecSaColonneDesActeurs) {
    FenetreDocument* f = ouvrir();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Logigramme [LG-COM-000 - Rév C - Cycle complet de la commande]"));
    EXPECT_EQ(f->Tag(), QStringLiteral("Logigramme"));
    const Logigramme& l = modele(f);
    ASSERT_TRUE(f->picPanneau->isVisible());
    EXPECT_EQ(f->picPanneau->width(), l.lLargeurColonneActeursStable);
    EXPECT_EQ(f->picPanneau->geometry().right() + 1, f->picCadre->geometry().left());
    EXPECT_EQ(remplissageClient(f), QColor(192, 224, 255));

    // The chart is wider than the area: scrolling sideways moves the chart, not the pane.
    ASSERT_GT(f->hscCadre->maximum(), 0);
    const QImage avant = f->picPanneau->grab().toImage();
    f->hscCadre->setValue(f->hscCadre->maximum() / 2);
    QApplication::processEvents();
    EXPECT_EQ(f->document().origine().x, origineDepuisValeurLogigramme(l, f->hscCadre->value()));
    EXPECT_EQ(f->picPanneau->grab().toImage(), avant);

    // Zooming in widens the pane with the chart; the boxes keep their share of it.
    f->zoomAvant();
    f->zoomAvant();
    QApplication::processEvents();
    EXPECT_EQ(f->picPanneau->width(), std::int32_t(std::nearbyint(l.lLargeurColonneActeursStable * 1.2)));
    EXPECT_EQ(remplissageClient(f), QColor(192, 224, 255));
}

TEST_F(FenetreLogigramme, LaColonneSuitLeDefilementVertical) {
    cadre->resize(1000, 350);  // less than the seven lanes
    FenetreDocument* f = ouvrir();
    ASSERT_NE(f, nullptr);
    ASSERT_GT(f->vscCadre->maximum(), 0);
    const Logigramme& l = modele(f);
    // Row 2's actor box and lane stay level whatever the vertical origin.
    for (int valeur : {0, f->vscCadre->maximum()}) {
        f->vscCadre->setValue(valeur);
        QApplication::processEvents();
        const PointL dansCadre = f->document().mapping(f->vue).versPhysique({0, l.lHauteurLigne});
        const PointL dansPanneau =
            mappingActeurs(l, f->vue, f->picPanneau->width(), f->picPanneau->height()).versPhysique({0, l.lHauteurLigne});
        EXPECT_EQ(dansCadre.y, dansPanneau.y) << valeur;
    }
}

TEST_F(FenetreLogigramme, SurvolDeLaColonne) {
    FenetreDocument* f = ouvrir();
    ASSERT_NE(f, nullptr);
    const Logigramme& l = modele(f);
    const Mapping m = mappingActeurs(l, f->vue, f->picPanneau->width(), f->picPanneau->height());
    // "Service commercial" (row 2) has two references: its name.
    const PointL p2 = m.versPhysique({f->picPanneau->width() / 2, l.lHauteurLigne + l.lHauteurActeur / 2 - 4});
    bouger(f->picPanneau, QPoint(p2.x, p2.y));
    EXPECT_EQ(f->messageAffiche(), "Service commercial");
    // "Client" (row 1) has one: where it leads.
    const PointL p1 = m.versPhysique({f->picPanneau->width() / 2, l.lHauteurActeur / 2 - 4});
    bouger(f->picPanneau, QPoint(p1.x, p1.y));
    EXPECT_EQ(f->messageAffiche(), "Accéder : WEB - INTRA-CLI - Fiche des comptes clients");
}
