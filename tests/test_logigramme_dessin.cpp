// The drawing of a flowchart: tasks and their kind tabs, comment markers, connectors and their
// reference texts, lane frames, flows with their heads, markers, leaders and labels, the actors
// column, the grid, the overview, the monochrome substitutes; bad elements left out; only the
// visible part painted. On a recording surface (6 units a character, lines 14 high: tasks
// 150 x 44, columns 225, rows 65) and on real pictures.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Parametres.h"
#include "docread/Tag.h"
#include "logigramme/DessinLogigramme.h"
#include "logigramme/DispositionLogigramme.h"
#include "logigramme/DocumentLogigramme.h"
#include "logigramme/LectureLogigramme.h"
#include "platform/Export.h"
#include "sortie/ImageDocument.h"
#include "support/generateur_logigramme.h"
#include "view/Outils.h"
#include "view/SurfaceEnregistreuse.h"

using namespace orv;

namespace {

std::string fichier(const std::vector<std::string>& lignes) {
    std::string s;
    for (const auto& l : lignes) s += l + "\r\n";
    return s;
}

std::vector<std::string> reference(const std::string& cible, const std::string& code, const std::string& libelle) {
    return {"<FILE=" + cible + " TYPE=LOGIGRAMME>", "<REF>", code, "<!REF>", "<LIB>", libelle, "<!LIB>", "<!FILE>"};
}

void ajouter(std::vector<std::string>& l, const std::vector<std::string>& autres) {
    l.insert(l.end(), autres.begin(), autres.end());
}

// The document of these tests. The body comes before the parameters so that a task may stand
// in a row past the four lanes.
std::string documentDessin() {
    std::vector<std::string> l = {"<LGM VERSION=2.0>", "<TITLE>", "<LBG>", "Dessin", "<!LBG>", "<!TITLE>", "<BODY>",
                                  "<ACTEUR>"};
    ajouter(l, {"<ID LIG=1 COLC=255 COLF=65535 NTYPE=1 BPRESENT=1 NLONGUEUR=2 COLACTENCADRE=16711680>", "<LIB>",
                "Client", "<!LIB>", "<COM>", "c", "<!COM>", "<!ID>"});
    ajouter(l, {"<ID LIG=2 COLC=0 COLF=12632256 NTYPE=6>", "<LIB>", "Outils", "<!LIB>", "<COM>", "o", "<!COM>", "<!ID>"});
    ajouter(l, {"<ID LIG=4 COLC=32768 COLF=16777215 NTYPE=1>", "<LIB>", "Direction", "<!LIB>", "<URL>"});
    ajouter(l, reference("http://intranet/dir.html", "D", "Direction"));
    ajouter(l, {"<!URL>", "<!ID>", "<!ACTEUR>", "<TACHE>"});
    ajouter(l, {"<ID COL=1 LIG=1 NTYPE=1 BPRESENT=1 LTYPE=3>", "<LIB>", "Saisir", "<!LIB>", "<COM>", "x", "<!COM>",
                "<!ID>"});
    ajouter(l, {"<ID COL=2 LIG=2 NTYPE=1>", "<LIB>", "Outil", "<!LIB>", "<COM>", "y", "<!COM>", "<!ID>"});
    ajouter(l, {"<ID COL=3 LIG=3 NTYPE=1>", "<LIB>", "Sans acteur", "<!LIB>", "<!ID>"});
    ajouter(l, {"<ID COL=4 LIG=1 NTYPE=2>", "<URL>"});
    ajouter(l, reference("suite/un.lgm", "R1", "Un"));
    ajouter(l, {"<FILE= TYPE=LOGIGRAMME>", "<REF>", "R2", "<!REF>", "<LIB>", "Deux", "<!LIB>", "<!FILE>"});
    ajouter(l, {"<!URL>", "<!ID>", "<ID COL=0 LIG=4 NTYPE=2>", "<URL>"});
    ajouter(l, reference("suite/trois.lgm", "R3", "Trois"));
    ajouter(l, {"<!URL>", "<!ID>", "<ID COL=5 LIG=2 NTYPE=3>", "<!ID>"});
    ajouter(l, {"<ID COL=2 LIG=9 NTYPE=1>", "<LIB>", "Hors couloirs", "<!LIB>", "<!ID>"});
    ajouter(l, {"<ID COL=5 LIG=4 NTYPE=1>", "<LIB>", "Dernière", "<!LIB>", "<!ID>", "<!TACHE>", "<FLXH>"});
    ajouter(l, {"<ID COND=Vrai LX=0.8 LY=-0.5 PX=0.75 PY=0 DOCA=Vrai>", "<LIB>", "Oui", "<!LIB>", "<LIBCOND>", "ok",
                "<!LIBCOND>", "<!ID>"});
    ajouter(l, {"<ID COND=Faux LX=1.6 LY=0.7 PX=1.5 PY=1 DOCA=Faux>", "<LIB>", "Non", "<!LIB>", "<COM>", "h2",
                "<!COM>", "<!ID>", "<!FLXH>", "<FLXI>"});
    ajouter(l, {"<ID NUM=1 X1=0.667 Y1=0 X2=1.5>", "<!ID>", "<ID NUM=2 X1=2.5 Y1=1 X2=1.8>", "<!ID>",
                "<ID NUM=7 X1=1 Y1=0 X2=2>", "<!ID>", "<ID NUM=1>", "<!ID>", "<ID NUM=0 X1=4 Y1=3 Y2=2>", "<!ID>",
                "<!FLXI>", "<FLXV>"});
    ajouter(l, {"<ID COND=Faux LX=0.35 LY=0.4 PX=0.3 PY=1 X1=0.3 Y1=0 Y2=2>", "<LIB>", "Avis", "<!LIB>", "<COM>", "v",
                "<!COM>", "<!ID>", "<ID COND=Faux X1=1.2 Y1=0 Y2=1>", "<!ID>", "<ID COND=Faux X1=1.4 Y1=0 Y2=20>",
                "<!ID>", "<!FLXV>", "<!BODY>"});
    ajouter(l, {"<PARAM>", "<LARAC=100>", "<LARTA=150>", "<HAUTA=3>", "<COLH=8388608>", "<COLA=32768>", "<COLV=128>",
                "<COLVIO=8421376>", "<NBLIG=4>", "<NBCOL=5>", "<!PARAM>", "<!LGM>"});
    return utf8VersCp1252(fichier(l));
}

Logigramme lireDessin(Surface& mesure) {
    Logigramme l;
    const ResultatOuverture r = ouvrirLogigrammeDepuisOctets(documentDessin(), "dessin.lgm", l, mesure);
    EXPECT_TRUE(r.ok) << r.description;
    return l;
}

bool contient(const SurfaceEnregistreuse& s, const std::string& ligne) {
    const auto& l = s.lignes();
    return std::find(l.begin(), l.end(), ligne) != l.end();
}

// Drawing modes.
EtatVue ecran() { return EtatVue{}; }
EtatVue copie(bool couleur) {
    EtatVue v;
    v.bExportationEnCours = true;
    v.bCopieEnCours = true;
    v.bImpressionCouleur = couleur;
    return v;
}

std::string couleurFace() { return SurfaceEnregistreuse::decrire(parametres().glCouleurFaceBouton); }

// The window's font and a transparent text background, as the paints set them.
void preparer(Surface& s) {
    s.choisirPolice(policeFenetre());
    s.definirFondTransparent(true);
}

}  // namespace

TEST(LogigrammeDessin, TachesEtConnecteurs) {
    SurfaceEnregistreuse s;
    Logigramme l = lireDessin(s);
    ASSERT_EQ(l.lLargeurColonne, 225);
    ASSERT_EQ(l.lHauteurLigne, 65);
    ASSERT_EQ(l.lNbLignes, 4);
    const EtatVue v = ecran();
    ContexteDessin c;
    c.vue = &v;
    preparer(s);
    s.effacer();
    AFF_DessinerTaches(l, s, c);

    // A task with a kind of work: the rectangle with its tab, for validation from lX + 90 to
    // lX + 120, in its actor's colours; the kind in grey; the comment marker over its corner.
    EXPECT_TRUE(contient(s, "polygone 0,-22 150,-22 150,22 120,22 117,29 93,29 90,22 0,22 plume=solide,0,#FF0000 "
                            "brosse=#FFFF00"));
    EXPECT_TRUE(contient(s, "dessinerTexte 90,17,122,29 centre,coupure \"Val°\" police=Arial,11,gras couleur=#808080"));
    EXPECT_TRUE(contient(s, "rectangle 145,-22,150,-17 plume=solide,0,#FF0000 brosse=#FF0000"));
    // Its label, centred in the box at the height it needs; its coordinate label below.
    EXPECT_TRUE(contient(s, "dessinerTexte 2,-7,149,8 centre,coupure \"Saisir\" police=Arial,11,gras couleur=#000000"));
    EXPECT_TRUE(contient(s, "texte 0,23 \"A1\" police=Arial,11,gras couleur=#000000"));

    // In a tool lane: the marker first, then the rounded shape over it.
    const auto& lignes = s.lignes();
    const auto marqueur = std::find(lignes.begin(), lignes.end(), "rectangle 370,43,375,48 plume=solide,0,#FF0000 brosse=#FF0000");
    const auto arrondi = std::find(lignes.begin(), lignes.end(),
                                   "rectangleArrondi 225,43,375,87 coin=22,22 plume=solide,0,#000000 brosse=#C0C0C0");
    ASSERT_NE(marqueur, lignes.end());
    ASSERT_NE(arrondi, lignes.end());
    EXPECT_LT(marqueur, arrondi);

    // A row without a named actor: the button-face fill.
    EXPECT_TRUE(contient(s, "rectangle 450,108,600,152 plume=solide,0,#000000 brosse=" + couleurFace()));

    // An entry connector with references: the second bar, the triangle pointing at the bar, the
    // bar at the box's right edge; its texts end at the bar (labels mode), the one with a target
    // in the link font.
    const std::int32_t xb = 3 * 225 + 150;
    EXPECT_TRUE(contient(s, "ligne " + std::to_string(xb - 2) + ",-22 " + std::to_string(xb - 2) + ",22 plume=solide,0,#FF0000"));
    EXPECT_TRUE(contient(s, "polygone " + std::to_string(xb - 7) + ",-4 " + std::to_string(xb) + ",0 " +
                                std::to_string(xb - 7) + ",4 plume=solide,0,#FF0000 brosse=#FFFF00"));
    EXPECT_TRUE(contient(s, "ligne " + std::to_string(xb) + ",-22 " + std::to_string(xb) + ",22 plume=solide,0,#FF0000"));
    EXPECT_TRUE(contient(s, "dessinerTexte " + std::to_string(xb - 12) + ",22," + std::to_string(xb) +
                                ",36 coupure \"Un\" police=Arial,11,gras,souligné couleur=#0000FF"));
    EXPECT_TRUE(contient(s, "dessinerTexte " + std::to_string(xb - 24) + ",36," + std::to_string(xb) +
                                ",50 coupure \"Deux\" police=Arial,11,gras couleur=#000000"));
    // An entry connector in column 0 writes to the right of its bar; an exit connector in the last
    // column too, and without references it has a single bar.
    EXPECT_TRUE(contient(s, "dessinerTexte -75,217,-45,231 coupure \"Trois\" police=Arial,11,gras,souligné couleur=#0000FF"));
    EXPECT_EQ(s.lignesContenant("ligne 902,").size(), 0u);
    EXPECT_TRUE(contient(s, "polygone 900,62 907,65 900,68 plume=solide,0,#000000 brosse=#C0C0C0"));
    EXPECT_TRUE(contient(s, "ligne 900,43 900,87 plume=solide,0,#000000"));

    // The task in a row past the lanes is left out; the task after it is drawn.
    EXPECT_TRUE(s.lignesContenant("Hors couloirs").empty());
    EXPECT_FALSE(s.lignesContenant("Dernière").empty());

    // References mode: the codes on one line, a comma after each but the last.
    c.drapeaux.bPresenceLibelles = false;
    s.effacer();
    AFF_DessinerTaches(l, s, c);
    EXPECT_TRUE(contient(s, "dessinerTexte " + std::to_string(xb - 30) + ",22," + std::to_string(xb - 18) +
                                ",36 coupure \"R1\" police=Arial,11,gras,souligné couleur=#0000FF"));
    EXPECT_TRUE(contient(s, "texte " + std::to_string(xb - 18) + ",22 \",\" police=Arial,11,gras couleur=#000000"));
    EXPECT_TRUE(contient(s, "dessinerTexte " + std::to_string(xb - 12) + ",22," + std::to_string(xb) +
                                ",36 coupure \"R2\" police=Arial,11,gras couleur=#000000"));
}

TEST(LogigrammeDessin, SansCouleurEtVueGenerale) {
    SurfaceEnregistreuse s;
    Logigramme l = lireDessin(s);
    // A copy without colour: black pens, white fills, black markers; the kind's text is not
    // written in a recorded picture; connector texts are one plain text each.
    const EtatVue nb = copie(false);
    ContexteDessin c;
    c.vue = &nb;
    c.surfaceMesure = &s;
    preparer(s);
    s.effacer();
    DessinerLogigramme(l, s, c);
    EXPECT_TRUE(contient(s, "polygone 0,-22 150,-22 150,22 120,22 117,29 93,29 90,22 0,22 plume=solide,0,#000000 "
                            "brosse=#FFFFFF"));
    EXPECT_TRUE(contient(s, "rectangle 145,-22,150,-17 plume=solide,0,#000000 brosse=#000000"));
    EXPECT_TRUE(contient(s, "rectangle 450,108,600,152 plume=solide,0,#000000 brosse=#FFFFFF"));
    EXPECT_TRUE(s.lignesContenant("Val°").empty());
    EXPECT_TRUE(contient(s, "texte 813,22 \"Un\" police=Arial,11,gras couleur=#000000"));
    EXPECT_TRUE(contient(s, "texte 801,36 \"Deux\" police=Arial,11,gras couleur=#000000"));
    // The lane frame in black, two units wide.
    EXPECT_TRUE(contient(s, "ligne -138,-32 412,-32 plume=solide,2,#000000"));

    // The overview on the screen: no texts, the label boxes outlined, the view rectangle.
    EtatVue g = ecran();
    g.bVue = true;
    g.lLargeurZone = 600;
    g.lHauteurZone = 300;
    g.lLargeurFenetre = 600;
    calculerRectangleVueLogigramme(l, g);
    s.effacer();
    dessinerVueLogigramme(l, g, g, s, ContexteDessin{}, RectL{0, 0, 600, 300});
    EXPECT_TRUE(s.lignesContenant("texte").empty());
    EXPECT_TRUE(s.lignesContenant("dessinerTexte").empty());
    EXPECT_TRUE(contient(s, "rectangle 180,-32,204,-4 plume=solide,0,#000000 brosse=vide"));
    EXPECT_TRUE(contient(s, "rectangle " + std::to_string(g.lGaucheVue) + "," + std::to_string(g.lHautVue) + "," +
                                std::to_string(g.lDroiteVue) + "," + std::to_string(g.lBasVue) +
                                " plume=pointillé,0,#0000FF brosse=vide"));
}

TEST(LogigrammeDessin, Flux) {
    SurfaceEnregistreuse s;
    Logigramme l = lireDessin(s);
    const EtatVue v = ecran();
    ContexteDessin c;
    c.vue = &v;
    preparer(s);
    s.effacer();
    AFF_DessinerFluxHI(l, s, c);
    AFF_DessinerFluxV(l, s, c);

    // A polyline of a flow with an associated document, running right: a right-pointing head.
    EXPECT_TRUE(contient(s, "ligne 150,0 338,0 plume=solide,0,#008000"));
    EXPECT_TRUE(contient(s, "polygone 338,0 334,-4 334,4 plume=solide,0,#008000 brosse=#008000"));
    // Running left, for a flow with a comment: a red left-pointing head.
    EXPECT_TRUE(contient(s, "ligne 562,65 405,65 plume=solide,0,#000080"));
    EXPECT_TRUE(contient(s, "polygone 405,65 409,61 409,69 plume=solide,0,#000080 brosse=#FF0000"));
    // Flow 0 (the empty flow), its last segment going up: a left-pointing head.
    EXPECT_TRUE(contient(s, "polygone 900,130 904,126 904,134 plume=solide,0,#000080 brosse=#000080"));
    // A polyline naming a flow that does not exist and one without points are left out.
    EXPECT_TRUE(s.lignesContenant("ligne 225,0 450,0").empty());

    // The conditional flow: the leader from the nearest anchor of its label box, the white
    // diamond, the label (two lines, no format flag) in a box twice its width.
    EXPECT_TRUE(contient(s, "ligne 180,-4 169,0 plume=solide,0,#000000"));
    EXPECT_TRUE(contient(s, "polygone 165,0 169,-4 173,0 169,4 plume=solide,0,#000000 brosse=#FFFFFF"));
    EXPECT_TRUE(contient(s, "dessinerTexte 180,-32,228,-4 gauche \"Oui\\r\\n(ok)\" police=Arial,11,gras couleur=#000000"));
    // A labelled flow without condition: a small circle in the button-face colour.
    EXPECT_TRUE(contient(s, "ellipse 335,62,341,68 plume=solide,0,#000000 brosse=" + couleurFace()));

    // Vertical flows: ordinary lanes in the vertical colour (red heads: a comment), a tool lane
    // at an end in the tools colour, an end past the lanes too.
    EXPECT_TRUE(contient(s, "ligne 68,0 68,130 plume=solide,0,#800000"));
    EXPECT_TRUE(contient(s, "polygone 68,0 72,4 64,4 plume=solide,0,#800000 brosse=#FF0000"));
    EXPECT_TRUE(contient(s, "polygone 68,130 64,126 72,126 plume=solide,0,#800000 brosse=#FF0000"));
    EXPECT_TRUE(contient(s, "ligne 270,0 270,65 plume=solide,0,#008080"));
    EXPECT_TRUE(contient(s, "ligne 315,0 315,1300 plume=solide,0,#008080"));
    // Its label is word-wrapped on the screen.
    EXPECT_TRUE(contient(s, "dessinerTexte 79,26,127,40 coupure \"Avis\" police=Arial,11,gras couleur=#000000"));

    // Without colour: black lines and heads.
    const EtatVue nb = copie(false);
    c.vue = &nb;
    c.surfaceMesure = &s;
    s.effacer();
    AFF_DessinerFluxHI(l, s, c);
    AFF_DessinerFluxV(l, s, c);
    EXPECT_TRUE(contient(s, "polygone 405,65 409,61 409,69 plume=solide,0,#000000 brosse=#000000"));
    EXPECT_TRUE(contient(s, "polygone 68,0 72,4 64,4 plume=solide,0,#000000 brosse=#000000"));
    EXPECT_TRUE(contient(s, "ellipse 335,62,341,68 plume=solide,0,#000000 brosse=#FFFFFF"));
    // In a recorded picture the labels are written line by line.
    EXPECT_TRUE(contient(s, "texte 180,-32 \"Oui\" police=Arial,11,gras couleur=#000000"));
    EXPECT_TRUE(contient(s, "texte 180,-18 \"(ok)\" police=Arial,11,gras couleur=#000000"));
}

TEST(LogigrammeDessin, ColonneDesActeurs) {
    SurfaceEnregistreuse s;
    Logigramme l = lireDessin(s);
    // At zoom 10 the pane is 220 wide and its boxes span 5 % to 95 % of it (less 3 pixels):
    // logical 6 (5.5 rounded to even) to 103 units under a mapping of ratio 2.
    EtatVue v = ecran();
    v.changerZoom(10);
    v.lHauteurZone = 400;
    DocumentLogigramme d;
    d.logigramme = l;
    ASSERT_EQ(d.largeurPanneau(v), 220);
    s.effacer();
    d.peindrePanneau(s, v, RectL{0, 0, 220, 400}, ContexteDessin{});
    EXPECT_TRUE(contient(s, "rectangle 6,-29,103,29 plume=solide,0,#FF0000 brosse=#FFFF00"));
    EXPECT_TRUE(contient(s, "rectangleArrondi 6,36,103,94 coin=22,22 plume=solide,0,#000000 brosse=#C0C0C0"));
    EXPECT_TRUE(contient(s, "rectangle 6,166,103,224 plume=solide,0,#008000 brosse=#FFFFFF"));
    // The comment marker in the box's top-right corner; the pane's part of the lane frame.
    EXPECT_TRUE(contient(s, "rectangle 100,-29,103,-24 plume=solide,0,#FF0000 brosse=#FF0000"));
    EXPECT_TRUE(contient(s, "ligne 0,-32 220,-32 plume=solide,2,#0000FF"));
    // No box for the unnamed row 3; the names centred, the one with a target as a link.
    EXPECT_TRUE(s.lignesContenant("rectangle 6,101").empty());
    EXPECT_TRUE(contient(s, "dessinerTexte 6,-7,102,8 centre,coupure \"Client\" police=Arial,11,gras couleur=#000000"));
    EXPECT_FALSE(s.lignesContenant("\"Direction\" police=Arial,11,gras,souligné couleur=#0000FF").empty());
    // The lane boundaries of the grid cross the pane; its only vertical line is left of it.
    EXPECT_TRUE(contient(s, "ligne -38,-32 1087,-32 plume=solide,0," + couleurFace()));

    // What lies under the pane's pixels: the actor, its comment marker, its link.
    Survol client = d.survolerPanneau({110, 54}, v, s);
    EXPECT_EQ(client.element, 1);
    EXPECT_EQ(client.texteStatut, "Client");
    EXPECT_FALSE(client.surCommentaire);
    client = d.survolerPanneau({203, 53}, v, s);
    EXPECT_TRUE(client.surCommentaire);
    EXPECT_EQ(client.commentaire, "c");
    EXPECT_EQ(d.survolerPanneau({110, 54 + 2 * 130}, v, s).element, 0);  // unnamed row
    const Survol direction = d.survolerPanneau({110, 54 + 3 * 130}, v, s);
    EXPECT_EQ(direction.element, 4);
    EXPECT_EQ(direction.cible, "HTTP://INTRANET/DIR.HTML");
    EXPECT_EQ(direction.texteStatut, "Accéder : LOGIGRAMME - D - Direction");
    EXPECT_EQ(direction.forme, FormePointeur::Main);
    EXPECT_EQ(d.survolerPanneau({2, 54}, v, s).element, 0);  // left of the box

    // On a picture: the separator at x = W, no background; the column at the picture's left.
    const EtatVue nb = copie(true);
    ContexteDessin c;
    c.vue = &nb;
    c.surfaceMesure = &s;
    s.effacer();
    AFF_DessinerColonneActeursImpression(l, s, l.lNbLignes, c, 110, -298);
    EXPECT_EQ(s.lignes(), (std::vector<std::string>{"ligne -188,-49 -188,244 plume=solide,0,#000000"}));
}

TEST(LogigrammeDessin, GrilleEtPartieVisible) {
    SurfaceEnregistreuse s;
    Logigramme l = lireDessin(s);
    ContexteDessin c;
    s.effacer();
    AFF_DessinerGrilleLogigramme(l, s, l.lNbLignes, l.lNbColonnes, c);
    // Rows 0 to 4 and columns 0 to 5, across the whole chart.
    EXPECT_EQ(s.lignes().size(), 5u + 6u);
    EXPECT_TRUE(contient(s, "ligne -38,-32 1087,-32 plume=solide,0," + couleurFace()));
    EXPECT_TRUE(contient(s, "ligne -38,-32 -38,228 plume=solide,0," + couleurFace()));
    EXPECT_TRUE(contient(s, "ligne 1088,-32 1088,228 plume=solide,0," + couleurFace()));
    // On a grey background the grid is white; off, there is none.
    Parametres gris;
    gris.glCouleurFond = parametres().glCouleurFaceBouton;
    c.parametres = &gris;
    s.effacer();
    AFF_DessinerGrilleLogigramme(l, s, l.lNbLignes, l.lNbColonnes, c);
    EXPECT_TRUE(contient(s, "ligne -38,-32 1087,-32 plume=solide,0,#FFFFFF"));
    c.drapeaux.bPresenceGrille = false;
    s.effacer();
    AFF_DessinerGrilleLogigramme(l, s, l.lNbLignes, l.lNbColonnes, c);
    EXPECT_TRUE(s.lignes().empty());

    // Half a billion columns one unit wide: closer than a pixel, the overview's grid lines
    // cover their band, which is filled instead.
    {
        Logigramme etroit;
        const std::string d = fichier({"<LGM>", "<TITLE>", "<!TITLE>", "<PARAM>", "<LARTA=1>", "<HAUTA=1>",
                                       "<NBLIG=3>", "<NBCOL=500000000>", "<!PARAM>", "<!LGM>"});
        ASSERT_TRUE(ouvrirLogigrammeDepuisOctets(d, "etroit.lgm", etroit, s).ok);
        EtatVue g;
        g.bVue = true;
        g.lLargeurZone = g.lLargeurFenetre = 600;
        g.lHauteurZone = 300;
        s.effacer();
        dessinerVueLogigramme(etroit, g, g, s, ContexteDessin{}, RectL{0, 0, 600, 300});
        EXPECT_LT(s.lignes().size(), 20u);
        EXPECT_FALSE(s.lignesContenant("rectangle ").empty());
        EXPECT_TRUE(s.lignesContenant("ligne ").size() < 10u);
    }

    // A paint of a big chart draws what the view shows, not what the chart holds.
    Logigramme grand;
    ASSERT_TRUE(ouvrirLogigrammeDepuisOctets(test::genererLogigramme(20000, 20), "g.lgm", grand, s).ok);
    EtatVue v;
    v.lLargeurZone = v.lLargeurFenetre = 1000;
    v.lHauteurZone = 700;
    v.origine.x = 90000;
    s.effacer();
    dessinerVueLogigramme(grand, v, v, s, ContexteDessin{}, RectL{0, 0, 1000, 700});
    const std::size_t vues = s.lignesContenant("Traiter").size();
    EXPECT_GT(vues, 20u);
    EXPECT_LT(vues, 150u);
    EXPECT_LT(s.lignes().size(), 1500u);
    // Painting a strip draws less.
    const std::size_t tout = s.lignes().size();
    s.effacer();
    dessinerVueLogigramme(grand, v, v, s, ContexteDessin{}, RectL{0, 0, 1000, 60});
    EXPECT_LT(s.lignes().size(), tout / 3);
}

TEST(LogigrammeDessin, EcrireLignes) {
    SurfaceEnregistreuse s;
    EXPECT_TRUE(AFF_EcrireLignes(s, "Un\r\nDeux\r\n", RectL{10, 20, 100, 60}));
    EXPECT_EQ(s.lignes(), (std::vector<std::string>{"texte 10,20 \"Un\" police=Arial,11 couleur=#000000 fond=opaque",
                                                    "texte 10,34 \"Deux\" police=Arial,11 couleur=#000000 fond=opaque",
                                                    "texte 10,48 \"\" police=Arial,11 couleur=#000000 fond=opaque"}));
    SurfaceEnregistreuse mesure;
    mesure.choisirPolice(Police{"Arial", 20, false, false, false});
    s.effacer();
    EXPECT_TRUE(AFF_EcrireLignesMetafichier(s, "  Un\r\nDeux  ", RectL{0, 0, 10, 10}, mesure));
    // Measured on `mesure` in the surface's own font: lines of 14.
    EXPECT_EQ(s.lignesContenant("texte 0,14 \"Deux\"").size(), 1u);
    EXPECT_EQ(s.lignesContenant("texte 0,0 \"Un\"").size(), 1u);
}

// ---- Pictures --------------------------------------------------------------------------------------

namespace {

struct Image {
    QImage image;
    Logigramme l;
    PointL origine;
    std::int32_t W = 0;
    Couleur pixel(double x, double y) const {
        const QColor q = image.pixelColor(int(x - origine.x), int(y - origine.y));
        return rgb(q.red(), q.green(), q.blue());
    }
};

Image exporter(bool couleur) {
    Image im;
    QTemporaryDir dossier;
    const std::string chemin = dossier.filePath("dessin.lgm").toStdString();
    {
        std::ofstream f(chemin, std::ios::binary);
        const std::string octets = documentDessin();
        f.write(octets.data(), std::streamsize(octets.size()));
    }
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    DocumentLogigramme d;
    d.prendreParametresAffichage(Parametres{});
    EXPECT_TRUE(d.ouvrir(chemin, *mesure).ok);
    std::string erreur;
    const std::string png = dossier.filePath("dessin.png").toStdString();
    EXPECT_TRUE(exporterDocument(d, png, couleur, *mesure, Parametres{}, erreur)) << erreur;
    im.image = QImage(QString::fromStdString(png));
    im.l = d.logigramme;
    const Logigramme& l = im.l;
    im.W = l.lLargeurColonneActeurs;
    im.origine = {std::int32_t(std::nearbyint(-l.lLargeurTache / 2.0 - l.lEntreTachesX / 2.0 - im.W)),
                  std::int32_t(std::nearbyint(-l.lHauteurTache - l.lEntreTachesY / 2.0))};
    return im;
}

}  // namespace

TEST(LogigrammeDessin, ImageExporteeALaPlaceDesFormules) {
    const Image im = exporter(true);
    const Image nb = exporter(false);
    const Logigramme& l = im.l;
    ASSERT_FALSE(im.image.isNull());
    const double w = l.lLargeurTache, h = l.lHauteurTache, H = l.lHauteurLigne;
    EXPECT_EQ(im.image.width(), 5 * (l.lLargeurTache + l.lEntreTachesX) + l.lLargeurTache + im.W);
    EXPECT_EQ(im.image.height(), 4 * (l.lHauteurTache + l.lEntreTachesY) + l.lHauteurTache);

    // Task A1: red outline, yellow fill, red comment marker; without colour black, white, black.
    EXPECT_EQ(im.pixel(0, 0), rgb(255, 0, 0));
    EXPECT_EQ(im.pixel(5, h / 2 - 3), rgb(255, 255, 0));
    EXPECT_EQ(im.pixel(w - 2, -h / 2 + 2), rgb(255, 0, 0));
    EXPECT_EQ(nb.pixel(0, 0), NOIR);
    EXPECT_EQ(nb.pixel(5, h / 2 - 3), BLANC);
    EXPECT_EQ(nb.pixel(w - 2, -h / 2 + 2), NOIR);
    // The kind tab under the bottom edge, at the validation place: filled in the actor's colour.
    EXPECT_EQ(im.pixel(90 + 15, h / 2 + 6), rgb(255, 255, 0));
    EXPECT_EQ(im.pixel(60, h / 2 + 3), BLANC);
    // The task of the unnamed row: the button-face fill; white without colour.
    EXPECT_EQ(im.pixel(2 * l.lLargeurColonne + 3, 2 * H + h / 2 - 3), parametres().glCouleurFaceBouton);
    EXPECT_EQ(nb.pixel(2 * l.lLargeurColonne + 3, 2 * H + h / 2 - 3), BLANC);

    // The actors column at the picture's left: the Client box (yellow) from W / 20, its frame
    // edge in blue, the separator at x = W in black.
    const double xColonne = im.origine.x;
    EXPECT_EQ(im.pixel(xColonne + std::nearbyint(im.W / 20.0) + 2, l.lHauteurActeur / 2.0 - 3), rgb(255, 255, 0));
    EXPECT_EQ(im.pixel(xColonne + im.W, H), NOIR);
    // A two-unit pen covers the line's row and the one above.
    const double yCadre = std::nearbyint(-H / 2.0);
    EXPECT_EQ(im.pixel(xColonne + 3, yCadre - 1), rgb(0, 0, 255));
    EXPECT_EQ(nb.pixel(xColonne + 3, yCadre - 1), NOIR);
    // The lane frame runs into the chart to the end of its second column.
    EXPECT_EQ(im.pixel(2 * l.lLargeurColonne - l.lEntreTachesX / 2 - 3, yCadre - 1), rgb(0, 0, 255));
    EXPECT_EQ(im.pixel(2 * l.lLargeurColonne + 10, yCadre - 1), BLANC);

    // Flows: the polyline of a flow with an associated document in green; the vertical flow in
    // its colour between two heads.
    const FluxI& i1 = l.tFluxI[1];
    EXPECT_EQ(im.pixel((i1.tPoints[1].x + i1.tPoints[2].x) / 2, 0), rgb(0, 128, 0));
    EXPECT_EQ(nb.pixel((i1.tPoints[1].x + i1.tPoints[2].x) / 2, 0), NOIR);
    const FluxV& v1 = l.tFluxV[1];
    EXPECT_EQ(im.pixel(v1.lX1, (v1.lY1 + v1.lY2) / 2 + 7), rgb(128, 0, 0));
    EXPECT_EQ(im.pixel(v1.lX2, v1.lY2 - 2), rgb(255, 0, 0));  // a red head: the flow has a comment
}

TEST(LogigrammeDessin, EchantillonsExportes) {
    // Every sample flowchart draws to a picture in colour and without.
    for (const char* nom : {"commandes/Cycle-commande.lgm", "finances/Facturation.lgm"}) {
        SCOPED_TRACE(nom);
        std::unique_ptr<Surface> mesure = creerSurfaceMesure();
        DocumentLogigramme d;
        ASSERT_TRUE(d.ouvrir(std::string(ORV_EXEMPLES) + "/" + nom, *mesure).ok);
        QTemporaryDir dossier;
        std::string erreur;
        EXPECT_TRUE(exporterDocument(d, dossier.filePath("a.png").toStdString(), true, *mesure, Parametres{}, erreur))
            << erreur;
        EXPECT_TRUE(exporterDocument(d, dossier.filePath("b.svg").toStdString(), false, *mesure, Parametres{}, erreur))
            << erreur;
    }
}
