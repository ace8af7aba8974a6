// Long readings tell how far they got and stop when asked: the checkpoints of the readers of the
// three kinds (the bytes taken, the runs of elements on both threads), and the failure reports
// kept on the reading's own thread.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/Avancement.h"
#include "app/Messages.h"
#include "app/MessagesDuFil.h"
#include "platform/Export.h"
#include "support/generateur_arbre.h"
#include "support/generateur_diagramme.h"
#include "support/generateur_logigramme.h"
#include "types/TypesEnregistres.h"
#include "view/DocumentVue.h"
#include "view/RegistreTypes.h"

using namespace orv;

namespace {

struct Cas {
    const char* nom;
    DocumentKind kind;
    std::string (*generer)();
};

std::string arbre() { return test::genererArbre(40000); }
std::string diagramme() { return test::genererDiagramme(40000); }
std::string logigramme() { return test::genererLogigramme(40000); }

const Cas CAS[] = {
    {"grand.abf", DocumentKind("ABF"), &arbre},
    {"grand.dge", DocumentKind("DGE"), &diagramme},
    {"grand.lgm", DocumentKind("LGM"), &logigramme},
};

struct Avancement_ : ::testing::Test {
    QTemporaryDir dossier;
    std::vector<std::string> rapports;
    GestionnaireEchecs ancien;

    void SetUp() override {
        enregistrerTypes();
        ancien = installerGestionnaireEchecs(
            [this](const std::string& titre, const std::string&) { rapports.push_back(titre); });
    }
    void TearDown() override { installerGestionnaireEchecs(ancien); }

    std::string ecrire(const Cas& c) {
        const std::string chemin = dossier.filePath(c.nom).toStdString();
        std::ofstream(chemin, std::ios::binary) << c.generer();
        return chemin;
    }
};

}  // namespace

TEST_F(Avancement_, UneLectureEntiereDitOuElleEnEst) {
    for (const Cas& c : CAS) {
        SCOPED_TRACE(c.nom);
        const std::string chemin = ecrire(c);
        const std::unique_ptr<Surface> mesure = creerSurfaceMesure();
        std::unique_ptr<DocumentVue> document = creerDocument(c.kind);
        Avancement avancement;
        std::mutex mutex;
        std::vector<int> vus;
        avancement.surAvance = [&](int m) {
            const std::lock_guard<std::mutex> verrou(mutex);
            vus.push_back(m);
        };
        {
            const AvancementDuFil travail(&avancement);
            EXPECT_TRUE(document->ouvrir(chemin, *mesure).ok);
        }
        EXPECT_TRUE(rapports.empty());
        // The bytes, then the runs of elements: well past the bytes, up to the elements read.
        EXPECT_GE(avancement.milliemes(), ETAPE_ELEMENTS_LUS - 50);
        EXPECT_GT(vus.size(), 10u);
        // Without any work in place, a reading has no checkpoint that reports.
        std::unique_ptr<DocumentVue> autre = creerDocument(c.kind);
        EXPECT_TRUE(autre->ouvrir(chemin, *mesure).ok);
        EXPECT_EQ(avancementCourant(), nullptr);
    }
}

TEST_F(Avancement_, UneLectureArreteeSArreteAuPointDeControleSuivant) {
    for (const Cas& c : CAS) {
        SCOPED_TRACE(c.nom);
        const std::string chemin = ecrire(c);
        const std::unique_ptr<Surface> mesure = creerSurfaceMesure();

        // Stopped before it starts: not even the bytes are taken.
        {
            std::unique_ptr<DocumentVue> document = creerDocument(c.kind);
            Avancement avancement;
            avancement.annuler();
            const AvancementDuFil travail(&avancement);
            EXPECT_FALSE(document->ouvrir(chemin, *mesure).ok);
            EXPECT_EQ(avancement.milliemes(), 0);
        }
        // Stopped among the elements (from either thread): the runs after it are not read.
        {
            std::unique_ptr<DocumentVue> document = creerDocument(c.kind);
            Avancement avancement;
            const int seuil = ETAPE_FICHIER_LU + 100;
            avancement.surAvance = [&](int m) {
                if (m >= seuil) avancement.annuler();
            };
            const AvancementDuFil travail(&avancement);
            EXPECT_FALSE(document->ouvrir(chemin, *mesure).ok);
            EXPECT_GE(avancement.milliemes(), seuil);
            EXPECT_LT(avancement.milliemes(), ETAPE_ELEMENTS_LUS - 100);
        }
    }
}

TEST_F(Avancement_, LesRapportsDUnFilRestentSurCeFil) {
    std::vector<std::string> duFil;
    std::thread autre([&] {
        const GestionnaireEchecsDuFil gestionnaire(
            [&](const std::string& titre, const std::string& description) { duFil.push_back(titre + " : " + description); });
        signalerEchec("OuvrirFichier", "Fichier introuvable");
    });
    autre.join();
    signalerEchec("Imprimer", "ici");
    ASSERT_EQ(duFil.size(), 1u);
    EXPECT_EQ(duFil[0], "OuvrirFichier : Fichier introuvable");
    ASSERT_EQ(rapports.size(), 1u);
    EXPECT_EQ(rapports[0], "Imprimer");
}
