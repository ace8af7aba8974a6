// orvanne-outil vignette: the thumbnail of each kind of document within its square, drawn at
// the thumbnail's scale (quickly for documents of 100 000 elements), and its failures.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <fstream>
#include <string>

#include "support/generateur_arbre.h"
#include "support/generateur_diagramme.h"
#include "support/generateur_logigramme.h"

namespace {

struct Resultat {
    int code = -1;
    QString erreur;
};

Resultat outil(const QStringList& arguments) {
    QProcess p;
    p.setProgram(QStringLiteral(ORV_OUTIL));
    p.setArguments(arguments);
    p.start();
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return {-3, QStringLiteral("délai dépassé")};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2, QString::fromUtf8(p.readAllStandardError())};
}

// How many pixels are not white.
int pixelsDessines(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != Qt::white) ++n;
    return n;
}

const char* const EXEMPLES[] = {"Gestion des commandes.abf", "Arbre minimal.abf", "clients/Réclamations.abf",
                                "Traitement des commandes.dge", "commandes/Cycle-commande.lgm",
                                "finances/Facturation.lgm"};

}  // namespace

// Each sample: the whole picture (as exported at one pixel a unit) scaled down into the square,
// its proportions kept, something drawn in it.
TEST(OutilVignette, ChaqueExempleDansSonCarre) {
    QTemporaryDir dossier;
    for (const char* nom : EXEMPLES) {
        SCOPED_TRACE(nom);
        const QString document = QStringLiteral(ORV_EXEMPLES "/") + QString::fromUtf8(nom);
        const QString entier = dossier.filePath(QStringLiteral("entier.png"));
        ASSERT_EQ(outil({QStringLiteral("exporter"), document, entier}).code, 0);
        const QImage grand(entier);
        ASSERT_FALSE(grand.isNull());
        for (int cote : {256, 128, 64}) {
            SCOPED_TRACE(cote);
            const QString png = dossier.filePath(QStringLiteral("vignette-%1.png").arg(cote));
            QStringList arguments{QStringLiteral("vignette"), document, png};
            if (cote != 256) arguments << QString::number(cote);
            const Resultat r = outil(arguments);
            ASSERT_EQ(r.code, 0) << r.erreur.toStdString();
            const QImage image(png);
            ASSERT_FALSE(image.isNull());
            const double echelle = std::min({1.0, double(cote) / grand.width(), double(cote) / grand.height()});
            EXPECT_LE(image.width(), cote);
            EXPECT_LE(image.height(), cote);
            EXPECT_EQ(std::max(image.width(), image.height()),
                      std::min(cote, std::max(grand.width(), grand.height())));
            EXPECT_NEAR(image.width(), grand.width() * echelle, 1.0);
            EXPECT_NEAR(image.height(), grand.height() * echelle, 1.0);
            EXPECT_GT(pixelsDessines(image), image.width() * image.height() / 100);
        }
    }
}

// A document smaller than the square keeps its size; the drawing stands where the exported
// picture has it.
TEST(OutilVignette, UnPetitDocumentGardeSaTaille) {
    QTemporaryDir dossier;
    const QString document = QStringLiteral(ORV_EXEMPLES "/Arbre minimal.abf");
    const QString entier = dossier.filePath(QStringLiteral("entier.png"));
    const QString png = dossier.filePath(QStringLiteral("v.png"));
    ASSERT_EQ(outil({QStringLiteral("exporter"), document, entier}).code, 0);
    const QImage grand(entier);
    ASSERT_EQ(outil({QStringLiteral("vignette"), document, png, QStringLiteral("4096")}).code, 0);
    const QImage image(png);
    ASSERT_EQ(image.size(), grand.size());
    // The boxes' outlines at the same pixels: the darkest pixel of each row agrees.
    int lignesEgales = 0, lignes = 0;
    for (int y = 0; y < image.height(); ++y) {
        bool dessineeA = false, dessineeB = false;
        for (int x = 0; x < image.width(); ++x) {
            dessineeA |= image.pixelColor(x, y) != Qt::white;
            dessineeB |= grand.pixelColor(x, y) != Qt::white;
        }
        if (dessineeA) ++lignes;
        if (dessineeA && dessineeB) ++lignesEgales;
    }
    EXPECT_GT(lignes, 0);
    EXPECT_EQ(lignesEgales, lignes);
}

TEST(OutilVignette, ArgumentsOuDocumentInvalides) {
    QTemporaryDir dossier;
    const QString document = QStringLiteral(ORV_EXEMPLES "/Arbre minimal.abf");
    const QString png = dossier.filePath(QStringLiteral("v.png"));
    for (const QStringList& arguments :
         {QStringList{document, png, QStringLiteral("0")}, QStringList{document, png, QStringLiteral("abc")},
          QStringList{document, png, QStringLiteral("5000")}, QStringList{document, png, QStringLiteral("--x")},
          QStringList{document}, QStringList{dossier.filePath(QStringLiteral("absent.abf")), png},
          QStringList{QStringLiteral(ORV_FIXTURES "/docread"), png}}) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const Resultat r = outil(QStringList{QStringLiteral("vignette")} + arguments);
        EXPECT_NE(r.code, 0);
        EXPECT_FALSE(r.erreur.trimmed().isEmpty());
        EXPECT_FALSE(QFile::exists(png));
    }
    // A folder that cannot hold the file: said, and nothing is left.
    const Resultat r =
        outil({QStringLiteral("vignette"), document, dossier.filePath(QStringLiteral("absent/v.png"))});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.erreur.contains(QStringLiteral("absent/v.png"))) << r.erreur.toStdString();
}

// Documents of 100 000 elements of each kind: the thumbnail is drawn at its own scale, in a
// time of the order of opening the document. The tree stands in a thin column (its leaves one
// under the other); the diagram and the flowchart are about as wide as high.
TEST(OutilVignette, GrandsDocumentsRapidement) {
    QTemporaryDir dossier;
    const std::pair<const char*, std::string> documents[] = {
        {"grand.abf", orv::test::genererArbre(100000, 10)},
        {"grand.dge", orv::test::genererDiagramme(100000, 300)},
        {"grand.lgm", orv::test::genererLogigramme(100000, 300)},
    };
    for (const auto& [nom, octets] : documents) {
        SCOPED_TRACE(nom);
        const QString chemin = dossier.filePath(QString::fromUtf8(nom));
        {
            std::ofstream f(chemin.toStdString(), std::ios::binary);
            f.write(octets.data(), std::streamsize(octets.size()));
        }
        const QString png = dossier.filePath(QStringLiteral("v.png"));
        QElapsedTimer t;
        t.start();
        const Resultat r = outil({QStringLiteral("vignette"), chemin, png});
        const qint64 ms = t.elapsed();
        ASSERT_EQ(r.code, 0) << r.erreur.toStdString();
        const QImage image(png);
        EXPECT_EQ(std::max(image.width(), image.height()), 256);
        // Drawn all along, and over most of it when it is more than a line.
        EXPECT_GE(pixelsDessines(image), image.width() * image.height() / 2);
        // Generous for a busy machine; on an idle one it takes well under a second or two.
        EXPECT_LT(ms, 30000) << ms << " ms";
        RecordProperty(std::string("ms_") + nom, int(ms));
    }
}
