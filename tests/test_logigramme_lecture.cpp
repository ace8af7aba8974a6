// Reading flowcharts in the tag format: the blocks and their reading rules, the model built
// from them (actors, tasks and connectors, flows, polylines, references, derived sizes), the
// caption, and broken or absurd files, which are refused with a message or read safely.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Messages.h"
#include "docread/Parallele.h"
#include "logigramme/DessinLogigramme.h"
#include "logigramme/DispositionLogigramme.h"
#include "logigramme/LectureLogigramme.h"
#include "support/generateur_logigramme.h"
#include "view/SurfaceEnregistreuse.h"

using namespace orv;

namespace {

const std::string COMPLET = std::string(ORV_FIXTURES) + "/logigramme/complet.lgm";

std::string lireOctets(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

// Lines joined with CR LF, as the suite writes them (Windows-1252 bytes: tests use ASCII).
std::string fichier(const std::vector<std::string>& lignes) {
    std::string s;
    for (const auto& l : lignes) s += l + "\r\n";
    return s;
}

// A minimal well-formed document around a body.
std::string document(const std::vector<std::string>& corps, const std::vector<std::string>& parametres = {
                                                                  "<LARAC=100>", "<LARTA=120>", "<HAUTA=3>"}) {
    std::vector<std::string> l = {"<LGM VERSION=2.0>", "<TITLE>", "<LBG>", "Essai", "<!LBG>", "<!TITLE>", "<PARAM>"};
    l.insert(l.end(), parametres.begin(), parametres.end());
    l.push_back("<!PARAM>");
    l.push_back("<BODY>");
    l.insert(l.end(), corps.begin(), corps.end());
    l.push_back("<!BODY>");
    l.push_back("<!LGM>");
    return fichier(l);
}

struct Lu {
    ResultatOuverture r;
    Logigramme l;
};

Lu lire(const std::string& octets) {
    SurfaceEnregistreuse mesure;  // 6 units a character, lines 14 high
    Lu lu;
    lu.r = ouvrirLogigrammeDepuisOctets(octets, "essai.lgm", lu.l, mesure);
    return lu;
}

}  // namespace

TEST(LogigrammeLecture, DocumentCompletDonneLeModele) {
    SurfaceEnregistreuse mesure;
    Logigramme l;
    const ResultatOuverture r = ouvrirLogigramme(COMPLET, l, mesure);
    ASSERT_TRUE(r.ok) << r.description;
    EXPECT_FALSE(l.bLogigrammeVersion1);
    EXPECT_EQ(l.strNomFichier, COMPLET);

    // Title, parameters, caption.
    EXPECT_EQ(l.cartouche.strLibelle, "Traitement des réclamations");
    EXPECT_EQ(l.cartouche.strCommentaire, "Première ligne\r\nDeuxième ligne");
    EXPECT_EQ(legendeLogigramme(l), "Logigramme [LG-REC-001 - Rév B - Traitement des réclamations]");
    EXPECT_TRUE(l.bAfficheCopie);
    EXPECT_EQ(l.lCouleurFluxH, 8388608);
    EXPECT_EQ(l.lCouleurFluxHAssocie, 32768);
    EXPECT_EQ(l.lCouleurFluxV, 128);
    EXPECT_EQ(l.lCouleurFluxVInterneOutils, 8421376);

    // Document references sorted by type; one without a target counts as visited.
    ASSERT_EQ(l.nNbURLLogigramme, 3);
    EXPECT_EQ(l.tURLLogigramme[1].strType, "ARBRE");
    EXPECT_EQ(l.tURLLogigramme[1].strFichier, "../ARBRES/SERVICE.ABF");
    EXPECT_EQ(l.tURLLogigramme[1].strLien, "PRINCIPAL");
    EXPECT_EQ(l.tURLLogigramme[2].strFichier, "PROC/QUALITÉ.DOC");
    EXPECT_FALSE(l.tURLLogigramme[2].bDejaVisite);
    EXPECT_EQ(l.tURLLogigramme[3].strType, "WEB");
    EXPECT_TRUE(l.tURLLogigramme[3].bDejaVisite);

    // Sizes: a text line of 14, tasks of 3 lines and 120 wide, actors 100 wide.
    EXPECT_EQ(l.lHauteurLibelle, 14);
    EXPECT_EQ(l.lHauteurTache, 44);
    EXPECT_EQ(l.lEntreTachesY, 21);
    EXPECT_EQ(l.lEntreTachesX, 60);
    EXPECT_EQ(l.lLargeurColonne, 180);
    EXPECT_EQ(l.lHauteurLigne, 65);
    EXPECT_EQ(l.lHauteurActeur, 58);
    EXPECT_EQ(l.lLargeurColonneActeurs, 110);
    EXPECT_EQ(l.lLargeurColonneActeursStable, 110);

    // Rows and columns: raised by the tasks (row 4, column 4), not by connectors (column 9).
    EXPECT_EQ(l.lNbLignes, 4);
    EXPECT_EQ(l.lNbColonnes, 4);

    // Actors: one per row; rows without a record take the defaults.
    ASSERT_EQ(l.tActeurs.taille(), 4);
    const Acteur& client = l.tActeurs[1];
    EXPECT_EQ(client.strLibelle, "Client");
    EXPECT_EQ(client.strCommentaire, "Celui qui réclame");
    EXPECT_EQ(client.lCouleurContour, 8388608);
    EXPECT_EQ(client.lCouleurFond, 16777164);
    EXPECT_TRUE(client.bEncadre);
    EXPECT_EQ(client.nLongueurEncadre, 3);
    EXPECT_EQ(client.lCouleurEncadre, 255);
    ASSERT_EQ(client.nNbReferences, 2);
    EXPECT_EQ(client.tReferences[1].strType, "WEB");  // file order
    EXPECT_EQ(client.tReferences[2].strFichier, "CLIENTS/ACCUEIL.LGM");
    EXPECT_EQ(l.tActeurs[2].strLibelle, "");
    EXPECT_EQ(l.tActeurs[2].lCouleurFond, 16777215);
    EXPECT_EQ(l.tActeurs[2].lType, 1);
    EXPECT_EQ(l.tActeurs[3].lType, ACTEUR_OUTILS);

    // Tasks in file order.
    ASSERT_EQ(l.lNbTaches, 4);
    const Tache& saisir = l.tTaches[1];
    EXPECT_EQ(saisir.strLibelle, "Saisir la réclamation");
    EXPECT_EQ(saisir.strCommentaire, "À faire dans la journée");
    EXPECT_TRUE(saisir.bNaturePresente);
    EXPECT_EQ(saisir.lNature, 3);
    EXPECT_EQ(saisir.strNature, "Val°");
    EXPECT_EQ(saisir.strCoordonnees, "A1");
    EXPECT_EQ(saisir.lX, 0);
    EXPECT_EQ(saisir.lY, 0);
    ASSERT_EQ(saisir.nNbReferences, 2);
    EXPECT_EQ(saisir.tReferences[1].strType, "ARBRE");  // sorted
    const Tache& analyser = l.tTaches[2];
    EXPECT_EQ(analyser.lX, 3 * 180);
    EXPECT_EQ(analyser.lY, 3 * 65);
    EXPECT_EQ(analyser.strCoordonnees, "D4");
    EXPECT_FALSE(analyser.bNaturePresente);
    EXPECT_EQ(analyser.strNature, "");
    // A connector's label and comment are not read.
    EXPECT_EQ(l.tTaches[3].lType, CONNECTEUR_SORTIE);
    EXPECT_EQ(l.tTaches[3].strLibelle, "");
    EXPECT_EQ(l.tTaches[3].nNbReferences, 1);
    EXPECT_EQ(l.tTaches[4].lType, CONNECTEUR_ENTREE);
    EXPECT_EQ(l.tTaches[4].lColonne, 0);
    EXPECT_EQ(l.tTaches[4].lX, -180);

    // Horizontal flows: the condition joins the label; without the flag it is ignored.
    ASSERT_EQ(l.lNbFluxH, 2);
    const FluxH& oui = l.tFluxH[1];
    EXPECT_TRUE(oui.bCondition);
    EXPECT_TRUE(oui.bDocumentAssocie);
    EXPECT_EQ(oui.strLibelleSimple, "Oui");
    EXPECT_EQ(oui.strLibelleCondition, "Stock suffisant");
    EXPECT_EQ(oui.strLibelle, "Oui\r\n(Stock suffisant)");
    EXPECT_EQ(oui.strCommentaire, "Flux commenté");
    EXPECT_EQ(oui.strFichier, "SUITE.LGM");
    EXPECT_EQ(oui.strTypeLien, "LOGIGRAMME");
    EXPECT_EQ(oui.strLibelleLien, "Oui");  // the first label of the whole record
    EXPECT_EQ(oui.strReferenceLien, "LG-2");
    EXPECT_FLOAT_EQ(oui.fXLibelle, 1.1f);
    EXPECT_EQ(oui.lXLibelle, 198);
    EXPECT_EQ(oui.lYLibelle, -26);
    EXPECT_EQ(oui.lXPoint, 144);
    EXPECT_EQ(oui.lYPoint, 0);
    // Widest line "(Stock suffisant)": 17 characters of 6; two lines of 14.
    EXPECT_EQ(oui.lLargeurTexte, 17 * 6);
    EXPECT_EQ(oui.lHauteurTexte, 28);
    const FluxH& sans = l.tFluxH[2];
    EXPECT_FALSE(sans.bCondition);
    EXPECT_EQ(sans.strLibelle, "");
    EXPECT_EQ(sans.strLibelleCondition, "");
    EXPECT_EQ(sans.lLargeurTexte, 0);
    EXPECT_EQ(sans.lHauteurTexte, 0);

    // Polylines: corners naming only what changes.
    ASSERT_EQ(l.lNbFluxI, 2);
    const FluxI& i1 = l.tFluxI[1];
    EXPECT_EQ(i1.lNumFluxH, 2);
    ASSERT_EQ(i1.lNbPoints, 3);
    EXPECT_FLOAT_EQ(i1.tPointsGrille[1].x, 1.5f);
    EXPECT_FLOAT_EQ(i1.tPointsGrille[2].x, 3.0f);
    EXPECT_FLOAT_EQ(i1.tPointsGrille[2].y, 0.0f);
    EXPECT_FLOAT_EQ(i1.tPointsGrille[3].y, 1.0f);
    EXPECT_EQ(i1.tPoints[1], (PointL{270, 0}));
    EXPECT_EQ(i1.tPoints[2], (PointL{540, 0}));
    EXPECT_EQ(i1.tPoints[3], (PointL{540, 65}));
    EXPECT_EQ(l.tFluxI[2].tPoints[1], (PointL{120, 0}));

    // Vertical flows show their condition whatever the flag.
    ASSERT_EQ(l.lNbFluxV, 1);
    const FluxV& avis = l.tFluxV[1];
    EXPECT_EQ(avis.strLibelle, "Avis\r\n(urgent)");
    EXPECT_FLOAT_EQ(avis.fX2, 2.5f);
    EXPECT_EQ(avis.lX1, 450);
    EXPECT_EQ(avis.lX2, 450);
    EXPECT_EQ(avis.lY1, 0);
    EXPECT_EQ(avis.lY2, 195);
}

TEST(LogigrammeLecture, ReglesDeLecture) {
    // The header marker in any case; a parameter opening line with a blank is not one; an
    // indented body block is.
    {
        std::string d = document({"  <TACHE>", "<ID COL=2 LIG=3 NTYPE=1>", "<!ID>", "<!TACHE>"});
        d.replace(0, 4, "<lgm");
        const Lu lu = lire(d);
        ASSERT_TRUE(lu.r.ok) << lu.r.description;
        EXPECT_EQ(lu.l.lNbTaches, 1);
        EXPECT_EQ(lu.l.lNbLignes, 3);
        EXPECT_EQ(lu.l.lNbColonnes, 2);
    }
    {
        const Lu lu = lire(fichier({"<LGM>", "<TITLE>", "<!TITLE>", " <PARAM>", "<!PARAM>", "<!LGM>"}));
        EXPECT_FALSE(lu.r.ok);
        EXPECT_NE(lu.r.description.find("<PARAM>"), std::string::npos);
    }
    // Without a body: an empty chart of the rows and columns of the parameters.
    {
        const Lu lu = lire(fichier({"<LGM>", "<TITLE>", "<!TITLE>", "<PARAM>", "<LARTA=80>", "<NBLIG=3>", "<NBCOL=5>",
                                    "<!PARAM>", "<!LGM>"}));
        ASSERT_TRUE(lu.r.ok) << lu.r.description;
        EXPECT_EQ(lu.l.lNbLignes, 3);
        EXPECT_EQ(lu.l.lNbColonnes, 5);
        EXPECT_EQ(lu.l.tActeurs.taille(), 3);
    }
    // The rows of the parameters are raised by the tasks that follow them, and replace those
    // read before.
    const std::vector<std::string> taches = {"<TACHE>", "<ID COL=1 LIG=5 NTYPE=1>", "<!ID>", "<!TACHE>"};
    {
        const Lu lu = lire(document(taches, {"<LARTA=120>", "<NBLIG=3>"}));
        ASSERT_TRUE(lu.r.ok);
        EXPECT_EQ(lu.l.lNbLignes, 5);
    }
    {
        std::vector<std::string> l = {"<LGM>", "<TITLE>", "<!TITLE>", "<BODY>"};
        l.insert(l.end(), taches.begin(), taches.end());
        l.insert(l.end(), {"<!BODY>", "<PARAM>", "<LARTA=120>", "<NBLIG=3>", "<!PARAM>", "<!LGM>"});
        const Lu lu = lire(fichier(l));
        ASSERT_TRUE(lu.r.ok);
        EXPECT_EQ(lu.l.lNbLignes, 3);
        EXPECT_EQ(lu.l.tTaches[1].lLigne, 5);  // kept: a task beyond the lanes is not drawn
    }
    // Blocks of the same kind: actors and tasks add up, a second flow block replaces the first.
    {
        const Lu lu = lire(document({"<TACHE>", "<ID COL=1 LIG=1 NTYPE=1>", "<!ID>", "<!TACHE>", "<FLXV>",
                                     "<ID X1=1 Y1=0 Y2=1>", "<!ID>", "<ID X1=2 Y1=0 Y2=1>", "<!ID>", "<!FLXV>",
                                     "<TACHE>", "<ID COL=2 LIG=1 NTYPE=1>", "<!ID>", "<!TACHE>", "<FLXV>",
                                     "<ID X1=3 Y1=0 Y2=1>", "<!ID>", "<!FLXV>"}));
        ASSERT_TRUE(lu.r.ok) << lu.r.description;
        EXPECT_EQ(lu.l.lNbTaches, 2);
        ASSERT_EQ(lu.l.lNbFluxV, 1);
        EXPECT_FLOAT_EQ(lu.l.tFluxV[1].fX1, 3.0f);
    }
    // A conditional horizontal flow without a label shows the condition alone; a flow whose link
    // has no target has no link fields.
    {
        const Lu lu = lire(document({"<FLXH>", "<ID COND=VRAI>", "<LIBCOND>", "si besoin", "<!LIBCOND>", "<URL>",
                                     "<FILE= TYPE=WEB>", "<REF>", "X", "<!REF>", "<!FILE>", "<!URL>", "<!ID>",
                                     "<!FLXH>"}));
        ASSERT_TRUE(lu.r.ok);
        EXPECT_EQ(lu.l.tFluxH[1].strLibelle, "(si besoin)");
        EXPECT_EQ(lu.l.tFluxH[1].strFichier, "");
        EXPECT_EQ(lu.l.tFluxH[1].strTypeLien, "");
        EXPECT_EQ(lu.l.tFluxH[1].strReferenceLien, "");
    }
    // An actor record later for the same row replaces the first.
    {
        const Lu lu = lire(document({"<ACTEUR>", "<ID LIG=1 NTYPE=6>", "<LIB>", "A", "<!LIB>", "<!ID>",
                                     "<ID LIG=1 COLF=255>", "<LIB>", "B", "<!LIB>", "<!ID>", "<!ACTEUR>"}));
        ASSERT_TRUE(lu.r.ok);
        EXPECT_EQ(lu.l.tActeurs[1].strLibelle, "B");
        EXPECT_EQ(lu.l.tActeurs[1].lType, 0);  // attributes left out read as 0
        EXPECT_EQ(lu.l.tActeurs[1].lCouleurFond, 255);
    }
}

TEST(LogigrammeLecture, FichiersIncompletsOuIllisibles) {
    struct Cas {
        const char* nom;
        std::string octets;
        const char* motDescription;  // a word of the description
    };
    const std::string complet = lireOctets(COMPLET);
    // Routes enough to be read on a thread of their own between two runs of lines.
    auto fluxNombreux = [](std::vector<std::string> avant, const std::vector<std::string>& apres) {
        for (std::int64_t i = 0; i < ELEMENTS_POUR_UN_FIL; ++i) {
            avant.push_back("<ID NUM=1 X1=1>");
            avant.push_back("<!ID>");
        }
        avant.insert(avant.end(), apres.begin(), apres.end());
        return avant;
    };
    const std::vector<Cas> cas = {
        {"vide", "", "vide"},
        {"lignes vides", "\r\n\r\n\r\n", "vide"},
        {"binaire", std::string("\x00\x01\xff\xfe<", 5) + std::string(3000, '\x90'), "logigramme"},
        {"arbre", fichier({"<ABF VERSION=2>", "<TITLE>", "<LBF>", "Arbre", "<!LBF>", "<!TITLE>", "<!ABF>"}),
         "logigramme"},
        {"sans titre", fichier({"<LGM>", "<PARAM>", "<!PARAM>", "<!LGM>"}), "<TITLE>"},
        {"coupé dans le titre", complet.substr(0, complet.find("<!LBG>")), "<TITLE>"},
        {"coupé dans les tâches", complet.substr(0, complet.find("<ID COL=4")), "non fermé"},
        {"coupé dans une ligne", complet.substr(0, complet.find("X1=1.5") + 3), "non fermé"},
        {"bloc d'acteurs fermé par le corps",
         document({"<ACTEUR>", "<ID LIG=1>", "<!ID>"}), "non fermé"},
        {"ligne d'acteur hors des couloirs",
         fichier({"<LGM>", "<TITLE>", "<!TITLE>", "<BODY>", "<ACTEUR>", "<ID LIG=7>", "<!ID>", "<!ACTEUR>", "<!BODY>",
                  "<PARAM>", "<NBLIG=3>", "<!PARAM>", "<!LGM>"}),
         "ligne 7"},
        {"ligne d'acteur nulle", document({"<ACTEUR>", "<ID LIG=0>", "<!ID>", "<!ACTEUR>"}, {"<NBLIG=2>"}), "ligne 0"},
        {"ligne de tâche négative", document({"<TACHE>", "<ID COL=1 LIG=-2 NTYPE=1>", "<!ID>", "<!TACHE>"}),
         "négatif"},
        {"lignes démesurées", document({}, {"<NBLIG=2000000000>"}), "trop de lignes"},
        {"ligne de tâche démesurée", document({"<TACHE>", "<ID COL=1 LIG=1e12 NTYPE=1>", "<!ID>", "<!TACHE>"}),
         "trop de lignes"},
        {"largeur démesurée", document({}, {"<LARTA=1e12>"}), "LARTA"},
        {"taille qui déborde", document({}, {"<LARTA=1000000000>", "<NBCOL=1000>"}), "trop grand"},
        {"colonne de connecteur démesurée",
         document({"<TACHE>", "<ID COL=2000000000 LIG=1 NTYPE=3>", "<!ID>", "<!TACHE>"}), "COL= : 2000000000"},
        {"point démesuré", document({"<FLXI>", "<ID NUM=1 X1=1e30>", "<!ID>", "<!FLXI>"}), "X1="},
        // Flows are read beside the tasks (on a thread of their own when there are many): a
        // task's failure still comes first.
        {"tâche et point démesurés",
         document(fluxNombreux({"<FLXI>", "<ID NUM=1 X1=1e30>", "<!ID>"},
                               {"<!FLXI>", "<TACHE>", "<ID COL=1 LIG=-2 NTYPE=1>", "<!ID>", "<!TACHE>"})),
         "négatif"},
        {"cadre démesuré", document({"<ACTEUR>", "<ID LIG=1 NLONGUEUR=99999>", "<!ID>", "<!ACTEUR>"}), "NLONGUEUR"},
        // The routes are shared out in runs between both threads: the first failing route in
        // file order is reported, here a number beyond its limits before a point beyond them.
        {"routes démesurées parmi beaucoup",
         document(fluxNombreux({"<FLXI>"}, fluxNombreux({"<ID NUM=3e12 X1=1>", "<!ID>"},
                                                        {"<ID NUM=1 X1=1e30>", "<!ID>", "<!FLXI>"}))),
         "Valeur hors limites pour NUM= : 3"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Lu lu = lire(c.octets);
        EXPECT_FALSE(lu.r.ok);
        EXPECT_TRUE(lu.r.titreBoite.empty());
        EXPECT_NE(lu.r.description.find(c.motDescription), std::string::npos) << lu.r.description;
    }

    // A file that cannot be opened is reported in a box.
    std::vector<std::string> boites;
    const auto ancien = installerGestionnaireEchecs(
        [&](const std::string& titre, const std::string& description) { boites.push_back(titre + ": " + description); });
    SurfaceEnregistreuse mesure;
    Logigramme l;
    const ResultatOuverture r = ouvrirLogigramme("/nulle/part/absent.lgm", l, mesure);
    installerGestionnaireEchecs(ancien);
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0], "OuvrirFichier: Fichier introuvable : /nulle/part/absent.lgm");
}

TEST(LogigrammeLecture, ElementsQuiNeRenvoientANulLePart) {
    // Flows naming tasks or horizontal flows that do not exist, a polyline without points, a
    // task in a row past the lanes: the document is read as it is.
    const Lu lu = lire(document({"<TACHE>", "<ID COL=1 LIG=1 NTYPE=1>", "<!ID>", "<!TACHE>", "<FLXH>",
                                 "<ID LX=9 LY=9 PX=40 PY=-3>", "<!ID>", "<!FLXH>", "<FLXI>", "<ID NUM=7 X1=1 Y1=0>",
                                 "<!ID>", "<ID NUM=1>", "<!ID>", "<ID NUM=-4 X2=1>", "<!ID>", "<!FLXI>"},
                                {"<LARTA=120>", "<HAUTA=3>", "<NBLIG=1>"}));
    ASSERT_TRUE(lu.r.ok) << lu.r.description;
    EXPECT_EQ(lu.l.tFluxI[1].lNumFluxH, 7);
    EXPECT_EQ(lu.l.tFluxI[2].lNbPoints, 0);
    EXPECT_EQ(lu.l.tFluxI[3].lNumFluxH, -4);
    EXPECT_EQ(lu.l.tFluxI[3].lNbPoints, 0);  // no "X1" or "Y1": no point at all
}

TEST(LogigrammeLecture, PointsDesTraces) {
    struct Cas {
        const char* enregistrement;
        std::vector<std::pair<float, float>> points;
    };
    const std::vector<Cas> cas = {
        {"<ID NUM=2 X1=1.5 Y1=0 X2=3 Y3=1>", {{1.5f, 0}, {3, 0}, {3, 1}}},
        // The first point lacking a coordinate takes 0.
        {"<ID NUM=1 Y1=2 X2=4>", {{0, 2}, {4, 2}}},
        // Letter case is ignored when counting; "x2=" is not the key "X2=".
        {"<ID NUM=1 X1=1 Y1=1 x2=5>", {{1, 1}, {1, 1}}},
        // "X12" holds "X1": point 1 exists, without a key of its own; "X2" is missing.
        {"<ID NUM=1 X12=7 Y3=1>", {{0, 0}}},
        // "X21=" gives a second point but not its x, which is that of the first.
        {"<ID NUM=1 X1=4 Y1=1 Y2=3 X21=9>", {{4, 1}, {4, 3}}},
        // Blanks inside a number are skipped, as everywhere.
        {"<ID NUM=1 X1= 2 5 Y1=-1.5E1>", {{25, -15}}},
        // The first key of a number wins; "X01=" counts point 1 but is not its key.
        {"<ID NUM=1 X1=2 Y1=1 X1=9 X2=3>", {{2, 1}, {3, 1}}},
        {"<ID NUM=1 X01=6 Y1=1>", {{0, 1}}},
        {"<ID NUM=1>", {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.enregistrement);
        const Liste<PointGrille> p = lirePointsFluxI(c.enregistrement);
        ASSERT_EQ(p.taille(), std::int32_t(c.points.size()));
        for (std::int32_t i = 1; i <= p.taille(); ++i) {
            EXPECT_FLOAT_EQ(p[i].x, c.points[std::size_t(i - 1)].first) << i;
            EXPECT_FLOAT_EQ(p[i].y, c.points[std::size_t(i - 1)].second) << i;
        }
    }

    // A route of 100 000 corners reads in one pass.
    std::string route = "<ID NUM=1";
    for (int i = 1; i <= 100000; ++i) route += (i % 2 ? " X" : " Y") + std::to_string(i) + "=" + std::to_string(i % 7);
    route += ">";
    const Liste<PointGrille> p = lirePointsFluxI(route);
    ASSERT_EQ(p.taille(), 100000);
    EXPECT_FLOAT_EQ(p[99999].x, 99999 % 7);
    EXPECT_FLOAT_EQ(p[99999].y, 99998 % 7);
    EXPECT_FLOAT_EQ(p[100000].y, 100000 % 7);
}

TEST(LogigrammeLecture, CoordonneesEtLegendes) {
    struct Cas {
        std::int32_t c, r;
        const char* texte;
    };
    for (const Cas& c : std::vector<Cas>{{1, 1, "A1"}, {26, 4, "Z4"}, {27, 3, "AA3"}, {40, 1, "AN1"}, {52, 1, "AZ1"},
                                         {53, 2, "BA2"}, {702, 1, "ZZ1"}, {703, 7, "#703:7"}, {0, 5, "#0:5"},
                                         {-3, -2, "#-3:-2"},
                                         {2147483647, -2147483647 - 1, "#2147483647:-2147483648"}}) {
        Logigramme l;
        Tache t;
        t.lColonne = c.c;
        t.lLigne = c.r;
        placerTache(l, t);
        EXPECT_EQ(t.strCoordonnees, c.texte);
    }
    Logigramme l;
    l.cartouche.strLibelle = "L";
    EXPECT_EQ(legendeLogigramme(l), "Logigramme [L]");
    l.cartouche.strRevision = "V";
    EXPECT_EQ(legendeLogigramme(l), "Logigramme [Rév V - L]");
    l.cartouche.strReference = "R";
    EXPECT_EQ(legendeLogigramme(l), "Logigramme [R - Rév V - L]");
    l.cartouche.strRevision.clear();
    EXPECT_EQ(legendeLogigramme(l), "Logigramme [R - L]");
}

TEST(LogigrammeLecture, GrandLogigrammeGenere) {
    const Lu lu = lire(test::genererLogigramme(5000, 20));
    ASSERT_TRUE(lu.r.ok) << lu.r.description;
    EXPECT_EQ(lu.l.lNbTaches, 5000);
    EXPECT_EQ(lu.l.lNbLignes, 20);
    EXPECT_EQ(lu.l.lNbColonnes, 250);
    EXPECT_EQ(lu.l.lNbFluxH, 5000 - 20);
    EXPECT_EQ(lu.l.lNbFluxI, 5000 - 20);
    EXPECT_EQ(lu.l.tTaches[5000].strCoordonnees, "IP20");
}

TEST(LogigrammeLecture, FichiersAbimesSansPlantage) {
    // The samples cut anywhere, or with bytes changed here and there: read (or refused), laid
    // out and painted without a failure escaping and within bounds.
    for (const char* nom : {"/commandes/Cycle-commande.lgm", "/finances/Facturation.lgm"}) {
        const std::string complet = lireOctets(std::string(ORV_EXEMPLES) + nom);
        ASSERT_FALSE(complet.empty());
        std::uint32_t graine = 12345;
        auto hasard = [&] {
            graine = graine * 1103515245u + 12345u;
            return graine >> 8;
        };
        for (int essai = 0; essai < 300; ++essai) {
            std::string octets = complet;
            if (essai % 2 == 0) {
                octets.resize(hasard() % complet.size());
            } else {
                for (int k = 0; k < 1 + essai % 7; ++k) {
                    const char remplacants[] = {'0', '9', '-', '"', ',', '<', '>', '\r', '\n', ' ', 'X', '\xff', '.', 'e'};
                    octets[hasard() % octets.size()] = remplacants[hasard() % sizeof remplacants];
                }
            }
            SurfaceEnregistreuse mesure;
            Logigramme l;
            const ResultatOuverture r = ouvrirLogigrammeDepuisOctets(octets, "abime.lgm", l, mesure);
            if (!r.ok) {
                EXPECT_FALSE(r.description.empty());
                continue;
            }
            EtatVue v;
            v.lLargeurZone = v.lLargeurFenetre = 800;
            v.lHauteurZone = 500;
            SurfaceEnregistreuse s;
            dessinerVueLogigramme(l, v, v, s, ContexteDessin{}, RectL{0, 0, 800, 500});
            v.bVue = true;
            dessinerVueLogigramme(l, v, v, s, ContexteDessin{}, RectL{0, 0, 800, 500});
            dessinerPanneauActeurs(l, v, s, ContexteDessin{}, RectL{0, 0, 110, 500}, 110, 500);
        }
    }
}
