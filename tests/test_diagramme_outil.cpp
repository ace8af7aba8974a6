// orvanne-outil on sequence diagrams: the model as JSON (info), and the whole diagram as the
// copy draws it into PNG, SVG and PDF files (exporter), checked pixel by pixel against the
// layout formulas, in colour and without.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "app/Parametres.h"
#include "diagramme/Diagramme.h"
#include "diagramme/DispositionDiagramme.h"
#include "diagramme/LectureDiagramme.h"
#include "docread/Nombres.h"
#include "platform/Export.h"
#include "platform/FichierParametres.h"
#include "support/generateur_diagramme.h"
#include "view/DocumentVue.h"

using namespace orv;

namespace {

const QString PETIT = QStringLiteral(ORV_FIXTURES "/diagramme/petit.dge");

// code is -1 until a run fills it in. sortie keeps the raw standard output bytes so the JSON can
// be parsed as bytes, and erreur is standard error decoded as UTF-8 for message checks.
struct Resultat {
    int code = -1;
    QByteArray sortie;
    QString erreur;
};

// Runs the tool built at ORV_OUTIL with the given arguments and waits for it. A run that does not
// end normally reports -2 instead of its exit code, so a crash never passes for the 0 or 1 the
// tests expect.
Resultat lancer(const QStringList& arguments) {
    QProcess p;
    p.setProgram(QStringLiteral(ORV_OUTIL));
    p.setArguments(arguments);
    p.start();
    // Each run is bounded to sixty seconds, so a tool that hangs fails its test instead of
    // blocking the suite.
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2, p.readAllStandardOutput(),
            QString::fromUtf8(p.readAllStandardError())};
}

// The model as the tool reads it (texts measured alike).
Diagramme lireModele(const QString& chemin) {
    // Heights and widths that come from measured text (label height, row height, text widths) are
    // not fixed numbers. The tests therefore compare the tool's output with this model rather than
    // with literals.
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    Diagramme d;
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value. A
    // failed read still returns a default Diagramme, and the calling test then fails on its
    // comparisons.
    EXPECT_TRUE(ouvrirDiagramme(chemin.toStdString(), d, *mesure).ok);
    return d;
}

}  // namespace

// "info" must print one JSON object for the whole model. Fixed fields are checked against
// literals, and text-dependent fields against the model read here.
TEST(OutilDiagramme, InfoDonneLeModele) {
    const Resultat r = lancer({"info", PETIT});
    ASSERT_EQ(r.code, 0) << r.erreur.toStdString();
    QJsonParseError erreur;
    const QJsonObject o = QJsonDocument::fromJson(r.sortie, &erreur).object();
    // Checked before any key is read, because output that cannot be parsed gives an empty object
    // and every key would silently read as empty or zero.
    ASSERT_EQ(erreur.error, QJsonParseError::NoError);
    const Diagramme d = lireModele(PETIT);

    EXPECT_EQ(o["type"].toString(), "DGE");
    EXPECT_EQ(o["legende"].toString(), QString::fromUtf8("Diagramme d'enchaînement [DGE-T - Rév 1 - Petit diagramme d'essai]"));
    EXPECT_EQ(o["strNomFichier"].toString(), PETIT);
    // The comment keeps its CR LF line break exactly as it stands in the file.
    EXPECT_EQ(o["strCommentaireDiagramme"].toString(), "Un diagramme pour les tests\r\nde dessin");
    EXPECT_EQ(o["lNbURLDiagramme"].toInt(), 1);
    EXPECT_EQ(o["tURLDiagramme"].toArray()[0].toObject()["strFichier"].toString(), "../ARBRE.ABF");
    EXPECT_EQ(o["lLargeurProcessus"].toInt(), 100);
    EXPECT_EQ(o["lNbLignesProcessus"].toInt(), 4);
    EXPECT_EQ(o["lCouleurLienH"].toInt(), 16711680);
    EXPECT_EQ(o["lCouleurLienV"].toInt(), 32768);
    EXPECT_EQ(o["lNbLignes"].toInt(), 3);
    EXPECT_EQ(o["lNbColonnes"].toInt(), 4);
    EXPECT_TRUE(o["bAfficheCopie"].toBool());
    EXPECT_EQ(o["nNbPhases"].toInt(), 2);
    EXPECT_EQ(o["nNbProcessus"].toInt(), 5);
    EXPECT_EQ(o["nNbLiensH"].toInt(), 3);
    EXPECT_EQ(o["nNbLiensI"].toInt(), 4);
    EXPECT_EQ(o["nNbLiensV"].toInt(), 1);
    EXPECT_EQ(o["lHauteurLibelle"].toInt(), d.lHauteurLibelle);
    // The expected process height is four label heights plus two, so the check follows whatever
    // label height the measuring gives.
    EXPECT_EQ(o["lHauteurProcessus"].toInt(), 4 * d.lHauteurLibelle + 2);
    EXPECT_EQ(o["lEntreProcessusX"].toInt(), 50);
    EXPECT_EQ(o["lEntreProcessusY"].toInt(), d.lEntreProcessusY);
    EXPECT_EQ(o["lLargeurColonne"].toInt(), 150);
    EXPECT_EQ(o["lHauteurLigne"].toInt(), d.lHauteurLigne);

    // JSON arrays count from 0 while the model's tables count from 1. JSON entry 1 here matches
    // model entry 2, as the width check of the H link below shows.
    const QJsonObject p = o["tProcessus"].toArray()[1].toObject();
    EXPECT_EQ(p["strLibelle"].toString(), "Saisir");
    // Column 2 and row 1 (coordinates B1) give x 150, one column width past the first column's 0,
    // and y 0.
    EXPECT_EQ(p["lX"].toInt(), 150);
    EXPECT_EQ(p["lY"].toInt(), 0);
    EXPECT_EQ(p["strCoordonnees"].toString(), "B1");
    EXPECT_EQ(p["nLigne"].toInt(), 1);
    EXPECT_EQ(p["lColonne"].toInt(), 2);
    EXPECT_EQ(p["lType"].toInt(), 1);
    EXPECT_EQ(p["strCommentaire"].toString(), QString::fromUtf8("À vérifier"));
    EXPECT_TRUE(p["bMISA"].toBool());
    EXPECT_FALSE(p["bLOGIGA"].toBool());
    EXPECT_EQ(p["nNbReferences"].toInt(), 2);
    EXPECT_EQ(p["tReferences"].toArray()[0].toObject()["strReference"].toString(), "R1");  // sorted

    const QJsonObject h = o["tLiensH"].toArray()[1].toObject();
    EXPECT_EQ(h["strLibelle"].toString(), QString::fromUtf8("Contrôle\r\n(ok)"));
    EXPECT_TRUE(h["bCondition"].toBool());
    // Checked before the value so that a real written as a string or an integer fails instead of
    // being converted.
    EXPECT_TRUE(h["fXLibelle"].isDouble());
    EXPECT_EQ(h["fXLibelle"].toDouble(), 1.7);  // the single real written as it reads
    EXPECT_EQ(h["lXLibelle"].toInt(), 255);
    EXPECT_EQ(h["lXPoint"].toInt(), 270);
    EXPECT_EQ(h["URLLien"].toObject()["strFichier"].toString(), "SUITE.DGE");
    EXPECT_EQ(h["lLargeurTexte"].toInt(), d.tLiensH[2].lLargeurTexte);

    const QJsonObject i = o["tLiensI"].toArray()[3].toObject();
    EXPECT_EQ(i["nNumLienH"].toInt(), 2);
    EXPECT_EQ(i["lNbPoints"].toInt(), 4);
    const QJsonArray points = i["tPoints"].toArray();
    ASSERT_EQ(points.size(), 4);
    EXPECT_EQ(points[1].toObject()["x"].toInt(), 585);
    EXPECT_EQ(points[3].toObject()["y"].toInt(), d.tLiensI[4].tPoints[3].y);
    // The grid points keep their fractions (3.667, 2.4), whereas tPoints holds whole pixel
    // positions.
    EXPECT_EQ(i["tPointsGrille"].toArray()[3].toObject()["x"].toDouble(), 3.667);
    EXPECT_EQ(i["tPointsGrille"].toArray()[3].toObject()["y"].toDouble(), 2.4);

    const QJsonObject v = o["tLiensV"].toArray()[0].toObject();
    EXPECT_EQ(v["strCommentaire"].toString(), "Commentaire V");
    EXPECT_EQ(v["fX2"].toDouble(), 0.333);
    EXPECT_EQ(v["lX1"].toInt(), 50);
    EXPECT_EQ(v["lY2"].toInt(), d.tLiensV[1].lY2);
}

// Exports the same diagram twice, in colour and with --sans-couleur. The second file name has a
// blank in it, so the path must reach the tool as one argument. Expected width: 4 columns of 150
// plus the 100 process width, that is 700 pixels.
TEST(OutilDiagramme, PngAuxPixelsDesFormules) {
    QTemporaryDir dossier;
    const QString couleur = dossier.filePath("d.png"), nb = dossier.filePath("d nb.png");
    ASSERT_EQ(lancer({"exporter", PETIT, couleur}).code, 0);
    ASSERT_EQ(lancer({"exporter", PETIT, nb, "--sans-couleur"}).code, 0);
    const QImage image(couleur), imageNB(nb);
    const Diagramme d = lireModele(PETIT);
    // The PNG's top-left pixel is the content frame's origin. The pixel lambda subtracts that
    // origin, so every case below is written in diagram units, where the start process's border is
    // at (0, 0) and points above it have negative y.
    const CadreImage c = cadreContenu(d);
    ASSERT_EQ(image.width(), 4 * 150 + 100);
    ASSERT_EQ(image.height(), 3 * d.lHauteurLigne + 4 * d.lHauteurLibelle);
    EXPECT_EQ(imageNB.size(), image.size());
    auto pixel = [&](const QImage& im, std::int32_t x, std::int32_t y) {
        const QColor q = im.pixelColor(x - c.origine.x, y - c.origine.y);
        // Rebuilt with rgb from the red, green and blue parts only, so the comparisons with BLANC,
        // NOIR and rgb(...) ignore alpha.
        return rgb(q.red(), q.green(), q.blue());
    };
    const Geometrie g = geometrie(d);
    const std::int32_t yT = versEntier32(g.yT()), xL = versEntier32(g.xL()), hL = d.lHauteurLibelle;
    // demi is half a process height. The process cases are placed from -demi, half a process
    // height above the process's y.
    const std::int32_t cW = d.lLargeurColonne, rH = d.lHauteurLigne, demi = d.lHauteurProcessus / 2;
    const Couleur grille = couleurFaceBouton();
    const Couleur rouge = rgb(255, 0, 0), bleu = rgb(0, 0, 255), vert = rgb(0, 128, 0);

    // Each case gives a point in diagram units and its colour in each export. Without colour,
    // coloured strokes become NOIR and fills BLANC. Grid lines keep the button-face colour in
    // both, but the H link's circle goes from that colour to white.
    struct Cas {
        const char* quoi;
        std::int32_t x, y;
        Couleur enCouleur, sansCouleur;
    } cas[] = {
        {"coin de l'image", c.origine.x, c.origine.y, BLANC, BLANC},
        {"ligne 0 de la grille", xL + cW / 2, yT, grille, grille},
        {"colonne 1 de la grille", xL + cW, rH - 14, grille, grille},
        {"pointe gauche de la phase 1", xL, versEntier32(g.yT() - hL), rgb(0, 0, 128), NOIR},
        {"fond de la phase 1", xL + hL + 2, versEntier32(g.yT() - hL), rgb(255, 255, 224), BLANC},
        {"bord de l'octogone du début", 0, 0, NOIR, NOIR},
        {"coin coupé du début", 0, -demi + 2, BLANC, BLANC},
        {"bord du rectangle MISA", 150, -demi + 5, rgb(128, 0, 0), NOIR},
        {"fond du rectangle MISA", 153, -demi + 3, rgb(255, 255, 192), BLANC},
        {"marqueur de commentaire", 250 - 2, -demi + 2, rouge, NOIR},
        {"second cadre LOGIGA", 400 + 3, rH, vert, NOIR},
        {"fin, après un processus sans référence principale", 450, 2 * rH, rgb(255, 0, 0), NOIR},
        {"route du lien I", 125, 0, bleu, NOIR},
        {"route dont le lien H manque", 425, 2 * rH, bleu, NOIR},
        {"route vers la gauche", 585, versEntier32(1.9 * rH), bleu, NOIR},
        {"pointe rouge vers la gauche", 552, d.tLiensI[4].tPoints[3].y, rouge, NOIR},
        {"losange de condition", 270, versEntier32(1.5 * rH), BLANC, BLANC},
        {"sommet du losange", 270 - versEntier32(hL / 4.0), versEntier32(1.5 * rH), NOIR, NOIR},
        {"cercle du lien H", 120, 0, grille, BLANC},
        {"pointe haute du lien V", 50, d.tLiensV[1].lY1 + 2, rouge, NOIR},
    };
    // Each point is checked in both images. The message names the element, and " (sans couleur)"
    // marks the colourless export.
    for (const Cas& k : cas) {
        EXPECT_EQ(pixel(image, k.x, k.y), k.enCouleur) << k.quoi;
        EXPECT_EQ(pixel(imageNB, k.x, k.y), k.sansCouleur) << k.quoi << " (sans couleur)";
    }
}

// The SVG's viewBox must equal the width and height of the content frame from cadreContenu. A
// process label is searched as UTF-8 in the SVG source.
TEST(OutilDiagramme, SvgEtPdfALaTailleDuContenu) {
    QTemporaryDir dossier;
    const Diagramme d = lireModele(PETIT);
    const CadreImage c = cadreContenu(d);
    const QString svg = dossier.filePath("d.svg"), pdf = dossier.filePath("d.pdf");
    ASSERT_EQ(lancer({"exporter", PETIT, svg}).code, 0);
    // The PDF is exported without colour, so each mode goes through one vector export. Only its
    // size is checked, being not empty.
    ASSERT_EQ(lancer({"exporter", PETIT, pdf, "--sans-couleur"}).code, 0);
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texte = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texte.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(c.largeur).arg(c.hauteur)));
    EXPECT_TRUE(texte.contains(QString::fromUtf8("Préparation")));
    EXPECT_TRUE(QFile(pdf).size() > 0);
}

// Every failure must exit with code 1, print nothing on standard output, and name its cause on
// standard error.
TEST(OutilDiagramme, EchecsAvecUnMessage) {
    QTemporaryDir dossier;
    // Writes the given bytes unchanged, so each case controls the exact content of its file.
    auto ecrire = [&](const char* nom, const std::string& octets) {
        const QString chemin = dossier.filePath(nom);
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets.data(), qint64(octets.size()));
        return chemin;
    };
    // A tree file given the .dge extension: it is refused for its content, whatever its name.
    const QString arbre = ecrire("arbre.dge", "<ABF VERSION=2>\r\n<!ABF>\r\n");
    const QString vide = ecrire("vide.dge", "");
    // A parameter block declaring a billion rows, refused as too large by "info" already.
    const QString demesure = ecrire("demesure.dge", "<DGE>\r\n<PARAM>\r\n<LARPROC=100>\r\n<NBLIG=1000000000>\r\n<!PARAM>\r\n");
    // 400 columns of 150 units and 10 rows, four times larger: more pixels than a PNG image may
    // hold in memory.
    const QString large = ecrire("large.dge", test::genererDiagramme(4000, 400));
    // arguments are passed to the tool as they stand. message must be found in standard error and
    // also labels any failure.
    struct Cas {
        QStringList arguments;
        const char* message;
    } cas[] = {
        {{"info", dossier.filePath("absent.dge")}, "Fichier introuvable"},
        {{"info", arbre}, "pas un diagramme d'enchaînement"},
        {{"info", vide}, "vide"},
        {{"info", demesure}, "trop grand"},
        {{"exporter", arbre, dossier.filePath("x.png")}, "pas un diagramme d'enchaînement"},
        {{"exporter", large, dossier.filePath("x.png"), "--echelle", "4"}, "Image PNG trop grande"},
        {{"exporter", PETIT, dossier.filePath("x.png"), "--echelle", "5"}, "Échelle invalide"},
        {{"exporter", PETIT, dossier.filePath("x.png"), "--echelle"}, "Échelle invalide"},
    };
    // For the large diagram, "--echelle 4" is accepted as a scale and the failure comes from the
    // image size. A scale of 5, or one with no value, is refused.
    for (const Cas& k : cas) {
        const Resultat r = lancer(k.arguments);
        EXPECT_EQ(r.code, 1) << k.message;
        EXPECT_TRUE(r.sortie.isEmpty()) << k.message;
        EXPECT_TRUE(r.erreur.contains(QString::fromUtf8(k.message))) << k.message << " / " << r.erreur.toStdString();
    }
    // No failing export, not even the PNG refused for its size, leaves an output file behind.
    EXPECT_FALSE(QFile::exists(dossier.filePath("x.png")));
    // The large diagram itself reads.
    EXPECT_EQ(lancer({"info", large}).code, 0);
}
