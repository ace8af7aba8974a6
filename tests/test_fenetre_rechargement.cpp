// A document window follows its file on disk: a changed copy saved over it (written in place
// or renamed over it) is shown within a second with the same view; a file that can no longer be
// read keeps the picture and says why, once; a deleted file keeps the picture.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/Parametres.h"
#include "fenetres/base/BoitesMessage.h"
#include "fenetres/cadre/wndMDI.h"
#include "arbre/DispositionArbre.h"
#include "arbre/DocumentArbre.h"
#include "platform/FichierIni.h"
#include "platform/FichierParametres.h"
#include "fenetres/document/FenetreDocument.h"
#include "support/CadreEssai.h"

using namespace orv;

namespace {

Arbre& arbreDe(FenetreDocument* f) { return static_cast<DocumentArbre&>(f->document()).arbre; }

// Runs the event loop until the condition holds or the time is up; true when it holds.
bool attendreQue(const std::function<bool()>& condition, int ms) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

void attendre(int ms) {
    attendreQue([] { return false; }, ms);
}

// A tree of a root, n1 children, n1 x n2 grandchildren and so on, each mission labelled
// `prefixe` and its number; the missions of `sans` left out.
std::string texteArbre(const std::string& prefixe, int n1, int n2, int n3, const std::string& sans = "") {
    std::string t = "<ABF>\r\n<TITRE>\r\n<LBF>\r\nArbre suivi\r\n<!LBF>\r\n<!TITRE>\r\n<PARAM>\r\n<HAUMIS=2>\r\n"
                    "<LARMIS=40>\r\n<!PARAM>\r\n<CORPS>\r\n";
    auto mission = [&](const std::string& numero, int niveau) {
        if (numero == sans) return;
        t += "<ID NUM=" + numero + " COL=" + std::to_string(niveau) + " COLC=0 COLF=16777215>\r\n<LIB>\r\n" + prefixe +
             " " + numero + "\r\n<!LIB>\r\n<!ID>\r\n";
    };
    mission("0", 1);
    for (int a = 1; a <= n1; ++a) {
        mission(std::to_string(a), 2);
        for (int b = 1; b <= n2; ++b) {
            mission(std::to_string(a) + "." + std::to_string(b), 3);
            for (int c = 1; c <= n3; ++c)
                mission(std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c), 4);
        }
    }
    return t + "<!CORPS>\r\n<!ABF>\r\n";
}

// Documents are Windows-1252: the texts written here are plain ASCII.
void ecrire(const std::string& chemin, const std::string& octets) {
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f << octets;
}

// The index of the mission whose number is given, 0 when none.
std::int32_t mission(FenetreDocument* f, const std::string& numero) {
    const Arbre& a = arbreDe(f);
    for (std::int32_t i = 1; i <= a.lNbMissions; ++i)
        if (a.tMissions[i].strNumero == numero) return i;
    return 0;
}

struct Rechargement : test::CadreEssai {
    std::string chemin;
    FenetreDocument* f = nullptr;

    void SetUp() override {
        preparer();
        enregistrerArbre();
        montrerCadre(900, 700, false);
        chemin = dossier.filePath("suivi.abf").toStdString();
        ecrire(chemin, texteArbre("Mission", 6, 4, 3));
        ASSERT_TRUE(cadre->ouvrirChemin(chemin));
        f = qobject_cast<FenetreDocument*>(cadre->fenDocumentCourant());
        ASSERT_NE(f, nullptr);
        QApplication::processEvents();
    }
    void TearDown() override { fermer(false); }
    std::string libelle(const std::string& numero) {
        const std::int32_t i = mission(f, numero);
        return i ? arbreDe(f).tMissions[i].strLibelle : std::string();
    }
    std::string statut() const { return f->messageAffiche(); }
};

TEST_F(Rechargement, UneCopieEnregistreeParDessusGardeLaVue) {
    // The view as a person left it: zoomed in, scrolled down, mission 2 collapsed.
    f->zoomAvant();
    f->zoomAvant();
    ASSERT_GT(f->vscCadre->maximum(), 100);
    f->vscCadre->setValue(f->vscCadre->maximum() / 2);
    const int valeur = f->vscCadre->value();
    const PointL origine = f->vue.origine;
    Arbre& a = arbreDe(f);
    a.tMissions[mission(f, "2")].bDeploye = false;
    redisposerArbre(a);
    f->MettreAJourCadre(false, true);
    QApplication::processEvents();

    // Written in place: labels changed, one mission gone.
    ecrire(chemin, texteArbre("Tache", 6, 4, 3, "6.4.3"));
    ASSERT_TRUE(attendreQue([&] { return libelle("1.1") == "Tache 1.1"; }, 1000));
    EXPECT_EQ(mission(f, "6.4.3"), 0);
    EXPECT_EQ(f->vue.lIndiceZoom, 2);
    EXPECT_FALSE(arbreDe(f).tMissions[mission(f, "2")].bDeploye);
    EXPECT_TRUE(arbreDe(f).tMissions[mission(f, "3")].bDeploye);
    EXPECT_EQ(f->vscCadre->value(), valeur);
    EXPECT_EQ(f->vue.origine, origine);
    EXPECT_EQ(statut(), "Document rechargé");
    EXPECT_TRUE(boites->boites().empty());

    // Replaced by a rename (an atomic save), in the overview: followed, the overview kept; and
    // the file renamed over still watched afterwards.
    f->btnVue_Click();
    ASSERT_TRUE(f->vue.bVue);
    const std::string copie = dossier.filePath("suivi.abf.tmp").toStdString();
    ecrire(copie, texteArbre("Etape", 6, 4, 3));
    ASSERT_EQ(std::rename(copie.c_str(), chemin.c_str()), 0);
    ASSERT_TRUE(attendreQue([&] { return libelle("1.1") == "Etape 1.1"; }, 1000));
    EXPECT_TRUE(f->vue.bVue);
    EXPECT_FALSE(arbreDe(f).tMissions[mission(f, "2")].bDeploye);
    ecrire(chemin, texteArbre("Phase", 6, 4, 3));
    ASSERT_TRUE(attendreQue([&] { return libelle("1.1") == "Phase 1.1"; }, 1000));

    // A smaller document: the scroll position is brought within its ranges.
    f->btnVue_Click();
    f->vscCadre->setValue(f->vscCadre->maximum());
    ecrire(chemin, texteArbre("Petit", 2, 1, 0));
    ASSERT_TRUE(attendreQue([&] { return libelle("1") == "Petit 1"; }, 1000));
    EXPECT_LE(f->vscCadre->value(), f->vscCadre->maximum());
    EXPECT_GE(f->vscCadre->value(), f->vscCadre->minimum());
}

TEST_F(Rechargement, UnFichierIlliblePuisEffaceGardeLAncienneImage) {
    // Broken: the reader's message, once, and the old picture.
    ecrire(chemin, "Ceci n'est plus un arbre\r\n");
    ASSERT_TRUE(attendreQue([&] { return !boites->boites().empty(); }, 1000));
    attendre(2 * FenetreDocument::DELAI_RECHARGEMENT_MS);
    ASSERT_EQ(boites->boites().size(), 1u);
    EXPECT_NE(boites->boites()[0].texte.find("<ABF"), std::string::npos) << boites->boites()[0].texte;
    EXPECT_EQ(libelle("1.1"), "Mission 1.1");
    EXPECT_NE(statut().find("n'a pas pu être relu"), std::string::npos) << statut();

    // Incomplete (a save caught halfway): said as well, since the reader shows no box for it.
    boites->effacer();
    const std::string entier = texteArbre("Mission", 6, 4, 3);
    ecrire(chemin, entier.substr(0, entier.size() / 2));
    ASSERT_TRUE(attendreQue([&] { return !boites->boites().empty(); }, 1000));
    EXPECT_EQ(libelle("1.1"), "Mission 1.1");

    // Deleted: nothing said, the picture stays; written again: shown.
    boites->effacer();
    ASSERT_EQ(std::remove(chemin.c_str()), 0);
    attendre(2 * FenetreDocument::DELAI_RECHARGEMENT_MS);
    EXPECT_TRUE(boites->boites().empty());
    EXPECT_TRUE(f->charge());
    EXPECT_EQ(libelle("1.1"), "Mission 1.1");
    ecrire(chemin, texteArbre("Retour", 6, 4, 3));
    ASSERT_TRUE(attendreQue([&] { return libelle("1.1") == "Retour 1.1"; }, 1000));
}

}  // namespace
