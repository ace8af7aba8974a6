// Where references lead, without a window: full addresses composed against a folder address,
// the folder of a document opened from the disk, names found on the disk whatever their letter
// case, what the viewer does with an address, the visited marks, and what the tree gives the
// description and properties dialogs.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Messages.h"
#include "arbre/DocumentArbre.h"
#include "navigation/Acces.h"
#include "navigation/Adresse.h"
#include "navigation/Visites.h"
#include "platform/Export.h"

using namespace orv;

namespace {

const std::string RENVOIS = std::string(ORV_FIXTURES) + "/navigation/renvois.abf";

// Creates a file (and its folders) under a temporary folder; returns its path.
QString creer(const QTemporaryDir& dossier, const QString& nom, const QByteArray& contenu = "contenu\n") {
    const QString chemin = dossier.filePath(nom);
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    f.write(contenu);
    return chemin;
}

std::string octets(const QString& chemin) { return QFile::encodeName(chemin).toStdString(); }

// A tree read as the viewer reads it.
struct ArbreLu {
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    DocumentArbre document;
    bool lu = false;
    explicit ArbreLu(const std::string& chemin) { lu = document.ouvrir(chemin, *mesure).ok; }
    std::int32_t mission(const std::string& libelle) const {
        for (std::int32_t i = 1; i <= document.arbre.tMissions.taille(); ++i)
            if (document.arbre.tMissions[i].strLibelle == libelle) return i;
        return 0;
    }
    Survol survol(const std::string& libelle) const {
        Survol s;
        s.element = mission(libelle);
        s.sorte = SORTE_MISSION;
        return s;
    }
};

std::vector<std::string> codes(const std::vector<LigneReference>& lignes) {
    std::vector<std::string> r;
    for (const LigneReference& l : lignes) r.push_back(l.reference.strReference + (l.surlignee ? "*" : ""));
    return r;
}

}  // namespace

// ---- Full addresses ---------------------------------------------------------------------------

TEST(Adresse, CompositionDesAdressesCompletes) {
    struct Cas {
        const char* cible;
        const char* chemin;
        bool compose;
        const char* adresse;
    };
    const Cas cas[] = {
        // The folder address loses its scheme; every ".." climbs one folder; "|" becomes ":".
        {"../../PLANS/P1.LGM", "file:///C|/Projets/Lot1/Docs/", true, "C:/Projets/PLANS/P1.LGM"},
        {"A.DGE", "http://h/site/docs/", true, "h/site/docs/A.DGE"},
        {"A|B", "X/", true, "X/A:B"},
        {"..", "/a/b/", true, "/a/"},
        {"..\\A.LGM", "/x/y/", true, "/x/A.LGM"},
        // Climbing above the folder address: not followed.
        {"../A.LGM", "X/", false, ""},
        {"../A.LGM", "/", false, ""},
        {"../../../A.LGM", "/a/b/", false, ""},
        // Without a folder address each ".." goes without effect.
        {"../A.LGM", "", true, "A.LGM"},
        {"A.LGM", "", true, "A.LGM"},
        // A document opened from the disk: its own folder.
        {"COMMANDES/CYCLE.LGM", "/home/u/docs/", true, "/home/u/docs/COMMANDES/CYCLE.LGM"},
        {"../QUALITE/M.DOC", "/home/u/docs/", true, "/home/u/QUALITE/M.DOC"},
        {"../../A.ABF", "/home/u/docs/", true, "/home/A.ABF"},
        // Absolute targets stand as they are, whatever the folder address.
        {"HTTP://H/P.HTML", "/home/u/", true, "HTTP://H/P.HTML"},
        {"MAILTO:A@B.FR", "file:///C|/X/", true, "MAILTO:A@B.FR"},
        {"/SRV/A.LGM", "/home/u/", true, "/SRV/A.LGM"},
        {"C|/DOCS/A.LGM", "/home/u/", true, "C:/DOCS/A.LGM"},
    };
    for (const Cas& c : cas) {
        std::string adresse = "inchangée";
        EXPECT_EQ(GES_EtablirURLComplet(c.cible, c.chemin, adresse), c.compose) << c.cible << " | " << c.chemin;
        EXPECT_EQ(adresse, c.compose ? c.adresse : "inchangée") << c.cible << " | " << c.chemin;
    }
    EXPECT_TRUE(estAdresseAbsolue("https://x"));
    EXPECT_TRUE(estAdresseAbsolue("\\\\SERVEUR\\A.LGM"));
    EXPECT_FALSE(estAdresseAbsolue("SOUS/A.LGM"));
    EXPECT_FALSE(estAdresseAbsolue("../A.LGM"));
}

TEST(Adresse, DossierDUnDocumentOuvertDepuisLeDisque) {
    EXPECT_EQ(dossierDocument("/a/b/../c/x.abf"), "/a/c/");
    EXPECT_EQ(dossierDocument("/x.abf"), "/");
    EXPECT_EQ(dossierDocument("x.abf"), octets(QDir::currentPath()) + "/");
    EXPECT_EQ(dossierDocument("/d/Mon dossier/é.abf"), "/d/Mon dossier/");
}

TEST(Adresse, NomsRetrouvesSansEgardALaCasse) {
    QTemporaryDir d;
    const QString cycle = creer(d, "Commandes/Cycle-commande.lgm");
    const QString reclamations = creer(d, "Clients/Réclamations.abf");
    const QString minuscule = creer(d, "Deux/a.lgm");
    const QString majuscule = creer(d, "Deux/A.LGM");
    const QString racine = QDir::cleanPath(d.path());
    ResolveurSansCasse r;
    EXPECT_EQ(r.resoudre(racine + "/COMMANDES/CYCLE-COMMANDE.LGM"), cycle);
    EXPECT_EQ(r.resoudre(racine + "/CLIENTS/RÉCLAMATIONS.ABF"), reclamations);
    EXPECT_EQ(r.resoudre(racine + "/commandes/./x/../CYCLE-COMMANDE.LGM"), cycle);
    // Written as it exists: taken as it is, even when another name differs only by case.
    EXPECT_EQ(r.resoudre(majuscule), majuscule);
    EXPECT_EQ(r.resoudre(minuscule), minuscule);
    // Two names match: neither is taken.
    EXPECT_EQ(r.resoudre(racine + "/DEUX/a.LGM"), std::nullopt);
    EXPECT_EQ(r.resoudre(racine + "/COMMANDES/ABSENT.LGM"), std::nullopt);
    EXPECT_EQ(r.resoudre("COMMANDES/CYCLE-COMMANDE.LGM"), std::nullopt);  // relative: never looked up
    // A file that appears later in a folder already listed is still found as written.
    const QString tardif = creer(d, "Commandes/tardif.lgm");
    EXPECT_EQ(r.resoudre(tardif), tardif);
}

TEST(Adresse, CeQueDevientChaqueAdresse) {
    QTemporaryDir d;
    creer(d, "Commandes/Cycle-commande.lgm");
    const QString notes = creer(d, "notes.txt");
    const QString cible = creer(d, "Sous/cible.abf");
    const QString script = creer(d, "lance.sh", "#!/bin/sh\necho bonjour\n");
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    creer(d, "Lanceur.desktop", "[Desktop Entry]\nType=Application\nExec=xterm\n");
    creer(d, "Dossier.abf/rien.txt");
    const std::string dossier = octets(QDir::cleanPath(d.path())) + "/";

    struct Cas {
        std::string cible;
        ActionAdresse action;
        bool locale;
        bool existe;
        std::string adresse;  // empty: not checked
    };
    const std::vector<Cas> cas = {
        {"COMMANDES/CYCLE-COMMANDE.LGM", ActionAdresse::Visionneuse, true, true, dossier + "Commandes/Cycle-commande.lgm"},
        {"SOUS\\CIBLE.ABF", ActionAdresse::Visionneuse, true, true, octets(cible)},
        {"NOTES.TXT", ActionAdresse::Ouvreur, true, true, octets(notes)},
        {"file://" + octets(notes), ActionAdresse::Ouvreur, true, true, octets(notes)},
        {"MANQUE.LGM", ActionAdresse::Visionneuse, true, false, dossier + "MANQUE.LGM"},
        {"MANQUE.DOC", ActionAdresse::Ouvreur, true, false, dossier + "MANQUE.DOC"},
        {"DOSSIER.ABF", ActionAdresse::Ouvreur, true, true, dossier + "Dossier.abf"},
        {"HTTP://EXEMPLE.FR/A.HTML", ActionAdresse::Ouvreur, false, false, "HTTP://EXEMPLE.FR/A.HTML"},
        {"https://exemple.fr", ActionAdresse::Ouvreur, false, false, ""},
        {"FTP://EXEMPLE.FR/F", ActionAdresse::Ouvreur, false, false, ""},
        {"MAILTO:QUI@EXEMPLE.FR", ActionAdresse::Ouvreur, false, false, ""},
        // Programs and launchers, other schemes, Windows drives: never handed on.
        {"LANCE.SH", ActionAdresse::Aucune, true, true, ""},
        {"LANCEUR.DESKTOP", ActionAdresse::Aucune, true, true, ""},
        {"JAVASCRIPT:ALERT(1)", ActionAdresse::Aucune, false, false, ""},
        {"SMB://SERVEUR/PARTAGE/A.LGM", ActionAdresse::Aucune, false, false, ""},
        {"C|/DOCS/A.LGM", ActionAdresse::Aucune, false, false, "C:/DOCS/A.LGM"},
        {"", ActionAdresse::Aucune, false, false, ""},
    };
    ResolveurSansCasse disque;
    for (const Cas& c : cas) {
        const Destination r = destinationReference(c.cible, dossier, &disque);
        EXPECT_EQ(r.action, c.action) << c.cible;
        EXPECT_EQ(r.locale, c.locale) << c.cible;
        EXPECT_EQ(r.existe, c.existe) << c.cible;
        if (!c.adresse.empty()) {
            EXPECT_EQ(r.adresse, c.adresse) << c.cible;
        }
    }
    EXPECT_TRUE(destinationReference("LANCE.SH", dossier).refusee);
    // Climbing above the root, or a relative address without a folder: nothing, never the
    // viewer's working folder.
    EXPECT_FALSE(destinationReference("../../../../../../../../../../../../../../../../A.LGM", dossier).composee);
    const Destination sansDossier = destinationReference("NOTES.TXT", "");
    EXPECT_TRUE(sansDossier.composee);
    EXPECT_EQ(sansDossier.action, ActionAdresse::Aucune);
    EXPECT_FALSE(sansDossier.locale);
    EXPECT_STREQ(nomAction(ActionAdresse::Visionneuse), "viewer");
    EXPECT_STREQ(nomAction(ActionAdresse::Ouvreur), "ouvreur");
    EXPECT_STREQ(nomAction(ActionAdresse::Aucune), "aucune");
}

// ---- Visited marks ------------------------------------------------------------------------------

TEST(Visites, UneReferenceEstVisiteeQuandSonAdresseSEcritCommeCelleDeLaVisite) {
    const Visite v{"Y/A.LGM", "C|/X/"};
    EXPECT_TRUE(referenceVisitee("C|/X/Y/", "A.LGM", v));
    EXPECT_TRUE(referenceVisitee("C|/X/", "Y/A.LGM", v));
    EXPECT_TRUE(referenceVisitee("c|/x/y/", "a.lgm", v));
    EXPECT_FALSE(referenceVisitee("C|/X/Z/", "../Y/A.LGM", v));  // the texts differ
    EXPECT_FALSE(referenceVisitee("C|/X/", "Y/B.LGM", v));
    EXPECT_FALSE(referenceVisitee("C|/X/Y/", "", v));
    EXPECT_TRUE(referenceVisitee("/d/", "ÉTÉ.LGM", {"été.lgm", "/d/"}));
    // An absolute target is the same place from every folder.
    EXPECT_TRUE(referenceVisitee("/autre/", "http://h/a.html", {"HTTP://H/A.HTML", "/d/"}));
}

TEST(Visites, LaListeGardeChaqueVisiteDansLOrdre) {
    viderVisites();
    ajouterVisite({"A.LGM", "/d/"});
    ajouterVisite({"A.LGM", "/d/"});
    ajouterVisite({"B.LGM", "/e/"});
    ASSERT_EQ(listeVisites().size(), 3u);
    EXPECT_EQ(listeVisites()[1].cible, "A.LGM");
    EXPECT_EQ(listeVisites()[2].chemin, "/e/");
    viderVisites();
    EXPECT_TRUE(listeVisites().empty());
}

TEST(Visites, LesMarquesDesMissionsSuiventLesVisites) {
    ArbreLu a(RENVOIS);
    ASSERT_TRUE(a.lu);
    const std::string dossier = "/docs/";
    // A visit from a parent folder to the same file marks the reference once.
    EXPECT_TRUE(marquerVisite(a.document, dossier, {"DOCS/SOUS/CIBLE.ABF", "/"}));
    EXPECT_FALSE(marquerVisite(a.document, dossier, {"DOCS/SOUS/CIBLE.ABF", "/"}));
    const Mission& une = a.document.arbre.tMissions[a.mission("Une seule")];
    EXPECT_TRUE(une.tReferences[1].bDejaVisite);
    // Every other reference of the missions stays unvisited.
    int marquees = 0;
    for (const Mission& m : a.document.arbre.tMissions)
        for (const Reference& r : m.tReferences) marquees += r.bDejaVisite;
    EXPECT_EQ(marquees, 1);
    // The title block's references are not marked by visits.
    EXPECT_FALSE(marquerVisite(a.document, dossier, {"HTTP://EXEMPLE.FR/DOCUMENT.HTML", dossier}));
    for (const Reference& r : a.document.arbre.tURLArbre) EXPECT_FALSE(r.bDejaVisite);
}

// ---- What the tree gives the dialogs and the link checker -------------------------------------------

TEST(DescriptionArbre, UneMissionDecriteAvecSaReferencePrincipaleEnTete) {
    ArbreLu a(RENVOIS);
    ASSERT_TRUE(a.lu);
    // The main reference is the third once the list is sorted.
    ASSERT_EQ(a.document.arbre.tMissions[a.mission("Quatre")].lIndiceLogigrammePrincipal, 3);
    const std::optional<DescriptionElement> d = a.document.description(a.survol("Quatre"));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->procedure, "EtablirDescription");
    EXPECT_EQ(d->titre, "Description Mission");
    EXPECT_EQ(d->titreOnglet, "Mission");
    EXPECT_EQ(d->disposition, DescriptionElement::Disposition::Libelle);
    EXPECT_EQ(d->libelle, "Quatre");
    EXPECT_EQ(codes(d->lignes), (std::vector<std::string>{"L-2*", "A-1", "D-1", "W-1"}));
    EXPECT_TRUE(d->ongletLiens);
    EXPECT_TRUE(d->ligneActive);

    const std::optional<DescriptionElement> une = a.document.description(a.survol("Une seule"));
    ASSERT_TRUE(une.has_value());
    EXPECT_EQ(une->commentaire, "Une mission qui mène au détail.");
    EXPECT_EQ(codes(une->lignes), (std::vector<std::string>{"L-1*"}));
    // Without references the "Liens" tab goes.
    const std::optional<DescriptionElement> sans = a.document.description(a.survol("Sans renvoi"));
    ASSERT_TRUE(sans.has_value());
    EXPECT_FALSE(sans->ongletLiens);
    EXPECT_TRUE(sans->lignes.empty());
    // Without a main reference, the list order, nothing highlighted.
    EXPECT_EQ(codes(a.document.description(a.survol("Sans cible"))->lignes), (std::vector<std::string>{"X-1", "X-2"}));
    // Nothing under the pointer, or a mission that does not exist: no description.
    EXPECT_FALSE(a.document.description(Survol{}).has_value());
    Survol horsListe = a.survol("Quatre");
    horsListe.element = 99;
    EXPECT_FALSE(a.document.description(horsListe).has_value());
}

TEST(DescriptionArbre, UnClicSurUneMissionAPlusieursCiblesOuvreSaDescription) {
    ArbreLu a(RENVOIS);
    ASSERT_TRUE(a.lu);
    EXPECT_TRUE(a.document.cliquer(a.survol("Quatre"), false).description);
    // Two references without targets, or none: the click does nothing.
    EXPECT_FALSE(a.document.cliquer(a.survol("Sans cible"), false).description);
    EXPECT_FALSE(a.document.cliquer(a.survol("Sans renvoi"), false).description);
    // One target: the click follows it.
    Survol une = a.survol("Une seule");
    une.cible = "SOUS/CIBLE.ABF";
    const ResultatClic r = a.document.cliquer(une, false);
    EXPECT_EQ(r.cible, "SOUS/CIBLE.ABF");
    EXPECT_FALSE(r.description);
}

TEST(DescriptionArbre, ProprietesEtListeDesReferences) {
    ArbreLu a(RENVOIS);
    ASSERT_TRUE(a.lu);
    const std::optional<ProprietesDocument> p = a.document.proprietes();
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->libelle, "Renvois");
    EXPECT_EQ(p->reference, "AF-NAV");
    EXPECT_EQ(p->revision, "B");
    EXPECT_EQ(p->commentaire, "Commentaire du document,\r\nsur deux lignes.");
    ASSERT_EQ(p->references.taille(), 2);
    EXPECT_EQ(p->references[2].strFichier, "HTTP://EXEMPLE.FR/DOCUMENT.HTML");

    std::vector<std::string> vues;
    a.document.listerReferences([&](const ReferenceElement& e) {
        vues.push_back(e.sorte + " " + std::to_string(e.indice) + " " + e.reference->strReference +
                       (e.visite ? "" : " (sans marque)"));
    });
    const std::vector<std::string> attendues = {
        "document 0 N-DOC (sans marque)", "document 0 W-DOC (sans marque)", "Mission 2 L-1", "Mission 3 A-1",
        "Mission 3 D-1", "Mission 3 L-2", "Mission 3 W-1", "Mission 4 X-1", "Mission 4 X-2"};
    EXPECT_EQ(vues, attendues);
}

TEST(DescriptionArbre, LignesDesAutresSortesDElements) {
    ListeReferences l;
    auto ajouter = [&](const char* type, const char* lien, const char* code) {
        Reference r;
        r.strType = type;
        r.strLien = lien;
        r.strReference = code;
        r.strFichier = code;
        l.ajouter(r);
    };
    ajouter("ARBRE", "", "A");
    ajouter("LOGIGRAMME", "PRINCIPAL", "P1");
    ajouter("LOGIGRAMME", "SECONDAIRE", "S");
    ajouter("LOGIGRAMME", "PRINCIPAL", "P2");
    ajouter("logigramme", "PRINCIPAL", "p");  // exact comparisons
    // A process: every main flowchart reference first, each highlighted.
    EXPECT_EQ(codes(lignesPrincipalesDabord(l)), (std::vector<std::string>{"P1*", "P2*", "A", "S", "p"}));
    // A connector: all highlighted; an actor or a task: none.
    EXPECT_EQ(codes(lignesReferences(l, true)), (std::vector<std::string>{"A*", "P1*", "S*", "P2*", "p*"}));
    EXPECT_EQ(codes(lignesReferences(l, false)), (std::vector<std::string>{"A", "P1", "S", "P2", "p"}));
    // A mission: only its main reference (the first) leads.
    EXPECT_EQ(codes(lignesAvecPrincipale(l, 2)), (std::vector<std::string>{"P1*", "A", "S", "P2", "p"}));
    EXPECT_EQ(codes(lignesAvecPrincipale(l, 0)), (std::vector<std::string>{"A", "P1", "S", "P2", "p"}));
    EXPECT_EQ(codes(lignesAvecPrincipale(l, 9)), (std::vector<std::string>{"A", "P1", "S", "P2", "p"}));
}

TEST(DescriptionArbre, LeSousMenuDAccesDesigneSesReferences) {
    // Main reference 2 of four: item 1 follows 2, then a separator, then 1, 3 and 4.
    ListeReferences l(4);
    std::vector<std::int32_t> references;
    for (const ElementMenu& e : elementsMenuAcces(l, 2)) references.push_back(e.reference);
    EXPECT_EQ(references, (std::vector<std::int32_t>{2, 0, 1, 3, 4}));
    references.clear();
    for (const ElementMenu& e : elementsMenuAcces(l, 0)) references.push_back(e.reference);
    EXPECT_EQ(references, (std::vector<std::int32_t>{1, 2, 3, 4}));
}
