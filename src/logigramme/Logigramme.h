#pragma once
// The model of a flowchart window: the document as read (actors, tasks and connectors, the
// three kinds of flow), the sizes derived from it at load time, the view origin and the
// display flags. Rows (lanes) and columns are numbered from 1; elements refer to rows and
// columns by number and to the horizontal flow they draw by position, 0 meaning none.

#include <cstdint>
#include <string>
#include <vector>

#include "docread/Cartouche.h"
#include "docread/Grille.h"
#include "docread/Liste.h"
#include "docread/Reference.h"
#include "view/IndexCellules.h"

namespace orv {

// One lane: the actor of a row.
struct Acteur {
    std::string strLibelle;             // empty: an unnamed row (no box in the actors pane)
    std::int32_t lCouleurContour = 0;   // 0x00BBGGRR
    std::int32_t lCouleurFond = 0;
    std::int32_t lType = 0;             // 6: a tool lane
    std::string strCommentaire;
    std::int16_t nNbReferences = 0;
    ListeReferences tReferences;        // in file order
    bool bToutVisite = false;           // cache of the drawing: every reference visited
    bool bEncadre = false;              // the lane is framed
    std::int16_t nLongueurEncadre = 0;  // length of the frame, in columns
    std::int32_t lCouleurEncadre = 0;
};

// The kinds of a task record.
inline constexpr std::int32_t TACHE = 1;
inline constexpr std::int32_t CONNECTEUR_ENTREE = 2;
inline constexpr std::int32_t CONNECTEUR_SORTIE = 3;
// The kind of a tool lane.
inline constexpr std::int32_t ACTEUR_OUTILS = 6;

// A task or a connector in one cell.
struct Tache {
    std::string strLibelle;
    std::int32_t lType = 0;
    std::string strCoordonnees;  // "C2"
    std::int32_t lX = 0;         // left edge of the task box
    std::int32_t lY = 0;         // centre line of the row
    std::int32_t lColonne = 0;
    std::int32_t lLigne = 0;
    std::string strCommentaire;
    std::int16_t nNbReferences = 0;
    ListeReferences tReferences;  // sorted by type, then reference
    bool bToutVisite = false;
    bool bNaturePresente = false;
    std::int32_t lNature = 0;  // 0 conception ... 4 autres
    std::string strNature;     // "Conc", "Réal", "Ctrl", "Val°", "..."
};

// A horizontal flow; polylines (FluxI) draw its line.
struct FluxH {
    std::string strLibelleCondition;
    std::string strLibelleSimple;
    std::string strLibelle;  // the label shown, with its condition
    bool bCondition = false;
    bool bDocumentAssocie = false;
    std::int32_t lLargeurTexte = 0;  // widest line of strLibelle
    std::int32_t lHauteurTexte = 0;  // height of all its lines
    float fXLibelle = 0.0f;          // top-left corner of the label box, column and row units
    float fYLibelle = 0.0f;
    std::int32_t lXLibelle = 0;
    std::int32_t lYLibelle = 0;
    float fXPoint = 0.0f;  // anchor point of the label on the flow
    float fYPoint = 0.0f;
    std::int32_t lXPoint = 0;
    std::int32_t lYPoint = 0;
    std::string strCommentaire;
    std::string strFichier;  // the flow's link, upper case
    std::string strFichierEcrit;  // the same as the document wrote it, for the messages
    std::string strTypeLien;
    std::string strLibelleLien;
    std::string strReferenceLien;
    bool bVisite = false;
};

// One polyline of a horizontal flow.
struct FluxI {
    std::int32_t lNumFluxH = 0;  // position of its FluxH
    std::int32_t lNbPoints = 0;
    Liste<PointGrille> tPointsGrille;
    Liste<PointL> tPoints;  // logical units
};

// A vertical flow in one column, between two lanes.
struct FluxV {
    std::string strLibelleCondition;
    std::string strLibelleSimple;
    std::string strLibelle;
    bool bCondition = false;
    std::int32_t lLargeurTexte = 0;
    std::int32_t lHauteurTexte = 0;
    float fXLibelle = 0.0f;
    float fYLibelle = 0.0f;
    std::int32_t lXLibelle = 0;
    std::int32_t lYLibelle = 0;
    float fXPoint = 0.0f;
    float fYPoint = 0.0f;
    std::int32_t lXPoint = 0;
    std::int32_t lYPoint = 0;
    std::string strCommentaire;
    std::string strFichier;
    std::string strFichierEcrit;
    std::string strTypeLien;
    std::string strLibelleLien;
    std::string strReferenceLien;
    bool bVisite = false;
    float fX1 = 0.0f;  // the flow's x, column units
    float fY1 = 0.0f;  // its two ends, row units
    float fX2 = 0.0f;  // a copy of fX1
    float fY2 = 0.0f;
    std::int32_t lX1 = 0;
    std::int32_t lY1 = 0;
    std::int32_t lX2 = 0;
    std::int32_t lY2 = 0;
};

struct Logigramme {
    // Document.
    std::string strNomFichier;
    Cartouche cartouche;  // label, reference, revision, comment
    std::int16_t nNbURLLogigramme = 0;
    ListeReferences tURLLogigramme;
    bool bAfficheCopie = false;
    std::int32_t lLargeurActeur = 0;
    std::int32_t lLargeurTache = 0;
    std::int32_t lNbLignesTache = 0;
    std::int32_t lCouleurFluxH = 0;
    std::int32_t lCouleurFluxHAssocie = 0;
    std::int32_t lCouleurFluxV = 0;
    std::int32_t lCouleurFluxVInterneOutils = 0;
    std::int32_t lNbLignes = 0;
    std::int32_t lNbColonnes = 0;
    std::int32_t lNbTaches = 0;
    std::int32_t lNbFluxH = 0;
    std::int32_t lNbFluxI = 0;
    std::int32_t lNbFluxV = 0;
    // Read from the first format (one link per element, no typed references).
    bool bLogigrammeVersion1 = false;

    Liste<Acteur> tActeurs;  // one per row, 1 to lNbLignes
    Liste<Tache> tTaches;
    Liste<FluxH> tFluxH;
    Liste<FluxI> tFluxI;
    Liste<FluxV> tFluxV;

    // Sizes derived at load time, logical units.
    std::int32_t lHauteurLibelle = 0;
    std::int32_t lHauteurTache = 0;
    std::int32_t lEntreTachesX = 0;
    std::int32_t lEntreTachesY = 0;
    std::int32_t lLargeurColonne = 0;
    std::int32_t lHauteurLigne = 0;
    std::int32_t lHauteurActeur = 0;
    std::int32_t lLargeurColonneActeurs = 0;        // width of the actors column, pixels of the pane
    std::int32_t lLargeurColonneActeursStable = 0;  // the width from the file

    // Scroll-bar units per logical unit (below 1 when the chart is too large for the bars).
    // The view origin and the display flags are the view's.
    double fRapportGestionScrollBars = 1.0;

    // Where the elements lie, for drawing only what is visible (built with the layout).
    IndexCellules indexTaches;
    IndexCellules indexFluxI;
    IndexCellules indexFluxH;
    IndexCellules indexFluxV;
};

// A flow's link (horizontal or vertical) as a reference, its visit mark with it.
template <class Flux>
Reference referenceDuFlux(const Flux& flux) {
    Reference r;
    r.strFichier = flux.strFichier;
    r.strFichierEcrit = flux.strFichierEcrit;
    r.strType = flux.strTypeLien;
    r.strReference = flux.strReferenceLien;
    r.strLibelle = flux.strLibelleLien;
    r.bDejaVisite = flux.bVisite;
    return r;
}

}  // namespace orv
