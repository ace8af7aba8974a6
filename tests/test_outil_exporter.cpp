// orvanne-outil exporter: the whole tree as the copy records it, into PNG, SVG and PDF files.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "arbre/Arbre.h"
#include "arbre/LectureArbre.h"
#include "docread/Nombres.h"
#include "platform/Export.h"

using namespace orv;

namespace {

const QString FIXTURE = QStringLiteral(ORV_FIXTURES "/dessin/petit.abf");

struct Resultat {
    int code = -1;
    QString erreur;
};

Resultat lancer(const QStringList& arguments) {
    QProcess p;
    p.setProgram(QStringLiteral(ORV_OUTIL));
    p.setArguments(QStringList{QStringLiteral("exporter")} + arguments);
    p.start();
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2, QString::fromUtf8(p.readAllStandardError())};
}

// The picture's size and origin from the model, as the copy computes them (the root is in the
// first column, so the layout of the opening is the copy's).
struct Cadre {
    std::int32_t largeur, hauteur;
    PointL origine;
    Arbre arbre;
};

Cadre cadreAttendu() {
    Cadre c;
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    EXPECT_TRUE(ouvrirArbre(FIXTURE.toStdString(), c.arbre, *mesure).ok);
    const Arbre& a = c.arbre;
    const std::int32_t w = a.lLargeurMission, h = a.lHauteurMission, gx = a.lEntreMissionsX;
    c.largeur = (a.nNbNiveaux - 1) * (w + gx) + 2 * w;
    c.hauteur = a.nHDessusArbre + a.nHDessousArbre + 2 * h;
    c.origine = {std::int32_t(arrondir(-w / 2.0)), -a.nHDessusArbre - h};
    return c;
}

}  // namespace

TEST(OutilExporter, PngALaTailleDuDessinSurFondBlanc) {
    QTemporaryDir dossier;
    const Cadre c = cadreAttendu();
    ASSERT_EQ(c.arbre.nNbNiveaux, 3);
    const QString couleur = dossier.filePath("arbre.png");
    const QString nb = dossier.filePath("arbre nb.png");
    ASSERT_EQ(lancer({FIXTURE, couleur}).code, 0);
    ASSERT_EQ(lancer({FIXTURE, nb, "--sans-couleur"}).code, 0);

    const QImage image(couleur), imageNB(nb);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), c.largeur);
    EXPECT_EQ(image.height(), c.hauteur);
    EXPECT_EQ(imageNB.size(), image.size());

    // One logical unit per pixel, the origin at the picture's top left.
    auto pixel = [&](const QImage& im, double x, double y) {
        const QColor q = im.pixelColor(int(x - c.origine.x), int(y - c.origine.y));
        return rgb(q.red(), q.green(), q.blue());
    };
    const Mission& racine = c.arbre.tMissions[c.arbre.nIndDebut];
    const double h = c.arbre.lHauteurMission;
    ASSERT_EQ(racine.lX, 0);
    ASSERT_EQ(racine.lY, 0);
    // Corners of the picture: white background.
    EXPECT_EQ(pixel(image, c.origine.x, c.origine.y), BLANC);
    EXPECT_EQ(pixel(image, c.origine.x + c.largeur - 1, c.origine.y + c.hauteur - 1), BLANC);
    // The root's box: navy outline, pale yellow fill; red comment corner.
    EXPECT_EQ(pixel(image, 0, 0), rgb(0, 0, 128));
    EXPECT_EQ(pixel(image, 3, h / 2 - 3), rgb(255, 255, 192));
    EXPECT_EQ(pixel(image, c.arbre.lLargeurMission - 2, -h / 2 + 2), rgb(255, 0, 0));
    // Without colour: black outline, white fill, black corner.
    EXPECT_EQ(pixel(imageNB, 0, 0), NOIR);
    EXPECT_EQ(pixel(imageNB, 3, h / 2 - 3), BLANC);
    EXPECT_EQ(pixel(imageNB, c.arbre.lLargeurMission - 2, -h / 2 + 2), NOIR);
    // Mission 1's fill in colour.
    const Mission& un = c.arbre.tMissions[2];
    EXPECT_EQ(pixel(image, un.lX + 3, un.lY + h / 2 - 3), rgb(224, 224, 224));
    EXPECT_EQ(pixel(imageNB, un.lX + 3, un.lY + h / 2 - 3), BLANC);

    // No settings file is written by the tool.
    EXPECT_FALSE(QFile::exists(QFileInfo(QStringLiteral(ORV_OUTIL)).dir().filePath("orvanne-outil.ini")));
}

TEST(OutilExporter, SvgEtPdfALaTailleDuDessin) {
    QTemporaryDir dossier;
    const Cadre c = cadreAttendu();
    const QString svg = dossier.filePath("arbre.svg");
    const QString pdf = dossier.filePath("arbre.PDF");
    ASSERT_EQ(lancer({FIXTURE, svg}).code, 0);
    ASSERT_EQ(lancer({FIXTURE, pdf}).code, 0);

    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texteSvg = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texteSvg.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(c.largeur).arg(c.hauteur))) << texteSvg.left(400).toStdString();
    EXPECT_TRUE(texteSvg.contains("Racine"));

    // One page of that size at 96 pixels per inch: 0.75 point per pixel.
    QFile g(pdf);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QByteArray octets = g.readAll();
    const QRegularExpression page(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    auto it = page.globalMatch(QString::fromLatin1(octets));
    int pages = 0;
    double lp = 0, hp = 0;
    while (it.hasNext()) {
        const auto m = it.next();
        ++pages;
        lp = m.captured(1).toDouble();
        hp = m.captured(2).toDouble();
    }
    EXPECT_EQ(pages, 1);
    EXPECT_NEAR(lp, c.largeur * 0.75, 1.0);
    EXPECT_NEAR(hp, c.hauteur * 0.75, 1.0);
}

TEST(OutilExporter, DocumentIlisibleOuSortieImpossible) {
    QTemporaryDir dossier;
    const QString sortie = dossier.filePath("x.png");
    struct Cas {
        const char* nom;
        QStringList arguments;
        const char* message;  // part of the message on standard error
    };
    const Cas cas[] = {
        {"fichier absent", {dossier.filePath("absent.abf"), sortie}, "Fichier introuvable"},
        {"fichier incomplet", {QStringLiteral(ORV_FIXTURES "/dessin/incomplet.abf"), sortie}, "<PARAM>"},
        {"extension inconnue", {dossier.filePath("x.txt"), sortie}, "Extension inconnue"},
        {"format de sortie inconnu", {FIXTURE, dossier.filePath("x.bmp")}, ""},
        {"option inconnue", {FIXTURE, sortie, "--gris"}, "Option inconnue"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const Resultat r = lancer(c.arguments);
        EXPECT_EQ(r.code, 1);
        EXPECT_FALSE(r.erreur.trimmed().isEmpty());
        EXPECT_TRUE(r.erreur.contains(QString::fromUtf8(c.message))) << r.erreur.toStdString();
        EXPECT_FALSE(QFile::exists(sortie));
    }
}
