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
#include <QWindow>

#include "app/Parametres.h"
#include "fenetres/base/BoitesMessage.h"
#include "fenetres/cadre/wndMDI.h"
#include "arbre/DispositionArbre.h"
#include "arbre/DocumentArbre.h"
#include "fenetres/dialogues/wndCommentaire.h"
#include "platform/FichierIni.h"
#include "platform/FichierParametres.h"
#include "fenetres/dialogues/dlgRechercher.h"
#include "support/Fenetres.h"

using namespace orv;

namespace {

const std::string COMMANDES = std::string(ORV_FIXTURES) + "/recherche/commandes.abf";
const std::string EXEMPLE = std::string(ORV_EXEMPLES) + "/Gestion des commandes.abf";

using test::attendreExposition;

Arbre& arbreDe(FenetreDocument* f) { return static_cast<DocumentArbre&>(f->document()).arbre; }

struct FenetreRecherche : ::testing::Test {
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
        enregistrerArbre();
        cadre = std::make_unique<wndMDI>();
        cadre->resize(900, 700);
        cadre->show();
        ASSERT_TRUE(attendreExposition(cadre.get()));
    }
    void TearDown() override {
        if (dlgRechercher* d = dlgRechercher::instance()) delete d;
        wndCommentaire::Fermer();
        cadre.reset();
        QApplication::processEvents();
        boites.reset();
        installerGestionnaireEchecs(ancien);
    }
    FenetreDocument* ouvrir(const std::string& chemin) {
        if (!cadre->ouvrirChemin(chemin)) return nullptr;
        auto* f = qobject_cast<FenetreDocument*>(cadre->fenDocumentCourant());
        QApplication::processEvents();
        return f;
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
