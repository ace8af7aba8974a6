// Drawing sequence diagrams on a recording surface: shapes and the colour rule, the overview,
// links and their markers, the annotations under processes, the faults of the drawing that are
// mended, the shared line writers, and the paint that draws only what it shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Parametres.h"
#include "diagramme/DessinDiagramme.h"
#include "diagramme/Diagramme.h"
#include "diagramme/DispositionDiagramme.h"
#include "diagramme/LectureDiagramme.h"
#include "docread/Tag.h"
#include "support/generateur_diagramme.h"
#include "view/Outils.h"
#include "view/SurfaceEnregistreuse.h"

using namespace orv;

namespace {

using Lignes = std::vector<std::string>;

Lignes operator+(Lignes a, const Lignes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Lignes section(const std::string& nom, const Lignes& contenu) {
    return Lignes{"<" + nom + ">"} + contenu + Lignes{"<!" + nom + ">"};
}

Lignes reference(const std::string& fichier, const std::string& type, const std::string& lien, const std::string& ref,
                 const std::string& libelle) {
    Lignes l = {"<FILE=" + fichier + " TYPE=" + type + ">"};
    if (!lien.empty()) l = l + Lignes{"<LIEN>", lien, "<!LIEN>"};
    if (!ref.empty()) l = l + Lignes{"<REF>", ref, "<!REF>"};
    if (!libelle.empty()) l = l + Lignes{"<LIB>", libelle, "<!LIB>"};
    return l + Lignes{"<!FILE>"};
}

Lignes processus(const std::string& attributs, const std::string& libelle, const Lignes& plus = {}) {
    return Lignes{"<ID " + attributs + ">", "<LIB>", libelle, "<!LIB>"} + plus + Lignes{"<!ID>"};
}

// The worked example's sizes: W 100, HAUTPROC 4, and with the recording metric hL 14, so Hp 58,
// eX 50, eY 21, cW 150, rH 79.
Diagramme lire(const Lignes& corps) {
    std::string s;
    for (const std::string& l : Lignes{"<DGE>", "<PARAM>", "<LARPROC=100>", "<HAUTPROC=4>", "<COLH=16711680>",
                                       "<COLV=32768>", "<NBLIG=3>", "<NBCOL=4>", "<!PARAM>", "<BODY>"} +
                                    corps + Lignes{"<!BODY>", "<!DGE>"})
        s += l + "\r\n";
    SurfaceEnregistreuse mesure;
    Diagramme d;
    const ResultatOuverture r = ouvrirDiagrammeDepuisOctets(utf8VersCp1252(s), "essai.dge", d, mesure);
    EXPECT_TRUE(r.ok) << r.description;
    return d;
}

struct Sortie {
    EtatVue vue;
    Parametres parametres;
    DrapeauxAffichage drapeaux;
    ContexteDessin contexte() {
        ContexteDessin c;
        c.vue = &vue;
        c.parametres = &parametres;
        c.drapeaux = drapeaux;
        return c;
    }
};

// The diagram drawn on a recording surface, its lines kept.
std::vector<std::string> dessiner(Diagramme& d, Sortie& sortie, SurfaceEnregistreuse* mesure = nullptr) {
    SurfaceEnregistreuse s;
    s.choisirPolice(policeFenetre());
    ContexteDessin c = sortie.contexte();
    c.surfaceMesure = mesure;
    DessinerDiagramme(d, s, c);
    return s.lignes();
}

bool contient(const std::vector<std::string>& lignes, const std::string& fragment) {
    return std::any_of(lignes.begin(), lignes.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

std::vector<std::string> lignesAvec(const std::vector<std::string>& lignes, const std::string& fragment) {
    std::vector<std::string> r;
    for (const std::string& l : lignes)
        if (l.find(fragment) != std::string::npos) r.push_back(l);
    return r;
}

const Lignes PROCESSUS = section(
    "PROCESS",
    processus("LIG=1 COL=1 NBCOL=1 COLF=16777215 COLC=0", "Début") +
        processus("LIG=1 COL=2 NBCOL=1 COLF=12648447 COLC=128 MISA=Vrai", "Saisir", {"<COM>", "Vu", "<!COM>"}) +
        processus("LIG=2 COL=2 NBCOL=2 COLF=16777215 COLC=32768 LOGIGA=Vrai", "Valider",
                  Lignes{"<URL>"} + reference("c.lgm", "LOGIGRAMME", "PRINCIPAL", "R3", "Validation") +
                      Lignes{"<!URL>"}));

}  // namespace

TEST(DessinDiagramme, FormesEtRegleDesCouleurs) {
    Diagramme d = lire(section("PHASE", {"<ID COL=1 NBCOL=2 COLF=14745599 COLC=8388608>", "<!ID>"}) + PROCESSUS);
    Sortie ecran;
    const auto l = dessiner(d, ecran);
    // The phase hexagon in its colours.
    EXPECT_TRUE(contient(l, "polygone -25,-54 -11,-60 261,-60 275,-54 261,-46 -11,-46 plume=solide,0,#000080 brosse=#FFFFE0"));
    // The octagon, corners cut by hL / 2 = 7.
    EXPECT_TRUE(contient(l, "polygone 0,-22 7,-29 93,-29 100,-22 100,22 93,29 7,29 0,22 plume=solide,0,#000000 brosse=#FFFFFF"));
    // MISA: a rectangle, and the red comment marker of side hL / 3 = 5.
    EXPECT_TRUE(contient(l, "rectangle 150,-29,250,29 plume=solide,0,#800000 brosse=#FFFFC0"));
    EXPECT_TRUE(contient(l, "rectangle 245,-29,250,-24 plume=solide,0,#FF0000 brosse=#FF0000"));
    // LOGIGA with a reference: the second frame 4 to the bottom right, first.
    const auto cadres = lignesAvec(l, "plume=solide,0,#008000");
    ASSERT_EQ(cadres.size(), 2u);
    EXPECT_EQ(cadres[0].rfind("rectangle 154,54,404,112", 0), 0u) << cadres[0];
    EXPECT_EQ(cadres[1].rfind("rectangle 150,50,400,108", 0), 0u) << cadres[1];
    ecran.parametres.gbPresenceDoubleCadre = false;
    EXPECT_EQ(lignesAvec(dessiner(d, ecran), "plume=solide,0,#008000").size(), 1u);

    // Printed without colour: black pens, white fills, the marker black.
    Sortie impression;
    impression.vue.bImpressionEnCours = true;
    const auto nb = dessiner(d, impression);
    EXPECT_TRUE(contient(nb, "rectangle 150,-29,250,29 plume=solide,0,#000000 brosse=#FFFFFF"));
    EXPECT_TRUE(contient(nb, "rectangle 245,-29,250,-24 plume=solide,0,#000000 brosse=#000000"));
    EXPECT_TRUE(contient(nb, "plume=solide,0,#000000 brosse=#FFFFFF"));
    EXPECT_FALSE(contient(nb, "#800000"));
    EXPECT_FALSE(contient(nb, "#FFFFE0"));
    // Printed in colour: the element colours.
    impression.vue.bImpressionCouleur = true;
    EXPECT_TRUE(contient(dessiner(d, impression), "#FFFFC0"));
}

TEST(DessinDiagramme, VueGeneraleSansLibelles) {
    Diagramme d = lire(section("PHASE", {"<ID COL=1 NBCOL=2>", "<LIB>", "Phase A", "<!LIB>", "<!ID>"}) + PROCESSUS +
                       section("LIENH", {"<ID LX=0.7 LY=-0.6 PX=0.8 PY=0>", "<LIB>", "Envoi", "<!LIB>", "<!ID>"}));
    Sortie vue;
    vue.vue.bVue = true;
    const auto l = dessiner(d, vue);
    EXPECT_FALSE(contient(l, "Phase A"));
    EXPECT_FALSE(contient(l, "Début"));
    EXPECT_FALSE(contient(l, "Envoi"));
    EXPECT_FALSE(contient(l, "B1"));
    // The link label's box outlined instead (30 x 14 at (105, -47)); comment markers stay.
    EXPECT_TRUE(contient(l, "rectangle 105,-47,135,-33 plume=solide,1,#000000 brosse=vide"));
    EXPECT_TRUE(contient(l, "rectangle 245,-29,250,-24"));
    // Printing the overview draws every text.
    vue.vue.bImpressionEnCours = true;
    const auto p = dessiner(d, vue);
    EXPECT_TRUE(contient(p, "Phase A"));
    EXPECT_TRUE(contient(p, "Envoi"));
}

TEST(DessinDiagramme, LiensEtMarqueurs) {
    Diagramme d = lire(section("LIENH", {
                           // Anchor inside its label box: no leader; a label: a circle.
                           "<ID LX=0 LY=0 PX=0.1 PY=0.05>", "<LIB>", "Dans", "<!LIB>", "<!ID>",
                           // Anchor below the label, a condition: leader and diamond.
                           "<ID LX=1 LY=0 PX=1.1 PY=1>", "<LIB>", "Si", "<!LIB>", "<COM>", "Note", "<!COM>",
                           "<LIBCOND>", "oui", "<!LIBCOND>", "<ID COND=Vrai>", "<!ID>",
                           // No label, no condition: nothing at all.
                           "<ID LX=2 LY=2 PX=2 PY=2>", "<!ID>"}) +
                       section("LIENI", {"<ID NUM=2 1X=3 1Y=1 2X=2 2Y=1>", "<!ID>",
                                         "<ID NUM=1 1X=0 1Y=2 2X=1>", "<!ID>",
                                         "<ID NUM=7 1X=0 1Y=3 2X=2>", "<!ID>",
                                         "<ID NUM=1 1X=3 1Y=3>", "<!ID>",
                                         "<ID NUM=1 1X=0 1Y=2.5 2X=1.5>", "<!ID>"}) +
                       section("LIENV", {"<ID X1=2 Y1=0.2 Y2=0.8 PX=2 PY=0.5 LX=2.1 LY=0.4>", "<LIB>", "V",
                                         "<!LIB>", "<COM>", "c", "<!COM>", "<!ID>"}));
    Sortie ecran;
    const auto l = dessiner(d, ecran);
    // Markers of size hL / 4 = 4 (3.5 to the even 4): the circle of a small marker is 3 wide.
    EXPECT_TRUE(contient(l, "ellipse 12,1,18,7 plume=solide,1,#000000 brosse=#"));
    EXPECT_FALSE(contient(l, "ligne 0,0 15,4"));
    // Leader from the bottom-middle candidate of "Si\r\n(oui)" (30 x 28 at (150, 0)) to (165, 79).
    EXPECT_TRUE(contient(l, "ligne 165,28 165,79 plume=solide,1,#000000"));
    EXPECT_TRUE(contient(l, "polygone 161,79 165,75 169,79 165,83 plume=solide,1,#000000 brosse=#FFFFFF"));
    EXPECT_FALSE(contient(l, "300,158"));
    // Routes: thick lines in the H colour; the head of a route going left points left, red
    // when its H link has a comment.
    EXPECT_TRUE(contient(l, "ligne 450,79 300,79 plume=solide,3,#0000FF"));
    EXPECT_TRUE(contient(l, "polygone 300,79 304,75 304,83 plume=solide,1,#FF0000 brosse=#FF0000"));
    EXPECT_TRUE(contient(l, "polygone 150,158 146,154 146,162 plume=solide,1,#0000FF brosse=#0000FF"));
    // A route for a missing H link keeps its line and has no head; a one-point route draws
    // nothing; the routes after them are drawn.
    EXPECT_TRUE(contient(l, "ligne 0,237 300,237 plume=solide,3"));
    EXPECT_FALSE(contient(l, "polygone 300,237"));
    EXPECT_TRUE(contient(l, "polygone 225,198 221,194 221,202"));
    // The V link: the line, then two heads pointing outwards, red for its comment.
    EXPECT_TRUE(contient(l, "ligne 300,16 300,63 plume=solide,3,#008000"));
    EXPECT_TRUE(contient(l, "polygone 300,16 304,20 296,20 plume=solide,1,#FF0000"));
    EXPECT_TRUE(contient(l, "polygone 300,63 296,59 304,59 plume=solide,1,#FF0000"));
    // On the screen the V link's label is word-wrapped, the H link's is not.
    EXPECT_TRUE(contient(l, "dessinerTexte 315,32,327,46 coupure \"V\""));
    EXPECT_TRUE(contient(l, "dessinerTexte 0,0,48,14 gauche \"Dans\""));
}

TEST(DessinDiagramme, AnnotationsSousLesProcessus) {
    const Lignes refs = Lignes{"<URL>"} + reference("a.lgm", "LOGIGRAMME", "PRINCIPAL", "R1", "Accueil") +
                        reference("b.lgm", "LOGIGRAMME", "PRINCIPAL", "R2", "Saisie") +
                        reference("w.html", "WEB", "", "W", "") + Lignes{"<!URL>"};
    Diagramme d = lire(section("PROCESS", processus("LIG=1 COL=2 NBCOL=1", "P", refs) +
                                              processus("LIG=2 COL=1 NBCOL=1", "Q",
                                                        Lignes{"<URL>"} + reference("w.html", "WEB", "", "W", "") +
                                                            Lignes{"<!URL>"}) +
                                              processus("LIG=3 COL=1 NBCOL=1", "R")));
    // References mode: the coordinate label, " - ", then R1,R2 on the line under the box, each
    // reference underlined in the link colour, the comma plain.
    Sortie ecran;
    ecran.drapeaux.bPresenceReferences = true;
    ecran.drapeaux.bPresenceLibelles = false;
    auto l = dessiner(d, ecran);
    EXPECT_TRUE(contient(l, "texte 150,32 \"B1 - \""));
    EXPECT_TRUE(contient(l, "dessinerTexte 180,32,206,46 gauche \"R1\" police=Arial,11,gras,souligné couleur=#0000FF"));
    EXPECT_TRUE(contient(l, "dessinerTexte 192,32,212,46 gauche \",\" police=Arial,11,gras couleur=#000000"));
    EXPECT_TRUE(contient(l, "dessinerTexte 198,32,224,46 gauche \"R2\" police=Arial,11,gras,souligné"));
    // A process whose references have no main one shows its coordinates only; the ones after it
    // are drawn.
    EXPECT_TRUE(contient(l, "texte 0,111 \"A2\""));
    EXPECT_TRUE(contient(l, "texte 0,190 \"A3\""));

    // Labels mode: one label a line, every reference index moving down a line.
    ecran.drapeaux.bPresenceReferences = false;
    ecran.drapeaux.bPresenceLibelles = true;
    l = dessiner(d, ecran);
    EXPECT_TRUE(contient(l, "gauche \"Accueil\""));
    EXPECT_TRUE(contient(l, "dessinerTexte 180,46,"));  // "Saisie" one line lower
    // References and labels: "R1 - " then the label right after it.
    ecran.drapeaux.bPresenceLibelles = false;
    ecran.drapeaux.bPresenceReferencesLibelles = true;
    l = dessiner(d, ecran);
    EXPECT_TRUE(contient(l, "dessinerTexte 180,32,224,46 gauche \"R1 - \""));
    EXPECT_TRUE(contient(l, "dessinerTexte 210,32,266,46 gauche \"Accueil\""));

    // The copy writes plain texts: references mode on one line, its last comma dropped.
    SurfaceEnregistreuse mesure;
    Sortie copie;
    copie.vue.bExportationEnCours = copie.vue.bCopieEnCours = true;
    copie.drapeaux = ecran.drapeaux;
    copie.drapeaux.bPresenceReferencesLibelles = false;
    copie.drapeaux.bPresenceReferences = true;
    l = dessiner(d, copie, &mesure);
    EXPECT_TRUE(contient(l, "texte 150,29 \"B1 - R1,R2\""));
    EXPECT_TRUE(contient(l, "texte 0,108 \"A2\""));
    // Labels mode: one line per main reference; a process without one keeps its coordinates.
    copie.drapeaux.bPresenceReferences = false;
    copie.drapeaux.bPresenceLibelles = true;
    l = dessiner(d, copie, &mesure);
    EXPECT_TRUE(contient(l, "texte 150,29 \"B1 - Accueil; \""));
    EXPECT_TRUE(contient(l, "texte 180,43 \"Saisie; \""));
    EXPECT_TRUE(contient(l, "texte 0,108 \"A2\""));
    EXPECT_TRUE(contient(l, "texte 0,187 \"A3\""));
}

TEST(DessinDiagramme, FinDesAnnotationsDeLaCopie) {
    struct Cas {
        const char* texte;
        const char* attendu;
    } cas[] = {{"B1 - R1,R2,", "B1 - R1,R2"}, {"B1 - ", "B1"}, {"R1,", "R1"}, {",", ""},
               {"", ""},                      {"B", "B"},       {"B1", "B1"}, {" -", " -"}};
    for (const Cas& c : cas) EXPECT_EQ(finAnnotationReferences(c.texte), c.attendu) << c.texte;
}

TEST(DessinDiagramme, LibelleTropHautRaccourciALImpression) {
    // A phase one column wide: its text box is 150 - 2 x 14 = 122 units, 20 characters a line.
    Diagramme d = lire(section("PHASE", {"<ID COL=1 NBCOL=1>", "<LIB>", "Préparation des commandes du client",
                                         "<!LIB>", "<!ID>"}));
    Sortie impression;
    impression.vue.bImpressionEnCours = true;
    auto l = dessiner(d, impression);
    EXPECT_TRUE(contient(l, "\"Préparation des\""));
    Sortie ecran;
    l = dessiner(d, ecran);
    EXPECT_TRUE(contient(l, "\"Préparation des commandes du client\""));
}

TEST(DessinDiagramme, EcrituresLigneParLigne) {
    SurfaceEnregistreuse s;
    s.choisirPolice(policeFenetre());
    EXPECT_TRUE(AFF_EcrireLignes(s, "Envoi\r\n(ok)\r\n", {10, 20, 100, 60}));
    EXPECT_EQ(s.lignes().size(), 3u);
    EXPECT_EQ(s.lignes()[0].rfind("texte 10,20 \"Envoi\"", 0), 0u);
    EXPECT_EQ(s.lignes()[1].rfind("texte 10,34 \"(ok)\"", 0), 0u);
    EXPECT_EQ(s.lignes()[2].rfind("texte 10,48 \"\"", 0), 0u);
    s.effacer();
    SurfaceEnregistreuse mesure;  // the window's drawing area: its own line height
    s.choisirPolice(policeEnPoints("Arial", 15, true));
    EXPECT_TRUE(AFF_EcrireLignesMetafichier(s, "  Un\r\ndeux  ", {0, 0, 10, 10}, mesure));
    ASSERT_EQ(s.lignes().size(), 2u);
    EXPECT_EQ(s.lignes()[0].rfind("texte 0,0 \"Un\"", 0), 0u);
    EXPECT_EQ(s.lignes()[1].rfind("texte 0,23 \"deux\"", 0), 0u);  // 20 + 3
}

TEST(DessinDiagramme, GrilleDansLaZoneVisible) {
    Diagramme d = lire({});
    Sortie ecran;
    SurfaceEnregistreuse s;
    ContexteDessin c = ecran.contexte();
    AFF_DessinerGrilleDiagramme(d, s, c);
    // 4 row lines and 5 column lines, in the button-face colour on a white background.
    EXPECT_EQ(s.lignesContenant("ligne ").size(), 9u);
    EXPECT_TRUE(contient(s.lignes(), "ligne -25,-40 575,-40"));
    EXPECT_TRUE(contient(s.lignes(), "ligne 575,-40 575,198"));  // 197.5 to the even 198
    EXPECT_TRUE(contient(s.lignes(), SurfaceEnregistreuse::decrire(ecran.parametres.glCouleurFaceBouton)));
    // Limited to a visible rectangle: only the lines that meet it, cut to it.
    s.effacer();
    c.zoneVisible = RectL{100, 0, 200, 50};
    AFF_DessinerGrilleDiagramme(d, s, c);
    EXPECT_EQ(s.lignes().size(), 2u);
    EXPECT_TRUE(contient(s.lignes(), "ligne 98,40 202,40"));  // 39.5 to the even 40
    EXPECT_TRUE(contient(s.lignes(), "ligne 125,-2 125,52"));
    // White on a coloured background; none when the grid is off.
    s.effacer();
    ecran.parametres.glCouleurFond = rgb(240, 240, 240);
    AFF_DessinerGrilleDiagramme(d, s, ecran.contexte());
    EXPECT_TRUE(contient(s.lignes(), "plume=solide,0,#FFFFFF"));
    s.effacer();
    ecran.drapeaux.bPresenceGrille = false;
    AFF_DessinerGrilleDiagramme(d, s, ecran.contexte());
    EXPECT_TRUE(s.lignes().empty());
}

TEST(DessinDiagramme, LaPeintureNeDessineQueCeQuElleMontre) {
    SurfaceEnregistreuse mesure;
    Diagramme d;
    ASSERT_TRUE(ouvrirDiagrammeDepuisOctets(test::genererDiagramme(20000, 20), "g.dge", d, mesure).ok);
    EtatVue vue;
    vue.lLargeurZone = vue.lLargeurFenetre = 640;
    vue.lHauteurZone = 400;
    // The view at row 500: a few rows of 20 columns.
    vue.origine = {0, 500 * d.lHauteurLigne};
    SurfaceEnregistreuse s;
    peindreDiagramme(d, vue, vue, s, ContexteDessin{}, {0, 0, 640, 400});
    const std::size_t formes = s.lignesContenant("polygone").size() + s.lignesContenant("rectangle").size();
    EXPECT_GT(formes, 10u);
    EXPECT_LT(formes, 200u);
    EXPECT_LT(s.lignes().size(), 1000u);
    EXPECT_TRUE(contient(s.lignes(), "Traiter la demande 10000"));
    EXPECT_FALSE(contient(s.lignes(), "Traiter la demande 1 "));
    // A strip of 20 pixels at the right edge draws even less.
    SurfaceEnregistreuse bande;
    peindreDiagramme(d, vue, vue, bande, ContexteDessin{}, {620, 0, 640, 400});
    EXPECT_LT(bande.lignes().size(), s.lignes().size() / 2);
}

TEST(DessinDiagramme, GrilleDemesureeBornee) {
    // Ten million rows and a hundred thousand columns: the overview fills what the lines cover
    // instead of drawing each of them.
    std::string s = "<DGE>\r\n<PARAM>\r\n<LARPROC=100>\r\n<HAUTPROC=0>\r\n<NBLIG=10000000>\r\n<NBCOL=100000>\r\n"
                    "<!PARAM>\r\n<!DGE>\r\n";
    SurfaceEnregistreuse mesure;
    Diagramme d;
    ASSERT_TRUE(ouvrirDiagrammeDepuisOctets(s, "g.dge", d, mesure).ok);
    EtatVue vue;
    vue.lLargeurZone = vue.lLargeurFenetre = 800;
    vue.lHauteurZone = 600;
    vue.bVue = true;
    SurfaceEnregistreuse apercu;
    peindreDiagramme(d, vue, vue, apercu, ContexteDessin{}, {0, 0, 800, 600});
    EXPECT_LT(apercu.lignes().size(), 100u);
    EXPECT_EQ(apercu.lignesContenant("rectangle ").size(), 3u);  // rows, columns, the view rectangle
    // Zoomed out as far as it goes, the normal view draws the few hundred lines it shows.
    vue.bVue = false;
    vue.changerZoom(EtatVue::ZOOM_MIN);
    SurfaceEnregistreuse normale;
    peindreDiagramme(d, vue, vue, normale, ContexteDessin{}, {0, 0, 800, 600});
    EXPECT_GT(normale.lignes().size(), 100u);
    EXPECT_LT(normale.lignes().size(), 2000u);
}
