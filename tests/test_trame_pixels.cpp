// The level of detail of far-out paints: parts thinner than two pixels become pixels of a
// raster put on the surface as one picture; the overviews of large diagrams and flowcharts
// then show every element without drawing it as a shape.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Parametres.h"
#include "diagramme/DocumentDiagramme.h"
#include "logigramme/DocumentLogigramme.h"
#include "platform/Export.h"
#include "support/generateur_diagramme.h"
#include "support/generateur_logigramme.h"
#include "view/Mapping.h"
#include "view/SurfaceEnregistreuse.h"
#include "view/TramePixels.h"

using namespace orv;

namespace {

constexpr Couleur ROUGE = rgb(255, 0, 0);

// The bytes written to a file of a temporary folder; its path.
std::string fichier(const std::string& octets, const std::string& nom) {
    static QTemporaryDir dossier;
    const std::string chemin = dossier.filePath(QString::fromStdString(nom)).toStdString();
    std::ofstream(chemin, std::ios::binary) << octets;
    return chemin;
}

// Ten logical units a pixel, the painted area 100 x 100 pixels.
Mapping dixParPixel() {
    Mapping m;
    m.fenetreEtendue = {1000, 1000};
    m.viewportEtendue = {100, 100};
    return m;
}

TEST(TramePixels, SeulesLesPartiesDeMoinsDeDeuxPixelsDeTraversSontPrises) {
    struct Cas {
        RectL boite;
        bool prise;
    };
    const Cas cas[] = {
        {{0, 0, 1000, 5}, true},     // 100 x 0.5 pixels: a line
        {{0, 0, 5, 1000}, true},     // a column
        {{0, 0, 19, 25}, true},      // 1.9 pixels wide
        {{0, 0, 20, 20}, false},     // 2 x 2 pixels: drawn as a shape
        {{0, 0, 30, 30}, false},     // 3 x 3
        {{30, 30, 0, 0}, false},     // corners in any order
        {{30, 0, 0, 10}, true},
    };
    for (const Cas& c : cas) {
        TramePixels trame(dixParPixel(), {0, 0, 100, 100});
        EXPECT_EQ(trame.absorber(c.boite, ROUGE), c.prise) << c.boite.gauche << "," << c.boite.haut << ","
                                                           << c.boite.droite << "," << c.boite.bas;
        EXPECT_EQ(trame.sousSeuil(c.boite), c.prise);
    }
    // A segment of a pen wider than a pixel on the device stays a shape.
    TramePixels trame(dixParPixel(), {0, 0, 100, 100});
    EXPECT_TRUE(trame.absorberSegment({0, 0}, {1000, 0}, 3, ROUGE));
    EXPECT_FALSE(trame.absorberSegment({0, 0}, {1000, 0}, 30, ROUGE));
    // An area larger than any screen has no raster: every part is drawn.
    TramePixels geante(dixParPixel(), {0, 0, 5000, 5000});
    EXPECT_FALSE(geante.absorber({0, 0, 1000, 5}, ROUGE));
    EXPECT_FALSE(geante.sousSeuil({0, 0, 1000, 5}));
}

TEST(TramePixels, LesPixelsPrisVontSurLaSurfaceEnUneImage) {
    TramePixels trame(dixParPixel(), {0, 0, 100, 100});
    EXPECT_TRUE(trame.vide());
    ASSERT_TRUE(trame.absorber({100, 100, 500, 104}, ROUGE));  // pixels 10 to 50 of row 10
    ASSERT_TRUE(trame.absorber({-500, 200, 2000, 203}, NOIR));  // cut to the area: row 20
    ASSERT_TRUE(trame.absorber({5000, 5000, 6000, 5001}, NOIR));  // outside: nothing to show
    EXPECT_FALSE(trame.vide());
    SurfaceImage image(100, 100);
    trame.vider(image);
    EXPECT_TRUE(trame.vide());
    EXPECT_EQ(image.pixel(10, 10), ROUGE);
    EXPECT_EQ(image.pixel(50, 10), ROUGE);
    EXPECT_EQ(image.pixel(51, 10), BLANC);
    EXPECT_EQ(image.pixel(9, 10), BLANC);
    EXPECT_EQ(image.pixel(10, 11), BLANC);
    EXPECT_EQ(image.pixel(0, 20), NOIR);
    EXPECT_EQ(image.pixel(99, 20), NOIR);
    // Emptied: a second picture puts nothing more.
    SurfaceImage seconde(100, 100);
    trame.vider(seconde);
    EXPECT_EQ(seconde.pixel(10, 10), BLANC);

    // Any other surface gets each run of one colour as a filled rectangle.
    ASSERT_TRUE(trame.absorber({100, 100, 500, 104}, ROUGE));
    ASSERT_TRUE(trame.absorber({600, 100, 700, 104}, NOIR));
    SurfaceEnregistreuse enregistree;
    trame.vider(enregistree);
    const auto rectangles = enregistree.lignesContenant("rectangle ");
    ASSERT_EQ(rectangles.size(), 2u);
    EXPECT_EQ(rectangles[0].rfind("rectangle 10,10,51,11", 0), 0u) << rectangles[0];
    EXPECT_EQ(rectangles[1].rfind("rectangle 60,10,71,11", 0), 0u) << rectangles[1];
}

// Whatever the number of colours and the order of the parts, thin or thick, cut by the area or
// not, every pixel shows the colour of the last part taken over it.
TEST(TramePixels, LaDernierePartiePriseDonneSaCouleurAuPixel) {
    for (const int nbCouleurs : {3, 255, 256, 700}) {
        TramePixels trame(dixParPixel(), {0, 0, 100, 100});
        std::vector<Couleur> attendu(100 * 100, BLANC);
        std::uint32_t graine = 12345;
        auto hasard = [&](std::uint32_t n) {
            graine = graine * 1103515245u + 12345u;
            return (graine >> 8) % n;
        };
        for (int k = 0; k < 3000; ++k) {
            // Pixel-aligned corners (ten units a pixel), some outside the area; thin and thick.
            const std::int32_t g = std::int32_t(hasard(120)) - 10, h = std::int32_t(hasard(120)) - 10;
            const std::int32_t d = g + std::int32_t(hasard(k % 3 == 0 ? 40 : 2)), b = h + std::int32_t(hasard(k % 3 == 1 ? 40 : 2));
            const std::int32_t n = std::int32_t(hasard(std::uint32_t(nbCouleurs)));
            const Couleur c = rgb(n % 256, (n / 256) * 60, 7);
            trame.prendre({10 * g, 10 * h, 10 * d, 10 * b}, c);
            for (std::int32_t j = std::max(h, 0); j <= std::min(b, 99); ++j)
                for (std::int32_t i = std::max(g, 0); i <= std::min(d, 99); ++i) attendu[std::size_t(j * 100 + i)] = c;
        }
        SurfaceImage image(100, 100);
        trame.vider(image);
        int differents = 0;
        for (std::int32_t j = 0; j < 100; ++j)
            for (std::int32_t i = 0; i < 100; ++i) differents += image.pixel(i, j) != attendu[std::size_t(j * 100 + i)];
        EXPECT_EQ(differents, 0) << nbCouleurs << " couleurs";
    }
}

// The overview of a large document painted as the window paints it, 1280 x 800.
template <class Document>
EtatVue vueEnsemble(Document& document, std::int32_t largeur) {
    EtatVue vue;
    vue.changerZoom(0);
    vue.lLargeurZone = vue.lLargeurFenetre = largeur;
    vue.lHauteurZone = 800;
    vue.bVue = true;
    document.calculerRectangleVue(vue);
    return vue;
}

ContexteDessin contexteEcran(Surface& mesure) {
    ContexteDessin c;
    c.parametres = &parametres();
    c.surfaceMesure = &mesure;
    return c;
}

TEST(TramePixels, LaVueDEnsembleDUnGrandDiagrammeMontreChaqueProcessus) {
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    DocumentDiagramme document;
    ASSERT_TRUE(document.ouvrir(fichier(test::genererDiagramme(20000, 20), "grand.dge"), *mesure).ok);
    const EtatVue vue = vueEnsemble(document, 1280);
    SurfaceImage image(1280, 800);
    document.peindre(image, vue, vue, {0, 0, 1280, 800}, contexteEcran(*mesure));
    const Mapping m = document.mapping(vue);
    const Diagramme& d = document.diagramme;
    for (std::int32_t i = 1; i <= d.tProcessus.taille(); i += 997) {
        const Processus& p = d.tProcessus[i];
        const PointL pixel = m.versPhysique({p.lX + d.lLargeurProcessus / 2, p.lY});
        EXPECT_NE(image.pixel(pixel.x, pixel.y), BLANC) << "processus " << i;
    }
    // None of them was drawn as a shape.
    SurfaceEnregistreuse formes;
    document.peindre(formes, vue, vue, {0, 0, 1280, 800}, contexteEcran(*mesure));
    EXPECT_LT(formes.lignesContenant("polygone").size() + formes.lignesContenant("ellipse").size(), 10u);
}

TEST(TramePixels, LaVueDEnsembleDUnGrandLogigrammeMontreChaqueTache) {
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    DocumentLogigramme document;
    ASSERT_TRUE(document.ouvrir(fichier(test::genererLogigramme(20000, 20), "grand.lgm"), *mesure).ok);
    EtatVue vue = vueEnsemble(document, 1000);
    SurfaceImage image(1000, 800);
    document.peindre(image, vue, vue, {0, 0, 1000, 800}, contexteEcran(*mesure));
    const Mapping m = document.mapping(vue);
    const Logigramme& l = document.logigramme;
    for (std::int32_t i = 1; i <= l.tTaches.taille(); i += 997) {
        const Tache& t = l.tTaches[i];
        const PointL pixel = m.versPhysique({t.lX + l.lLargeurTache / 2, t.lY});
        EXPECT_NE(image.pixel(pixel.x, pixel.y), BLANC) << "tâche " << i;
    }
    SurfaceEnregistreuse formes;
    document.peindre(formes, vue, vue, {0, 0, 1000, 800}, contexteEcran(*mesure));
    EXPECT_LT(formes.lignesContenant("polygone").size() + formes.lignesContenant("ellipse").size(), 10u);
}

}  // namespace
