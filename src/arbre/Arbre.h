#pragma once
// The model of a functional tree window: the document as read, its geometry and layout.
// Missions are linked by their indices (1-based, 0 for none). The view origin and the display
// flags are the view's (view/EtatVue.h, DocumentVue::drapeauxAffichage).

#include <cstdint>
#include <string>
#include <vector>

#include "app/DrapeauxAffichage.h"
#include "docread/Cartouche.h"
#include "docread/Liste.h"
#include "docread/Reference.h"

namespace orv {

struct Mission {
    std::string strNumero;               // hierarchical number, as written ("1.2.3")
    std::int32_t lX = 0;                 // left edge of the box (layout)
    std::int32_t lY = 0;                 // horizontal centre line of the box (layout)
    std::string strLibelle;
    std::int32_t lPrecedent = 0;         // previous sibling
    std::int32_t lSuivant = 0;           // next sibling
    std::int32_t lParent = 0;
    std::int32_t lPremierFils = 0;
    std::int16_t nNiveau = 0;            // column, 1 the leftmost
    std::int32_t lRang = 0;              // rank among the visible missions of its level
    std::int32_t lCouleurContour = 0;    // 0x00BBGGRR
    std::int32_t lCouleurFond = 0;
    std::string strCommentaire;
    ListeReferences tReferences;
    std::int32_t lNbReferences = 0;
    std::int32_t lIndiceLogigrammePrincipal = 0;  // first "PRINCIPAL" "LOGIGRAMME" reference, 0 for none
    bool bDeploye = true;                // children shown
    bool bToutVisite = false;            // cache: every reference visited
};

struct Arbre {
    // Document.
    std::string strNomFichier;
    Cartouche cartouche;  // label, reference, revision, comment
    bool bAfficheCopie = false;
    std::int32_t nNbURLArbre = 0;
    ListeReferences tURLArbre;

    // Geometry, logical units.
    std::int32_t lNbLignesMission = 0;
    std::int32_t lLargeurMission = 0;
    std::int32_t lHauteurLibelle = 0;
    std::int32_t lHauteurMission = 0;
    std::int32_t lEntreMissionsX = 0;
    std::int32_t lEntreMissionsY = 0;

    // Missions.
    std::int32_t lNbMissions = 0;
    std::int32_t lNbNiveauxMax = 0;
    std::int32_t nIndDebut = 1;  // the root
    Liste<Mission> tMissions;

    // Layout.
    std::int32_t nHDessusArbre = 0;
    std::int32_t nHDessousArbre = 0;
    std::int32_t lLGaucheArbre = 0;
    std::int32_t lLDroiteArbre = 0;
    std::int32_t nNbNiveaux = 0;
    std::int32_t lYTravail = 0;
    // Vertical extent of each visible subtree, indexed like tMissions (index 0 unused): the
    // centre lines of its highest and lowest visible boxes. Filled by the layout; lets a paint
    // skip the subtrees that are out of view.
    std::vector<std::int32_t> tYHautSousArbre;
    std::vector<std::int32_t> tYBasSousArbre;
    // The left edge of the rightmost visible box of each visible subtree: the overview draws a
    // subtree thinner than a pixel as one line that far.
    std::vector<std::int32_t> tXDroiteSousArbre;

    // Scroll scale: scroll-bar units per logical unit.
    double fRapportGestionScrollBars = 1.0;
};

// The tree's own display flags: connectors drawn as a rake, and the expanded state of a
// collapsed mission's subtree kept.
inline constexpr ControleAffichage CONTROLE_RATEAU = controlePropre(0);
inline constexpr ControleAffichage CONTROLE_ARCHITECTURE = controlePropre(1);

}  // namespace orv
