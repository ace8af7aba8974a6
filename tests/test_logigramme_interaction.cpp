// What lies under a point of a flowchart: tasks, connectors and the texts beside them, polylines,
// vertical flows and the labels of horizontal flows, their comment zones, in the order a pointer
// move tries them; the index gives the same answers as walking every list; and the search table
// and places of the flowchart.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "logigramme/DessinLogigramme.h"
#include "logigramme/DispositionLogigramme.h"
#include "logigramme/DocumentLogigramme.h"
#include "logigramme/InteractionLogigramme.h"
#include "platform/Export.h"
#include "recherche/TableRecherche.h"
#include "view/Outils.h"

using namespace orv;

namespace {

Reference reference(const std::string& fichier, const std::string& code, const std::string& libelle,
                    const std::string& type = "LOGIGRAMME") {
    Reference r;
    r.strFichier = fichier;
    r.strReference = code;
    r.strLibelle = libelle;
    r.strType = type;
    return r;
}

Tache tache(std::int32_t type, std::int32_t x, std::int32_t y, std::int32_t colonne) {
    Tache t;
    t.lType = type;
    t.lX = x;
    t.lY = y;
    t.lColonne = colonne;
    t.lLigne = y / 100 + 1;
    return t;
}

FluxI polyligne(std::int32_t h, std::initializer_list<PointL> points) {
    FluxI f;
    f.lNumFluxH = h;
    for (PointL p : points) f.tPoints.ajouter(p);
    f.lNbPoints = f.tPoints.taille();
    return f;
}

// Three lanes of 100 units, columns of 200; tasks 150 x 60, label lines of 15 (markers of 5).
Logigramme petitLogigramme(Surface& mesure) {
    Logigramme l;
    l.lHauteurLibelle = 15;
    l.lHauteurTache = 60;
    l.lLargeurTache = 150;
    l.lEntreTachesX = 50;
    l.lEntreTachesY = 40;
    l.lLargeurColonne = 200;
    l.lHauteurLigne = 100;
    l.lHauteurActeur = 90;
    l.lNbLignes = 3;
    l.lNbColonnes = 6;
    l.tActeurs.redimensionner(3);
    // 1: a task with a comment and two targets.
    Tache t1 = tache(TACHE, 0, 0, 1);
    t1.strLibelle = "Valider";
    t1.strCommentaire = "Un commentaire";
    t1.tReferences.ajouter(reference("A.LGM", "A1", "Premier"));
    t1.tReferences.ajouter(reference("B.LGM", "B1", "Second"));
    t1.nNbReferences = 2;
    l.tTaches.ajouter(t1);
    // 2: an entry connector of column 2 with one reference, written left of its bar.
    Tache t2 = tache(CONNECTEUR_ENTREE, 200, 0, 2);
    t2.tReferences.ajouter(reference("E.LGM", "", "Suite"));
    t2.nNbReferences = 1;
    l.tTaches.ajouter(t2);
    // 3: an exit connector without references.
    l.tTaches.ajouter(tache(CONNECTEUR_SORTIE, 400, 100, 3));
    // 4: a task with one target among two references.
    Tache t4 = tache(TACHE, 600, 0, 4);
    t4.tReferences.ajouter(reference("", "X", "Sans cible"));
    t4.tReferences.ajouter(reference("D.LGM", "D1", "Cible"));
    t4.nNbReferences = 2;
    l.tTaches.ajouter(t4);
    // Horizontal flows: 1 labelled, with a link and a comment; 2 without a label.
    FluxH h1;
    h1.strLibelle = "Oui";
    h1.lXLibelle = 300;
    h1.lYLibelle = 150;
    h1.lLargeurTexte = 40;
    h1.lHauteurTexte = 15;
    h1.lXPoint = 290;
    h1.lYPoint = 100;
    h1.strCommentaire = "Commentaire du flux";
    h1.strFichier = "F.LGM";
    h1.strTypeLien = "LOGIGRAMME";
    h1.strLibelleLien = "Suite";
    l.tFluxH.ajouter(h1);
    FluxH h2;
    h2.lXLibelle = 500;
    h2.lYLibelle = 150;
    h2.lLargeurTexte = 40;
    h2.lHauteurTexte = 15;
    h2.strFichier = "G.LGM";
    l.tFluxH.ajouter(h2);
    // Polylines: 1 ends to the right at (400, 100); 2 ends to the left at (400, 200).
    l.tFluxI.ajouter(polyligne(1, {{150, 0}, {175, 0}, {175, 100}, {400, 100}}));
    l.tFluxI.ajouter(polyligne(1, {{600, 200}, {400, 200}}));
    // A vertical flow at x 900 from 40 to 140, its label box right of it, with a comment.
    FluxV v;
    v.strLibelle = "Contrôle";
    v.lX1 = v.lX2 = 900;
    v.lY1 = 40;
    v.lY2 = 140;
    v.lXLibelle = 910;
    v.lYLibelle = 80;
    v.lLargeurTexte = 30;
    v.lHauteurTexte = 15;
    v.strCommentaire = "Vertical";
    v.strFichier = "V.LGM";
    l.tFluxV.ajouter(v);
    l.lNbTaches = l.tTaches.taille();
    disposerLogigramme(l, mesure);
    return l;
}

// What a pointer move finds at (x, y), in the order it looks: "T<i>" a task or connector, "R" a
// text beside a connector, "I<i>", "V<i>", "H<i>" a polyline or a flow; then ":" and the target,
// and "*" when the point is on the element's comment zone. The view shows the display flags
// `drapeaux`.
std::string sous(const Logigramme& l, const EtatVue& vue, Surface& mesure, std::int32_t x, std::int32_t y,
                 const DrapeauxAffichage& drapeaux = {}) {
    std::int32_t i = 0, extremite = 0;
    std::string cible;
    if (GES_RechercherTacheClic(l, vue, drapeaux, mesure, x, y, i, cible))
        return (i ? "T" + std::to_string(i) : std::string("R")) + ":" + cible +
               (i && GES_RechercherCommentaireTacheClic(l, x, y, i) ? "*" : "");
    if (GES_RechercherFluxIClic(l, x, y, i))
        return "I" + std::to_string(i) + (GES_RechercherCommentaireFluxIClic(l, x, y, i) ? "*" : "");
    if (GES_RechercherFluxVClic(l, x, y, i, cible))
        return "V" + std::to_string(i) + ":" + cible +
               (GES_RechercherCommentaireFluxVClic(l, x, y, i, extremite) ? "*" + std::to_string(extremite) : "");
    if (GES_RechercherFluxHClic(l, x, y, i, cible)) return "H" + std::to_string(i) + ":" + cible;
    return "";
}

struct Interaction : ::testing::Test {
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    Logigramme l = petitLogigramme(*mesure);
    EtatVue vue;
};

}  // namespace

TEST_F(Interaction, CeQuiEstSousUnPoint) {
    const std::int32_t largeurSuite = [&] {
        EtatSauve etat(*mesure);
        mesure->choisirPolice(policeFenetre());
        return std::int32_t(OUT_LargeurTexte(*mesure, "Suite"));
    }();
    ASSERT_GT(largeurSuite, 4);
    struct Cas {
        std::int32_t x, y;
        std::string attendu;
    };
    const Cas cas[] = {
        // A task's box, bounds included; two targets give none; its comment marker (side 5).
        {150, 0, "T1:"}, {0, -30, "T1:"}, {151, 10, ""}, {147, -28, "T1:*"}, {147, -24, "T1:"}, {144, -28, "T1:"},
        // One target among two references.
        {650, 0, "T4:D.LGM"},
        // The entry connector: its bar within 2, its triangle, 4 inside the bar with a reference,
        // but not the middle of its cell.
        {352, 25, "T2:E.LGM"}, {353, 25, ""}, {346, 25, "T2:E.LGM"}, {345, 25, ""}, {345, 1, "T2:E.LGM"},
        {275, 0, ""},
        // The exit connector has no reference: no strip inside its bar.
        {398, 125, "T3:"}, {402, 125, "T3:"}, {403, 125, ""}, {404, 100, "T3:"},
        // The text beside the entry connector: from the bar leftwards, under the cell.
        {350 - largeurSuite, 31, "R:E.LGM"}, {349, 44, "R:E.LGM"}, {349 - largeurSuite - 1, 37, ""}, {349, 46, ""},
        // Polyline segments: 2 units on either side, not 3; the comment zone just inside the
        // arrow head, on the side the line comes from.
        {300, 102, "I1"}, {300, 103, ""}, {177, 50, "I1"},
        {178, 50, ""}, {397, 100, "I1*"}, {403, 200, "I2*"}, {397, 200, ""}, {410, 200, "I2"},
        // The vertical flow: its line, its label box, the comment zones around its two ends.
        {902, 90, "V1:V.LGM"}, {903, 90, ""}, {915, 85, "V1:V.LGM"}, {901, 43, "V1:V.LGM*1"}, {903, 43, ""}, {899, 137, "V1:V.LGM*2"},
        // The horizontal flows' labels; one without a label is not there.
        {320, 160, "H1:F.LGM"}, {340, 165, "H1:F.LGM"}, {341, 165, ""}, {520, 160, ""},
    };
    for (const Cas& c : cas) EXPECT_EQ(sous(l, vue, *mesure, c.x, c.y), c.attendu) << c.x << ", " << c.y;

    // The texts beside connectors are not there in the overview, nor with links hidden.
    vue.bVue = true;
    EXPECT_EQ(sous(l, vue, *mesure, 349, 37), "");
    EXPECT_EQ(sous(l, vue, *mesure, 352, 25), "T2:E.LGM");
    vue.bVue = false;
    DrapeauxAffichage sansLiens;
    sansLiens.bPresenceLiens = false;
    EXPECT_EQ(sous(l, vue, *mesure, 349, 37, sansLiens), "");
}

TEST_F(Interaction, LIndexDonneLesMemesReponsesQueLesListes) {
    Logigramme sansIndex = l;
    sansIndex.indexTaches = {};
    sansIndex.indexFluxI = {};
    sansIndex.indexFluxH = {};
    sansIndex.indexFluxV = {};
    for (std::int32_t y = -60; y <= 260; y += 1)
        for (std::int32_t x = -20; x <= 1000; x += 3)
            ASSERT_EQ(sous(l, vue, *mesure, x, y), sous(sansIndex, vue, *mesure, x, y)) << x << ", " << y;
}
