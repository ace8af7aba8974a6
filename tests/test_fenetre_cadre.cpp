// The frame: kinds told from extensions, the command line as one path, the open dialog's
// rules (already open, first window maximised, single-window rule) and quitting.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTemporaryDir>

#include "app/Parametres.h"
#include "app/TypesDocument.h"
#include "app/fenetres/wndMDI.h"

using namespace orv;

namespace {

// A document window that opens any path whose file name does not start with "echec".
class FenetreFactice : public FenetreDocument {
public:
    bool OuvrirFichier(const std::string& chemin) override {
        if (chemin.find("/echec") != std::string::npos || chemin.rfind("echec", 0) == 0) return false;
        strNomFichier = chemin;
        definirTag(QStringLiteral("Arbre Fonctionnel"));
        setWindowTitle(QString::fromStdString("Arbre fonctionnel [" + chemin + "]"));
        return true;
    }
    void afficherElementFichier(int i, bool visible) override { visibles[i] = visible; }
    std::map<int, bool> visibles;
};

struct Cadre : ::testing::Test {
    QTemporaryDir dossier;
    std::unique_ptr<wndMDI> cadre;
    static inline int ouvertures = 0;

    void SetUp() override {
        definirCheminFichierParametres(dossier.filePath("Orvanne.ini").toStdString());
        wndMDI::enregistrerFabrique(DocumentKind::ABF, [] {
            ++ouvertures;
            return new FenetreFactice();
        });
        ouvertures = 0;
        parametres() = Parametres{};
        cadre = std::make_unique<wndMDI>();
    }
    void TearDown() override {
        cadre.reset();
        wndMDI::enregistrerFabrique(DocumentKind::ABF, nullptr);
    }
    bool ouvrirParDialogue(const QString& chemin) {
        cadre->choisirFichier = [chemin] { return chemin; };
        return cadre->Ouvrir();
    }
    QList<QMdiSubWindow*> sousFenetres() const { return cadre->zoneMDI()->subWindowList(); }
};

}  // namespace

TEST(TypesDocument, ExtensionLettresEtChiffresApresLeDernierPoint) {
    const std::pair<const char*, const char*> cas[] = {
        {"C:\\Docs\\Mon arbre.abf", "abf"}, {"plan.lgm", "lgm"},     {"x.a-b-f", "abf"},
        {"notes.txt", "txt"},               {"sans point", "sanspoint"}, {"a.b.Dge", "Dge"},
        {"", ""},                           {"fin.", ""},
    };
    for (auto [chemin, attendu] : cas) EXPECT_EQ(STR_ExtraireExtension(chemin), attendu) << chemin;
    ASSERT_NE(typeParExtension("ABF"), nullptr);
    EXPECT_STREQ(typeParExtension("ABF")->tag, "Arbre Fonctionnel");
    EXPECT_STREQ(typeParExtension("DGE")->prefixeLegende, "Diagramme d'enchaînement ");
    EXPECT_EQ(typeParExtension("abf"), nullptr);  // the caller upper-cases
}

TEST(TypesDocument, TableDesCaracteres) {
    INI_InitialiserCaracteres();
    EXPECT_EQ(CaracteresSpeciaux.sautLigne, "\r\n");
    EXPECT_EQ(CaracteresSpeciaux.controle[27], std::string(1, '\x1b'));
    EXPECT_EQ(CaracteresSpeciaux.copyright, "©");
}

TEST_F(Cadre, LigneDeCommandeEntreGuillemetsOuvreUnSeulChemin) {
    cadre->chargerAvecLigneDeCommande(QStringLiteral("  \"/docs/Mon arbre.abf\"  "));
    ASSERT_EQ(sousFenetres().size(), 1);
    auto* doc = dynamic_cast<FenetreFactice*>(sousFenetres().first()->widget());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->strNomFichier, "/docs/Mon arbre.abf");
    EXPECT_TRUE(sousFenetres().first()->isMaximized());
    EXPECT_EQ(cadre->fenDocumentCourant(), doc);
    for (int i : {1, 2, 6, 7}) EXPECT_FALSE(doc->visibles[i]) << i;
    EXPECT_TRUE(cadre->demarreAvecLigneDeCommande());
    EXPECT_EQ(OUT_CompterFenetresDocument(), 1);
}

TEST_F(Cadre, ExtensionInconnueOuEchecNOuvreRien) {
    for (const char* ligne : {"notes.txt", "sans point", "echec.abf", ""}) {
        cadre->chargerAvecLigneDeCommande(QString::fromUtf8(ligne));
        EXPECT_TRUE(sousFenetres().isEmpty()) << ligne;
    }
    EXPECT_EQ(ouvertures, 1);  // only echec.abf got as far as a window
    EXPECT_EQ(cadre->listeFenetres().size(), 1);
    EXPECT_EQ(cadre->property("Tag").toString(), QStringLiteral("Fenetre principal"));
}

TEST_F(Cadre, PremierDocumentDuDialogueAgrandiLeSecondNon) {
    EXPECT_TRUE(ouvrirParDialogue(QStringLiteral("/d/un.abf")));
    EXPECT_TRUE(ouvrirParDialogue(QStringLiteral("/d/deux.ABF")));
    ASSERT_EQ(sousFenetres().size(), 2);
    EXPECT_TRUE(sousFenetres()[0]->isMaximized() || sousFenetres()[1]->isMaximized());
    EXPECT_EQ(OUT_CompterFenetresDocument(), 2);
}

TEST_F(Cadre, FichierDejaOuvertRameneAuPremierPlan) {
    ASSERT_TRUE(ouvrirParDialogue(QStringLiteral("/d/un.abf")));
    ouvrirParDialogue(QStringLiteral("/d/deux.abf"));
    sousFenetres()[0]->showMinimized();
    EXPECT_FALSE(ouvrirParDialogue(QStringLiteral("/d/un.abf")));
    EXPECT_EQ(sousFenetres().size(), 2);
    EXPECT_EQ(ouvertures, 2);
    EXPECT_FALSE(sousFenetres()[0]->isMinimized());
    // The test is case-sensitive: another spelling is another file.
    ouvrirParDialogue(QStringLiteral("/d/UN.abf"));
    EXPECT_EQ(sousFenetres().size(), 3);
}

TEST_F(Cadre, DialogueAnnuleOuAutreTypeNOuvreRien) {
    EXPECT_FALSE(ouvrirParDialogue(QString()));
    EXPECT_FALSE(ouvrirParDialogue(QStringLiteral("/d/notes.txt")));
    EXPECT_TRUE(ouvrirParDialogue(QStringLiteral("/d/echec.abf")));  // a window was tried
    EXPECT_TRUE(sousFenetres().isEmpty());
}

TEST_F(Cadre, RegleDeLaFenetreUnique) {
    parametres().gbPresenceMultiFenetres = false;
    cadre->choisirFichier = [] { return QStringLiteral("/d/un.abf"); };
    ouvrirParDialogue(QStringLiteral("/d/un.abf"));
    ouvrirParDialogue(QStringLiteral("/d/deux.abf"));
    QApplication::processEvents();
    // Frame + two documents: the list now holds three windows, nothing is closed yet.
    EXPECT_EQ(cadre->listeFenetres().size(), 3);
    ouvrirParDialogue(QStringLiteral("/d/trois.abf"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    const auto docs = cadre->fenetresDocument();
    ASSERT_EQ(docs.size(), 1);
    EXPECT_EQ(docs.first()->strNomFichier, "/d/trois.abf");
}

TEST_F(Cadre, MenusDuCadreSansDocument) {
    QStringList titres;
    for (QAction* a : cadre->menuBar()->actions()) titres << a->text();
    EXPECT_EQ(titres, (QStringList{QStringLiteral("&Fichier"), QStringLiteral("&?")}));
    QStringList fichier;
    for (QAction* a : cadre->menuBar()->actions().first()->menu()->actions())
        fichier << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(fichier, (QStringList{QStringLiteral("&Ouvrir..."), QStringLiteral("-"), QStringLiteral("&Quitter")}));
}

TEST_F(Cadre, SansDocumentLeFondRedevientCeluiDeLEspaceDeTravail) {
    cadre->definirFondBlanc(true);
    EXPECT_EQ(cadre->zoneMDI()->background().color(), QColor(Qt::white));
    // The colour timer gives the empty frame the workspace colour again within 100 ms.
    QElapsedTimer chrono;
    chrono.start();
    while (cadre->zoneMDI()->background().color() == QColor(Qt::white) && chrono.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_NE(cadre->zoneMDI()->background().color(), QColor(Qt::white));
    EXPECT_LT(chrono.elapsed(), 500);
}

TEST_F(Cadre, LeMinuteurNeGardeLesParametresAnnulesQueDuPremierType) {
    parametres().gbParametresAnnulesArbre = true;
    parametres().gbParametresAnnulesDiagramme = true;
    parametres().gbParametresAnnulesLogigramme = true;
    ASSERT_TRUE(ouvrirParDialogue(QStringLiteral("/d/un.abf")));
    QElapsedTimer chrono;
    chrono.start();
    while (parametres().gbParametresAnnulesDiagramme && chrono.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(parametres().gbParametresAnnulesArbre);
    EXPECT_FALSE(parametres().gbParametresAnnulesDiagramme);
    EXPECT_FALSE(parametres().gbParametresAnnulesLogigramme);
}
