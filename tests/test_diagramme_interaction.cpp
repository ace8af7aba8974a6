// What lies under a point of a sequence diagram: the hit tests on their edge cases, the
// reference texts found where the drawing writes them at any zoom, what the document view
// says about the pointer (status texts, shapes, comments, targets), what a click asks, the
// access submenu of a process, and the search table with the places of its elements.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Parametres.h"
#include "diagramme/DessinDiagramme.h"
#include "diagramme/Diagramme.h"
#include "diagramme/DispositionDiagramme.h"
#include "diagramme/DocumentDiagramme.h"
#include "diagramme/InteractionDiagramme.h"
#include "diagramme/LectureDiagramme.h"
#include "docread/Nombres.h"
#include "docread/Tag.h"
#include "platform/Export.h"
#include "recherche/TableRecherche.h"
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
    Lignes l = {fichier.empty() ? "<FILE= TYPE=" + type + ">" : "<FILE=" + fichier + " TYPE=" + type + ">"};
    if (!lien.empty()) l = l + Lignes{"<LIEN>", lien, "<!LIEN>"};
    if (!ref.empty()) l = l + Lignes{"<REF>", ref, "<!REF>"};
    if (!libelle.empty()) l = l + Lignes{"<LIB>", libelle, "<!LIB>"};
    return l + Lignes{"<!FILE>"};
}

Lignes processus(const std::string& attributs, const std::string& libelle, const Lignes& plus = {}) {
    return Lignes{"<ID " + attributs + ">", "<LIB>", libelle, "<!LIB>"} + plus + Lignes{"<!ID>"};
}

std::string octets(const Lignes& corps) {
    std::string s;
    for (const std::string& l : Lignes{"<DGE>", "<PARAM>", "<LARPROC=100>", "<HAUTPROC=4>", "<COLH=16711680>",
                                       "<COLV=32768>", "<NBLIG=3>", "<NBCOL=4>", "<!PARAM>", "<BODY>"} +
                                    corps + Lignes{"<!BODY>", "<!DGE>"})
        s += l + "\r\n";
    return utf8VersCp1252(s);
}

// With the recording metric: W 100, hL 14, Hp 58, eX 50, eY 21, cW 150, rH 79; a process's box
// goes from lX = (column - 1) x 150 to lX + 100, from lY - 29 to lY + 29, lY = (row - 1) x 79.
const Lignes CORPS =
    section("PHASE", {"<ID COL=1 NBCOL=2>", "<LIB>", "Phase A", "<!LIB>", "<!ID>",  //
                      "<ID COL=2 NBCOL=2>", "<LIB>", "Phase B", "<!LIB>", "<!ID>"}) +
    section("PROCESS",
            processus("NTYPE=1 LIG=1 COL=1 NBCOL=1", "Un",
                      Lignes{"<COM>", "Note du un", "<!COM>", "<URL>"} +
                          reference("a.lgm", "LOGIGRAMME", "PRINCIPAL", "R1", "Plan A") + Lignes{"<!URL>"}) +
                processus("NTYPE=1 LIG=1 COL=2 NBCOL=1", "Deux",
                          Lignes{"<URL>"} + reference("b.lgm", "LOGIGRAMME", "PRINCIPAL", "R2", "Plan B") +
                              reference("c.doc", "DOC", "autre", "R3", "Note") + Lignes{"<!URL>"}) +
                processus("NTYPE=2 LIG=1 COL=3 NBCOL=1", "Entrée") +
                processus("NTYPE=3 LIG=1 COL=4 NBCOL=1", "Sortie") +
                processus("NTYPE=1 LIG=2 COL=1 NBCOL=2", "Large",
                          Lignes{"<URL>"} + reference("A.LGM", "LOGIGRAMME", "PRINCIPAL", "R5", "Plan A bis") +
                              reference("", "DOC", "autre", "R2", "Note") + Lignes{"<!URL>"}) +
                processus("NTYPE=1 LIG=3 COL=300 NBCOL=1", "Loin")) +
    section("LIENH", {"<ID LX=1.1 LY=1.75 PX=1.2 PY=2>", "<LIB>", "Envoi", "<!LIB>", "<COM>", "Remarque", "<!COM>",
                      "<URL>", "<FILE=http://exemple.fr/h TYPE=WEB>", "<!URL>", "<!ID>",  //
                      "<ID LX=2 LY=2 PX=2 PY=2>", "<!ID>",                                 //
                      "<ID LX=3.1 LY=1.1 PX=3 PY=1.5>", "<LIB>", "Suite", "<!LIB>", "<LIBCOND>", "oui",
                      "<!LIBCOND>", "<!ID>",  //
                      "<ID LX=3.5 LY=2.6 PX=3.5 PY=2.6 COND=Vrai>", "<LIBCOND>", "non", "<!LIBCOND>", "<!ID>"}) +
    section("LIENI", {"<ID NUM=1 1X=1 1Y=2 2X=2>", "<!ID>",           // (150,158) to (300,158)
                      "<ID NUM=2 1X=3 1Y=1.5 2Y=2.5>", "<!ID>",       // (450,118) down to (450,198)
                      "<ID NUM= 1X=0 1Y=2.5 2X=0.5>", "<!ID>",        // names no H link
                      "<ID NUM=1 1X=2.5 1Y=0.5 2X=2.8 2Y=0.9>", "<!ID>"}) +  // slanted
    section("LIENV", {"<ID X1=1.75 Y1=0.2 Y2=0.8 PX=1.75 PY=0.5 LX=1.8 LY=0.4>", "<LIB>", "Vers\r\nle bas", "<!LIB>",
                      "<COM>", "Commentaire V", "<!COM>", "<URL>", "<FILE=http://exemple.fr/v TYPE=WEB>", "<!URL>",
                      "<!ID>"});

struct Essai {
    DocumentDiagramme document;
    SurfaceEnregistreuse mesure;
    EtatVue vue;
    Diagramme& d = document.diagramme;

    explicit Essai(const Lignes& corps = CORPS) {
        parametres() = Parametres{};
        document.prendreParametresAffichage(parametres());
        Diagramme lu;
        const ResultatOuverture r = ouvrirDiagrammeDepuisOctets(octets(corps), "essai.dge", lu, mesure);
        EXPECT_TRUE(r.ok) << r.description;
        d = std::move(lu);
        DrapeauxAffichage drapeaux = document.drapeauxAffichage();
        drapeaux.bPresenceLiens = true;
        drapeaux.bPresenceCoordonnees = true;
        document.definirDrapeauxAffichage(drapeaux);
        vue.changerZoom(0);
        vue.lLargeurZone = vue.lLargeurFenetre = 800;
        vue.lHauteurZone = 600;
    }
    const Processus& p(std::int32_t i) const { return d.tProcessus[i]; }
};

}  // namespace

TEST(InteractionDiagramme, PointDansTriangle) {
    // Base from (10, 6) to (10, 14), apex (18, 10).
    EXPECT_TRUE(OUT_PointDansTriangle(10, 10, 8, 10, 6));
    EXPECT_TRUE(OUT_PointDansTriangle(10, 10, 8, 18, 10));
    EXPECT_FALSE(OUT_PointDansTriangle(10, 10, 8, 18, 11));
    EXPECT_FALSE(OUT_PointDansTriangle(10, 10, 8, 9, 10));
    EXPECT_TRUE(OUT_PointDansTriangle(10, 10, 8, 15, 12));   // f = round(1.5) = 2
    EXPECT_FALSE(OUT_PointDansTriangle(10, 10, 8, 15, 13));
    // Far beyond 16 bits.
    EXPECT_TRUE(OUT_PointDansTriangle(100000, -70000, 8, 100004, -70002));
}

TEST(InteractionDiagramme, ProcessusConnecteursEtFichiers) {
    Essai e;
    struct Cas {
        const char* nom;
        std::int32_t x, y;
        std::int32_t indice;
        const char* fichier;
    };
    const Cas cas[] = {
        {"bord droit d'un processus", 100, 0, 1, "A.LGM"},
        {"coin haut gauche", 0, -29, 1, "A.LGM"},
        {"entre deux processus", 125, 0, 0, ""},
        {"deux références suivables : pas de fichier", 200, 0, 2, ""},
        {"connecteur d'entrée, 2 à droite du bord", 402, 0, 3, ""},
        {"connecteur d'entrée, au milieu de sa boîte", 350, 0, 0, ""},
        {"connecteur d'entrée, dans son triangle", 396, 2, 3, ""},
        {"connecteur d'entrée, 3 à droite du bord", 403, 0, 0, ""},
        {"connecteur de sortie, 2 à gauche du bord", 448, 0, 4, ""},
        {"connecteur de sortie, au milieu", 500, 0, 0, ""},
        {"processus sur deux colonnes", 250, 79, 5, "A.LGM"},
        {"au-delà de 32 767 unités", 299 * 150 + 50, 158, 6, ""},
        {"sous le dernier processus", 299 * 150 + 50, 158 + 80, 0, ""},
    };
    for (const Cas& c : cas) {
        std::int32_t indice = -1;
        std::string fichier = "x";
        const bool trouve = GES_RechercherProcessusClic(e.d, e.vue, e.document.drapeauxAffichage(), e.mesure, c.x, c.y, indice,
                                                       fichier);
        EXPECT_EQ(trouve, c.indice != 0) << c.nom;
        EXPECT_EQ(indice, c.indice) << c.nom;
        EXPECT_EQ(fichier, c.fichier) << c.nom;
    }
    // The comment marker: the square of side 5 in the top right corner of a box with a comment.
    EXPECT_TRUE(GES_RechercherCommentaireProcessusClic(e.d, 95, -29, 1));
    EXPECT_TRUE(GES_RechercherCommentaireProcessusClic(e.d, 100, -24, 1));
    EXPECT_FALSE(GES_RechercherCommentaireProcessusClic(e.d, 94, -29, 1));
    EXPECT_FALSE(GES_RechercherCommentaireProcessusClic(e.d, 245, -29, 2));  // no comment
    EXPECT_FALSE(GES_RechercherCommentaireProcessusClic(e.d, 95, -29, 99));
}

TEST(InteractionDiagramme, PhasesEtLiens) {
    Essai e;
    std::int32_t i = 0;
    std::string fichier;
    // The hexagons' band is from -60.5 to -46.5; in column 2 both phases hold the point: the
    // later wins.
    EXPECT_TRUE(GES_RechercherPhaseClic(e.d, 200, -50, i));
    EXPECT_EQ(i, 2);
    EXPECT_TRUE(GES_RechercherPhaseClic(e.d, 50, -50, i));
    EXPECT_EQ(i, 1);
    EXPECT_FALSE(GES_RechercherPhaseClic(e.d, 200, -45, i));
    EXPECT_EQ(i, 0);

    // I links: 4 units above a horizontal segment touches it, 5 does not; a vertical one 4 to
    // its side; a slanted one near its line, not at the height of its end far from it.
    EXPECT_TRUE(GES_RechercherLiensIClic(e.d, 200, 154, i));
    EXPECT_EQ(i, 1);
    EXPECT_FALSE(GES_RechercherLiensIClic(e.d, 200, 153, i));
    EXPECT_TRUE(GES_RechercherLiensIClic(e.d, 454, 150, i));
    EXPECT_EQ(i, 2);
    const LienI& oblique = e.d.tLiensI[4];
    const PointL a = oblique.tPoints[0], b = oblique.tPoints[1];
    EXPECT_TRUE(GES_RechercherLiensIClic(e.d, (a.x + b.x) / 2, (a.y + b.y) / 2 + 2, i));
    EXPECT_EQ(i, 4);
    EXPECT_FALSE(GES_RechercherLiensIClic(e.d, a.x + 2, b.y, i));

    // The comment zone of a route going right: the 5 units before its last point.
    EXPECT_TRUE(GES_RechercherCommentaireLiensIClic(e.d, 296, 158, 1));
    EXPECT_TRUE(GES_RechercherCommentaireLiensIClic(e.d, 300, 160, 1));
    EXPECT_FALSE(GES_RechercherCommentaireLiensIClic(e.d, 294, 158, 1));
    EXPECT_FALSE(GES_RechercherCommentaireLiensIClic(e.d, 296, 161, 1));
    // A route whose H link has no comment, and one that names no H link, have none.
    EXPECT_FALSE(GES_RechercherCommentaireLiensIClic(e.d, 450, 198, 2));
    EXPECT_EQ(e.d.tLiensI[3].nNumLienH, 0);
    EXPECT_TRUE(GES_RechercherLiensIClic(e.d, 40, 198, i));
    EXPECT_EQ(i, 3);
    EXPECT_FALSE(GES_RechercherCommentaireLiensIClic(e.d, 75, 198, 3));

    // V link: 3 left of its line between its ends, and its label.
    const LienV& v = e.d.tLiensV[1];
    EXPECT_TRUE(GES_RechercherLiensVClic(e.d, v.lX2 - 3, (v.lY1 + v.lY2) / 2, i, fichier));
    EXPECT_EQ(i, 1);
    EXPECT_EQ(fichier, "HTTP://EXEMPLE.FR/V");
    EXPECT_FALSE(GES_RechercherLiensVClic(e.d, v.lX2 - 5, (v.lY1 + v.lY2) / 2, i, fichier));
    EXPECT_EQ(fichier, "");
    EXPECT_TRUE(GES_RechercherLiensVClic(e.d, v.lXLibelle + v.lLargeurTexte, v.lYLibelle + 1, i, fichier));
    std::int32_t bout = 0;
    EXPECT_TRUE(GES_RechercherCommentaireLiensVClic(e.d, v.lX1 + 5, v.lY1 - 5, 1, bout));
    EXPECT_EQ(bout, 1);
    EXPECT_TRUE(GES_RechercherCommentaireLiensVClic(e.d, v.lX2, v.lY2 + 2, 1, bout));
    EXPECT_EQ(bout, 2);
    EXPECT_FALSE(GES_RechercherCommentaireLiensVClic(e.d, v.lX2, (v.lY1 + v.lY2) / 2, 1, bout));

    // H links: the label box; one without a label cannot be hit, its route can.
    const LienH& h = e.d.tLiensH[1];
    EXPECT_TRUE(GES_RechercherLiensHClic(e.d, h.lXLibelle, h.lYLibelle + h.lHauteurTexte, i, fichier));
    EXPECT_EQ(i, 1);
    EXPECT_EQ(fichier, "HTTP://EXEMPLE.FR/H");
    EXPECT_FALSE(GES_RechercherLiensHClic(e.d, 300, 158, i, fichier));
    EXPECT_TRUE(GES_RechercherLiensIClic(e.d, 450, 190, i));
    EXPECT_EQ(e.d.tLiensI[i].nNumLienH, 2);
}

// The reference texts under a process are found where the drawing writes them, in every
// annotation mode and at any zoom: the recorded text boxes of the paint give them.
TEST(InteractionDiagramme, TextesDesReferencesOuLeDessinLesEcrit) {
    std::unique_ptr<Surface> reelle = creerSurfaceMesure();
    const Lignes corps = section(
        "PROCESS", processus("NTYPE=1 LIG=1 COL=1 NBCOL=1", "Un",
                             Lignes{"<URL>"} + reference("a.lgm", "LOGIGRAMME", "PRINCIPAL", "R1", "Plan A") +
                                 reference("d.doc", "DOC", "autre", "D1", "Doc") +
                                 reference("b.lgm", "LOGIGRAMME", "PRINCIPAL", "R22", "Plan B") + Lignes{"<!URL>"}));
    DocumentDiagramme document;
    Diagramme& d = document.diagramme;
    ASSERT_TRUE(ouvrirDiagrammeDepuisOctets(octets(corps), "essai.dge", d, *reelle).ok);
    DrapeauxAffichage dr;
    dr.bPresenceLiens = dr.bPresenceCoordonnees = true;
    const Processus& p = d.tProcessus[1];
    struct Mode {
        bool references, libelles, referencesLibelles;
    };
    for (const Mode m : {Mode{true, false, false}, Mode{false, true, false}, Mode{false, false, true}}) {
        for (const std::int32_t zoom : {0, -5, 7}) {
            dr.bPresenceReferences = m.references;
            dr.bPresenceLibelles = m.libelles;
            dr.bPresenceReferencesLibelles = m.referencesLibelles;
            dr.bChoixLibelles = !m.references;
            EtatVue vue;
            vue.changerZoom(zoom);
            vue.lLargeurZone = vue.lLargeurFenetre = 800;
            vue.lHauteurZone = 600;
            SurfaceImage image(800, 600);
            SurfaceEnregistreuse s(&image);
            ContexteDessin c;
            c.parametres = &parametres();
            c.drapeaux = dr;
            peindreDiagramme(d, vue, vue, s, c, RectL{0, 0, 800, 600});
            // The boxes the texts are written in (as wide as the text plus one line height).
            std::vector<RectL> ecrites;
            for (const std::string& l : s.lignesContenant("dessinerTexte")) {
                if (l.find("gauche") == std::string::npos) continue;
                RectL b;
                ASSERT_EQ(std::sscanf(l.c_str(), "dessinerTexte %d,%d,%d,%d", &b.gauche, &b.haut, &b.droite, &b.bas), 4);
                ecrites.push_back(b);
            }
            const std::vector<ZoneReference> zones = zonesReferencesProcessus(d, p, vue, dr, *reelle);
            const std::string contexte = "mode " + std::to_string(m.libelles + 2 * m.referencesLibelles) + ", zoom " +
                                         std::to_string(zoom);
            // The references sorted by type: the DOC one first, then the two main ones.
            ASSERT_EQ(zones.size(), 2u) << contexte;
            EXPECT_EQ(zones[0].reference, 2) << contexte;
            EXPECT_EQ(zones[1].reference, 3) << contexte;
            for (const ZoneReference& z : zones) {
                // In the "reference - label" mode each line is written in two pieces: the zone
                // goes from the first's left edge to the second's end.
                const bool trouvee = std::any_of(ecrites.begin(), ecrites.end(), [&](const RectL& b) {
                    return b.gauche == z.zone.gauche && b.haut == z.zone.haut;
                });
                const bool fin = std::any_of(ecrites.begin(), ecrites.end(), [&](const RectL& b) {
                    return b.droite - d.lHauteurLibelle == z.zone.droite && b.haut == z.zone.haut;
                });
                EXPECT_TRUE(trouvee && fin) << contexte << " : zone " << z.zone.gauche << "," << z.zone.haut << ","
                                            << z.zone.droite;
            }
            // The middle of each zone finds the reference, not the process.
            for (const ZoneReference& z : zones) {
                std::int32_t indice = -1, proprietaire = 0, numero = 0;
                std::string fichier;
                EXPECT_TRUE(GES_RechercherProcessusClic(d, vue, dr, *reelle, (z.zone.gauche + z.zone.droite) / 2,
                                                        (z.zone.haut + z.zone.bas) / 2, indice, fichier, &proprietaire,
                                                        &numero))
                    << contexte;
                EXPECT_EQ(indice, 0) << contexte;
                EXPECT_EQ(proprietaire, 1) << contexte;
                EXPECT_EQ(numero, z.reference) << contexte;
                EXPECT_EQ(fichier, p.tReferences[z.reference].strFichier) << contexte;
            }
        }
    }
    // In the overview nothing is written under the boxes, and nothing is found there.
    EtatVue vue;
    vue.bVue = true;
    EXPECT_TRUE(zonesReferencesProcessus(d, p, vue, dr, *reelle).empty());
}

TEST(InteractionDiagramme, SurvolDuDocument) {
    Essai e;
    const LienV& v = e.d.tLiensV[1];
    const LienH& h = e.d.tLiensH[1];
    struct Cas {
        const char* nom;
        PointL point;
        bool vue;
        int sorte;
        std::string statut, statutVue, cible, commentaire;
        FormePointeur forme;
        bool surReference;
    };
    const Cas cas[] = {
        {"processus à une référence suivable", {50, 0}, false, SORTE_PROCESSUS, "Accéder : LOGIGRAMME - R1 - Plan A",
         "Un", "A.LGM", "", FormePointeur::Main, false},
        {"son marqueur de commentaire", {97, -27}, false, SORTE_PROCESSUS, "Accéder : LOGIGRAMME - R1 - Plan A", "Un",
         "A.LGM", "Note du un", FormePointeur::Main, false},
        // The same target as process 1's: the caption of the process's own reference.
        {"processus dont la cible est aussi celle d'un autre", {125, 79}, false, SORTE_PROCESSUS,
         "Accéder : LOGIGRAMME - R5 - Plan A bis", "Large", "A.LGM", "", FormePointeur::Main, false},
        {"processus à deux références suivables", {200, 0}, false, SORTE_PROCESSUS, "", "Deux", "", "",
         FormePointeur::Main, false},
        {"connecteur d'entrée en vue générale", {401, 0}, true, SORTE_PROCESSUS, "", "Connecteur d'Entrée", "", "",
         FormePointeur::Defaut, false},
        {"connecteur de sortie en vue générale", {451, 0}, true, SORTE_PROCESSUS, "", "Connecteur de Sortie", "", "",
         FormePointeur::Defaut, false},
        {"phase", {200, -50}, false, SORTE_PHASE, "", "Phase B", "", "", FormePointeur::Defaut, false},
        {"lien I : le libellé et la cible de son lien H", {200, 158}, false, SORTE_LIEN_I, "", "Envoi",
         "HTTP://EXEMPLE.FR/H", "", FormePointeur::Main, true},
        {"bout du lien I : le commentaire du lien H", {298, 158}, false, SORTE_LIEN_I, "", "Envoi",
         "HTTP://EXEMPLE.FR/H", "Remarque", FormePointeur::Main, true},
        {"lien I qui ne nomme aucun lien H", {40, 198}, false, SORTE_LIEN_I, "", "", "", "", FormePointeur::Defaut,
         false},
        {"lien V : libellé sur une ligne", {v.lX2 + 3, (v.lY1 + v.lY2) / 2}, true, SORTE_LIEN_V, "", "Vers le bas",
         "HTTP://EXEMPLE.FR/V", "", FormePointeur::Main, false},
        {"bout du lien V", {v.lX1, v.lY1 + 1}, false, SORTE_LIEN_V, "", "Vers le bas", "HTTP://EXEMPLE.FR/V",
         "Commentaire V", FormePointeur::Main, true},
        {"libellé d'un lien H", {h.lXLibelle + 2, h.lYLibelle + 2}, false, SORTE_LIEN_H, "", "Envoi",
         "HTTP://EXEMPLE.FR/H", "", FormePointeur::Main, true},
        {"rien", {125, 0}, false, 0, "", "", "", "", FormePointeur::Defaut, false},
    };
    for (const Cas& c : cas) {
        e.vue.bVue = c.vue;
        const Survol s = e.document.survoler(c.point, e.vue, false, e.mesure);
        EXPECT_EQ(s.sorte, c.sorte) << c.nom;
        EXPECT_EQ(s.texteStatut, c.statut) << c.nom;
        EXPECT_EQ(s.texteStatutVue, c.statutVue) << c.nom;
        EXPECT_EQ(s.cible, c.cible) << c.nom;
        EXPECT_EQ(s.surCommentaire, !c.commentaire.empty()) << c.nom;
        EXPECT_EQ(s.commentaire, c.commentaire) << c.nom;
        EXPECT_EQ(s.forme, c.forme) << c.nom;
        EXPECT_EQ(s.surReference, c.surReference) << c.nom;
    }

    // An I link whose target some process reference has shows that reference.
    e.d.tLiensH[1].URLLien.strFichier = "C.DOC";
    e.d.tProcessus[2].tReferences[2].strFichier = "C.DOC";
    e.vue.bVue = false;
    DocumentDiagramme& doc = e.document;
    EXPECT_EQ(doc.survoler({200, 158}, e.vue, false, e.mesure).texteStatut, "Accéder : DOC - R3 - Note");
    EXPECT_EQ(doc.legendeAcces("C.DOC"), "Accéder : DOC - R3 - Note");
    // Away from any process, the first process reference in list order gives the caption.
    EXPECT_EQ(doc.legendeAcces("A.LGM"), "Accéder : LOGIGRAMME - R1 - Plan A");
    EXPECT_EQ(doc.legendeAcces("INCONNU"), "");
}

TEST(InteractionDiagramme, ClicsEtMenuDAcces) {
    Essai e;
    DocumentDiagramme& doc = e.document;
    Survol s;
    s.sorte = SORTE_PROCESSUS;
    // Two references: the description; one with a target: that target.
    s.element = 2;
    EXPECT_TRUE(doc.cliquer(s, false).description);
    s.element = 1;
    s.cible = "A.LGM";
    EXPECT_EQ(doc.cliquer(s, false).cible, "A.LGM");
    EXPECT_FALSE(doc.cliquer(s, false).description);
    // A phase: nothing (its description comes from its pop-up).
    s = Survol{};
    s.sorte = SORTE_PHASE;
    s.element = 1;
    const ResultatClic r = doc.cliquer(s, false);
    EXPECT_FALSE(r.description);
    EXPECT_TRUE(r.cible.empty());
    ASSERT_NE(doc.referencesElement(s), nullptr);
    EXPECT_TRUE(doc.menuAcces(s).empty());
    EXPECT_EQ(doc.legendeSousMenuAcces(), "&Accéder...");

    // Main references first, a separator, the others; enabled when they have a target. (The
    // list is sorted by type: the DOC reference is the first, the main one the second.)
    s.sorte = SORTE_PROCESSUS;
    s.element = 5;
    const std::vector<ElementMenu> m = doc.menuAcces(s);
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].texte, "LOGIGRAMME - R5 - Plan A bis");
    EXPECT_TRUE(m[0].actif);
    EXPECT_EQ(m[0].reference, 2);
    EXPECT_TRUE(m[1].separateur);
    EXPECT_EQ(m[2].texte, "DOC - R2 - Note");
    EXPECT_FALSE(m[2].actif);
    EXPECT_EQ(m[2].reference, 1);
    // Only main references: no separator; no references: no item.
    s.element = 1;
    EXPECT_EQ(doc.menuAcces(s).size(), 1u);
    s.element = 6;
    EXPECT_TRUE(doc.menuAcces(s).empty());
    // Links have no element pop-up.
    s.sorte = SORTE_LIEN_V;
    s.element = 1;
    EXPECT_EQ(doc.referencesElement(s), nullptr);
}

TEST(RechercheDiagramme, TableEtPlaces) {
    Essai e;
    std::vector<ElementRecherche> tab;
    tab.push_back({});
    EXPECT_EQ(e.document.CreerTableauRecherche(tab, 3), 9);
    std::vector<std::string> lignes;
    for (std::size_t k = 1; k < tab.size(); ++k)
        lignes.push_back(tab[k].strType + " " + std::to_string(tab[k].nIndiceElt) + " [" + tab[k].strLibelle + "] " +
                         std::to_string(tab[k].nIndiceFen));
    // The connectors, the H link without a label and the one whose label is only a condition
    // are left out; a label followed by its condition is searched with it.
    EXPECT_EQ(e.d.tLiensH[4].strLibelle, "(non)");
    EXPECT_EQ(lignes, (std::vector<std::string>{"Phase 1 [ Phase A ] 3", "Phase 2 [ Phase B ] 3",
                                                "Processus 1 [ Un ] 3", "Processus 2 [ Deux ] 3",
                                                "Processus 5 [ Large ] 3", "Processus 6 [ Loin ] 3",
                                                "LiensV 1 [ Vers\r\nle bas ] 3", "LiensH 1 [ Envoi ] 3",
                                                "LiensH 3 [ Suite\r\n(oui) ] 3"}));

    // Each place, taken as the view origin, shows the element's point at the middle of the
    // area (within the rounding), and the point lies on the element.
    struct Cas {
        const char* type;
        std::int32_t indice;
    };
    for (const std::int32_t zoom : {0, 5, -3}) {
        e.vue.changerZoom(zoom);
        for (const Cas c : {Cas{"Processus", 5}, Cas{"Processus", 6}, Cas{"LiensH", 1}, Cas{"LiensV", 1},
                            Cas{"Phase", 2}}) {
            const std::optional<PlaceRecherche> place = e.document.placeRecherche(c.type, c.indice, e.vue);
            ASSERT_TRUE(place) << c.type;
            ASSERT_TRUE(place->contour) << c.type;
            const RectL& r = *place->contour;
            EXPECT_TRUE(place->point.x >= r.gauche && place->point.x <= r.droite && place->point.y >= r.haut &&
                        place->point.y <= r.bas)
                << c.type << " " << c.indice;
            e.vue.origine = place->origine;
            const PointL pixel = mappingDiagramme(e.d, e.vue).versPhysique(place->point);
            EXPECT_LE(std::abs(pixel.x - 400), 2) << c.type << " " << c.indice << " zoom " << zoom;
            // A phase's origin shows the top of the grid: the phase stays above its middle.
            const std::int32_t y = std::string(c.type) == "Phase" ? versEntier32Borne(300 + place->point.y * e.vue.fRapportZoom) : 300;
            EXPECT_LE(std::abs(pixel.y - y), 2) << c.type << " " << c.indice << " zoom " << zoom;
        }
    }
    // A process 2 wide: the pointer at the middle of its box.
    EXPECT_EQ(e.document.placeRecherche("Processus", 5, e.vue)->point, (PointL{125, 79}));
    EXPECT_FALSE(e.document.placeRecherche("Processus", 99, e.vue));
    EXPECT_FALSE(e.document.placeRecherche("Mission", 1, e.vue));
}

// orvanne-outil chercher on the sample diagram: phases, processes (not the connectors), then
// V and H links, each in its order; a condition alone is never found.
TEST(RechercheDiagramme, OutilChercherSurLExemple) {
    const QString exemple = QString::fromUtf8(ORV_EXEMPLES) + QStringLiteral("/Traitement des commandes.dge");
    auto chercher = [&](const QString& texte, int& code) {
        QProcess p;
        QStringList env = QProcess::systemEnvironment();
        env << QStringLiteral("QT_QPA_PLATFORM=offscreen");
        p.setEnvironment(env);
        p.start(QString::fromUtf8(ORV_OUTIL), {QStringLiteral("chercher"), texte, exemple});
        p.waitForFinished(60000);
        code = p.exitCode();
        std::vector<std::string> lignes;
        for (const QByteArray& l : p.readAllStandardOutput().split('\n')) {
            if (l.isEmpty()) continue;
            const std::string s = l.toStdString();
            const std::size_t type = s.find("\"strType\"");
            lignes.push_back(type == std::string::npos ? s : s.substr(type));
        }
        return lignes;
    };
    int code = -1;
    EXPECT_EQ(chercher(QStringLiteral("commande"), code),
              (std::vector<std::string>{
                  "\"strType\": \"Processus\", \"nIndiceElt\": 2, \"strLibelle\": \"Enregistrer la commande\"}",
                  "\"strType\": \"Processus\", \"nIndiceElt\": 10, \"strLibelle\": \"Importer les commandes du site\"}",
                  "\"strType\": \"Processus\", \"nIndiceElt\": 15, \"strLibelle\": \"Expédier la commande et prévenir le client\"}",
                  "\"strType\": \"Processus\", \"nIndiceElt\": 16, \"strLibelle\": \"Refuser la commande\"}"}));
    EXPECT_EQ(code, 0);
    const std::vector<std::string> connus = chercher(QStringLiteral("connu"), code);
    ASSERT_EQ(connus.size(), 2u);
    EXPECT_EQ(connus[0], "\"strType\": \"LiensH\", \"nIndiceElt\": 3, \"strLibelle\": \"Client\\r\\n(connu)\"}");
    EXPECT_EQ(chercher(QStringLiteral("accord"), code).size(), 1u);
    EXPECT_TRUE(chercher(QStringLiteral("dépassé"), code).empty());
    EXPECT_EQ(code, 1);
    EXPECT_EQ(chercher(QStringLiteral("Préparation"), code).size(), 1u);
}
