// Printing and copying from the document window, as a person does it: the "&Imprimer" items on
// a machine without a printer (the pages go into a PDF file the user names, the same pages as
// orvanne-outil imprimer), and "&Edition" > "&Copier" (the clipboard holds the whole document
// as SVG and PNG, whatever the zoom).

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QComboBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QWindow>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Parametres.h"
#include "fenetres/base/BoitesMessage.h"
#include "fenetres/cadre/wndMDI.h"
#include "arbre/DocumentArbre.h"
#include "docread/Tag.h"
#include "fenetres/dialogues/wndCommentaire.h"
#include "platform/Export.h"
#include "platform/FichierIni.h"
#include "platform/Imprimante.h"
#include "sortie/Copie.h"
#include "fenetres/dialogues/SortieFenetre.h"
#include "support/TypeFactice.h"
#include "support/generateur_arbre.h"
#include "support/CadreEssai.h"
#include "support/Fenetres.h"

using namespace orv;

namespace {

const std::string EXEMPLE = std::string(ORV_EXEMPLES) + "/Gestion des commandes.abf";

using test::attendreExposition;

// Runs a program to its end, waiting at most two minutes, and returns only its standard output.
// When `code` is given it gets the exit code, or -2 when the program did not end normally, so a
// crash never passes a check for 0.
QString lancer(const QString& programme, const QStringList& arguments, int* code = nullptr) {
    QProcess p;
    p.start(programme, arguments);
    p.waitForFinished(120000);
    if (code) *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Poppler's tools count as present when pdfinfo is found on the path; the tests that read PDF
// files skip when it is not.
bool popplerPresent() { return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty(); }

// The pages of a PDF file as small pictures, in order.
std::vector<QImage> imagesPdf(const QString& chemin) {
    // pdftoppm writes one PNG per page next to the PDF file, named after this prefix followed by
    // the page number.
    const QString prefixe = chemin + QStringLiteral("-page");
    // At 30 dots per inch the pictures stay small, yet they are still compared pixel for pixel.
    lancer(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"), chemin, prefixe});
    const QFileInfo info(prefixe);
    // Only files that start with this PDF file's own prefix are taken, so the pages of two PDF
    // files in one folder stay apart.
    QStringList fichiers = QDir(info.absolutePath()).entryList({info.fileName() + QStringLiteral("-*.png")}, QDir::Files);
    fichiers.sort();
    std::vector<QImage> images;
    // Every picture is converted to one format, so == between two pictures compares their pixels
    // and not the format they were decoded in.
    for (const QString& f : fichiers) images.push_back(QImage(info.absoluteDir().filePath(f)).convertToFormat(QImage::Format_RGB32));
    return images;
}

int pagesPdf(const QString& chemin) {
    // Reads the count from pdfinfo's "Pages:" line; when that line is missing the capture is empty
    // and the result is 0.
    return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
        .match(lancer(QStringLiteral("pdfinfo"), {chemin}))
        .captured(1)
        .toInt();
}
QString textePdf(const QString& chemin) {
    // "-layout" keeps the words at their places on the page and "-" sends the text to standard
    // output, so comparing two texts also compares where the words stand.
    return lancer(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), chemin, QStringLiteral("-")});
}

// Fixture for every test here. It replaces the PDF file question with one that records each
// proposed path and answers `reponse`, and it puts the old question back in TearDown.
struct FenetreSortie : test::CadreEssai {
    ChoixFichierPdf ancienChoix;
    std::vector<std::string> proposes;  // the PDF files the print proposed
    std::string reponse;                // the answer given to the question

    void SetUp() override {
        preparer();
        // Each time a print asks for a PDF file, the path it proposed is kept and `reponse` is
        // returned. An empty `reponse` is the user giving up, as ImpressionAbandonneeOuImpossible
        // shows.
        ancienChoix = installerChoixFichierPdf([this](QWidget*, const std::string& propose) {
            proposes.push_back(propose);
            return reponse;
        });
        enregistrerArbre();
        montrerCadre(900, 700);
    }
    void TearDown() override {
        // The PDF file's choice goes back before the boxes do.
        wndCommentaire::Fermer();
        // The frame is released and the events it leaves are run before the old question is put
        // back.
        cadre.reset();
        QApplication::processEvents();
        installerChoixFichierPdf(ancienChoix);
        fermer(false);
    }

    // Writes `octets` unchanged into a file in the test's folder and returns its path. The stream
    // is a temporary, so the file is closed and complete before the path is returned.
    std::string ecrire(const std::string& nom, const std::string& octets) {
        const std::string chemin = dossier.filePath(QString::fromStdString(nom)).toStdString();
        std::ofstream(chemin, std::ios::binary) << octets;
        return chemin;
    }
    // Printing goes into a PDF file only on a machine without a printer.
    bool sansImprimante() const { return nomImprimanteParDefaut().empty(); }
};

// Reaches the tree of a document window. The cast holds only for windows that show a tree, which
// is why it is used here only on .abf documents.
Arbre& arbreDe(FenetreDocument* f) { return static_cast<DocumentArbre&>(f->document()).arbre; }

}  // namespace

TEST_F(FenetreSortie, ElementsDImpressionEtDeCopieDisponibles) {
    FenetreDocument* f = ouvrir(EXEMPLE);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->mnuFichier[3]->isEnabled());
    // "Présence mosaique" is on by default: the "Vue" and "Mosaïque" items are shown.
    for (int i : {3, 4, 6, 7}) {
        EXPECT_TRUE(f->mnuImprimer[i]->isEnabled()) << i;
        EXPECT_TRUE(f->mnuImprimer[i]->isVisible()) << i;
    }
    EXPECT_FALSE(f->mnuImprimer[1]->isVisible());
    // The printer can be chosen, and the pages seen before they are printed.
    for (int i : {8, 9}) {
        EXPECT_TRUE(f->mnuImprimer[i]->isEnabled()) << i;
        EXPECT_TRUE(f->mnuImprimer[i]->isVisible()) << i;
    }
    EXPECT_EQ(f->mnuImprimer[9]->text(), QStringLiteral("Aperçu avant impression..."));
    const QList<QAction*> elements = f->menuImprimer->actions();
    // In the menu the preview item sits just above the printer choice: the preview's position plus
    // one must be the choice's position, e.g. 5 and 6.
    EXPECT_EQ(elements.indexOf(f->mnuImprimer[9]) + 1, elements.indexOf(f->mnuImprimer[8]));
    EXPECT_TRUE(f->mnuImprimer[10]->isSeparator());
    EXPECT_TRUE(f->mnuEdition[1]->isEnabled());
    EXPECT_TRUE(f->mnuCopier[1]->isEnabled());
    EXPECT_TRUE(f->mnuCopier[2]->isEnabled());
    // Ctrl+C is the shortcut of the colour copy, the item that the key press triggers in the copy
    // test.
    EXPECT_EQ(f->mnuCopier[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
}

TEST_F(FenetreSortie, VueSansImprimanteDansUnPdfCommeLOutil) {
    // The print writes to the path the question returns only when no default printer is set.
    if (!sansImprimante()) GTEST_SKIP() << "une imprimante est installée";
    FenetreDocument* f = ouvrir(EXEMPLE);
    ASSERT_TRUE(f);
    // The root's position is kept so the test can check that printing leaves the tree where the
    // window had it.
    const PointL racineAvant{arbreDe(f).tMissions[1].lX, arbreDe(f).tMissions[1].lY};
    reponse = dossier.filePath("vue.pdf").toStdString();
    f->mnuImprimer[3]->trigger();
    // The text after << is built only when the expectation fails, so front() is read only from a
    // list that is not empty.
    EXPECT_TRUE(boites->boites().empty()) << boites->boites().front().texte;
    ASSERT_EQ(proposes.size(), 1u);
    // The question proposes the document's own path with .pdf in place of .abf.
    EXPECT_EQ(proposes[0], std::string(ORV_EXEMPLES) + "/Gestion des commandes.pdf");
    ASSERT_TRUE(QFileInfo(QString::fromStdString(reponse)).size() > 0);
    // Once trigger returns, no print may still be running: the print ran to its end inside the
    // call.
    EXPECT_FALSE(f->impressionEnCours());
    EXPECT_EQ(arbreDe(f).tMissions[1].lX, racineAvant.x);
    EXPECT_EQ(arbreDe(f).tMissions[1].lY, racineAvant.y);

    const QString outil = dossier.filePath("outil.pdf");
    int code = -1;
    // The same document is printed by the command-line tool, the reference the window's file must
    // match.
    lancer(QStringLiteral(ORV_OUTIL), {QStringLiteral("imprimer"), QString::fromStdString(EXEMPLE), outil}, &code);
    ASSERT_EQ(code, 0);
    // The tool runs before this skip, so its exit code is checked even where poppler is missing.
    if (!popplerPresent()) GTEST_SKIP() << "pdfinfo absent";
    EXPECT_EQ(pagesPdf(QString::fromStdString(reponse)), 1);
    const QString texte = textePdf(QString::fromStdString(reponse));
    EXPECT_TRUE(texte.contains(QStringLiteral("AF-COM-001 - Rév C - Gestion des commandes(Ceci est une copie).")));
    // The whole text, layout included, must equal the tool's text.
    EXPECT_EQ(texte, textePdf(outil));
}

TEST_F(FenetreSortie, MosaiqueAuZoomDeLaFenetreCommeLOutil) {
    if (!sansImprimante()) GTEST_SKIP() << "une imprimante est installée";
    // genererProfond(10) gives a tree that the mosaic spreads over more than one page, as the
    // check on the page count requires.
    const std::string chemin = ecrire("profond.abf", test::genererProfond(10));
    FenetreDocument* f = ouvrir(chemin);
    ASSERT_TRUE(f);
    // Four steps from the opening zoom give index 4, the value passed to the tool with --zoom.
    for (int i = 0; i < 4; ++i) f->zoomAvant();
    ASSERT_EQ(f->vue.lIndiceZoom, 4);
    // The mosaic takes the zoom of the normal view, also from the overview.
    f->btnVue_Click();
    reponse = dossier.filePath("mosaique.pdf").toStdString();
    f->mnuImprimer[7]->trigger();
    EXPECT_TRUE(boites->boites().empty());
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(reponse)));

    const QString outil = dossier.filePath("outil.pdf");
    int code = -1;
    // The tool prints the mosaic at zoom 4 without colour. Only the page count and the text are
    // compared with the window's file.
    lancer(QStringLiteral(ORV_OUTIL),
           {QStringLiteral("imprimer"), QString::fromStdString(chemin), outil, "--mosaique", "--sans-couleur", "--zoom",
            "4"},
           &code);
    ASSERT_EQ(code, 0);
    if (!popplerPresent()) GTEST_SKIP() << "pdfinfo absent";
    const int pages = pagesPdf(QString::fromStdString(reponse));
    EXPECT_GT(pages, 1);
    EXPECT_EQ(pages, pagesPdf(outil));
    EXPECT_EQ(textePdf(QString::fromStdString(reponse)), textePdf(outil));
}

TEST_F(FenetreSortie, LApercuMontreLesPagesDeLOutilEtImprimeCellesChoisies) {
    if (!sansImprimante()) GTEST_SKIP() << "une imprimante est installée";
    // The pages are turned into pictures with pdftoppm, which is looked for through pdfinfo.
    if (!popplerPresent()) GTEST_SKIP() << "pdftoppm absent";
    const std::string chemin = ecrire("profond.abf", test::genererProfond(10));
    FenetreDocument* f = ouvrir(chemin);
    ASSERT_TRUE(f);
    for (int i = 0; i < 4; ++i) f->zoomAvant();

    // The preview's pages, counted by the preview and drawn by its own requests for pages into
    // PDF files; and a print from the preview of its second page alone.
    const QString vue = dossier.filePath("apercu-vue.pdf"), mosaique = dossier.filePath("apercu-mosaique.pdf"),
                  deuxieme = dossier.filePath("apercu-page2.pdf");
    int pagesVue = -1, pagesMosaique = -1;
    QString titre;
    // Draws the dialog's pages into a PDF file by sending paintRequested with a printer of its
    // own, the way the dialog asks for its pages. With `page` above 0, setFromTo limits the print
    // to that page alone, e.g. 2 gives pages 2 to 2.
    const auto pagesDans = [](QPrintPreviewDialog& d, const QString& fichier, int page = 0) {
        QPrinter p(QPrinter::HighResolution);
        configurerSortiePdf(p, fichier.toStdString());
        if (page > 0) p.setFromTo(page, page);
        emit d.paintRequested(&p);
    };
    // The installed display gets the dialog instead of showing it, so every step below runs inside
    // trigger(). The old display is put back right after.
    const AffichageApercu ancienAffichage = installerAffichageApercu([&](QPrintPreviewDialog& d) {
        titre = d.windowTitle();
        auto* apercu = d.findChild<QPrintPreviewWidget*>();
        auto* disposition = d.findChild<QComboBox*>(QStringLiteral("cboDisposition"));
        auto* couleur = d.findChild<QCheckBox*>(QStringLiteral("chkCouleur"));
        // An ASSERT inside a lambda only leaves the lambda. The remaining steps are then skipped,
        // and the later checks fail on counts still at -1.
        ASSERT_TRUE(apercu && disposition && couleur);
        ASSERT_EQ(disposition->count(), 2);
        EXPECT_EQ(disposition->currentText(), QStringLiteral("Vue"));
        EXPECT_TRUE(couleur->isChecked());
        // pageCount is read only after the preview has laid out its pages.
        apercu->updatePreview();
        pagesVue = apercu->pageCount();
        pagesDans(d, vue);
        // The second disposition is the mosaic. With colour off as well, it must match the tool
        // run with --mosaique --sans-couleur --zoom 4.
        disposition->setCurrentIndex(1);
        couleur->setChecked(false);
        pagesMosaique = apercu->pageCount();
        pagesDans(d, mosaique);
        pagesDans(d, deuxieme, 2);
    });
    f->mnuImprimer[9]->trigger();
    installerAffichageApercu(ancienAffichage);
    EXPECT_TRUE(boites->boites().empty()) << boites->boites().front().texte;
    EXPECT_EQ(titre, QStringLiteral("Aperçu avant impression"));
    EXPECT_FALSE(f->impressionEnCours());

    const QString outilVue = dossier.filePath("outil-vue.pdf"), outilMosaique = dossier.filePath("outil-mosaique.pdf");
    int code = -1;
    lancer(QStringLiteral(ORV_OUTIL), {QStringLiteral("imprimer"), QString::fromStdString(chemin), outilVue}, &code);
    ASSERT_EQ(code, 0);
    lancer(QStringLiteral(ORV_OUTIL),
           {QStringLiteral("imprimer"), QString::fromStdString(chemin), outilMosaique, "--mosaique", "--sans-couleur",
            "--zoom", "4"},
           &code);
    ASSERT_EQ(code, 0);

    // The view fits on one page, while the mosaic takes several, as many as the tool's file.
    EXPECT_EQ(pagesVue, 1);
    EXPECT_GT(pagesMosaique, 1);
    EXPECT_EQ(pagesMosaique, pagesPdf(outilMosaique));
    const std::vector<QImage> imagesVue = imagesPdf(vue), imagesOutilVue = imagesPdf(outilVue);
    ASSERT_EQ(imagesVue.size(), 1u);
    ASSERT_EQ(imagesOutilVue.size(), 1u);
    // The view's page must be the tool's page pixel for pixel.
    EXPECT_TRUE(imagesVue[0] == imagesOutilVue[0]);
    const std::vector<QImage> imagesMosaique = imagesPdf(mosaique), imagesOutil = imagesPdf(outilMosaique);
    ASSERT_EQ(int(imagesMosaique.size()), pagesMosaique);
    ASSERT_EQ(imagesOutil.size(), imagesMosaique.size());
    for (std::size_t i = 0; i < imagesOutil.size(); ++i) EXPECT_TRUE(imagesMosaique[i] == imagesOutil[i]) << i;
    // Printed from the preview with "pages 2 to 2": that page alone.
    const std::vector<QImage> imagesDeuxieme = imagesPdf(deuxieme);
    ASSERT_EQ(imagesDeuxieme.size(), 1u);
    // The page printed alone is the mosaic's second page and not its first, so the range was kept
    // and did not start from page 1.
    EXPECT_TRUE(imagesDeuxieme[0] == imagesOutil[1]);
    EXPECT_FALSE(imagesDeuxieme[0] == imagesOutil[0]);
}

TEST_F(FenetreSortie, LImprimanteChoisieServentAuxImpressions) {
    FenetreDocument* f = ouvrir(EXEMPLE);
    ASSERT_TRUE(f);
    // The question gets the printer the prints would use; giving up changes nothing.
    int questions = 0;
    QPrinter::OutputFormat format = QPrinter::NativeFormat;
    // The question records the output format of the printer it is given, then answers false, as a
    // user giving up.
    ChoixImprimante ancienChoixImprimante = installerChoixImprimante([&](QWidget*, QPrinter& p) {
        ++questions;
        format = p.outputFormat();
        return false;
    });
    f->mnuImprimer[8]->trigger();
    EXPECT_EQ(questions, 1);
    // Without a printer, the printer handed to the question already writes PDF; with one, the
    // format is not checked.
    if (sansImprimante()) EXPECT_EQ(format, QPrinter::PdfFormat);
    EXPECT_TRUE(boites->boites().empty());

    // A PDF file chosen in place of a printer: the prints ask for a file.
    installerChoixImprimante([&](QWidget*, QPrinter& p) {
        // This question turns the printer into a PDF writer and accepts.
        p.setOutputFormat(QPrinter::PdfFormat);
        return true;
    });
    f->mnuImprimer[8]->trigger();
    installerChoixImprimante(std::move(ancienChoixImprimante));
    // Once a PDF file is chosen in place of a printer, no printer name is kept.
    EXPECT_EQ(imprimanteEnCours(), "");
    reponse = dossier.filePath("choisi.pdf").toStdString();
    // The next print then asks for a file once and writes it.
    f->mnuImprimer[4]->trigger();
    EXPECT_EQ(proposes.size(), 1u);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(reponse)).size() > 0);
    EXPECT_TRUE(boites->boites().empty());
}

TEST_F(FenetreSortie, ImpressionAbandonneeOuImpossible) {
    if (!sansImprimante()) GTEST_SKIP() << "une imprimante est installée";
    FenetreDocument* f = ouvrir(EXEMPLE);
    ASSERT_TRUE(f);
    // No file chosen: nothing printed, nothing said.
    reponse.clear();
    f->mnuImprimer[4]->trigger();
    EXPECT_EQ(proposes.size(), 1u);
    EXPECT_TRUE(boites->boites().empty());
    // A folder that does not exist: the failure in a box titled "Imprimer", no file left.
    reponse = dossier.filePath("absent/vue.pdf").toStdString();
    f->mnuImprimer[4]->trigger();
    ASSERT_EQ(boites->boites().size(), 1u);
    EXPECT_EQ(boites->boites()[0].titre, "Imprimer");
    // rfind from position 0 returns 0 only when the text starts with these words, so text may
    // follow the path.
    EXPECT_EQ(boites->boites()[0].texte.rfind("Impossible d'écrire le fichier " + reponse, 0), 0u)
        << boites->boites()[0].texte;
    EXPECT_EQ(boites->boites()[0].icone, QMessageBox::Warning);
    // Hidden files are listed too, so no PDF file of any kind may be left after the failure.
    EXPECT_TRUE(QDir(dossier.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(FenetreSortie, CopieDuDocumentEntierEnSvgEtPngQuelQueSoitLeZoom) {
    FenetreDocument* f = ouvrir(EXEMPLE);
    ASSERT_TRUE(f);
    QClipboard* pp = QGuiApplication::clipboard();
    // The clipboard starts with plain text, so a copy that did nothing would lack the SVG and PNG
    // formats.
    pp->setText(QStringLiteral("avant"));
    // Ctrl+C: "&avec la couleur".
    f->picCadre->setFocus();
    // The key press goes to the focused picture, so the shortcut itself triggers the copy.
    QKeyEvent appui(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(f->picCadre, &appui);
    EXPECT_TRUE(boites->boites().empty());
    const QMimeData* d = pp->mimeData();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->hasFormat(QString::fromLatin1(MIME_SVG)));
    EXPECT_TRUE(d->hasFormat(QString::fromLatin1(MIME_PNG)));
    const QByteArray png = d->data(QString::fromLatin1(MIME_PNG));
    const QByteArray svg = d->data(QString::fromLatin1(MIME_SVG));
    QImage image;
    ASSERT_TRUE(image.loadFromData(png, "PNG"));

    // The picture's frame: the whole tree, one logical unit a pixel.
    DocumentArbre& doc = static_cast<DocumentArbre&>(f->document());
    // The frame is asked of the document, and each preparerImage is paired with terminerImage.
    const std::optional<CadreImage> cadre = doc.preparerImage();
    doc.terminerImage();
    ASSERT_TRUE(cadre);
    // One pixel per logical unit: the PNG's size is the frame's width and height.
    EXPECT_EQ(image.size(), QSize(cadre->largeur, cadre->hauteur));
    const EtenduesCopie e = calculerEtenduesCopie(*cadre, 40, false);
    EXPECT_TRUE(QString::fromUtf8(svg).contains(
        QStringLiteral("width=\"%1.%2mm\"").arg(e.x / 100).arg(e.x % 100, 2, 10, QChar('0'))));

    // Zoomed in, the same picture; without colour, the boxes' fills turn white.
    for (int i = 0; i < 3; ++i) f->zoomAvant();
    f->mnuCopier[1]->trigger();
    EXPECT_EQ(pp->mimeData()->data(QString::fromLatin1(MIME_PNG)), png);
    // The second copy item copies without colour.
    f->mnuCopier[2]->trigger();
    QImage gris;
    ASSERT_TRUE(gris.loadFromData(pp->mimeData()->data(QString::fromLatin1(MIME_PNG)), "PNG"));
    EXPECT_EQ(gris.size(), image.size());
    int couleurs = 0, couleursGris = 0;
    // Every second pixel in both directions is read. A pixel counts as coloured when its red,
    // green and blue values are not all equal.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb a = image.pixel(x, y), b = gris.pixel(x, y);
            couleurs += !(qRed(a) == qGreen(a) && qGreen(a) == qBlue(a));
            couleursGris += !(qRed(b) == qGreen(b) && qGreen(b) == qBlue(b));
        }
    // The colour copy must have over a thousand coloured pixels among those read, and the copy
    // without colour none.
    EXPECT_GT(couleurs, 1000);
    EXPECT_EQ(couleursGris, 0);
}

TEST_F(FenetreSortie, CopieImpossibleLaissePressePapiersIntact) {
    // preparerImage gives nothing for this document, so copierFenetre has no picture to put on the
    // clipboard.
    struct SansImage : test::DocumentFactice {
        std::optional<CadreImage> preparerImage() override { return std::nullopt; }
    } document;
    QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    // The copy returns false, leaves the earlier text on the clipboard and says why in one box
    // titled "Copier".
    EXPECT_FALSE(copierFenetre(document, true, *mesure));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("avant"));
    ASSERT_EQ(boites->boites().size(), 1u);
    EXPECT_EQ(boites->boites()[0].titre, "Copier");
    EXPECT_EQ(boites->boites()[0].texte, "Le document ne contient rien à copier.");
}
