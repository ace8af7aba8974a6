// The comment pop-up: sized to its text, placed at a point and kept on the screen, painted
// light yellow with the text in black, never taking the focus.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <memory>
#include <string>

#include "fenetres/dialogues/wndCommentaire.h"
#include "platform/Export.h"
#include "view/Surface.h"

using namespace orv;

namespace {

// Expected widths and heights are measured with this surface in Arial 8.25 pt. TearDown closes the
// single pop-up and runs events, so each test starts without one.
struct Commentaire : ::testing::Test {
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    void SetUp() override { mesure->choisirPolice(policeEnPoints("Arial", 8.25, false)); }
    void TearDown() override {
        wndCommentaire::Fermer();
        QApplication::processEvents();
    }
    int largeur(const std::string& t) { return mesure->mesurerTexte(t).cx; }
    int hauteurLigne() { return mesure->mesurerTexte("Texte").cy; }
    // A text of about `pixels` pixels made of words.
    std::string texteDe(int pixels) {
        std::string t;
        while (largeur(t + " mot") <= pixels) t += t.empty() ? "mot" : " mot";
        return t;
    }
};

}  // namespace

// Width is the widest line plus 2 and height is lines times the line height. An empty text gives
// width 2, and its -1 skips both height checks. A line wider than LARGEUR_MAXIMALE is capped at
// that width and wraps to at least two lines.
TEST_F(Commentaire, TailleSelonLeTexte) {
    const std::string court = texteDe(120);
    const std::string troisLignes = "première ligne\r\nla deuxième, plus longue que les autres\r\nfin";
    struct Cas {
        const char* quoi;
        std::string texte;
        int largeur;
        int lignes;  // 0: more than one
    };
    const Cas cas[] = {
        {"une ligne", court, largeur(court) + 2, 1},
        {"trois lignes", troisLignes, largeur("la deuxième, plus longue que les autres") + 2, 3},
        {"vide", "", 2, -1},
        {"une ligne trop large", texteDe(450), wndCommentaire::LARGEUR_MAXIMALE, 0},
    };
    for (const Cas& c : cas) {
        wndCommentaire::Afficher(c.texte);
        wndCommentaire* f = wndCommentaire::instance();
        ASSERT_NE(f, nullptr) << c.quoi;
        // Afficher sets the text and size but does not show the window.
        EXPECT_FALSE(f->isVisible()) << c.quoi;  // sized, not shown
        EXPECT_EQ(f->texte(), c.texte);
        EXPECT_EQ(f->width(), c.largeur) << c.quoi;
        if (c.lignes > 0) {
            EXPECT_EQ(f->height(), c.lignes * hauteurLigne()) << c.quoi;
        }
        if (c.lignes == 0) {
            EXPECT_GE(f->height(), 2 * hauteurLigne()) << c.quoi;  // wrapped at words
        }
    }
}

// 20000 lines are capped at the screen's height, and the width is that of the widest line, "ligne
// 19999", plus 2. Asked for y = top + 40, the pop-up is moved up to the top edge so it stays on
// the screen.
TEST_F(Commentaire, UnCommentaireDemesureResteALaHauteurDeLEcran) {
    // Thousands of lines: the pop-up is as high as the screen, no more, and still placed on it.
    std::string texte;
    for (int i = 0; i < 20000; ++i) texte += "ligne " + std::to_string(i) + "\r\n";
    wndCommentaire::Afficher(texte);
    wndCommentaire* f = wndCommentaire::instance();
    ASSERT_NE(f, nullptr);
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(f->height(), ecran.height());
    EXPECT_EQ(f->width(), largeur("ligne 19999") + 2);
    SYS_AfficherCommentaire(QPoint(ecran.left() + 10, ecran.top() + 40));
    EXPECT_EQ(f->pos(), QPoint(ecran.left() + 10, ecran.top()));
    EXPECT_EQ(f->texte(), texte);
}

TEST_F(Commentaire, PlaceeEtGardeeSurLEcran) {
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    wndCommentaire::Afficher("Un commentaire assez long pour la bordure");
    wndCommentaire* f = wndCommentaire::instance();
    ASSERT_NE(f, nullptr);
    const QSize taille = f->size();
    struct Cas {
        QPoint point;
        QPoint attendu;
    };
    // QRect::right() is left + width - 1, so right() + 1 - width puts the pop-up's right edge on
    // the screen's edge. The same holds at the bottom and for both in the corner.
    const Cas cas[] = {
        {{100, 120}, {100, 120}},
        {{ecran.right() - 10, 120}, {ecran.right() + 1 - taille.width(), 120}},
        {{100, ecran.bottom() - 2}, {100, ecran.bottom() + 1 - taille.height()}},
        {{ecran.right(), ecran.bottom()}, {ecran.right() + 1 - taille.width(), ecran.bottom() + 1 - taille.height()}},
    };
    for (const Cas& c : cas) {
        // Placing returns 0 and shows the pop-up at the clamped point.
        EXPECT_EQ(SYS_AfficherCommentaire(c.point), 0);
        EXPECT_TRUE(wndCommentaire::estVisible());
        EXPECT_EQ(f->pos(), c.attendu) << c.point.x() << "," << c.point.y();
    }
    // A pop-up that never takes the focus nor the pointer.
    EXPECT_TRUE(f->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(f->windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(f->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_NE(QApplication::activeWindow(), f);
}

// The bottom-right pixel is the light yellow background, and more than ten dark pixels show the
// text was drawn. A second Afficher reuses the same window, Fermer clears the instance to nullptr,
// and placing with no instance still returns 0.
TEST_F(Commentaire, PeintureEtFermeture) {
    wndCommentaire::Afficher("Texte noir");
    wndCommentaire* f = wndCommentaire::instance();
    ASSERT_NE(f, nullptr);
    SYS_AfficherCommentaire(QPoint(50, 50));
    const QImage image = f->grab().toImage();
    EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), QColor(255, 255, 192));
    int sombres = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < 100) ++sombres;
    EXPECT_GT(sombres, 10);  // the text is written
    // Showing another comment reuses the one window.
    wndCommentaire::Afficher("Autre");
    EXPECT_EQ(wndCommentaire::instance(), f);
    wndCommentaire::Fermer();
    EXPECT_EQ(wndCommentaire::instance(), nullptr);
    EXPECT_FALSE(wndCommentaire::estVisible());
    // Placing when there is none does nothing.
    EXPECT_EQ(SYS_AfficherCommentaire(QPoint(10, 10)), 0);
}
