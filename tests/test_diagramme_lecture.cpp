// Reading sequence diagram files: blocks, the five element lists, metrics and logical
// positions, the faults of the format that are mended, and broken or absurd files.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "app/Messages.h"
#include "diagramme/Diagramme.h"
#include "diagramme/LectureDiagramme.h"
#include "docread/Parallele.h"
#include "docread/Tag.h"
#include "support/generateur_diagramme.h"
#include "view/SurfaceEnregistreuse.h"

using namespace orv;

namespace {

using Lignes = std::vector<std::string>;

// Lines joined with CR LF, written in Windows-1252.
std::string fichier(const Lignes& lignes) {
    std::string s;
    for (const std::string& l : lignes) s += l + "\r\n";
    return utf8VersCp1252(s);
}

Lignes operator+(Lignes a, const Lignes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Lignes TITRE = {"<TITLE>", "<LBD>", "Essai", "<!LBD>", "<!TITLE>"};
const Lignes PARAMETRES = {"<PARAM>", "<LARPROC=100>", "<HAUTPROC=4>", "<COLH=255>", "<COLV=65280>", "<!PARAM>"};

// A document: the title, the parameters, then a body of the given lines.
std::string document(const Lignes& corps, const Lignes& parametres = PARAMETRES) {
    return fichier(Lignes{"<DGE VERSION=2>"} + TITRE + parametres + Lignes{"<BODY>"} + corps +
                   Lignes{"<!BODY>", "<!DGE>"});
}

Lignes section(const std::string& nom, const Lignes& contenu) {
    return Lignes{"<" + nom + ">"} + contenu + Lignes{"<!" + nom + ">"};
}

Lignes processus(const std::string& attributs, const std::string& libelle = "P", const Lignes& plus = {}) {
    return Lignes{"<ID " + attributs + ">", "<LIB>", libelle, "<!LIB>"} + plus + Lignes{"<!ID>"};
}

class LectureDiagramme : public ::testing::Test {
protected:
    void SetUp() override {
        ancien_ = installerGestionnaireEchecs(
            [this](const std::string& t, const std::string& d) { boites.push_back({t, d}); });
    }
    void TearDown() override { installerGestionnaireEchecs(ancien_); }

    ResultatOuverture ouvrir(std::string octets, Diagramme& d) {
        return ouvrirDiagrammeDepuisOctets(std::move(octets), "essai.dge", d, mesure);
    }
    // Opens a document that must open.
    Diagramme lire(const std::string& octets) {
        Diagramme d;
        const ResultatOuverture r = ouvrir(octets, d);
        EXPECT_TRUE(r.ok) << r.description;
        return d;
    }

    std::vector<std::pair<std::string, std::string>> boites;
    SurfaceEnregistreuse mesure;  // line height of the window's font: 11 + 3 = 14; 6 units a character

private:
    GestionnaireEchecs ancien_;
};

}  // namespace

TEST_F(LectureDiagramme, BlocsEtMetriques) {
    const Diagramme d = lire(fichier(
        {"", "<dge version=2>", "<TITRE>", "<LBD>", "Gestion des", "commandes", "<!LBD>", "<REF>", "DGE-01", "<!REF>",
         "<REV>", "C", "<!REV>", "<COM>", "Ligne 1", "Ligne 2", "<!COM>", "<URL>", "<FILE=b.lgm TYPE=WEB>", "<REF>",
         "R2", "<!REF>", "<!FILE>", "<FILE= TYPE=AUTRE>", "<REF>", "R1", "<!REF>", "<!FILE>", "<!URL>", "<!TITRE>",
         "<PARAM>", "<LARPROC=101>", "<HAUTPROC=4>", "<COLH=255>", "<COLV=65280>", "<COPIE=vrai>", "<!PARAM>",
         "<BODY>", "<PROCESS>", "<ID LIG=1 COL=1 NBCOL=1>", "<!ID>", "<!PROCESS>", "<!BODY>", "<!DGE>"}));
    EXPECT_EQ(d.cartouche.strLibelle, "Gestion des commandes");
    EXPECT_EQ(d.cartouche.strReference, "DGE-01");
    EXPECT_EQ(d.cartouche.strRevision, "C");
    EXPECT_EQ(d.cartouche.strCommentaire, "Ligne 1\r\nLigne 2");
    EXPECT_EQ(d.strNomFichier, "essai.dge");
    EXPECT_TRUE(d.bAfficheCopie);
    EXPECT_EQ(d.lCouleurLienH, 255);
    EXPECT_EQ(d.lCouleurLienV, 65280);
    // Document references keep their file order; one without a target counts as visited.
    ASSERT_EQ(d.lNbURLDiagramme, 2);
    EXPECT_EQ(d.tURLDiagramme[1].strFichier, "B.LGM");
    EXPECT_FALSE(d.tURLDiagramme[1].bDejaVisite);
    EXPECT_EQ(d.tURLDiagramme[2].strReference, "R1");
    EXPECT_TRUE(d.tURLDiagramme[2].bDejaVisite);
    // LARPROC 101: eX = 50.5 rounded to the even 50.
    EXPECT_EQ(d.lHauteurLibelle, 14);
    EXPECT_EQ(d.lHauteurProcessus, 4 * 14 + 2);
    EXPECT_EQ(d.lEntreProcessusY, 21);
    EXPECT_EQ(d.lEntreProcessusX, 50);
    EXPECT_EQ(d.lLargeurColonne, 151);
    EXPECT_EQ(d.lHauteurLigne, 58 + 21);
    // A body of processes only.
    EXPECT_EQ(d.nNbProcessus, 1);
    EXPECT_EQ(d.nNbPhases + d.nNbLiensH + d.nNbLiensI + d.nNbLiensV, 0);
    EXPECT_EQ(legendeDiagramme(d), "Diagramme d'enchaînement [DGE-01 - Rév C - Gestion des commandes]");
}

TEST_F(LectureDiagramme, Legende) {
    Diagramme d;
    d.cartouche.strLibelle = "L";
    EXPECT_EQ(legendeDiagramme(d), "Diagramme d'enchaînement [L]");
    d.cartouche.strRevision = "2";
    EXPECT_EQ(legendeDiagramme(d), "Diagramme d'enchaînement [Rév 2 - L]");
    d.cartouche.strReference = "R";
    d.cartouche.strRevision.clear();
    EXPECT_EQ(legendeDiagramme(d), "Diagramme d'enchaînement [R - L]");
}

TEST_F(LectureDiagramme, ProcessusEtPhases) {
    const Diagramme d = lire(document(
        section("PHASE", {"<ID COL=1 NBCOL=3 COLF=255 COLC=16711680>", "<LIB>", "Préparation", "<!LIB>", "<COM>",
                          "Phase 1", "<!COM>", "<!ID>", "<ID COL=4 NBCOL=2>", "<!ID>"}) +
        section("PROCESS",
                processus("NTYPE=2 LIG=2 COL=3 NBCOL=2 COLF=12648447 COLC=128 MISA=Vrai", "Entrée",
                          {"<COM>", "Un commentaire", "<!COM>", "<URL>", "<FILE=b.lgm TYPE=WEB>", "<REF>", "W",
                           "<!REF>", "<!FILE>", "<FILE=a.lgm TYPE=LOGIGRAMME>", "<LIEN>", "PRINCIPAL", "<!LIEN>",
                           "<REF>", "L1", "<!REF>", "<LIB>", "Logigramme", "<!LIB>", "<!FILE>", "<!URL>"}) +
                    processus("NTYPE=1 LIG=7 COL=28 NBCOL=1 logiga=vrai") + processus("LIG=4 COL=40 NBCOL=1") +
                    processus("LIG=1 COL=702 NBCOL=1") + processus("LIG=2 COL=703 NBCOL=1"))));
    ASSERT_EQ(d.nNbPhases, 2);
    EXPECT_EQ(d.tPhases[1].strLibelle, "Préparation");
    EXPECT_EQ(d.tPhases[1].strCommentaire, "Phase 1");
    EXPECT_EQ(d.tPhases[1].lColonne, 1);
    EXPECT_EQ(d.tPhases[1].lNbColonnesOccupees, 3);
    EXPECT_EQ(d.tPhases[1].lCouleurFond, 255);
    EXPECT_EQ(d.tPhases[1].lCouleurContour, 16711680);
    ASSERT_EQ(d.nNbProcessus, 5);
    const Processus& p = d.tProcessus[1];
    EXPECT_EQ(p.strLibelle, "Entrée");
    EXPECT_EQ(p.lType, 2);
    EXPECT_EQ(p.nLigne, 2);
    EXPECT_EQ(p.lColonne, 3);
    EXPECT_EQ(p.lNbColonnesOccupees, 2);
    EXPECT_EQ(p.lCouleurFond, 12648447);
    EXPECT_EQ(p.lCouleurContour, 128);
    EXPECT_TRUE(p.bMISA);
    EXPECT_FALSE(p.bLOGIGA);
    EXPECT_EQ(p.strCommentaire, "Un commentaire");
    EXPECT_EQ(p.strCoordonnees, "C2");
    EXPECT_EQ(p.lX, 2 * 150);
    EXPECT_EQ(p.lY, 1 * 79);
    // References sorted by type: LOGIGRAMME before WEB.
    ASSERT_EQ(p.nNbReferences, 2);
    EXPECT_EQ(p.tReferences[1].strType, "LOGIGRAMME");
    EXPECT_EQ(p.tReferences[1].strLien, "PRINCIPAL");
    EXPECT_EQ(p.tReferences[1].strFichier, "A.LGM");
    EXPECT_EQ(p.tReferences[2].strType, "WEB");
    // Flags ignore letter case; coordinate labels of two letters, and beyond column 702.
    EXPECT_TRUE(d.tProcessus[2].bLOGIGA);
    EXPECT_EQ(d.tProcessus[2].strCoordonnees, "AB7");
    EXPECT_EQ(d.tProcessus[3].strCoordonnees, "AN4");
    EXPECT_EQ(d.tProcessus[4].strCoordonnees, "ZZ1");
    EXPECT_EQ(d.tProcessus[5].strCoordonnees, "#703:2");
    // COL=3 NBCOL=2 reaches column 4; the grid grows to the last column and row of the body.
    EXPECT_EQ(d.lNbColonnes, 703);
    EXPECT_EQ(d.lNbLignes, 7);
}

TEST_F(LectureDiagramme, TailleDeLaGrille) {
    // The body raises the parameters' counts, and a parameter block after the body keeps them.
    const Lignes corps = section("PROCESS", processus("LIG=7 COL=3 NBCOL=2"));
    const Lignes param = {"<PARAM>", "<LARPROC=100>", "<HAUTPROC=4>", "<NBLIG=5>", "<NBCOL=2>", "<!PARAM>"};
    struct Cas {
        std::string octets;
        std::int32_t lignes, colonnes;
    } cas[] = {
        {document(corps, param), 7, 4},
        {fichier(Lignes{"<DGE>", "<BODY>"} + corps + Lignes{"<!BODY>"} + param + Lignes{"<!DGE>"}), 7, 4},
        {document(corps, {"<PARAM>", "<LARPROC=100>", "<NBLIG=9>", "<NBCOL=12>", "<!PARAM>"}), 9, 12},
        {document(section("PROCESS", processus("LIG=1 COL=1 NBCOL=1")), {"<PARAM>", "<LARPROC=100>", "<NBCOL=-5>", "<!PARAM>"}), 1, 1},
    };
    for (const Cas& c : cas) {
        const Diagramme d = lire(c.octets);
        EXPECT_EQ(d.lNbLignes, c.lignes);
        EXPECT_EQ(d.lNbColonnes, c.colonnes);
    }
}

TEST_F(LectureDiagramme, LiensHEtV) {
    const Diagramme d = lire(document(
        section("LIENH", {"<ID LX=1.5 LY=-0.5 PX=2 PY=0 COND=Vrai>", "<LIB>", "Envoi", "<!LIB>", "<LIBCOND>", "ok",
                          "<!LIBCOND>", "<COM>", "Note", "<!COM>", "<URL>", "<FILE=suite.dge TYPE=DIAGRAMME>",
                          "<!URL>", "<!ID>", "<ID LX=0 LY=0 PX=0 PY=0>", "<LIBCOND>", "ok", "<!LIBCOND>", "<!ID>",
                          "<ID LX=0.25 LY=1>", "<!ID>"}) +
        section("LIENV", {"<ID LX=1 LY=0.5 PX=0.5 PY=0.5 X1=0.5 Y1=0.25 Y2=1.75>", "<LIB>", "Retour", "<!LIB>",
                          "<LIBCOND>", "non", "<!LIBCOND>", "<!ID>"})));
    ASSERT_EQ(d.nNbLiensH, 3);
    const LienH& h = d.tLiensH[1];
    EXPECT_TRUE(h.bCondition);
    EXPECT_EQ(h.strLibelle, "Envoi\r\n(ok)");
    EXPECT_EQ(h.strCommentaire, "Note");
    EXPECT_EQ(h.URLLien.strFichier, "SUITE.DGE");
    EXPECT_FALSE(h.URLLien.bDejaVisite);
    EXPECT_FLOAT_EQ(h.fXLibelle, 1.5f);
    EXPECT_EQ(h.lXLibelle, 225);
    EXPECT_EQ(h.lYLibelle, -40);  // -39.5 rounds to the even -40
    EXPECT_EQ(h.lXPoint, 300);
    EXPECT_EQ(h.lYPoint, 0);
    // Extent: the widest line, the sum of the line heights (6 units a character, 14 a line).
    EXPECT_EQ(h.lLargeurTexte, 5 * 6);
    EXPECT_EQ(h.lHauteurTexte, 2 * 14);
    // The condition alone, without a label; an empty label measures nothing.
    EXPECT_EQ(d.tLiensH[2].strLibelle, "(ok)");
    EXPECT_FALSE(d.tLiensH[2].bCondition);
    EXPECT_EQ(d.tLiensH[3].strLibelle, "");
    EXPECT_EQ(d.tLiensH[3].lLargeurTexte, 0);
    EXPECT_EQ(d.tLiensH[3].lHauteurTexte, 0);
    // A V link adds its condition only when it is one.
    ASSERT_EQ(d.nNbLiensV, 1);
    const LienV& v = d.tLiensV[1];
    EXPECT_EQ(v.strLibelle, "Retour");
    EXPECT_FLOAT_EQ(v.fX2, 0.5f);
    EXPECT_EQ(v.lX1, 75);
    EXPECT_EQ(v.lX2, 75);
    EXPECT_EQ(v.lY1, 20);  // 19.75
    EXPECT_EQ(v.lY2, 138);  // 138.25
}

TEST_F(LectureDiagramme, LienIValeursSepareesParDesBlancs) {
    // The values end at their blank: NUM=2, not 21, and the points are not run together.
    const Diagramme d = lire(document(section("LIENI", {"<ID NUM=2 1X=0.5 1Y=0 2X=3.5 3Y=2>", "<!ID>",
                                                        "<ID NUM=1 1x=1 1y=-1.5e0 2Y=2>", "<!ID>",
                                                        "<ID NUM=3>", "<!ID>"})));
    ASSERT_EQ(d.nNbLiensI, 3);
    const LienI& l = d.tLiensI[1];
    EXPECT_EQ(l.nNumLienH, 2);
    ASSERT_EQ(l.lNbPoints, 3);
    ASSERT_EQ(l.tPointsGrille.size(), 3u);
    EXPECT_FLOAT_EQ(l.tPointsGrille[0].x, 0.5f);
    EXPECT_FLOAT_EQ(l.tPointsGrille[0].y, 0.0f);
    EXPECT_FLOAT_EQ(l.tPointsGrille[1].x, 3.5f);
    EXPECT_FLOAT_EQ(l.tPointsGrille[1].y, 0.0f);
    EXPECT_FLOAT_EQ(l.tPointsGrille[2].x, 3.5f);
    EXPECT_FLOAT_EQ(l.tPointsGrille[2].y, 2.0f);
    EXPECT_EQ(l.tPoints[0], (PointL{75, 0}));
    EXPECT_EQ(l.tPoints[1], (PointL{525, 0}));
    EXPECT_EQ(l.tPoints[2], (PointL{525, 158}));
    // Keys in lower case and an exponent; the y of point 2 only.
    const LienI& m = d.tLiensI[2];
    ASSERT_EQ(m.lNbPoints, 2);
    EXPECT_EQ(m.tPoints[0], (PointL{150, -118}));  // -118.5 to the even -118
    EXPECT_EQ(m.tPoints[1], (PointL{150, 158}));
    EXPECT_EQ(d.tLiensI[3].lNbPoints, 0);
}

TEST(LectureLienI, PointsAuDelaDeNeuf) {
    // Point 11 is never taken for point 1, and the count stops at the first missing number.
    LienI l;
    lireLienI("<ID NUM=7 11X=9 1X=1 1Y=2 2X=3 3Y=4 4X=5 5Y=6 6X=7 7Y=8 8X=9 9Y=1 10X=2 12X=5>", 10, 10, l);
    EXPECT_EQ(l.nNumLienH, 7);
    ASSERT_EQ(l.lNbPoints, 12);
    EXPECT_FLOAT_EQ(l.tPointsGrille[0].x, 1.0f);
    EXPECT_FLOAT_EQ(l.tPointsGrille[10].x, 9.0f);
    EXPECT_FLOAT_EQ(l.tPointsGrille[10].y, 1.0f);
    EXPECT_FLOAT_EQ(l.tPointsGrille[11].x, 5.0f);
    lireLienI("<ID NUM=1 1X=1 3X=3>", 10, 10, l);
    EXPECT_EQ(l.lNbPoints, 1);
    EXPECT_DOUBLE_EQ(lireNombreJusquAuBlanc("A=-2.5e2 B", "A="), -250.0);
    EXPECT_DOUBLE_EQ(lireNombreJusquAuBlanc("A= 4 5", "A="), 0.0);
    EXPECT_DOUBLE_EQ(lireNombreJusquAuBlanc("A=x", "A="), 0.0);
}

TEST_F(LectureDiagramme, PlusDe32767Elements) {
    const Diagramme d = lire(test::genererDiagramme(40000, 100));
    EXPECT_EQ(d.nNbProcessus, 40000);
    EXPECT_EQ(d.nNbLiensH, 39999);
    EXPECT_EQ(d.nNbLiensI, 39999);
    EXPECT_EQ(d.tLiensI[39999].nNumLienH, 39999);
    EXPECT_EQ(d.lNbLignes, 400);
    EXPECT_EQ(d.tProcessus[40000].lType, 3);
    EXPECT_EQ(d.tProcessus[40000].strCoordonnees, "CV400");
}

TEST_F(LectureDiagramme, LongsLiensEtListesDeReferencesEnTempsLineaire) {
    std::string route = "<ID NUM=1";
    for (int i = 1; i <= 30000; ++i) route += " " + std::to_string(i) + (i % 2 ? "X=" : "Y=") + std::to_string(i % 50);
    Lignes refs = {"<URL>"};
    for (int i = 0; i < 20000; ++i) {
        refs.push_back("<FILE=f" + std::to_string(i) + ".lgm TYPE=T" + std::to_string(i % 7) + ">");
        refs.insert(refs.end(), {"<REF>", "R" + std::to_string(19999 - i), "<!REF>", "<!FILE>"});
    }
    refs.push_back("<!URL>");
    const std::string octets =
        document(section("PROCESS", processus("LIG=1 COL=1 NBCOL=1", "P", refs)) + section("LIENI", {route + ">", "<!ID>"}));
    const auto debut = std::chrono::steady_clock::now();
    const Diagramme d = lire(octets);
    const double secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    EXPECT_LT(secondes, 1.0);
    EXPECT_EQ(d.tLiensI[1].lNbPoints, 30000);
    EXPECT_EQ(d.tProcessus[1].nNbReferences, 20000);
    EXPECT_EQ(d.tProcessus[1].tReferences[1].strType, "T0");
}

// Without parameters the processes have no width: the document is read, then refused with the
// value and its tag named in a box.
TEST_F(LectureDiagramme, SansParametresNiTitre) {
    Diagramme d;
    const ResultatOuverture r = ouvrir(fichier({"<DGE>", "<BODY>", "<PROCESS>", "<ID LIG=2 COL=2 NBCOL=1>", "<!ID>",
                                                "<!PROCESS>", "<!BODY>"}),
                                       d);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.description, "Valeur hors limites pour LARPROC= : 0 (la largeur des processus doit être positive).");
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].first, "OuvrirFichier");
    EXPECT_EQ(d.lLargeurProcessus, 0);
    EXPECT_EQ(d.lLargeurColonne, 0);
    EXPECT_EQ(d.lHauteurProcessus, 2);
    EXPECT_EQ(d.tProcessus[1].lX, 0);
    EXPECT_EQ(d.cartouche.strLibelle, "");
    EXPECT_EQ(legendeDiagramme(d), "Diagramme d'enchaînement []");
}

// Files that do not open, and how they say it.
TEST_F(LectureDiagramme, FichiersRefuses) {
    Lignes nombreuxLiens;
    for (std::int64_t i = 0; i < ELEMENTS_POUR_UN_FIL; ++i) nombreuxLiens = nombreuxLiens + Lignes{"<ID NUM=1 1X=1>", "<!ID>"};
    // 3 000 processes, of which the 2 900th and the 2 999th cannot be read.
    Lignes nombreuxProcessus;
    for (int j = 1; j <= 3000; ++j)
        nombreuxProcessus = nombreuxProcessus + processus(j == 2900 || j == 2999 ? "LIG=1 COL=1 COLF=1e30" : "LIG=1 COL=1 NBCOL=1");
    struct Cas {
        const char* nom;
        std::string octets;
        const char* boite;        // the title of the box shown, "" for none
        const char* description;  // a part of the description
    } cas[] = {
        {"vide", "", "OuvrirFichier", "vide"},
        {"lignes vides", "\r\n\r\n", "OuvrirFichier", "vide"},
        {"arbre", fichier({"<ABF VERSION=2>", "<BODY>", "<!BODY>", "<!ABF>"}), "", "pas un diagramme"},
        {"binaire", std::string("\x00\x01\x02\xff\xfe<", 6), "", "pas un diagramme"},
        {"blancs", fichier({"   ", "<DGE>"}), "", "pas un diagramme"},
        {"titre coupé", fichier({"<DGE>", "<TITLE>"}), "", "<TITLE>"},
        {"corps coupé", fichier({"<DGE>", "<BODY>"}), "", "<BODY>"},
        {"liens coupés", fichier({"<DGE>", "<BODY>", "<LIENH>", "<ID LX=1>", "<!ID>"}), "", "incomplet"},
        {"grille démesurée", document({}, {"<PARAM>", "<LARPROC=100>", "<NBLIG=1000000000>", "<!PARAM>"}), "",
         "trop grand"},
        {"colonne démesurée", document(section("PROCESS", processus("LIG=1 COL=2000000000 NBCOL=1"))), "", "trop grand"},
        {"point démesuré", document(section("LIENI", {"<ID NUM=1 1X=1e30 1Y=0>", "<!ID>"})), "",
         "Valeur hors limites pour 1X= : 1.000000015e+30 (lien I n° 1)"},
        // Links are read beside the processes (on a thread of their own when there are many):
        // the failure reported is still the first in the order processes, H links, I links.
        {"processus et liens démesurés",
         document(section("LIENI", Lignes{"<ID NUM=1 1X=1e30 1Y=0>", "<!ID>"} + nombreuxLiens) +
                  section("LIENH", {"<ID LX=1e30>", "<!ID>"}) +
                  section("PROCESS", processus("LIG=1 COL=1 NBCOL=1") + processus("LIG=1 COL=2 COLF=1e30"))),
         "", "Valeur hors limites pour COLF= : 1e+30 (processus n° 2)"},
        // The processes are shared out in runs between both threads: the lowest failure wins.
        {"processus démesurés parmi beaucoup",
         document(section("LIENI", nombreuxLiens) + section("PROCESS", nombreuxProcessus)), "",
         "Valeur hors limites pour COLF= : 1e+30 (processus n° 2900)"},
        {"liens H et I démesurés",
         document(section("LIENI", Lignes{"<ID NUM=1 1X=1e30 1Y=0>", "<!ID>"} + nombreuxLiens) +
                  section("LIENH", {"<ID LX=1>", "<!ID>", "<ID LX=1e30>", "<!ID>"})),
         "", "Valeur hors limites pour LX= : 1.000000015e+30 (lien H n° 2)"},
    };
    for (const Cas& c : cas) {
        boites.clear();
        Diagramme d;
        const auto debut = std::chrono::steady_clock::now();
        const ResultatOuverture r = ouvrir(c.octets, d);
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count(), 1.0) << c.nom;
        EXPECT_FALSE(r.ok) << c.nom;
        EXPECT_NE(r.description.find(c.description), std::string::npos) << c.nom << " : " << r.description;
        if (*c.boite) {
            ASSERT_EQ(boites.size(), 1u) << c.nom;
            EXPECT_EQ(boites[0].first, c.boite) << c.nom;
        } else {
            EXPECT_TRUE(boites.empty()) << c.nom;
        }
    }
    Diagramme d;
    const ResultatOuverture r = ouvrirDiagramme("/nexiste/pas.dge", d, mesure);
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].first, "OuvrirFichier");
}

// Broken files that still open with what they hold, as the reader reads them.
TEST_F(LectureDiagramme, FichiersIncompletsOuvertsAvecCeQuIlsContiennent) {
    // Cut inside a process section: the elements read so far.
    // (A width of the processes is all they need of the parameters.)
    Diagramme a = lire(fichier({"<DGE>", "<PARAM>", "<LARPROC=100>", "<!PARAM>", "<BODY>", "<PROCESS>",
                                "<ID LIG=3 COL=2 NBCOL=1>", "<LIB>", "Coupé"}));
    EXPECT_EQ(a.nNbProcessus, 1);
    EXPECT_EQ(a.lNbLignes, 3);
    // A link section ended by the document's closing line: the reading stops there.
    Diagramme b = lire(fichier({"<DGE>", "<PARAM>", "<LARPROC=100>", "<!PARAM>", "<BODY>", "<LIENV>",
                                "<ID X1=1 Y1=0 Y2=1>", "<!ID>", "<!DGE>"}));
    EXPECT_EQ(b.nNbLiensV, 1);
    EXPECT_EQ(b.tLiensV[1].lX1, 150);  // a column is 100 + 50 wide
    EXPECT_EQ(b.tLiensV[1].lY2, 23);  // no height in lines: a row is 2 + 21 high
    // Absurd but representable values.
    Diagramme c = lire(document(section("PROCESS", processus("LIG=99999 COL=3 NBCOL=-5")) +
                                section("LIENI", {"<ID NUM=99 1X=0 1Y=0 2X=1>", "<!ID>", "<ID NUM= 1X=2>", "<!ID>"})));
    EXPECT_EQ(c.lNbLignes, 99999);
    EXPECT_EQ(c.lNbColonnes, 0);
    EXPECT_EQ(c.tProcessus[1].lY, 99998 * 79);
    EXPECT_EQ(c.tLiensI[1].nNumLienH, 99);
    EXPECT_EQ(c.tLiensI[2].nNumLienH, 0);
    // A route of 100 000 points.
    std::string route = "<ID NUM=1";
    for (int i = 1; i <= 100000; ++i) route += " " + std::to_string(i) + "X=" + std::to_string(i % 9);
    const auto debut = std::chrono::steady_clock::now();
    Diagramme e = lire(document(section("LIENI", {route + ">", "<!ID>"})));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count(), 1.0);
    EXPECT_EQ(e.tLiensI[1].lNbPoints, 100000);
}

namespace {

std::string lireOctets(const std::string& chemin) {
    QFile f(QString::fromStdString(chemin));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray o = f.readAll();
    return std::string(o.constData(), std::size_t(o.size()));
}

const std::string EXEMPLE = std::string(ORV_EXEMPLES) + "/Traitement des commandes.dge";

}  // namespace

TEST_F(LectureDiagramme, ExempleComplet) {
    const Diagramme d = lire(lireOctets(EXEMPLE));
    EXPECT_EQ(d.cartouche.strLibelle, "Traitement des commandes clients");
    EXPECT_FALSE(d.cartouche.strReference.empty());
    EXPECT_FALSE(d.cartouche.strRevision.empty());
    EXPECT_NE(d.cartouche.strCommentaire.find("\r\n"), std::string::npos);
    EXPECT_GE(d.lNbURLDiagramme, 2);
    EXPECT_GE(d.nNbPhases, 3);
    EXPECT_GE(d.nNbProcessus, 20);
    auto compter = [&](auto&& f) {
        return std::count_if(d.tProcessus.begin(), d.tProcessus.end(), f);
    };
    EXPECT_GE(compter([](const Processus& p) { return p.lType == 2; }), 1);
    EXPECT_GE(compter([](const Processus& p) { return p.lType == 3; }), 1);
    EXPECT_GE(compter([](const Processus& p) { return p.bMISA; }), 1);
    EXPECT_GE(compter([](const Processus& p) { return p.bLOGIGA && p.nNbReferences > 0; }), 1);
    EXPECT_GE(compter([](const Processus& p) { return !p.strCommentaire.empty(); }), 1);
    EXPECT_GE(compter([](const Processus& p) {
                  return std::any_of(p.tReferences.begin(), p.tReferences.end(), [](const Reference& r) {
                      return r.strLien == "PRINCIPAL" && r.strType == "LOGIGRAMME";
                  });
              }),
              5);
    EXPECT_TRUE(std::any_of(d.tLiensH.begin(), d.tLiensH.end(), [](const LienH& h) { return h.bCondition; }));
    EXPECT_GE(d.nNbLiensV, 1);
    // Every route draws an H link, with at least two points.
    ASSERT_EQ(d.nNbLiensI, d.nNbLiensH);
    for (const LienI& l : d.tLiensI) {
        EXPECT_TRUE(d.tLiensH.contient(l.nNumLienH));
        EXPECT_GE(l.lNbPoints, 2);
    }
}

TEST_F(LectureDiagramme, ExempleTronqueNImporteOu) {
    // Cut anywhere, the sample opens with what it holds or is refused with a reason.
    const std::string complet = lireOctets(EXEMPLE);
    ASSERT_FALSE(complet.empty());
    for (std::size_t taille = 0; taille < complet.size(); taille += 97) {
        boites.clear();
        Diagramme d;
        const ResultatOuverture r = ouvrir(complet.substr(0, taille), d);
        if (!r.ok) {
            EXPECT_FALSE(r.description.empty()) << taille;
        }
    }
}
