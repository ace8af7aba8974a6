// Where references lead, without a window: full addresses composed against a folder address,
// the folder of a document opened from the disk, names found on the disk whatever their letter
// case, what the viewer does with an address, the visited marks, and what the tree gives the
// description and properties dialogs.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Messages.h"
#include "arbre/DocumentArbre.h"
#include "diagramme/DocumentDiagramme.h"
#include "logigramme/DocumentLogigramme.h"
#include "navigation/Acces.h"
#include "navigation/Adresse.h"
#include "navigation/Visites.h"
#include "platform/Export.h"
#include "platform/Ouvreur.h"

using namespace orv;

namespace {

const std::string RENVOIS = std::string(ORV_FIXTURES) + "/navigation/renvois.abf";
const std::string EXEMPLE_DGE = std::string(ORV_EXEMPLES) + "/Traitement des commandes.dge";
const std::string EXEMPLE_LGM = std::string(ORV_EXEMPLES) + "/commandes/Cycle-commande.lgm";
const std::string EXEMPLE_LGM_V1 = std::string(ORV_EXEMPLES) + "/finances/Facturation.lgm";

// A document of any kind read as the viewer reads it.
template <class Document>
struct Lu {
    // The measuring surface is built before the constructor body runs and lives as long as the
    // wrapper, since ouvrir receives it by reference; member order also destroys the document
    // before the surface.
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    Document document;
    bool lu = false;
    // Only the ok flag of ouvrir's result is kept; each test asserts it first, so a fixture that
    // fails to load stops the test before any table index is used.
    explicit Lu(const std::string& chemin) { lu = document.ouvrir(chemin, *mesure).ok; }
};

// Builds a hover target from a kind constant and an element index, 1-based like the document
// tables; every other Survol field keeps its default, so no reference target is set.
Survol element(int sorte, std::int32_t indice) {
    Survol s;
    s.sorte = sorte;
    s.element = indice;
    return s;
}

// Creates a file (and its folders) under a temporary folder; returns its path.
QString creer(const QTemporaryDir& dossier, const QString& nom, const QByteArray& contenu = "contenu\n") {
    // Parent folders are made first, so a nested name such as "Commandes/Cycle-commande.lgm" needs
    // one call; f is closed when it goes out of scope, before the path is returned, so callers
    // find the whole content written.
    const QString chemin = dossier.filePath(nom);
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    f.write(contenu);
    return chemin;
}

// Gives the local 8-bit file-name bytes of a Qt path, the form the navigation functions take and
// return, so comparisons with their std::string results also hold for accented names.
std::string octets(const QString& chemin) { return QFile::encodeName(chemin).toStdString(); }

// A tree read as the viewer reads it.
struct ArbreLu {
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    DocumentArbre document;
    bool lu = false;
    explicit ArbreLu(const std::string& chemin) { lu = document.ouvrir(chemin, *mesure).ok; }
    // Returns the 1-based index of the first mission whose label matches exactly, or 0 when none
    // does; that 0 then reaches survol, so description and cliquer see a missing element.
    std::int32_t mission(const std::string& libelle) const {
        for (std::int32_t i = 1; i <= document.arbre.tMissions.taille(); ++i)
            if (document.arbre.tMissions[i].strLibelle == libelle) return i;
        return 0;
    }
    // Hover target on a mission found by label; an unknown label leaves the element at 0.
    Survol survol(const std::string& libelle) const {
        Survol s;
        s.element = mission(libelle);
        s.sorte = SORTE_MISSION;
        return s;
    }
};

// Writes each line as its reference code, with a trailing "*" when highlighted, so a single vector
// comparison checks both order and highlighting, e.g. {"L-2*", "A-1"}.
std::vector<std::string> codes(const std::vector<LigneReference>& lignes) {
    std::vector<std::string> r;
    for (const LigneReference& l : lignes) r.push_back(l.reference.strReference + (l.surlignee ? "*" : ""));
    return r;
}

}  // namespace

// ---- Full addresses ---------------------------------------------------------------------------

TEST(Adresse, CompositionDesAdressesCompletes) {
    // One case per row: the reference target, the folder address, whether composition succeeds,
    // and the address expected when it does.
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
        // "|" in the names of a folder of the disk stays: only the target's becomes ":".
        {"A.ABF", "/home/u/dossier|a/", true, "/home/u/dossier|a/A.ABF"},
        {"../B|C.LGM", "/home/u/dossier|a/sous|b/", true, "/home/u/dossier|a/B:C.LGM"},
        {"A.ABF", "file:///C|/dossier|a/", true, "C:/dossier:a/A.ABF"},
    };
    for (const Cas& c : cas) {
        // Preset to a marker, so a refused composition is shown to leave the output as it was
        // rather than clearing or half-writing it.
        std::string adresse = "inchangée";
        EXPECT_EQ(GES_EtablirURLComplet(c.cible, c.chemin, adresse), c.compose) << c.cible << " | " << c.chemin;
        EXPECT_EQ(adresse, c.compose ? c.adresse : "inchangée") << c.cible << " | " << c.chemin;
    }
    // estAdresseAbsolue accepts a scheme or a path opening with two backslashes; plain relative
    // names and names that climb with ".." are not absolute.
    EXPECT_TRUE(estAdresseAbsolue("https://x"));
    EXPECT_TRUE(estAdresseAbsolue("\\\\SERVEUR\\A.LGM"));
    EXPECT_FALSE(estAdresseAbsolue("SOUS/A.LGM"));
    EXPECT_FALSE(estAdresseAbsolue("../A.LGM"));
}

TEST(Adresse, DossierDUnDocumentOuvertDepuisLeDisque) {
    // The "..", here after b, is folded away and a trailing slash is kept: "/a/b/../c/x.abf" gives
    // "/a/c/"; a bare name takes the current working folder, and spaces and accents pass
    // unchanged.
    EXPECT_EQ(dossierDocument("/a/b/../c/x.abf"), "/a/c/");
    EXPECT_EQ(dossierDocument("/x.abf"), "/");
    EXPECT_EQ(dossierDocument("x.abf"), octets(QDir::currentPath()) + "/");
    EXPECT_EQ(dossierDocument("/d/Mon dossier/é.abf"), "/d/Mon dossier/");
}

TEST(Adresse, NomsRetrouvesSansEgardALaCasse) {
    QTemporaryDir d;
    const QString cycle = creer(d, "Commandes/Cycle-commande.lgm");
    const QString reclamations = creer(d, "Clients/Réclamations.abf");
    // Deux holds two names that differ only by letter case, so a lookup there that ignores case
    // finds two candidates.
    const QString minuscule = creer(d, "Deux/a.lgm");
    const QString majuscule = creer(d, "Deux/A.LGM");
    const QString racine = QDir::cleanPath(d.path());
    ResolveurSansCasse r;
    // Each segment is matched ignoring case: COMMANDES finds Commandes and CYCLE-COMMANDE.LGM
    // finds Cycle-commande.lgm; in RÉCLAMATIONS the accented capital É also matches é.
    EXPECT_EQ(r.resoudre(racine + "/COMMANDES/CYCLE-COMMANDE.LGM"), cycle);
    EXPECT_EQ(r.resoudre(racine + "/CLIENTS/RÉCLAMATIONS.ABF"), reclamations);
    // The "." and "x/.." segments are folded away before the lookup; the folder x does not exist,
    // and the result still comes out as cycle.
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
    // tardif is created after r has already looked up paths under Commandes, and it is given with
    // its exact case.
    EXPECT_EQ(r.resoudre(tardif), tardif);
}

TEST(Adresse, CeQueDevientChaqueAdresse) {
    QTemporaryDir d;
    creer(d, "Commandes/Cycle-commande.lgm");
    const QString notes = creer(d, "notes.txt");
    const QString cible = creer(d, "Sous/cible.abf");
    const QString script = creer(d, "lance.sh", "#!/bin/sh\necho bonjour\n");
    // lance.sh gets its owner execute bit and Lanceur.desktop is a launcher; both exist on the
    // disk, yet the table below expects no action for either.
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    creer(d, "Lanceur.desktop", "[Desktop Entry]\nType=Application\nExec=xterm\n");
    // Dossier.abf is a folder whose name carries a viewer extension; the table expects it handed
    // to the opener, not the viewer.
    creer(d, "Dossier.abf/rien.txt");
    // The trailing slash matches the form dossierDocument returns, so the folder plus a target
    // gives a full path.
    const std::string dossier = octets(QDir::cleanPath(d.path())) + "/";

    struct Cas {
        std::string cible;
        ActionAdresse action;
        bool locale;
        bool existe;
        std::string adresse;  // empty: not checked
    };
    // Targets that exist expect the disk's own case in adresse, as in
    // Commandes/Cycle-commande.lgm, showing that the resolver was consulted; missing ones keep the
    // composed case, as in dossier + "MANQUE.LGM". In these cases .LGM and .ABF files go to the
    // viewer and other files to the opener; "C|/" becomes "C:/" yet gets no action.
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
        // An empty expected address skips this check, so the schemes whose address form is not
        // fixed here are checked on action and flags only.
        if (!c.adresse.empty()) {
            EXPECT_EQ(r.adresse, c.adresse) << c.cible;
        }
    }
    // Called without the resolver, LANCE.SH still comes out refused.
    EXPECT_TRUE(destinationReference("LANCE.SH", dossier).refusee);
    // Climbing above the root, or a relative address without a folder: nothing, never the
    // viewer's working folder.
    EXPECT_FALSE(destinationReference("../../../../../../../../../../../../../../../../A.LGM", dossier).composee);
    // With an empty folder the relative name still composes, but it is neither local nor acted on,
    // so nothing is looked up in the working folder.
    const Destination sansDossier = destinationReference("NOTES.TXT", "");
    EXPECT_TRUE(sansDossier.composee);
    EXPECT_EQ(sansDossier.action, ActionAdresse::Aucune);
    EXPECT_FALSE(sansDossier.locale);
    // nomAction gives each action a fixed name: "viewer" for the viewer, "ouvreur" and "aucune"
    // for the other two.
    EXPECT_STREQ(nomAction(ActionAdresse::Visionneuse), "viewer");
    EXPECT_STREQ(nomAction(ActionAdresse::Ouvreur), "ouvreur");
    EXPECT_STREQ(nomAction(ActionAdresse::Aucune), "aucune");
}

// ---- Visited marks ------------------------------------------------------------------------------

TEST(Visites, UneReferenceEstVisiteeQuandSonAdresseSEcritCommeCelleDeLaVisite) {
    // A visit keeps a target and the folder it was composed against; a reference counts as visited
    // when its folder plus target gives the same text ignoring case, so "C|/X/" + "Y/A.LGM"
    // matches "C|/X/Y/" + "A.LGM".
    const Visite v{"Y/A.LGM", "C|/X/"};
    EXPECT_TRUE(referenceVisitee("C|/X/Y/", "A.LGM", v));
    EXPECT_TRUE(referenceVisitee("C|/X/", "Y/A.LGM", v));
    EXPECT_TRUE(referenceVisitee("c|/x/y/", "a.lgm", v));
    // The comparison does not fold "..": "C|/X/Z/../Y/A.LGM" is a different text from
    // "C|/X/Y/A.LGM".
    EXPECT_FALSE(referenceVisitee("C|/X/Z/", "../Y/A.LGM", v));  // the texts differ
    EXPECT_FALSE(referenceVisitee("C|/X/", "Y/B.LGM", v));
    // An empty target never matches, even when the folder alone equals part of the visit's
    // address.
    EXPECT_FALSE(referenceVisitee("C|/X/Y/", "", v));
    // Case folding covers accented capitals: ÉTÉ matches été.
    EXPECT_TRUE(referenceVisitee("/d/", "ÉTÉ.LGM", {"été.lgm", "/d/"}));
    // An absolute target is the same place from every folder.
    EXPECT_TRUE(referenceVisitee("/autre/", "http://h/a.html", {"HTTP://H/A.HTML", "/d/"}));
}

TEST(Visites, LaListeGardeChaqueVisiteDansLOrdre) {
    // The list is shared by the whole program, so it is emptied before and after, keeping these
    // entries out of other tests; repeats are kept, and three adds give three entries.
    viderVisites();
    ajouterVisite({"A.LGM", "/d/"});
    ajouterVisite({"A.LGM", "/d/"});
    ajouterVisite({"B.LGM", "/e/"});
    ASSERT_EQ(listeVisites().size(), 3u);
    // listeVisites is indexed from 0, unlike the 1-based document tables: [1] is the second,
    // repeated entry.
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
    // bDejaVisite adds 0 or 1 per reference across every mission, so the total proves that exactly
    // one reference was marked.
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
    // ligneActive is set for a mission; the process description below has it cleared.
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
    // Index 99 lies past the mission table, so description returns nothing instead of reading past
    // its end.
    horsListe.element = 99;
    EXPECT_FALSE(a.document.description(horsListe).has_value());
}

TEST(DescriptionArbre, UnClicSurUneMissionAPlusieursCiblesOuvreSaDescription) {
    ArbreLu a(RENVOIS);
    ASSERT_TRUE(a.lu);
    // A mission with four references asks for its description instead of following any one of
    // them.
    EXPECT_TRUE(a.document.cliquer(a.survol("Quatre"), false).description);
    // Two references without targets, or none: the click does nothing.
    EXPECT_FALSE(a.document.cliquer(a.survol("Sans cible"), false).description);
    EXPECT_FALSE(a.document.cliquer(a.survol("Sans renvoi"), false).description);
    // One target: the click follows it.
    Survol une = a.survol("Une seule");
    // The single reference's target is supplied on the hover, as the viewer fills it; the click
    // returns it as cible and opens no description.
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
    // The comment keeps its CRLF line break as the document stores it.
    EXPECT_EQ(p->commentaire, "Commentaire du document,\r\nsur deux lignes.");
    // references is 1-based like the tables: entry 2 is the HTTP address.
    ASSERT_EQ(p->references.taille(), 2);
    EXPECT_EQ(p->references[2].strFichier, "HTTP://EXEMPLE.FR/DOCUMENT.HTML");

    std::vector<std::string> vues;
    // Each entry is formatted as kind, index and code; a null visite pointer appends "(sans
    // marque)".
    a.document.listerReferences([&](const ReferenceElement& e) {
        vues.push_back(e.sorte + " " + std::to_string(e.indice) + " " + e.reference->strReference +
                       (e.visite ? "" : " (sans marque)"));
    });
    // Title-block entries come first with index 0 and no mark, then missions by index; within
    // Quatre the order is A-1, D-1, L-2, W-1, the sorted list, whereas its description puts L-2
    // first.
    const std::vector<std::string> attendues = {
        "document 0 N-DOC (sans marque)", "document 0 W-DOC (sans marque)", "Mission 2 L-1", "Mission 3 A-1",
        "Mission 3 D-1", "Mission 3 L-2", "Mission 3 W-1", "Mission 4 X-1", "Mission 4 X-2"};
    EXPECT_EQ(vues, attendues);
}

TEST(DescriptionArbre, LignesDesAutresSortesDElements) {
    // Five references that differ in type and link; the lowercase "logigramme" entry is not
    // counted as a main flowchart reference, since the comparisons are exact.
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
    // With false every line keeps file order and none is highlighted.
    EXPECT_EQ(codes(lignesReferences(l, false)), (std::vector<std::string>{"A", "P1", "S", "P2", "p"}));
    // A mission: only its main reference (the first) leads.
    EXPECT_EQ(codes(lignesAvecPrincipale(l, 2)), (std::vector<std::string>{"P1*", "A", "S", "P2", "p"}));
    // 0 names no main reference and 9 lies past the five entries; in both cases every line stays
    // plain, in file order.
    EXPECT_EQ(codes(lignesAvecPrincipale(l, 0)), (std::vector<std::string>{"A", "P1", "S", "P2", "p"}));
    EXPECT_EQ(codes(lignesAvecPrincipale(l, 9)), (std::vector<std::string>{"A", "P1", "S", "P2", "p"}));
}

TEST(DescriptionArbre, LeSousMenuDAccesDesigneSesReferences) {
    // Main reference 2 of four: item 1 follows 2, then a separator, then 1, 3 and 4.
    ListeReferences l(4);
    // In the expected vectors below, reference 0 is the separator item.
    std::vector<std::int32_t> references;
    for (const ElementMenu& e : elementsMenuAcces(l, 2)) references.push_back(e.reference);
    EXPECT_EQ(references, (std::vector<std::int32_t>{2, 0, 1, 3, 4}));
    references.clear();
    // With no main reference the menu is flat: the four references in order, without a separator.
    for (const ElementMenu& e : elementsMenuAcces(l, 0)) references.push_back(e.reference);
    EXPECT_EQ(references, (std::vector<std::int32_t>{1, 2, 3, 4}));
}

// ---- What the sequence diagram and the flowchart give the dialogs ---------------------------------

TEST(DescriptionDiagramme, PhasesProcessusEtProprietes) {
    Lu<DocumentDiagramme> a(EXEMPLE_DGE);
    ASSERT_TRUE(a.lu);
    const Diagramme& d = a.document.diagramme;
    // The example document is read as data, so the test searches for a process that fits each case
    // instead of fixing indices.
    ASSERT_GE(d.tPhases.taille(), 1);
    const std::optional<DescriptionElement> phase = a.document.description(element(SORTE_PHASE, 1));
    ASSERT_TRUE(phase.has_value());
    EXPECT_EQ(phase->procedure, "EtablirDescriptionPhase");
    EXPECT_EQ(phase->titre, "Description Phase");
    EXPECT_EQ(phase->titreOnglet, "Description");
    EXPECT_EQ(phase->libelle, d.tPhases[1].strLibelle);
    EXPECT_EQ(phase->commentaire, d.tPhases[1].strCommentaire);
    EXPECT_TRUE(phase->lignes.empty());
    EXPECT_TRUE(phase->ongletLiens);  // stays, empty

    // A process with a main flowchart reference and others: the main ones first, highlighted.
    std::int32_t avec = 0, sans = 0;
    // avec is the first process with a main flowchart reference, more than one reference and a
    // first reference that is not a flowchart, so sorting has to move a line; sans is the first
    // process without references and may not exist.
    for (std::int32_t i = 1; i <= d.tProcessus.taille(); ++i) {
        const Processus& p = d.tProcessus[i];
        bool principale = false;
        for (const Reference& r : p.tReferences) principale |= r.strType == "LOGIGRAMME" && r.strLien == "PRINCIPAL";
        if (!avec && principale && p.nNbReferences > 1 && p.tReferences[1].strType != "LOGIGRAMME") avec = i;
        if (!sans && p.nNbReferences == 0) sans = i;
    }
    ASSERT_NE(avec, 0);
    const Processus& p = d.tProcessus[avec];
    const std::optional<DescriptionElement> processus = a.document.description(element(SORTE_PROCESSUS, avec));
    ASSERT_TRUE(processus.has_value());
    EXPECT_EQ(processus->procedure, "EtablirDescriptionProcessus");
    EXPECT_EQ(processus->titre, "Description Elément Processus");
    EXPECT_EQ(processus->libelle, p.strLibelle);
    ASSERT_EQ(processus->lignes.size(), std::size_t(p.nNbReferences));
    // The main line is moved to the front and highlighted, while the last line stays plain.
    EXPECT_EQ(processus->lignes[0].reference.strLien, "PRINCIPAL");
    EXPECT_TRUE(processus->lignes[0].surlignee);
    EXPECT_FALSE(processus->lignes.back().surlignee);
    EXPECT_TRUE(processus->ongletLiens);
    // A process's description has ligneActive cleared, unlike a mission's or an actor's.
    EXPECT_FALSE(processus->ligneActive);
    if (sans) {
        EXPECT_FALSE(a.document.description(element(SORTE_PROCESSUS, sans))->ongletLiens);
    }
    // taille()+1 is one past the 1-based table, so no description is given.
    EXPECT_FALSE(a.document.description(element(SORTE_PROCESSUS, d.tProcessus.taille() + 1)).has_value());
    EXPECT_FALSE(a.document.description(Survol{}).has_value());

    const std::optional<ProprietesDocument> proprietes = a.document.proprietes();
    ASSERT_TRUE(proprietes.has_value());
    EXPECT_EQ(proprietes->libelle, d.cartouche.strLibelle);
    EXPECT_EQ(proprietes->reference, d.cartouche.strReference);
    EXPECT_EQ(proprietes->revision, d.cartouche.strRevision);
    EXPECT_EQ(proprietes->commentaire, d.cartouche.strCommentaire);
    // The count of title-block references is lNbURLDiagramme.
    EXPECT_EQ(proprietes->references.taille(), d.lNbURLDiagramme);

    // Visits mark the processes' references; the title block's are listed, never marked.
    std::int32_t documents = 0, processusListes = 0;
    // Title-block entries carry a null visite pointer and processes a pointer to their own mark,
    // so only the processes' references can be marked.
    a.document.listerReferences([&](const ReferenceElement& e) {
        if (e.sorte == "document") {
            ++documents;
            EXPECT_EQ(e.visite, nullptr);
        } else if (e.sorte == "Processus") {
            ++processusListes;
            EXPECT_NE(e.visite, nullptr);
        }
    });
    EXPECT_EQ(documents, d.lNbURLDiagramme);
    EXPECT_GT(processusListes, 0);
    const Reference& cible = p.tReferences[1];
    // Visit and reference both compose against "/d/", so the file of the first reference marks
    // that very reference.
    EXPECT_TRUE(marquerVisite(a.document, "/d/", {cible.strFichier, "/d/"}));
    EXPECT_TRUE(a.document.diagramme.tProcessus[avec].tReferences[1].bDejaVisite);
}

TEST(DescriptionLogigramme, ActeursTachesConnecteursEtFlux) {
    Lu<DocumentLogigramme> a(EXEMPLE_LGM);
    ASSERT_TRUE(a.lu);
    const Logigramme& l = a.document.logigramme;
    // This example is in the newer format; the first format is tested in
    // PremierFormatSansOngletDeLiens.
    ASSERT_FALSE(l.bLogigrammeVersion1);
    // Returns the 1-based index of the actor with that exact label, or 0 when none has it.
    auto acteur = [&](const std::string& libelle) {
        for (std::int32_t i = 1; i <= l.tActeurs.taille(); ++i)
            if (l.tActeurs[i].strLibelle == libelle) return i;
        return 0;
    };

    // An actor: its references in file order, none highlighted.
    const std::optional<DescriptionElement> commercial = a.document.description(element(SORTE_ACTEUR, acteur("Service commercial")));
    ASSERT_TRUE(commercial.has_value());
    EXPECT_EQ(commercial->procedure, "EtablirDescriptionActeur");
    EXPECT_EQ(commercial->titre, "Description Acteur");
    EXPECT_EQ(commercial->titreOnglet, "Description");
    EXPECT_EQ(commercial->commentaire, "Les commerciaux sédentaires du service ventes.");
    EXPECT_EQ(codes(commercial->lignes), (std::vector<std::string>{"LG-COM-100", "PQ-COM-02"}));
    EXPECT_TRUE(commercial->ongletLiens);
    EXPECT_TRUE(commercial->ligneActive);
    // Without references: an empty "Liens" tab.
    const std::optional<DescriptionElement> logistique = a.document.description(element(SORTE_ACTEUR, acteur("Logistique")));
    ASSERT_TRUE(logistique.has_value());
    EXPECT_TRUE(logistique->lignes.empty());
    EXPECT_TRUE(logistique->ongletLiens);

    // Tasks and connectors.
    std::int32_t tache = 0, entree = 0, sortie = 0;
    // Picks the first plain task with several references, the first input connector, and the first
    // output connector that has references.
    for (std::int32_t i = 1; i <= l.tTaches.taille(); ++i) {
        const Tache& t = l.tTaches[i];
        if (!tache && t.lType == TACHE && t.nNbReferences > 1) tache = i;
        if (!entree && t.lType == CONNECTEUR_ENTREE) entree = i;
        if (!sortie && t.lType == CONNECTEUR_SORTIE && t.nNbReferences > 0) sortie = i;
    }
    ASSERT_TRUE(tache && entree && sortie);
    const std::optional<DescriptionElement> t = a.document.description(element(SORTE_TACHE, tache));
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->procedure, "EtablirDescriptionTache");
    EXPECT_EQ(t->titre, "Description Tâche");
    EXPECT_EQ(t->disposition, DescriptionElement::Disposition::Libelle);
    EXPECT_EQ(t->libelle, l.tTaches[tache].strLibelle);
    ASSERT_EQ(t->lignes.size(), std::size_t(l.tTaches[tache].nNbReferences));
    for (const LigneReference& ligne : t->lignes) EXPECT_FALSE(ligne.surlignee);
    EXPECT_TRUE(t->ongletLiens);

    const std::optional<DescriptionElement> e = a.document.description(element(SORTE_TACHE, entree));
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->titre, "Description Connecteur");
    EXPECT_EQ(e->titreOnglet, "Connecteur");
    EXPECT_EQ(e->disposition, DescriptionElement::Disposition::Connecteur);
    EXPECT_TRUE(e->connecteurEntree);
    // An input connector's Liens tab is there exactly when it has references.
    EXPECT_EQ(e->ongletLiens, l.tTaches[entree].nNbReferences > 0);
    const std::optional<DescriptionElement> s = a.document.description(element(SORTE_TACHE, sortie));
    ASSERT_TRUE(s.has_value());
    EXPECT_FALSE(s->connecteurEntree);
    ASSERT_FALSE(s->lignes.empty());
    // Every line of an output connector is highlighted, as with lignesReferences(l, true).
    for (const LigneReference& ligne : s->lignes) EXPECT_TRUE(ligne.surlignee);

    // Flows: a conditional horizontal flow, through one of its polylines as well.
    std::int32_t conditionnel = 0;
    // The loop stops at the first horizontal flow that carries a condition.
    for (std::int32_t i = 1; i <= l.tFluxH.taille() && !conditionnel; ++i)
        if (l.tFluxH[i].bCondition) conditionnel = i;
    ASSERT_NE(conditionnel, 0);
    const FluxH& h = l.tFluxH[conditionnel];
    const std::optional<DescriptionElement> flux = a.document.description(element(SORTE_FLUX_H, conditionnel));
    ASSERT_TRUE(flux.has_value());
    EXPECT_EQ(flux->procedure, "EtablirDescriptionFlux");
    EXPECT_EQ(flux->titre, "Description Flux");
    EXPECT_EQ(flux->disposition, DescriptionElement::Disposition::Flux);
    EXPECT_EQ(flux->libelle, h.strLibelleSimple);
    EXPECT_EQ(flux->commentaire, h.strCommentaire);
    EXPECT_TRUE(flux->conditionnel);
    EXPECT_EQ(flux->condition, h.strLibelleCondition);
    // A flow's description has no Liens tab; its file is held on the flow itself, in strFichier.
    EXPECT_FALSE(flux->ongletLiens);
    // A polyline whose lNumFluxH points at the conditional flow shows that flow's label; only the
    // first such polyline is checked.
    for (std::int32_t i = 1; i <= l.tFluxI.taille(); ++i)
        if (l.tFluxI[i].lNumFluxH == conditionnel) {
            EXPECT_EQ(a.document.description(element(SORTE_FLUX_I, i))->libelle, h.strLibelleSimple);
            break;
        }
    if (l.tFluxV.taille() > 0) {
        // Checked only when the document has vertical flows: the first one reports the same
        // condition flag as in the table.
        EXPECT_EQ(a.document.description(element(SORTE_FLUX_V, 1))->conditionnel, l.tFluxV[1].bCondition);
    }
    // One past the end of the horizontal flows gives no description.
    EXPECT_FALSE(a.document.description(element(SORTE_FLUX_H, l.tFluxH.taille() + 1)).has_value());

    const std::optional<ProprietesDocument> p = a.document.proprietes();
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->libelle, "Cycle complet de la commande");
    EXPECT_EQ(p->reference, "LG-COM-000");
    EXPECT_EQ(p->revision, "C");
    EXPECT_EQ(p->references.taille(), 3);

    // Every reference listed carries the mark visits set; a flow's is the flow's own.
    bool fluxListe = false;
    // Every entry other than the title block's has a mark pointer, and a flow entry's reference
    // carries the flow's file.
    a.document.listerReferences([&](const ReferenceElement& r) {
        if (r.sorte == "document") return;
        EXPECT_NE(r.visite, nullptr) << r.sorte;
        if (r.sorte == "FluxH" || r.sorte == "FluxV") {
            fluxListe = true;
            EXPECT_FALSE(r.reference->strFichier.empty());
        }
    });
    // Takes the first horizontal flow with a file and marks it from "/d/"; the flow's own bVisite
    // flag turns true.
    for (std::int32_t i = 1; i <= l.tFluxH.taille(); ++i) {
        if (l.tFluxH[i].strFichier.empty()) continue;
        EXPECT_TRUE(fluxListe);
        EXPECT_TRUE(marquerVisite(a.document, "/d/", {l.tFluxH[i].strFichier, "/d/"}));
        EXPECT_TRUE(a.document.logigramme.tFluxH[i].bVisite);
        break;
    }
}

TEST(DescriptionLogigramme, PremierFormatSansOngletDeLiens) {
    Lu<DocumentLogigramme> a(EXEMPLE_LGM_V1);
    ASSERT_TRUE(a.lu);
    const Logigramme& l = a.document.logigramme;
    ASSERT_TRUE(l.bLogigrammeVersion1);
    std::int32_t avecLien = 0, sansLien = 0, tache = 0;
    // Finds one actor with references, one without, and a task with references, since the
    // example's indices are not fixed.
    for (std::int32_t i = 1; i <= l.tActeurs.taille(); ++i) {
        if (!avecLien && l.tActeurs[i].nNbReferences > 0) avecLien = i;
        if (!sansLien && l.tActeurs[i].nNbReferences == 0) sansLien = i;
    }
    for (std::int32_t i = 1; i <= l.tTaches.taille() && !tache; ++i)
        if (l.tTaches[i].nNbReferences > 0) tache = i;
    ASSERT_TRUE(avecLien && sansLien && tache);
    // An actor with its link: no "Liens" tab; without one, an empty tab (the list holds one
    // empty entry that does not count).
    EXPECT_FALSE(a.document.description(element(SORTE_ACTEUR, avecLien))->ongletLiens);
    const std::optional<DescriptionElement> sans = a.document.description(element(SORTE_ACTEUR, sansLien));
    EXPECT_TRUE(sans->ongletLiens);
    EXPECT_TRUE(sans->lignes.empty());
    // In the first format a task with references also gets no Liens tab.
    EXPECT_FALSE(a.document.description(element(SORTE_TACHE, tache))->ongletLiens);
}

// A local file is told a program by its first bytes once its links are resolved, whatever its
// name; what cannot be read for them (missing, a pipe) is said so.
TEST(Ouvreur, NatureDUnFichierLocal) {
    QTemporaryDir d;
    // A copy of /bin/true under a .pdf name shows that the content, not the extension, decides.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/true"), d.filePath("faux.pdf")));
    // lien2.txt links to lien.pdf, which links to /bin/sh; the program is found only once both
    // links are followed.
    ASSERT_TRUE(QFile::link(QStringLiteral("/bin/sh"), d.filePath("lien.pdf")));
    ASSERT_TRUE(QFile::link(d.filePath("lien.pdf"), d.filePath("lien2.txt")));
    creer(d, "script.txt", "#!/usr/bin/env python3\nprint()\n");
    // lanceur.pdf has its [Desktop Entry] line after a blank line and a comment and counts as a
    // program; notes.txt opens with the same words followed by other text and stays a document.
    creer(d, "lanceur.pdf", "\n# Lanceur\n[Desktop Entry]\nExec=xterm\n");
    creer(d, "rapport.pdf", "%PDF-1.4\n");
    creer(d, "notes.txt", "[Desktop Entry] mentionné dans une note\n");
    creer(d, "vide.txt", "");
    creer(d, "Sous/a.abf");
    // mkfifo makes a named pipe, which a read would wait on for a writer; it is classed Illisible,
    // as the missing absent.pdf is.
    ASSERT_EQ(QProcess::execute(QStringLiteral("mkfifo"), {d.filePath("tube.pdf")}), 0);
    const struct {
        const char* nom;
        NatureFichierLocal nature;
    } cas[] = {
        {"faux.pdf", NatureFichierLocal::Programme},  {"lien.pdf", NatureFichierLocal::Programme},
        {"lien2.txt", NatureFichierLocal::Programme}, {"script.txt", NatureFichierLocal::Programme},
        {"lanceur.pdf", NatureFichierLocal::Programme}, {"rapport.pdf", NatureFichierLocal::Document},
        {"notes.txt", NatureFichierLocal::Document},  {"vide.txt", NatureFichierLocal::Document},
        {"Sous", NatureFichierLocal::Document},       {"tube.pdf", NatureFichierLocal::Illisible},
        {"absent.pdf", NatureFichierLocal::Illisible},
    };
    for (const auto& c : cas) EXPECT_EQ(natureFichierLocal(octets(d.filePath(c.nom))), c.nature) << c.nom;

    // Never handed to the opener, whatever its name.
    EXPECT_FALSE(ouvrirAvecLeSysteme(octets(d.filePath("faux.pdf")), true));
    EXPECT_FALSE(ouvrirAvecLeSysteme(octets(d.filePath("tube.pdf")), true));

    // The references that lead there: refused, or taken for missing.
    ResolveurSansCasse disque;
    const std::string dossier = octets(QDir::cleanPath(d.path())) + "/";
    // FAUX.PDF resolves by case to faux.pdf, a program: refused, with no action.
    const Destination programme = destinationReference("FAUX.PDF", dossier, &disque);
    EXPECT_TRUE(programme.refusee);
    EXPECT_EQ(programme.action, ActionAdresse::Aucune);
    // The pipe is taken as missing rather than refused.
    const Destination tube = destinationReference("TUBE.PDF", dossier, &disque);
    EXPECT_FALSE(tube.existe);
    EXPECT_FALSE(tube.refusee);
    EXPECT_EQ(destinationReference("RAPPORT.PDF", dossier, &disque).action, ActionAdresse::Ouvreur);
}

namespace {

// Runs the events until `fait` or two seconds.
bool attendre(const std::function<bool()>& fait) {
    // Runs events in slices of up to 20 ms until fait holds or 5000 ms have passed, then checks
    // fait once more so the result reflects the final state.
    QElapsedTimer t;
    t.start();
    while (!fait() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return fait();
}

}  // namespace

// The desktop's opener is watched: when no application opens the address, the failure names it.
TEST(Ouvreur, EchecDeLOuvreurDuBureau) {
    QTemporaryDir d;
    // PATH is saved here and restored at the end; meanwhile it holds only the temporary folder, so
    // the script written there as xdg-open is the opener found.
    const QByteArray chemin = qgetenv("PATH");
    const auto ouvreur = [&](const char* script) {
        const QString f = creer(d, "xdg-open", script);
        QFile::setPermissions(f, QFile::permissions(f) | QFileDevice::ExeOwner);
    };
    std::vector<std::string> echecs;
    // The watcher is installed before any opening, so each failure message it reports reaches
    // echecs.
    installerOuvreurSurveille([&](const std::string& e) { echecs.push_back(e); });
    qputenv("PATH", QFile::encodeName(d.path()));

    // The first fake opener prints an error and exits with status 3; the expected report is a
    // French message naming the address between « ».
    ouvreur("#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
    // The call returns true even though the opener then fails: the failure only arrives through
    // the event loop, hence attendre.
    EXPECT_TRUE(ouvrirAvecLeSysteme("http://exemple.fr/page.html", false));
    EXPECT_TRUE(attendre([&] { return !echecs.empty(); }));
    ASSERT_EQ(echecs.size(), 1u);
    EXPECT_EQ(echecs[0], "Aucune application n'a pu ouvrir « http://exemple.fr/page.html ».");

    // A local file is named by its path.
    const QString doc = creer(d, "Mes notes.txt");
    echecs.clear();
    // With true as second argument the local file's path is opened, and the failure message names
    // that path.
    EXPECT_TRUE(ouvrirAvecLeSysteme(octets(doc), true));
    EXPECT_TRUE(attendre([&] { return !echecs.empty(); }));
    ASSERT_EQ(echecs.size(), 1u);
    EXPECT_EQ(echecs[0], "Aucune application n'a pu ouvrir « " + octets(doc) + " ».");

    // An opener that succeeds says nothing; its argument is the address alone.
    ouvreur("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"${0%/*}/recu\"\nexit 0\n");
    echecs.clear();
    EXPECT_TRUE(ouvrirAvecLeSysteme("https://exemple.fr/a b;c", false));
    EXPECT_TRUE(attendre([&] { return QFile::exists(d.filePath("recu")); }));
    QFile recu(d.filePath("recu"));
    // Events run once more, so a late failure report would reach echecs before it is checked
    // empty.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    ASSERT_TRUE(recu.open(QIODevice::ReadOnly));
    // A single argument arrives, with the space percent-encoded and ";" kept, so the address
    // reaches the opener as one encoded URL.
    EXPECT_EQ(recu.readAll(), QByteArray("1|https://exemple.fr/a%20b;c"));
    EXPECT_TRUE(echecs.empty());

    // No opener at all.
    QFile::remove(d.filePath("xdg-open"));
    EXPECT_TRUE(ouvrirAvecLeSysteme("mailto:qui@exemple.fr", false));
    EXPECT_TRUE(attendre([&] { return !echecs.empty(); }));

    // Restoring PATH and clearing any URL handler registered for these schemes keeps this test's
    // opener out of later tests.
    qputenv("PATH", chemin);
    for (const char* schema : {"http", "https", "ftp", "mailto", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(schema));
}
