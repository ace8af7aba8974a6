// Reading functional tree files: blocks, missions, metrics, the root, the links derived from
// the mission numbers, and the failures of broken files.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <climits>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Messages.h"
#include "arbre/Arbre.h"
#include "arbre/LectureArbre.h"
#include "docread/Tag.h"
#include "support/generateur_arbre.h"
#include "view/SurfaceEnregistreuse.h"

using namespace orv;

namespace {

// One failure box as the handler installed by the fixture receives it: its title and its
// description. Tests compare these with the ResultatOuverture fields.
struct Boite {
    std::string titre;
    std::string description;
};

// Lines joined with CR LF, written in Windows-1252.
std::string fichier(const std::vector<std::string>& lignes) {
    std::string s;
    // Each line gets its CR LF, the last one included, before the whole text is converted.
    for (const std::string& l : lignes) s += l + "\r\n";
    return utf8VersCp1252(s);
}

// Counts the points of a mission number, from which the default level is derived: "3.1.1" has 2.
int compterPoints(const std::string& n) {
    int c = 0;
    for (char ch : n) c += ch == '.';
    return c;
}

// Sentinel meaning "derive the level from the number". INT_MIN leaves every other int free to be
// passed as an explicit level, including zero and negatives such as -32768.
constexpr int NIVEAU_SELON_NUMERO = INT_MIN;

std::vector<std::string> mission(const std::string& numero, int niveau = NIVEAU_SELON_NUMERO,
                                 const std::string& libelle = "") {
    if (niveau == NIVEAU_SELON_NUMERO) niveau = numero == "0" ? 1 : compterPoints(numero) + 2;
    // Five lines: the opening tag with the number and level, then the label block. An empty label
    // falls back to "Mission " followed by the number.
    return {"<ID NUM=" + numero + " COL=" + std::to_string(niveau) + " COLC=0 COLF=16777215>", "<LIB>",
            libelle.empty() ? "Mission " + numero : libelle, "<!LIB>", "<!ID>"};
}

// A complete document around the given body lines.
std::string document(const std::vector<std::string>& corps, const std::vector<std::string>& parametres = {"<HAUMIS=3>", "<LARMIS=150>"}) {
    // Fixed header: the title block holds the label "Essai", and the parameter lines follow inside
    // PARAM (by default 3 label lines and width 150).
    std::vector<std::string> l = {"<ABF>", "<TITLE>", "<LBF>", "Essai", "<!LBF>", "<!TITLE>", "<PARAM>"};
    l.insert(l.end(), parametres.begin(), parametres.end());
    l.push_back("<!PARAM>");
    l.push_back("<BODY>");
    l.insert(l.end(), corps.begin(), corps.end());
    l.push_back("<!BODY>");
    l.push_back("<!ABF>");
    return fichier(l);
}

// Each number becomes one default mission, in the given order, so mission i of the tree is
// numeros[i - 1].
std::string documentDeNumeros(const std::vector<std::string>& numeros) {
    std::vector<std::string> corps;
    for (const std::string& n : numeros) {
        auto m = mission(n);
        corps.insert(corps.end(), m.begin(), m.end());
    }
    return document(corps);
}

// Missions are numbered from 1 to lNbMissions. 0 means not found, the same value the link fields
// use for no mission.
std::int32_t indiceDe(const Arbre& a, const std::string& numero) {
    for (std::int32_t i = 1; i <= a.lNbMissions; ++i)
        if (a.tMissions[i].strNumero == numero) return i;
    return 0;
}

// The linked tree from the root, as "0(1(1.1,1.2),2)".
std::string structure(const Arbre& a, std::int32_t i) {
    // Children are listed by following lPremierFils and then lSuivant, so the text shows the
    // sibling order the reader built. The recursion goes as deep as the tree, which is why the
    // deep-tree test walks its chain with a loop instead.
    const Mission& m = a.tMissions[i];
    std::string s = m.strNumero;
    if (m.lPremierFils != 0) {
        s += "(";
        for (std::int32_t f = m.lPremierFils; f != 0; f = a.tMissions[f].lSuivant) {
            if (f != m.lPremierFils) s += ",";
            s += structure(a, f);
        }
        s += ")";
    }
    return s;
}

// Every link is consistent: children point back to their parent, siblings both ways.
void verifierLiens(const Arbre& a) {
    // Only local consistency is checked here, mission by mission. Whether each mission is reached
    // from the root is counted separately through lParent in the size and sample tests.
    for (std::int32_t i = 1; i <= a.lNbMissions; ++i) {
        const Mission& m = a.tMissions[i];
        if (m.lSuivant != 0) {
            EXPECT_EQ(a.tMissions[m.lSuivant].lPrecedent, i) << m.strNumero;
            EXPECT_EQ(a.tMissions[m.lSuivant].lParent, m.lParent) << m.strNumero;
        }
        if (m.lPrecedent != 0) {
            EXPECT_EQ(a.tMissions[m.lPrecedent].lSuivant, i) << m.strNumero;
        }
        if (m.lPremierFils != 0) {
            EXPECT_EQ(a.tMissions[m.lPremierFils].lParent, i) << m.strNumero;
            // A first child must have no previous sibling; otherwise a walk starting from
            // lPremierFils would begin in the middle of a chain.
            EXPECT_EQ(a.tMissions[m.lPremierFils].lPrecedent, 0) << m.strNumero;
        }
    }
}

// A mission left out of the tree keeps all four of its link fields at 0.
bool nonLiee(const Mission& m) { return m.lParent == 0 && m.lPremierFils == 0 && m.lPrecedent == 0 && m.lSuivant == 0; }

std::string lireOctets(const std::string& chemin) {
    // Binary mode keeps CR LF and Windows-1252 bytes unchanged, so the reader gets the exact bytes
    // of the sample file.
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

class LectureArbre : public ::testing::Test {
protected:
    // Each failure box the reader raises is recorded in boites instead of being shown. The
    // previously installed handler is kept and put back in TearDown, so other tests see no change.
    void SetUp() override {
        ancien_ = installerGestionnaireEchecs(
            [this](const std::string& t, const std::string& d) { boites.push_back({t, d}); });
    }
    void TearDown() override { installerGestionnaireEchecs(ancien_); }

    ResultatOuverture ouvrir(std::string octets, Arbre& a) {
        // The name "essai.abf" is only passed along with the bytes, and mesure supplies the text
        // metrics the layout values are computed from.
        return ouvrirArbreDepuisOctets(std::move(octets), "essai.abf", a, mesure);
    }

    std::vector<Boite> boites;
    SurfaceEnregistreuse mesure;  // line height of the tree font: 11 + 3 = 14

private:
    // Handler that was in place before SetUp, restored by TearDown.
    GestionnaireEchecs ancien_;
};

// ---- Links ----------------------------------------------------------------------------------

struct CasLiens {
    const char* nom;
    std::vector<std::string> numeros;  // in file order
    // Number expected at nIndDebut after reading.
    std::string racine;
    std::string structure;
    // Numbers whose last copy in the file must stay out of the tree.
    std::vector<std::string> nonLiees;
};

// Parameterised by CasLiens on top of the fixture, so each case also records failure boxes.
class LiensArbre : public LectureArbre, public ::testing::WithParamInterface<CasLiens> {};

// Each case is read as it stands, then followed by enough missions that the links are made on
// a thread of their own: the 3 000 added numbers have more points than any root of the cases
// and hang from no mission, so they change nothing.
TEST_P(LiensArbre, StructureDeduiteDesNumeros) {
    const CasLiens& c = GetParam();
    // Each case runs twice, as written (0 extra missions) and with 3000 extra ones. Both runs must
    // give the same root, structure and unlinked missions.
    for (const std::size_t ajoutees : {std::size_t(0), std::size_t(3000)}) {
        SCOPED_TRACE(ajoutees);
        std::vector<std::string> numeros = c.numeros;
        // "77.77.77.k" has three points, so with default levels these missions get level 5; they
        // are appended after the case's own numbers.
        for (std::size_t k = 1; k <= ajoutees; ++k) numeros.push_back("77.77.77." + std::to_string(k));
        Arbre a;
        // The fixture and its boites persist across both runs, so the boxes of the first run are
        // dropped before the second.
        boites.clear();
        const ResultatOuverture r = ouvrir(documentDeNumeros(numeros), a);
        ASSERT_TRUE(r.ok) << r.description;
        EXPECT_TRUE(boites.empty());
        ASSERT_EQ(a.lNbMissions, std::int32_t(numeros.size()));
        ASSERT_EQ(a.tMissions[a.nIndDebut].strNumero, c.racine);
        EXPECT_EQ(structure(a, a.nIndDebut), c.structure);
        const Mission& racine = a.tMissions[a.nIndDebut];
        EXPECT_EQ(racine.lParent, 0);
        EXPECT_EQ(racine.lSuivant, 0);
        EXPECT_EQ(racine.lPrecedent, 0);
        verifierLiens(a);
        // For a duplicated number the earlier copy is the one linked, so the check looks at the
        // last mission bearing the number.
        for (const std::string& n : c.nonLiees) {
            // The last mission with that number is the one left aside (duplicates keep the first).
            std::int32_t dernier = 0;
            for (std::int32_t i = 1; i <= a.lNbMissions; ++i)
                if (a.tMissions[i].strNumero == n) dernier = i;
            ASSERT_NE(dernier, 0) << n;
            EXPECT_TRUE(nonLiee(a.tMissions[dernier])) << n;
        }
        // Every added mission, from index c.numeros.size() + 1 on, must stay unlinked.
        for (std::int32_t i = std::int32_t(c.numeros.size()) + 1; i <= a.lNbMissions; ++i)
            ASSERT_TRUE(nonLiee(a.tMissions[i])) << a.tMissions[i].strNumero;
        // The numbers stay as written.
        for (std::int32_t i = 1; i <= a.lNbMissions; ++i) EXPECT_EQ(a.tMissions[i].strNumero, numeros[i - 1]);
    }
}

// The cases show the rules: children are reached through successive numbers, so a gap ("4" after
// "2") or a number written differently ("1.02") stops a chain. Duplicates and empty numbers stay
// aside. The lambda names each instance after nom.
INSTANTIATE_TEST_SUITE_P(
    Cas, LiensArbre,
    ::testing::Values(
        CasLiens{"Racine0DansLeDesordre", {"2.1", "1.2", "0", "2", "1.1", "1"}, "0", "0(1(1.1,1.2),2(2.1))", {}},
        CasLiens{"Racine3", {"3", "3.2", "3.1", "3.1.1", "3.3"}, "3", "3(3.1(3.1.1),3.2,3.3)", {}},
        CasLiens{"LacuneArreteLaChaine", {"0", "1", "2", "4"}, "0", "0(1,2)", {"4"}},
        CasLiens{"DixApresNeuf",
                 {"1", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "1.10", "1.11"},
                 "1",
                 "1(1.1,1.2,1.3,1.4,1.5,1.6,1.7,1.8,1.9,1.10,1.11)",
                 {}},
        CasLiens{"ZeroEnTeteNestPasAtteint", {"1", "1.1", "1.02", "1.2"}, "1", "1(1.1,1.2)", {"1.02"}},
        CasLiens{"DoublonSeulLePremierEstLie", {"0", "1", "1.1", "1", "2"}, "0", "0(1(1.1),2)", {"1"}},
        CasLiens{"RacineLaPlusPetiteParmiZeroUnDeux", {"2", "1", "0"}, "0", "0(1,2)", {}},
        CasLiens{"RacineSansZeroLaSuivanteNestPasLiee", {"2", "1", "1.1"}, "1", "1(1.1)", {"2"}},
        CasLiens{"MissionSansNumero", {"0", "", "1"}, "0", "0(1)", {""}},
        CasLiens{"PremierPourLesEgalites", {"0", "1", "0"}, "0", "0(1)", {"0"}},
        // Equal values written differently: the comparison says -1, so the later one wins.
        CasLiens{"ZeroEnTeteDeRacine", {"5", "05", "5.1"}, "05", "05", {"5", "5.1"}}),
    [](const auto& info) { return std::string(info.param.nom); });

// The expected results show a segment-by-segment numeric order ("1.2" before "1.10"), with a
// prefix coming first ("1" before "1.1"). Some unreadable numbers ("abc", "40000", or "" against
// "0") give 0, and -1 comes back in both directions when only leading zeros differ.
TEST(NumerosMissions, Comparer) {
    struct {
        const char* a;
        const char* b;
        int attendu;
    } cas[] = {
        {"1", "1", 0},       {"1", "2", -1},       {"2", "1", 1},        {"0", "1", -1},      {"1", "1.1", -1},
        {"1.1", "1", 1},     {"1.2", "1.10", -1},  {"1.10", "1.2", 1},   {"2.1", "1.5", 1},   {"1.5", "2.1", -1},
        {"01", "1", -1},     {"1", "01", -1},      {"abc", "1", 0},      {"1", "abc", 0},     {"40000", "1", 0},
        {"-3", "2", -1},     {"", "0", 0},         {"1.a", "1.1", -1},   {"1.1", "1.a", 1},   {"3.2.1", "3.1.9", 1},
    };
    for (const auto& c : cas) EXPECT_EQ(OUT_ComparerNumeros(c.a, c.b), c.attendu) << c.a << " / " << c.b;
}

TEST(NumerosMissions, Separer) {
    struct {
        const char* numero;
        const char* tete;
        const char* queue;
        bool point;
    } cas[] = {{"1.2.3", "1.2", ".3", true}, {"12", "12", "", false}, {".5", "", ".5", true}, {"", "", "", false},
               {"1.", "1", ".", true}};
    for (const auto& c : cas) {
        // tete and queue start as "x" and "y", so each case proves that both outputs are
        // overwritten, even when they end up empty.
        std::string tete = "x", queue = "y";
        // The split is at the last point: "1.2.3" gives "1.2" and ".3", and the tail keeps its
        // point. Without a point the whole number is the head and false is returned.
        EXPECT_EQ(OUT_SeparerNumero(c.numero, tete, queue), c.point) << c.numero;
        EXPECT_EQ(tete, c.tete) << c.numero;
        EXPECT_EQ(queue, c.queue) << c.numero;
    }
}

// The next sibling number comes from incrementing the last segment: "1.2.09" gives "1.2.10",
// dropping the leading zero. An unreadable last segment restarts at 1, as "1.x" gives "1.1".
TEST(NumerosMissions, Suivant) {
    struct {
        const char* numero;
        const char* suivant;
    } cas[] = {
        {"1.2.9", "1.2.10"},   {"1.2.09", "1.2.10"},      {"9", "10"},       {"0", "1"},
        {"1.x", "1.1"},        {"1.", "1.1"},             {"abc", "1"},      {"3.1", "3.2"},
        {"1.32767", "1.32768"}, {"1.99999999999999999999", ""}, {"1.1e300", ""},
        {"2.999999999999999", "2.1000000000000000"}, {"1234567890123456", "1234567890123457"},
        {"1. 4", "1.5"},        {"1.-3", "1.-2"},
    };
    // "1234567890123456" still increments, while twenty nines or the short "1e300" give an empty
    // string. So the limit depends on the value read, not on the length of the text.
    for (const auto& c : cas) EXPECT_EQ(numeroSuivant(c.numero), c.suivant) << c.numero;
}

TEST(NumerosMissions, ChercherEtConstruireSansLecture) {
    // Missions are filled at indices 1 to 5, the range the reader uses; the searches below never
    // look at index 0.
    Liste<Mission> missions(5);
    const char* numeros[] = {" 1", "1.1", "1", "2", "1.1.1"};
    for (int i = 0; i < 5; ++i) missions[i + 1].strNumero = numeros[i];
    // " 1" at index 1 matches "1" after trimming and wins over the exact "1" at index 3, because
    // the search stops at the first match.
    EXPECT_EQ(OUT_ChercherMission("1", 5, missions), 1);   // trimmed, the first one
    EXPECT_EQ(OUT_ChercherMission(" 2 ", 5, missions), 4);
    EXPECT_EQ(OUT_ChercherMission("2", 3, missions), 0);   // only the first `nombre`
    EXPECT_EQ(OUT_ChercherMission("3", 5, missions), 0);

    // From root "1" (index 1), the first child is "1.1" (index 2) and the next sibling is "2"
    // (index 4). "1.1.1" (index 5) hangs under "1.1", and the second "1" at index 3 is skipped.
    EXPECT_EQ(OUT_ConstruireArbre(5, missions, "1", 0), 1);
    EXPECT_EQ(missions[1].lPremierFils, 2);
    EXPECT_EQ(missions[1].lSuivant, 4);
    EXPECT_EQ(missions[4].lPrecedent, 1);
    EXPECT_EQ(missions[2].lParent, 1);
    EXPECT_EQ(missions[2].lPremierFils, 5);
    EXPECT_EQ(missions[5].lParent, 2);
    EXPECT_TRUE(nonLiee(missions[3]));
    // A root number found nowhere yields 0.
    EXPECT_EQ(OUT_ConstruireArbre(5, missions, "7", 0), 0);
}

// ---- Document fields ------------------------------------------------------------------------

TEST_F(LectureArbre, ChampsDuDocumentEtDesMissions) {
    Arbre a;
    // The fixture is read from disk by path, so strNomFichier keeps the full path given to
    // ouvrirArbre.
    const ResultatOuverture r =
        ouvrirArbre(std::string(ORV_FIXTURES) + "/arbre/outil_petit.abf", a, mesure);
    ASSERT_TRUE(r.ok) << r.description;
    EXPECT_TRUE(boites.empty());
    EXPECT_EQ(a.strNomFichier, std::string(ORV_FIXTURES) + "/arbre/outil_petit.abf");
    EXPECT_EQ(a.cartouche.strLibelle, "Petit arbre");
    EXPECT_EQ(a.cartouche.strReference, "AF-PT");
    EXPECT_EQ(a.cartouche.strRevision, "2");
    EXPECT_EQ(a.cartouche.strCommentaire, "Première ligne\r\nDeuxième ligne");
    EXPECT_TRUE(a.bAfficheCopie);  // "<COPIE=vrai>": letter case ignored
    ASSERT_EQ(a.nNbURLArbre, 3);
    // Sorted by type, then by code in character order: R10 before R9.
    EXPECT_EQ(a.tURLArbre[1].strReference, "R10");
    EXPECT_EQ(a.tURLArbre[2].strReference, "R9");
    EXPECT_EQ(a.tURLArbre[2].strFichier, "../LG/ÉTAPE.LGM");
    EXPECT_EQ(a.tURLArbre[3].strType, "PROCEDURE");
    EXPECT_EQ(a.tURLArbre[3].strLibelle, "Procédure d'achat");

    // With 3 label lines and a line height of 14, a mission is 3 × 14 + 2 = 44 high. The gaps are
    // one line (14) vertically and two lines (28) horizontally.
    EXPECT_EQ(a.lNbLignesMission, 3);
    EXPECT_EQ(a.lLargeurMission, 150);
    EXPECT_EQ(a.lHauteurLibelle, 14);
    EXPECT_EQ(a.lHauteurMission, 44);
    EXPECT_EQ(a.lEntreMissionsY, 14);
    EXPECT_EQ(a.lEntreMissionsX, 28);

    ASSERT_EQ(a.lNbMissions, 2);
    EXPECT_EQ(a.lNbNiveauxMax, 2);
    EXPECT_EQ(a.nIndDebut, 1);
    const Mission& racine = a.tMissions[1];
    EXPECT_EQ(racine.strLibelle, "Racine à accents");
    EXPECT_EQ(racine.strCommentaire, "Ligne un\r\nLigne deux");
    EXPECT_EQ(racine.lCouleurContour, 128);
    EXPECT_EQ(racine.lCouleurFond, 12648447);
    EXPECT_EQ(racine.nNiveau, 1);
    EXPECT_EQ(racine.lNbReferences, 0);
    EXPECT_EQ(racine.lIndiceLogigrammePrincipal, 0);
    EXPECT_TRUE(racine.bDeploye);
    EXPECT_FALSE(racine.bToutVisite);
    const Mission& fille = a.tMissions[2];
    ASSERT_EQ(fille.lNbReferences, 2);
    EXPECT_EQ(fille.tReferences[1].strType, "LOGIGRAMME");
    EXPECT_EQ(fille.tReferences[2].strType, "WEB");
    EXPECT_EQ(fille.lIndiceLogigrammePrincipal, 1);  // searched in the sorted list
    EXPECT_EQ(fille.lRang, 1);                       // set again by the layout
    EXPECT_EQ(fille.strCommentaire, "Chemin \"C:\\dossier\"\tfin");
    EXPECT_EQ(racine.lPremierFils, 2);
    EXPECT_EQ(legendeArbre(a), "Arbre fonctionnel [AF-PT - Rév 2 - Petit arbre]");
}

TEST_F(LectureArbre, LogigrammePrincipalExactEtPremierDansLaListeTriee) {
    // Four references on one mission, mixing types and the letter case of the link text, to find
    // which one the principal index points to once the list is sorted.
    const std::vector<std::string> corps = {
        "<ID NUM=0 COL=1>", "<LIB>", "R", "<!LIB>", "<URL>",
        "<FILE=b.lgm TYPE=LOGIGRAMME>", "<LIEN>", "principal", "<!LIEN>", "<REF>", "A", "<!REF>", "<!FILE>",
        "<FILE=c.dge TYPE=DIAGRAMME>", "<LIEN>", "PRINCIPAL", "<!LIEN>", "<REF>", "B", "<!REF>", "<!FILE>",
        "<FILE=d.lgm TYPE=LOGIGRAMME>", "<LIEN>", "PRINCIPAL", "<!LIEN>", "<REF>", "C", "<!REF>", "<!FILE>",
        "<FILE=e.lgm TYPE=LOGIGRAMME>", "<LIEN>", "PRINCIPAL", "<!LIEN>", "<REF>", "D", "<!REF>", "<!FILE>",
        "<!URL>", "<!ID>"};
    Arbre a;
    ASSERT_TRUE(ouvrir(document(corps), a).ok);
    const Mission& m = a.tMissions[1];
    ASSERT_EQ(m.lNbReferences, 4);
    // DIAGRAMME B, LOGIGRAMME A (lower case link), LOGIGRAMME C, LOGIGRAMME D.
    EXPECT_EQ(m.lIndiceLogigrammePrincipal, 3);
    EXPECT_EQ(m.tReferences[3].strReference, "C");
}

// Mission height is lines × 14 + 2: 1 line gives 16, 2.5 becomes 2 lines (30), 3.5 becomes 4 lines
// (58), and no HAUMIS gives 2. The gaps never depend on the parameters.
TEST_F(LectureArbre, MetriquesSuiventLaHauteurDeLigne) {
    struct {
        std::vector<std::string> parametres;
        std::int32_t lignes, largeur, hauteurMission;
        bool copie;
    } cas[] = {
        {{"<HAUMIS=3>", "<LARMIS=150>", "<COPIE=Vrai>"}, 3, 150, 44, true},
        {{"<HAUMIS=1>", "<LARMIS=80>", "<COPIE=Faux>"}, 1, 80, 16, false},
        {{"<HAUMIS=2.5>"}, 2, 0, 30, false},   // rounded, halves to even
        {{"<HAUMIS=3.5>"}, 4, 0, 58, false},
        {{"<LARMIS=90>"}, 0, 90, 2, false},    // missing attribute reads as 0
    };
    for (const auto& c : cas) {
        Arbre a;
        const ResultatOuverture r = ouvrir(document(mission("0"), c.parametres), a);
        ASSERT_TRUE(r.ok) << r.description;
        EXPECT_EQ(a.lNbLignesMission, c.lignes);
        EXPECT_EQ(a.lLargeurMission, c.largeur);
        EXPECT_EQ(a.lHauteurMission, c.hauteurMission);
        EXPECT_EQ(a.lEntreMissionsY, 14);
        EXPECT_EQ(a.lEntreMissionsX, 28);
        EXPECT_EQ(a.bAfficheCopie, c.copie);
    }
}

TEST_F(LectureArbre, GraphiesDesBlocsEtLignesIgnorees) {
    // Leading blank lines, an unknown line and attributes on "<abf" are ignored, and TITRE and
    // CORPS are accepted in place of TITLE and BODY. The trailing "<BODY>" after "<!ABF>" is never
    // read.
    const std::string texte = fichier({"", "   ", "<abf version=2>", "ligne inconnue", "<TITRE>", "<LBF>", "Titre",
                                       "français", "<!LBF>", "<!TITRE>", "<PARAM>", "<HAUMIS=2>", "<!PARAM>",
                                       "<CORPS>", "<id NUM=0 COL=1>", "<LIB>", "R", "<!LIB>", "<!ID>",
                                       "<ID NUM=1 COL=4>", "<!ID>", "<!CORPS>", "<!ABF>", "<BODY>"});
    Arbre a;
    const ResultatOuverture r = ouvrir(texte, a);
    ASSERT_TRUE(r.ok) << r.description;
    // The two label lines are joined with a single blank.
    EXPECT_EQ(a.cartouche.strLibelle, "Titre français");
    EXPECT_EQ(a.lNbMissions, 2);  // "<id" counts: letter case ignored
    // The level max comes from COL=4 on the second mission, even though that mission has no label.
    EXPECT_EQ(a.lNbNiveauxMax, 4);
    EXPECT_EQ(a.tMissions[2].lParent, 1);
    EXPECT_TRUE(boites.empty());
}

// An empty reference or revision is dropped together with its " - " separator, and the revision is
// prefixed with "Rév ". The brackets stay even when every part is empty.
TEST_F(LectureArbre, Legendes) {
    struct {
        const char* r;
        const char* v;
        const char* l;
        const char* legende;
    } cas[] = {
        {"AF-1", "B", "Ventes", "Arbre fonctionnel [AF-1 - Rév B - Ventes]"},
        {"AF-1", "", "Ventes", "Arbre fonctionnel [AF-1 - Ventes]"},
        {"", "B", "Ventes", "Arbre fonctionnel [Rév B - Ventes]"},
        {"", "", "Ventes", "Arbre fonctionnel [Ventes]"},
        {"", "", "", "Arbre fonctionnel []"},
    };
    for (const auto& c : cas) {
        Arbre a;
        a.cartouche.strReference = c.r;
        a.cartouche.strRevision = c.v;
        a.cartouche.strLibelle = c.l;
        EXPECT_EQ(legendeArbre(a), c.legende);
    }
}

TEST_F(LectureArbre, LesMarquesDeVisiteSontMisesAJourApresLaLecture) {
    int appels = 0;
    std::int32_t missionsVues = 0;
    // The hook records each call, so the check can show it ran once, on the finished tree with its
    // two missions.
    installerMiseAJourVisitesArbre([&](Arbre& a) {
        ++appels;
        missionsVues = a.lNbMissions;
    });
    Arbre a;
    const bool ok = ouvrir(documentDeNumeros({"0", "1"}), a).ok;
    // The hook is removed right after the read and before any check, so it never outlives this
    // test.
    installerMiseAJourVisitesArbre(nullptr);
    EXPECT_TRUE(ok);
    EXPECT_EQ(appels, 1);
    EXPECT_EQ(missionsVues, 2);
}

// ---- Incomplete and broken files --------------------------------------------------------------

TEST_F(LectureArbre, FichierIncompletSansBoite) {
    const std::vector<std::string> m = {"<ID NUM=0 COL=1>", "<!ID>"};
    // Among the cases, an opening line with a trailing blank does not open PARAM, and "<!CORPS>"
    // does not close a block opened as "<BODY>".
    struct {
        const char* nom;
        std::vector<std::string> lignes;
        const char* bloc;
    } cas[] = {
        {"sans PARAM", {"<ABF>", "<TITLE>", "<!TITLE>", "<BODY>", m[0], m[1], "<!BODY>", "<!ABF>"}, "<PARAM>"},
        {"sans TITLE", {"<ABF>", "<PARAM>", "<!PARAM>", "<BODY>", m[0], m[1], "<!BODY>", "<!ABF>"}, "<TITLE>"},
        {"PARAM ouvrant avec un blanc", {"<ABF>", "<TITLE>", "<!TITLE>", "<PARAM> ", "<!PARAM>", "<BODY>", m[0], m[1], "<!BODY>"}, "<PARAM>"},
        {"PARAM non fermé", {"<ABF>", "<TITLE>", "<!TITLE>", "<BODY>", m[0], m[1], "<!BODY>", "<PARAM>", "<HAUMIS=3>", "<!ABF>"}, "<PARAM>"},
        {"BODY non fermé", {"<ABF>", "<TITLE>", "<!TITLE>", "<PARAM>", "<!PARAM>", "<BODY>", m[0], m[1]}, "<BODY>"},
        {"BODY fermé par CORPS", {"<ABF>", "<TITLE>", "<!TITLE>", "<PARAM>", "<!PARAM>", "<BODY>", m[0], m[1], "<!CORPS>", "<!ABF>"}, "<BODY>"},
    };
    // Incomplete blocks fail with a description naming the block and "Fichier incomplet", but with
    // no box title and without calling the failure handler.
    for (const auto& c : cas) {
        boites.clear();
        Arbre a;
        const ResultatOuverture r = ouvrir(fichier(c.lignes), a);
        EXPECT_FALSE(r.ok) << c.nom;
        EXPECT_TRUE(r.titreBoite.empty()) << c.nom;
        EXPECT_TRUE(boites.empty()) << c.nom;
        EXPECT_NE(r.description.find(c.bloc), std::string::npos) << c.nom << ": " << r.description;
        EXPECT_NE(r.description.find("Fichier incomplet"), std::string::npos) << c.nom;
    }
}

TEST_F(LectureArbre, FermetureAvecBlancsFinalAcceptee) {
    // The block loop stops only at the exact closing line; at the end of the file, a last
    // line that equals it once trimmed still completes the block.
    Arbre a;
    const ResultatOuverture r =
        ouvrir(fichier({"<ABF>", "<TITLE>", "<!TITLE>", "<PARAM>", "<!PARAM>", "<BODY>", "<ID NUM=0>", "<!ID>", "<!BODY> "}), a);
    EXPECT_TRUE(r.ok) << r.description;
}

// Documents whose reading turns on what line ends what: the exact closing lines, the document's
// closing line met inside a sub-block, contents cut around their tags, the counting of "<ID"
// against the cutting on "<!ID", the unstable order of equal references.
TEST_F(LectureArbre, CasLimitesDesBlocsEtDesContenus) {
    const std::vector<std::string> titre = {"<TITLE>", "<LBF>", "L", "<!LBF>", "<!TITLE>"};
    const std::vector<std::string> param = {"<PARAM>", "<HAUMIS=3>", "<!PARAM>"};
    // Only "<ABF>" is added in front; a case has the document's closing line only if one of its
    // parts supplies it.
    auto joindre = [](std::initializer_list<std::vector<std::string>> parties) {
        std::vector<std::string> l = {"<ABF>"};
        for (const auto& p : parties) l.insert(l.end(), p.begin(), p.end());
        return fichier(l);
    };
    // Smallest body holding one root mission at level 1.
    const std::vector<std::string> corps0 = {"<BODY>", "<ID NUM=0 COL=1>", "<!ID>", "<!BODY>"};
    struct Cas {
        const char* nom;
        std::string octets;
        bool ok;
        // Called after reading, whether or not the read succeeded, to check the tree or the
        // description.
        std::function<void(const Arbre&, const ResultatOuverture&)> verifier;
    };
    const std::vector<Cas> cas = {
        // A title closing line with a trailing blank is a title line: the blocks after it are
        // swallowed by the title, which ends at the document's closing line.
        {"fin de titre avec un blanc",
         joindre({{"<TITLE>", "<LBF>", "L", "<!LBF>", "<!TITLE> "}, param, corps0, {"<!ABF>"}}), false,
         [](const Arbre&, const ResultatOuverture& r) { EXPECT_NE(r.description.find("aucune mission"), std::string::npos); }},
        // The same with the body first: the title goes on past that line and completes later.
        {"fin de titre avec un blanc puis la vraie",
         joindre({corps0, param, {"<TITLE>", "<LBF>", "L", "<!LBF>", "<!TITLE> ", "<REF>", "R", "<!REF>", "<!TITLE>"}}), true,
         [](const Arbre& a, const ResultatOuverture&) {
             EXPECT_EQ(a.cartouche.strReference, "R");
             EXPECT_EQ(legendeArbre(a), "Arbre fonctionnel [R - L]");
         }},
        // "<!ABF>" inside a sub-block is consumed with it; the title and the content go on.
        {"fin de document dans le libellé",
         joindre({{"<TITLE>", "<LBF>", "L", "<!ABF>", "<!TITLE>"}, param, corps0}), true,
         [](const Arbre& a, const ResultatOuverture&) {
             EXPECT_EQ(a.cartouche.strLibelle, "L");
             EXPECT_EQ(a.lNbMissions, 1);
         }},
        // "<!ABF>" with a blank is not the document's end: the second body is read.
        {"fin de document avec un blanc",
         joindre({titre, param, corps0, {"<!ABF> "}, {"<BODY>", "<ID NUM=1 COL=2>", "<!ID>", "<!BODY>"}}), true,
         [](const Arbre& a, const ResultatOuverture&) {
             ASSERT_EQ(a.lNbMissions, 2);
             EXPECT_EQ(a.tMissions[2].lParent, 1);
         }},
        // Lines after "<!ABF>" are never read.
        {"lignes après la fin",
         joindre({titre, param, corps0, {"<!ABF>", "<BODY>", "<ID NUM=1 COL=2>", "<!ID>", "<!BODY>"}}), true,
         [](const Arbre& a, const ResultatOuverture&) { EXPECT_EQ(a.lNbMissions, 1); }},
        // Contents: same line (empty, whatever the length), a blank after the opening tag (one
        // blank and the carriage return dropped, the line feed kept), a missing opening tag
        // (the search starts at the character numbered by its length), a mission whose
        // references come before its label (the reference's label is met first).
        {"contenus autour de leurs balises",
         joindre({titre, param,
                  {"<BODY>", "<ID NUM=0 COL=1>", "<LIB>Même ligne<!LIB>", "<COM> ", "Libellé", "<!COM>", "<!ID>",
                   "<ID NUM=1 COL=2>", "Sans ouvrant", "<!LIB>", "<!ID>",
                   "<ID NUM=2 COL=2>", "<URL>", "<FILE=f TYPE=T>", "<LIB>", "De la référence", "<!LIB>", "<!FILE>",
                   "<!URL>", "<LIB>", "De la mission", "<!LIB>", "<!ID>", "<!BODY>"}}),
         true,
         [](const Arbre& a, const ResultatOuverture&) {
             ASSERT_EQ(a.lNbMissions, 3);
             EXPECT_EQ(a.tMissions[1].strLibelle, "");
             EXPECT_EQ(a.tMissions[1].strCommentaire, "\nLibellé");
             EXPECT_EQ(a.tMissions[2].strLibelle, "NUM=1 COL=2>\r\nSans ouvrant");
             EXPECT_EQ(a.tMissions[3].strLibelle, "De la référence");
             EXPECT_EQ(a.tMissions[3].lNbReferences, 1);
         }},
        // Blank lines in comments: the title's first one is lost (nothing to separate yet), a
        // mission's are kept as written.
        {"commentaires avec lignes vides",
         joindre({{"<TITLE>", "<COM>", "", "a", "", "<!COM>", "<!TITLE>"}, param,
                  {"<BODY>", "<ID NUM=0 COL=1>", "<COM>", "", "a", "", "<!COM>", "<!ID>", "<!BODY>"}}),
         true,
         [](const Arbre& a, const ResultatOuverture&) {
             EXPECT_EQ(a.cartouche.strCommentaire, "a\r\n");
             EXPECT_EQ(a.tMissions[1].strCommentaire, "\r\na\r\n");
         }},
        // "<ID" is counted whatever its case, also inside a comment; the cut is on "<!ID" only.
        // The missions beyond the markers get the first four characters of the rest.
        {"compter <ID, couper sur <!ID",
         joindre({titre, param,
                  {"<BODY>", "<ID NUM=0 COL=1>", "<COM>", "voir <Identifiant>", "<!COM>", "<!ID>",
                   "<id NUM=1 COL=2>", "<!id>", "<ID NUM=2 COL=2>", "<!ID>", "<!BODY>"}}),
         true,
         [](const Arbre& a, const ResultatOuverture&) {
             ASSERT_EQ(a.lNbMissions, 4);
             EXPECT_EQ(a.tMissions[2].strNumero, "1");  // its text runs on to the next "<!ID>"
             EXPECT_EQ(a.tMissions[2].lParent, 1);
             EXPECT_EQ(a.tMissions[1].lSuivant, 0);
             for (std::int32_t i : {3, 4}) {
                 EXPECT_EQ(a.tMissions[i].strNumero, "");
                 EXPECT_EQ(a.tMissions[i].nNiveau, 0);
                 EXPECT_TRUE(nonLiee(a.tMissions[i]));
                 EXPECT_EQ(a.tMissions[i].lRang, 0);  // not laid out: still its level
             }
         }},
        // Parameters: the first test that holds on a line wins; "<HAUMIS=" is found whatever
        // its case but read case-sensitively.
        {"paramètres sur une même ligne",
         joindre({titre, {"<PARAM>", "<LARMIS=1 5 0 <HAUMIS=9>", "<COPIE=VRAI>", "<!PARAM>"}, corps0}), true,
         [](const Arbre& a, const ResultatOuverture&) {
             EXPECT_EQ(a.lNbLignesMission, 9);
             EXPECT_EQ(a.lLargeurMission, 0);
             EXPECT_TRUE(a.bAfficheCopie);
         }},
        {"paramètre en minuscules",
         joindre({titre, {"<PARAM>", "<HAUMIS=4>", "<haumis=7>", "<COPIE=Vrai >", "<!PARAM>"}, corps0}), true,
         [](const Arbre& a, const ResultatOuverture&) {
             EXPECT_EQ(a.lNbLignesMission, 0);
             EXPECT_EQ(a.lHauteurMission, 2);
             EXPECT_FALSE(a.bAfficheCopie);
         }},
        // Equal type and code: the exchange sort leaves the second before the first here.
        {"références égales dans l'ordre des échanges",
         joindre({titre, param,
                  {"<BODY>", "<ID NUM=0 COL=1>", "<URL>", "<FILE=a1.lgm TYPE=T>", "<REF>", "R", "<!REF>", "<!FILE>",
                   "<FILE=a2.lgm TYPE=T>", "<REF>", "R", "<!REF>", "<!FILE>", "<FILE=c.lgm TYPE=S>", "<!FILE>",
                   "<!URL>", "<!ID>", "<!BODY>"}}),
         true,
         [](const Arbre& a, const ResultatOuverture&) {
             const Mission& m = a.tMissions[1];
             ASSERT_EQ(m.lNbReferences, 3);
             // File names come back in upper case, and type S sorts before both T references.
             EXPECT_EQ(m.tReferences[1].strFichier, "C.LGM");
             EXPECT_EQ(m.tReferences[2].strFichier, "A2.LGM");
             EXPECT_EQ(m.tReferences[3].strFichier, "A1.LGM");
         }},
    };
    // Each case starts from a new Arbre. boites is cleared but not checked here, so these cases
    // are judged on the result only.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        boites.clear();
        Arbre a;
        const ResultatOuverture r = ouvrir(c.octets, a);
        EXPECT_EQ(r.ok, c.ok) << r.description;
        c.verifier(a, r);
    }
}

struct CasEchec {
    const char* nom;
    std::string octets;
    const char* titre;
    const char* description;  // a part of it
};

class EchecsArbre : public LectureArbre, public ::testing::WithParamInterface<CasEchec> {};

// Every case here must fail with exactly one box, whose title equals titreBoite and whose text
// equals the returned description.
TEST_P(EchecsArbre, UneBoiteEtPasDOuverture) {
    const CasEchec& c = GetParam();
    Arbre a;
    const ResultatOuverture r = ouvrir(c.octets, a);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.titreBoite, c.titre);
    EXPECT_NE(r.description.find(c.description), std::string::npos) << r.description;
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].titre, c.titre);
    EXPECT_EQ(boites[0].description, r.description);
}

// 200000 bytes generated from a fixed seed, so the binary case is the same on every run.
std::string junk() {
    std::string s;
    std::uint32_t x = 12345;
    for (int i = 0; i < 200000; ++i) {
        x = x * 1103515245u + 12345u;
        s += char((x >> 16) & 0xFF);
    }
    return s;
}

// 3 000 good missions (enough for the links to be made on a thread of their own), then lines.
std::string grandArbreEtPuis(const std::vector<std::string>& fin) {
    // Numbers "0" to "2999": "0" at level 1 and the others at level 2, followed by the given lines
    // inside the same body.
    std::vector<std::string> corps;
    for (int k = 0; k < 3000; ++k) {
        const auto m = mission(k == 0 ? "0" : std::to_string(k));
        corps.insert(corps.end(), m.begin(), m.end());
    }
    corps.insert(corps.end(), fin.begin(), fin.end());
    return document(corps);
}

// A bad value in the last mission of a large tree must be reported as in a small tree. For "1e300"
// the description shows "1e+300", not the text as written.
INSTANTIATE_TEST_SUITE_P(
    Cas, EchecsArbre,
    ::testing::Values(
        CasEchec{"Vide", "", "OuvrirFichier", "vide"},
        CasEchec{"LignesVides", "\r\n  \r\n\r\n", "OuvrirFichier", "vide"},
        CasEchec{"Binaire", junk(), "OuvrirFichier", "arbre fonctionnel"},
        CasEchec{"DiagrammeNommeAbf", fichier({"<DGE>", "<TITLE>", "<!TITLE>", "<!DGE>"}), "OuvrirFichier", "<ABF"},
        CasEchec{"NiveauTropGrand", document(mission("0", 2000000000)), "LireTag", "Valeur hors limites pour COL= : 2000000000"},
        CasEchec{"NiveauTropPetit", document(mission("0", -40000)), "LireTag", "Valeur hors limites pour COL= : -40000"},
        CasEchec{"CouleurTropGrande", document({"<ID NUM=0 COL=1 COLC=99999999999>", "<!ID>"}), "LireTag", "Valeur hors limites pour COLC= : 99999999999"},
        CasEchec{"HauteurTropGrande", document(mission("0"), {"<HAUMIS=1000000000>"}), "LireTag", "Valeur hors limites pour HAUMIS= : 1000000000"},
        CasEchec{"HauteurDemesuree", document(mission("0"), {"<HAUMIS=1e300>"}), "LireTag", "Valeur hors limites pour HAUMIS= : 1e+300"},
        CasEchec{"LargeurFoisNiveaux", document(mission("0", 30000), {"<HAUMIS=3>", "<LARMIS=100000>"}), "LireTag", "Valeur hors limites pour LARMIS= : 100000"},
        CasEchec{"LargeurTropGrande", document(mission("0"), {"<LARMIS=900000000>"}), "LireTag", "Valeur hors limites pour LARMIS= : 900000000"},
        CasEchec{"CouleurTropGrandeEnFinDUnGrandArbre", grandArbreEtPuis({"<ID NUM=9 COL=1 COLC=99999999999>", "<!ID>"}),
                 "LireTag", "Valeur hors limites pour COLC= : 99999999999"},
        CasEchec{"CorpsSansMission", document({"texte"}), "LireTag", "aucune mission"},
        CasEchec{"SansCorps", fichier({"<ABF>", "<TITLE>", "<!TITLE>", "<PARAM>", "<!PARAM>", "<!ABF>"}), "LireTag", "aucune mission"},
        CasEchec{"CorpsEnDerniereLigne", fichier({"<ABF>", "<TITLE>", "<!TITLE>", "<PARAM>", "<!PARAM>", "<BODY>"}), "LireTag", "fin du fichier"}),
    [](const auto& info) { return std::string(info.param.nom); });

// A missing file fails before any parsing, with a box titled "OuvrirFichier" and the exact path in
// the description.
TEST_F(LectureArbre, FichierIntrouvable) {
    Arbre a;
    const ResultatOuverture r = ouvrirArbre("/inexistant/pas là.abf", a, mesure);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.titreBoite, "OuvrirFichier");
    EXPECT_EQ(r.description, "Fichier introuvable : /inexistant/pas là.abf");
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].titre, "OuvrirFichier");
}

TEST_F(LectureArbre, NiveauxNegatifsOuNulsNeCassentRien) {
    std::vector<std::string> corps;
    // Explicit levels 0, -3, -32768 and 5. Linking still follows the numbers only, and the level
    // max is the largest level met, 5.
    const std::pair<const char*, int> missions[] = {{"0", 0}, {"1", -3}, {"1.1", -32768}, {"2", 0}, {"2.1", 5}};
    for (const auto& [n, niveau] : missions) {
        auto m = mission(n, niveau);
        corps.insert(corps.end(), m.begin(), m.end());
    }
    Arbre a;
    const ResultatOuverture r = ouvrir(document(corps), a);
    ASSERT_TRUE(r.ok) << r.description;
    EXPECT_EQ(a.lNbNiveauxMax, 5);
    EXPECT_EQ(a.tMissions[3].nNiveau, -32768);
    EXPECT_EQ(structure(a, a.nIndDebut), "0(1(1.1),2(2.1))");
}

TEST_F(LectureArbre, ExempleTronqueNePlantePas) {
    const std::string complet = lireOctets(std::string(ORV_EXEMPLES) + "/Gestion des commandes.abf");
    ASSERT_GT(complet.size(), 1000u);
    const std::size_t finCorps = complet.find("<!BODY>");
    ASSERT_NE(finCorps, std::string::npos);
    // Every prefix of the sample, in steps of 37 bytes starting from the empty one, is read. A
    // prefix ending before "<!BODY>" must fail, any failure must carry a description, and at most
    // one box may be raised.
    for (std::size_t taille = 0; taille < complet.size(); taille += 37) {
        boites.clear();
        Arbre a;
        const ResultatOuverture r = ouvrir(complet.substr(0, taille), a);
        if (taille < finCorps) {
            EXPECT_FALSE(r.ok) << taille;
        }
        if (!r.ok) {
            EXPECT_FALSE(r.description.empty()) << taille;
        }
        EXPECT_LE(boites.size(), 1u);
    }
}

// ---- Size -------------------------------------------------------------------------------------

double secondesDepuis(std::chrono::steady_clock::time_point debut) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

TEST_F(LectureArbre, CentMilleMissionsEquilibrees) {
    // The tree is generated before the clock starts, so only the read, links included, must finish
    // within five seconds.
    const std::string octets = test::genererArbre(100000, 10);
    const auto debut = std::chrono::steady_clock::now();
    Arbre a;
    const ResultatOuverture r = ouvrir(octets, a);
    const double duree = secondesDepuis(debut);
    ASSERT_TRUE(r.ok) << r.description;
    EXPECT_LT(duree, 5.0);
    ASSERT_EQ(a.lNbMissions, 100000);
    EXPECT_EQ(a.tMissions[a.nIndDebut].strNumero, "0");
    std::int32_t liees = 0;
    // 99999 parents means every mission but the root was linked.
    for (const Mission& m : a.tMissions) liees += m.lParent != 0;
    EXPECT_EQ(liees, 99999);
    verifierLiens(a);
    // Mission 3 (number "2") has the children 2.1 ... 2.10 in order.
    const std::int32_t deux = indiceDe(a, "2");
    std::int32_t n = 0;
    for (std::int32_t f = a.tMissions[deux].lPremierFils; f != 0; f = a.tMissions[f].lSuivant) {
        ++n;
        EXPECT_EQ(a.tMissions[f].strNumero, "2." + std::to_string(n));
    }
    EXPECT_EQ(n, 10);
}

TEST_F(LectureArbre, ChaineDeCentMilleFreres) {
    // The walk below expects the root plus 100000 siblings under it. Each back link is checked
    // while walking, and the last sibling must be "100000".
    const std::string octets = test::genererChaine(100000);
    const auto debut = std::chrono::steady_clock::now();
    Arbre a;
    const ResultatOuverture r = ouvrir(octets, a);
    const double duree = secondesDepuis(debut);
    ASSERT_TRUE(r.ok) << r.description;
    EXPECT_LT(duree, 5.0);
    ASSERT_EQ(a.lNbMissions, 100001);
    std::int32_t n = 0, precedent = 0;
    for (std::int32_t f = a.tMissions[a.nIndDebut].lPremierFils; f != 0; f = a.tMissions[f].lSuivant) {
        ++n;
        ASSERT_EQ(a.tMissions[f].lPrecedent, precedent);
        ASSERT_EQ(a.tMissions[f].lParent, a.nIndDebut);
        precedent = f;
    }
    EXPECT_EQ(n, 100000);
    EXPECT_EQ(a.tMissions[precedent].strNumero, "100000");
}

TEST_F(LectureArbre, ArbreProfond) {
    const std::int32_t profondeur = 2000;
    Arbre a;
    const ResultatOuverture r = ouvrir(test::genererProfond(profondeur), a);
    ASSERT_TRUE(r.ok) << r.description;
    std::int32_t n = 1;
    // The chain of first children is followed with a loop, so 2000 levels need no recursion.
    for (std::int32_t f = a.tMissions[a.nIndDebut].lPremierFils; f != 0; f = a.tMissions[f].lPremierFils) ++n;
    EXPECT_EQ(n, profondeur);
    EXPECT_EQ(a.lNbNiveauxMax, profondeur);
}

// ---- Samples ----------------------------------------------------------------------------------

TEST_F(LectureArbre, ExemplesSOuvrent) {
    // Each sample must open without any box and give the expected legend and mission count, and
    // every mission but the root must have a parent.
    struct {
        const char* fichier;
        const char* legende;
        std::int32_t missions;
    } cas[] = {
        {"Gestion des commandes.abf", "Arbre fonctionnel [AF-COM-001 - Rév C - Gestion des commandes]", 31},
        {"Arbre minimal.abf", "Arbre fonctionnel [Arbre minimal]", 4},
    };
    for (const auto& c : cas) {
        Arbre a;
        const ResultatOuverture r = ouvrirArbre(std::string(ORV_EXEMPLES) + "/" + c.fichier, a, mesure);
        ASSERT_TRUE(r.ok) << c.fichier << ": " << r.description;
        EXPECT_EQ(legendeArbre(a), c.legende);
        EXPECT_EQ(a.lNbMissions, c.missions);
        std::int32_t liees = 0;
        for (const Mission& m : a.tMissions) liees += m.lParent != 0;
        EXPECT_EQ(liees, c.missions - 1) << c.fichier;  // every mission is reached from the root
        verifierLiens(a);
    }
    EXPECT_TRUE(boites.empty());
}

}  // namespace
