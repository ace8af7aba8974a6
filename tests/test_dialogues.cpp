// The display parameters without any window: each box and option of a kind's dialog changes
// the documents of that kind, the kind's default and its key; "Annuler" puts the opening
// window's values back everywhere; new windows take the cancel values while they are marked.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Parametres.h"
#include "arbre/DocumentArbre.h"
#include "dialogues/ParametresAffichage.h"
#include "platform/FichierIni.h"
#include "support/TypeFactice.h"
#include "support/Affichage.h"

using namespace orv;

namespace {

// Each test gets its own Orvanne.ini in a temporary directory and fresh Parametres. TearDown
// clears the path and the parameters so that nothing carries over into the next test.
struct Dialogues : ::testing::Test {
    QTemporaryDir dossier;
    std::string ini;
    void SetUp() override {
        ini = dossier.filePath("Orvanne.ini").toStdString();
        definirCheminFichierParametres(ini);
        parametres() = Parametres{};
    }
    void TearDown() override {
        definirCheminFichierParametres("");
        parametres() = Parametres{};
    }
    // Reads one key of the "Affichage" section of this test's file. nullopt means the key was
    // never written, which several tests use to check that nothing was saved.
    std::optional<std::string> cle(const char* nom) const { return lireEntreeIni(ini, "Affichage", nom); }
};

// Documents that keep their flags as the view's default does.
std::vector<std::unique_ptr<DocumentVue>> documents(int n) {
    // The documents are owned here. ReglageAffichage calls take the raw pointers from pointeurs,
    // which stay valid only while this vector lives.
    std::vector<std::unique_ptr<DocumentVue>> d;
    for (int i = 0; i < n; ++i) d.push_back(std::make_unique<test::DocumentFactice>());
    return d;
}
// Builds a new list on each call, in the same order as the owners.
std::vector<DocumentVue*> pointeurs(const std::vector<std::unique_ptr<DocumentVue>>& d) {
    std::vector<DocumentVue*> p;
    for (const auto& x : d) p.push_back(x.get());
    return p;
}

// The kinds and controls every loop goes through. Not every kind has every control, and
// controlePresent tells which pairs to skip.
const DocumentKind KINDS[] = {DocumentKind("ABF"), DocumentKind("DGE"), DocumentKind("LGM")};
const ControleAffichage CONTROLES[] = {ControleAffichage::Coordonnees, ControleAffichage::Grille,
                                       ControleAffichage::Liens, CONTROLE_RATEAU,
                                       CONTROLE_ARCHITECTURE};

}  // namespace

// A table of kind and control pairs. A null key means that kind's dialog has no such box, so
// controlePresent must be false. Each key ends with the kind's name (Arbre, Diagramme,
// Logigramme).
TEST_F(Dialogues, ClesDesTroisTypes) {
    struct Cas {
        DocumentKind kind;
        ControleAffichage controle;
        const char* cle;  // none: the dialog has no such box
    };
    const Cas cas[] = {
        {DocumentKind("ABF"), ControleAffichage::Coordonnees, "Présence des coordonnées Arbre"},
        {DocumentKind("ABF"), ControleAffichage::Grille, nullptr},
        {DocumentKind("ABF"), ControleAffichage::Liens, "Présence des liens Arbre"},
        {DocumentKind("ABF"), CONTROLE_RATEAU, "Tracé Rateau Arbre"},
        {DocumentKind("ABF"), CONTROLE_ARCHITECTURE, "Sauvegarde architecture Arbre"},
        {DocumentKind("DGE"), ControleAffichage::Coordonnees, "Présence des coordonnées Diagramme"},
        {DocumentKind("DGE"), ControleAffichage::Grille, "Présence de la grille Diagramme"},
        {DocumentKind("DGE"), ControleAffichage::Liens, "Présence des liens Diagramme"},
        {DocumentKind("DGE"), CONTROLE_RATEAU, nullptr},
        {DocumentKind("LGM"), ControleAffichage::Coordonnees, "Présence des coordonnées Logigramme"},
        {DocumentKind("LGM"), ControleAffichage::Grille, "Présence de la grille Logigramme"},
        {DocumentKind("LGM"), ControleAffichage::Liens, "Présence des liens Logigramme"},
        {DocumentKind("LGM"), CONTROLE_ARCHITECTURE, nullptr},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(controlePresent(c.kind, c.controle), c.cle != nullptr) << c.cle;
        if (c.cle) {
            EXPECT_STREQ(cleAffichage(c.kind, c.controle), c.cle);
        }
    }
    // The content option has its own key per kind, apart from the boxes.
    EXPECT_STREQ(cleContenu(DocumentKind("ABF")), "Présence des libellés Arbre");
    EXPECT_STREQ(cleContenu(DocumentKind("DGE")), "Présence des libellés Diagramme");
    EXPECT_STREQ(cleContenu(DocumentKind("LGM")), "Présence des libellés Logigramme");
}

// Every box of every kind: the documents given, the kind's default and no other kind's, the key.
TEST_F(Dialogues, ChaqueCaseChangeLesDocumentsLeDefautEtLaCle) {
    // For each box present and each value, the parameters are reset so earlier rounds leave no
    // defaults behind. The file is not reset, so keys accumulate.
    for (DocumentKind kind : KINDS) {
        for (ControleAffichage controle : CONTROLES) {
            if (!controlePresent(kind, controle)) continue;
            const std::string nom = cleAffichage(kind, controle);
            for (bool coche : {false, true}) {
                parametres() = Parametres{};
                const Parametres avant = parametres();
                auto docs = documents(2);
                // A document not passed to cocher. Its flag must stay true, which relies on every
                // control being on in a new document.
                auto autre = documents(1);
                ReglageAffichage r(kind);
                // The opening window's flags are what "Annuler" would later put back.
                r.ouvrir(docs[0]->drapeauxAffichage());
                r.cocher(controle, coche, pointeurs(docs));
                for (const auto& d : docs) {
                    DrapeauxAffichage f = d->drapeauxAffichage();
                    EXPECT_EQ(drapeau(f, controle), coche) << nom;
                }
                DrapeauxAffichage inchange = autre[0]->drapeauxAffichage();
                EXPECT_TRUE(drapeau(inchange, controle)) << nom;
                DrapeauxAffichage defauts = defautsAffichage(kind, parametres());
                EXPECT_EQ(drapeau(defauts, controle), coche) << nom;
                for (DocumentKind k : KINDS)
                    if (k != kind) {
                        // Only the dialog's own kind has its default changed. Every other kind
                        // keeps the defaults it had before the box was ticked.
                        EXPECT_EQ(defautsAffichage(k, parametres()), defautsAffichage(k, avant)) << nom;
                    }
                // Each tick writes its key at once: "1" when ticked, "0" when not.
                EXPECT_EQ(cle(nom.c_str()), std::string(coche ? "1" : "0")) << nom;
            }
        }
    }
    // The key is written in Windows-1252, as the rest of the file.
    QFile f(QString::fromStdString(ini));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The key searched is the last one written for the coordinates of LGM. The loop ends with
    // true, so its value is "1".
    EXPECT_TRUE(f.readAll().contains("Pr\xE9sence des coordonn\xE9" "es Logigramme=1"));
}

// The three options are written as "0", "1" and "2". Choosing any of them also sets
// bChoixLibelles, in the documents and for the kind.
TEST_F(Dialogues, OptionDeContenu) {
    const std::pair<ContenuLiens, const char*> options[] = {
        {ContenuLiens::References, "0"}, {ContenuLiens::Libelles, "1"}, {ContenuLiens::ReferencesLibelles, "2"}};
    for (DocumentKind kind : KINDS) {
        for (auto [option, texte] : options) {
            auto docs = documents(2);
            ReglageAffichage r(kind);
            r.ouvrir(docs[0]->drapeauxAffichage());
            r.choisir(option, pointeurs(docs));
            for (const auto& d : docs) {
                EXPECT_EQ(contenu(d->drapeauxAffichage()), option);
                EXPECT_TRUE(d->drapeauxAffichage().bChoixLibelles);
            }
            EXPECT_EQ(contenu(defautsAffichage(kind, parametres())), option);
            EXPECT_TRUE(choixLibelles(kind, parametres()));
            EXPECT_EQ(cle(cleContenu(kind)), std::string(texte));
        }
    }
    // Choosing content writes only the content key: no box key, such as the tree's coordinates,
    // appears.
    EXPECT_FALSE(cle("Présence des coordonnées Arbre").has_value());
}

TEST_F(Dialogues, PendantLeChargementRienNEstApplique) {
    auto docs = documents(1);
    ReglageAffichage r(DocumentKind("DGE"));
    r.ouvrir(docs[0]->drapeauxAffichage());
    // Set between ouvrir and the changes. Neither cocher nor choisir then touches the documents,
    // the defaults, the choice flag or the file.
    r.bChargement = true;
    r.cocher(ControleAffichage::Grille, false, pointeurs(docs));
    r.choisir(ContenuLiens::References, pointeurs(docs));
    EXPECT_TRUE(docs[0]->drapeauxAffichage().bPresenceGrille);
    EXPECT_TRUE(test::defauts(parametres(), "DGE").bPresenceGrille);
    EXPECT_FALSE(parametres().affichageDe(DocumentKind("DGE")).bChoixLibelles);
    EXPECT_FALSE(cle("Présence de la grille Diagramme").has_value());
}

// Several changes, then "Annuler": documents, defaults and file as the opening window was; the
// cancel values and flag set; the choice flag kept except by the flowchart.
TEST_F(Dialogues, AnnulerRemetToutCommeALOuverture) {
    for (DocumentKind kind : KINDS) {
        parametres() = Parametres{};
        auto docs = documents(2);
        DrapeauxAffichage depart;
        depart.bPresenceGrille = false;  // the opening window had no grid
        depart.bPropres[0] = false;
        // ReferencesLibelles is written as "2" in the content key.
        definirContenu(depart, ContenuLiens::ReferencesLibelles);
        for (const auto& d : docs) d->definirDrapeauxAffichage(depart);
        // The kind's default matches the opening window, so both are expected back after the
        // cancel.
        definirDefautsAffichage(kind, depart, parametres());

        ReglageAffichage r(kind);
        r.ouvrir(docs[0]->drapeauxAffichage());
        // Grid and rateau are ticked on and every other box off, then References is chosen. The
        // grid, coordinates, links, architecture and content all move away from depart, so
        // "Annuler" has something to undo.
        for (ControleAffichage c : CONTROLES)
            r.cocher(c, c == ControleAffichage::Grille || c == CONTROLE_RATEAU, pointeurs(docs));
        r.choisir(ContenuLiens::References, pointeurs(docs));
        r.annuler(pointeurs(docs));

        const bool choix = kind != DocumentKind("LGM");
        for (const auto& d : docs) {
            DrapeauxAffichage f = d->drapeauxAffichage();
            DrapeauxAffichage attendu = depart;
            // The flags expected are depart's, with only the choice flag replaced by the kind's
            // expected value.
            attendu.bChoixLibelles = choix;
            for (ControleAffichage c : CONTROLES)
                if (controlePresent(kind, c)) {
                    EXPECT_EQ(drapeau(f, c), drapeau(attendu, c));
                }
            EXPECT_EQ(contenu(f), ContenuLiens::ReferencesLibelles);
            EXPECT_EQ(f.bChoixLibelles, choix);
        }
        // "Annuler" marks the kind and stores depart both as its cancel values and as its
        // defaults. It rewrites every box key from depart.
        EXPECT_TRUE(parametresAnnules(kind, parametres()));
        EXPECT_EQ(choixLibelles(kind, parametres()), choix);
        DrapeauxAffichage annulees = valeursAnnulees(kind, parametres());
        DrapeauxAffichage defauts = defautsAffichage(kind, parametres());
        for (ControleAffichage c : CONTROLES) {
            if (!controlePresent(kind, c)) continue;
            EXPECT_EQ(drapeau(annulees, c), drapeau(depart, c));
            EXPECT_EQ(drapeau(defauts, c), drapeau(depart, c));
            EXPECT_EQ(cle(cleAffichage(kind, c)), std::string(drapeau(depart, c) ? "1" : "0")) << cleAffichage(kind, c);
        }
        EXPECT_EQ(contenu(annulees), ContenuLiens::ReferencesLibelles);
        EXPECT_EQ(cle(cleContenu(kind)), std::string("2"));

        // "OK" in a later dialog clears the cancel flag.
        ReglageAffichage ensuite(kind);
        ensuite.ouvrir(docs[0]->drapeauxAffichage());
        // Validating with no change is enough to clear the cancel mark.
        ensuite.valider();
        EXPECT_FALSE(parametresAnnules(kind, parametres()));
    }
}

TEST_F(Dialogues, AnnulerSansLiensEcritZeroEtLaisseLeContenu) {
    auto docs = documents(1);
    DrapeauxAffichage depart;
    depart.bPresenceLiens = false;
    // Links are off with no content, so "Annuler" has links and content to consider.
    definirContenu(depart, ContenuLiens::Aucun);
    docs[0]->definirDrapeauxAffichage(depart);
    ReglageAffichage r(DocumentKind("ABF"));
    r.ouvrir(depart);
    r.cocher(ControleAffichage::Liens, true, pointeurs(docs));
    // The links key goes back to "0" even though the dialog ticked the box on. The content key
    // stays unwritten.
    r.annuler(pointeurs(docs));
    EXPECT_EQ(cle("Présence des liens Arbre"), std::string("0"));
    EXPECT_FALSE(cle("Présence des libellés Arbre").has_value());

    // Links on and no content: the content key is not written either.
    ReglageAffichage r2(DocumentKind("ABF"));
    depart.bPresenceLiens = true;
    // Opened with links on and still no content: the links key becomes "1" while the content key
    // is still not written.
    r2.ouvrir(depart);
    r2.annuler(pointeurs(docs));
    EXPECT_EQ(cle("Présence des liens Arbre"), std::string("1"));
    EXPECT_FALSE(cle("Présence des libellés Arbre").has_value());
}

// The opening window's content is kept even when links are off by default: "Annuler" never
// leaves a window showing links with no content.
TEST_F(Dialogues, AnnulerGardeLeContenuDeLaFenetreQuandLesLiensSontEteintsParDefaut) {
    auto docs = documents(1);
    DrapeauxAffichage fenetre;
    definirContenu(fenetre, ContenuLiens::References);
    docs[0]->definirDrapeauxAffichage(fenetre);
    test::defauts(parametres(), "ABF").bPresenceLiens = false;
    ReglageAffichage r(DocumentKind("ABF"));
    r.ouvrir(fenetre);
    // The window opened with References and the kind's default has links off. The cancel must
    // still restore References.
    r.choisir(ContenuLiens::Libelles, pointeurs(docs));
    r.annuler(pointeurs(docs));
    EXPECT_EQ(contenu(docs[0]->drapeauxAffichage()), ContenuLiens::References);
    // "0" is References, written here, unlike the no-content case, where nothing is written.
    EXPECT_EQ(cle("Présence des libellés Arbre"), std::string("0"));
}

TEST_F(Dialogues, NouvelleFenetreEtOuvertureApresAnnuler) {
    Parametres& p = parametres();
    test::defauts(p, "DGE").bPresenceCoordonnees = true;
    // Cancel values that differ from the defaults: coordinates off where the default has them on.
    test::annules(p, "DGE").bPresenceCoordonnees = false;
    test::annules(p, "DGE").bPresenceReferences = true;
    test::annules(p, "DGE").bPresenceLibelles = false;
    // Not marked: the defaults.
    EXPECT_TRUE(test::defauts(parametresNouvelleFenetre(DocumentKind("DGE"), p), "DGE").bPresenceCoordonnees);
    // Marked: the cancel values, for that kind only.
    p.affichageDe(DocumentKind("DGE")).bParametresAnnules = true;
    // A cancel value for the tree, which is not marked and so must not reach a new tree window.
    test::annules(p, "ABF").bPresenceCoordonnees = false;
    // The result is a separate Parametres, checked against p.
    const Parametres n = parametresNouvelleFenetre(DocumentKind("DGE"), p);
    EXPECT_FALSE(test::defauts(n, "DGE").bPresenceCoordonnees);
    EXPECT_TRUE(test::defauts(n, "DGE").bPresenceReferences);
    EXPECT_FALSE(test::defauts(n, "DGE").bPresenceLibelles);
    EXPECT_TRUE(test::defauts(parametresNouvelleFenetre(DocumentKind("ABF"), p), "ABF").bPresenceCoordonnees);
    EXPECT_TRUE(test::defauts(p, "DGE").bPresenceCoordonnees);  // the values themselves are not touched

    // Opening the dialog while marked makes the cancel values the defaults.
    ReglageAffichage r(DocumentKind("DGE"));
    // ouvrir returns the defaults. With the mark set, it first copies the cancel values into p's
    // defaults, so coordinates are now off in p too. References on and labels off give the content
    // References.
    const DrapeauxAffichage defauts = r.ouvrir(DrapeauxAffichage{});
    EXPECT_FALSE(defauts.bPresenceCoordonnees);
    EXPECT_FALSE(test::defauts(p, "DGE").bPresenceCoordonnees);
    EXPECT_EQ(contenu(defauts), ContenuLiens::References);
}
