// orvanne-outil imprimer: the pages a printer would get, into a PDF file; their number, size
// and texts are read back with pdfinfo and pdftotext when they are installed.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arbre/DocumentArbre.h"
#include "platform/Export.h"
#include "platform/Imprimante.h"
#include "sortie/Impression.h"
#include "sortie/MiseEnPage.h"
#include "support/generateur_arbre.h"

using namespace orv;

namespace {

const QString EXEMPLE = QStringLiteral(ORV_EXEMPLES "/Gestion des commandes.abf");

// Outcome of one child process: its exit status and its standard output and error, decoded as
// UTF-8.
struct Resultat {
    int code = -1;
    QString sortie;
    QString erreur;
};

// Waits up to 120000 ms (two minutes) for the child; a child that ends abnormally reports -2, so a
// crash is never taken for an ordinary exit status.
Resultat lancer(const QString& programme, const QStringList& arguments) {
    QProcess p;
    p.setProgram(programme);
    p.setArguments(arguments);
    p.start();
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Puts the subcommand first, so {EXEMPLE, sortie} runs the tool as "imprimer EXEMPLE sortie".
Resultat imprimer(const QStringList& arguments) {
    return lancer(QStringLiteral(ORV_OUTIL), QStringList{QStringLiteral("imprimer")} + arguments);
}

// Only pdfinfo is looked up on the PATH; the tests skip their PDF checks when it is not found.
bool popplerPresent() { return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty(); }

// pdfinfo's "Pages:" and "Page size:".
struct InfoPdf {
    int pages = 0;
    QString taille;
    QString titre;
};
// Each field comes from the first match in pdfinfo's output; a missing line leaves an empty
// capture, so pages reads 0 and the strings stay empty.
InfoPdf infoPdf(const QString& chemin) {
    const QString texte = lancer(QStringLiteral("pdfinfo"), {chemin}).sortie;
    InfoPdf i;
    i.pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(texte).captured(1).toInt();
    i.taille = QRegularExpression(QStringLiteral("Page size:\\s+([^\\n]*)")).match(texte).captured(1).trimmed();
    i.titre = QRegularExpression(QStringLiteral("Title:\\s+([^\\n]*)")).match(texte).captured(1).trimmed();
    return i;
}

// -layout keeps the text in its printed places, and "-" sends the text to standard output, which
// lancer captures.
QString textePdf(const QString& chemin) {
    return lancer(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), chemin, QStringLiteral("-")}).sortie;
}

// The number of pages of the mosaic of a tree, as the job plans it on the tool's A4 page.
int pagesAttendues(const std::string& chemin, bool paysage, int zoom) {
    // The document is opened with a measuring surface and default parameters; if opening fails, -1
    // is returned before any page is planned.
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    DocumentArbre d;
    d.prendreParametresAffichage(Parametres{});
    if (!d.ouvrir(chemin, *mesure).ok) return -1;
    QTemporaryDir dossier;
    SortiePdf pdf(dossier.filePath("m.pdf").toStdString());
    definirOrientation(pdf.printer(), paysage);
    ImprimanteQt imprimante(pdf.printer());
    // The page size comes from a real PDF printer set to the same orientation as the tool's job,
    // so margins and paper match what the tool sees.
    const MesuresPage page = PagesImprimante(imprimante).mesures();
    const std::optional<CadreImage> cadre = d.preparerImage();
    d.terminerImage();
    // The zoom option maps to a scale factor: 0 gives 1.0, 10 gives 2.0 and -9 gives 0.1.
    const double z = (10.0 + zoom) / 10.0;
    return int(planifierMosaique(page, *cadre, z, z, d.arbre.lHauteurMission / 2.0).tuiles.size());
}

}  // namespace

// Without options the tool prints the whole tree on one portrait A4 page: 595 x 842 points is A4
// in PDF units, and the footer carries today's date as dd/MM/yyyy and the document's reference,
// revision and title line.
TEST(OutilImprimer, VueUnePagePortraitAvecDateEtTitre) {
    QTemporaryDir dossier;
    const QString sortie = dossier.filePath("vue.pdf");
    const Resultat r = imprimer({EXEMPLE, sortie});
    ASSERT_EQ(r.code, 0) << r.erreur.toStdString();
    EXPECT_TRUE(r.erreur.isEmpty());
    ASSERT_TRUE(QFileInfo(sortie).size() > 0);
    // Only the file asked for is left in the folder.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    if (!popplerPresent()) GTEST_SKIP() << "pdfinfo absent";
    const InfoPdf info = infoPdf(sortie);
    EXPECT_EQ(info.pages, 1);
    EXPECT_TRUE(info.taille.contains(QStringLiteral("595 x 842"))) << info.taille.toStdString();
    EXPECT_EQ(info.titre, QStringLiteral("Arbre fonctionnel -Gestion des commandes"));
    const QString texte = textePdf(sortie);
    EXPECT_TRUE(texte.contains(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_TRUE(texte.contains(QStringLiteral("AF-COM-001 - Rév C - Gestion des commandes(Ceci est une copie).")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Recevoir la commande")));
}

// A generated tree 14 levels deep is too large for one page; the expected tile counts are planned
// in-process and then compared with the page counts of the PDFs the tool wrote.
TEST(OutilImprimer, MosaiqueDUnArbreLargeEnPagesQuiSeRecouvrent) {
    QTemporaryDir dossier;
    const std::string arbre = dossier.filePath("profond.abf").toStdString();
    std::ofstream(arbre, std::ios::binary) << test::genererProfond(14);
    const QString chemin = QString::fromStdString(arbre);
    const QString mosaique = dossier.filePath("mosaique.pdf");
    const QString zoome = dossier.filePath("zoome.pdf");
    ASSERT_EQ(imprimer({chemin, mosaique, "--mosaique", "--sans-couleur"}).code, 0);
    ASSERT_EQ(imprimer({chemin, zoome, "--mosaique", "--zoom", "10"}).code, 0);
    const int attendu = pagesAttendues(arbre, false, 0);
    const int attenduZoome = pagesAttendues(arbre, false, 10);
    ASSERT_GT(attendu, 1);
    // Doubling the scale (zoom 10) has to spread the tree over more tiles than zoom 0.
    EXPECT_GT(attenduZoome, attendu);
    if (!popplerPresent()) GTEST_SKIP() << "pdfinfo absent";
    EXPECT_EQ(infoPdf(mosaique).pages, attendu);
    EXPECT_EQ(infoPdf(zoome).pages, attenduZoome);
    // Neither date nor title line on a mosaic; every mission on some page.
    const QString texte = textePdf(mosaique);
    EXPECT_FALSE(texte.contains(QStringLiteral("GEN-01 - Rév A")));
    // The numbers of the third, seventh and fourteenth levels show that both shallow and deep
    // missions reach some page.
    for (const char* numero : {"1.1.1", "1.1.1.1.1.1.1", "1.1.1.1.1.1.1.1.1.1.1.1.1.1"})
        EXPECT_TRUE(texte.contains(QString::fromLatin1(numero))) << numero;
}

TEST(OutilImprimer, MosaiqueDUnPetitArbreSurUnePage) {
    QTemporaryDir dossier;
    const QString sortie = dossier.filePath("petit.pdf");
    ASSERT_EQ(imprimer({QStringLiteral(ORV_FIXTURES "/dessin/petit.abf"), sortie, "--mosaique"}).code, 0);
    if (!popplerPresent()) GTEST_SKIP() << "pdfinfo absent";
    EXPECT_EQ(infoPdf(sortie).pages, 1);
    const QString texte = textePdf(sortie);
    EXPECT_TRUE(texte.contains(QStringLiteral("Racine")));
    EXPECT_FALSE(texte.contains(QStringLiteral("PA-1")));
}

// Each refused call must fail, state its reason on standard error and create no output; the empty
// message for the absent document matches any error text, so that case checks only the status and
// the absence of the file.
TEST(OutilImprimer, ArgumentsEtDocumentsRefuses) {
    QTemporaryDir dossier;
    const QString sortie = dossier.filePath("sortie.pdf");
    struct Cas {
        QStringList arguments;
        const char* message;
    };
    const Cas cas[] = {
        {{EXEMPLE, sortie, "--zoom", "20"}, "Le zoom est un entier de -9 à 19."},
        {{EXEMPLE, sortie, "--zoom"}, "Le zoom est un entier de -9 à 19."},
        {{EXEMPLE, sortie, "--grand"}, "Option inconnue : --grand"},
        {{EXEMPLE, dossier.filePath("sortie.png")}, "Le fichier de sortie doit être un PDF (.pdf)"},
        {{EXEMPLE}, "orvanne-outil imprimer CHEMIN SORTIE.pdf"},
        {{dossier.filePath("absent.abf"), sortie}, ""},
        {{dossier.filePath("texte.txt"), sortie}, "Extension inconnue : TXT"},
        {{EXEMPLE, dossier.filePath("absent/sortie.pdf")}, "Impossible d'écrire le fichier"},
    };
    for (const Cas& c : cas) {
        const Resultat r = imprimer(c.arguments);
        EXPECT_NE(r.code, 0) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(r.erreur.contains(QString::fromUtf8(c.message))) << r.erreur.toStdString();
        // The same sortie.pdf path is shared by every case, so this also checks that no earlier
        // case left the file behind.
        EXPECT_FALSE(QFileInfo::exists(sortie));
    }
}

namespace {

// The pages of the PDF on which nothing is drawn (every pixel white at 20 dots an inch).
std::vector<int> pagesBlanches(const QString& pdf) {
    // pdftoppm renders each page as a grayscale PGM named from the prefix "p"; the files are read
    // in name order, and position i is taken as page i + 1.
    QTemporaryDir dossier;
    lancer(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-gray"), pdf,
                                        dossier.filePath(QStringLiteral("p"))});
    std::vector<int> blanches;
    QStringList images = QDir(dossier.path()).entryList({QStringLiteral("p*.pgm")}, QDir::Files, QDir::Name);
    for (int i = 0; i < images.size(); ++i) {
        QFile f(dossier.filePath(images[i]));
        // An image that cannot be opened is skipped, so it is never reported as blank.
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray octets = f.readAll();
        // "P5", width, height, 255, then the pixels.
        int champs = 0;
        qsizetype debut = 0;
        while (champs < 4 && debut < octets.size()) {
            while (debut < octets.size() && QChar(octets[debut]).isSpace()) ++debut;
            while (debut < octets.size() && !QChar(octets[debut]).isSpace()) ++debut;
            ++champs;
        }
        // Exactly one whitespace byte separates the maximum value from the pixel data, so it is
        // stepped over here.
        ++debut;
        bool blanche = true;
        // The scan stops at the first byte below 255; a page with no pixel bytes at all counts as
        // blank.
        for (qsizetype j = debut; j < octets.size() && blanche; ++j) blanche = static_cast<unsigned char>(octets[j]) == 255;
        if (blanche) blanches.push_back(i + 1);
    }
    return blanches;
}

}  // namespace

// The document's blank margin spills onto one more column or row of the mosaic: such a tile,
// on which nothing of the document falls, is not printed.
TEST(OutilImprimer, MosaiqueSansPageBlanche) {
    // The skip comes first because both checks of every case read the PDF with the poppler tools.
    if (!popplerPresent()) GTEST_SKIP() << "pdfinfo absent";
    QTemporaryDir dossier;
    const struct {
        const char* document;
        int pages;
    } cas[] = {
        {"Traitement des commandes.dge", 2},
        {"Gestion des commandes.abf", 3},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.document);
        // The same m.pdf path is rewritten for each document, and each case checks it before the
        // next run.
        const QString sortie = dossier.filePath(QStringLiteral("m.pdf"));
        const Resultat r = imprimer({QStringLiteral(ORV_EXEMPLES "/") + QString::fromUtf8(c.document), sortie, "--mosaique"});
        ASSERT_EQ(r.code, 0) << r.erreur.toStdString();
        // The expected counts hold only when the trailing blank tile is dropped: two pages for the
        // .dge example, three for the .abf one.
        EXPECT_EQ(infoPdf(sortie).pages, c.pages);
        EXPECT_EQ(pagesBlanches(sortie), std::vector<int>{});
    }
}
