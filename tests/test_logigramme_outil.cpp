// orvanne-outil on flowcharts: `info` prints the model and layout of either format as JSON and
// fails cleanly on broken files; `exporter` draws the picture the copy records.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

namespace {

// Outcome of one run of the tool. The code stays -1 when the tool does not finish in time, and
// becomes -2 when it ends abnormally, so neither can pass for the 0 or 1 that the tests expect.
struct Execution {
    int code = -1;
    QByteArray sortie;
    QByteArray erreur;
};

// Runs the tool built at ORV_OUTIL and waits up to 60 seconds. On timeout the process is killed
// and awaited so it does not outlive the test, and the result keeps code -1 with both outputs
// empty.
Execution lancer(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral(ORV_OUTIL), arguments);
    Execution e;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return e;
    }
    // The exit code is read only after a normal exit; a crash reports -2 whatever exitCode()
    // holds. Standard output and error are kept apart so tests can require one of them to be
    // empty.
    e.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    e.sortie = p.readAllStandardOutput();
    e.erreur = p.readAllStandardError();
    return e;
}

const QString COMPLET = QStringLiteral(ORV_FIXTURES "/logigramme/complet.lgm");
const QString FACTURATION = QStringLiteral(ORV_EXEMPLES "/finances/Facturation.lgm");

// Runs `info` and parses its output as one JSON object. The checks are EXPECT, not ASSERT, so a
// failing run still returns, and an unparsable output yields an empty object whose lookups then
// fail one by one. The raw text is handed back because QJsonObject does not keep the key order of
// the text.
QJsonObject info(const QString& chemin, QByteArray* texte = nullptr) {
    const Execution e = lancer({"info", chemin});
    EXPECT_EQ(e.code, 0) << e.erreur.toStdString();
    EXPECT_TRUE(e.erreur.isEmpty()) << e.erreur.toStdString();
    if (texte) *texte = e.sortie;
    return QJsonDocument::fromJson(e.sortie).object();
}

// The keys of the first object of an array member, in the order of the text.
QStringList clesPremierElement(const QByteArray& texte, const QString& membre) {
    // Only a top-level member matches: it sits at two spaces of indentation in the indented
    // output. An absent member gives an empty list, which makes the caller's comparison fail with
    // a readable difference.
    const int debut = texte.indexOf(("  \"" + membre + "\": [").toUtf8());
    if (debut < 0) return {};
    QStringList cles;
    // Keys of the first element sit at exactly six spaces. Deeper keys, such as those inside a
    // reference list, start with more spaces, so a space rather than a quote follows the sixth
    // character and they do not match.
    const QRegularExpression motif(QStringLiteral("^      \"(\\w+)\":"));
    // mid(1) drops the line that names the member, so scanning starts at the element's opening
    // brace.
    for (const QByteArray& ligne : texte.mid(debut).split('\n').mid(1)) {
        const QString l = QString::fromUtf8(ligne);
        // The first element closes at four spaces of indentation. Nested closings have more spaces
        // before the brace, so they do not stop the scan.
        if (l.startsWith("    }")) break;
        const auto m = motif.match(l);
        if (m.hasMatch()) cles << m.captured(1);
    }
    return cles;
}

}  // namespace

TEST(LogigrammeOutil, InfoDonneLeModeleEtLaDisposition) {
    QByteArray texte;
    const QJsonObject l = info(COMPLET, &texte);
    EXPECT_EQ(l["type"].toString(), "LGM");
    EXPECT_EQ(l["legende"].toString(), QString::fromUtf8("Logigramme [LG-REC-001 - Rév B - Traitement des réclamations]"));
    EXPECT_EQ(l["bLogigrammeVersion1"], QJsonValue(false));
    EXPECT_EQ(l["bAfficheCopie"], QJsonValue(true));
    for (const char* cle : {"strLibelleLogigramme", "strReferenceLogigramme", "strRevisionLogigramme",
                            "strCommentaireLogigramme", "nNbURLLogigramme", "tURLLogigramme", "lLargeurActeur",
                            "lLargeurTache", "lNbLignesTache", "lCouleurFluxH", "lCouleurFluxHAssocie", "lCouleurFluxV",
                            "lCouleurFluxVInterneOutils", "lNbLignes", "lNbColonnes", "lNbTaches", "lNbFluxH",
                            "lNbFluxI", "lNbFluxV", "lHauteurLibelle", "lHauteurTache", "lEntreTachesX",
                            "lEntreTachesY", "lLargeurColonne", "lHauteurLigne", "lHauteurActeur",
                            "lLargeurColonneActeurs", "lLargeurColonneActeursStable"})
        EXPECT_TRUE(l.contains(cle)) << cle;
    // The layout fields must follow fixed rules. For example, a label height of 14 gives a task
    // height of 3 × 14 + 2 = 44, and the row height is that task height plus the vertical gap.
    const int hl = l["lHauteurLibelle"].toInt();
    EXPECT_GT(hl, 0);
    EXPECT_EQ(l["lHauteurTache"].toInt(), 3 * hl + 2);
    EXPECT_EQ(l["lLargeurColonne"].toInt(), 180);
    EXPECT_EQ(l["lHauteurLigne"].toInt(), l["lHauteurTache"].toInt() + l["lEntreTachesY"].toInt());

    // Every list, one object a record with every field.
    EXPECT_EQ(l["tActeurs"].toArray().size(), l["lNbLignes"].toInt());
    // Key order is checked on the raw text, because the parsed object would hide the order. The
    // list also pins down the exact set of fields written.
    EXPECT_EQ(clesPremierElement(texte, "tActeurs"),
              QStringList({"strLibelle", "lCouleurContour", "lCouleurFond", "lType", "strCommentaire", "nNbReferences",
                           "tReferences", "bToutVisite", "bEncadre", "nLongueurEncadre", "lCouleurEncadre"}));
    EXPECT_EQ(clesPremierElement(texte, "tTaches"),
              QStringList({"strLibelle", "lType", "strCoordonnees", "lX", "lY", "lColonne", "lLigne", "strCommentaire",
                           "nNbReferences", "tReferences", "bToutVisite", "bNaturePresente", "lNature", "strNature"}));
    // Fields shared by horizontal and vertical flows; each flow kind lists them after its own
    // fields.
    const QStringList champsFlux = {"lLargeurTexte", "lHauteurTexte", "fXLibelle", "fYLibelle", "lXLibelle",
                                    "lYLibelle", "fXPoint", "fYPoint", "lXPoint", "lYPoint", "strCommentaire",
                                    "strFichier", "strTypeLien", "strLibelleLien", "strReferenceLien", "bVisite"};
    EXPECT_EQ(clesPremierElement(texte, "tFluxH"),
              QStringList({"strLibelleCondition", "strLibelleSimple", "strLibelle", "bCondition", "bDocumentAssocie"}) +
                  champsFlux);
    EXPECT_EQ(clesPremierElement(texte, "tFluxV"),
              QStringList({"strLibelleCondition", "strLibelleSimple", "strLibelle", "bCondition"}) + champsFlux +
                  QStringList({"fX1", "fY1", "fX2", "fY2", "lX1", "lY1", "lX2", "lY2"}));
    EXPECT_EQ(clesPremierElement(texte, "tFluxI"), QStringList({"lNumFluxH", "lNbPoints", "tPointsGrille", "tPoints"}));

    // JSON arrays count from 0, so [1] is the second task. Its coordinates D4 place it three
    // columns and three rows from the origin: lX 540 is 3 × the 180 column width, and lY is three
    // row heights.
    const QJsonObject tache = l["tTaches"].toArray()[1].toObject();
    EXPECT_EQ(tache["strCoordonnees"].toString(), "D4");
    EXPECT_EQ(tache["lX"].toInt(), 540);
    EXPECT_EQ(tache["lY"].toInt(), 3 * l["lHauteurLigne"].toInt());
    const QJsonObject flux = l["tFluxH"].toArray()[0].toObject();
    EXPECT_EQ(flux["strLibelle"].toString(), "Oui\r\n(Stock suffisant)");
    // The raw text is searched, because parsing the JSON back would not tell the written number
    // apart from a longer decimal form.
    EXPECT_TRUE(texte.contains("\"fXLibelle\": 1.1,"));  // the value as written, not 1.10000002
    EXPECT_EQ(flux["lXLibelle"].toInt(), 198);
    const QJsonObject trace = l["tFluxI"].toArray()[0].toObject();
    // Each polyline point exists twice: in grid units in tPointsGrille and in pixels in tPoints.
    EXPECT_EQ(trace["tPointsGrille"].toArray()[2].toObject(), (QJsonObject{{"x", 3}, {"y", 1}}));
    EXPECT_EQ(trace["tPoints"].toArray()[1].toObject(), (QJsonObject{{"x", 540}, {"y", 0}}));
    EXPECT_EQ(l["tFluxV"].toArray()[0].toObject()["lY2"].toInt(), 3 * l["lHauteurLigne"].toInt());
}

// The example file is in the first format. Its comment containing double quotes and its six-point
// polyline must come out the same way the tag format gives them.
TEST(LogigrammeOutil, InfoSurLePremierFormat) {
    const QJsonObject l = info(FACTURATION);
    EXPECT_EQ(l["type"].toString(), "LGM");
    EXPECT_EQ(l["bLogigrammeVersion1"], QJsonValue(true));
    EXPECT_EQ(l["strReferenceLogigramme"].toString(), "LG-FIN-400");
    EXPECT_EQ(l["nNbURLLogigramme"].toInt(), 0);
    EXPECT_EQ(l["tActeurs"].toArray()[0].toObject()["strCommentaire"].toString(),
              QString::fromUtf8("Le service \"clients\" de la comptabilité."));
    EXPECT_EQ(l["tFluxI"].toArray()[0].toObject()["tPoints"].toArray().size(), 6);
}

TEST(LogigrammeOutil, FichiersCassesCodeDeSortieEtMessage) {
    QTemporaryDir dossier;
    // Writes the bytes to a file in the temporary folder and returns its path. An open failure is
    // recorded without stopping the test.
    auto ecrire = [&](const char* nom, const QByteArray& octets) {
        QFile f(dossier.filePath(nom));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
        return dossier.filePath(nom);
    };
    QFile complet(COMPLET);
    ASSERT_TRUE(complet.open(QIODevice::ReadOnly));
    const QByteArray octets = complet.readAll();
    QByteArray binaire;
    // Builds 50000 bytes from a fixed formula, so the file that is not a flowchart is the same on
    // every run.
    for (int i = 0; i < 50000; ++i) binaire.append(char((i * 7919 + 13) % 256));
    struct {
        QString chemin;
        const char* message;
    } cas[] = {
        {ecrire("vide.lgm", ""), "Le fichier est vide."},
        {ecrire("binaire.lgm", binaire), "n'est pas un logigramme"},
        {ecrire("arbre.lgm", "<ABF VERSION=2>\r\n<TITLE>\r\n<!TITLE>\r\n<!ABF>\r\n"), "n'est pas un logigramme"},
        {ecrire("tronque.lgm", octets.left(octets.indexOf("<!TACHE>"))), "Fichier incomplet"},
        {ecrire("v1.lgm", "\"1.0.0\"\r\n\"T\",\"R\",\"V\"\r\n2,3\r\n100\r\n120,3\r\n0,0\r\n0\r\n0\r\n5\r\n"),
         "fin du fichier"},
        {ecrire("absurde.lgm", "<LGM>\r\n<TITLE>\r\n<!TITLE>\r\n<PARAM>\r\n<NBLIG=1e15>\r\n<!PARAM>\r\n<!LGM>\r\n"),
         "trop de lignes"},
        {dossier.filePath("absent.lgm"), "Fichier introuvable"},
    };
    // Every case must end with code 1, write nothing to standard output, and put the expected
    // message fragment on standard error.
    for (const auto& c : cas) {
        const Execution e = lancer({"info", c.chemin});
        EXPECT_EQ(e.code, 1) << c.message;
        EXPECT_TRUE(e.sortie.isEmpty()) << c.message;
        EXPECT_TRUE(QString::fromUtf8(e.erreur).contains(QString::fromUtf8(c.message)))
            << c.message << " / " << e.erreur.toStdString();
        // The picture of a document that cannot be read is not drawn.
        const Execution x = lancer({"exporter", c.chemin, dossier.filePath("sortie.png")});
        // `exporter` must also refuse each broken file, with the same code.
        EXPECT_EQ(x.code, 1) << c.message;
    }
}

// Exports the complete fixture to every format and checks the picture's size and a few pixels
// against the layout that `info` reports.
TEST(LogigrammeOutil, ExporterDessineLeCadreDeLaCopie) {
    QTemporaryDir dossier;
    const QJsonObject l = info(COMPLET);
    // The copy's frame: the chart with its margins and the actors column at its left.
    const int largeur = l["lNbColonnes"].toInt() * (l["lLargeurTache"].toInt() + l["lEntreTachesX"].toInt()) +
                        l["lLargeurTache"].toInt() + l["lLargeurColonneActeurs"].toInt();
    const int hauteur = l["lNbLignes"].toInt() * (l["lHauteurTache"].toInt() + l["lEntreTachesY"].toInt()) +
                        l["lHauteurTache"].toInt();
    const QString png = dossier.filePath("l.png"), nb = dossier.filePath("l nb.png");
    const QString svg = dossier.filePath("l.svg"), pdf = dossier.filePath("l.pdf");
    // A colour PNG, a colourless PNG whose file name contains a space, an SVG and a PDF. Each
    // export must exit with 0.
    for (const QStringList& a : {QStringList{COMPLET, png}, QStringList{COMPLET, nb, "--sans-couleur"},
                                 QStringList{COMPLET, svg}, QStringList{COMPLET, pdf}}) {
        const Execution e = lancer(QStringList{"exporter"} + a);
        EXPECT_EQ(e.code, 0) << e.erreur.toStdString();
    }
    // A QImage built from a path is null when the file cannot be loaded, so the ASSERT stops the
    // pixel checks when no PNG was written.
    const QImage image(png), imageNB(nb);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), largeur);
    EXPECT_EQ(image.height(), hauteur);
    EXPECT_EQ(imageNB.size(), image.size());
    // The separator of the actors column; the Client box's fill, white without colour.
    const int W = l["lLargeurColonneActeurs"].toInt();
    const int yCentre = l["lHauteurTache"].toInt() + l["lEntreTachesY"].toInt() / 2;  // row 1's centre line
    // The pixel at x = W, on row 1's centre line, must be the black separator.
    EXPECT_EQ(image.pixelColor(W, yCentre), QColor(0, 0, 0));
    // A point three pixels inside the bottom-left area of the Client box. It must carry the colour
    // fill, and in the colourless export the same pixel must be white.
    EXPECT_EQ(image.pixelColor(W / 20 + 3, yCentre + l["lHauteurActeur"].toInt() / 2 - 3), QColor(204, 255, 255));
    EXPECT_EQ(imageNB.pixelColor(W / 20 + 3, yCentre + l["lHauteurActeur"].toInt() / 2 - 3), QColor(255, 255, 255));

    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texteSvg = QString::fromUtf8(f.readAll());
    // The SVG's viewBox must match the computed frame, and a task label must appear as text in the
    // file.
    EXPECT_TRUE(texteSvg.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(largeur).arg(hauteur)));
    EXPECT_TRUE(texteSvg.contains(QString::fromUtf8("Saisir la réclamation")));
    // For the PDF, only the existence of the file is checked.
    EXPECT_TRUE(QFile::exists(pdf));
}
