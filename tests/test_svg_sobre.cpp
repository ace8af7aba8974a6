// The lighter writing of SVG pictures: the same pixels in far fewer bytes, every text escaped.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDirIterator>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <memory>

#include "app/Parametres.h"
#include "app/TypesDocument.h"
#include "platform/Export.h"
#include "platform/SvgSobre.h"
#include "sortie/ImageDocument.h"
#include "view/DocumentVue.h"
#include "view/RegistreTypes.h"

namespace orv {
namespace {

// Wraps the body of a SvgAllege back in a root svg element whose viewBox and width/height all come
// from cadre, so the picture renders at one pixel per unit; a cadre of (0,0,400,100) gives
// viewBox="0 0 400 100" width="400" height="100", since arg fills every %3 and %4.
QByteArray svgEntier(const SvgAllege& svg) {
    const QRectF c = svg.cadre;
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"%1 %2 %3 %4\" width=\"%3\" height=\"%4\">")
               .arg(c.x())
               .arg(c.y())
               .arg(c.width())
               .arg(c.height())
               .toUtf8() +
           svg.interieur + "</svg>";
}

// The image is filled white before drawing so that transparent areas of the two compared
// renderings match; an invalid SVG is recorded as a failure but a white image is still returned.
QImage rendre(const QByteArray& svg, QSize taille) {
    QSvgRenderer rendu(svg);
    EXPECT_TRUE(rendu.isValid());
    QImage image(taille, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    rendu.render(&painter);
    return image;
}

// Every sample, drawn as the screen shows it, gives the same picture in far fewer bytes.
TEST(SvgSobre, ChaqueExempleDonneLaMemeImageEnMoinsDOctets) {
    // Each sample writes the same image.svg in this directory, which is removed when the test
    // ends.
    QTemporaryDir dossier;
    const std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    int vus = 0;
    // Every file under the samples tree is visited, and files for which typeDuChemin finds no type
    // are skipped.
    QDirIterator it(QStringLiteral(ORV_EXEMPLES), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const std::string chemin = it.next().toStdString();
        const DescriptionType* type = typeDuChemin(chemin);
        if (type == nullptr) continue;
        SCOPED_TRACE(chemin);
        std::unique_ptr<DocumentVue> document = creerDocument(type->kind());
        ASSERT_TRUE(document);
        // Display parameters are given before ouvrir, with the same default Parametres passed
        // again to the export.
        document->prendreParametresAffichage(Parametres{});
        ASSERT_TRUE(document->ouvrir(chemin, *mesure).ok);
        const std::string sortie = dossier.filePath(QStringLiteral("image.svg")).toStdString();
        std::string erreur;
        // The export writes an SVG drawn with the screen appearance, and the error text is printed
        // when it fails.
        ASSERT_TRUE(exporterDocument(*document, sortie, true, *mesure, Parametres{}, erreur, 1.0, nullptr,
                                     ApparenceImage::Ecran))
            << erreur;
        QFile fichier(QString::fromStdString(sortie));
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        const QByteArray brut = fichier.readAll();
        const std::optional<SvgAllege> allege = allegerSvg(brut);
        ASSERT_TRUE(allege);
        // Only the body is measured, without the root element that svgEntier adds: a raw file of
        // 30000 bytes needs a body under 10000.
        EXPECT_LT(allege->interieur.size() * 3, brut.size()) << allege->interieur.size() << " / " << brut.size();
        // The frame's width and height are truncated to whole pixels, and an empty frame stops the
        // sample before any rendering.
        const QSize taille(int(allege->cadre.width()), int(allege->cadre.height()));
        ASSERT_FALSE(taille.isEmpty());
        // Both files are drawn at the same size, so QImage equality compares them pixel by pixel.
        const QImage avant = rendre(brut, taille), apres = rendre(svgEntier(*allege), taille);
        EXPECT_TRUE(avant == apres);
        ++vus;
    }
    // At least five recognised samples are required, so that a wrong samples path cannot pass with
    // an empty loop.
    EXPECT_GE(vus, 5);
}

// Builds an in-memory SVG with QSvgGenerator that holds one text, one rectangle and a title, so
// the hostile string can be put either in the text or in the title.
QByteArray dessinHostile(const QString& texte, const QString& titre) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QSvgGenerator generateur;
    generateur.setOutputDevice(&tampon);
    generateur.setViewBox(QRect(0, 0, 400, 100));
    generateur.setTitle(titre);
    QPainter painter(&generateur);
    painter.drawText(QPointF(10, 50), texte);
    painter.drawRect(5, 5, 20, 20);
    return octets;
}

// Texts that would end the picture or start a script come out as text; a picture in which
// they stand unescaped (Qt writes its title as it is given) is refused, never passed on.
TEST(SvgSobre, TextesHostilesEchappes) {
    // The string mixes a root closer, a script, all three quote kinds, an entity already written
    // as &amp; and an element with an event attribute.
    const QString hostile = QStringLiteral("</svg><script>window.x=1</script> \"'` &amp; <img src=x onerror=y>");
    // With the hostile string as title, the input must be refused rather than cleaned.
    EXPECT_FALSE(allegerSvg(dessinHostile(hostile, hostile)));
    const std::optional<SvgAllege> allege = allegerSvg(dessinHostile(hostile, QStringLiteral("titre")));
    ASSERT_TRUE(allege);
    const QByteArray& t = allege->interieur;
    EXPECT_FALSE(t.contains("<script")) << t.constData();
    EXPECT_FALSE(t.contains("</svg")) << t.constData();
    EXPECT_FALSE(t.contains("<img")) << t.constData();
    // Markup in the text stays as entities, and the literal &amp; becomes &amp;amp; instead of
    // turning back into a bare ampersand.
    EXPECT_TRUE(t.contains("&lt;/svg&gt;&lt;script&gt;")) << t.constData();
    EXPECT_TRUE(t.contains("&amp;amp;")) << t.constData();
    EXPECT_EQ(allege->cadre, QRectF(0, 0, 400, 100));
    // The text reads back whole.
    QXmlStreamReader lecteur(svgEntier(*allege));
    // Text nodes are joined as they are read, so a split or a lost character would show up as a
    // mismatch with the original string.
    QString lu;
    while (!lecteur.atEnd())
        if (lecteur.readNext() == QXmlStreamReader::Characters) lu += lecteur.text();
    EXPECT_FALSE(lecteur.hasError());
    EXPECT_EQ(lu, hostile);
}

TEST(SvgSobre, CeQuiNEstPasUneImageSvgEstRefuse) {
    // Refused inputs: empty, a cut-off tag, the wrong root, unbalanced groups, two roots, and
    // binary bytes.
    for (const QByteArray entree : {QByteArray(), QByteArray("<svg"), QByteArray("<html/>"),
                                    QByteArray("<svg><g></svg>"), QByteArray("<svg/><svg/>"),
                                    QByteArray("\x00\x01\xff\xfe", 4)})
        EXPECT_FALSE(allegerSvg(entree)) << entree.toHex().constData();
    // A well-formed root with no viewBox is accepted; its empty nested groups are dropped and its
    // frame stays empty.
    const std::optional<SvgAllege> vide = allegerSvg("<svg xmlns=\"http://www.w3.org/2000/svg\"><g><g/></g></svg>");
    ASSERT_TRUE(vide);
    EXPECT_FALSE(vide->interieur.contains("<g><g"));
    EXPECT_TRUE(vide->cadre.isEmpty());
}

// Elements that follow each other with the same state share one group, whatever groups
// held them; what an element does not draw with (a font on a line, a pen on a text without
// stroke) does not part them; transforms compose.
QByteArray entreeEtats() {
    // The title, desc and empty defs come before the drawing, and the groups differ in attributes
    // their elements do not draw with, in a style attribute that overrides the group stroke, and
    // in nested transforms.
    return         "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><title>t</title><desc>d</desc><defs>\n</defs>"
        "<g fill=\"none\" stroke=\"black\">\n"
        "<g stroke=\"#ff0000\" transform=\"matrix(1,0,0,1,0,0)\" font-size=\"12\"><rect x=\"1\" stroke=\"#ff0000\"/></g>\n"
        "<g stroke=\"#ff0000\" font-size=\"9\"><rect x=\"2\" fill=\"none\"/></g>\n"
        "<g stroke=\"#0000ff\"><rect x=\"3\" style=\"stroke:#00ff00; fill-opacity:1\"/></g>\n"
        "<g stroke=\"#ff0000\" stroke-width=\"3\" font-size=\"12\"><text fill=\"#000000\" stroke=\"none\" xml:space=\"preserve\" x=\"4\"> a  b </text>"
        "<text fill=\"black\" stroke=\"none\" x=\"5\" font-size=\"12\">c</text></g>\n"
        "<g transform=\"translate(5,0)\"><g transform=\"scale(2)\"><g><rect x=\"6\"/></g></g></g>"
        "</g></svg>";
}

// Rects 1 and 2 share one red group despite different font sizes; rect 3 takes green from its
// style; the texts have no stroke, so the red stroke-width is dropped; rect 6 takes the composed
// transforms and the outer black stroke.
TEST(SvgSobre, ElementsDeMemeEtatGroupes) {
    const std::optional<SvgAllege> allege = allegerSvg(entreeEtats());
    ASSERT_TRUE(allege);
    const std::string communes =
        "<g fill=\"none\" fill-rule=\"evenodd\" stroke-miterlimit=\"2\" font-family=\"Liberation Sans\">";
    EXPECT_EQ(allege->interieur.toStdString(),
              communes + "<g stroke=\"#ff0000\" stroke-miterlimit=\"4\"><rect x=\"1\"/><rect x=\"2\"/></g>"
                         "<g stroke=\"#00ff00\" stroke-miterlimit=\"4\"><rect x=\"3\"/></g>"
                         "<g fill=\"black\" font-family=\"\" font-size=\"12\"><text xml:space=\"preserve\" x=\"4\"> a  b </text><text x=\"5\">c</text></g>"
                         "<g transform=\"translate(5,0) scale(2)\" stroke=\"black\" stroke-miterlimit=\"4\"><rect x=\"6\"/></g></g>");
}

// The states as classes of one style sheet, shared by the pictures that use it; a value a rule
// could not carry stays an attribute.
TEST(SvgSobre, EtatsEnClassesPartagees) {
    // One ClassesEtats is given to each call, so the classes it numbers are shared by the pictures
    // that use it.
    ClassesEtats classes;
    const std::optional<SvgAllege> allege = allegerSvg(entreeEtats(), &classes);
    ASSERT_TRUE(allege);
    const std::string communes =
        "<g fill=\"none\" fill-rule=\"evenodd\" stroke-miterlimit=\"2\" font-family=\"Liberation Sans\">";
    const std::string attendu =
        communes + "<g class=\"orv-g1\"><rect x=\"1\"/><rect x=\"2\"/></g>"
                   "<g class=\"orv-g2\"><rect x=\"3\"/></g>"
                   "<g class=\"orv-g3\" font-family=\"\"><text xml:space=\"preserve\" x=\"4\"> a  b </text><text x=\"5\">c</text></g>"
                   "<g transform=\"translate(5,0) scale(2)\" class=\"orv-g4\"><rect x=\"6\"/></g></g>";
    EXPECT_EQ(allege->interieur.toStdString(), attendu);
    // font-family stays on the element because its empty value is not carried by a rule, and
    // font-size gains a px unit in the sheet.
    const std::string feuille = ".orv-g1{stroke:#ff0000;stroke-miterlimit:4;}\n.orv-g2{stroke:#00ff00;stroke-miterlimit:4;}\n"
                                ".orv-g3{fill:black;font-size:12px;}\n.orv-g4{stroke:black;stroke-miterlimit:4;}\n";
    EXPECT_EQ(classes.feuille(), feuille);
    // A second identical picture reuses the existing classes: both its body and the sheet stay
    // unchanged, with no duplicate rules.
    const std::optional<SvgAllege> encore = allegerSvg(entreeEtats(), &classes);
    ASSERT_TRUE(encore);
    EXPECT_EQ(encore->interieur.toStdString(), attendu);
    EXPECT_EQ(classes.feuille(), feuille);
}

}  // namespace
}  // namespace orv
