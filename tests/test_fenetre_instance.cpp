// One viewer per user, seen from the frame: what the running copy does with a command line
// handed over. Also the installed icon against the emblem of the about box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include "app/Messages.h"
#include "app/Parametres.h"
#include "app/TypesDocument.h"
#include "fenetres/cadre/OuvertureTransmise.h"
#include "fenetres/cadre/dlgApropos.h"
#include "fenetres/cadre/wndMDI.h"
#include "support/TypeFactice.h"
#include "view/RegistreTypes.h"

using namespace orv;

// gtest finds PrintTo by argument-dependent lookup in QString's namespace, so it is defined
// outside the anonymous namespace. Failures then show the text in quotes.
void PrintTo(const QString& texte, std::ostream* os) { *os << '"' << texte.toStdString() << '"'; }

namespace {

// Closes any modal box that comes up and remembers its title: a box would block the test.
struct GardienBoites {
    // The title of each box closed, in the order they came up.
    QStringList titres;
    QTimer minuteur;
    GardienBoites() {
        // Every 10 ms, whatever modal widget is active is closed. This also runs inside a box's
        // own modal loop, so a box raised during executer cannot hang the test.
        QObject::connect(&minuteur, &QTimer::timeout, [this] {
            if (QWidget* boite = QApplication::activeModalWidget()) {
                titres << boite->windowTitle();
                boite->close();
            }
        });
        minuteur.start(10);
    }
};

struct Transmission : ::testing::Test {
    QTemporaryDir dossier;
    std::unique_ptr<wndMDI> cadre;
    GardienBoites boites;
    std::vector<std::string> echecs;
    GestionnaireEchecs precedent;

    void SetUp() override {
        definirCheminFichierParametres(dossier.filePath("Orvanne.ini").toStdString());
        // Settings go back to their defaults, so values from an earlier test do not carry over.
        parametres() = Parametres{};
        // Only one kind can be read here, under the tree's extension; the others are known but
        // not readable.
        test::remplacerArbreParFactice();
        // A null entry keeps these extensions known while no document of theirs can be read.
        for (const char* autre : {"DGE", "LGM"}) enregistrerType(DocumentKind(autre), nullptr);
        // Reported failures are recorded by title here, instead of going to the usual handler. The
        // previous handler is kept so TearDown can put it back.
        precedent = installerGestionnaireEchecs([this](const std::string& titre, const std::string&) {
            echecs.push_back(titre);
        });
        cadre = std::make_unique<wndMDI>();
        cadre->show();
    }
    void TearDown() override {
        // The frame and its windows are destroyed before the kinds are restored, while the made-up
        // kind is still registered.
        cadre.reset();
        // ABF gets a null entry, as DGE and LGM did in SetUp.
        enregistrerType(DocumentKind("ABF"), nullptr);
        installerGestionnaireEchecs(precedent);
    }
    void executer(const std::string& commande) {
        executerOuvertureTransmise(*cadre, commande);
        // Lets queued work, such as activation and maximising, happen before the checks.
        QApplication::processEvents();
    }
    QList<QMdiSubWindow*> sousFenetres() const { return cadre->zoneMDI()->subWindowList(); }
    // The widget of the i-th sub-window in the MDI area's list order; null if it is not a
    // FenetreDocument.
    FenetreDocument* document(int i) const { return qobject_cast<FenetreDocument*>(sousFenetres().at(i)->widget()); }
};

}  // namespace

TEST_F(Transmission, UnCheminTransmisSOuvreCommeLaLigneDeCommande) {
    // The path comes in double quotes, as a command line would carry a name with a space.
    executer("\"/docs/Mon arbre.abf\"");
    ASSERT_EQ(sousFenetres().size(), 1);
    FenetreDocument* doc = document(0);
    EXPECT_EQ(doc->strNomFichier, "/docs/Mon arbre.abf");
    // Items 1, 2, 6 and 7 of the file menu must be hidden in a document opened this way.
    EXPECT_TRUE(sousFenetres().first()->isMaximized());  // the only document
    EXPECT_EQ(cadre->fenDocumentCourant(), doc);
    for (int i : {1, 2, 6, 7}) EXPECT_FALSE(doc->mnuFichier[i]->isVisible()) << i;
    EXPECT_TRUE(boites.titres.isEmpty());
    // A name that is not UTF-8 is opened by its bytes.
    executer("\"/docs/\xe9t\xe9.abf\"");
    ASSERT_EQ(sousFenetres().size(), 2);
    EXPECT_EQ(document(1)->strNomFichier, "/docs/\xe9t\xe9.abf");
}

TEST_F(Transmission, UnAutreDocumentNEstAgranditQueSiLeCourantLEst) {
    executer("\"/d/un.abf\"");
    // The first window is restored to normal size, so the second must open unmaximised too.
    sousFenetres()[0]->showNormal();
    executer("\"/d/deux.abf\"");
    ASSERT_EQ(sousFenetres().size(), 2);
    EXPECT_FALSE(sousFenetres()[1]->isMaximized());
    EXPECT_EQ(cadre->zoneMDI()->currentSubWindow(), sousFenetres()[1]);
    EXPECT_EQ(OUT_CompterFenetresDocument(), 2);
}

TEST_F(Transmission, UnDocumentDejaOuvertEstRameneSansSecondeFenetre) {
    executer("\"/d/un.abf\"");
    executer("\"/d/deux.abf\"");
    sousFenetres()[0]->showMinimized();
    // The document and the frame are both minimised; the third command must bring both back.
    cadre->showMinimized();
    executer("\"/d/un.abf\"");
    EXPECT_EQ(sousFenetres().size(), 2);
    // Two reads: the repeated path reused its window without reading again.
    EXPECT_EQ(test::DocumentFactice::ouvertures, 2);
    EXPECT_FALSE(sousFenetres()[0]->isMinimized());
    EXPECT_EQ(cadre->zoneMDI()->currentSubWindow(), sousFenetres()[0]);
    EXPECT_FALSE(cadre->isMinimized());
    // The comparison is exact: another letter case is another document.
    executer("\"/d/UN.abf\"");
    EXPECT_EQ(sousFenetres().size(), 3);
}

TEST_F(Transmission, UneCommandeVideRameneLeCadre) {
    cadre->showMinimized();
    QApplication::processEvents();
    executer("");
    EXPECT_FALSE(cadre->isMinimized());
    EXPECT_TRUE(sousFenetres().isEmpty());
}

TEST_F(Transmission, UnTypeInconnuOuPasEncoreLisibleNOuvreRienEnSilence) {
    // An unknown extension, a name without quotes, no extension, two known but unreadable kinds
    // (one in upper case), empty quotes and a lone quote.
    for (const char* commande : {"\"/d/notes.txt\"", "notes.txt", "\"/d/sans point\"", "\"/d/plan.dge\"",
                                 "\"/d/suite.LGM\"", "\"\"", "\""}) {
        executer(commande);
        EXPECT_TRUE(sousFenetres().isEmpty()) << commande;
    }
    EXPECT_EQ(test::DocumentFactice::ouvertures, 0);
    EXPECT_EQ(cadre->listeFenetres().size(), 1);
    EXPECT_TRUE(boites.titres.isEmpty()) << boites.titres.join(',').toStdString();
    // No failure reached the handler either, so nothing was reported at all.
    EXPECT_TRUE(echecs.empty());
}

TEST_F(Transmission, UnDocumentIlisibleNeLaissePasDeFenetre) {
    executer("\"/d/echec.abf\"");
    // One read was tried, and the failed document leaves no sub-window behind.
    EXPECT_EQ(test::DocumentFactice::ouvertures, 1);
    EXPECT_TRUE(sousFenetres().isEmpty());
    EXPECT_EQ(cadre->listeFenetres().size(), 1);
    // The frame goes on: the next document opens.
    executer("\"/d/un.abf\"");
    EXPECT_EQ(sousFenetres().size(), 1);
}

// ---- The installed icon ---------------------------------------------------------------------------

TEST(Icone, LeSvgInstalleDessineLEmblemeDeLaBoiteAPropos) {
    QSvgRenderer svg(QStringLiteral(ORV_INSTALLATION "/orvanne.svg"));
    ASSERT_TRUE(svg.isValid());
    // At the size the about box draws it.
    for (int taille : {64}) {
        QImage image(taille, taille, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            svg.render(&p, QRectF(0, 0, taille, taille));
        }
        // Converted to the rendered image's format, so pixelColor compares like with like.
        const QImage embleme = dlgApropos::dessinerEmbleme(taille).toImage().convertToFormat(image.format());
        double ecart = 0;
        int differents = 0;
        for (int y = 0; y < taille; ++y)
            for (int x = 0; x < taille; ++x) {
                const QColor a = image.pixelColor(x, y), b = embleme.pixelColor(x, y);
                // The sum of absolute differences over the four channels, from 0 to 1020.
                const int d = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                              std::abs(a.blue() - b.blue()) + std::abs(a.alpha() - b.alpha());
                ecart += d;
                differents += d > 60;
            }
        // The same picture; only anti-aliased edges differ.
        EXPECT_LT(ecart / (taille * taille), 6.0) << taille;
        // At 64 pixels, fewer than 4096 / 50 = 81 pixels may differ by more than 60.
        EXPECT_LT(differents, taille * taille / 50) << taille;
    }
}
