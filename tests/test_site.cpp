// The published website: texts escaped wherever they land, no link but the allowed targets, no
// inline handler nor style, the exit statuses, publishing again, unreadable documents and the
// files copied beside the pages.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "site/Echappement.h"
#include "site/Publication.h"
#include "support/generateur_arbre.h"
#include "support/generateur_diagramme.h"
#include "support/generateur_logigramme.h"

namespace {

using orv::site::chaineJson;
using orv::site::echapperHtml;

TEST(SiteEchappement, TextesHtmlEtJson) {
    struct Cas {
        std::string texte, html, json;
    };
    const std::vector<Cas> cas = {
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;",
         "\"\\u003cscript\\u003ealert(1)\\u003c/script\\u003e\""},
        {"\"><img src=x onerror=alert(1)>", "&quot;&gt;&lt;img src=x onerror=alert(1)&gt;",
         "\"\\\"\\u003e\\u003cimg src=x onerror=alert(1)\\u003e\""},
        {"'`&amp;", "&#39;&#96;&amp;amp;", "\"'`\\u0026amp;\""},
        {"Réclamation\r\nsuite", "Réclamation\r\nsuite", "\"Réclamation\\u000d\\u000asuite\""},
        {std::string("a\0b", 3), "a\xEF\xBF\xBD" "b", "\"a\\u0000b\""},
        {"\xE9t\xE9", "\xEF\xBF\xBDt\xEF\xBF\xBD", "\"\\ufffdt\\ufffd\""},  // not UTF-8
        {"a\xE2\x80\xA8" "b\xE2\x80\xA9", "a\xE2\x80\xA8" "b\xE2\x80\xA9", "\"a\\u2028b\\u2029\""},
        {"\\", "\\", "\"\\\\\""},
    };
    // Both outputs are checked for every case; streaming the raw text names the input whose
    // expectation failed.
    for (const Cas& c : cas) {
        EXPECT_EQ(echapperHtml(c.texte), c.html) << c.texte;
        EXPECT_EQ(chaineJson(c.texte), c.json) << c.texte;
    }
    // encoderChemin percent-encodes the blank, '#' and '?' of a relative page path but keeps '/'
    // and the dots, so "Cycle commande#1?" becomes "Cycle%20commande%231%3F" and a link to it is
    // not cut at a fragment or a query.
    EXPECT_EQ(orv::site::encoderChemin(QStringLiteral("commandes/Cycle commande#1?.lgm.html")),
              "commandes/Cycle%20commande%231%3F.lgm.html");
}

// ---- Publishing through the tool ------------------------------------------------------------------

struct Execution {
    // -1 when the tool gave no usable status: it ran past the timeout or did not end normally.
    int code = -1;
    // The tool's standard error, which holds the message for an unreadable document.
    QByteArray erreur;
};

// Runs the tool's "publier" command on `dossier` with the site written to `sortie`, and waits up
// to two minutes; a run still going then is killed and reported with code -1.
Execution publier(const QString& dossier, const QString& sortie) {
    QProcess p;
    p.start(QStringLiteral(ORV_OUTIL), {QStringLiteral("publier"), dossier, sortie});
    Execution e;
    if (!p.waitForFinished(120000)) {
        p.kill();
        // Waiting after kill() lets the child end before the QProcess goes out of scope.
        p.waitForFinished();
        return e;
    }
    // An abnormal end is mapped to -1, so tests that compare with 0, 1 or 2 never read a crash as
    // an exit code.
    e.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.erreur = p.readAllStandardError();
    return e;
}

// The whole file, or an empty array when it cannot be opened; the tests use emptiness to mean
// "missing".
QByteArray lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Parent folders are made first, so documents can be placed in subfolders such as "sous" or "c".
// The ASSERT_TRUE only leaves this helper, not the calling test.
void ecrire(const QString& chemin, const std::string& octets) {
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets.data(), qint64(octets.size()));
}

// Only the first occurrence is replaced. A missing `de` fails the test and returns the text
// unchanged, so a generator that stops producing a marker cannot quietly drop a hostile text.
std::string remplacer(std::string s, const std::string& de, const std::string& par) {
    const std::size_t i = s.find(de);
    EXPECT_NE(i, std::string::npos) << de;
    if (i != std::string::npos) s.replace(i, de.size(), par);
    return s;
}

// Texts that would run or break out of their place if they were written as they are.
const char* const SCRIPT = "X <script>alert(1)</script>";
// Closes a double-quoted attribute, then opens a tag with an event handler.
const char* const IMAGE = "X \"><img src=x onerror=alert(1)>";
// Closes an svg element and carries all three quote characters and an entity.
const char* const FIN_SVG = "X </svg>'\"`&amp;";

// A tree, a diagram and a flowchart whose labels, comments, title blocks and targets are hostile.
void ecrireHostiles(const QString& dossier) {
    // The generated tree's title, two mission labels, a comment, link targets and a document name
    // are replaced: "javascript:" in two letter cases, and an http address that would leave its
    // attribute.
    std::string arbre = orv::test::genererArbre(8);
    arbre = remplacer(arbre, "\r\nGEN-01\r\n", std::string("\r\n") + SCRIPT + "\r\n");
    arbre = remplacer(arbre, "Mission 1\r\n", std::string(IMAGE) + "\r\n");
    arbre = remplacer(arbre, "Mission 3\r\n", std::string(FIN_SVG) + "\r\n");
    arbre = remplacer(arbre, "Commentaire de la mission", SCRIPT);
    arbre = remplacer(arbre, "proc2.lgm", "javascript:alert(1)");
    arbre = remplacer(arbre, "http://intranet/doc2.html", "http://x/\"><img src=x onerror=alert(1)>");
    arbre = remplacer(arbre, "proc7.lgm", "JaVaScRiPt:alert(1)");
    arbre = remplacer(arbre, "Logigramme 2", IMAGE);
    ecrire(dossier + "/hostile.abf", arbre);

    // The diagram's title block, a phase and a flow label.
    std::string diagramme = orv::test::genererDiagramme(4, 2);
    diagramme = remplacer(diagramme, "\r\nGEN-DGE\r\n", std::string("\r\n") + IMAGE + "\r\n");
    diagramme = remplacer(diagramme, "Phase 1\r\n", std::string(SCRIPT) + "\r\n");
    diagramme = remplacer(diagramme, "Flux 0\r\n", std::string(FIN_SVG) + "\r\n");
    ecrire(dossier + "/hostile.dge", diagramme);

    // The flowchart goes into the "sous" subfolder, so a nested page is checked too; an actor's
    // link becomes a javascript: target.
    std::string logigramme = orv::test::genererLogigramme(4, 2);
    logigramme = remplacer(logigramme, "\r\nLG-GEN-4\r\n", std::string("\r\n") + FIN_SVG + "\r\n");
    logigramme = remplacer(logigramme, "Acteur 1\r\n", std::string(SCRIPT) + "\r\n");
    logigramme = remplacer(logigramme, "roles/acteur2.html", "javascript:alert(1)");
    logigramme = remplacer(logigramme, "Fiche de poste", IMAGE);
    ecrire(dossier + "/sous/hostile.lgm", logigramme);
}

// The pages of a site.
QStringList pages(const QString& sortie) {
    QStringList r;
    // Recursive and limited to *.html files, so style sheets and scripts are not counted as pages.
    QDirIterator it(sortie, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) r << it.next();
    return r;
}

// What is wrong with the tags of a page: an event handler or a style attribute, a style or
// inline script element, a link to anything but the site, http, https or mailto.
QStringList fautesDesBalises(const QString& html) {
    QStringList fautes;
    // Matches an opening or self-closing tag whose attributes are bare or double-quoted; capture 1
    // is the name, capture 2 the attribute list.
    static const QRegularExpression balise(QStringLiteral("<([a-zA-Z][a-zA-Z0-9-]*)((?:\\s+[^\\s=/>]+(?:=\"[^\"]*\")?)*)\\s*/?>"));
    // Splits the attribute list into a name and an optional double-quoted value.
    static const QRegularExpression attribut(QStringLiteral("([^\\s=/>]+)(?:=\"([^\"]*)\")?"));
    // Allowed link starts, in any letter case: an anchor "#m-" followed by digits, http or https,
    // mailto, or a relative "./" or "../".
    static const QRegularExpression permis(QStringLiteral("^(#m-\\d+|https?://|mailto:|\\.\\.?/)"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (auto it = balise.globalMatch(html); it.hasNext();) {
        const auto b = it.next();
        const QString nom = b.captured(1).toLower();
        // Any style element is a fault; a script element only when it has no src attribute, that
        // is, when it holds code of its own.
        if (nom == QLatin1String("style")) fautes << b.captured(0);
        if (nom == QLatin1String("script") && !b.captured(2).contains(QLatin1String(" src=\""))) fautes << b.captured(0);
        for (auto a = attribut.globalMatch(b.captured(2)); a.hasNext();) {
            const auto m = a.next();
            const QString n = m.captured(1).toLower();
            // An attribute starting with "on" (onclick, onerror) or a style attribute puts the
            // whole tag in the list.
            if (n.startsWith(QLatin1String("on")) || n == QLatin1String("style")) fautes << b.captured(0);
            // A link value must match the allowed starts or be a data:image/ URL, which lets
            // pictures embedded in the page through; an empty value matches neither.
            if ((n == QLatin1String("href") || n == QLatin1String("src") || n == QLatin1String("xlink:href")) &&
                !permis.match(m.captured(2)).hasMatch() && !m.captured(2).startsWith(QLatin1String("data:image/")))
                fautes << b.captured(0);
        }
    }
    // Every "<" left is a tag's: none of the texts opened one.
    return fautes;
}

// Publishes the three hostile documents, then checks each page for raw hostile text, the security
// policy, tag faults and javascript: links.
TEST(SitePublication, TextesHostilesEchappesPartout) {
    QTemporaryDir dossier, sortie;
    ecrireHostiles(dossier.path());
    const Execution e = publier(dossier.path(), sortie.path());
    EXPECT_EQ(e.code, 0) << e.erreur.toStdString();
    const QStringList liste = pages(sortie.path());
    // hostile.abf, hostile.dge and sous/hostile.lgm each give a page, plus index.html.
    ASSERT_EQ(liste.size(), 4);  // three documents and the index
    QByteArray tout;
    for (const QString& page : liste) {
        const QByteArray octets = lire(page);
        tout += octets;
        const QString html = QString::fromUtf8(octets);
        // "<img", "<script>" and "alert(1)</" also catch texts whose escaping stopped partway.
        for (const char* t : {SCRIPT, IMAGE, FIN_SVG, "<img", "alert(1)</", "<script>"})
            EXPECT_FALSE(octets.contains(t)) << page.toStdString() << " : " << t;
        // The policy allows nothing by default and scripts and styles only from the site itself,
        // which is why inline scripts and styles count as faults.
        EXPECT_TRUE(octets.contains("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
                                    "script-src 'self'; style-src 'self';"))
            << page.toStdString();
        EXPECT_EQ(fautesDesBalises(html), QStringList()) << page.toStdString();
        // Only a page that contains "javascript:" at all is searched for it as an href value,
        // blanks allowed after the quote.
        EXPECT_FALSE(html.contains(QLatin1String("javascript:"), Qt::CaseInsensitive) &&
                     html.contains(QRegularExpression(QStringLiteral("href=\"\\s*javascript:"),
                                                      QRegularExpression::CaseInsensitiveOption)))
            << page.toStdString();
    }
    // The texts are there, escaped, in text and attributes.
    EXPECT_TRUE(tout.contains("X &lt;script&gt;alert(1)&lt;/script&gt;"));
    EXPECT_TRUE(tout.contains("X &quot;&gt;&lt;img src=x onerror=alert(1)&gt;"));
    EXPECT_TRUE(tout.contains("X &lt;/svg&gt;"));
    // Comments land in a data attribute, escaped there as well.
    EXPECT_TRUE(tout.contains("data-commentaire=\"X &lt;script&gt;"));
    // The refused targets are texts whose title says why.
    EXPECT_TRUE(tout.contains("<span class=\"orv-refuse\" title=\"Adresse non suivie"));
    // The search index holds no character that could end its script.
    const QByteArray recherche = lire(sortie.path() + "/orvanne/recherche.js");
    ASSERT_FALSE(recherche.isEmpty());
    EXPECT_FALSE(recherche.contains('<'));
    EXPECT_FALSE(recherche.contains('>'));
    EXPECT_TRUE(recherche.contains("X \\u003cscript\\u003ealert(1)\\u003c/script\\u003e"));
}

TEST(SitePublication, StatutsDeSortie) {
    QTemporaryDir dossier, sortie;
    // Status 2 when the folder to publish does not exist.
    EXPECT_EQ(publier(dossier.path() + "/absent", sortie.path()).code, 2);
    ecrire(dossier.path() + "/a.abf", orv::test::genererArbre(3));
    // A site where a file stands.
    ecrire(sortie.path() + "/fichier", "x");
    // Status 2 when a file stands where the site folder should be.
    EXPECT_EQ(publier(dossier.path(), sortie.path() + "/fichier").code, 2);
    EXPECT_EQ(publier(dossier.path(), sortie.path() + "/site").code, 0);
    // A document that cannot be read does not stop the others; the index lists it with the message.
    ecrire(dossier.path() + "/Casse.ABF", "<ABF>\r\n<TITLE>\r\n");
    const Execution e = publier(dossier.path(), sortie.path() + "/site");
    // Status 1: the site is published, but one document could not be read.
    EXPECT_EQ(e.code, 1);
    const QString index = QString::fromUtf8(lire(sortie.path() + "/site/index.html"));
    EXPECT_TRUE(index.contains(QLatin1String("<section class=\"orv-illisibles\">")));
    EXPECT_TRUE(index.contains(QLatin1String("Casse.ABF")));
    // The message the tool gives is the one the index shows.
    const QString message = QString::fromUtf8(e.erreur).trimmed().section(QLatin1String(" : "), 1);
    ASSERT_FALSE(message.isEmpty());
    EXPECT_TRUE(index.contains(QString::fromStdString(echapperHtml(message.toStdString())))) << message.toStdString();
    // The unreadable document still gets a page of its own beside the readable one.
    EXPECT_TRUE(QFileInfo::exists(sortie.path() + "/site/Casse.ABF.html"));
    EXPECT_TRUE(QFileInfo::exists(sortie.path() + "/site/a.abf.html"));
}

// A second publication rewrites only the pages whose document changed, removes the page and style
// sheet of a removed document, and rewrites the index.
TEST(SitePublication, PublierDeNouveau) {
    QTemporaryDir dossier, sortie;
    ecrire(dossier.path() + "/a.abf", orv::test::genererArbre(3));
    ecrire(dossier.path() + "/b.abf", orv::test::genererArbre(4));
    ecrire(dossier.path() + "/c/c.lgm", orv::test::genererLogigramme(3, 2));
    ASSERT_EQ(publier(dossier.path(), sortie.path()).code, 0);
    // Every page is dated a day back, so a rewritten page shows a later date while an untouched
    // one keeps exactly `avant`; setFileTime needs the file open for writing.
    const QDateTime avant = QDateTime::currentDateTime().addDays(-1);
    for (const QString& page : pages(sortie.path())) {
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(avant, QFileDevice::FileModificationTime));
    }
    // One changed, one gone.
    ecrire(dossier.path() + "/a.abf", orv::test::genererArbre(6));
    ASSERT_TRUE(QFile::remove(dossier.path() + "/b.abf"));
    ASSERT_EQ(publier(dossier.path(), sortie.path()).code, 0);
    const auto date = [&](const char* page) { return QFileInfo(sortie.path() + "/" + page).lastModified(); };
    EXPECT_GT(date("a.abf.html"), avant);
    // c.lgm did not change, so its page keeps the old date.
    EXPECT_EQ(date("c/c.lgm.html"), avant);
    EXPECT_FALSE(QFileInfo::exists(sortie.path() + "/b.abf.html"));
    EXPECT_FALSE(QFileInfo::exists(sortie.path() + "/orvanne/dessins/b.abf.css"));
    EXPECT_TRUE(QFileInfo::exists(sortie.path() + "/orvanne/dessins/a.abf.css"));
    EXPECT_GT(date("index.html"), avant);
    const QByteArray index = lire(sortie.path() + "/index.html");
    EXPECT_FALSE(index.contains("b.abf.html"));
    EXPECT_TRUE(index.contains("c/c.lgm.html"));
    // The unchanged document is still searched.
    EXPECT_TRUE(lire(sortie.path() + "/orvanne/recherche.js").contains("\"c/c.lgm.html\""));
}

// A picture beyond the threshold goes to tiles of their own files that the page shows, the hot
// zones laid over them; a smaller one stays in the page; the tiles follow their document.
TEST(SitePublication, GrandeImageEnTuiles) {
    QTemporaryDir dossier, sortie;
    ecrire(dossier.path() + "/grand/a.lgm", orv::test::genererLogigramme(300, 6));
    ecrire(dossier.path() + "/b.abf", orv::test::genererArbre(3));
    orv::site::OptionsPublication options;
    // A threshold of 100 puts the large flowchart above it and the three-mission tree below it;
    // one thread.
    options.seuilTuiles = 100;
    options.fils = 1;
    ASSERT_EQ(orv::site::publierSite(dossier.path(), sortie.path(), options).statut, 0);

    // Tiles go under orvanne/tuiles, following the document's relative path.
    const QString tuiles = sortie.path() + "/orvanne/tuiles/grand/a.lgm";
    const QStringList fichiers = QDir(tuiles).entryList(QDir::Files);
    ASSERT_GE(fichiers.size(), 2);
    const QString page = QString::fromUtf8(lire(sortie.path() + "/grand/a.lgm.html"));
    EXPECT_TRUE(page.contains(QLatin1String("<div class=\"orv-tuiles\">")));
    // The page's own svg holds only the hot zones laid over the tiles.
    EXPECT_FALSE(page.contains(QLatin1String("<svg class=\"orv-dessin\"")));
    EXPECT_TRUE(page.contains(QLatin1String("<svg class=\"orv-dessin orv-zones-seules\"")));
    EXPECT_GE(page.count(QLatin1String("class=\"orv-zone ")), 100);
    EXPECT_EQ(fautesDesBalises(page), QStringList());
    // Every tile shown, each from its file, placed by the page's style sheet.
    const QString feuille = QString::fromUtf8(lire(sortie.path() + "/orvanne/dessins/grand/a.lgm.css"));
    // Each tile is an img with a class orv-tN-M, lazy loading, an empty alt and a relative src.
    static const QRegularExpression image(QStringLiteral(
        "<img class=\"orv-tuile (orv-t\\d+-\\d+)\" loading=\"lazy\" decoding=\"async\" alt=\"\" src=\"([^\"]+)\">"));
    QStringList montrees;
    for (auto it = image.globalMatch(page); it.hasNext();) {
        const auto m = it.next();
        // The src is resolved from the page's folder "grand" and made canonical, so "../" parts
        // collapse before the folder is compared with the tiles folder.
        const QString fichier = QFileInfo(sortie.path() + "/grand/" + m.captured(2)).canonicalFilePath();
        EXPECT_EQ(QFileInfo(fichier).absolutePath(), QFileInfo(tuiles).canonicalFilePath()) << m.captured(2).toStdString();
        montrees << QFileInfo(fichier).fileName();
        // With inline styles forbidden, each tile's position must come from a rule
        // ".orv-tN-M{left:" in the document's style sheet.
        EXPECT_TRUE(feuille.contains("." + m.captured(1) + "{left:")) << m.captured(1).toStdString();
        const QByteArray svg = lire(fichier);
        EXPECT_TRUE(svg.startsWith("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\""));
        EXPECT_TRUE(svg.contains("<text")) << m.captured(2).toStdString();
        EXPECT_FALSE(svg.contains("style=\""));
    }
    montrees.sort();
    QStringList ecrites = fichiers;
    ecrites.sort();
    // The sorted lists are equal only if each written tile is shown exactly once and no other file
    // is shown.
    EXPECT_EQ(montrees, ecrites);
    // The small one stays in its page.
    EXPECT_TRUE(lire(sortie.path() + "/b.abf.html").contains("<svg class=\"orv-dessin\""));
    EXPECT_FALSE(QFileInfo::exists(sortie.path() + "/orvanne/tuiles/b.abf"));

    // Made small, then gone: its tiles go.
    ecrire(dossier.path() + "/grand/a.lgm", orv::test::genererLogigramme(4, 2));
    ASSERT_EQ(orv::site::publierSite(dossier.path(), sortie.path(), options).statut, 0);
    EXPECT_FALSE(QFileInfo::exists(tuiles));
    EXPECT_TRUE(lire(sortie.path() + "/grand/a.lgm.html").contains("<svg class=\"orv-dessin\""));
    ecrire(dossier.path() + "/grand/a.lgm", orv::test::genererLogigramme(300, 6));
    ASSERT_EQ(orv::site::publierSite(dossier.path(), sortie.path(), options).statut, 0);
    EXPECT_TRUE(QFileInfo::exists(tuiles));
    ASSERT_TRUE(QFile::remove(dossier.path() + "/grand/a.lgm"));
    ASSERT_EQ(orv::site::publierSite(dossier.path(), sortie.path(), options).statut, 0);
    EXPECT_FALSE(QFileInfo::exists(tuiles));
    EXPECT_FALSE(QFileInfo::exists(sortie.path() + "/grand/a.lgm.html"));
}

// Link targets: a file named with another letter case, an executable script, a path outside the
// published folder, and another document whose page is linked instead.
TEST(SitePublication, FichiersReferencesCopies) {
    QTemporaryDir racine;
    const QString dossier = racine.path() + "/docs";
    std::string arbre = orv::test::genererArbre(8);
    arbre = remplacer(arbre, "proc2.lgm", "procedures/Manuel.PDF");
    arbre = remplacer(arbre, "http://intranet/doc2.html", "outil.sh");
    arbre = remplacer(arbre, "proc7.lgm", "../dehors.pdf");
    arbre = remplacer(arbre, "http://intranet/doc7.html", "autre.lgm");
    ecrire(dossier + "/plan.abf", arbre);
    ecrire(dossier + "/procedures/manuel.pdf", "%PDF-1.4\n");
    ecrire(dossier + "/outil.sh", "#!/bin/sh\necho\n");
    QFile(dossier + "/outil.sh").setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ecrire(racine.path() + "/dehors.pdf", "%PDF-1.4\n");
    ecrire(dossier + "/autre.lgm", orv::test::genererLogigramme(3, 2));
    const QString sortie = racine.path() + "/site";
    ASSERT_EQ(publier(dossier, sortie).code, 0);
    // The procedure found whatever its letter case, copied as it is on the disk.
    EXPECT_EQ(lire(sortie + "/procedures/manuel.pdf"), QByteArray("%PDF-1.4\n"));
    // outil.sh was made executable; it is not copied, and its link carries the "Programme" title
    // checked below.
    EXPECT_FALSE(QFileInfo::exists(sortie + "/outil.sh"));
    EXPECT_FALSE(QFileInfo::exists(racine.path() + "/site/../dehors.pdf.html"));
    const QString page = QString::fromUtf8(lire(sortie + "/plan.abf.html"));
    // Links to copied files and to other documents' pages are relative, starting with "./".
    EXPECT_TRUE(page.contains(QLatin1String("href=\"./procedures/manuel.pdf\""))) ;
    EXPECT_TRUE(page.contains(QLatin1String("href=\"./autre.lgm.html\"")));
    EXPECT_TRUE(page.contains(QLatin1String("title=\"Programme : jamais ouvert depuis le site\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("title=\"Fichier hors du dossier publié\"")));
}

// Publishes the shipped examples; the index links to each page with its path percent-encoded, "é"
// as its UTF-8 bytes %C3%A9.
TEST(SitePublication, ExemplesRelies) {
    QTemporaryDir sortie;
    ASSERT_EQ(publier(QStringLiteral(ORV_EXEMPLES), sortie.path()).code, 0);
    const QByteArray index = lire(sortie.path() + "/index.html");
    for (const char* page : {"Arbre%20minimal.abf.html", "Gestion%20des%20commandes.abf.html",
                             "Traitement%20des%20commandes.dge.html", "clients/R%C3%A9clamations.abf.html",
                             "commandes/Cycle-commande.lgm.html", "finances/Facturation.lgm.html"})
        EXPECT_TRUE(index.contains(page)) << page;
    // A task of the flowchart leads to the other flowchart's page; its actors stand in the pane.
    const QByteArray cycle = lire(sortie.path() + "/commandes/Cycle-commande.lgm.html");
    EXPECT_TRUE(cycle.contains("<a class=\"orv-zone orv-lien\" href=\"../finances/Facturation.lgm.html\""));
    EXPECT_TRUE(cycle.contains("<svg class=\"orv-dessin-panneau\""));
    const qsizetype panneau = cycle.indexOf("orv-dessin-panneau"), dessin = cycle.indexOf("class=\"orv-dessin\"");
    // The first actor zone after the start of the pane's svg comes before the main drawing, so the
    // actors sit in the pane.
    EXPECT_LT(cycle.indexOf("data-sorte=\"Acteur\"", panneau), dessin);
    // The tree's references and comments are on its missions.
    const QByteArray arbre = lire(sortie.path() + "/Gestion des commandes.abf.html");
    EXPECT_TRUE(arbre.contains("data-sorte=\"Mission\""));
    EXPECT_TRUE(arbre.contains("data-commentaire=\""));
    EXPECT_TRUE(arbre.contains("data-statut=\"Accéder : "));
    EXPECT_TRUE(lire(sortie.path() + "/Traitement des commandes.dge.html").contains("data-sorte=\"Processus\""));
    EXPECT_FALSE(lire(sortie.path() + "/orvanne/orvanne.js").isEmpty());
    EXPECT_FALSE(lire(sortie.path() + "/orvanne/orvanne.css").isEmpty());
}

// Documents published on several threads at once give the very site that one thread gives.
TEST(SitePublication, MemeSiteSurUnOuPlusieursFils) {
    QTemporaryDir dossier, un, plusieurs;
    for (int i = 0; i < 12; ++i) {
        const QString n = QString::number(i);
        switch (i % 3) {
            case 0: ecrire(dossier.path() + "/a" + n + ".abf", orv::test::genererArbre(20 + 7 * i)); break;
            case 1: ecrire(dossier.path() + "/s/d" + n + ".dge", orv::test::genererDiagramme(10 + 3 * i, 4)); break;
            default: ecrire(dossier.path() + "/s/l" + n + ".LGM", orv::test::genererLogigramme(10 + 3 * i, 4)); break;
        }
    }
    orv::site::OptionsPublication options;
    options.fils = 1;
    const orv::site::ResultatPublication r1 = orv::site::publierSite(dossier.path(), un.path(), options);
    options.fils = 4;
    const orv::site::ResultatPublication r4 = orv::site::publierSite(dossier.path(), plusieurs.path(), options);
    ASSERT_EQ(r1.statut, 0) << r1.erreur;
    ASSERT_EQ(r4.statut, 0) << r4.erreur;
    // pagesEcrites counts document pages only, not the index.
    EXPECT_EQ(r4.pagesEcrites, 12);
    QStringList fichiers = pages(un.path());
    fichiers << un.path() + "/orvanne/recherche.js";
    // Twelve pages, the index and the search index.
    ASSERT_EQ(fichiers.size(), 14);
    for (const QString& f : fichiers) {
        const QString relatif = QDir(un.path()).relativeFilePath(f);
        // Byte-for-byte equality means the output cannot depend on the order in which threads
        // finish.
        EXPECT_EQ(lire(f), lire(plusieurs.path() + "/" + relatif)) << relatif.toStdString();
    }
}

}  // namespace
