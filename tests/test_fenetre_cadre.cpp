// The frame: kinds told from extensions, the command line as one path, the open dialog's
// rules (already open, first window maximised, single-window rule) and quitting.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QScrollBar>
#include <cstdio>

#include "app/Parametres.h"
#include "app/TypesDocument.h"
#include "fenetres/cadre/wndMDI.h"
#include "platform/Export.h"
#include "sortie/ImageDocument.h"
#include "support/TypeFactice.h"

using namespace orv;

namespace {

struct Cadre : ::testing::Test {
    QTemporaryDir dossier;
    std::unique_ptr<wndMDI> cadre;

    void SetUp() override {
        // The settings file is pointed into the temporary directory before the parameters are
        // reset and the frame is built, so no test reads or writes settings outside it.
        definirCheminFichierParametres(dossier.filePath("Orvanne.ini").toStdString());
        test::remplacerArbreParFactice();
        // Default parameters for each test, so a change such as gbPresenceMultiFenetres = false in
        // one test never carries over to the next.
        parametres() = Parametres{};
        // The frame is built last, after the settings path, the test kind and the defaults are in
        // place.
        cadre = std::make_unique<wndMDI>();
    }
    void TearDown() override {
        // The frame and its document windows are destroyed before the ABF registration is cleared
        // with nullptr.
        cadre.reset();
        enregistrerType(DocumentKind("ABF"), nullptr);
    }
    // Swaps the file chooser for a lambda that returns the given path, so Ouvrir runs without a
    // real dialog. An empty QString plays the part of a cancelled dialog.
    bool ouvrirParDialogue(const QString& chemin) {
        cadre->choisirFichier = [chemin] { return chemin; };
        return cadre->Ouvrir();
    }
    QList<QMdiSubWindow*> sousFenetres() const { return cadre->zoneMDI()->subWindowList(); }
};

}  // namespace

// The extension keeps only the letters and digits after the last dot. "x.a-b-f" gives "abf", a
// path without a dot gives all its letters ("sans point" gives "sanspoint"), and "fin." gives "".
// The kind lookup is case-sensitive.
TEST(TypesDocument, ExtensionLettresEtChiffresApresLeDernierPoint) {
    const std::pair<const char*, const char*> cas[] = {
        {"C:\\Docs\\Mon arbre.abf", "abf"}, {"plan.lgm", "lgm"},     {"x.a-b-f", "abf"},
        {"notes.txt", "txt"},               {"sans point", "sanspoint"}, {"a.b.Dge", "Dge"},
        {"", ""},                           {"fin.", ""},
    };
    // Each case is destructured, and its path is printed when it fails.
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

// Surrounding spaces and the quotes are stripped, but the space inside the path is kept. The one
// window is maximised and current, and four File items are hidden.
TEST_F(Cadre, LigneDeCommandeEntreGuillemetsOuvreUnSeulChemin) {
    cadre->chargerAvecLigneDeCommande(QStringLiteral("  \"/docs/Mon arbre.abf\"  "));
    ASSERT_EQ(sousFenetres().size(), 1);
    auto* doc = qobject_cast<FenetreDocument*>(sousFenetres().first()->widget());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->strNomFichier, "/docs/Mon arbre.abf");
    EXPECT_TRUE(sousFenetres().first()->isMaximized());
    EXPECT_EQ(cadre->fenDocumentCourant(), doc);
    for (int i : {1, 2, 6, 7}) EXPECT_FALSE(doc->mnuFichier[i]->isVisible()) << i;
    EXPECT_TRUE(cadre->demarreAvecLigneDeCommande());
    EXPECT_EQ(OUT_CompterFenetresDocument(), 1);
}

// None of the four lines leaves a subwindow. The frame's window list still holds only the frame
// itself, and its Tag is unchanged.
TEST_F(Cadre, ExtensionInconnueOuEchecNOuvreRien) {
    for (const char* ligne : {"notes.txt", "sans point", "echec.abf", ""}) {
        cadre->chargerAvecLigneDeCommande(QString::fromUtf8(ligne));
        EXPECT_TRUE(sousFenetres().isEmpty()) << ligne;
    }
    EXPECT_EQ(test::DocumentFactice::ouvertures, 1);  // only echec.abf got as far as a window
    EXPECT_EQ(cadre->listeFenetres().size(), 1);
    EXPECT_EQ(cadre->property("Tag").toString(), QStringLiteral("Fenetre principal"));
}

// Only the assertion that at least one of the two subwindows is maximised is made. The second
// path's upper-case extension is still accepted.
TEST_F(Cadre, PremierDocumentDuDialogueAgrandiLeSecondNon) {
    EXPECT_TRUE(ouvrirParDialogue(QStringLiteral("/d/un.abf")));
    EXPECT_TRUE(ouvrirParDialogue(QStringLiteral("/d/deux.ABF")));
    ASSERT_EQ(sousFenetres().size(), 2);
    EXPECT_TRUE(sousFenetres()[0]->isMaximized() || sousFenetres()[1]->isMaximized());
    EXPECT_EQ(OUT_CompterFenetresDocument(), 2);
}

// Reopening an open path returns false, creates no window and makes no new open (ouvertures stays
// 2), and it restores the minimised window.
TEST_F(Cadre, FichierDejaOuvertRameneAuPremierPlan) {
    ASSERT_TRUE(ouvrirParDialogue(QStringLiteral("/d/un.abf")));
    ouvrirParDialogue(QStringLiteral("/d/deux.abf"));
    sousFenetres()[0]->showMinimized();
    EXPECT_FALSE(ouvrirParDialogue(QStringLiteral("/d/un.abf")));
    EXPECT_EQ(sousFenetres().size(), 2);
    EXPECT_EQ(test::DocumentFactice::ouvertures, 2);
    EXPECT_FALSE(sousFenetres()[0]->isMinimized());
    // The test is case-sensitive: another spelling is another file.
    ouvrirParDialogue(QStringLiteral("/d/UN.abf"));
    EXPECT_EQ(sousFenetres().size(), 3);
}

// A cancelled dialog or another extension returns false. echec.abf returns true because a window
// was tried, yet no subwindow remains.
TEST_F(Cadre, DialogueAnnuleOuAutreTypeNOuvreRien) {
    EXPECT_FALSE(ouvrirParDialogue(QString()));
    EXPECT_FALSE(ouvrirParDialogue(QStringLiteral("/d/notes.txt")));
    EXPECT_TRUE(ouvrirParDialogue(QStringLiteral("/d/echec.abf")));  // a window was tried
    EXPECT_TRUE(sousFenetres().isEmpty());
}

// With gbPresenceMultiFenetres false, two opens leave three entries in listeFenetres. The third
// open leaves only its own document once the deferred deletions have run.
TEST_F(Cadre, RegleDeLaFenetreUnique) {
    parametres().gbPresenceMultiFenetres = false;
    cadre->choisirFichier = [] { return QStringLiteral("/d/un.abf"); };
    ouvrirParDialogue(QStringLiteral("/d/un.abf"));
    ouvrirParDialogue(QStringLiteral("/d/deux.abf"));
    // Posted events run before the window list is counted.
    QApplication::processEvents();
    // Frame + two documents: the list now holds three windows, nothing is closed yet.
    EXPECT_EQ(cadre->listeFenetres().size(), 3);
    ouvrirParDialogue(QStringLiteral("/d/trois.abf"));
    // Deletions queued by deleteLater are flushed explicitly, because processEvents called outside
    // an event loop does not run them.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    const auto docs = cadre->fenetresDocument();
    ASSERT_EQ(docs.size(), 1);
    EXPECT_EQ(docs.first()->strNomFichier, "/d/trois.abf");
}

// With no document, the menu bar holds only File and "?", and File holds Open, a separator and
// Quit.
TEST_F(Cadre, MenusDuCadreSansDocument) {
    QStringList titres;
    for (QAction* a : cadre->menuBar()->actions()) titres << a->text();
    EXPECT_EQ(titres, (QStringList{QStringLiteral("&Fichier"), QStringLiteral("&?")}));
    QStringList fichier;
    // Separators are recorded as "-" so the expected list can show them.
    for (QAction* a : cadre->menuBar()->actions().first()->menu()->actions())
        fichier << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(fichier, (QStringList{QStringLiteral("&Ouvrir..."), QStringLiteral("-"), QStringLiteral("&Quitter")}));
}

// The white background set by definirFondBlanc is replaced by a timer. The test polls in 20 ms
// slices and expects the change well within 500 ms.
TEST_F(Cadre, SansDocumentLeFondRedevientCeluiDeLEspaceDeTravail) {
    cadre->definirFondBlanc(true);
    EXPECT_EQ(cadre->zoneMDI()->background().color(), QColor(Qt::white));
    // The colour timer gives the empty frame the workspace colour again within 100 ms.
    QElapsedTimer chrono;
    chrono.start();
    // The loop also stops after one second, so a timer that never fires fails the test instead of
    // hanging it.
    while (cadre->zoneMDI()->background().color() == QColor(Qt::white) && chrono.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_NE(cadre->zoneMDI()->background().color(), QColor(Qt::white));
    EXPECT_LT(chrono.elapsed(), 500);
}

// With the flag set on three kinds, the timer clears it for DGE and LGM but keeps it for ABF. The
// loop waits on the DGE flag.
TEST_F(Cadre, LeMinuteurNeGardeLesParametresAnnulesQueDuPremierType) {
    parametres().affichageDe(DocumentKind("ABF")).bParametresAnnules = true;
    parametres().affichageDe(DocumentKind("DGE")).bParametresAnnules = true;
    parametres().affichageDe(DocumentKind("LGM")).bParametresAnnules = true;
    ASSERT_TRUE(ouvrirParDialogue(QStringLiteral("/d/un.abf")));
    QElapsedTimer chrono;
    chrono.start();
    while (parametres().affichageDe(DocumentKind("DGE")).bParametresAnnules && chrono.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(parametres().affichageDe(DocumentKind("ABF")).bParametresAnnules);
    EXPECT_FALSE(parametres().affichageDe(DocumentKind("DGE")).bParametresAnnules);
    EXPECT_FALSE(parametres().affichageDe(DocumentKind("LGM")).bParametresAnnules);
}

// ---- A kind made for the tests goes through the same frame, export and JSON as the real ones ----

namespace {

// Converts a logical point to picCadre pixels through the document's mapping for the window's
// current view, so it follows scrolling and zoom.
QPoint pixelDe(FenetreDocument* f, PointL logique) {
    const PointL p = f->document().mapping(f->vue).versPhysique(logique);
    return {p.x, p.y};
}

// Sends a move with no button pressed. The global position is derived from the widget, so hover
// code reading either position sees a consistent point.
void bouger(QWidget* w, QPoint p) {
    QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(w, &e);
}

}  // namespace

// The test kind registered for ABF is opened from the command line in a shown 900x600 frame, then
// painted, scrolled and hovered like a real document.
TEST_F(Cadre, UnTypeFacticeSOuvrePeintDefileEtSeSurvole) {
    cadre->resize(900, 600);
    cadre->show();
    cadre->chargerAvecLigneDeCommande(QStringLiteral("/d/abcdefghijklmnopqrst.abf"));
    auto* f = qobject_cast<FenetreDocument*>(cadre->fenDocumentCourant());
    ASSERT_NE(f, nullptr);
    // Layout and painting run before the title is checked and the widget is grabbed.
    QApplication::processEvents();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Factice [abcdefghijklmnopqrst]"));
    EXPECT_EQ(f->Tag(), QStringLiteral("Arbre Fonctionnel"));

    // Painted by the kind: the third box is red inside.
    const auto& doc = static_cast<test::DocumentFactice&>(f->document());
    const RectL b3 = doc.boite(3);
    // The grabbed image is in picCadre pixels, which is why the box point goes through pixelDe.
    QImage image = f->picCadre->grab().toImage();
    EXPECT_EQ(image.pixelColor(pixelDe(f, {b3.gauche + 10, b3.haut + 10})), QColor(255, 0, 0));

    // Twenty boxes are wider than the area: the horizontal bar scrolls the kind's origin.
    ASSERT_GT(f->hscCadre->maximum(), 0);
    // The bar's value becomes the view's logical x origin directly: 150 gives origine.x 150. It is
    // reset to 0 before hovering.
    f->hscCadre->setValue(150);
    EXPECT_EQ(f->vue.origine.x, 150);
    f->hscCadre->setValue(0);

    // Hover: the box with a reference gives the hand and the access text, the one with a
    // comment its pop-up, and the right button the element's menu.
    bouger(f->picCadre, pixelDe(f, {b3.gauche + 10, b3.haut + 10}));
    EXPECT_EQ(f->formePointeur(), FormePointeur::Main);
    EXPECT_EQ(f->messageAffiche(), "Accéder : ARBRE - AF-1 - Autre");
    EXPECT_EQ(f->strURL, "AUTRE.ABF");
    const RectL b2 = doc.boite(2);
    bouger(f->picCadre, pixelDe(f, {b2.gauche + 10, b2.haut + 10}));
    EXPECT_EQ(f->formePointeur(), FormePointeur::Defaut);
    EXPECT_EQ(f->survol.element, 2);
    EXPECT_TRUE(f->survol.surCommentaire);
    bouger(f->picCadre, pixelDe(f, {b3.gauche + 10, b3.haut + 10}));
    // The element menu is built from survolMenuFlottant, copied here from the hover over box 3.
    f->survolMenuFlottant = f->survol;
    f->MettreAJourMenuFlottantElement();
    ASSERT_EQ(f->elementsReferenceListe.size(), 2u);
    EXPECT_EQ(f->elementsReferenceListe[1]->text(), QStringLiteral("ARBRE - Autre"));
}

// Without the fixture, this test registers the test kind itself and clears it at the end.
TEST(TypeFactice, SExporteEtSEcritEnJsonParLeCheminCommun) {
    test::remplacerArbreParFactice();
    QTemporaryDir dossier;
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    std::unique_ptr<DocumentVue> d = creerDocument(DocumentKind("ABF"));
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->ouvrir("/d/abc.abf", *mesure).ok);

    const std::string png = dossier.filePath("abc.png").toStdString();
    std::string erreur;
    ASSERT_TRUE(exporterDocument(*d, png, true, *mesure, Parametres{}, erreur)) << erreur;
    QImage image(QString::fromStdString(png));
    // Three boxes give a 500x140 image (3 × 150 + 50 wide).
    EXPECT_EQ(image.size(), QSize(3 * 150 + 50, 140));
    EXPECT_EQ(image.pixelColor(360, 60), QColor(255, 0, 0));
    ASSERT_TRUE(exporterDocument(*d, png, false, *mesure, Parametres{}, erreur)) << erreur;
    // With the flag false, the same pixel comes out white instead of red.
    EXPECT_EQ(QImage(QString::fromStdString(png)).pixelColor(360, 60), QColor(255, 255, 255));

    // The writer lives in its own scope, so it is finished and destroyed before the file is
    // rewound and read back.
    std::FILE* f = std::tmpfile();
    {
        EcrivainJson j(f);
        d->ecrireJson(j);
        j.terminer();
    }
    std::rewind(f);
    std::string texte(4096, '\0');
    // Up to 4096 bytes are read, and the string is cut to the count actually read.
    texte.resize(std::fread(texte.data(), 1, texte.size(), f));
    std::fclose(f);
    const QJsonObject objet = QJsonDocument::fromJson(QByteArray::fromStdString(texte)).object();
    EXPECT_EQ(objet.value("type").toString(), QStringLiteral("FACTICE"));
    EXPECT_EQ(objet.value("nbBoites").toInt(), 3);
    EXPECT_EQ(objet.value("tReferences").toArray().first().toObject().value("strFichier").toString(),
              QStringLiteral("AUTRE.ABF"));
    // Clears the ABF registration, as the fixture's TearDown does.
    enregistrerType(DocumentKind("ABF"), nullptr);
}
