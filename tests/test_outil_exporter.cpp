// orvanne-outil exporter: the whole tree as the window shows it or as the copy records it, into
// PNG, SVG and PDF files.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <string>

#include "arbre/Arbre.h"
#include "arbre/LectureArbre.h"
#include "docread/Nombres.h"
#include "platform/Export.h"
#include "view/Outils.h"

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

// A mission label on two lines in the file is written as two texts, one under the other, as
// the screen shows it.
TEST(OutilExporter, LibelleSurDeuxLignesEcritEnDeuxLignes) {
    QTemporaryDir dossier;
    const QString svg = dossier.filePath("ordre.svg");
    ASSERT_EQ(lancer({QStringLiteral(ORV_FIXTURES "/dessin/ordre.abf"), svg}).code, 0);
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texteSvg = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texteSvg.contains(QStringLiteral(">Ordre de<"))) << texteSvg.toStdString();
    EXPECT_TRUE(texteSvg.contains(QStringLiteral(">fabrication<"))) << texteSvg.toStdString();
    EXPECT_TRUE(texteSvg.contains(QStringLiteral(">Approvisionnements<")));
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

namespace {

// The tree of inegal.abf laid out by hand, the root in the first column at Y 0: leaves 1.1,
// 1.2.1, 1.2.2, 1.3, 2, 3.1 on rows 0 to 5 (P = h + gy apart), parents halfway between their
// first and last child, halves to even.
// A pixel of an exported picture and the colour expected there, its position given in whole or
// fractional units alike.
struct Px {
    double x, y;
    Couleur attendu;
    const char* quoi;
    template <class X, class Y>
    Px(X x_, Y y_, Couleur c, const char* q) : x(double(x_)), y(double(y_)), attendu(c), quoi(q) {}
};

struct ArbreInegal {
    double w, h, gx, hL;
    std::int32_t y1, y12, y2, y3, y11;  // centre lines of 1, 1.2, 2, 3 and 1.1 after the move
    std::int32_t dessus, dessous;
    std::int32_t largeur, hauteur;
    PointL origine;
};

ArbreInegal arbreInegal(double hL) {
    ArbreInegal a;
    a.hL = hL;
    a.w = 151;
    a.h = 3 * hL + 2;
    a.gx = 2 * hL;
    const double P = a.h + hL;
    const double y12 = arrondir(P / 2 + 2 * P / 2);
    const double y1 = arrondir(0 / 2.0 + 3 * P / 2);
    const double y3 = 5 * P;
    const double racine = arrondir(y1 / 2 + y3 / 2);
    a.y1 = std::int32_t(y1 - racine);
    a.y12 = std::int32_t(y12 - racine);
    a.y2 = std::int32_t(4 * P - racine);
    a.y3 = std::int32_t(y3 - racine);
    a.y11 = std::int32_t(-racine);
    a.dessus = std::int32_t(racine);
    a.dessous = std::int32_t(5 * P - racine);
    a.largeur = std::int32_t((4 - 1) * (a.w + a.gx) + 2 * a.w);
    a.hauteur = a.dessus + a.dessous + std::int32_t(2 * a.h);
    a.origine = {std::int32_t(arrondir(-a.w / 2)), -a.dessus - std::int32_t(a.h)};
    return a;
}

// Runs a copy of the tool that sits beside its own settings file (the settings file is read
// beside the program).
Resultat lancerAvecParametres(const QTemporaryDir& dossier, const QByteArray& ini, const QStringList& arguments) {
    const QString outil = dossier.filePath("orvanne-outil");
    if (!QFile::exists(outil)) QFile::copy(QStringLiteral(ORV_OUTIL), outil);
    QFile f(dossier.filePath("Orvanne.ini"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    f.write(ini);
    f.close();
    QProcess p;
    p.setProgram(outil);
    p.setArguments(QStringList{QStringLiteral("exporter")} + arguments);
    p.start();
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2, QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace

// An uneven tree: every box, fill, double frame, comment corner, glyph and connector at the
// pixel its formula gives, with the right and bottom edges of rectangles left out, in colour
// and in black and white, with rake and with direct connectors.
TEST(OutilExporter, ArbreInegalAuxPixelsDesFormules) {
    const QString fixture = QStringLiteral(ORV_FIXTURES "/dessin/inegal.abf");
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    Arbre modele;
    ASSERT_TRUE(ouvrirArbre(fixture.toStdString(), modele, *mesure).ok);
    const ArbreInegal a = arbreInegal(modele.lHauteurLibelle);
    ASSERT_EQ(modele.lHauteurMission, std::int32_t(a.h));
    ASSERT_EQ(modele.nHDessusArbre, a.dessus);
    ASSERT_EQ(modele.nHDessousArbre, a.dessous);

    QTemporaryDir dossier;
    // "Tracé Rateau Arbre" off, in the settings file's own code page.
    const QByteArray direct = QByteArray("[Affichage]\r\nTrac\xE9 Rateau Arbre=0\r\n");
    struct Sortie {
        const char* nom;
        bool couleur, rateau;
    };
    for (const Sortie& s : {Sortie{"couleur", true, true}, Sortie{"nb", false, true}, Sortie{"direct", true, false},
                            Sortie{"direct nb", false, false}}) {
        SCOPED_TRACE(s.nom);
        const QString png = dossier.filePath(QString::fromLatin1(s.nom) + ".png");
        QStringList arguments{fixture, png};
        if (!s.couleur) arguments << QStringLiteral("--sans-couleur");
        const Resultat r = s.rateau ? lancer(arguments) : lancerAvecParametres(dossier, direct, arguments);
        ASSERT_EQ(r.code, 0) << r.erreur.toStdString();
        const QImage image(png);
        ASSERT_EQ(image.width(), a.largeur);
        ASSERT_EQ(image.height(), a.hauteur);
        auto px = [&](double x, double y) {
            const QColor q = image.pixelColor(int(x - a.origine.x), int(y - a.origine.y));
            return rgb(q.red(), q.green(), q.blue());
        };
        auto c = [&](Couleur enCouleur, Couleur sinon) { return s.couleur ? enCouleur : sinon; };
        const double w = a.w, h = a.h, gx = a.gx;
        const Couleur bordeaux = c(rgb(128, 0, 0), NOIR), jaune = c(rgb(255, 255, 192), BLANC);
        const Couleur vert = c(rgb(0, 128, 0), NOIR), gris = c(rgb(224, 224, 224), BLANC);

        // Root box (0, top)-(w, bottom), right and bottom edges left out.
        const double haut = arrondir(-h / 2), bas = arrondir(h / 2);
        const double v = arrondir(a.hL / 3);
        const double b7 = arrondir(-h / 2 + 7), y3 = arrondir(-h / 2 + 3);
        std::vector<Px> pixels{
            {0, haut, bordeaux, "coin haut gauche"},
            {w - 1, bas - 1, bordeaux, "coin bas droit"},
            {0, bas, BLANC, "sous le bord bas"},
            {-1, 0, BLANC, "à gauche de la boîte"},
            {1, bas - 2, jaune, "fond"},
            {w - v - 1, haut + 1, jaune, "fond à gauche du coin"},
            // Comment corner (w - v, top)-(w, round(-h / 2 + v)).
            {w - v, haut, c(rgb(255, 0, 0), NOIR), "coin du commentaire"},
            {w - 1, arrondir(-h / 2 + v) - 1, c(rgb(255, 0, 0), NOIR), "coin du commentaire, bas"},
            {w - 1, arrondir(-h / 2 + v), bordeaux, "bord droit sous le coin"},
            // Glyph (w + 2, top)-(w + 9, round(-h / 2 + 7)) with its minus sign.
            {w + 2, haut, NOIR, "glyphe"},
            {w + 8, b7 - 1, NOIR, "glyphe, coin bas droit"},
            {w + 9, haut, BLANC, "à droite du glyphe"},
            {w + 5, b7, BLANC, "sous le glyphe"},
            {w + 5, y3, NOIR, "signe moins"},
            {w + 5, y3 + 1, BLANC, "dans le glyphe"},
            {w + 1, haut, BLANC, "entre boîte et glyphe"},
            // Mission 1 (w + gx, y1): green outline, grey fill, double frame 4 lower and right.
            {w + gx, a.y1, vert, "bord gauche de 1"},
            {w + gx + w + 3, arrondir(a.y1 + 4 + h / 2) - 2, vert, "double cadre, bord droit"},
            {w + gx + w + 1, arrondir(a.y1 + 4 + h / 2) - 2, gris, "double cadre, fond"},
            {w + gx + w - 20, arrondir(a.y1 + 4 + h / 2) - 1, vert, "double cadre, bord bas"},
            {w + gx + w - 20, arrondir(a.y1 + 4 + h / 2), BLANC, "sous le double cadre"},
            {w + gx + w + 4, arrondir(a.y1 + 4 + h / 2) - 2, BLANC, "à droite du double cadre"},
            // The connector leaves the root's right edge on its centre line.
            {w, 0, NOIR, "départ du connecteur"},
        };
        const double xb = w + gx / 2;
        if (s.rateau) {
            // Stub to mid-gap, one bar from the first child's line to the last's, then across.
            pixels.push_back({xb - 1, 0, NOIR, "amorce du râteau"});
            pixels.push_back({w + 1, 1, BLANC, "sous l'amorce"});
            pixels.push_back({xb, a.y1, NOIR, "barre, premier enfant"});
            pixels.push_back({xb, a.y3, NOIR, "barre, dernier enfant"});
            pixels.push_back({xb, a.y3 + 1, BLANC, "sous la barre"});
            pixels.push_back({xb - 1, a.y1, BLANC, "à gauche de la barre"});
            pixels.push_back({xb + 1, a.y2, NOIR, "vers l'enfant 2"});
            pixels.push_back({xb + 1, a.y2 - 1, BLANC, "au-dessus du trait vers 2"});
            // The same under mission 1.
            pixels.push_back({2 * (w + gx) - gx / 2, a.y11, NOIR, "barre sous 1"});
        } else {
            // Slanted lines straight to each child's centre line: no bar at mid-gap.
            pixels.push_back({xb, arrondir((a.y1 + a.y3) / 2.0), BLANC, "pas de barre"});
            pixels.push_back({xb, 0, BLANC, "pas d'amorce horizontale"});
        }
        for (const Px& p : pixels) EXPECT_EQ(px(p.x, p.y), p.attendu) << p.quoi << " (" << p.x << ", " << p.y << ")";

        if (!s.rateau) {
            // The lines to children 2 and 3, from (w, 0) to (w + gx, y2) and (w + gx, y3): on each
            // row above the box of 2, a pixel on each line (within half a pixel) and nothing else.
            for (std::int32_t y = 1; y < arrondir(a.y2 - h / 2); ++y) {
                const double x2 = w + gx * y / a.y2, x3 = w + gx * y / a.y3;
                bool sur2 = false;
                for (int x = int(w); x <= int(w + gx); ++x) {
                    if (px(x, y) != NOIR) continue;
                    const bool pres2 = std::abs(x - x2) <= 0.5 + 1e-9, pres3 = std::abs(x - x3) <= 0.5 + 1e-9;
                    sur2 = sur2 || pres2;
                    EXPECT_TRUE(pres2 || pres3) << "pixel " << x << " ligne " << y;
                }
                EXPECT_TRUE(sur2) << "ligne " << y;
            }
        }

        // Mission 1's label is a link: underlined (a run of 20 pixels of the text colour in a
        // row of its box), blue in colour, black without.
        const Couleur lien = c(rgb(0, 0, 255), NOIR);
        int plusLongueSuite = 0, bleus = 0;
        for (int y = int(arrondir(a.y1 - h / 2)) + 1; y < int(arrondir(a.y1 + h / 2)) - 1; ++y) {
            int suite = 0;
            for (int x = int(w + gx) + 1; x < int(w + gx + w) - 1; ++x) {
                const Couleur p = px(x, y);
                bleus += p == rgb(0, 0, 255);
                suite = p == lien ? suite + 1 : 0;
                plusLongueSuite = std::max(plusLongueSuite, suite);
            }
        }
        EXPECT_GE(plusLongueSuite, 20);
        if (!s.couleur) {
            EXPECT_EQ(bleus, 0);
        }
    }
}

// ---- The screen's picture and the copy's ----------------------------------------------------------

namespace {

// The pixels of the exact colour, and the longest horizontal run of them.
struct Teinte {
    int pixels = 0;
    int plusLongueLigne = 0;
};

Teinte teinte(const QImage& image, Couleur c) {
    Teinte t;
    for (int y = 0; y < image.height(); ++y) {
        int suite = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QColor q = image.pixelColor(x, y);
            if (rgb(q.red(), q.green(), q.blue()) == c) {
                ++t.pixels;
                t.plusLongueLigne = std::max(t.plusLongueLigne, ++suite);
            } else {
                suite = 0;
            }
        }
    }
    return t;
}

QString lireTexte(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

// The sample tree as the window shows it: its references in the link colour, underlined; with
// --comme-copie, in black; every box at the same place in both.
TEST(OutilExporter, LArbreExempleMontreSesReferencesEnCouleurDeLien) {
    const QString exemple = QStringLiteral(ORV_EXEMPLES "/Gestion des commandes.abf");
    QTemporaryDir dossier;
    const QString ecran = dossier.filePath("ecran.png"), copie = dossier.filePath("copie.png");
    const QString ecranNB = dossier.filePath("ecran nb.png");
    ASSERT_EQ(lancer({exemple, ecran}).code, 0);
    ASSERT_EQ(lancer({exemple, copie, QStringLiteral("--comme-copie")}).code, 0);
    ASSERT_EQ(lancer({exemple, ecranNB, QStringLiteral("--sans-couleur")}).code, 0);
    const QImage imageEcran(ecran), imageCopie(copie), imageNB(ecranNB);
    ASSERT_FALSE(imageEcran.isNull());
    ASSERT_EQ(imageCopie.size(), imageEcran.size());
    ASSERT_EQ(imageNB.size(), imageEcran.size());

    const Teinte lienEcran = teinte(imageEcran, COULEUR_LIEN_NON_VISITE);
    EXPECT_GE(lienEcran.plusLongueLigne, 20) << "the references are underlined";
    EXPECT_EQ(teinte(imageNB, COULEUR_LIEN_NON_VISITE).pixels, 0);

    // Under each box that shows its main reference, the reference: in the link colour on the
    // screen's picture, in black on the copy's. Every box at the same pixels in both.
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    Arbre a;
    ASSERT_TRUE(ouvrirArbre(exemple.toStdString(), a, *mesure).ok);
    const PointL origine{std::int32_t(arrondir(-a.lLargeurMission / 2.0)), -a.nHDessusArbre - a.lHauteurMission};
    int references = 0;
    for (std::int32_t i = 1; i <= a.tMissions.taille(); ++i) {
        const Mission& m = a.tMissions[i];
        for (const PointL p : {PointL{m.lX, m.lY}, PointL{m.lX + a.lLargeurMission - 1, m.lY}}) {
            const int x = p.x - origine.x, y = p.y - origine.y;
            EXPECT_NE(imageEcran.pixelColor(x, y), QColor(Qt::white)) << i;
            EXPECT_EQ(imageEcran.pixelColor(x, y), imageCopie.pixelColor(x, y)) << i;
        }
        if (m.lIndiceLogigrammePrincipal == 0) continue;
        const QRect dessous(m.lX - origine.x, std::int32_t(arrondir(m.lY + a.lHauteurMission / 2.0)) + 1 - origine.y,
                            a.lLargeurMission, a.lHauteurLibelle);
        EXPECT_GT(teinte(imageEcran.copy(dessous), COULEUR_LIEN_NON_VISITE).pixels, 10) << i;
        EXPECT_EQ(teinte(imageCopie.copy(dessous), COULEUR_LIEN_NON_VISITE).pixels, 0) << i;
        ++references;
    }
    EXPECT_GT(references, 3);
}

// A flowchart as the window shows it: the kinds of work under the tasks, which the copy leaves
// out; the copy's picture behind --comme-copie.
TEST(OutilExporter, LeLogigrammeMontreLesNaturesDesTaches) {
    const QString exemple = QStringLiteral(ORV_EXEMPLES "/commandes/Cycle-commande.lgm");
    QTemporaryDir dossier;
    const QString ecran = dossier.filePath("ecran.svg"), copie = dossier.filePath("copie.svg");
    ASSERT_EQ(lancer({exemple, ecran}).code, 0);
    ASSERT_EQ(lancer({exemple, copie, QStringLiteral("--comme-copie")}).code, 0);
    const QString texteEcran = lireTexte(ecran), texteCopie = lireTexte(copie);
    // "Réal": the kind of work of several tasks of the sample.
    EXPECT_EQ(texteEcran.count(QStringLiteral(">R\u00e9al<")), 9);
    EXPECT_EQ(texteCopie.count(QStringLiteral(">R\u00e9al<")), 0);
    const QRegularExpression taille(QStringLiteral("viewBox=\"[^\"]*\""));
    EXPECT_EQ(taille.match(texteEcran).captured(), taille.match(texteCopie).captured());
}
