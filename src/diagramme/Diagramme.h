#pragma once
// The model of a sequence diagram window: the document as read (title, parameters, the five
// element lists), the metrics derived at load, the view origin and scroll scale, the display
// flags, and the spatial indices that let a paint draw only what it shows.
//
// Elements are numbered from 1 in file order; index 0 means none. Counts and indices are
// 32-bit: a diagram may hold more than 32 767 elements of a kind.

#include <cstdint>
#include <string>
#include <vector>

#include "docread/Cartouche.h"
#include "view/IndexCellules.h"
#include "docread/Grille.h"
#include "docread/Liste.h"
#include "docread/Reference.h"
#include "view/Surface.h"

namespace orv {

struct Phase {
    std::string strLibelle;
    std::string strCommentaire;
    std::int32_t lColonne = 0;
    std::int32_t lNbColonnesOccupees = 0;
    std::int32_t lCouleurFond = 0;     // 0x00BBGGRR
    std::int32_t lCouleurContour = 0;
};

// A process, or an entry or exit connector (lType 1, 2, 3).
struct Processus {
    std::string strLibelle;
    std::int32_t lX = 0;  // left edge of the box, logical
    std::int32_t lY = 0;  // vertical centre of the box, logical
    std::string strCoordonnees;  // label of its cell ("B3")
    std::int32_t lCouleurFond = 0;
    std::int32_t lCouleurContour = 0;
    std::int32_t nLigne = 0;
    std::int32_t lColonne = 0;
    std::int32_t lNbColonnesOccupees = 0;
    std::int32_t lType = 0;
    std::string strCommentaire;
    std::int32_t nNbReferences = 0;
    ListeReferences tReferences;  // sorted by type, then reference
    bool bMISA = false;
    bool bLOGIGA = false;
    bool bToutVisite = false;  // every reference visited (kept up to date by the drawing)
};

// The fields that H links and V links share: the label (with its condition), its extent and
// corner, the anchor point, the comment and the target.
struct LienEtiquete {
    std::string strLibelle;
    bool bCondition = false;
    std::int32_t lLargeurTexte = 0;
    std::int32_t lHauteurTexte = 0;
    std::int32_t lXLibelle = 0;
    std::int32_t lYLibelle = 0;
    float fXLibelle = 0.0f;
    float fYLibelle = 0.0f;
    std::int32_t lXPoint = 0;
    std::int32_t lYPoint = 0;
    float fXPoint = 0.0f;
    float fYPoint = 0.0f;
    std::string strCommentaire;
    Reference URLLien;  // only strFichier is read
};

struct LienH : LienEtiquete {};

// The route of an H link: a polyline ending with an arrow head.
struct LienI {
    std::int32_t nNumLienH = 0;  // the H link it draws (index in tLiensH)
    std::int32_t lNbPoints = 0;
    std::vector<PointL> tPoints;            // logical; entry i - 1 is point i
    std::vector<PointGrille> tPointsGrille;  // grid units
};

// A vertical double-headed link between two rows.
struct LienV : LienEtiquete {
    float fX1 = 0.0f;
    float fY1 = 0.0f;
    float fX2 = 0.0f;
    float fY2 = 0.0f;
    std::int32_t lX1 = 0;
    std::int32_t lY1 = 0;
    std::int32_t lX2 = 0;
    std::int32_t lY2 = 0;
};

struct Diagramme {
    // Document.
    std::string strNomFichier;
    Cartouche cartouche;  // label, reference, revision, comment
    std::int32_t lNbURLDiagramme = 0;
    ListeReferences tURLDiagramme;  // in file order

    // Parameters.
    std::int32_t lLargeurProcessus = 0;
    std::int32_t lNbLignesProcessus = 0;
    std::int32_t lCouleurLienH = 0;
    std::int32_t lCouleurLienV = 0;
    std::int32_t lNbLignes = 0;
    std::int32_t lNbColonnes = 0;
    bool bAfficheCopie = false;

    // Elements.
    std::int32_t nNbPhases = 0;
    std::int32_t nNbProcessus = 0;
    std::int32_t nNbLiensH = 0;
    std::int32_t nNbLiensI = 0;
    std::int32_t nNbLiensV = 0;
    Liste<Phase> tPhases;
    Liste<Processus> tProcessus;
    Liste<LienH> tLiensH;
    Liste<LienI> tLiensI;
    Liste<LienV> tLiensV;

    // Derived metrics, logical units.
    std::int32_t lHauteurLibelle = 0;    // hL: one text line
    std::int32_t lHauteurProcessus = 0;  // Hp
    std::int32_t lEntreProcessusX = 0;   // eX
    std::int32_t lEntreProcessusY = 0;   // eY
    std::int32_t lLargeurColonne = 0;    // cW
    std::int32_t lHauteurLigne = 0;      // rH
    // How far right of its lX a process may write under its box, at 100 % (the layout's bound).
    std::int32_t lDebordAnnotations = 0;

    // The scroll scale (scroll-bar units per logical unit, below 1 for diagrams too large for
    // the bars). The view origin and the display flags are the view's.
    double fRapportGestionScrollBars = 1.0;

    // Where each element may draw, for the paints that show part of the diagram.
    IndexCellules indexPhases;
    IndexCellules indexProcessus;
    IndexCellules indexLiensH;
    IndexCellules indexLiensI;
    IndexCellules indexLiensV;
};

}  // namespace orv
