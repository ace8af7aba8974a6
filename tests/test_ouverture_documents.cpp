// The one opening path of the documents: the opening line, the kind's reader and its rules,
// and how each failure is reported (in a box or in the result only), first with a made-up
// reader, then with the three kinds side by side; the reference reader's choices; a text put
// on one line.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Echec.h"
#include "app/Messages.h"
#include "arbre/LectureArbre.h"
#include "diagramme/LectureDiagramme.h"
#include "docread/Ouverture.h"
#include "docread/Tag.h"
#include "logigramme/LectureLogigramme.h"
#include "view/SurfaceEnregistreuse.h"

using namespace orv;

namespace {

// The boxes shown while a test runs: (title, text).
class AvecBoites : public ::testing::Test {
protected:
    void SetUp() override {
        ancien_ = installerGestionnaireEchecs(
            [this](const std::string& titre, const std::string& texte) { boites.emplace_back(titre, texte); });
    }
    void TearDown() override { installerGestionnaireEchecs(ancien_); }
    std::vector<std::pair<std::string, std::string>> boites;

private:
    GestionnaireEchecs ancien_;
};

// A reader made up for the tests: it notes what the path hands it.
class LecteurEssai final : public LecteurDocument {
public:
    Regles lesRegles{.nature = "un essai", .attendu = "<ESS"};
    std::function<ResultatOuverture(FichierTag&)> contenu = [](FichierTag&) { return ResultatOuverture{true, {}, {}}; };
    bool echecEnTerminant = false;
    std::vector<std::string> premieresLignes;
    std::string ligneSuivante;
    std::string termineAvec;

    const Regles& regles() const override { return lesRegles; }
    bool reconnaitre(std::string_view premiereLigne) override {
        premieresLignes.emplace_back(premiereLigne);
        return TAG_Contient(premiereLigne, "<ESS");
    }
    std::string prefixeEchecLecture() const override { return "Lecture de l'essai impossible : "; }
    ResultatOuverture lireContenu(FichierTag& fichier) override {
        ligneSuivante = fichier.lireLigne();
        return contenu(fichier);
    }
    void terminer(const std::string& chemin) override {
        termineAvec = chemin;
        if (echecEnTerminant) throw Echec("Disposition impossible");
    }
};

std::string lireOctets(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

}  // namespace

using OuvertureDocument = AvecBoites;

TEST_F(OuvertureDocument, LignesSauteesAvantLaLigneDOuverture) {
    // Empty lines are always skipped; lines of blanks only with the rule that says so, otherwise
    // such a line is the opening line.
    for (const bool blanches : {false, true}) {
        LecteurEssai l;
        l.lesRegles.lignesBlanchesIgnorees = blanches;
        const ResultatOuverture r = ouvrirDocumentDepuisOctets("\r\n\r\n   \r\n<ESS>\r\nsuite\r\n", "e.ess", l);
        ASSERT_EQ(l.premieresLignes.size(), 1u);
        EXPECT_EQ(l.premieresLignes[0], blanches ? "<ESS>" : "   ");
        EXPECT_EQ(r.ok, blanches);
        if (blanches) {
            EXPECT_EQ(l.ligneSuivante, "suite");  // the reader goes on after the opening line
            EXPECT_EQ(l.termineAvec, "e.ess");
        }
    }
}

TEST_F(OuvertureDocument, EchecsSignalesSelonLesRegles) {
    struct Cas {
        const char* nom;
        std::string octets;
        bool signale;  // the rule that puts this failure in a box
        std::string description;
        const char* titre;  // the box's title when shown
    };
    auto regle = [](LecteurEssai& l, const std::string& nom) -> bool& {
        if (nom == "vide" || nom == "vide de blancs") return l.lesRegles.fichierVideSignale;
        return l.lesRegles.autreDocumentSignale;
    };
    const std::vector<Cas> cas = {
        {"vide", "", true, "Le fichier est vide.", TITRE_OUVERTURE},
        {"vide de blancs", "\r\n\r\n", true, "Le fichier est vide.", TITRE_OUVERTURE},
        {"autre", "\r\nbonjour\r\n<ESS>\r\n", true,
         "Ce fichier n'est pas un essai : sa première ligne ne contient pas <ESS.", TITRE_OUVERTURE},
    };
    for (const Cas& c : cas) {
        for (const bool signale : {false, true}) {
            boites.clear();
            LecteurEssai l;
            regle(l, c.nom) = signale;
            const ResultatOuverture r = ouvrirDocumentDepuisOctets(c.octets, "e.ess", l);
            EXPECT_FALSE(r.ok) << c.nom;
            EXPECT_EQ(r.description, c.description) << c.nom;
            EXPECT_TRUE(l.termineAvec.empty()) << c.nom;
            if (signale) {
                EXPECT_EQ(r.titreBoite, c.titre) << c.nom;
                ASSERT_EQ(boites.size(), 1u) << c.nom;
                EXPECT_EQ(boites[0], std::make_pair(std::string(c.titre), c.description)) << c.nom;
            } else {
                EXPECT_TRUE(r.titreBoite.empty()) << c.nom;
                EXPECT_TRUE(boites.empty()) << c.nom;
            }
        }
    }
    // A kind that reads an older format too names both marks.
    LecteurEssai l;
    l.lesRegles.autreAttendu = "la version 1.0.0";
    EXPECT_EQ(ouvrirDocumentDepuisOctets("bonjour", "e.ess", l).description,
              "Ce fichier n'est pas un essai : sa première ligne ne contient ni <ESS ni la version 1.0.0.");
}

TEST_F(OuvertureDocument, EchecsDuContenuEtDeLaFin) {
    // A failure of the content: after the reader's own words, in a box of the reader's title
    // when it has one; never laid out.
    for (const char* titre : {static_cast<const char*>(nullptr), "LireEssai"}) {
        boites.clear();
        LecteurEssai l;
        l.lesRegles.titreEchecLecture = titre;
        l.contenu = [](FichierTag&) -> ResultatOuverture { throw Echec("Bloc cassé"); };
        const ResultatOuverture r = ouvrirDocumentDepuisOctets("<ESS>\r\n", "e.ess", l);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.description, "Lecture de l'essai impossible : Bloc cassé");
        EXPECT_TRUE(l.termineAvec.empty());
        EXPECT_EQ(boites.size(), titre ? 1u : 0u);
        EXPECT_EQ(r.titreBoite, titre ? titre : "");
    }
    // An incomplete file, which the reader says without failing: as it says, no box, never
    // laid out.
    {
        boites.clear();
        LecteurEssai l;
        l.lesRegles.titreEchecLecture = "LireEssai";
        l.contenu = [](FichierTag&) {
            return ResultatOuverture{false, {}, "Fichier incomplet : bloc <X> non fermé."};
        };
        const ResultatOuverture r = ouvrirDocumentDepuisOctets("<ESS>\r\n", "e.ess", l);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.description, "Fichier incomplet : bloc <X> non fermé.");
        EXPECT_TRUE(l.termineAvec.empty());
        EXPECT_TRUE(boites.empty());
    }
    // The checks and the layout once read, and a file that cannot be read: in a box titled
    // "OuvrirFichier" whatever the rules.
    {
        boites.clear();
        LecteurEssai l;
        l.echecEnTerminant = true;
        const ResultatOuverture r = ouvrirDocumentDepuisOctets("<ESS>\r\n", "e.ess", l);
        EXPECT_FALSE(r.ok);
        ASSERT_EQ(boites.size(), 1u);
        EXPECT_EQ(boites[0], std::make_pair(std::string("OuvrirFichier"), std::string("Disposition impossible")));
    }
    {
        boites.clear();
        LecteurEssai l;
        const ResultatOuverture r = ouvrirDocument("/nulle/part/absent.ess", l);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(l.premieresLignes.empty());
        ASSERT_EQ(boites.size(), 1u);
        EXPECT_EQ(boites[0], std::make_pair(std::string("OuvrirFichier"),
                                            std::string("Fichier introuvable : /nulle/part/absent.ess")));
    }
}

// The three kinds side by side: the rules that tell them apart on the same files.
TEST_F(OuvertureDocument, LesTroisTypesSurLesMemesFichiers) {
    SurfaceEnregistreuse mesure;
    const std::string arbre = lireOctets(std::string(ORV_FIXTURES) + "/arbre/outil_petit.abf");
    const std::string diagramme = lireOctets(std::string(ORV_EXEMPLES) + "/Traitement des commandes.dge");
    const std::string logigramme = lireOctets(std::string(ORV_FIXTURES) + "/logigramme/complet.lgm");
    ASSERT_FALSE(arbre.empty());
    ASSERT_FALSE(diagramme.empty());
    ASSERT_FALSE(logigramme.empty());
    using Ouvrir = std::function<ResultatOuverture(const std::string&)>;
    const Ouvrir ouvrirA = [&](const std::string& o) {
        Arbre a;
        return ouvrirArbreDepuisOctets(o, "a.abf", a, mesure);
    };
    const Ouvrir ouvrirD = [&](const std::string& o) {
        Diagramme d;
        return ouvrirDiagrammeDepuisOctets(o, "d.dge", d, mesure);
    };
    const Ouvrir ouvrirL = [&](const std::string& o) {
        Logigramme l;
        return ouvrirLogigrammeDepuisOctets(o, "l.lgm", l, mesure);
    };
    struct Attendu {
        bool ok;
        const char* titre;  // "" without a box
        std::string description;
    };
    struct Cas {
        const char* nom;
        const Ouvrir* ouvrir;
        std::string octets;
        Attendu attendu;
    };
    const std::string pasArbre = "Ce fichier n'est pas un arbre fonctionnel : sa première ligne ne contient pas <ABF.";
    const std::string pasDiagramme =
        "Ce fichier n'est pas un diagramme d'enchaînement : sa première ligne ne contient pas <DGE.";
    const std::string pasLogigramme =
        "Ce fichier n'est pas un logigramme : sa première ligne ne contient ni <LGM ni la version 1.0.0.";
    const std::vector<Cas> cas = {
        // An empty file: in a box, but for a flowchart.
        {"arbre vide", &ouvrirA, "", {false, "OuvrirFichier", "Le fichier est vide."}},
        {"diagramme vide", &ouvrirD, "", {false, "OuvrirFichier", "Le fichier est vide."}},
        {"logigramme vide", &ouvrirL, "", {false, "", "Le fichier est vide."}},
        // Lines of blanks before the opening line: skipped by the tree only.
        {"arbre après des blancs", &ouvrirA, "  \r\n\r\n   \r\n" + arbre, {true, "", ""}},
        {"diagramme après des blancs", &ouvrirD, "  \r\n" + diagramme, {false, "", pasDiagramme}},
        {"logigramme après des blancs", &ouvrirL, "  \r\n" + logigramme, {false, "", pasLogigramme}},
        {"arbre de blancs", &ouvrirA, "  \r\n   \r\n", {false, "OuvrirFichier", "Le fichier est vide."}},
        // Empty lines before the opening line: skipped by every kind.
        {"arbre après des lignes vides", &ouvrirA, "\r\n\r\n" + arbre, {true, "", ""}},
        {"diagramme après des lignes vides", &ouvrirD, "\r\n\r\n" + diagramme, {true, "", ""}},
        {"logigramme après des lignes vides", &ouvrirL, "\r\n\r\n" + logigramme, {true, "", ""}},
        // Another document: in a box for the tree only.
        {"pas un arbre", &ouvrirA, "\r\n" + diagramme, {false, "OuvrirFichier", pasArbre}},
        {"pas un diagramme", &ouvrirD, "\r\n" + arbre, {false, "", pasDiagramme}},
        {"pas un logigramme", &ouvrirL, "\r\n" + arbre, {false, "", pasLogigramme}},
        // A failure of the content: in a box titled "LireTag" for the tree only; a flowchart
        // says which format it was reading.
        {"contenu d'arbre", &ouvrirA, "<ABF>\r\n<BODY>\r\n<!BODY>\r\n<!ABF>\r\n",
         {false, "LireTag", "Le corps du document ne contient aucune mission : l'arbre n'a pas de racine."}},
        {"contenu de diagramme", &ouvrirD, "<DGE>\r\n<TITLE>\r\n",
         {false, "", "Fichier incomplet : le fichier se termine juste après la ligne <TITLE>."}},
        {"contenu de logigramme", &ouvrirL, "<LGM>\r\n<PARAM>\r\n<NBLIG=200000>\r\n<!PARAM>\r\n",
         {false, "",
          "Lecture du logigramme impossible : Le logigramme compte trop de lignes (200000) : 100000 au plus."}},
        {"contenu de logigramme version 1", &ouvrirL, "\r\n\"1.0.0\"\r\n\"a\",\"b\",\"c\",x\r\n",
         {false, "", "Lecture du logigramme (version 1) impossible : Valeur numérique attendue, trouvé : x"}},
    };
    for (const Cas& c : cas) {
        boites.clear();
        const ResultatOuverture r = (*c.ouvrir)(c.octets);
        EXPECT_EQ(r.ok, c.attendu.ok) << c.nom << " : " << r.description;
        EXPECT_EQ(r.titreBoite, c.attendu.titre) << c.nom;
        if (!c.attendu.ok) {
            EXPECT_EQ(r.description, c.attendu.description) << c.nom;
        }
        if (*c.attendu.titre) {
            ASSERT_EQ(boites.size(), 1u) << c.nom;
            EXPECT_EQ(boites[0], std::make_pair(std::string(c.attendu.titre), c.attendu.description)) << c.nom;
        } else {
            EXPECT_TRUE(boites.empty()) << c.nom;
        }
    }
}

TEST(LectureReferences, ChoixDuType) {
    // Two references, the second without a target, written out of order.
    const std::string texte =
        "<FILE=b.lgm TYPE=PROCEDURE>\r\n<REF>\r\nR2\r\n<!REF>\r\n<!FILE>\r\n"
        "<FILE= TYPE=LOGIGRAMME>\r\n<REF>\r\nR1\r\n<!REF>\r\n<!FILE>\r\n";
    const ListeReferences triees = TAG_LireReferences(texte);
    ASSERT_EQ(triees.taille(), 2);
    EXPECT_EQ(triees[1].strReference, "R1");
    EXPECT_FALSE(triees[1].bDejaVisite);
    EXPECT_FALSE(triees[2].bDejaVisite);

    const ListeReferences lues = TAG_LireReferences(texte, {.trier = false, .sansCibleVisitee = true});
    ASSERT_EQ(lues.taille(), 2);
    EXPECT_EQ(lues[1].strFichier, "B.LGM");
    EXPECT_FALSE(lues[1].bDejaVisite);
    EXPECT_EQ(lues[2].strReference, "R1");
    EXPECT_TRUE(lues[2].bDejaVisite);  // no target
    // Sorted, the mark goes with its reference.
    const ListeReferences marquees = TAG_LireReferences(texte, {.sansCibleVisitee = true});
    EXPECT_TRUE(marquees[1].bDejaVisite);
    EXPECT_FALSE(marquees[2].bDejaVisite);

    // The count is checked before the list is made.
    static std::int32_t compte = -1;
    const auto verifier = [](std::int32_t n) {
        compte = n;
        if (n > 1) throw Echec("Trop de références");
    };
    EXPECT_THROW(TAG_LireReferences(texte, {.verifierNombre = verifier}), Echec);
    EXPECT_EQ(compte, 2);
}

TEST(SurUneLigne, SautsDeLigneEnBlancs) {
    const std::pair<std::string, std::string> cas[] = {
        {"", ""},
        {"sans saut", "sans saut"},
        {"a\r\nb", "a b"},
        {"a\rb\nc", "a b c"},
        {"a\r\r\nb", "a  b"},
        {"a\n\rb", "a  b"},
        {"fin\r\n", "fin "},
        {"Étape\r\nsuivante", "Étape suivante"},
    };
    for (const auto& [texte, attendu] : cas) EXPECT_EQ(surUneLigne(texte), attendu) << texte;
}
