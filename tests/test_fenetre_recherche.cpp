// The search dialog over the frame's document windows: opening it from "&Edition", its texts
// and states, the scope options as windows open and close, stepping through the matches
// across windows with the window made current, the match scrolled into view and the pointer on
// it, and the messages at the ends of the table.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

#include "app/Parametres.h"
#include "fenetres/base/BoitesMessage.h"
#include "fenetres/cadre/wndMDI.h"
#include "arbre/DispositionArbre.h"
#include "arbre/DocumentArbre.h"
#include "fenetres/dialogues/dlgParametres.h"
#include "fenetres/dialogues/wndCommentaire.h"
#include "platform/FichierIni.h"
#include "platform/FichierParametres.h"
#include "fenetres/dialogues/dlgRechercher.h"
#include "support/CadreEssai.h"
#include "support/Fenetres.h"

using namespace orv;

namespace {

const std::string COMMANDES = std::string(ORV_FIXTURES) + "/recherche/commandes.abf";
const std::string EXEMPLE = std::string(ORV_EXEMPLES) + "/Gestion des commandes.abf";

using test::attendreExposition;

Arbre& arbreDe(FenetreDocument* f) { return static_cast<DocumentArbre&>(f->document()).arbre; }

struct FenetreRecherche : test::CadreEssai {
    void SetUp() override {
        preparer();
        enregistrerArbre();
        montrerCadre(900, 700);
    }
    void TearDown() override {
        if (dlgRechercher* d = dlgRechercher::instance()) delete d;
        fermer();
    }
    dlgRechercher* rechercher(FenetreDocument* f) {
        f->mnuEdition[3]->trigger();
        QApplication::processEvents();
        return dlgRechercher::instance();
    }
};

TEST_F(FenetreRecherche, TextesEtEtatsInitiauxUneSeuleFenetre) {
    FenetreDocument* f = ouvrir(COMMANDES);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->mnuEdition[3]->isEnabled());
    EXPECT_EQ(f->mnuEdition[3]->text(), QStringLiteral("&Rechercher"));
    EXPECT_EQ(f->mnuEdition[3]->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_FALSE(bRechercheOuverte);
    dlgRechercher* d = rechercher(f);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(bRechercheOuverte);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Rechercher"));
    EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(d->isModal());
    EXPECT_EQ(d->Label1->text(), QStringLiteral("Rechercher:"));
    EXPECT_EQ(d->btnSuivant->text(), QStringLiteral("S&uivant"));
    EXPECT_EQ(d->btnPrecedent->text(), QString::fromUtf8("&Précédent"));
    EXPECT_EQ(d->btnAnnuler->text(), QStringLiteral("&Annuler"));
    EXPECT_EQ(d->chkEntier->text(), QStringLiteral("Mot e&ntier"));
    EXPECT_EQ(d->cadDomaine->title(), QStringLiteral("Dans"));
    EXPECT_EQ(d->optionType(DocumentKind("ABF"))->text(), QStringLiteral("Ar&bres Fonctionnels"));
    EXPECT_EQ(d->optionType(DocumentKind("DGE"))->text(), QString::fromUtf8("&Diagrammes d'enchaînement"));
    EXPECT_EQ(d->optionType(DocumentKind("LGM"))->text(), QStringLiteral("&Logigrammes"));
    EXPECT_EQ(d->optActive->text(), QString::fromUtf8("&Fenêtre active"));
    EXPECT_EQ(d->optToutes->text(), QString::fromUtf8("&Toutes les Fenêtres"));
    EXPECT_FALSE(d->btnSuivant->isEnabled());
    EXPECT_FALSE(d->btnPrecedent->isEnabled());
    EXPECT_FALSE(d->chkEntier->isChecked());
    // No caption is cut, whatever the font, and nothing overlaps or leaves the dialog.
    for (QWidget* c : std::initializer_list<QWidget*>{d->optionType(DocumentKind("ABF")), d->optionType(DocumentKind("DGE")), d->optionType(DocumentKind("LGM")), d->optActive,
                                                      d->optToutes, d->chkEntier, d->btnPrecedent, d->Label1}) {
        EXPECT_GE(c->width(), c->sizeHint().width()) << c->objectName().toStdString();
        EXPECT_TRUE(c->parentWidget()->rect().contains(c->geometry())) << c->objectName().toStdString();
    }
    EXPECT_LE(d->optionType(DocumentKind("DGE"))->geometry().right(), d->optActive->geometry().left());
    EXPECT_LE(d->cadDomaine->geometry().right(), d->btnSuivant->geometry().left());
    EXPECT_GE(d->width(), 433);
    // One tree open: only its kind, selected.
    EXPECT_TRUE(d->optionType(DocumentKind("ABF"))->isEnabled());
    EXPECT_TRUE(d->optionType(DocumentKind("ABF"))->isChecked());
    EXPECT_FALSE(d->optionType(DocumentKind("DGE"))->isEnabled());
    EXPECT_FALSE(d->optionType(DocumentKind("LGM"))->isEnabled());
    EXPECT_FALSE(d->optActive->isEnabled());
    EXPECT_FALSE(d->optToutes->isEnabled());

    d->ediRechercher->setText(QStringLiteral("x"));
    EXPECT_TRUE(d->btnSuivant->isEnabled());
    d->ediRechercher->clear();
    EXPECT_FALSE(d->btnSuivant->isEnabled());

    // Nothing found.
    d->ediRechercher->setText(QStringLiteral("introuvable"));
    d->btnSuivant->click();
    ASSERT_EQ(boites->boites().size(), 1u);
    EXPECT_TRUE(boites->aAffiche("Orvanne Brumelle", "Texte recherché introuvable."));
    EXPECT_EQ(boites->boites()[0].style, StyleBoite::IconeExclamation);
    EXPECT_TRUE(d->isVisible());

    // The same dialog comes forward again; Escape closes it.
    EXPECT_EQ(rechercher(f), d);
    QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(d, &echap);
    QApplication::processEvents();
    EXPECT_FALSE(bRechercheOuverte);
}

TEST_F(FenetreRecherche, PorteeAvecPlusieursFenetresEtFermeture) {
    FenetreDocument* a = ouvrir(COMMANDES);
    FenetreDocument* b = ouvrir(EXEMPLE);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    dlgRechercher* d = rechercher(b);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->optActive->isEnabled());
    EXPECT_TRUE(d->optActive->isChecked());
    EXPECT_TRUE(d->optToutes->isEnabled());
    EXPECT_TRUE(d->optionType(DocumentKind("ABF"))->isEnabled());
    EXPECT_FALSE(d->optionType(DocumentKind("DGE"))->isEnabled());

    // Closing a window forgets the table; closing the last leaves no scope and no step.
    d->ediRechercher->setText(QStringLiteral("commandes"));
    d->optionType(DocumentKind("ABF"))->click();
    cadre->sousFenetre(b)->close();
    QApplication::processEvents();
    EXPECT_TRUE(d->pas.bModifierDomaine);
    EXPECT_TRUE(d->optionType(DocumentKind("ABF"))->isChecked());
    EXPECT_TRUE(d->btnSuivant->isEnabled());
    cadre->sousFenetre(a)->close();
    QApplication::processEvents();
    EXPECT_FALSE(d->optionType(DocumentKind("ABF"))->isEnabled());
    EXPECT_TRUE(d->optActive->isChecked() == false);
    EXPECT_FALSE(d->optActive->isEnabled());
    EXPECT_FALSE(d->optToutes->isEnabled());
    EXPECT_FALSE(d->btnSuivant->isEnabled());
    // A document opened again brings the scope back.
    FenetreDocument* c = ouvrir(COMMANDES);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(d->optActive->isEnabled());
    EXPECT_TRUE(d->optActive->isChecked());
    EXPECT_TRUE(d->optionType(DocumentKind("ABF"))->isEnabled());
    EXPECT_TRUE(d->btnSuivant->isEnabled());
}

TEST_F(FenetreRecherche, PasAPasDansToutesLesFenetres) {
    FenetreDocument* a = ouvrir(COMMANDES);
    FenetreDocument* b = ouvrir(COMMANDES);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    dlgRechercher* d = rechercher(b);
    ASSERT_NE(d, nullptr);
    d->optToutes->click();
    d->chkEntier->click();
    d->ediRechercher->setText(QStringLiteral("ORDRE"));  // "Ordre de fabrication" only, not "Ordres"

    auto verifierVisible = [&](FenetreDocument* f, std::int32_t mission) {
        EXPECT_EQ(cadre->fenDocumentCourant(), f);
        const Mission& m = arbreDe(f).tMissions[mission];
        const Arbre& arbre = arbreDe(f);
        const PointL p = mappingArbre(arbre, f->vue).versPhysique({m.lX + arbre.lLargeurMission / 2, m.lY});
        EXPECT_TRUE(f->picCadre->rect().contains(QPoint(p.x, p.y))) << p.x << "," << p.y;
        const QPoint ecran = f->picCadre->mapToGlobal(QPoint(p.x, p.y));
        if (f->bPointeurDeplace) EXPECT_EQ(QCursor::pos(), ecran);
        else EXPECT_TRUE(f->marqueVisible());
    };
    d->btnSuivant->click();
    EXPECT_TRUE(boites->boites().empty());
    EXPECT_TRUE(d->btnPrecedent->isEnabled());
    verifierVisible(a, 2);
    // The first window's activation by the search does not forget the table.
    EXPECT_FALSE(d->pas.bModifierDomaine);
    d->btnSuivant->click();
    verifierVisible(b, 2);
    d->btnSuivant->click();
    EXPECT_TRUE(boites->aAffiche("Orvanne Brumelle", "La zone de recherche specifiée a été parcourue."));
    boites->effacer();
    d->btnSuivant->click();
    verifierVisible(a, 2);
    // Backward: the same match again, then past the start, then from the end.
    d->btnPrecedent->click();
    verifierVisible(a, 2);
    d->btnPrecedent->click();
    EXPECT_TRUE(boites->aAffiche("Orvanne Brumelle", "La zone de recherche specifiée a été parcourue."));
    d->btnPrecedent->click();
    verifierVisible(b, 2);

    // A match far from the view is scrolled into it; a minimised window is restored.
    cadre->sousFenetre(a)->showMinimized();
    QApplication::processEvents();
    d->chkEntier->click();
    d->ediRechercher->setText(QString::fromUtf8("étape"));
    d->btnSuivant->click();
    EXPECT_FALSE(cadre->sousFenetre(a)->isMinimized());
    verifierVisible(a, 5);
}

// The dialog beside a match: the twips rule at the screen's resolution where it leaves the
// element in sight, beside the element where it would not, always on the screen.
TEST(PlaceDuDialogueRecherche, TwipsALaResolutionDeLEcranSansCouvrirLElement) {
    const QRect ecran(0, 0, 1600, 1000);
    const QSize taille(433, 176);
    struct Cas {
        const char* nom;
        QPoint pointeur;
        QRect contour;
        double ppp;
        QPoint attendu;
    };
    const Cas cas[] = {
        // 20 twips a pixel across, 15 down, at 15 twips a pixel: a third further right, level.
        {"au milieu", {800, 500}, QRect(740, 470, 120, 60), 96, {1067, 500}},
        // At 120 dots per inch a pixel is 12 twips.
        {"120 ppp", {600, 400}, QRect(560, 380, 80, 40), 120, {1000, 500}},
        // No room on the right at 20 twips a pixel: the pointer's distance in twips.
        {"a droite", {1400, 500}, QRect(1340, 470, 120, 60), 96, {93, 500}},
        // No room below: the top edge at the pointer's distance in twips.
        {"en bas", {800, 900}, QRect(740, 870, 120, 60), 96, {1067, 60}},
        // The rule would cover the element: the dialog goes to its right.
        {"pres du bord gauche", {100, 300}, QRect(40, 280, 120, 40), 96, {168, 300}},
        // An element too wide for the dialog on its right: to its left.
        {"large a droite", {800, 300}, QRect(700, 280, 880, 40), 96, {259, 300}},
        // An element as wide as the screen: below it.
        {"tout en largeur", {800, 300}, QRect(0, 280, 1600, 40), 96, {1067, 328}},
    };
    for (const Cas& c : cas) {
        const QPoint p = dlgRechercher::placeAupres(c.pointeur, c.contour, taille, ecran, c.ppp, c.ppp);
        EXPECT_EQ(p, c.attendu) << c.nom << ": " << p.x() << "," << p.y();
        const QRect dialogue(p, taille);
        EXPECT_TRUE(ecran.contains(dialogue)) << c.nom;
        EXPECT_FALSE(dialogue.intersects(c.contour)) << c.nom;
        EXPECT_FALSE(dialogue.contains(c.pointeur)) << c.nom;
    }
    // An element over nearly the whole screen: the pointer at least stays free.
    const QPoint pointeur(900, 500);
    const QPoint p = dlgRechercher::placeAupres(pointeur, QRect(300, 0, 1300, 1000), taille, ecran, 96, 96);
    EXPECT_TRUE(ecran.contains(QRect(p, taille)));
    EXPECT_FALSE(QRect(p, taille).adjusted(-1, -1, 1, 1).contains(pointeur));
}

// Stepping through every match of a document, the dialog never stands over the pointer or the
// element it shows, and stays on the screen.
TEST_F(FenetreRecherche, LeDialogueNeCouvreNiLePointeurNiLElement) {
    cadre->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    FenetreDocument* f = ouvrir(EXEMPLE);
    ASSERT_NE(f, nullptr);
    dlgRechercher* d = rechercher(f);
    ASSERT_NE(d, nullptr);
    d->ediRechercher->setText(QStringLiteral("e"));
    const QRect ecran = d->screen()->availableGeometry();
    int vus = 0;
    for (;;) {
        d->btnSuivant->click();
        QApplication::processEvents();
        if (!boites->boites().empty()) break;
        ++vus;
        const std::string element = std::to_string(d->pas.element(d->pas.derniereTrouvee()).nIndiceElt);
        const QRect dialogue = d->frameGeometry();
        const QRect contour = f->contourRecherche;
        ASSERT_FALSE(contour.isEmpty()) << element;
        // The pointer's place is the element's point, whether the platform moved it or not.
        const Arbre& arbre = arbreDe(f);
        const Mission& m = arbre.tMissions[d->pas.element(d->pas.derniereTrouvee()).nIndiceElt];
        const PointL p = mappingArbre(arbre, f->vue).versPhysique({m.lX + arbre.lLargeurMission / 2, m.lY});
        const QPoint pointeur = f->picCadre->mapToGlobal(QPoint(p.x, p.y));
        EXPECT_TRUE(contour.contains(pointeur)) << element;
        EXPECT_FALSE(dialogue.contains(pointeur)) << element;
        EXPECT_FALSE(dialogue.intersects(contour)) << element;
        EXPECT_TRUE(ecran.contains(dialogue)) << element;
        if (vus > 60) break;
    }
    EXPECT_GE(vus, 5);
}

// After each message of the search, the keys go to the dialog's text field again, not to the
// document (where Ctrl+A would zoom out).
TEST_F(FenetreRecherche, ApresUnMessageLeChampDuTexteGardeLeClavier) {
    FenetreDocument* f = ouvrir(COMMANDES);
    ASSERT_NE(f, nullptr);
    dlgRechercher* d = rechercher(f);
    ASSERT_NE(d, nullptr);
    // The dialog is shown again and asks to be the active window; once it is, the keys go to
    // its focus widget, which must be the text field. (The test platform does not give a window
    // the activation back once it was hidden: the dialog's own focus widget is what is read.)
    auto clavierAuChamp = [&](const char* quand) {
        QApplication::processEvents();
        EXPECT_TRUE(d->isVisible()) << quand;
        EXPECT_EQ(d->focusWidget(), d->ediRechercher) << quand;
    };
    // Nothing found.
    // The buttons are pressed with the mouse, which gives them the focus.
    d->ediRechercher->setText(QStringLiteral("introuvable"));
    d->btnSuivant->setFocus();
    d->btnSuivant->click();
    ASSERT_TRUE(boites->aAffiche("Orvanne Brumelle", "Texte recherché introuvable."));
    clavierAuChamp("introuvable");
    // The end of the zone, forward and backward.
    boites->effacer();
    d->ediRechercher->setText(QStringLiteral("ordre"));
    d->btnSuivant->setFocus();
    d->btnSuivant->click();
    ASSERT_TRUE(boites->boites().empty());
    while (boites->boites().empty()) d->btnSuivant->click();
    ASSERT_TRUE(boites->aAffiche("Orvanne Brumelle", "La zone de recherche specifiée a été parcourue."));
    clavierAuChamp("fin de zone en avant");
    boites->effacer();
    d->btnSuivant->click();
    d->btnPrecedent->setFocus();
    while (boites->boites().empty()) d->btnPrecedent->click();
    clavierAuChamp("fin de zone en arriere");
    const int zoom = f->vue.lIndiceZoom;
    QKeyEvent ctrlA(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(d->focusWidget(), &ctrlA);
    EXPECT_EQ(f->vue.lIndiceZoom, zoom);
}

// A modal dialog opened while the search dialog is open is shown above it, not under it.
TEST_F(FenetreRecherche, UnDialogueModalPasseAuDessusDuDialogueDeRecherche) {
    FenetreDocument* f = ouvrir(COMMANDES);
    ASSERT_NE(f, nullptr);
    dlgRechercher* d = rechercher(f);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    auto vu = std::make_shared<bool>(false);
    QTimer::singleShot(0, [vu] {
        auto* p = qobject_cast<dlgParametres*>(QApplication::activeModalWidget());
        if (!p) return;
        *vu = true;
        EXPECT_TRUE(p->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
        p->reject();
    });
    f->mnuAffichage[11]->trigger();
    EXPECT_TRUE(*vu);
    // The search dialog keeps its place above the documents.
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
}

TEST_F(FenetreRecherche, MissionReplieeTrouveeApresDeploiement) {
    FenetreDocument* f = ouvrir(COMMANDES);
    ASSERT_NE(f, nullptr);
    Arbre& arbre = arbreDe(f);
    dlgRechercher* d = rechercher(f);
    ASSERT_NE(d, nullptr);
    d->ediRechercher->setText(QStringLiteral("ordres"));
    // Collapse mission 1 through its glyph as a click does.
    Survol s;
    s.element = 2;
    s.sorte = SORTE_MISSION;
    s.zone = ZONE_GLYPHE;
    ASSERT_TRUE(f->document().cliquer(s, false).redisposer);
    d->InitialiserRecherche();
    d->btnSuivant->click();
    EXPECT_TRUE(boites->aAffiche("Orvanne Brumelle", "Texte recherché introuvable."));
    ASSERT_FALSE(arbre.tMissions[2].bDeploye);
    f->document().cliquer(s, false);
    d->InitialiserRecherche();
    boites->effacer();
    d->btnSuivant->click();
    EXPECT_TRUE(boites->boites().empty());
    EXPECT_EQ(d->pas.element(d->pas.derniereTrouvee()).nIndiceElt, 3);
}

}  // namespace
