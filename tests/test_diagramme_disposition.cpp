// Layout of sequence diagrams: the geometry of the elements, the two mappings and their
// conversions, the scroll bars (wide diagrams included), the view rectangle of the overview and
// its drag extent, and the spatial index behind partial paints.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "diagramme/Diagramme.h"
#include "diagramme/DispositionDiagramme.h"
#include "view/IndexCellules.h"
#include "diagramme/LectureDiagramme.h"
#include "docread/Tag.h"
#include "support/generateur_diagramme.h"
#include "view/SurfaceEnregistreuse.h"

using namespace orv;

namespace {

// The diagram of the worked example: W 100, 4 lines a process, hL 14 (the recording surface's
// line height), nC x nL columns and rows, one process in column 1, row 1.
Diagramme exemple(std::int32_t colonnes = 4, std::int32_t lignes = 3) {
    std::string s;
    for (const char* l : {"<DGE>", "<PARAM>", "<LARPROC=100>", "<HAUTPROC=4>"}) s += std::string(l) + "\r\n";
    s += "<NBCOL=" + std::to_string(colonnes) + ">\r\n<NBLIG=" + std::to_string(lignes) + ">\r\n<!PARAM>\r\n";
    s += "<BODY>\r\n<PROCESS>\r\n<ID LIG=1 COL=1 NBCOL=1>\r\n<!ID>\r\n<!PROCESS>\r\n<!BODY>\r\n<!DGE>\r\n";
    SurfaceEnregistreuse mesure;
    Diagramme d;
    EXPECT_TRUE(ouvrirDiagrammeDepuisOctets(s, "exemple.dge", d, mesure).ok);
    return d;
}

EtatVue vueDe(std::int32_t largeur, std::int32_t hauteur, std::int32_t zoom = 0, bool apercu = false) {
    EtatVue v;
    v.changerZoom(zoom);
    v.lLargeurZone = largeur;
    v.lHauteurZone = hauteur;
    v.lLargeurFenetre = largeur;
    v.bVue = apercu;
    return v;
}

}  // namespace

TEST(DispositionDiagramme, GeometrieDeLExemple) {
    const Diagramme d = exemple();
    ASSERT_EQ(d.lHauteurLibelle, 14);
    EXPECT_EQ(d.lHauteurProcessus, 58);
    EXPECT_EQ(d.lEntreProcessusX, 50);
    EXPECT_EQ(d.lEntreProcessusY, 21);
    EXPECT_EQ(d.lLargeurColonne, 150);
    EXPECT_EQ(d.lHauteurLigne, 79);
    EXPECT_DOUBLE_EQ(geometrie(d).yT(), -39.5);
    const CadreImage c = cadreContenu(d);
    EXPECT_EQ(c.origine, (PointL{-75, -68}));  // -67.5 to the even -68
    EXPECT_EQ(c.largeur, 4 * 150 + 100);
    EXPECT_EQ(c.hauteur, 3 * 79 + 4 * 14);

    Processus p = d.tProcessus[1];
    EXPECT_EQ(boiteProcessus(d, p), (RectL{0, -29, 100, 29}));
    p.lNbColonnesOccupees = 3;
    EXPECT_EQ(boiteProcessus(d, p), (RectL{0, -29, 400, 29}));
    EXPECT_EQ(octogone({0, -29, 100, 29}, 7),
              (std::vector<PointL>{{0, -22}, {7, -29}, {93, -29}, {100, -22}, {100, 22}, {93, 29}, {7, 29}, {0, 22}}));
    EXPECT_EQ(coupeCoin(d), 7);
    EXPECT_EQ(coteCommentaire(d), 5);  // 4.67
    EXPECT_EQ(tailleMarqueur(d), 4);   // 3.5 to the even 4

    // Phase over columns 2 and 3: x0 = -25 + 150, x1 = -25 + 450; yT - hL = -53.5 -> -54.
    Phase ph;
    ph.lColonne = 2;
    ph.lNbColonnesOccupees = 2;
    EXPECT_EQ(hexagonePhase(d, ph),
              (std::vector<PointL>{{125, -54}, {139, -60}, {411, -60}, {425, -54}, {411, -46}, {139, -46}}));
    EXPECT_EQ(boiteTextePhase(d, ph), (RectL{139, -60, 411, -46}));
}

TEST(DispositionDiagramme, AncrageDesLibelles) {
    LienH l;
    l.lXLibelle = 100;
    l.lYLibelle = 50;
    l.lLargeurTexte = 41;
    l.lHauteurTexte = 14;
    const auto c = candidatsAncrage(l);
    EXPECT_EQ(c[0], (PointL{100, 50}));
    EXPECT_EQ(c[1], (PointL{120, 50}));  // 120.5 to the even 120
    EXPECT_EQ(c[3], (PointL{141, 57}));
    EXPECT_EQ(c[7], (PointL{100, 57}));
    struct Cas {
        PointL ancre, depart;
    } cas[] = {{{120, 0}, {120, 50}}, {{160, 57}, {141, 57}}, {{300, 57}, {141, 50}}, {{0, 200}, {100, 64}}, {{120, 100}, {120, 64}},
               {{141, 20}, {141, 50}}};
    for (const Cas& k : cas) {
        l.lXPoint = k.ancre.x;
        l.lYPoint = k.ancre.y;
        EXPECT_EQ(departAmorce(l), k.depart) << k.ancre.x << "," << k.ancre.y;
    }
}

TEST(DispositionDiagramme, MappingNormalEtConversions) {
    Diagramme d = exemple();
    SurfaceEnregistreuse dc;
    const EtatVue vue = vueDe(800, 600);
    const Mapping m = mappingDiagramme(d, vue);
    EXPECT_EQ(m.viewportOrigine, (PointL{75, 68}));
    std::int32_t px = 0, py = 0;
    // The box of the process in column 1, row 1 starts at pixel (75, 39); the grid's left edge at 50.
    ASSERT_TRUE(AFF_CalculerCoordonneesPhysiquesDiagramme(dc, d, vue, 0, px, -29, py));
    EXPECT_EQ(px, 75);
    EXPECT_EQ(py, 39);
    ASSERT_TRUE(AFF_CalculerCoordonneesPhysiquesDiagramme(dc, d, vue, -25, px, 0, py));
    EXPECT_EQ(px, 50);
    // The content's corner at pixel (0, 0) with the origin at 0; scrolled, the origin moves it.
    EXPECT_EQ(m.versPhysique(cadreContenu(d).origine), (PointL{0, 0}));
    EtatVue defilee = vue;
    defilee.origine = {150, 79};
    EXPECT_EQ(mappingDiagramme(d, defilee).viewportOrigine, (PointL{-75, -12}));  // -11.5 to the even -12

    // Reduced, a pixel converted to logical units and back is the same pixel; enlarged, a logical
    // point converted to pixels and back is the same point (the other way round cannot hold when
    // a unit covers several pixels).
    Diagramme grand = exemple(40, 40);
    for (bool apercu : {false, true})
        for (std::int32_t z = EtatVue::ZOOM_MIN; z <= EtatVue::ZOOM_MAX; ++z) {
            const EtatVue v = vueDe(800, 600, z, apercu);
            const bool reduit = apercu || z <= 0;
            for (PointL p : {PointL{0, 0}, PointL{13, 7}, PointL{799, 599}, PointL{400, 311}, PointL{-37, 1001}}) {
                std::int32_t x = 0, y = 0, qx = 0, qy = 0;
                if (reduit) {
                    ASSERT_TRUE(AFF_CalculerCoordonneesLogiquesDiagramme(dc, grand, v, p.x, x, p.y, y));
                    ASSERT_TRUE(AFF_CalculerCoordonneesPhysiquesDiagramme(dc, grand, v, x, qx, y, qy));
                } else {
                    ASSERT_TRUE(AFF_CalculerCoordonneesPhysiquesDiagramme(dc, grand, v, p.x, x, p.y, y));
                    ASSERT_TRUE(AFF_CalculerCoordonneesLogiquesDiagramme(dc, grand, v, x, qx, y, qy));
                }
                EXPECT_EQ((PointL{qx, qy}), p) << "zoom " << z << (apercu ? " vue" : "");
            }
        }
    // The conversions leave the surface's mapping as it was.
    EXPECT_EQ(dc.versPhysique({5, 5}), (PointL{5, 5}));
}

TEST(DispositionDiagramme, MappingDeLaVue) {
    // A 4 x 3 grid fills the whole area, stretched.
    const Diagramme d = exemple(4, 3);
    const EtatVue vue = vueDe(803, 404, 0, true);
    const Mapping m = mappingDiagramme(d, vue);
    EXPECT_EQ(m.fenetreEtendue, (TailleL{700, 293}));
    EXPECT_EQ(m.viewportEtendue, (TailleL{800, 400}));
    EXPECT_EQ(m.fenetreOrigine, (PointL{-75, -68}));
    const CadreImage c = cadreContenu(d);
    EXPECT_EQ(m.versPhysique(c.origine), (PointL{0, 0}));
    EXPECT_EQ(m.versPhysique({c.origine.x + c.largeur, c.origine.y + c.hauteur}), (PointL{800, 400}));

    // A model whose sizes are zero (the reader refuses such a document, but the model can be
    // empty): the overview still maps, without dividing by 0.
    Diagramme vide;
    const Mapping mv = mappingDiagramme(vide, vueDe(2, 2, 0, true));
    EXPECT_GE(mv.fenetreEtendue.cx, 1);
    EXPECT_GE(mv.viewportEtendue.cx, 1);
    EXPECT_GE(mv.viewportEtendue.cy, 1);
    (void)mv.versLogique({1, 1});
}

TEST(DispositionDiagramme, BarresDeDefilement) {
    Diagramme d = exemple(20, 30);  // 3100 x 2426
    EtatVue vue = vueDe(800, 600);
    BarresDefilement b = calculerBarresDiagramme(d, vue, 500, 400, false);
    EXPECT_EQ(b.horizontale.petitPas, 150);
    EXPECT_EQ(b.horizontale.grandPas, 650);
    EXPECT_EQ(b.horizontale.max, 3100 - 800);
    EXPECT_EQ(b.verticale.petitPas, 79);
    EXPECT_EQ(b.verticale.grandPas, 521);
    EXPECT_EQ(b.verticale.max, 30 * 79 + 56 - 600);
    EXPECT_EQ(b.horizontale.valeur, 500);
    EXPECT_EQ(vue.origine, (PointL{500, 400}));
    // Reset, and values kept within new ranges (zoomed in: larger ranges).
    EtatVue agrandie = vueDe(800, 600, 10);
    agrandie.origine = vue.origine;
    b = calculerBarresDiagramme(d, agrandie, 5000, 5000, true);
    EXPECT_EQ(b.horizontale.valeur, 0);
    EXPECT_EQ(agrandie.origine.x, 0);
    EXPECT_EQ(b.horizontale.max, 3100 - 400);
    b = calculerBarresDiagramme(d, vue, 5000, 5000, false);
    EXPECT_EQ(b.verticale.valeur, b.verticale.max);

    // Smaller than the area: maxima 0, and large steps are the small ones when the area does
    // not hold two steps.
    Diagramme petit = exemple(1, 1);
    EtatVue petiteVue = vueDe(250, 150);
    b = calculerBarresDiagramme(petit, petiteVue, 0, 0, true);
    EXPECT_EQ(b.horizontale.max, 0);
    EXPECT_EQ(b.verticale.max, 0);
    EXPECT_EQ(b.horizontale.grandPas, b.horizontale.petitPas);
    EXPECT_EQ(b.verticale.grandPas, b.verticale.petitPas);
}

TEST(DispositionDiagramme, GrandDiagrammeDefileAvecUneEchelle) {
    Diagramme d = exemple(20, 5000);  // 395 056 units high
    EtatVue vue = vueDe(800, 600);
    const BarresDefilement b = calculerBarresDiagramme(d, vue, 0, 0, true);
    const double s = echelleDefilementDiagramme(d);
    EXPECT_LT(s, 1.0);
    EXPECT_LE(b.verticale.max, 30000);
    EXPECT_GE(b.verticale.max, 29999);
    EXPECT_GE(b.verticale.petitPas, 1);
    // The last value shows the bottom of the diagram.
    const BarresDefilement fin = calculerBarresDiagramme(d, vue, 0, b.verticale.max, false);
    EXPECT_NEAR(vue.origine.y, 5000 * 79 + 56 - 600, 1.0 / s);
    EXPECT_EQ(fin.verticale.valeur, b.verticale.max);
    // A small diagram keeps the scale 1.
    Diagramme petit = exemple();
    calculerBarresDiagramme(petit, vue, 0, 0, true);
    EXPECT_EQ(echelleDefilementDiagramme(petit), 1.0);
}

TEST(DispositionDiagramme, RectangleDeVueEtSonDeplacement) {
    Diagramme d = exemple(20, 30);
    EtatVue vue = vueDe(800, 600, 10, true);  // zoom 2
    calculerRectangleVueDiagramme(d, vue);
    EXPECT_EQ(vue.lGaucheVue, -75);
    EXPECT_EQ(vue.lHautVue, -68);
    EXPECT_EQ(vue.lDroiteVue, -75 - 2 + 400);
    EXPECT_EQ(vue.lBasVue, -68 + 300);  // -67.5 + 300 = 232.5 to the even 232
    vue.origine = {300, 158};
    calculerRectangleVueDiagramme(d, vue);
    EXPECT_EQ(vue.lGaucheVue, 225);
    EXPECT_EQ(vue.lHautVue, 90);  // 90.5 to the even 90

    // Dragged from a point inside it, the rectangle stays inside the content rectangle.
    const CadreImage c = cadreContenu(d);
    const PointL souris{400, 200};
    const RectL e = etendueDeplacementRectVueDiagramme(d, vue, souris);
    EXPECT_EQ(e.gauche - souris.x + vue.lGaucheVue, c.origine.x);
    EXPECT_EQ(e.haut - souris.y + vue.lHautVue, c.origine.y);
    EXPECT_EQ(e.droite - souris.x + vue.lDroiteVue, c.origine.x + c.largeur);
    EXPECT_NEAR(e.bas - souris.y + vue.lBasVue, c.origine.y + c.hauteur, 1);
}

TEST(IndexCellules, ChercheCeQuiTouche) {
    IndexCellules index;
    const std::vector<RectL> boites = {{0, 0, 10, 10},      {100, 100, 120, 130}, {5, 5, 6, 6},
                                       {-50, -50, -40, -40}, {0, 0, 100000, 10},   {1, 1, 0, 0}};
    index.construire(boites, 64, 32);
    std::vector<std::int32_t> r;
    index.chercher({0, 0, 20, 20}, r);
    EXPECT_EQ(r, (std::vector<std::int32_t>{1, 3, 5}));
    index.chercher({120, 130, 119, 125}, r);  // corners in any order; bounds included
    EXPECT_EQ(r, (std::vector<std::int32_t>{2}));
    index.chercher({-100, -100, -41, -41}, r);
    EXPECT_EQ(r, (std::vector<std::int32_t>{4}));
    index.chercher({50000, 0, 50001, 1}, r);
    EXPECT_EQ(r, (std::vector<std::int32_t>{5}));
    index.chercher({-1000000, -1000000, 1000000, 1000000}, r);
    EXPECT_EQ(r, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    index.chercher({11, 11, 99, 99}, r);
    EXPECT_TRUE(r.empty());
}

TEST(DispositionDiagramme, IndexDesElementsDuDiagramme) {
    SurfaceEnregistreuse mesure;
    Diagramme d;
    ASSERT_TRUE(ouvrirDiagrammeDepuisOctets(test::genererDiagramme(2000, 20), "g.dge", d, mesure).ok);
    // Around process 1005 (column 6, row 51): it, its neighbours' links, nothing far away.
    const Processus& p = d.tProcessus[1006];
    std::vector<std::int32_t> r;
    d.indexProcessus.chercher({p.lX + 10, p.lY - 5, p.lX + 20, p.lY + 5}, r);
    EXPECT_EQ(r, (std::vector<std::int32_t>{1006}));
    // The route into it, and the two routes that go back across rows 50-51 and 51-52 (their
    // boxes cover the whole width of the rows).
    d.indexLiensI.chercher({p.lX - 30, p.lY - 5, p.lX - 20, p.lY + 5}, r);
    EXPECT_EQ(r, (std::vector<std::int32_t>{1000, 1005, 1020}));
    d.indexLiensH.chercher({p.lX - 60, p.lY - 50, p.lX + 250, p.lY + 10}, r);
    EXPECT_EQ(r, (std::vector<std::int32_t>{1005, 1006}));
    d.indexPhases.chercher({p.lX, -1000, p.lX + 1, 1000}, r);
    EXPECT_EQ(r, (std::vector<std::int32_t>{2}));
}
