// The search without any window: the candidate test, the tree's search order, the stepping
// through the table and its ends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arbre/DocumentArbre.h"
#include "recherche/TableRecherche.h"

using namespace orv;

namespace {

struct Cas {
    const char* texte;
    const char* libelle;  // as the element carries it (the table adds the blanks)
    bool motEntier;
    bool attendu;
};

TEST(TesterCandidat, TableDeCas) {
    const Cas cas[] = {
        {"ordre", "Ordre de fabrication", false, true},
        {"ordre", "Ordre de fabrication", true, true},
        {"ordre", "Ordres", true, false},
        {"ordre", "Ordres", false, true},
        {"de fabrication", "Ordre de fabrication", true, true},
        {"fabric", "Ordre de fabrication", true, false},
        {"fabric", "Ordre de fabrication", false, true},
        // Words are delimited by blanks only: a line break or punctuation joins them.
        {"de fabrication", "Ordre de\r\nfabrication", true, false},
        {"de fabrication", "Ordre de\r\nfabrication", false, false},
        {"fabrication", "Ordre de\r\nfabrication", true, false},
        {"ordre", "Ordre, de fabrication", true, false},
        {"ordre,", "Ordre, de fabrication", true, true},
        // Accented letters of either case.
        {"ÉTAPE", "étape de contrôle", false, true},
        {"contrôle", "CONTRÔLE", true, true},
        {"controle", "contrôle", false, false},
        {"œuvre", "MAIN D'ŒUVRE", true, false},
        {"d'œuvre", "MAIN D'ŒUVRE", true, true},
        // The blanks the table adds: a whole-word search matches at both ends, never beyond.
        {"fabrication", "Ordre de fabrication", true, true},
        {"Ordre de fabrication", "Ordre de fabrication", true, true},
        {"", "Ordre", false, false},
        {"", "Ordre", true, false},
        {"x", "", false, false},
    };
    for (const Cas& c : cas) {
        TableauRecherche tab;
        ajouterElementRecherche(tab, "Mission", 1, c.libelle, 1);
        EXPECT_EQ(TesterCandidat(c.texte, tab[0].strLibelle, c.motEntier), c.attendu)
            << '"' << c.texte << "\" dans \"" << c.libelle << "\" mot entier " << c.motEntier;
        EXPECT_EQ(libelleSansBlancs(tab[0].strLibelle), c.libelle);
    }
}

TEST(TableRecherche, LibellesDeLiensCherches) {
    EXPECT_TRUE(libelleLienRecherche("Valider"));
    EXPECT_TRUE(libelleLienRecherche("Valider (oui)"));
    EXPECT_FALSE(libelleLienRecherche("(oui)"));
    EXPECT_FALSE(libelleLienRecherche("   (oui) suite"));
    EXPECT_FALSE(libelleLienRecherche(""));
    EXPECT_FALSE(libelleLienRecherche("   "));
}

// ---- The tree's order -------------------------------------------------------------------------

// Missions linked by hand: (index, parent, label); siblings in the order given.
Liste<Mission> missions(const std::vector<std::pair<std::int32_t, std::string>>& parents) {
    Liste<Mission> l(static_cast<std::int32_t>(parents.size()));
    std::vector<std::int32_t> dernierFils(parents.size() + 1, 0);
    for (std::int32_t i = 1; i <= l.taille(); ++i) {
        Mission& m = l[i];
        m.strLibelle = parents[static_cast<std::size_t>(i - 1)].second;
        m.lParent = parents[static_cast<std::size_t>(i - 1)].first;
        if (m.lParent == 0) continue;
        std::int32_t& d = dernierFils[static_cast<std::size_t>(m.lParent)];
        if (d == 0) {
            l[m.lParent].lPremierFils = i;
        } else {
            l[d].lSuivant = i;
            m.lPrecedent = d;
        }
        d = i;
    }
    return l;
}

std::vector<std::string> ordre(const Liste<Mission>& l, std::int32_t premiere) {
    TableauRecherche tab;
    const std::int32_t n = OUT_AjouterMissionsRecherche(premiere, l, 3, tab);
    EXPECT_EQ(n, OUT_CompterMissionsRecherche(premiere, l));
    EXPECT_EQ(std::size_t(n), tab.size());
    std::vector<std::string> r;
    for (const ElementRecherche& e : tab) {
        EXPECT_EQ(e.strType, "Mission");
        EXPECT_EQ(e.nIndiceFen, 3);
        EXPECT_EQ(l[e.nIndiceElt].strLibelle, libelleSansBlancs(e.strLibelle));
        r.push_back(libelleSansBlancs(e.strLibelle));
    }
    return r;
}

TEST(OrdreArbre, PrefixeEtSousArbresReplies) {
    // 0 ( 1 ( 1.1, 1.2 ( 1.2.1 ) ), 2 ( 2.1 ), 3 )
    Liste<Mission> l = missions({{0, "0"}, {1, "1"}, {2, "1.1"}, {2, "1.2"}, {4, "1.2.1"}, {1, "2"}, {6, "2.1"}, {1, "3"}});
    using V = std::vector<std::string>;
    EXPECT_EQ(ordre(l, 1), (V{"0", "1", "1.1", "1.2", "1.2.1", "2", "2.1", "3"}));
    l[4].bDeploye = false;  // 1.2 collapsed: 1.2.1 is not searched
    EXPECT_EQ(ordre(l, 1), (V{"0", "1", "1.1", "1.2", "2", "2.1", "3"}));
    l[2].bDeploye = false;  // 1 collapsed
    EXPECT_EQ(ordre(l, 1), (V{"0", "1", "2", "2.1", "3"}));
    // From a mission inside the tree: it, what lies below it, then its next siblings, never higher.
    l[2].bDeploye = true;
    l[4].bDeploye = true;
    EXPECT_EQ(ordre(l, 3), (V{"1.1", "1.2", "1.2.1"}));
    EXPECT_EQ(ordre(l, 2), (V{"1", "1.1", "1.2", "1.2.1", "2", "2.1", "3"}));
    EXPECT_TRUE(ordre(l, 0).empty());
    EXPECT_TRUE(ordre(l, 99).empty());
}

TEST(OrdreArbre, LiensEnBoucleEtArbresProfonds) {
    // A sibling link that leads back ends the walk instead of turning forever.
    Liste<Mission> l = missions({{0, "0"}, {1, "1"}, {1, "2"}});
    l[3].lSuivant = 2;
    EXPECT_EQ(ordre(l, 1), (std::vector<std::string>{"0", "1", "2"}));
    // A chain of 100 000 levels, then as many siblings: no recursion, every mission once.
    const std::int32_t n = 100000;
    std::vector<std::pair<std::int32_t, std::string>> chaine;
    for (std::int32_t i = 1; i <= n; ++i) chaine.push_back({i - 1, "m"});
    Liste<Mission> profond = missions(chaine);
    EXPECT_EQ(OUT_CompterMissionsRecherche(1, profond), n);
    std::vector<std::pair<std::int32_t, std::string>> large = {{0, "r"}};
    for (std::int32_t i = 2; i <= n; ++i) large.push_back({1, "m"});
    Liste<Mission> plat = missions(large);
    TableauRecherche tab;
    EXPECT_EQ(OUT_AjouterMissionsRecherche(1, plat, 1, tab), n);
    EXPECT_EQ(tab.back().nIndiceElt, n);
}

// ---- Stepping --------------------------------------------------------------------------------

// A table of ten entries, matches at entries 3 (A) and 7 (B).
TableauRecherche tableAB() {
    TableauRecherche tab;
    for (int k = 1; k <= 10; ++k)
        ajouterElementRecherche(tab, "Mission", k, k == 3 ? "cible A" : k == 7 ? "cible B" : "autre", 1);
    return tab;
}

TEST(PasRecherche, SuivantPasseLaFinPuisRecommence) {
    PasRecherche pas;
    int constructions = 0;
    auto construire = [&](TableauRecherche& tab) {
        ++constructions;
        tab = tableAB();
    };
    EXPECT_EQ(pas.suivant("cible", false, construire), ResultatRecherche::Trouve);
    EXPECT_EQ(pas.derniereTrouvee(), 3);
    EXPECT_EQ(pas.suivant("cible", false, construire), ResultatRecherche::Trouve);
    EXPECT_EQ(pas.derniereTrouvee(), 7);
    EXPECT_EQ(pas.suivant("cible", false, construire), ResultatRecherche::Parcourue);
    EXPECT_TRUE(pas.bExtremite);
    EXPECT_EQ(pas.suivant("cible", false, construire), ResultatRecherche::Trouve);
    EXPECT_EQ(pas.derniereTrouvee(), 3);
    EXPECT_EQ(constructions, 1);  // the table is built once per change of scope
    pas.modifierDomaine();
    EXPECT_EQ(pas.suivant("cible", false, construire), ResultatRecherche::Trouve);
    EXPECT_EQ(pas.derniereTrouvee(), 3);
    EXPECT_EQ(constructions, 2);
    EXPECT_EQ(pas.suivant("absent", false, construire), ResultatRecherche::Parcourue);
    EXPECT_EQ(pas.suivant("absent", false, construire), ResultatRecherche::Introuvable);
}

TEST(PasRecherche, PrecedentMontreLaMemeCorrespondancePuisRecule) {
    PasRecherche pas;
    auto construire = [](TableauRecherche& tab) { tab = tableAB(); };
    pas.suivant("cible", false, construire);
    pas.suivant("cible", false, construire);  // B
    EXPECT_EQ(pas.precedent("cible", false), ResultatRecherche::Trouve);
    EXPECT_EQ(pas.derniereTrouvee(), 7);  // B again
    EXPECT_EQ(pas.precedent("cible", false), ResultatRecherche::Trouve);
    EXPECT_EQ(pas.derniereTrouvee(), 3);
    EXPECT_EQ(pas.precedent("cible", false), ResultatRecherche::Parcourue);
    EXPECT_EQ(pas.precedent("cible", false), ResultatRecherche::Trouve);
    EXPECT_EQ(pas.derniereTrouvee(), 7);
    // Forward past the end, then backward starts from the end.
    pas.suivant("cible", false, construire);
    EXPECT_EQ(pas.derniereTrouvee(), 7);
    EXPECT_EQ(pas.suivant("cible", false, construire), ResultatRecherche::Parcourue);
    EXPECT_EQ(pas.precedent("cible", false), ResultatRecherche::Trouve);
    EXPECT_EQ(pas.derniereTrouvee(), 7);
}

TEST(PasRecherche, TableVideEtIndiceHorsTable) {
    PasRecherche pas;
    EXPECT_EQ(pas.suivant("x", false, [](TableauRecherche&) {}), ResultatRecherche::Introuvable);
    EXPECT_EQ(pas.precedent("x", false), ResultatRecherche::Parcourue);
    // A position left beyond a smaller table is not read outside it.
    pas.nIndice = 50;
    pas.bExtremite = false;
    pas.tabRecherche = tableAB();
    pas.bModifierDomaine = false;
    EXPECT_EQ(pas.precedent("cible", false), ResultatRecherche::Trouve);
    EXPECT_EQ(pas.derniereTrouvee(), 7);
    pas.nIndice = 50;
    EXPECT_EQ(pas.suivant("cible", false, nullptr), ResultatRecherche::Trouve);
    EXPECT_EQ(pas.derniereTrouvee(), 3);
}

}  // namespace
