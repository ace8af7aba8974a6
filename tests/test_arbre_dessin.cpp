// The drawing of a functional tree: connectors, boxes, comment corners, labels, the line under
// the box, glyphs, the overview, the monochrome substitutes, the paint of the window (mapping,
// scroll clip, visible part only), on a recording surface and on real images.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Parametres.h"
#include "arbre/DessinArbre.h"
#include "arbre/DispositionArbre.h"
#include "arbre/LectureArbre.h"
#include "docread/Nombres.h"
#include "platform/Export.h"
#include "support/generateur_arbre.h"
#include "view/SurfaceEnregistreuse.h"

using namespace orv;

namespace {

// ---- Documents -------------------------------------------------------------------------------

struct RefSpec {
    std::string fichier, type, lien, reference, libelle;
};

struct MissionSpec {
    std::string numero;
    int niveau;
    std::string libelle;
    std::string commentaire;
    std::vector<RefSpec> references;
    long contour = 0;
    long fond = 16777215;
};

void ligne(std::string& s, const std::string& l) { s += l + "\r\n"; }

std::string documentAbf(const std::vector<MissionSpec>& missions, int haumis = 2, int larmis = 100) {
    std::string s;
    ligne(s, "<ABF VERSION=2>");
    ligne(s, "<TITLE>");
    ligne(s, "<LBF>");
    ligne(s, "Essai");
    ligne(s, "<!LBF>");
    ligne(s, "<!TITLE>");
    ligne(s, "<PARAM>");
    ligne(s, "<HAUMIS=" + std::to_string(haumis) + ">");
    ligne(s, "<LARMIS=" + std::to_string(larmis) + ">");
    ligne(s, "<!PARAM>");
    ligne(s, "<BODY>");
    for (const auto& m : missions) {
        ligne(s, "<ID NUM=" + m.numero + " COL=" + std::to_string(m.niveau) + " COLC=" + std::to_string(m.contour) +
                     " COLF=" + std::to_string(m.fond) + ">");
        ligne(s, "<LIB>");
        ligne(s, m.libelle);
        ligne(s, "<!LIB>");
        if (!m.commentaire.empty()) {
            ligne(s, "<COM>");
            ligne(s, m.commentaire);
            ligne(s, "<!COM>");
        }
        if (!m.references.empty()) {
            ligne(s, "<URL>");
            for (const auto& r : m.references) {
                ligne(s, "<FILE=" + r.fichier + " TYPE=" + r.type + ">");
                if (!r.lien.empty()) {
                    ligne(s, "<LIEN>");
                    ligne(s, r.lien);
                    ligne(s, "<!LIEN>");
                }
                ligne(s, "<REF>");
                ligne(s, r.reference);
                ligne(s, "<!REF>");
                ligne(s, "<LIB>");
                ligne(s, r.libelle);
                ligne(s, "<!LIB>");
                ligne(s, "<!FILE>");
            }
            ligne(s, "<!URL>");
        }
        ligne(s, "<!ID>");
    }
    ligne(s, "<!BODY>");
    ligne(s, "<!ABF>");
    return s;
}

// Read with the recorder's metric: a text line is 14 high, so h = 2 x 14 + 2 = 30, gx = 28.
Arbre lireAvecMesure(const std::string& octets, Surface& mesure) {
    Arbre a;
    const ResultatOuverture r = ouvrirArbreDepuisOctets(octets, "essai.abf", a, mesure);
    EXPECT_TRUE(r.ok) << r.description;
    return a;
}
Arbre lire(const std::string& octets) {
    SurfaceEnregistreuse mesure;
    return lireAvecMesure(octets, mesure);
}

constexpr long NAVY = 8388608;      // rgb(0, 0, 128)
constexpr long JAUNE_PALE = 12648447;  // rgb(255, 255, 192)
constexpr long VERT = 32768;        // rgb(0, 128, 0)
constexpr long GRIS = 14737632;     // rgb(224, 224, 224)

// The root 0 with a comment; 1 a leaf with a main flowchart reference R1 / L; 2 with one
// child 2.1. Laid out: root (0, 0), 1 (128, -22), 2 (128, 22), 2.1 (256, 22).
std::vector<MissionSpec> petitArbre() {
    return {
        {"0", 1, "Racine", "Une note", {}, NAVY, JAUNE_PALE},
        {"1", 2, "Un", "", {{"A.LGM", "LOGIGRAMME", "PRINCIPAL", "R1", "L"}}, VERT, GRIS},
        {"2", 2, "Deux", "", {}, 0, 16777215},
        {"2.1", 3, "Deux un", "", {}, 0, 16777215},
    };
}

// ---- Drawing helpers ---------------------------------------------------------------------------

// Restores the run-time settings a test changes.
struct GardeParametres {
    Parametres sauve = parametres();
    ~GardeParametres() { parametres() = sauve; }
};

EtatVue ecran() { return EtatVue{}; }

// Draws the tree as the view does with the display flags `drapeaux`.
std::vector<std::string> dessiner(Arbre& a, const EtatVue& vue, Surface* mesure = nullptr,
                                  const DrapeauxAffichage& drapeaux = {}) {
    SurfaceEnregistreuse s;
    s.choisirPolice(policeFenetre());
    ContexteDessin c;
    c.vue = &vue;
    c.drapeaux = drapeaux;
    c.parametres = &parametres();
    c.surfaceMesure = mesure;
    AFF_DessinerArbre(a, s, a.nIndDebut, c);
    return s.lignes();
}

std::vector<std::string> commencantPar(const std::vector<std::string>& lignes, const std::string& debut) {
    std::vector<std::string> r;
    for (const auto& l : lignes)
        if (l.rfind(debut, 0) == 0) r.push_back(l);
    return r;
}

std::vector<std::string> contenant(const std::vector<std::string>& lignes, const std::string& fragment) {
    std::vector<std::string> r;
    for (const auto& l : lignes)
        if (l.find(fragment) != std::string::npos) r.push_back(l);
    return r;
}

bool contient(const std::vector<std::string>& lignes, const std::string& ligneExacte) {
    return std::find(lignes.begin(), lignes.end(), ligneExacte) != lignes.end();
}

// The geometry of the small tree.
TEST(DessinArbre, GeometrieDuPetitArbre) {
    Arbre a = lire(documentAbf(petitArbre()));
    ASSERT_EQ(a.lHauteurLibelle, 14);
    EXPECT_EQ(a.lHauteurMission, 30);
    EXPECT_EQ(a.lEntreMissionsX, 28);
    EXPECT_EQ(a.tMissions[1].lY, 0);
    EXPECT_EQ(a.tMissions[2].lX, 128);
    EXPECT_EQ(a.tMissions[2].lY, -22);
    EXPECT_EQ(a.tMissions[3].lY, 22);
    EXPECT_EQ(a.tMissions[4].lX, 256);
}

// ---- Connectors -------------------------------------------------------------------------------

TEST(DessinArbre, RateauEtTraitsDirects) {
    Arbre a = lire(documentAbf(petitArbre()));
    const std::string p = " plume=solide,0,#000000";
    // Rake: one bar at mid-gap (x = 100 + 28 / 2 = 114) shared by the siblings.
    const std::vector<std::string> rateau = {
        "ligne 100,0 114,0" + p,   "ligne 114,0 114,-22" + p, "ligne 114,-22 128,-22" + p,
        "ligne 114,0 114,22" + p,  "ligne 114,22 128,22" + p, "ligne 228,22 242,22" + p,
        "ligne 242,22 242,22" + p, "ligne 242,22 256,22" + p,
    };
    // Direct: each child its own slanted line to the next column.
    const std::vector<std::string> direct = {
        "ligne 100,0 128,-22" + p,  "ligne 128,-22 128,-22" + p, "ligne 100,0 128,22" + p,
        "ligne 128,22 128,22" + p,  "ligne 228,22 256,22" + p,   "ligne 256,22 256,22" + p,
    };
    for (bool enRateau : {true, false}) {
        SCOPED_TRACE(enRateau ? "rateau" : "direct");
        DrapeauxAffichage d;
        drapeau(d, CONTROLE_RATEAU) = enRateau;
        const auto lignes = dessiner(a, ecran(), nullptr, d);
        // Connectors come first, before any box.
        const auto traits = commencantPar(lignes, "ligne ");
        const auto attendus = enRateau ? rateau : direct;
        ASSERT_GE(lignes.size(), attendus.size());
        EXPECT_EQ(std::vector<std::string>(lignes.begin(), lignes.begin() + long(attendus.size())), attendus);
    }
}

// ---- Boxes, glyphs, comment corner, double frame -------------------------------------------------

TEST(DessinArbre, BoitesDansLOrdreEtLeursCouleurs) {
    Arbre a = lire(documentAbf(petitArbre()));
    const auto rects = commencantPar(dessiner(a, ecran()), "rectangle ");
    const std::vector<std::string> attendus = {
        // Root: box, red comment corner (v = round(14 / 3) = 5), glyph.
        "rectangle 0,-15,100,15 plume=solide,0,#000080 brosse=#FFFFC0",
        "rectangle 95,-15,100,-10 plume=solide,0,#FF0000 brosse=#FF0000",
        "rectangle 102,-15,109,-8 plume=solide,0,#000000 brosse=#FFFFFF",
        // 1: double frame 4 lower right, then the box; a leaf: no glyph.
        "rectangle 132,-33,232,-3 plume=solide,0,#008000 brosse=#E0E0E0",
        "rectangle 128,-37,228,-7 plume=solide,0,#008000 brosse=#E0E0E0",
        // 2, then its child.
        "rectangle 128,7,228,37 plume=solide,0,#000000 brosse=#FFFFFF",
        "rectangle 230,7,237,14 plume=solide,0,#000000 brosse=#FFFFFF",
        "rectangle 256,7,356,37 plume=solide,0,#000000 brosse=#FFFFFF",
    };
    EXPECT_EQ(rects, attendus);
}

TEST(DessinArbre, GlypheMoinsDeployePlusReplie) {
    Arbre a = lire(documentAbf(petitArbre()));
    auto lignes = dessiner(a, ecran());
    // Expanded: the horizontal stroke only.
    EXPECT_TRUE(contient(lignes, "ligne 230,10 237,10 plume=solide,0,#000000"));
    EXPECT_TRUE(contenant(lignes, "ligne 233,").empty());
    EXPECT_FALSE(contenant(lignes, "rectangle 256,").empty());

    // Collapsed: plus glyph, nothing below it.
    a.tMissions[3].bDeploye = false;
    redisposerArbre(a);
    lignes = dessiner(a, ecran());
    EXPECT_TRUE(contient(lignes, "ligne 230,10 237,10 plume=solide,0,#000000"));
    EXPECT_TRUE(contient(lignes, "ligne 233,7 233,14 plume=solide,0,#000000"));
    EXPECT_TRUE(contenant(lignes, "rectangle 256,").empty());
    EXPECT_TRUE(contenant(lignes, "256,").empty()) << "no connector to the hidden child";
    EXPECT_TRUE(contenant(lignes, "Deux un").empty());
}

TEST(DessinArbre, DoubleCadreSelonLeParametre) {
    GardeParametres garde;
    Arbre a = lire(documentAbf(petitArbre()));
    parametres().gbPresenceDoubleCadre = false;
    EXPECT_TRUE(contenant(dessiner(a, ecran()), "rectangle 132,-33,232,-3").empty());
    parametres().gbPresenceDoubleCadre = true;
    EXPECT_EQ(contenant(dessiner(a, ecran()), "rectangle 132,-33,232,-3").size(), 1u);
}

TEST(DessinArbre, SubstitutsMonochromes) {
    Arbre a = lire(documentAbf(petitArbre()));
    struct Cas {
        const char* nom;
        EtatVue vue;
        bool couleur;
    };
    EtatVue impNB, impC, copieNB;
    impNB.bImpressionEnCours = true;
    impC.bImpressionEnCours = true;
    impC.bImpressionCouleur = true;
    copieNB.bExportationEnCours = true;
    copieNB.bCopieEnCours = true;
    SurfaceEnregistreuse mesure;
    for (const Cas& c : {Cas{"impression noir et blanc", impNB, false}, Cas{"impression en couleur", impC, true},
                         Cas{"copie sans couleur", copieNB, false}}) {
        SCOPED_TRACE(c.nom);
        const auto lignes = dessiner(a, c.vue, &mesure);
        const auto rects = commencantPar(lignes, "rectangle ");
        ASSERT_GE(rects.size(), 2u);
        if (c.couleur) {
            EXPECT_EQ(rects[0], "rectangle 0,-15,100,15 plume=solide,0,#000080 brosse=#FFFFC0");
            EXPECT_EQ(rects[1], "rectangle 95,-15,100,-10 plume=solide,0,#FF0000 brosse=#FF0000");
        } else {
            EXPECT_EQ(rects[0], "rectangle 0,-15,100,15 plume=solide,0,#000000 brosse=#FFFFFF");
            EXPECT_EQ(rects[1], "rectangle 95,-15,100,-10 plume=solide,0,#000000 brosse=#000000");
            // The link label stays underlined, in black.
            const auto un = contenant(lignes, "\"Un\"");
            ASSERT_FALSE(un.empty());
            for (const auto& l : un) EXPECT_NE(l.find("souligné couleur=#000000"), std::string::npos) << l;
        }
    }
}

// ---- Texts ------------------------------------------------------------------------------------

TEST(DessinArbre, LibelleEtLigneSousLaBoiteALEcran) {
    GardeParametres garde;
    parametres().affichageDe(DocumentKind("ABF")).bChoixLibelles = false;
    Arbre a = lire(documentAbf(petitArbre()));
    const auto lignes = dessiner(a, ecran());
    // Root: one line of 14 centred in the box: top round(-15 + 15 - 7) = -7, bottom -7 + 14 + 1.
    EXPECT_TRUE(contient(lignes, "dessinerTexte 2,-7,99,8 centre,coupure \"Racine\" police=Arial,11,gras "
                                 "couleur=#000000 fond=opaque"));
    EXPECT_TRUE(contient(lignes, "texte 0,16 \"0\" police=Arial,11,gras couleur=#000000 fond=opaque"));
    // Mission 1 has a reference with a target: its label is a link, blue and underlined.
    EXPECT_TRUE(contient(lignes, "dessinerTexte 130,-29,227,-14 centre,coupure \"Un\" "
                                 "police=Arial,11,gras,souligné couleur=#0000FF fond=opaque"));
    // Under it: "1 - " then the reference code in a box from the number's end to the box's right.
    EXPECT_TRUE(contient(lignes, "texte 128,-6 \"1 - \" police=Arial,11,gras couleur=#000000 fond=opaque"));
    EXPECT_TRUE(contient(lignes, "dessinerTexte 152,-6,228,8 coupure \"R1\" police=Arial,11,gras,souligné "
                                 "couleur=#0000FF fond=opaque"));
}

TEST(DessinArbre, TexteDeLaReferencePrincipaleSelonLesChoix) {
    GardeParametres garde;
    Arbre a = lire(documentAbf(petitArbre()));
    DrapeauxAffichage d;
    struct Cas {
        const char* nom;
        bool choix, refs, libs, lesDeux, coordonnees;
        std::vector<std::string> attendus;  // texts written under mission 1, in order
    };
    const Cas cas[] = {
        {"aucun choix fait: la référence", false, false, true, false, true, {"\"1 - \"", "\"R1\""}},
        {"choix Libellé", true, false, true, false, true, {"\"1 - \"", "\"L\""}},
        {"choix Référence", true, true, false, false, true, {"\"1 - \"", "\"R1\""}},
        {"choix Référence + Libellé", true, false, false, true, true, {"\"1 - \"", "\"R1\"", "\" - \"", "\"L\""}},
        {"sans coordonnées", true, false, true, false, false, {"\"L\""}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        d.bChoixLibelles = c.choix;
        d.bPresenceReferences = c.refs;
        d.bPresenceLibelles = c.libs;
        d.bPresenceReferencesLibelles = c.lesDeux;
        d.bPresenceCoordonnees = c.coordonnees;
        std::vector<std::string> textes;
        for (const auto& l : dessiner(a, ecran(), nullptr, d)) {
            // The texts on the line under mission 1 (y = -6).
            if (l.rfind("texte 1", 0) == 0 && l.find(",-6 ") != std::string::npos) textes.push_back(l);
            if (l.rfind("dessinerTexte ", 0) == 0 && l.find(",-6,") != std::string::npos) textes.push_back(l);
        }
        ASSERT_EQ(textes.size(), c.attendus.size());
        for (std::size_t i = 0; i < textes.size(); ++i) EXPECT_NE(textes[i].find(c.attendus[i]), std::string::npos) << textes[i];
    }
    // Side by side, each in a box of its own width: R1 (12), " - " (18), L (6) from x = 152.
    parametres().affichageDe(DocumentKind("ABF")).bChoixLibelles = true;
    d.bPresenceReferences = false;
    d.bPresenceLibelles = false;
    d.bPresenceReferencesLibelles = true;
    d.bPresenceCoordonnees = true;
    const auto lignes = dessiner(a, ecran(), nullptr, d);
    EXPECT_FALSE(contenant(lignes, "dessinerTexte 152,-6,164,8 coupure \"R1\"").empty());
    EXPECT_FALSE(contenant(lignes, "dessinerTexte 164,-6,182,8 coupure \" - \"").empty());
    EXPECT_FALSE(contenant(lignes, "dessinerTexte 182,-6,188,8 coupure \"L\"").empty());

    // A label alone longer than the box: in a box as wide as itself (168 from x = 152), whole on
    // its line; a short one keeps the box to the mission box's right edge (228).
    a.tMissions[2].tReferences[1].strLibelle = "Cycle complet de la commande";
    d.bPresenceLibelles = true;
    d.bPresenceReferencesLibelles = false;
    EXPECT_FALSE(contenant(dessiner(a, ecran(), nullptr, d), "dessinerTexte 152,-6,320,8 coupure \"Cycle complet de la commande\"").empty());
    a.tMissions[2].tReferences[1].strLibelle = "L";
    EXPECT_FALSE(contenant(dessiner(a, ecran(), nullptr, d), "dessinerTexte 152,-6,228,8 coupure \"L\"").empty());

    // Links off: the number alone, without " - ".
    d.bPresenceLiens = false;
    const auto sansLiens = dessiner(a, ecran(), nullptr, d);
    EXPECT_FALSE(contenant(sansLiens, "texte 128,-6 \"1\"").empty());
    EXPECT_TRUE(contenant(sansLiens, "R1").empty());
}

TEST(DessinArbre, LigneSousLaBoiteDansLaCopie) {
    GardeParametres garde;
    parametres().affichageDe(DocumentKind("ABF")).bChoixLibelles = false;
    Arbre a = lire(documentAbf(petitArbre()));
    EtatVue copie;
    copie.bExportationEnCours = true;
    copie.bCopieEnCours = true;
    copie.bImpressionCouleur = true;
    SurfaceEnregistreuse mesure;
    DrapeauxAffichage d;
    struct Cas {
        bool refs, libs, lesDeux;
        const char* attendu;
    };
    for (const Cas& c : {Cas{false, true, false, "\"1 - L\""}, Cas{false, false, true, "\"1 - R1  - L\""},
                         Cas{true, false, false, "\"1 - R1\""}}) {
        SCOPED_TRACE(c.attendu);
        d.bPresenceReferences = c.refs;
        d.bPresenceLibelles = c.libs;
        d.bPresenceReferencesLibelles = c.lesDeux;
        const auto lignes = dessiner(a, copie, &mesure, d);
        // One plain text, no formatted output at all in a copy.
        EXPECT_EQ(contenant(lignes, std::string("texte 128,-6 ") + c.attendu).size(), 1u);
        EXPECT_TRUE(commencantPar(lignes, "dessinerTexte").empty());
    }
}

TEST(DessinArbre, LibelleDuLienBleuPuisVioletEtLeReste) {
    Arbre a = lire(documentAbf(petitArbre()));
    auto couleurDuLibelle = [&] {
        const auto l = contenant(dessiner(a, ecran()), "\"Un\"");
        EXPECT_EQ(l.size(), 1u);
        return l.empty() ? std::string() : l[0].substr(l[0].find("couleur="), 15);
    };
    EXPECT_EQ(couleurDuLibelle(), "couleur=#0000FF");
    a.tMissions[2].tReferences[1].bDejaVisite = true;
    EXPECT_EQ(couleurDuLibelle(), "couleur=#8000FF");
    EXPECT_TRUE(a.tMissions[2].bToutVisite);
    // The visited state is kept: it stays violet.
    a.tMissions[2].tReferences[1].bDejaVisite = false;
    EXPECT_EQ(couleurDuLibelle(), "couleur=#8000FF");
}

TEST(DessinArbre, SansCibleLeLibelleNEstPasUnLien) {
    auto missions = petitArbre();
    missions[1].references[0].fichier = "";
    missions[1].references[0].lien = "";
    Arbre a = lire(documentAbf(missions));
    const auto l = contenant(dessiner(a, ecran()), "\"Un\"");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].find("souligné"), std::string::npos);
}

TEST(DessinArbre, LibelleTropLongCoupeALEcranRaccourciEnImpression) {
    // 8 words of 4 letters (24 units each); the text box is 97 wide: 3 words a line, and the
    // box (h = 30) holds 2 lines of 14.
    const std::string long_ = "aaaa bbbb cccc dddd eeee ffff gggg hhhh";
    auto missions = petitArbre();
    missions[2].libelle = long_;
    Arbre a = lire(documentAbf(missions));

    // Screen: the whole label in a box two lines high, clipped to it.
    auto lignes = dessiner(a, ecran());
    const auto ecranLignes = contenant(lignes, long_);
    ASSERT_EQ(ecranLignes.size(), 1u);
    EXPECT_EQ(ecranLignes[0].rfind("dessinerTexte 130,8,227,37 centre,coupure", 0), 0u) << ecranLignes[0];

    // Printing: cut at the last blank that lets it fit in two lines.
    EtatVue imp;
    imp.bImpressionEnCours = true;
    lignes = dessiner(a, imp);
    EXPECT_EQ(contenant(lignes, "gggg").size(), 0u);
    EXPECT_EQ(contenant(lignes, "\"aaaa bbbb cccc\"").size(), 1u);
    EXPECT_EQ(contenant(lignes, "\"dddd eeee ffff\"").size(), 1u);

    // Copying: the same cut, measured on the measuring surface.
    EtatVue copie;
    copie.bExportationEnCours = true;
    copie.bCopieEnCours = true;
    SurfaceEnregistreuse mesure;
    lignes = dessiner(a, copie, &mesure);
    EXPECT_EQ(contenant(lignes, "gggg").size(), 0u);
    EXPECT_EQ(contenant(lignes, "\"dddd eeee ffff\"").size(), 1u);
}

// A label written on two lines in the file shows on two lines wherever it is drawn: on the
// screen (the formatted output cuts it), and line by line when printing and when copying.
TEST(DessinArbre, LibelleSurDeuxLignesImprimeEtCopieSurDeuxLignes) {
    auto missions = petitArbre();
    missions[2].libelle = "Ordre de\r\nfabrication";
    Arbre a = lire(documentAbf(missions));
    ASSERT_EQ(a.tMissions[3].strLibelle, "Ordre de\r\nfabrication");

    // Screen: the box is two lines high (28 + 1), centred on the mission's box (7 to 37).
    auto lignes = dessiner(a, ecran());
    const auto ecranLignes = contenant(lignes, "fabrication");
    ASSERT_EQ(ecranLignes.size(), 1u);
    EXPECT_EQ(ecranLignes[0].rfind("dessinerTexte 130,8,227,37 centre,coupure", 0), 0u) << ecranLignes[0];

    // Printing: each line centred in the 97 units of the text box, one unit lower and two
    // units further left: 130 + (97 - 48) / 2 - 2 = 152.5 and 130 + (97 - 66) / 2 - 2 = 143.5.
    EtatVue imp;
    imp.bImpressionEnCours = true;
    lignes = dessiner(a, imp);
    auto ecrites = contenant(lignes, "fabrication");
    ASSERT_EQ(ecrites.size(), 1u);
    EXPECT_EQ(ecrites[0].rfind("texte 144,23 \"fabrication\"", 0), 0u) << ecrites[0];
    EXPECT_EQ(commencantPar(lignes, "texte 152,9 \"Ordre de\"").size(), 1u);

    // Copying: measured on the measuring surface, from the box's top.
    EtatVue copie;
    copie.bExportationEnCours = true;
    copie.bCopieEnCours = true;
    SurfaceEnregistreuse mesure;
    lignes = dessiner(a, copie, &mesure);
    ecrites = contenant(lignes, "fabrication");
    ASSERT_EQ(ecrites.size(), 1u);
    EXPECT_EQ(ecrites[0].rfind("texte 146,22 \"fabrication\"", 0), 0u) << ecrites[0];
    EXPECT_EQ(commencantPar(lignes, "texte 154,8 \"Ordre de\"").size(), 1u);
}

// ---- Overview and the window's paint -----------------------------------------------------------

EtatVue vueFenetre(std::int32_t largeur, std::int32_t hauteur, std::int32_t zoom = 0, PointL origine = {}) {
    EtatVue v;
    v.origine = origine;
    v.lLargeurZone = largeur;
    v.lHauteurZone = hauteur;
    v.lLargeurFenetre = largeur;
    v.changerZoom(zoom);
    return v;
}

// The window's paint of its whole drawing area.
void peindreVue(Arbre& a, const EtatVue& vue, Surface& s, const DrapeauxAffichage& drapeaux = {}) {
    ContexteDessin c;
    c.parametres = &parametres();
    c.drapeaux = drapeaux;
    dessinerVueArbre(a, vue, vue, s, c, RectL{0, 0, vue.lLargeurZone, vue.lHauteurZone});
}

TEST(PeindreArbre, VueDEnsembleSansTexteAvecRectangleDeVue) {
    Arbre a = lire(documentAbf(petitArbre()));
    EtatVue vue = vueFenetre(400, 300);
    vue.bVue = true;
    vue.lGaucheVue = -50;
    vue.lHautVue = -150;
    vue.lDroiteVue = 348;
    vue.lBasVue = 148;
    SurfaceEnregistreuse s;
    peindreVue(a, vue, s);
    const auto lignes = s.lignes();
    EXPECT_TRUE(commencantPar(lignes, "texte").empty());
    EXPECT_TRUE(commencantPar(lignes, "dessinerTexte").empty());
    // Boxes, double frame, comment corner, glyphs and connectors are there.
    const auto rects = commencantPar(lignes, "rectangle ");
    ASSERT_EQ(rects.size(), 9u);
    EXPECT_EQ(rects[1], "rectangle 95,-15,100,-10 plume=solide,0,#FF0000 brosse=#FF0000");
    EXPECT_FALSE(commencantPar(lignes, "ligne ").empty());
    // Last: the dotted blue outline of the view rectangle, hollow.
    EXPECT_EQ(rects.back(), "rectangle -50,-150,348,148 plume=pointillé,0,#0000FF brosse=vide");

    // In the normal view there is no view rectangle.
    vue.bVue = false;
    SurfaceEnregistreuse s2;
    peindreVue(a, vue, s2);
    EXPECT_TRUE(s2.lignesContenant("pointillé").empty());
    EXPECT_FALSE(commencantPar(s2.lignes(), "dessinerTexte").empty());
}

// ---- Real pictures ----------------------------------------------------------------------------

// The pixel of a logical point in the normal view (the layout's formula).
PointL pixelDe(const Arbre& a, const EtatVue& v, double x, double y) {
    const double z = (10.0 + v.lIndiceZoom) / 10.0;
    return {std::int32_t(arrondir(x * z) + arrondir((a.lLargeurMission / 2.0 - v.origine.x) * z)),
            std::int32_t(arrondir(y * z) + arrondir(v.lHauteurZone / 2.0 - v.origine.y * z))};
}

TEST(PeindreArbre, PixelsDUneImageAuxPositionsDesFormules) {
    for (int zoom : {0, 10, -3}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        Arbre a = lire(documentAbf(petitArbre()));
        const EtatVue vue = vueFenetre(800, 400, zoom);
        SurfaceImage image(800, 400);
        peindreVue(a, vue, image);
        auto px = [&](double x, double y) {
            const PointL p = pixelDe(a, vue, x, y);
            return image.pixel(p.x, p.y);
        };
        // Root box (0, -15)-(100, 15): outline navy on its left edge, pale yellow inside.
        EXPECT_EQ(px(0, 0), rgb(0, 0, 128));
        EXPECT_EQ(px(0, -15), rgb(0, 0, 128));
        EXPECT_EQ(px(4, 12), rgb(255, 255, 192));
        // Comment corner (95, -15)-(100, -10): red.
        EXPECT_EQ(px(97, -13), rgb(255, 0, 0));
        // Rake stub from (100, 0) to (114, 0), and the bar at x 114.
        EXPECT_EQ(px(107, 0), NOIR);
        EXPECT_EQ(px(114, -11), NOIR);
        EXPECT_EQ(px(114, 11), NOIR);
        // Mission 1: green outline, grey fill; its double frame shows below the box (bottom -7,
        // frame down to -3).
        EXPECT_EQ(px(128, -22), rgb(0, 128, 0));
        EXPECT_EQ(px(131, -34), rgb(224, 224, 224));
        EXPECT_EQ(px(200, -5), rgb(224, 224, 224));
        // Outside every drawing: white.
        EXPECT_EQ(px(50, 60), BLANC);
    }
}

// The window's paint (visible part only) and a paint of everything under the same mapping
// give the same picture.
bool memeImage(Arbre& a, const EtatVue& vue, const DrapeauxAffichage& drapeaux = {}) {
    SurfaceImage partielle(vue.lLargeurZone, vue.lHauteurZone);
    peindreVue(a, vue, partielle, drapeaux);
    SurfaceImage complete(vue.lLargeurZone, vue.lHauteurZone);
    {
        EtatSauve etat(complete);
        const Mapping m = mappingArbre(a, vue);
        appliquerMapping(complete, m);
        complete.definirFondTransparent(true);
        complete.choisirPolice(policeFenetre());
        ContexteDessin contexte;
        contexte.vue = &vue;
        contexte.drapeaux = drapeaux;
        AFF_DessinerArbre(a, complete, a.nIndDebut, contexte);
    }
    return partielle.image() == complete.image();
}

// Painting only the visible part gives the same picture as painting everything.
TEST(PeindreArbre, LaPartieVisibleSeuleDonneLaMemeImage) {
    SurfaceEnregistreuse mesure;
    Arbre a = lireAvecMesure(test::genererArbre(3000, 4), mesure);
    struct Cas {
        bool rateau;
        std::int32_t zoom;
        double fy;  // where the view stands, as a fraction of the tree's height
        double fx;
    };
    for (const Cas& c : {Cas{true, 0, 0.5, 0.5}, Cas{false, 0, 0.3, 0.2}, Cas{true, -6, 0.7, 0.0},
                         Cas{false, -6, 0.4, 0.0}, Cas{false, 7, 0.55, 0.9}, Cas{true, 3, 0.0, 0.6}}) {
        DrapeauxAffichage d;
        drapeau(d, CONTROLE_RATEAU) = c.rateau;
        EtatVue vue = vueFenetre(640, 400, c.zoom, {std::int32_t(c.fx * a.lLDroiteArbre), 0});
        // The view moved by odd steps over twenty rows, so that the edges of the visible part
        // cut boxes, texts under the boxes, rake bars and slanted lines in every way.
        const std::int32_t y0 = std::int32_t(-a.nHDessusArbre + c.fy * (a.nHDessusArbre + a.nHDessousArbre));
        for (std::int32_t pas = 0; pas < 20 * (a.lHauteurMission + a.lEntreMissionsY); pas += 23) {
            SCOPED_TRACE(std::to_string(c.rateau) + " zoom " + std::to_string(c.zoom) + " pas " + std::to_string(pas));
            vue.origine.y = y0 + pas;
            ASSERT_TRUE(memeImage(a, vue, d));
        }
    }
}

TEST(PeindreArbre, UnEcranDUnGrandArbreCouteCeQuiEstVisible) {
    // The number of drawing calls for one view at the middle of the tree does not grow with it.
    auto appels = [](std::int32_t n) {
        SurfaceEnregistreuse mesure;
        Arbre a = lireAvecMesure(test::genererArbre(n, 10), mesure);
        const PointL milieu{a.lLDroiteArbre / 2, (a.nHDessousArbre - a.nHDessusArbre) / 2};
        SurfaceEnregistreuse s;
        peindreVue(a, vueFenetre(1280, 800, 0, milieu), s);
        return s.lignes().size();
    };
    const std::size_t petit = appels(1000);
    const std::size_t grand = appels(100000);
    EXPECT_GT(petit, 20u);
    EXPECT_LT(grand, 2 * petit + 200);
}

// ---- Size of the trees --------------------------------------------------------------------------

Arbre arbreALaMain(std::int32_t n) {
    Arbre a;
    a.lNbLignesMission = 2;
    a.lLargeurMission = 100;
    a.lHauteurLibelle = 14;
    a.lHauteurMission = 30;
    a.lEntreMissionsX = 28;
    a.lEntreMissionsY = 14;
    a.lNbMissions = n;
    a.tMissions.redimensionner(n);
    a.nIndDebut = 1;
    return a;
}

TEST(DessinArbre, ArbreTresProfondSansRecursion) {
    // A chain 100 000 deep: each mission the only child of the previous one (the column stops
    // growing at 30 000, the levels being 16-bit).
    const std::int32_t n = 100000;
    Arbre a = arbreALaMain(n);
    for (std::int32_t i = 1; i <= n; ++i) {
        Mission& m = a.tMissions[i];
        m.strNumero = std::to_string(i);
        m.strLibelle = "M";
        m.nNiveau = std::int16_t(std::min(i, 30000));
        m.lParent = i - 1;
        m.lPremierFils = i < n ? i + 1 : 0;
    }
    a.lNbNiveauxMax = 30000;
    disposerArbre(a);
    SurfaceImage image(200, 200);
    ContexteDessin contexte;
    EtatVue vue;
    contexte.vue = &vue;
    AFF_DessinerArbre(a, image, 1, contexte);
    EXPECT_EQ(image.pixel(0, 0), NOIR);  // the root's box at the origin

    // And the window's paint at the far end of the chain.
    const PointL bout{a.tMissions[n].lX, a.tMissions[n].lY};
    SurfaceImage fin(400, 200);
    peindreVue(a, vueFenetre(400, 200, 0, bout), fin);
    const PointL p = pixelDe(a, vueFenetre(400, 200, 0, bout), a.tMissions[n].lX, a.tMissions[n].lY);
    EXPECT_EQ(fin.pixel(p.x, p.y), NOIR);
}

TEST(DessinArbre, ChaineDeFreresTresLongue) {
    const std::int32_t n = 100001;
    Arbre a = arbreALaMain(n);
    a.tMissions[1].strNumero = "0";
    a.tMissions[1].nNiveau = 1;
    a.tMissions[1].lPremierFils = 2;
    for (std::int32_t i = 2; i <= n; ++i) {
        Mission& m = a.tMissions[i];
        m.strNumero = std::to_string(i - 1);
        m.nNiveau = 2;
        m.lParent = 1;
        m.lPrecedent = i > 2 ? i - 1 : 0;
        m.lSuivant = i < n ? i + 1 : 0;
    }
    a.lNbNiveauxMax = 2;
    disposerArbre(a);
    for (bool rateau : {true, false}) {
        DrapeauxAffichage d;
        drapeau(d, CONTROLE_RATEAU) = rateau;
        const EtatVue vue = vueFenetre(640, 400, 0, {128, a.tMissions[n / 2].lY});
        SurfaceImage image(640, 400);
        peindreVue(a, vue, image, d);
        // The box of the middle child is drawn.
        const PointL p = pixelDe(a, vue, a.tMissions[n / 2].lX, a.tMissions[n / 2].lY);
        EXPECT_EQ(image.pixel(p.x, p.y), NOIR);
    }
}

// One parent with 300 children seen around the parent: every connector crosses the view,
// most of them towards children far above or below it.
TEST(PeindreArbre, EventailVuAutourDuParent) {
    const std::int32_t n = 301;
    Arbre a = arbreALaMain(n);
    a.tMissions[1].strNumero = "0";
    a.tMissions[1].nNiveau = 1;
    a.tMissions[1].lPremierFils = 2;
    for (std::int32_t i = 2; i <= n; ++i) {
        Mission& m = a.tMissions[i];
        m.strNumero = std::to_string(i - 1);
        m.nNiveau = 2;
        m.lParent = 1;
        m.lPrecedent = i > 2 ? i - 1 : 0;
        m.lSuivant = i < n ? i + 1 : 0;
    }
    a.lNbNiveauxMax = 2;
    disposerArbre(a);
    for (bool rateau : {false, true})
        for (std::int32_t zoom : {0, -6, 5})
            for (std::int32_t decalage : {0, -150, 170}) {
                SCOPED_TRACE(std::to_string(rateau) + " zoom " + std::to_string(zoom) + " " + std::to_string(decalage));
                DrapeauxAffichage d;
                drapeau(d, CONTROLE_RATEAU) = rateau;
                EXPECT_TRUE(memeImage(a, vueFenetre(640, 400, zoom, {0, decalage}), d));
            }
}

// The texts under a box may reach far right of it (the number, and the main reference's code
// and label side by side): a view whose left edge falls past the box still shows their end.
TEST(PeindreArbre, TexteSousLaBoiteVuADroiteDeLaBoite) {
    GardeParametres garde;
    parametres().affichageDe(DocumentKind("ABF")).bChoixLibelles = true;
    std::vector<MissionSpec> specs = petitArbre();
    specs[1].references[0].reference = "REFERENCE-LONGUE-01";
    specs[1].references[0].libelle = "Libellé du logigramme principal, assez long pour dépasser";
    Arbre a = lire(documentAbf(specs));
    DrapeauxAffichage d;
    d.bPresenceCoordonnees = true;
    d.bPresenceLiens = true;
    d.bPresenceReferences = false;
    d.bPresenceLibelles = false;
    d.bPresenceReferencesLibelles = true;
    drapeau(d, CONTROLE_RATEAU) = true;
    const Mission& un = a.tMissions[2];
    ASSERT_EQ(un.lX, 128);
    // Left edges of the view (origin x - w / 2) past the box, its glyph and its double frame,
    // with the texts under mission 1 still running on.
    for (std::int32_t gauche : {un.lX + 100 + 14, un.lX + 100 + 40, un.lX + 100 + 120}) {
        SCOPED_TRACE("bord gauche " + std::to_string(gauche));
        const EtatVue vue = vueFenetre(300, 120, 0, {gauche + 50, un.lY});
        ASSERT_TRUE(memeImage(a, vue, d));
        // Some ink of the texts is there (the picture is not simply empty on both sides).
        SurfaceImage image(vue.lLargeurZone, vue.lHauteurZone);
        peindreVue(a, vue, image, d);
        int encre = 0;
        for (int y = 0; y < image.image().height(); ++y)
            for (int x = 0; x < 40; ++x) encre += image.pixel(x, y) != BLANC;
        EXPECT_GT(encre, 0);
    }
}

TEST(DessinArbre, LiensCassesNeBouclentPas) {
    // A model whose links loop (1 -> 2 -> 1) and point out of range: the drawing ends.
    Arbre a = arbreALaMain(2);
    a.tMissions[1].lPremierFils = 2;
    a.tMissions[2].lPremierFils = 1;
    a.tMissions[2].lSuivant = 99;
    a.tYHautSousArbre.assign(3, 0);
    a.tYBasSousArbre.assign(3, 0);
    SurfaceEnregistreuse s;
    EtatVue vue;
    ContexteDessin contexte;
    contexte.vue = &vue;
    AFF_DessinerArbre(a, s, 1, contexte);
    EXPECT_LT(s.lignes().size(), 100u);
}

}  // namespace
