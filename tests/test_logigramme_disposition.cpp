// Where a flowchart lies: the mappings of the drawing area and of the actors pane, the two
// conversions, the scroll bars (wide charts included), the overview's view rectangle and its
// drag extent, the rows under an ordinate, and the index that finds what a paint must draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "logigramme/DispositionLogigramme.h"
#include "view/IndexCellules.h"
#include "logigramme/LectureLogigramme.h"
#include "support/generateur_logigramme.h"
#include "view/SurfaceEnregistreuse.h"

using namespace orv;

namespace {

// The sizes of the examples: tasks 120 x 44, gaps 60 and 21, rows 65, columns 180.
Logigramme exemple(std::int32_t lignes = 4, std::int32_t colonnes = 6) {
    Logigramme l;
    l.lLargeurTache = 120;
    l.lNbLignesTache = 3;
    l.lLargeurActeur = 100;
    l.lNbLignes = lignes;
    l.lNbColonnes = colonnes;
    SurfaceEnregistreuse mesure;
    calculerTaillesDerivees(l, mesure);
    return l;
}

EtatVue vue(std::int32_t largeur, std::int32_t hauteur, std::int32_t zoom = 0, bool vueGenerale = false) {
    EtatVue v;
    v.changerZoom(zoom);
    v.lLargeurZone = largeur;
    v.lHauteurZone = hauteur;
    v.lLargeurFenetre = largeur;
    v.bVue = vueGenerale;
    return v;
}

PointL physique(const Logigramme& l, const EtatVue& v, PointL p) {
    SurfaceEnregistreuse s;
    PointL r;
    EXPECT_TRUE(AFF_CalculerCoordonneesPhysiquesLogigramme(s, l, v, p.x, r.x, p.y, r.y));
    return r;
}

}  // namespace

TEST(LogigrammeDisposition, MappingDeLaZoneDeDessin) {
    const Logigramme l = exemple();
    ASSERT_EQ(l.lHauteurTache, 44);
    ASSERT_EQ(l.lEntreTachesY, 21);

    // Task A1 (logical box 0..120 x -22..22) covers pixels 90..210 x 32..76: the viewport origin
    // is (90, 54), 54.5 being rounded to the even 54.
    const EtatVue v = vue(800, 600);
    const Mapping m = mappingLogigramme(l, v);
    EXPECT_EQ(m.viewportOrigine, (PointL{90, 54}));
    EXPECT_EQ(physique(l, v, {0, -22}), (PointL{90, 32}));
    EXPECT_EQ(physique(l, v, {120, 22}), (PointL{210, 76}));
    // The chart's top-left margin corner is the area's top-left pixel.
    EXPECT_EQ(physique(l, v, {-90, -54}), (PointL{0, 0}));

    // Back and forth.
    SurfaceEnregistreuse s;
    std::int32_t x = 0, y = 0;
    EXPECT_TRUE(AFF_CalculerCoordonneesLogiquesLogigramme(s, l, v, 210, x, 76, y));
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 22);

    // Zoom 5: ratio 1.5, extents 15 over 10; scrolling moves the origin.
    EtatVue defilee = vue(800, 600, 5);
    defilee.origine = {100, 30};
    const Mapping z = mappingLogigramme(l, defilee);
    EXPECT_EQ(z.fenetreEtendue, (TailleL{10, 10}));
    EXPECT_EQ(z.viewportEtendue, (TailleL{15, 15}));
    EXPECT_EQ(z.viewportOrigine, (PointL{-15, 37}));  // (90 - 100) x 1.5, (54.5 - 30) x 1.5 = 36.75

    // Overview: the whole chart stretched to the area less 3 x 4 pixels.
    const EtatVue g = vue(500, 300, 0, true);
    const Mapping o = mappingLogigramme(l, g);
    EXPECT_EQ(o.fenetreEtendue, (TailleL{6 * 180 + 120, 4 * 65 + 44}));
    EXPECT_EQ(o.viewportEtendue, (TailleL{497, 296}));
    EXPECT_EQ(o.fenetreOrigine, (PointL{-90, -54}));  // -54.5 rounded to even
    EXPECT_EQ(physique(l, g, {-90, -54}), (PointL{0, 0}));
    EXPECT_EQ(physique(l, g, {-90 + 1200, -54 + 304}), (PointL{497, 296}));
}

TEST(LogigrammeDisposition, PanneauDesActeurs) {
    Logigramme l = exemple();
    // Normal view at zoom 10 (ratio 2): the pane is twice as wide and follows the vertical
    // scrolling.
    EtatVue v = vue(800, 600, 10);
    v.origine = {500, 65};  // x never moves the pane
    EXPECT_EQ(largeurColonneActeurs(l, v), 220);
    const Mapping m = mappingActeurs(l, v, 220, 600);
    EXPECT_EQ(m.viewportOrigine, (PointL{0, -21}));  // (54.5 - 65) x 2
    EXPECT_EQ(m.viewportEtendue, (TailleL{20, 20}));
    SurfaceEnregistreuse s;
    std::int32_t px = 0, py = 0;
    EXPECT_TRUE(AFF_CalculerCoordonneesPhysiquesActeurs(s, l, v, 220, 600, 10, px, 65, py));
    EXPECT_EQ(px, 20);
    EXPECT_EQ(py, 109);
    // The lane of row 2 and its actor stay level with the chart.
    std::int32_t cx = 0, cy = 0;
    EXPECT_TRUE(AFF_CalculerCoordonneesPhysiquesLogigramme(s, l, v, 0, cx, 65, cy));
    EXPECT_EQ(cy, py);

    // Overview: the column (1.1 W) and the whole height stretched to the pane.
    const EtatVue g = vue(800, 600, 0, true);
    const Mapping o = mappingActeurs(l, g, 110, 304);
    EXPECT_EQ(o.fenetreEtendue, (TailleL{121, 304}));
    EXPECT_EQ(o.viewportEtendue, (TailleL{110, 300}));
    EXPECT_EQ(o.fenetreOrigine, (PointL{0, -54}));
}

TEST(LogigrammeDisposition, BarresDeDefilement) {
    // A chart smaller than the window: maxima 0.
    {
        Logigramme l = exemple(2, 2);
        EtatVue v = vue(1000, 800);
        const BarresDefilement b = calculerBarresLogigramme(l, v, 50, 50, false);
        EXPECT_EQ(b.horizontale.max, 0);
        EXPECT_EQ(b.verticale.max, 0);
        EXPECT_EQ(b.horizontale.valeur, 0);
        EXPECT_EQ(v.origine.x, 0);
        EXPECT_EQ(b.horizontale.petitPas, 180);
        EXPECT_EQ(b.verticale.petitPas, 65);
        EXPECT_EQ(b.horizontale.grandPas, 1000 - 180);
        EXPECT_EQ(b.verticale.grandPas, 800 - 65);
    }
    // A chart larger than the window, at zoom 10: ranges in logical units.
    {
        Logigramme l = exemple(20, 30);
        EtatVue v = vue(800, 600, 10);
        const BarresDefilement b = calculerBarresLogigramme(l, v, 700, 99999, false);
        EXPECT_EQ(b.horizontale.max, 30 * 180 + 120 - 400);
        EXPECT_EQ(b.verticale.max, 20 * 65 + 44 - 300);
        EXPECT_EQ(b.horizontale.valeur, 700);
        EXPECT_EQ(b.verticale.valeur, b.verticale.max);  // kept within the range
        EXPECT_EQ(v.origine.x, 700);
        EXPECT_EQ(v.origine.y, b.verticale.max);
        EXPECT_EQ(l.lLargeurColonneActeurs, 220);  // the column follows the zoom
        // Reset.
        const BarresDefilement r = calculerBarresLogigramme(l, v, 700, 50, true);
        EXPECT_EQ(r.horizontale.valeur, 0);
        EXPECT_EQ(v.origine.y, 0);
    }
    // A very wide chart: scroll values stay within 30000 and map back to the whole chart.
    {
        Logigramme l = exemple(10, 5000);
        EtatVue v = vue(1000, 800);
        const BarresDefilement b = calculerBarresLogigramme(l, v, 30000, 0, false);
        const double largeur = 5000.0 * 180 + 120 - 1000;
        EXPECT_EQ(b.horizontale.max, 30000);
        EXPECT_NEAR(echelleDefilementLogigramme(l), 30000 / largeur, 1e-12);
        EXPECT_NEAR(v.origine.x, largeur, 1.0);
        EXPECT_EQ(b.horizontale.petitPas, std::int32_t(std::nearbyint(180 * 30000 / largeur)));
        EXPECT_GE(b.horizontale.petitPas, 1);
        EXPECT_EQ(origineDepuisValeurLogigramme(l, 15000), std::int32_t(std::nearbyint(15000 / (30000 / largeur))));
    }
}

TEST(LogigrammeDisposition, RectangleDeLaVueGenerale) {
    Logigramme l = exemple(20, 30);
    EtatVue v = vue(800, 600, 0, true);
    calculerRectangleVueLogigramme(l, v);
    EXPECT_EQ(v.lGaucheVue, -90);
    EXPECT_EQ(v.lHautVue, -54);  // -54.5
    EXPECT_EQ(v.lDroiteVue, -90 - 2 + 800);
    EXPECT_EQ(v.lBasVue, -54 + 600);  // -54.5 + 600 = 545.5
    // It follows the origin.
    v.origine = {1000, 200};
    calculerRectangleVueLogigramme(l, v);
    EXPECT_EQ(v.lGaucheVue, 910);
    EXPECT_EQ(v.lHautVue, 146);  // 145.5
    // The pointer may move until the rectangle's edges meet the chart's.
    const RectL e = etendueDeplacementRectVueLogigramme(l, v, {1500, 400});
    EXPECT_EQ(e.gauche, -90 + 1500 - v.lGaucheVue);
    EXPECT_EQ(e.droite, 30 * 180 - 30 + 60 + 1500 - v.lDroiteVue);
    EXPECT_EQ(e.haut, std::int32_t(std::nearbyint(-54.5 + 400 - v.lHautVue)));
    EXPECT_EQ(e.bas, std::int32_t(std::nearbyint(20 * 65 - 10.5 + 400 - v.lBasVue)));
}

TEST(LogigrammeDisposition, LignesSousUneOrdonnee) {
    const Logigramme l = exemple(4, 6);
    ASSERT_EQ(l.lHauteurActeur, 58);
    for (std::int32_t r = 1; r <= 4; ++r) EXPECT_EQ(ligneSousOrdonnee(l, (r - 1) * 65.0), r);
    EXPECT_EQ(ligneSousOrdonnee(l, -29.0), 1);
    EXPECT_EQ(ligneSousOrdonnee(l, -29.5), 0);
    EXPECT_EQ(ligneSousOrdonnee(l, -200.0), -2);
    // The rows that a paint needs, within the lanes.
    std::int32_t a = 0, b = 0;
    lignesVisibles(l, 60, 70, a, b);
    EXPECT_LE(a, 1);
    EXPECT_GE(b, 2);
    EXPECT_LE(b, 3);
    lignesVisibles(l, -10000, -5000, a, b);
    EXPECT_GT(a, b);
    lignesVisibles(l, -100000, 100000, a, b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 4);
}

TEST(LogigrammeDisposition, IndexDesElements) {
    IndexCellules index;
    index.commencer(5, 100, 50);
    index.ajouter(1, {0, 0, 10, 10});
    index.ajouter(2, {500, 500, 510, 510});
    index.ajouter(3, {-1000000, 0, 1000000, 5});  // too many cells: read by every search
    index.ajouter(4, {0, 0, 5, 5});               // two segments far apart
    index.ajouter(4, {900, 900, 905, 905});
    // Element 5 has no rectangle: never found.
    index.terminer();
    EXPECT_EQ(index.chercher({-5, -5, 20, 20}), (std::vector<std::int32_t>{1, 3, 4}));
    // Element 4's extent meets this one, none of its segments does: it may be left out.
    const std::vector<std::int32_t> milieu = index.chercher({450, 450, 520, 520});
    EXPECT_TRUE(milieu == (std::vector<std::int32_t>{2}) || milieu == (std::vector<std::int32_t>{2, 4}));
    EXPECT_EQ(index.chercher({3000, 3000, 3100, 3100}), (std::vector<std::int32_t>{}));
    EXPECT_EQ(index.chercher({-5000000, -5000000, 5000000, 5000000}), (std::vector<std::int32_t>{1, 2, 3, 4}));
    // A zone that is exactly the union of the extents, and one a unit short of it.
    EXPECT_EQ(index.chercher({-1000000, 0, 1000000, 910}), (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(index.chercher({-1000000, 0, 1000000, 904}), (std::vector<std::int32_t>{1, 2, 3, 4}));

    // Cells of one unit over the whole 32-bit plane: counted without overflow.
    IndexCellules extremes;
    extremes.commencer(3, 1, 1);
    extremes.ajouter(1, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});
    extremes.ajouter(2, {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN});
    extremes.ajouter(3, {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX});
    extremes.terminer();
    EXPECT_EQ(extremes.chercher({0, 0, 10, 10}), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(extremes.chercher({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}), (std::vector<std::int32_t>{1, 2, 3}));

    // The tasks of a generated chart: a search finds exactly those whose extent meets it.
    Logigramme l;
    SurfaceEnregistreuse mesure;
    ASSERT_TRUE(ouvrirLogigrammeDepuisOctets(test::genererLogigramme(2000, 10), "g.lgm", l, mesure).ok);
    const RectL zone{1000, 100, 1700, 400};
    std::vector<std::int32_t> attendus;
    for (std::int32_t i = 1; i <= l.tTaches.taille(); ++i) {
        const RectL e = etendueTache(l, l.tTaches[i], mesure);
        if (!(e.droite < zone.gauche || e.gauche > zone.droite || e.bas < zone.haut || e.haut > zone.bas))
            attendus.push_back(i);
    }
    EXPECT_FALSE(attendus.empty());
    EXPECT_LT(attendus.size(), 100u);
    EXPECT_EQ(l.indexTaches.chercher(zone), attendus);
    // A connector's reference texts count: an entry connector writes them left of its bar.
    const Tache& c = l.tTaches[6];
    ASSERT_EQ(c.lType, CONNECTEUR_ENTREE);
    EXPECT_LT(etendueTache(l, c, mesure).gauche, c.lX + l.lLargeurTache - 6 * 5);
}
