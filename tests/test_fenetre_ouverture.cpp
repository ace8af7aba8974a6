// Opening a large document from the viewer: the file is read on another thread while the
// windows go on (timers fire, another document repaints); a reading that lasts shows its
// progress, and "Annuler" leaves nothing open and says nothing. A file changed on disk is read
// again the same way, without the indicator.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <fstream>
#include <memory>
#include <string>

#include "app/Parametres.h"
#include "fenetres/base/BoitesMessage.h"
#include "fenetres/cadre/wndMDI.h"
#include "arbre/DocumentArbre.h"
#include "fenetres/dialogues/wndCommentaire.h"
#include "platform/FichierParametres.h"
#include "support/generateur_arbre.h"
#include "fenetres/document/FenetreDocument.h"
#include "support/CadreEssai.h"

using namespace orv;

namespace {

const std::string EXEMPLE = std::string(ORV_EXEMPLES) + "/Gestion des commandes.abf";

// The indicator of an opening, when one is shown.
QProgressDialog* indicateurOuvert() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QProgressDialog*>(w);
            d && d->objectName() == QLatin1String("dlgAvancementOuverture") && d->isVisible())
            return d;
    return nullptr;
}

struct Ouverture : test::CadreEssai {
    int delaiAvant = 0;

    void SetUp() override {
        preparer();
        enregistrerArbre();
        delaiAvant = FenetreDocument::delaiIndicateurOuverture();
        montrerCadre(900, 700, false);
        QApplication::processEvents();
    }
    void TearDown() override {
        FenetreDocument::delaiIndicateurOuverture() = delaiAvant;
        fermer();
    }

    // A tree large enough for its reading to last a good part of a second.
    std::string grandArbre() {
        const std::string chemin = dossier.filePath("grand.abf").toStdString();
        std::ofstream(chemin, std::ios::binary) << test::genererArbre(200000);
        return chemin;
    }
};

}  // namespace

TEST_F(Ouverture, AnnulerNeLaisseNiFenetreNiMessage) {
    const std::string chemin = grandArbre();
    FenetreDocument::delaiIndicateurOuverture() = 0;
    QString libelle, bouton;
    QTimer guetteur;
    guetteur.setInterval(5);
    QObject::connect(&guetteur, &QTimer::timeout, [&] {
        QProgressDialog* d = indicateurOuvert();
        if (!d || !bouton.isEmpty()) return;
        libelle = d->labelText();
        QPushButton* annuler = d->findChild<QPushButton*>();
        ASSERT_NE(annuler, nullptr);
        bouton = annuler->text();
        annuler->click();
    });
    guetteur.start();
    EXPECT_FALSE(cadre->ouvrirChemin(chemin));
    guetteur.stop();
    EXPECT_EQ(bouton, QStringLiteral("Annuler"));
    EXPECT_TRUE(libelle.contains(QStringLiteral("grand.abf"))) << libelle.toStdString();
    // Nothing open, nothing said, no indicator left.
    EXPECT_EQ(cadre->listeFenetres().size(), 1);
    EXPECT_EQ(cadre->fenDocumentCourant(), nullptr);
    EXPECT_TRUE(boites->boites().empty()) << boites->boites().front().texte;
    QApplication::processEvents();
    EXPECT_EQ(indicateurOuvert(), nullptr);
    // The same file opens afterwards.
    FenetreDocument::delaiIndicateurOuverture() = delaiAvant;
    EXPECT_TRUE(cadre->ouvrirChemin(chemin));
}

TEST_F(Ouverture, LesFenetresVontPendantUneLongueLecture) {
    ASSERT_TRUE(cadre->ouvrirChemin(EXEMPLE));
    auto* petit = qobject_cast<FenetreDocument*>(cadre->fenDocumentCourant());
    ASSERT_NE(petit, nullptr);
    QApplication::processEvents();
    const std::string chemin = grandArbre();

    int tics = 0;
    int peinturesPendant = -1;
    const int peinturesAvant = petit->picCadre->nbPeintures;
    bool indicateurVu = false;
    QTimer minuterie;
    minuterie.setInterval(10);
    QObject::connect(&minuterie, &QTimer::timeout, [&] {
        ++tics;
        petit->picCadre->update();
        peinturesPendant = petit->picCadre->nbPeintures;
        if (indicateurOuvert()) indicateurVu = true;
    });
    FenetreDocument::delaiIndicateurOuverture() = 0;
    minuterie.start();
    ASSERT_TRUE(cadre->ouvrirChemin(chemin));
    minuterie.stop();
    EXPECT_GT(tics, 0);
    EXPECT_GT(peinturesPendant, peinturesAvant);
    EXPECT_TRUE(indicateurVu);
    EXPECT_TRUE(boites->boites().empty());
    auto* grand = qobject_cast<FenetreDocument*>(cadre->fenDocumentCourant());
    ASSERT_NE(grand, nullptr);
    EXPECT_EQ(grand->strNomFichier, chemin);
    EXPECT_EQ(static_cast<DocumentArbre&>(grand->document()).arbre.lNbMissions, 200000);
    EXPECT_EQ(indicateurOuvert(), nullptr);
}

TEST_F(Ouverture, UneOuvertureCourteNeMontrePasLIndicateurEtSignaleSesEchecs) {
    bool vu = false;
    QTimer guetteur;
    guetteur.setInterval(1);
    QObject::connect(&guetteur, &QTimer::timeout, [&] { vu = vu || indicateurOuvert(); });
    guetteur.start();
    EXPECT_TRUE(cadre->ouvrirChemin(EXEMPLE));
    // A failure of the reading, kept on its thread, is shown once it is over, as before.
    const std::string absent = dossier.filePath("absent.abf").toStdString();
    EXPECT_FALSE(cadre->ouvrirChemin(absent));
    guetteur.stop();
    EXPECT_FALSE(vu);
    ASSERT_EQ(boites->boites().size(), 1u);
    EXPECT_EQ(boites->boites()[0].titre, "OuvrirFichier");
}
