// Message boxes, failure reports, centring and the about box.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cmath>

#include "app/Messages.h"
#include "app/Version.h"
#include "fenetres/base/BoitesMessage.h"
#include "fenetres/cadre/dlgApropos.h"

using namespace orv;

namespace {

// Failure reports go to the boxes for the duration of a test.
class BoitesTest : public ::testing::Test {
protected:
    // SetUp keeps the handler that installerBoitesEchec replaced, and TearDown puts it back.
    // Without that restore, later tests would keep sending failure reports to the boxes.
    void SetUp() override { ancien = installerBoitesEchec(); }
    void TearDown() override { installerGestionnaireEchecs(ancien); }
    // This is the failure handler that was in place before the test. It is held from SetUp to
    // TearDown.
    GestionnaireEchecs ancien;
};

// Clicks a button of the modal box as soon as it is open.
void cliquerDansLaBoite(QMessageBox::StandardButton bouton, Qt::CursorShape* pointeur = nullptr) {
    // A zero-delay single shot runs only when an event loop turns, which here is the modal box's
    // own loop, so the box is already open when the lambda looks for the active modal widget. The
    // cursor shape is sampled before the click, while the box is still up. When no override cursor
    // is set, the caller's value is left untouched.
    QTimer::singleShot(0, [bouton, pointeur] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // ASSERT_NE inside this lambda returns from the lambda only, not from the test that armed
        // it.
        ASSERT_NE(boite, nullptr);
        if (pointeur && QGuiApplication::overrideCursor()) *pointeur = QGuiApplication::overrideCursor()->shape();
        boite->button(bouton)->click();
    });
}

}  // namespace

// ---- Failure reports ----------------------------------------------------------------------------

TEST_F(BoitesTest, UneEchecEstMontreeDansUneBoiteAvertissementTitreeDuNomDeLaProcedure) {
    SimulateurBoites boites;
    // The lambda never returns normally, so the false in r comes from proteger. proteger also
    // reports the failure in a box titled with its first argument.
    const bool r = proteger("OuvrirFichier", false, []() -> bool { throw Echec::fichierIntrouvable(); });
    EXPECT_FALSE(r);
    ASSERT_EQ(boites.boites().size(), 1u);
    const BoiteAffichee& b = boites.boites()[0];
    EXPECT_EQ(b.titre, "OuvrirFichier");
    EXPECT_EQ(b.texte, "Fichier introuvable");
    EXPECT_EQ(b.icone, QMessageBox::Warning);
    // The report box carries a single OK button.
    EXPECT_EQ(b.boutons, std::vector<int>{BoutonBoite::OK});
    EXPECT_TRUE(boites.aAffiche("OuvrirFichier", "Fichier introuvable"));
    // Silent procedures show nothing.
    protegerEnSilence([] { throw Echec::depassement(); });
    EXPECT_EQ(boites.boites().size(), 1u);
}

TEST_F(BoitesTest, LaBoiteDEchecReelleEstModaleAvecOKEtAvertissement) {
    // construireBoite builds the box without showing it, so its title, text, icon, buttons and
    // modality can be read directly.
    const auto boite = construireBoite("MettreAJourCadre", "Dépassement de capacité", StyleBoite::IconeExclamation);
    EXPECT_EQ(boite->windowTitle(), QStringLiteral("MettreAJourCadre"));
    EXPECT_EQ(boite->text(), QStringLiteral("Dépassement de capacité"));
    EXPECT_EQ(boite->icon(), QMessageBox::Warning);
    EXPECT_EQ(boite->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_NE(boite->windowModality(), Qt::NonModal);

    // Shown for real: it waits for its OK, under the arrow pointer.
    Qt::CursorShape pointeur = Qt::BlankCursor;
    // The timer must be armed before signalerEchec, because signalerEchec blocks in the modal box
    // until OK is clicked.
    cliquerDansLaBoite(QMessageBox::Ok, &pointeur);
    signalerEchec("MettreAJourCadre", "Dépassement de capacité");
    EXPECT_EQ(pointeur, Qt::ArrowCursor);
    // Once the box has closed, no override cursor is left behind.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Boites, StylesEtBoutons) {
    // Each style is a sum of codes. The row pairs it with the expected icon, the button codes in
    // order, and the value returned when the simulator is given no answer. For example, 4 + 64 +
    // 256 hands back 7, the second of buttons 6 and 7, while 3 + 16 hands back 6, the first of 6,
    // 7 and 2.
    const struct {
        int style;
        QMessageBox::Icon icone;
        std::vector<int> boutons;
        int parDefaut;
    } cas[] = {
        {0, QMessageBox::NoIcon, {1}, 1},
        {1 + 32, QMessageBox::Question, {1, 2}, 1},
        {3 + 16, QMessageBox::Critical, {6, 7, 2}, 6},
        {4 + 64 + 256, QMessageBox::Information, {6, 7}, 7},
        {3 + 512, QMessageBox::NoIcon, {6, 7, 2}, 2},
        {2, QMessageBox::NoIcon, {3, 4, 5}, 3},
        {5 + 48, QMessageBox::Warning, {4, 2}, 4},
        {9, QMessageBox::NoIcon, {1}, 1},
    };
    SimulateurBoites boites;
    for (const auto& c : cas) {
        // With no answer set, the simulator returns the box's default button and records the box
        // at the end of its list.
        EXPECT_EQ(afficherBoite("t", "x", c.style), c.parDefaut) << c.style;
        const BoiteAffichee& b = boites.boites().back();
        EXPECT_EQ(b.icone, c.icone) << c.style;
        EXPECT_EQ(b.boutons, c.boutons) << c.style;
        // The real box built from the same style must hold as many buttons as the simulated one
        // recorded, so the two paths agree.
        EXPECT_EQ(construireBoite("t", "x", c.style)->buttons().size(), qsizetype(c.boutons.size())) << c.style;
    }
}

TEST(Boites, LesSimulateursSEmboitent) {
    SimulateurBoites dehors;
    {
        // While the inner simulator is alive it captures every box. Once it is destroyed, boxes go
        // to the outer one again, which therefore never sees "a".
        SimulateurBoites dedans;
        afficherBoite("a", "1", 0);
        EXPECT_EQ(dedans.boites().size(), 1u);
    }
    afficherBoite("b", "2", 0);
    ASSERT_EQ(dehors.boites().size(), 1u);
    EXPECT_EQ(dehors.boites()[0].titre, "b");
}

// ---- MSG_Afficher ---------------------------------------------------------------------------------

TEST(MSG_Afficher, UnNombreDeGenre1Ou2NAfficheRien) {
    SimulateurBoites boites;
    // A number with genre 1 or 2 shows nothing and returns 0, whatever the style and even when the
    // number is 0.
    EXPECT_EQ(MSG_Afficher(12, 1, 0), 0);
    EXPECT_EQ(MSG_Afficher(12, 2, 48), 0);
    EXPECT_EQ(MSG_Afficher(0, 1, 0), 0);
    EXPECT_TRUE(boites.boites().empty());
}

TEST(MSG_Afficher, LesAutresCasMontrentMessageInconnu) {
    SimulateurBoites boites;
    // A fixed button given to repondre answers every recorded box with OK.
    boites.repondre(BoutonBoite::OK);
    EXPECT_EQ(MSG_Afficher(12, 3, 0), 0);
    EXPECT_EQ(MSG_Afficher(12.5, 0, 4), 0);
    EXPECT_EQ(MSG_Afficher(MessageAffiche(), 1, 4), 0);
    // The throw and catch make echecCourant describe a live failure. Even so, genre 2 falls to the
    // same unknown-message box as the other three calls.
    try {
        throw Echec::permissionRefusee();
    } catch (...) {
        EXPECT_EQ(MSG_Afficher(echecCourant(), 2, 48), 0);
    }
    ASSERT_EQ(boites.boites().size(), 4u);
    for (const BoiteAffichee& b : boites.boites()) {
        EXPECT_EQ(b.titre, "Orvanne");
        EXPECT_EQ(b.texte, "Message inconnu");
        EXPECT_EQ(b.icone, QMessageBox::Warning);
        EXPECT_EQ(b.boutons, std::vector<int>{BoutonBoite::OK});
    }
}

TEST(MSG_Afficher, UnTexteRendLeBoutonChoisi) {
    SimulateurBoites boites;
    Qt::CursorShape pointeur = Qt::BlankCursor;
    // The answering callable runs where the box would be shown, so it can sample the cursor the
    // routine has set.
    boites.repondre([&](const BoiteAffichee&) {
        if (QGuiApplication::overrideCursor()) pointeur = QGuiApplication::overrideCursor()->shape();
        return BoutonBoite::Non;
    });
    // The style combines a button set with an icon. The callable's Non is returned unchanged as
    // the result.
    EXPECT_EQ(MSG_Afficher("Continuer ?", 0, StyleBoite::OuiNon + StyleBoite::IconeQuestion), BoutonBoite::Non);
    ASSERT_EQ(boites.boites().size(), 1u);
    EXPECT_EQ(boites.boites()[0].titre, "Orvanne");
    EXPECT_EQ(boites.boites()[0].texte, "Continuer ?");
    EXPECT_EQ(boites.boites()[0].icone, QMessageBox::Question);
    EXPECT_EQ(pointeur, Qt::WaitCursor) << "the hourglass is up during the routine";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "and restored after it";
}

TEST(MSG_Afficher, UnTexteDansUneVraieBoite) {
    // Each timer is armed just before its call and clicks one button of the real modal box. The
    // result shows QMessageBox::Yes, No and Cancel coming back as Oui, Non and Annuler.
    cliquerDansLaBoite(QMessageBox::Yes);
    EXPECT_EQ(MSG_Afficher(std::string("Oui ou non ?"), 0, StyleBoite::OuiNon), BoutonBoite::Oui);
    cliquerDansLaBoite(QMessageBox::No);
    EXPECT_EQ(MSG_Afficher(QStringLiteral("Oui ou non ?"), 0, StyleBoite::OuiNonAnnuler), BoutonBoite::Non);
    cliquerDansLaBoite(QMessageBox::Cancel);
    EXPECT_EQ(MSG_Afficher("Annuler ?", 0, StyleBoite::OKAnnuler), BoutonBoite::Annuler);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(MSG_Afficher, LEchecCouranteDeGenre1) {
    SimulateurBoites boites;
    boites.repondre(BoutonBoite::OK);
    try {
        throw Echec::fichierIntrouvable();
    } catch (...) {
        // With genre 1 the current failure's description is shown. The procedure name passed last
        // does not become the title, which stays Orvanne.
        EXPECT_EQ(MSG_Afficher(echecCourant(), 1, StyleBoite::IconeExclamation, "STR_ExtraireExtension"), 0);
    }
    ASSERT_EQ(boites.boites().size(), 1u);
    EXPECT_EQ(boites.boites()[0].titre, "Orvanne");
    EXPECT_EQ(boites.boites()[0].texte, "Fichier introuvable");
    EXPECT_EQ(boites.boites()[0].icone, QMessageBox::Warning);
    // Outside a catch block there is no failure to describe; nothing breaks.
    EXPECT_EQ(echecCourant().description, "Erreur Inconnue.");
}

// ---- SYS_Centrer -------------------------------------------------------------------------------------

TEST_F(BoitesTest, Centrage) {
    SimulateurBoites boites;
    // The available geometry leaves out the screen areas reserved by the window system, so
    // centring is measured inside that area.
    const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_GT(zone.width(), 100);

    QWidget grande;
    // This window is larger than the area both ways. SYS_Centrer pins it to the area's top-left
    // corner instead of giving negative offsets.
    grande.resize(zone.width() + 300, zone.height() + 301);
    EXPECT_EQ(SYS_Centrer(&grande), 0);
    EXPECT_EQ(grande.pos(), zone.topLeft());

    // Halves go to the even neighbour: a margin of 21 gives 10, of 23 gives 12; windows wider
    // than the area, however much wider, stay at its left edge.
    const struct {
        int marge, gauche;
    } cas[] = {{21, 10}, {23, 12}, {20, 10}, {-5, 0}, {-100000, 0}};
    // A negative margin makes the window wider than the area. Each window keeps its size and is
    // only moved.
    for (const auto& c : cas) {
        QWidget fenetre;
        fenetre.resize(zone.width() - c.marge, 100);
        SYS_Centrer(&fenetre);
        EXPECT_EQ(fenetre.x(), zone.x() + c.gauche) << c.marge;
        // The vertical offset is rounded with nearbyint, which by default rounds halves to even
        // like the horizontal rule. That is why the check holds for both odd and even area
        // heights.
        EXPECT_EQ(fenetre.y(), zone.y() + int(std::nearbyint((zone.height() - 100) / 2.0))) << "height odd or even: " << zone.height();
        EXPECT_EQ(fenetre.size(), QSize(zone.width() - c.marge, 100));
    }

    EXPECT_TRUE(boites.boites().empty());
    // A null widget still returns 0, but it reports a failure titled SYS_Centrer, which the
    // simulator records.
    EXPECT_EQ(SYS_Centrer(nullptr), 0);
    ASSERT_EQ(boites.boites().size(), 1u);
    EXPECT_EQ(boites.boites()[0].titre, "SYS_Centrer");
}

// ---- About box ----------------------------------------------------------------------------------------

TEST(Apropos, NomEtVersion) {
    const struct {
        int majeure, mineure, revision;
        const char* attendu;
    } cas[] = {{1, 0, 0, "Orvanne v 1.0"}, {1, 2, 3, "Orvanne v 1.2.3"}, {2, 10, 0, "Orvanne v 2.10"}};
    // The major and minor numbers always appear, and the revision only when it is nonzero. So 1,
    // 0, 0 gives "1.0", while 1, 2, 3 gives "1.2.3".
    for (const auto& c : cas) EXPECT_EQ(texteNomVersion("Orvanne", c.majeure, c.mineure, c.revision), c.attendu);
}

TEST(Apropos, TextesEtPolices) {
    SimulateurBoites boites;
    dlgApropos boite;
    EXPECT_EQ(boite.windowTitle(), QStringLiteral("À propos de Orvanne"));
    EXPECT_EQ(boite.staNomVersion->text(), QStringLiteral("Orvanne v 1.0"));
    EXPECT_EQ(boite.staDescription->text(), QStringLiteral("Orvanne de la Suite Keldra"));
    EXPECT_FALSE(boite.staMentionLegale->text().isEmpty());
    EXPECT_FALSE(boite.staAvertissement->text().isEmpty());
    EXPECT_FALSE(boite.staFabricant->text().isEmpty());

    const struct {
        QLabel* label;
        double points;
        bool gras;
    } polices[] = {{boite.staNomVersion, 12, true},
                   {boite.staDescription, 9.75, false},
                   {boite.staMentionLegale, 8.25, false},
                   {boite.staAvertissement, 8.25, false}};
    for (const auto& p : polices) {
        EXPECT_EQ(p.label->font().family(), QStringLiteral("Arial")) << p.label->text().toStdString();
        EXPECT_DOUBLE_EQ(p.label->font().pointSizeF(), p.points) << p.label->text().toStdString();
        EXPECT_EQ(p.label->font().bold(), p.gras) << p.label->text().toStdString();
        // The requested family is Arial, but QFontInfo reports the font actually matched. This
        // check therefore depends on the fonts installed on the machine.
        EXPECT_EQ(QFontInfo(p.label->font()).family(), QStringLiteral("Liberation Sans"));
    }

    EXPECT_EQ(boite.cmdOK->text(), QStringLiteral("OK"));
    EXPECT_TRUE(boite.cmdOK->isDefault());
    EXPECT_EQ(boite.linSeparateur->frameShape(), QFrame::HLine);
    const Qt::WindowFlags drapeaux = boite.windowFlags();
    EXPECT_FALSE(drapeaux & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(drapeaux & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(drapeaux & Qt::WindowContextHelpButtonHint);

    // Widget geometry is only final once the box is shown, so the size and placement checks come
    // after show().
    boite.show();
    EXPECT_EQ(boite.minimumSize(), boite.maximumSize()) << "fixed size";
    EXPECT_LT(boite.picEmbleme->geometry().right(), boite.staNomVersion->geometry().left()) << "emblem at the left";
    EXPECT_TRUE(boites.boites().empty());

    // The emblem is drawn (not an empty picture).
    const QImage image = dlgApropos::dessinerEmbleme(64).toImage();
    EXPECT_EQ(image.size(), QSize(64, 64));
    EXPECT_GT(qAlpha(image.pixel(32, 32)), 0);
    EXPECT_NE(image.pixel(32, 32), image.pixel(5, 32));
}

TEST(Apropos, OKEtEchapFermentLaBoite) {
    dlgApropos boite;
    boite.show();
    // Clicking OK hides the box and sets its result to Accepted.
    boite.cmdOK->click();
    EXPECT_FALSE(boite.isVisible());
    EXPECT_EQ(boite.result(), QDialog::Accepted);
    boite.show();
    boite.reject();  // Escape
    EXPECT_FALSE(boite.isVisible());
    EXPECT_EQ(boite.result(), QDialog::Accepted);
}
