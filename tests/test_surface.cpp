// The drawing surface over Qt: mapping, classic pixel conventions, texts, inverting mode,
// clipping, state stack, file output; and the recording surface.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <limits>

#include "app/Echec.h"
#include "platform/EcriturePng.h"
#include "platform/Export.h"
#include "platform/SurfaceQt.h"
#include "view/EtatVue.h"
#include "view/Mapping.h"
#include "view/Outils.h"
#include "view/SurfaceEnregistreuse.h"

using namespace orv;

namespace {

constexpr Couleur ROUGE = rgb(255, 0, 0);
constexpr Couleur VERT = rgb(0, 255, 0);
constexpr Couleur BLEU = rgb(0, 0, 255);

// round(n / d) with halves to even, in integers.
std::int64_t arrondiExact(std::int64_t n, std::int64_t d) {
    // Making the divisor positive by negating both terms keeps the quotient's sign, so the
    // remaining steps can assume d > 0.
    if (d < 0) n = -n, d = -d;
    // C++ division truncates toward zero. For example, n = -7, d = 2 gives q = -3, r = -1; the
    // next line turns this into the floor, q = -4, r = 1, so r always lies in 0..d-1.
    std::int64_t q = n / d, r = n % d;
    if (r < 0) r += d, q -= 1;
    // Rounds up when the remainder is above half, or exactly half with an odd quotient. For n =
    // 95, d = 10: q = 9, r = 5, 2r == d and q is odd, so 10. For n = 285, d = 10: q = 28, r = 5
    // and q is even, so it stays 28.
    if (2 * r > d || (2 * r == d && (q % 2 != 0))) ++q;
    return q;
}

// The window extent is fixed at 10 and the viewport extent is 10 + indice, so the scale is (10 +
// indice) / 10: indice 19 gives 2.9, 10 gives 2.0, 7 gives 1.7 and -5 gives 0.5. The window origin
// lands on the viewport origin.
void zoom(Surface& s, int indice, PointL origineViewport = {0, 0}, PointL origineFenetre = {0, 0}) {
    s.definirFenetre(origineFenetre, {10, 10});
    s.definirViewport(origineViewport, {10 + indice, 10 + indice});
}

// Counts exact colour matches over the inclusive bounds of the zone; QRect's right() and bottom()
// are left + width - 1 and top + height - 1.
int pixelsDeCouleur(const SurfaceImage& s, Couleur c, QRect zone) {
    int n = 0;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            if (s.pixel(x, y) == c) ++n;
    return n;
}

// Pixels where red dominates (antialiased red text).
int pixelsRougeatres(const SurfaceImage& s, QRect zone) {
    int n = 0;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x) {
            const Couleur c = s.pixel(x, y);
            // The 60-step margin counts antialiased edge pixels only when red clearly dominates
            // both other channels, so grey or white pixels never count.
            if (rougeDe(c) > vertDe(c) + 60 && rougeDe(c) > bleuDe(c) + 60) ++n;
        }
    return n;
}

// Bounding box of the pixels that are not white (empty when none).
QRect encre(const QImage& image, QRect zone = QRect()) {
    // A null QRect stands for the whole image, so callers can omit the zone.
    if (zone.isNull()) zone = image.rect();
    // x1 stays -1 when no pixel has ink, and that is what selects the empty QRect on return.
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = -1, y1 = -1;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

// Number of separate bands of rows holding ink.
int bandesDEncre(const QImage& image, QRect zone) {
    int bandes = 0;
    bool dansBande = false;
    for (int y = zone.top(); y <= zone.bottom(); ++y) {
        bool encreSurLigne = false;
        // The scan of a row stops at its first ink pixel, since one is enough to mark the row.
        for (int x = zone.left(); x <= zone.right() && !encreSurLigne; ++x)
            encreSurLigne = (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        // A band is counted on each change from a blank row to an inked row, so consecutive inked
        // rows make a single band.
        if (encreSurLigne && !dansBande) ++bandes;
        dansBande = encreSurLigne;
    }
    return bandes;
}

// Turns each cut line into "[text]" from its byte range debut..fin in t, so a whole cutting result
// can be compared as one string, empty lines showing as "[]".
std::string lignesEnTexte(std::string_view t, const std::vector<LigneCoupee>& lignes) {
    std::string s;
    for (const auto& l : lignes) s += "[" + std::string(t.substr(l.debut, l.fin - l.debut)) + "]";
    return s;
}

}  // namespace

// ---- Mapping ----------------------------------------------------------------------------

TEST(Mapping, ChaqueZoomSuitLaFormuleEtLesAllersRetoursSontStables) {
    const PointL originesViewport[] = {{0, 0}, {37, -12}, {-500, 251}};
    const PointL originesFenetre[] = {{0, 0}, {13, -7}};
    // i runs over scales 0.1 to 2.9. An extent of zero (i = -10) is left to the next test.
    for (int i = -9; i <= 19; ++i) {
        for (PointL ov : originesViewport) {
            for (PointL of : originesFenetre) {
                Mapping m;
                m.fenetreOrigine = of;
                m.fenetreEtendue = {10, 10};
                m.viewportOrigine = ov;
                m.viewportEtendue = {10 + i, 10 + i};
                for (int x = -3000; x <= 3000; x += 1) {
                    const PointL p = m.versPhysique({x, -x});
                    // The expected pixel is (x - window origin) × viewport extent / window extent,
                    // rounded half to even, plus the viewport origin. It is computed in 64 bits so
                    // that the product cannot wrap.
                    ASSERT_EQ(p.x, arrondiExact(std::int64_t(x - of.x) * (10 + i), 10) + ov.x) << "zoom " << i << " x " << x;
                    ASSERT_EQ(p.y, arrondiExact(std::int64_t(-x - of.y) * (10 + i), 10) + ov.y) << "zoom " << i << " x " << x;
                    // Pixel -> logical -> pixel settles after one trip and moves by less than
                    // half a logical unit.
                    const PointL l = m.versLogique({x, x});
                    // p2 is a pixel that some logical point reaches; mapping it back to logical
                    // and out again must give the same pixel.
                    const PointL p2 = m.versPhysique(l);
                    ASSERT_EQ(m.versPhysique(m.versLogique(p2)), p2) << "zoom " << i << " x " << x;
                    // The tolerance is half a logical unit in pixels, scale / 2 = (10 + i) / 20,
                    // plus half a pixel for rounding. At i = 19 that is 1.45 + 0.5.
                    ASSERT_LE(std::abs(p2.x - x), (10 + i) / 20.0 + 0.5);
                    // When the scale is 1 or more, every logical point has its own pixel, so
                    // logical → pixel → logical gives the point back exactly.
                    if (i >= 0) {
                        ASSERT_EQ(m.versLogique(m.versPhysique({x, x})), (PointL{x, x}));
                    }
                    // When the scale is 1 or less, every pixel is reached by some logical point,
                    // so pixel → logical → pixel gives the pixel back exactly.
                    if (i <= 0) {
                        ASSERT_EQ(p2, (PointL{x, x}));
                    }
                }
            }
        }
    }
}

TEST(Mapping, LesDemiesVontAuPairEtLesEtenduesNullesNeCassentRien) {
    Mapping m;
    m.fenetreEtendue = {10, 10};
    m.viewportEtendue = {19, 19};
    // Scale 1.9: 5 × 19 / 10 = 9.5 rounds to the even 10, and 15 × 19 / 10 = 28.5 rounds to the
    // even 28.
    EXPECT_EQ(m.versPhysique({5, 15}), (PointL{10, 28}));  // 9.5 -> 10, 28.5 -> 28
    // A zero viewport extent sends every point to the origin in both directions; a zero window
    // extent, checked next, does the same without a division fault.
    m.viewportEtendue = {0, 0};
    EXPECT_EQ(m.versPhysique({123, 456}), (PointL{0, 0}));
    EXPECT_EQ(m.versLogique({123, 456}), (PointL{0, 0}));
    m.viewportEtendue = {1, 1};
    m.fenetreEtendue = {0, 0};
    EXPECT_EQ(m.versPhysique({123, 456}), (PointL{0, 0}));
    m.fenetreEtendue = {1, 1};
    // With the viewport origin at the int32 limits and offsets of two billion, the result is
    // clamped to the int32 limits rather than wrapping.
    m.viewportOrigine = {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()};
    EXPECT_EQ(m.versPhysique({2'000'000'000, -2'000'000'000}),
              (PointL{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}));
}

// ---- Pixels -----------------------------------------------------------------------------

namespace {
// Draws a fixed scene with every primitive and both text calls, so that two surfaces can be
// compared pixel by pixel.
void dessinerImageTest(Surface& s) {
    // The transparent background keeps the texts from painting white boxes over the shapes drawn
    // before them.
    s.definirFondTransparent(true);
    s.choisirPlume({StylePlume::Solide, 0, ROUGE});
    s.choisirBrosse({false, VERT});
    s.rectangle({10, 10, 60, 40});
    s.ligne({0, 50}, {70, 73});
    s.ellipse({70, 10, 110, 40});
    s.rectangleArrondi({10, 60, 50, 90}, 10, 10);
    s.polygone({{80, 50}, {120, 90}, {60, 90}});
    s.choisirPolice(policeFenetre());
    s.ecrireTexte({5, 95}, "Plan de charge");
    // The box is a local variable because dessinerTexte takes a modifiable box; with DT_CALCULER
    // it writes the computed bottom back into it.
    RectL boite{60, 95, 120, 130};
    s.dessinerTexte("Mission centrée sur deux lignes", boite, DT_CENTRE | DT_COUPURE_MOTS);
}
}  // namespace

TEST(SurfaceQt, DeuxMappingsDeLaMemeTransformationDonnentLesMemesPixels) {
    SurfaceImage a(220, 220), b(220, 220);
    // x -> 1.5 x + 20, y -> 1.5 y + 30, written two ways.
    a.definirFenetre({0, 0}, {10, 10});
    // For (7, 9), a gives round(10.5) + 20 = 30 and round(13.5) + 30 = 44. b gives round(47 × 30 /
    // 20 = 70.5) - 40 = 30 and round(69 × 30 / 20 = 103.5) - 60 = 44. Halves go to even in both
    // cases.
    a.definirViewport({20, 30}, {15, 15});
    b.definirFenetre({-40, -60}, {20, 20});
    b.definirViewport({-40, -60}, {30, 30});
    ASSERT_EQ(a.versPhysique({7, 9}), b.versPhysique({7, 9}));
    dessinerImageTest(a);
    dessinerImageTest(b);
    // This check guards against comparing two blank images that would be equal for the wrong
    // reason.
    EXPECT_FALSE(encre(a.image()).isNull());
    // Whole-image equality requires the pixels to depend only on the resulting transformation, not
    // on which origins and extents express it.
    EXPECT_TRUE(a.image() == b.image());
}

TEST(SurfaceQt, RectangleCouvreSesBordsGaucheEtHautPasDroitEtBasAvecUnePlumeDUnPixel) {
    SurfaceImage s(400, 250);
    // Scale 2.9, so every logical unit is 2.9 pixels.
    zoom(s, 19);  // 2.9
    s.choisirPlume({StylePlume::Solide, 0, ROUGE});
    s.choisirBrosse({false, VERT});
    s.rectangle({10, 20, 110, 64});
    // 10 -> 29, 110 -> 319, 20 -> 58, 64 -> 185.6 -> 186.
    EXPECT_EQ(s.pixel(29, 100), ROUGE);
    // The right edge maps to 319, which is excluded, so the last pen column is 318; the same holds
    // for the bottom at 186.
    EXPECT_EQ(s.pixel(318, 100), ROUGE);
    EXPECT_EQ(s.pixel(319, 100), BLANC);
    EXPECT_EQ(s.pixel(28, 100), BLANC);
    EXPECT_EQ(s.pixel(100, 58), ROUGE);
    EXPECT_EQ(s.pixel(100, 185), ROUGE);
    EXPECT_EQ(s.pixel(100, 186), BLANC);
    EXPECT_EQ(s.pixel(100, 57), BLANC);
    // One pixel wide whatever the zoom; the brush inside.
    EXPECT_EQ(s.pixel(30, 100), VERT);
    EXPECT_EQ(s.pixel(317, 100), VERT);
    EXPECT_EQ(s.pixel(100, 59), VERT);
    EXPECT_EQ(s.pixel(100, 184), VERT);
    // The top and bottom rows each hold 290 pen pixels (29..318). The side columns span rows
    // 58..185, which is 128 rows, less the 2 already counted, so 126 each. That gives 580 + 252 =
    // 832, which proves the pen is exactly one pixel thick.
    EXPECT_EQ(pixelsDeCouleur(s, ROUGE, s.image().rect()), 2 * 290 + 2 * 126);

    // A reversed rectangle is the same rectangle.
    SurfaceImage t(400, 250);
    zoom(t, 19);
    t.choisirPlume({StylePlume::Solide, 0, ROUGE});
    t.choisirBrosse({false, VERT});
    // Corners given in reverse order are normalised, so the same pixels come out.
    t.rectangle({110, 64, 10, 20});
    EXPECT_TRUE(s.image() == t.image());
}

TEST(SurfaceQt, BrosseCreuseEtPlumeAucune) {
    SurfaceImage s(100, 100);
    // With no pen, the blue brush alone fills the whole 100 × 100 background.
    s.choisirPlume({StylePlume::Aucune, 0, NOIR});
    s.choisirBrosse({false, BLEU});
    s.rectangle({0, 0, 100, 100});
    s.choisirPlume({StylePlume::Solide, 0, ROUGE});
    // Here the first Brosse field set to true gives a hollow brush: the interior keeps the blue
    // drawn underneath.
    s.choisirBrosse({true, VERT});
    s.rectangle({10, 10, 50, 50});
    EXPECT_EQ(s.pixel(10, 30), ROUGE);
    EXPECT_EQ(s.pixel(49, 30), ROUGE);
    EXPECT_EQ(s.pixel(30, 30), BLEU);  // not filled
    // Column 50 is the right edge, which is excluded, so it keeps the background.
    EXPECT_EQ(s.pixel(50, 30), BLEU);

    // Without a pen the brush covers l..r-1 x t..b-1 exactly.
    s.choisirPlume({StylePlume::Aucune, 0, NOIR});
    s.choisirBrosse({false, VERT});
    s.rectangle({60, 60, 70, 65});
    // A 10 × 5 block gives 50 green pixels, counted in a wider window so that any spill beyond the
    // block would show.
    EXPECT_EQ(pixelsDeCouleur(s, VERT, QRect(55, 55, 20, 20)), 10 * 5);
    EXPECT_EQ(s.pixel(60, 60), VERT);
    EXPECT_EQ(s.pixel(69, 64), VERT);
    EXPECT_EQ(s.pixel(70, 64), BLEU);
    EXPECT_EQ(s.pixel(69, 65), BLEU);
}

TEST(SurfaceQt, UneLigneNeDessinePasSonDernierPixel) {
    // Each case gives the endpoints, the first and last pixels expected in ink, and the end pixel
    // that must stay blank.
    struct Cas {
        PointL de, a;
        QPoint premier, dernier, exclu;
    };
    // The cases cover horizontal, vertical and both diagonals in each direction, plus a shallow
    // and a steep slope, so the excluded end is checked for every octant kind.
    const Cas cas[] = {
        {{10, 10}, {50, 10}, {10, 10}, {49, 10}, {50, 10}},
        {{50, 20}, {10, 20}, {50, 20}, {11, 20}, {10, 20}},
        {{30, 5}, {30, 45}, {30, 5}, {30, 44}, {30, 45}},
        {{30, 45}, {30, 5}, {30, 45}, {30, 6}, {30, 5}},
        {{5, 5}, {25, 25}, {5, 5}, {24, 24}, {25, 25}},
        {{25, 25}, {5, 5}, {25, 25}, {6, 6}, {5, 5}},
        {{5, 25}, {25, 5}, {5, 25}, {24, 6}, {25, 5}},
        {{40, 10}, {10, 21}, {40, 10}, {11, 21}, {10, 21}},
        {{10, 40}, {24, 10}, {10, 40}, {24, 11}, {24, 10}},
    };
    for (const Cas& c : cas) {
        SurfaceImage s(60, 60);
        s.choisirPlume({StylePlume::Solide, 0, NOIR});
        s.ligne(c.de, c.a);
        EXPECT_EQ(s.pixel(c.premier.x(), c.premier.y()), NOIR) << c.de.x << "," << c.de.y;
        EXPECT_EQ(s.pixel(c.dernier.x(), c.dernier.y()), NOIR) << c.de.x << "," << c.de.y;
        EXPECT_EQ(s.pixel(c.exclu.x(), c.exclu.y()), BLANC) << c.de.x << "," << c.de.y;
        // The number of pixels equals the larger of |dx| and |dy|: one pixel per step along the
        // major axis, with the end pixel left out.
        const int longueur = std::max(std::abs(c.a.x - c.de.x), std::abs(c.a.y - c.de.y));
        EXPECT_EQ(pixelsDeCouleur(s, NOIR, s.image().rect()), longueur);
    }
    // One pixel wide at zoom 2.9; a wider pen grows with the zoom.
    SurfaceImage s(300, 100);
    zoom(s, 19);
    // At scale 2.9, a width-1 pen over 100 logical units gives 290 pixels on a single row, so thin
    // pens stay one pixel wide.
    s.choisirPlume({StylePlume::Solide, 1, NOIR});
    s.ligne({0, 10}, {100, 10});
    EXPECT_EQ(pixelsDeCouleur(s, NOIR, s.image().rect()), 290);
    // A width of 3 at scale 2.9 is about 8.7 pixels, so the thickness counted down column 150 must
    // fall between 8 and 10.
    s.choisirPlume({StylePlume::Solide, 3, BLEU});
    s.ligne({10, 20}, {90, 20});
    int epaisseur = 0;
    // Logical y = 20 maps to pixel 58, which is well inside rows 40..79.
    for (int y = 40; y < 80; ++y) epaisseur += s.pixel(150, y) == BLEU;
    EXPECT_GE(epaisseur, 8);
    EXPECT_LE(epaisseur, 10);
}

TEST(SurfaceQt, PlumePointilleeVisibleEnPointilles) {
    SurfaceImage s(120, 60);
    s.choisirPlume({StylePlume::Pointille, 0, BLEU});
    // The hollow brush leaves the inside untouched, so only the dotted outline can be blue.
    s.choisirBrosse({true, BLANC});
    s.rectangle({10, 10, 110, 50});
    // A dotted top edge inks between 30 and 60 of its 100 pixels: neither solid nor absent.
    const int haut = pixelsDeCouleur(s, BLEU, QRect(10, 10, 100, 1));
    EXPECT_GE(haut, 30);
    EXPECT_LE(haut, 60);
    // No blue appears inside the outline, and none at or right of column 110, the excluded right
    // edge.
    EXPECT_EQ(pixelsDeCouleur(s, BLEU, QRect(11, 11, 98, 38)), 0);
    EXPECT_EQ(pixelsDeCouleur(s, BLEU, QRect(110, 0, 10, 60)), 0);
}

TEST(SurfaceQt, PolygoneRempliAvecLaRegleDEnroulement) {
    SurfaceImage s(100, 100);
    s.choisirPlume({StylePlume::Aucune, 0, NOIR});
    s.choisirBrosse({false, VERT});
    // A star whose centre is wound twice: filled with the winding rule.
    s.polygone({{50, 5}, {79, 95}, {2, 39}, {98, 39}, {21, 95}});
    EXPECT_EQ(s.pixel(50, 50), VERT);
    EXPECT_EQ(s.pixel(50, 20), VERT);
    EXPECT_EQ(s.pixel(5, 5), BLANC);
}

// ---- Text -------------------------------------------------------------------------------

TEST(SurfaceQt, LeTexteSuitLeZoomEtSesMesuresSontLesMemesSurTousLesSupports) {
    SurfaceImage s(50, 50);
    s.choisirPolice(policeFenetre());
    const TailleL t1 = s.mesurerTexte("Plan de charge");
    // policeFenetre resolves to an 11-pixel Liberation Sans at scale 1.
    EXPECT_EQ(s.policeQt().pixelSize(), 11);
    EXPECT_EQ(s.policeQt().family(), QStringLiteral("Liberation Sans"));
    EXPECT_GT(t1.cx, 60);
    EXPECT_LT(t1.cx, 110);
    EXPECT_GE(t1.cy, 11);
    EXPECT_LE(t1.cy, 15);
    // An empty string measures zero wide but still one line high.
    EXPECT_EQ(s.mesurerTexte("").cx, 0);
    EXPECT_EQ(s.mesurerTexte("").cy, t1.cy);

    zoom(s, 10);  // 2.0: the device font doubles, the logical extent stays about the same
    EXPECT_EQ(s.policeQt().pixelSize(), 22);
    const TailleL t2 = s.mesurerTexte("Plan de charge");
    // Measures come back in logical units, so doubling the device font changes the logical size by
    // at most the rounding.
    EXPECT_NEAR(t2.cx, t1.cx, 2);
    EXPECT_NEAR(t2.cy, t1.cy, 1);
    zoom(s, -5);  // 0.5
    EXPECT_EQ(s.policeQt().pixelSize(), 6);  // 5.5 -> 6

    // An image, an SVG and a PDF measure alike.
    QBuffer tamponSvg, tamponPdf;
    tamponSvg.open(QIODevice::WriteOnly);
    tamponPdf.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&tamponSvg);
    svg.setSize(QSize(200, 200));
    svg.setResolution(96);
    QPdfWriter pdf(&tamponPdf);
    pdf.setResolution(600);
    QPainter ps(&svg), pp(&pdf);
    // Three fonts, each forced to underline, so underlined text is measured alike on every device
    // too.
    for (Police p : {policeFenetre(), policeEnPoints("Arial", 10, false), policeEnPoints("Times New Roman", 12, true)}) {
        p.souligne = true;
        // a draws through the SVG painter, b through the PDF painter, and c is a small image used
        // as the reference.
        SurfaceQt a(&ps), b(&pp);
        SurfaceImage c(10, 10);
        for (Surface* x : {static_cast<Surface*>(&a), static_cast<Surface*>(&b), static_cast<Surface*>(&c)}) {
            // Scale 1.7 on every surface, so rounding between logical and device sizes is also
            // exercised.
            zoom(*x, 7);
            x->choisirPolice(p);
        }
        for (const char* texte : {"Plan de charge", "Élément à l'échelle, œuvre", "WWW iii"}) {
            EXPECT_EQ(a.mesurerTexte(texte), c.mesurerTexte(texte)) << texte;
            EXPECT_EQ(b.mesurerTexte(texte), c.mesurerTexte(texte)) << texte;
            // A 60-unit-wide box of zero height: with DT_CALCULER each surface returns the height
            // of the wrapped text, and these heights must agree.
            RectL ba{0, 0, 60, 0}, bb = ba, bc = ba;
            EXPECT_EQ(a.dessinerTexte(texte, ba, DT_CALCULER | DT_COUPURE_MOTS),
                      c.dessinerTexte(texte, bc, DT_CALCULER | DT_COUPURE_MOTS));
            EXPECT_EQ(b.dessinerTexte(texte, bb, DT_CALCULER | DT_COUPURE_MOTS),
                      c.dessinerTexte(texte, bc, DT_CALCULER | DT_COUPURE_MOTS));
        }
    }
}

TEST(SurfaceQt, EcrireTexteEnHautAGaucheAvecFondOpaqueParDefaut) {
    SurfaceImage s(200, 60);
    s.choisirPlume({StylePlume::Aucune, 0, NOIR});
    s.choisirBrosse({false, BLEU});
    // A blue ground tells apart the white box that the opaque text background paints.
    s.rectangle({0, 0, 200, 60});
    s.choisirPolice(policeFenetre());
    s.choisirCouleurTexte(ROUGE);
    const TailleL t = s.mesurerTexte("Plan");
    s.ecrireTexte({20, 10}, "Plan");
    // The background box: exactly the text extent, white.
    EXPECT_EQ(s.pixel(20, 10), BLANC);
    EXPECT_EQ(s.pixel(20 + t.cx - 1, 10 + t.cy - 1), BLANC);
    EXPECT_EQ(s.pixel(19, 10), BLEU);
    EXPECT_EQ(s.pixel(20, 9), BLEU);
    // One pixel past the measured width is already outside the white box.
    EXPECT_EQ(s.pixel(20 + t.cx + 1, 10), BLEU);
    EXPECT_GT(pixelsRougeatres(s, QRect(20, 10, t.cx, t.cy)), 20);

    // With a transparent background, the red glyphs appear with no white box behind them.
    s.definirFondTransparent(true);
    s.ecrireTexte({100, 10}, "Plan");
    EXPECT_EQ(pixelsDeCouleur(s, BLANC, QRect(100, 10, t.cx, t.cy)), 0);
    EXPECT_GT(pixelsRougeatres(s, QRect(100, 10, t.cx, t.cy)), 20);
    // The glyphs hang from the top of the box: ink starts within a few pixels of it.
    SurfaceImage b(200, 60);
    b.choisirPolice(policeFenetre());
    b.definirFondTransparent(true);
    b.ecrireTexte({20, 10}, "Plan");
    const QRect e = encre(b.image());
    // The ink starts at most 3 rows below and 2 columns right of the given corner, and ends within
    // the measured height.
    EXPECT_GE(e.top(), 10);
    EXPECT_LE(e.top(), 13);
    EXPECT_GE(e.left(), 20);
    EXPECT_LE(e.left(), 22);
    EXPECT_LE(e.bottom(), 10 + t.cy);
}

// Checks couperLignes on its own, with every character one unit wide, so that line widths equal
// character counts.
TEST(CoupureLignes, Cas) {
    struct Cas {
        const char* texte;
        double largeur;
        bool coupure;
        const char* attendu;
    };
    // Each case gives the text, the line width, whether words are broken, and the expected lines.
    // Width 7 keeps "Plan de" (7 units) and moves "charge"; width 13 is below the 14 of the whole
    // text and cuts in the same place. Without word breaking, only CR, LF or CRLF end a line.
    const Cas cas[] = {
        {"Plan de charge", 7, true, "[Plan de][charge]"},
        {"Plan de charge", 14, true, "[Plan de charge]"},
        {"Plan de charge", 13, true, "[Plan de][charge]"},
        // A word wider than the line is never broken: it takes a line of its own.
        {"Plan de charge", 3, true, "[Plan][de][charge]"},
        {"abcdefghij", 4, true, "[abcdefghij]"},
        {"abc defghijkl", 6, true, "[abc][defghijkl]"},
        {"abc defghijkl mn op", 6, true, "[abc][defghijkl][mn op]"},
        {"mot    suivant", 5, true, "[mot][suivant]"},
        {"ab", 0, true, "[ab]"},
        {"Service des achats et approvisionnements g\xC3\xA9n\xC3\xA9raux", 12, true,
         "[Service des][achats et][approvisionnements][g\xC3\xA9n\xC3\xA9raux]"},
        {"  approvisionnements\r\nde", 5, true, "[  approvisionnements][de]"},
        // A line fits while its width is at most the line's.
        {"ab cd", 5, true, "[ab cd]"},
        {"ab cd", 4.99, true, "[ab][cd]"},
        {"a\r\nb\nc\rd", 100, true, "[a][b][c][d]"},
        {"a\n\nb", 100, true, "[a][][b]"},
        {"abc\n", 100, true, "[abc]"},
        {"", 100, true, ""},
        {"  x", 100, true, "[  x]"},
        {"Plan de charge", 3, false, "[Plan de charge]"},
        {"un\r\ndeux", 1, false, "[un][deux]"},
        {"\xC3\xA9t\xC3\xA9 d\xC3\xA9j\xC3\xA0", 4, true, "[\xC3\xA9t\xC3\xA9][d\xC3\xA9j\xC3\xA0]"},
        // Malformed bytes are one character each; a sequence cut short by the end takes the
        // rest of the text, line breaks included.
        {"a\xC3\nb\xFF" "c", 100, true, "[a\xC3][b\xFF" "c]"},
        {"ab\xF0\rc", 100, false, "[ab\xF0\rc]"},
        {"ab\xF0\rc", 2, true, "[ab\xF0\rc]"},
        {"ab \xF0\rc", 2, true, "[ab][\xF0\rc]"},
    };
    // Each code point measures 1, so a two-byte "é" counts once: "été déjà" at width 4 gives two
    // lines of 3 and 4 units.
    const auto unite = [](char32_t) { return 1.0; };
    for (const Cas& c : cas) {
        const std::string_view t = c.texte;
        const auto lignes = couperLignes(t, c.largeur, c.coupure, unite);
        EXPECT_EQ(lignesEnTexte(t, lignes), c.attendu) << c.texte << " / " << c.largeur;
        // Only a line of one word is wider than the line.
        for (const auto& l : lignes)
            if (c.coupure && l.largeur > c.largeur) {
                const std::string_view ligne = t.substr(l.debut, l.fin - l.debut);
                EXPECT_EQ(ligne.substr(ligne.find_first_not_of(" \t")).find_first_of(" \t"), std::string_view::npos)
                    << c.texte;
            }

        // Asked for their start only, the lines are starts of the same lines, measured past
        // what was asked, and the lines after them are the same.
        for (double utile : {-1.0, 0.0, 0.5, 2.0, 3.5, 6.0}) {
            CoupeurLignes coupeur(t, c.largeur, c.coupure, unite);
            std::size_t k = 0;
            // Each line must start where the full cut starts it. It may end earlier only if its
            // measured width already passes "utile"; otherwise its width must equal the full
            // cut's.
            for (LigneCoupee l; coupeur.suivante(l, utile); ++k) {
                ASSERT_LT(k, lignes.size()) << c.texte << " / " << utile;
                EXPECT_EQ(l.debut, lignes[k].debut) << c.texte << " / " << utile;
                EXPECT_LE(l.fin, lignes[k].fin) << c.texte << " / " << utile;
                if (l.fin < lignes[k].fin) {
                    EXPECT_GT(l.largeur, utile) << c.texte << " / " << utile;
                } else {
                    EXPECT_EQ(l.largeur, lignes[k].largeur) << c.texte << " / " << utile;
                }
            }
            // Stopping early never changes how many lines there are.
            EXPECT_EQ(k, lignes.size()) << c.texte << " / " << utile;
        }
    }
}

TEST(SurfaceQt, CoupureDesMotsEtCentrage) {
    SurfaceImage s(300, 200);
    s.choisirPolice(policeFenetre());
    s.definirFondTransparent(true);
    const TailleL planDe = s.mesurerTexte("Plan de");
    const TailleL tout = s.mesurerTexte("Plan de charge");
    // Precondition: the box, 4 units wider than "Plan de", must still be narrower than the whole
    // text, or the two-line outcome would prove nothing.
    ASSERT_LT(planDe.cx + 4, tout.cx);

    // "Plan de" fits, "Plan de charge" does not: two lines.
    RectL boite{10, 10, 10 + planDe.cx + 4, 10};
    EXPECT_EQ(s.dessinerTexte("Plan de charge", boite, DT_CALCULER | DT_COUPURE_MOTS | DT_CENTRE), 2 * planDe.cy);
    EXPECT_EQ(boite.bas, 10 + 2 * planDe.cy);
    // With word breaking, the computed box keeps its width; only the bottom moves.
    EXPECT_EQ(boite.droite, 10 + planDe.cx + 4);  // kept with word breaking
    EXPECT_TRUE(encre(s.image()).isNull());      // nothing drawn

    // Without word breaking: one line, and the right edge follows the text.
    RectL large{10, 10, 10, 10};
    EXPECT_EQ(s.dessinerTexte("Plan de charge", large, DT_CALCULER), planDe.cy);
    EXPECT_NEAR(large.droite, 10 + tout.cx, 1);
    RectL deuxLignes{10, 10, 10, 10};
    // An explicit CRLF makes two lines even without word breaking.
    EXPECT_EQ(s.dessinerTexte("Plan\r\nde charge", deuxLignes, DT_CALCULER), 2 * planDe.cy);

    // Drawn: two bands of ink, each line centred in the box.
    RectL b2{10, 10, 10 + planDe.cx + 4, 10 + 3 * planDe.cy};
    // A box three lines tall still receives only two lines; the return value is the height
    // actually used.
    EXPECT_EQ(s.dessinerTexte("Plan de charge", b2, DT_COUPURE_MOTS | DT_CENTRE), 2 * planDe.cy);
    const QRect zone(10, 10, b2.largeur(), b2.hauteur());
    EXPECT_EQ(bandesDEncre(s.image(), zone), 2);
    const QRect e = encre(s.image());
    EXPECT_GE(e.left(), 10);
    EXPECT_LE(e.right(), b2.droite - 1);
    // The left margin and the right margin differ by at most 3 pixels, which shows each line is
    // centred in the box.
    EXPECT_NEAR((e.left() - 10) - (b2.droite - 1 - e.right()), 0, 3);
    EXPECT_LE(e.bottom(), 10 + 2 * planDe.cy);

    // A single word wider than the box is not broken: one line, centred on the box and clipped
    // to it on both sides; the words around it take lines of their own.
    SurfaceImage m(300, 200);
    m.choisirPolice(policeFenetre());
    // A 40-unit box, far narrower than the single long word.
    RectL etroite{100, 20, 140, 20};
    const std::int32_t h = m.dessinerTexte("Anticonstitutionnellement", etroite, DT_CALCULER | DT_COUPURE_MOTS);
    EXPECT_EQ(h, planDe.cy);
    RectL autour{100, 20, 140, 20};
    // The short words before and after the long one each take a line of their own: 3 lines.
    EXPECT_EQ(m.dessinerTexte("de Anticonstitutionnellement de", autour, DT_CALCULER | DT_COUPURE_MOTS), 3 * planDe.cy);
    // The bottom is set to one line's height before drawing.
    etroite.bas = 20 + h;
    m.dessinerTexte("Anticonstitutionnellement", etroite, DT_COUPURE_MOTS | DT_CENTRE);
    const QRect em = encre(m.image());
    // The ink is clipped to columns 100..139, and since the word is centred, ink reaches close to
    // both edges.
    EXPECT_GE(em.left(), 100);
    EXPECT_LE(em.left(), 102);
    EXPECT_LE(em.right(), 139);
    EXPECT_GE(em.right(), 137);
    EXPECT_EQ(bandesDEncre(m.image(), QRect(100, 20, 40, h)), 1);
    SurfaceImage entier(300, 200);
    entier.choisirPolice(policeFenetre());
    RectL sansClip{100, 20, 140, 20 + h};
    // DT_SANS_CLIP lets the centred word spill over both sides equally; ink wider than 120 pixels
    // shows it extends well beyond the 40-pixel box.
    entier.dessinerTexte("Anticonstitutionnellement", sansClip, DT_COUPURE_MOTS | DT_CENTRE | DT_SANS_CLIP);
    const QRect el = encre(entier.image());
    EXPECT_NEAR((100 - el.left()) - (el.right() - 139), 0, 3);
    EXPECT_GT(el.width(), 3 * 40);

    // Clipped to the box unless asked otherwise.
    SurfaceImage c(300, 100);
    c.choisirPolice(policeFenetre());
    RectL petite{10, 10, 40, 10 + planDe.cy};
    // DT_GAUCHE alone still clips at the box's right edge, column 39.
    c.dessinerTexte("Plan de charge", petite, DT_GAUCHE);
    EXPECT_LE(encre(c.image()).right(), 39);
    RectL libre{10, 50, 40, 50 + planDe.cy};
    c.dessinerTexte("Plan de charge", libre, DT_SANS_CLIP);
    // With DT_SANS_CLIP the text goes on past x = 40.
    EXPECT_GT(encre(c.image(), QRect(40, 50, 100, 20)).width(), 20);
}

// A text written in a box as wide as its measure (the texts beside a connector, under a process
// or a tree box) comes out on one line and whole, at every zoom, wherever the box lies and in
// the link font too: the surface cuts lines by the measure, whatever the rounding of the measure
// and of the box's edges.
TEST(SurfaceQt, UnTexteDansUneBoiteMesureePourLuiEstEcritEntierSurUneLigne) {
    const char* const textes[] = {"Amont", "Sans cible", "R1 - Amont", "R2 - Sans cible", "R1", "R2", ",", " - ",
                                  "Service des achats", "\xC3\x89l\xC3\xA9ment \xC3\xA0 l'\xC3\xA9" "chelle",
                                  "LG-FIN-400", "Suite", "Cycle de commande"};
    int coupes = 0;
    // Every zoom index from EtatVue::ZOOM_MIN to ZOOM_MAX, three x offsets that shift how box
    // edges round, plain and underlined fonts, and every text.
    for (int indice = EtatVue::ZOOM_MIN; indice <= EtatVue::ZOOM_MAX; ++indice)
        for (std::int32_t x : {5, 6, 7})
            for (bool souligne : {false, true})
                for (const char* texte : textes) {
                    const std::string quoi = std::string(texte) + " / zoom " + std::to_string(indice) + " / x " +
                                             std::to_string(x) + (souligne ? " / lien" : "");
                    Police police = policeFenetre();
                    police.souligne = souligne;
                    SurfaceImage boite(480, 60), libre(480, 60);
                    for (SurfaceImage* s : {&boite, &libre}) {
                        zoom(*s, indice);
                        s->choisirPolice(police);
                        s->definirFondTransparent(true);
                    }
                    // The box is sized with OUT_LargeurTexte, exactly the width the text measures,
                    // so any rounding mismatch between measure and cut would break the line.
                    const std::int32_t largeur = OUT_LargeurTexte(boite, texte);
                    // One line's height, taken from the measure of "T".
                    const std::int32_t cy = boite.mesurerTexte("T").cy;
                    RectL r{x, 2, x + largeur, 2 + cy};
                    RectL calcul = r;
                    EXPECT_EQ(boite.dessinerTexte(texte, calcul, DT_CALCULER | DT_COUPURE_MOTS), cy) << quoi;
                    int lignes = 0;
                    // Cutting at exactly the measured width must give one line whose width equals
                    // that measure.
                    boite.couperTexte(texte, largeur, true, [&](const LigneCoupee& l) {
                        ++lignes;
                        EXPECT_EQ(l.largeur, largeur) << quoi;
                        return true;
                    });
                    EXPECT_EQ(lignes, 1) << quoi;
                    boite.dessinerTexte(texte, r, DT_COUPURE_MOTS);
                    libre.ecrireTexte({x, 2}, texte);
                    // Mismatches are also counted, so the final check reports the total over all
                    // combinations.
                    if (boite.image() != libre.image()) ++coupes;
                    // Drawing in the box must give exactly the same pixels as writing the text at
                    // the same corner.
                    EXPECT_TRUE(boite.image() == libre.image()) << quoi;
                }
    EXPECT_EQ(coupes, 0);
}

namespace {

// `motif` repeated up to `taille` bytes or more.
std::string repeter(const std::string& motif, std::size_t taille) {
    // Appends whole copies of the pattern, so the result can exceed taille by up to one pattern
    // length minus one byte.
    std::string t;
    while (t.size() < taille) t += motif;
    return t;
}

}  // namespace

// A text far longer than what shows is only measured and cut as far as it shows: it draws the
// same pixels as its head, which is measured whole, on an opaque background and with lines
// passed over above the device.
TEST(SurfaceQt, UnTexteEnormeDessineLesMemesPixelsQueSonDebut) {
    const std::string mot = "Libell\xC3\xA9 ";
    // About a megabyte of words against a head of a few thousand bytes. Only the head can reach
    // the 300-pixel-wide image.
    const std::string mots = repeter(mot, 1u << 20);
    const std::string teteMots = repeter(mot, 3000);
    // Each line holds 200 words and ends with CRLF; the huge text has about a million of these
    // lines.
    const std::string ligne = repeter(mot, 200) + "\r\n";
    const std::string lignes = repeter(ligne, 1u << 20);
    std::string teteLignes;
    while (teteLignes.size() + ligne.size() < 4000) teteLignes += ligne;
    // Precondition for the word cases: the head stays under 4096 bytes.
    ASSERT_LT(teteMots.size(), 4096u);
    // One line's height is measured once, to size the "mots large" box to exactly one line.
    const std::int32_t hauteurLigne = [] {
        SurfaceImage s(10, 10);
        s.choisirPolice(policeFenetre());
        return s.mesurerTexte("T").cy;
    }();

    struct Cas {
        const char* nom;
        const std::string* enorme;
        const std::string* tete;
        RectL boite;  // an empty box: the text is written with ecrireTexte at its corner
        unsigned format;
    };
    const Cas cas[] = {
        {"ecrireTexte", &mots, &teteMots, {-500, 20, -500, 20}, 0},
        {"gauche", &mots, &teteMots, {-500, 40, 100000, 60}, DT_GAUCHE},
        {"lignes", &lignes, &teteLignes, {5, -40, 100000, 400}, DT_GAUCHE},
        {"lignes sans clip", &lignes, &teteLignes, {5, -40, 6, -20}, DT_SANS_CLIP},
        {"mots", &mots, &teteMots, {10, -30, 250, 400}, DT_COUPURE_MOTS},
        {"mots large", &mots, &teteMots, {-100, 0, 50000, hauteurLigne}, DT_COUPURE_MOTS},  // one line shows
        {"mots centres", &mots, &teteMots, {10, 10, 250, 10}, DT_COUPURE_MOTS | DT_CENTRE | DT_SANS_CLIP},
    };
    for (const Cas& c : cas) {
        // images[0] comes from the huge text and images[1] from its head; the two must match pixel
        // for pixel.
        QImage images[2];
        for (int k = 0; k < 2; ++k) {
            SurfaceImage s(300, 200);
            s.choisirPolice(policeFenetre());
            s.choisirCouleurTexte(BLEU);
            s.choisirBrosse({false, VERT});
            s.choisirPlume({StylePlume::Aucune, 0, NOIR});
            s.rectangle({0, 0, 300, 200});  // the white background behind each line shows
            const std::string& texte = k == 0 ? *c.enorme : *c.tete;
            RectL boite = c.boite;
            // A zero-width box selects ecrireTexte at its corner, as the field's comment says.
            if (boite.largeur() == 0)
                s.ecrireTexte({boite.gauche, boite.haut}, texte);
            else
                s.dessinerTexte(texte, boite, c.format);
            images[k] = s.image();
        }
        // RGB values are compared without alpha. White can only come from the opaque text
        // background, and ink is any colour that is neither white nor the green fill, so both must
        // appear for the comparison to mean something.
        int differents = 0, blancs = 0, encre = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x) {
                const QRgb p = images[1].pixel(x, y) & 0xFFFFFF;
                if (p != (images[0].pixel(x, y) & 0xFFFFFF)) ++differents;
                if (p == 0xFFFFFF) ++blancs;
                else if (p != 0x00FF00) ++encre;
            }
        EXPECT_EQ(differents, 0) << c.nom;
        EXPECT_GT(blancs, 0) << c.nom;
        EXPECT_GT(encre, 0) << c.nom;
    }
}

// A measure bounded by a width stops past it and says so; below it, it is the whole measure.
// The 16-bit width of the drawing code is exact up to its limit and fails past it, however long
// the text.
TEST(SurfaceQt, UneMesureBorneeSArretePasseSaBorne) {
    const std::string mots = repeter("Libell\xC3\xA9 ", 1u << 20);
    SurfaceImage s(100, 100);
    s.choisirPolice(policeFenetre());
    // Scales 1.0, 1.7 and 0.5.
    for (int indice : {0, 7, -5}) {
        zoom(s, indice);
        for (std::size_t n : {std::size_t(0), std::size_t(1), std::size_t(100), std::size_t(4000), std::size_t(7000),
                              mots.size()}) {
            const std::string t = mots.substr(0, n);
            // The bounded measure keeps the height. Its width is exact when the whole width is at
            // most 32767; otherwise it only reports some width above the bound.
            const TailleL entier = s.mesurerTexte(t), borne = s.mesurerTexteBorne(t, 32767);
            EXPECT_EQ(borne.cy, entier.cy);
            if (entier.cx <= 32767)
                EXPECT_EQ(borne.cx, entier.cx) << n << " / " << indice;
            else
                EXPECT_GT(borne.cx, 32767) << n << " / " << indice;
        }
    }
    zoom(s, 0);
    // The longest run of "x" whose width fits in 16 bits.
    std::size_t bas = 1, haut = 100000;
    while (bas + 1 < haut) {
        const std::size_t milieu = (bas + haut) / 2;
        (s.mesurerTexte(std::string(milieu, 'x')).cx <= 32767 ? bas : haut) = milieu;
    }
    // OUT_LargeurTexte returns the exact width up to the 16-bit limit and 0 for one more
    // character, as it does for the megabyte of words.
    EXPECT_EQ(OUT_LargeurTexte(s, std::string(bas, 'x')), s.mesurerTexte(std::string(bas, 'x')).cx);
    EXPECT_EQ(OUT_LargeurTexte(s, std::string(bas + 1, 'x')), 0);
    EXPECT_EQ(OUT_LargeurTexte(s, mots), 0);
}

// ---- Inverting mode, clipping, state --------------------------------------------------------

TEST(SurfaceQt, LeModeInversionDessineDeuxFoisLaisseLImageIntacte) {
    SurfaceImage s(200, 150);
    dessinerImageTest(s);
    // copy() takes a deep copy, so further drawing on the surface cannot change the reference.
    const QImage avant = s.image().copy();
    s.definirModeInversion(true);
    s.choisirPlume({StylePlume::Pointille, 0, BLEU});
    s.choisirBrosse({true, BLANC});
    s.rectangle({5, 5, 150, 120});
    EXPECT_FALSE(s.image() == avant);
    // Inverting the white top edge gives black; a dotted pen inverts only 50 to 95 of the 145
    // pixels.
    const int inverses = pixelsDeCouleur(s, NOIR, QRect(5, 5, 145, 1));  // white inverted, dotted
    EXPECT_GE(inverses, 50);
    EXPECT_LE(inverses, 95);
    // Drawing the same rectangle a second time inverts the same pixels back, restoring every one
    // of them.
    s.rectangle({5, 5, 150, 120});
    EXPECT_TRUE(s.image() == avant);
    // Solid shapes and lines too.
    s.choisirPlume({StylePlume::Solide, 0, ROUGE});
    s.choisirBrosse({false, VERT});
    // Each shape is drawn twice, overlapping the others, and the image must return to its original
    // state after both passes.
    for (int fois = 0; fois < 2; ++fois) {
        s.rectangle({20, 20, 90, 70});
        s.ligne({0, 0}, {180, 140});
        s.polygone({{100, 10}, {190, 140}, {60, 140}});
    }
    EXPECT_TRUE(s.image() == avant);
}

TEST(SurfaceQt, UnClipPolygonalLimiteLeDessin) {
    SurfaceImage s(100, 100);
    s.choisirPlume({StylePlume::Aucune, 0, NOIR});
    s.choisirBrosse({false, VERT});
    // The L-shaped strip left by a scroll of both bars.
    const std::int32_t R = 100, B = 100, dx = -20, dy = -30;
    s.clipPolygone({{R + dx, B + dy}, {R + dx, 0}, {R, 0}, {R, B}, {0, B}, {0, B + dy}, {R + dx, B + dy}});
    s.rectangle({0, 0, 100, 100});
    // (79, 69) lies in the untouched top-left block of 80 × 70 pixels.
    EXPECT_EQ(s.pixel(79, 69), BLANC);
    EXPECT_EQ(s.pixel(80, 0), VERT);
    EXPECT_EQ(s.pixel(0, 70), VERT);
    EXPECT_EQ(s.pixel(99, 99), VERT);
    // 100 × 100 - 80 × 70 = 4400 pixels fall inside the strip.
    EXPECT_EQ(pixelsDeCouleur(s, VERT, s.image().rect()), 100 * 100 - 80 * 70);

    // A new clip replaces the old one; without one, everything is drawn.
    s.choisirBrosse({false, BLEU});
    // The new 10 × 10 clip replaces the strip, so only 100 blue pixels appear.
    s.clipRectangle({10, 10, 20, 20});
    s.rectangle({0, 0, 100, 100});
    EXPECT_EQ(pixelsDeCouleur(s, BLEU, s.image().rect()), 100);
    s.supprimerClip();
    s.rectangle({0, 0, 100, 100});
    EXPECT_EQ(pixelsDeCouleur(s, BLEU, s.image().rect()), 100 * 100);
}

TEST(SurfaceQt, SauverEtRestaurerLEtatComplet) {
    SurfaceImage s(100, 100);
    const Plume rouge{StylePlume::Solide, 0, ROUGE}, bleue{StylePlume::Pointille, 0, BLEU};
    s.choisirPlume(rouge);
    s.clipRectangle({0, 0, 50, 50});
    // Scale 2.0 and the 0..50 clip are in place before the save.
    zoom(s, 10);
    // sauver returns the new depth, 1 for the first level.
    const int niveau = s.sauver();
    EXPECT_EQ(niveau, 1);
    s.choisirPlume(bleue);
    s.choisirPolice(policeEnPoints("Arial", 20, false));
    s.definirFenetre({0, 0}, {1, 1});
    s.definirViewport({0, 0}, {1, 1});
    s.clipRectangle({50, 50, 100, 100});
    EXPECT_EQ(s.sauver(), 2);
    s.sauver();
    s.restaurer(niveau);  // back to level 1, later levels dropped
    // choisirPlume returns the previous pen, so getting the red pen back proves the restore took
    // effect.
    EXPECT_EQ(s.choisirPlume(rouge), rouge);
    EXPECT_EQ(s.police(), Police());
    // The saved scale 2.0 is back: 10 maps to 20.
    EXPECT_EQ(s.versPhysique({10, 10}), (PointL{20, 20}));
    s.choisirPlume({StylePlume::Aucune, 0, NOIR});
    s.choisirBrosse({false, VERT});
    s.definirFenetre({0, 0}, {1, 1});
    s.definirViewport({0, 0}, {1, 1});
    s.rectangle({0, 0, 100, 100});
    // The saved 0..50 clip is back, so only 50 × 50 pixels turn green.
    EXPECT_EQ(pixelsDeCouleur(s, VERT, s.image().rect()), 50 * 50);
    // Unbalanced or out-of-range restores do nothing.
    s.restaurer();
    s.restaurer(-1);
    s.restaurer(7);
    s.restaurer(0);
    // The stack being empty, the next save is level 1 again.
    EXPECT_EQ(s.sauver(), 1);
    s.choisirBrosse({false, BLEU});
    // -1 restores the latest level, bringing back the green brush saved with it; choisirBrosse
    // then reports green as the previous brush.
    s.restaurer(-1);
    EXPECT_EQ(s.choisirBrosse({false, BLEU}), (Brosse{false, VERT}));
    {
        // EtatSauve saves on construction and restores when it goes out of scope, so the removed
        // clip comes back after the block.
        EtatSauve etat(s);
        s.supprimerClip();
    }
    s.rectangle({0, 0, 100, 100});
    // The 0..50 clip is in force again: 2500 blue pixels.
    EXPECT_EQ(pixelsDeCouleur(s, BLEU, s.image().rect()), 50 * 50);
}

// ---- Robustness -------------------------------------------------------------------------

TEST(SurfaceQt, CoordonneesAbsurdesEtTextesExtremes) {
    // The whole loop must finish within 20 seconds, so huge coordinates and texts cannot stall the
    // drawing.
    const auto debut = std::chrono::steady_clock::now();
    // Coordinates of ±G make differences and products that do not fit in 32 bits.
    const std::int32_t G = 2'000'000'000;
    const std::string enorme(300'000, 'x');
    std::string mots;
    for (int i = 0; i < 50'000; ++i) mots += "mot ";
    for (int cas = 0; cas < 3; ++cas) {
        // Case 0 uses the identity mapping, case 1 uses scale 2.9 with the viewport origin at (G,
        // -G), and case 2 uses zero extents.
        SurfaceImage s(200, 200);
        if (cas == 1) zoom(s, 19, {G, -G});
        if (cas == 2) {
            s.definirFenetre({0, 0}, {0, 0});
            s.definirViewport({0, 0}, {0, 0});
        }
        s.choisirBrosse({false, VERT});
        for (Plume p : {Plume{StylePlume::Solide, 0, NOIR}, Plume{StylePlume::Pointille, 0, BLEU},
                        Plume{StylePlume::Solide, G, ROUGE}, Plume{StylePlume::Aucune, 0, NOIR}}) {
            s.choisirPlume(p);
            s.ligne({-G, -G}, {G, G});
            s.ligne({-G, 50}, {G, 60});
            s.rectangle({-G, -G, G, G});
            s.rectangle({G, G, -G, -G});
            s.rectangleArrondi({-G, -G, G, G}, G, G);
            s.ellipse({-G, -G, G, G});
            s.polygone({{-G, -G}, {G, 0}, {0, G}, {-G, G}});
            // An empty polygon and a one-point polygon must be accepted.
            s.polygone({});
            s.polygone({{1, 1}});
        }
        // A font of size G.
        s.choisirPolice({"Arial", G, true, true, true});
        s.ecrireTexte({-G, G}, "Plan de charge");
        s.ecrireTexte({0, 0}, "");
        s.choisirPolice(policeFenetre());
        s.ecrireTexte({-100, 10}, enorme);
        RectL boite{-G, -G, G, G};
        s.dessinerTexte(enorme, boite, DT_COUPURE_MOTS | DT_CENTRE);
        RectL petite{0, 0, 30, 100};
        s.dessinerTexte(enorme, petite, DT_COUPURE_MOTS | DT_SANS_CLIP);
        s.dessinerTexte(mots, petite, DT_COUPURE_MOTS);
        RectL vide{5, 5, 5, 5};
        s.dessinerTexte(mots, vide, DT_COUPURE_MOTS | DT_CALCULER);
        s.dessinerTexte("", vide, DT_CENTRE);
        (void)s.mesurerTexte(enorme);
        s.clipPolygone({{-G, -G}, {G, -G}, {G, G}, {-G, G}});
        s.rectangle({0, 0, 10, 10});
        // A degenerate one-point polygon clip and a reversed rectangle clip, both followed by
        // removing the clip.
        s.clipPolygone({{0, 0}});
        s.clipRectangle({G, G, -G, -G});
        s.supprimerClip();
    }
    const double secondes =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    EXPECT_LT(secondes, 20.0);

    // A painter that is not active: nothing is drawn, measures still answer.
    QPainter inactif;
    SurfaceQt s(&inactif);
    s.rectangle({0, 0, 10, 10});
    s.ecrireTexte({0, 0}, "x");
    EXPECT_GT(s.mesurerTexte("Plan").cx, 0);
    // A negative height yields a null image, and drawing on it does nothing.
    SurfaceImage nulle(0, -5);
    nulle.rectangle({0, 0, 10, 10});
    EXPECT_TRUE(nulle.image().isNull());
}

// ---- Output files -----------------------------------------------------------------------

namespace {
// The scene used by the export cases: a green rectangle with a red pen at (10, 10)-(50, 30) and a
// text with a transparent background below it.
void dessinExport(Surface& s) {
    s.choisirPlume({StylePlume::Solide, 0, ROUGE});
    s.choisirBrosse({false, VERT});
    s.rectangle({10, 10, 50, 30});
    s.choisirPolice(policeFenetre());
    s.definirFondTransparent(true);
    s.ecrireTexte({10, 40}, "Élément");
}
}  // namespace

// The PNG writer keeps every pixel, whatever the picture: colours that repeat and change, a
// width that is not a multiple of anything, a picture larger than the compression buffers.
TEST(Export, PngRelitLesMemesPixels) {
    // A single pixel, a width of 123, and a picture of 1500 × 700.
    for (const QSize taille : {QSize(1, 1), QSize(123, 77), QSize(1500, 700)}) {
        QImage image(taille, QImage::Format_RGB32);
        std::uint32_t graine = 12345;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // A linear congruential generator gives repeatable noise for the same seed.
                graine = graine * 1103515245u + 12345u;
                // Runs of white, of one colour, and noise.
                const QRgb p = x % 97 < 40 ? qRgb(255, 255, 255) : x % 97 < 70 ? qRgb(192, 224, 255) : QRgb(graine >> 8);
                // The alpha is forced opaque so that the reread image compares equal in RGB32.
                image.setPixel(x, y, p | 0xFF000000u);
            }
        QBuffer tampon;
        tampon.open(QIODevice::WriteOnly);
        ASSERT_TRUE(ecrirePng(image, tampon));
        QImage relue;
        ASSERT_TRUE(relue.loadFromData(tampon.data(), "PNG")) << taille.width();
        // Converting to RGB32 makes the comparison independent of the format the reader picks.
        EXPECT_EQ(relue.convertToFormat(QImage::Format_RGB32), image) << taille.width() << " x " << taille.height();
    }
}

TEST(Export, PngSvgEtPdfALaTailleDemandee) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const std::string base = dossier.path().toStdString();
    std::string erreur;

    // The extension is recognised in upper case too.
    ASSERT_TRUE(exporterDessin(base + "/dessin.PNG", 123, 77, dessinExport, erreur)) << erreur;
    QImage png(QString::fromStdString(base + "/dessin.PNG"));
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), QSize(123, 77));
    // Both corners keep the white background.
    EXPECT_EQ(png.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(png.pixel(122, 76) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(png.pixel(10, 10) & 0xFFFFFF, 0xFF0000u);  // the identity mapping: pixel (10, 10)
    // (30, 20) lies inside the rectangle, so it shows the green brush.
    EXPECT_EQ(png.pixel(30, 20) & 0xFFFFFF, 0x00FF00u);

    ASSERT_TRUE(exporterDessin(base + "/dessin.svg", 123, 77, dessinExport, erreur)) << erreur;
    QFile svg(QString::fromStdString(base + "/dessin.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray contenuSvg = svg.readAll();
    // The SVG's viewBox is the requested pixel size.
    EXPECT_TRUE(contenuSvg.contains("viewBox=\"0 0 123 77\"")) << contenuSvg.left(600).toStdString();
    // The accented text is found either as UTF-8 or as a character entity.
    EXPECT_TRUE(contenuSvg.contains("Élément") || contenuSvg.contains("&#201;"));

    ASSERT_TRUE(exporterDessin(base + "/dessin.pdf", 401, 302, dessinExport, erreur)) << erreur;
    QFile pdf(QString::fromStdString(base + "/dessin.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray contenuPdf = pdf.readAll();
    EXPECT_TRUE(contenuPdf.startsWith("%PDF"));
    // 401 x 302 pixels at 96 per inch are 300.75 x 226.5 points; pages are whole points,
    // rounded up so that the picture fits.
    const QRegularExpressionMatch boite =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(QString::fromLatin1(contenuPdf));
    ASSERT_TRUE(boite.hasMatch());
    // 300.75 rounds up to 301 and 226.5 rounds up to 227.
    EXPECT_NEAR(boite.captured(1).toDouble(), 301, 0.01);
    EXPECT_NEAR(boite.captured(2).toDouble(), 227, 0.01);
    // 400 × 300 pixels are exactly 300 × 225 points, so nothing is rounded up.
    ASSERT_TRUE(exporterDessin(base + "/juste.pdf", 400, 300, dessinExport, erreur)) << erreur;
    QFile juste(QString::fromStdString(base + "/juste.pdf"));
    ASSERT_TRUE(juste.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch boiteJuste =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(QString::fromLatin1(juste.readAll()));
    ASSERT_TRUE(boiteJuste.hasMatch());
    EXPECT_NEAR(boiteJuste.captured(1).toDouble(), 300, 0.01);
    EXPECT_NEAR(boiteJuste.captured(2).toDouble(), 225, 0.01);
    // Exactly one page object, whatever character follows "/Type /Page".
    EXPECT_EQ(contenuPdf.count("/Type /Page\n") + contenuPdf.count("/Type /Page\r") +
                  contenuPdf.count("/Type /Page/") + contenuPdf.count("/Type /Page "),
              1);

    // The surface the callback gets has the identity mapping and the whole page.
    for (const char* ext : {".png", ".svg", ".pdf"}) {
        // Mapping (200, 100) unchanged shows the callback's surface has the identity mapping for
        // each format.
        PointL coin{-1, -1};
        ASSERT_TRUE(exporterDessin(base + "/coin" + ext, 200, 100,
                                   [&](Surface& s) { coin = s.versPhysique({200, 100}); }, erreur))
            << erreur;
        EXPECT_EQ(coin, (PointL{200, 100})) << ext;
    }
}

TEST(Export, RefusAvecUnMessageEnFrancais) {
    QTemporaryDir dossier;
    const std::string base = dossier.path().toStdString();
    std::string erreur;
    EXPECT_FALSE(exporterDessin(base + "/dessin.bmp", 10, 10, dessinExport, erreur));
    // rfind(prefix, 0) == 0 checks that the message starts with the prefix.
    EXPECT_EQ(erreur.rfind("Format de sortie inconnu : ", 0), 0u) << erreur;
    EXPECT_FALSE(exporterDessin(base + "/sans_extension", 10, 10, dessinExport, erreur));
    EXPECT_EQ(erreur.rfind("Format de sortie inconnu : ", 0), 0u) << erreur;

    // Empty sizes, and PNG images beyond the memory budget (the message gives the scale that
    // would fit), are refused before anything is allocated; so are scales out of range.
    struct Cas {
        std::int32_t l, h;
        double echelle;
        const char* debut;
    } cas[] = {
        {0, 10, 1.0, "Taille de dessin impossible"},
        {10, -1, 1.0, "Taille de dessin impossible"},
        {2'000'000'000, 2'000'000'000, 1.0, "Image PNG trop grande"},
        {30000, 20000, 1.0, "Image PNG trop grande : 30000 x 20000 pixels demanderaient 2289 Mio de mémoire (au plus 2048 Mio). Exportez en SVG ou en PDF, ou réduisez l'image (échelle 0,94 au plus)."},
        {20000, 20000, 2.0, "Image PNG trop grande"},
        {20, 4000001, 1.0, "Image PNG trop grande : 20 x 4000001 pixels (au plus 4000000 pixels par côté en PNG). Exportez en SVG ou en PDF, ou réduisez l'image (échelle 0,99 au plus)."},
        {10, 10, 0.2, "Échelle impossible : 0,2 (de 0,25 à 4)"},
        {10, 10, 4.5, "Échelle impossible"},
    };
    // For 30000 × 20000, 4 bytes per pixel make 2.4e9 bytes, about 2289 MiB, over the 2048 MiB
    // budget; the scale given, 0.94, is the root of 2048 / 2289 (about 0.946) rounded down. Each
    // refused case must leave no file behind.
    for (const Cas& k : cas) {
        EXPECT_FALSE(exporterDessin(base + "/grand.png", k.l, k.h, dessinExport, erreur, k.echelle)) << k.l << "x" << k.h;
        EXPECT_EQ(erreur.rfind(k.debut, 0), 0u) << erreur;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(base + "/grand.png")));
    }

    // A missing directory is reported with the full path.
    EXPECT_FALSE(exporterDessin(base + "/absent/dessin.png", 10, 10, dessinExport, erreur));
    EXPECT_EQ(erreur.rfind("Impossible d'écrire le fichier " + base + "/absent/dessin.png", 0), 0u) << erreur;

    // A failing drawing leaves no file and reports its failure.
    EXPECT_FALSE(exporterDessin(base + "/echec.pdf", 10, 10, [](Surface&) { throw Echec::depassement(); }, erreur));
    EXPECT_EQ(erreur, "Dépassement de capacité");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(base + "/echec.pdf")));
}

TEST(Export, TaillesEtPagesSansLimiteArbitraire) {
    // Each side scaled and rounded up, at least one pixel; none beyond 32 bits.
    EXPECT_EQ(tailleSortie(123, 77, 1.0), (TailleL{123, 77}));
    // 61.5 rounds up to 62 and 38.5 rounds up to 39.
    EXPECT_EQ(tailleSortie(123, 77, 0.5), (TailleL{62, 39}));
    // 3 × 0.25 = 0.75 still gives one pixel.
    EXPECT_EQ(tailleSortie(400, 3, 0.25), (TailleL{100, 1}));
    EXPECT_EQ(tailleSortie(824, 70012, 4.0), (TailleL{3296, 280048}));
    // 8e9 pixels do not fit in 32 bits, so no size is returned; neither is one returned for a zero
    // side.
    EXPECT_FALSE(tailleSortie(2'000'000'000, 1, 4.0));
    EXPECT_FALSE(tailleSortie(0, 1, 1.0));
    // PDF pages: whole points, the picture scaled down beyond 14400 points a side.
    struct CasPage {
        TailleL pixels;
        PagePdf page;
    } pages[] = {
        {{401, 302}, {301, 227, 1.0}},
        {{19200, 100}, {14400, 75, 1.0}},
        {{824, 70012}, {170, 14400, 14400.0 / (70012 * 0.75)}},
        {{2'000'000'000, 1}, {14400, 1, 14400.0 / 1.5e9}},
    };
    // Points are pixels × 0.75 (96 pixels to 72 points per inch), rounded up. 19200 gives exactly
    // 14400. For 70012 rows, 52509 points exceed 14400, so the reduction is 14400 / 52509 ≈
    // 0.2742, and 824 × 0.75 × 0.2742 ≈ 169.5 rounds up to 170.
    for (const CasPage& k : pages) {
        const PagePdf p = pagePdf(k.pixels);
        EXPECT_EQ(p.largeurPoints, k.page.largeurPoints) << k.pixels.cx;
        EXPECT_EQ(p.hauteurPoints, k.page.hauteurPoints) << k.pixels.cx;
        // The reduction must match to the last bit, not only approximately.
        EXPECT_DOUBLE_EQ(p.reduction, k.page.reduction) << k.pixels.cx;
    }
}

TEST(Export, GrandsDessinsEtEchelle) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const std::string base = dossier.path().toStdString();
    std::string erreur, avertissement;
    // A long picture: a PNG beyond any former side limit, an SVG of its size, a PDF scaled down
    // onto its largest page (and said so), every part of the drawing kept.
    const auto long_ = [](Surface& s) {
        s.choisirBrosse({false, ROUGE});
        s.choisirPlume({StylePlume::Solide, 0, ROUGE});
        // A red block near the far end of the picture, at rows 39000..40000, proves the whole
        // height is drawn.
        s.rectangle({0, 39000, 20, 40000});
    };
    ASSERT_TRUE(exporterDessin(base + "/long.png", 20, 40000, long_, erreur, 1.0, &avertissement)) << erreur;
    // A PNG export gives no warning.
    EXPECT_TRUE(avertissement.empty());
    const QImage png(QString::fromStdString(base + "/long.png"));
    EXPECT_EQ(png.size(), QSize(20, 40000));
    EXPECT_EQ(png.pixel(10, 39500) & 0xFFFFFF, 0xFF0000u);
    ASSERT_TRUE(exporterDessin(base + "/long.svg", 20, 40000, long_, erreur)) << erreur;
    QFile svg(QString::fromStdString(base + "/long.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("viewBox=\"0 0 20 40000\""));
    ASSERT_TRUE(exporterDessin(base + "/long.pdf", 20, 40000, long_, erreur, 1.0, &avertissement)) << erreur;
    // 40000 rows make 30000 points, so the page is reduced to 14400 / 30000 = 48 %, and the width
    // 20 × 0.75 × 0.48 = 7.2 rounds up to 8 points.
    EXPECT_EQ(avertissement.rfind("Page PDF réduite à 48 % (8 x 14400 points", 0), 0u) << avertissement;
    QFile pdf(QString::fromStdString(base + "/long.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch boite = QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"))
                                              .match(QString::fromLatin1(pdf.readAll()));
    ASSERT_TRUE(boite.hasMatch());
    EXPECT_NEAR(boite.captured(1).toDouble(), 8, 0.01);
    EXPECT_NEAR(boite.captured(2).toDouble(), 14400, 0.01);

    // At a scale, the picture shrinks and keeps its drawing: the red box of (10, 10)-(50, 30)
    // is at (5, 5)-(25, 15) at one half.
    ASSERT_TRUE(exporterDessin(base + "/demi.png", 123, 77, dessinExport, erreur, 0.5)) << erreur;
    const QImage demi(QString::fromStdString(base + "/demi.png"));
    // 123 × 77 at one half gives 61.5 × 38.5, rounded up to 62 × 39.
    EXPECT_EQ(demi.size(), QSize(62, 39));
    // (5, 5) takes the rectangle's red pen corner, and (15, 10) lies inside its green brush.
    EXPECT_EQ(demi.pixel(5, 5) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(demi.pixel(15, 10) & 0xFFFFFF, 0x00FF00u);
}

TEST(Export, LaSurfaceDeMesureMesureCommeUneImage) {
    auto mesure = creerSurfaceMesure();
    SurfaceImage image(500, 500);
    for (Surface* s : {mesure.get(), static_cast<Surface*>(&image)}) s->choisirPolice(policeFenetre());
    // The measuring surface gives the same text measures as an image and has the identity mapping.
    EXPECT_EQ(mesure->mesurerTexte("Texte"), image.mesurerTexte("Texte"));
    EXPECT_EQ(mesure->versPhysique({17, 23}), (PointL{17, 23}));
    mesure->rectangle({-5, -5, 500, 500});  // drawing on it is harmless
}

// ---- Recording surface ------------------------------------------------------------------

TEST(SurfaceEnregistreuse, NoteChaqueDessinLisiblement) {
    // A recording surface with no inner surface: it only keeps a log of the drawing calls.
    SurfaceEnregistreuse s;
    s.choisirPlume({StylePlume::Solide, 0, BLEU});
    s.choisirBrosse({false, BLANC});
    s.rectangle({10, 20, 110, 64});
    Police p = policeFenetre();
    p.souligne = true;
    s.choisirPolice(p);
    s.choisirCouleurTexte(ROUGE);
    s.definirFondTransparent(true);
    s.ecrireTexte({12, 30}, "Libellé");
    s.choisirPlume({StylePlume::Pointille, 0, BLEU});
    s.choisirBrosse({true, BLANC});
    s.definirModeInversion(true);
    s.rectangle({1, 2, 3, 4});
    s.definirModeInversion(false);
    s.ligne({0, 0}, {5, 5});
    s.polygone({{0, 0}, {5, 0}, {5, 5}});
    RectL b{0, 0, 45, 0};
    // Two lines of 11 + 3 = 14 units each, and the bottom written back is 28.
    EXPECT_EQ(s.dessinerTexte("Plan de charge", b, DT_CALCULER | DT_COUPURE_MOTS), 2 * (11 + 3));
    EXPECT_EQ(b.bas, 28);
    b.bas = 28;
    s.dessinerTexte("Plan de charge", b, DT_CENTRE | DT_COUPURE_MOTS);
    s.clipRectangle({0, 0, 10, 10});
    // One line per drawing call, carrying the state that call uses. Choosing a pen, brush, font or
    // colour adds no line, and neither does the DT_CALCULER call. A line gets no brush, and text
    // gets no pen.
    const std::vector<std::string> attendu = {
        "rectangle 10,20,110,64 plume=solide,0,#0000FF brosse=#FFFFFF",
        "texte 12,30 \"Libellé\" police=Arial,11,gras,souligné couleur=#FF0000",
        "rectangle 1,2,3,4 plume=pointillé,0,#0000FF brosse=vide inversion",
        "ligne 0,0 5,5 plume=pointillé,0,#0000FF",
        "polygone 0,0 5,0 5,5 plume=pointillé,0,#0000FF brosse=vide",
        "dessinerTexte 0,0,45,28 centre,coupure \"Plan de charge\" police=Arial,11,gras,souligné couleur=#FF0000",
        "clipRectangle 0,0,10,10",
    };
    EXPECT_EQ(s.lignes(), attendu);
    EXPECT_EQ(s.mesurerTexte("Élan"), (TailleL{24, 14}));
    // Only the ecrireTexte entry contains "texte ", because the dessinerTexte entry has a capital
    // T.
    EXPECT_EQ(s.lignesContenant("texte ").size(), 1u);
}

TEST(SurfaceEnregistreuse, TransmetALaSurfaceInterieureEtGardeSonEtat) {
    SurfaceImage image(100, 100);
    SurfaceEnregistreuse s(&image);
    // The inner surface already holds a level of its own before the recorder saves.
    image.sauver();  // the inner surface may already hold levels of its own
    s.choisirPolice(policeFenetre());
    zoom(s, 10);
    // The zoom is passed on: 10 maps to 20 on the recorder.
    EXPECT_EQ(s.versPhysique({10, 10}), (PointL{20, 20}));
    EXPECT_EQ(s.mesurerTexte("Plan"), image.mesurerTexte("Plan"));
    const int niveau = s.sauver();
    s.choisirPlume({StylePlume::Solide, 0, ROUGE});
    s.definirFenetre({0, 0}, {1, 1});
    s.definirViewport({0, 0}, {1, 1});
    // Restoring brings back scale 2.0 on both the recorder and the inner image.
    s.restaurer(niveau);
    EXPECT_EQ(s.versPhysique({10, 10}), (PointL{20, 20}));
    EXPECT_EQ(image.versPhysique({10, 10}), (PointL{20, 20}));
    // The previous pen is the default one: the red pen set after the save was undone.
    EXPECT_EQ(s.choisirPlume({}), Plume());
    s.choisirPlume({StylePlume::Solide, 0, ROUGE});
    s.rectangle({5, 5, 20, 20});
    EXPECT_EQ(image.pixel(10, 10), ROUGE);
    // Only the rectangle is logged; choices, saves and restores add no line.
    EXPECT_EQ(s.lignes().size(), 1u);
    s.restaurer(-1);  // nothing saved any more: harmless for both
    // The extra restore leaves the inner image's mapping as it was.
    EXPECT_EQ(image.versPhysique({10, 10}), (PointL{20, 20}));
}

// A picture to look at: tree-like boxes, texts, links at two zooms.
TEST(SurfaceQt, ImageDExemple) {
    SurfaceImage s(620, 260);
    // The same scene is drawn at scale 1.0 and 2.9, side by side.
    for (int z : {0, 19}) {
        // EtatSauve restores the state at the end of each pass, so the second pass starts from a
        // clean state.
        EtatSauve etat(s);
        zoom(s, z, {z == 0 ? 10 : 150, 10});
        s.definirFondTransparent(true);
        s.choisirPlume({StylePlume::Solide, 0, NOIR});
        s.choisirBrosse({false, rgb(255, 255, 200)});
        s.rectangle({0, 0, 100, 44});
        s.choisirPlume({StylePlume::Aucune, 0, NOIR});
        s.choisirBrosse({false, ROUGE});
        s.rectangle({95, 0, 100, 5});
        s.choisirPolice(policeFenetre());
        RectL boite{2, 0, 99, 44};
        // The text's height is measured first, then the box is placed so the text is centred
        // vertically on 22, the middle of the 44-unit box.
        const std::int32_t h = s.dessinerTexte("Plan de charge mensuel", boite, DT_CALCULER | DT_COUPURE_MOTS | DT_CENTRE);
        boite = {2, 22 - h / 2, 99, 22 - h / 2 + h + 1};
        s.dessinerTexte("Plan de charge mensuel", boite, DT_COUPURE_MOTS | DT_CENTRE);
        Police lien = policeFenetre();
        lien.souligne = true;
        s.choisirPolice(lien);
        s.choisirCouleurTexte(rgb(128, 0, 255));
        s.ecrireTexte({0, 46}, "1.2 - R1");
        s.choisirCouleurTexte(NOIR);
        s.choisirPlume({StylePlume::Pointille, 0, BLEU});
        s.choisirBrosse({true, BLANC});
        s.rectangle({-3, -3, 120, 62});
    }
    // If ORV_IMAGE_SURFACE is set, the picture is saved to that path so it can be inspected.
    const char* sortie = std::getenv("ORV_IMAGE_SURFACE");
    if (sortie) {
        EXPECT_TRUE(s.enregistrer(sortie));
    }
    EXPECT_FALSE(encre(s.image()).isNull());
}
