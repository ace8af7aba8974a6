#pragma once
// Where a printed document goes on the paper, as plain arithmetic: the header of the one-page
// layout (date and title line), the band the document is scaled into below it, and the
// mosaic, which prints the document at the size it has on the screen, centred on one page
// when it fits, otherwise cut into overlapping tiles.
//
// Every value that is said to be rounded is rounded to the nearest integer, halves to even.

#include <cstdint>
#include <string>
#include <vector>

#include "view/DocumentVue.h"
#include "view/Mapping.h"

namespace orv {

// Millimetres per pixel of the screen: the logical resolution of every surface (a document is
// shown at 96 logical units an inch at 100 %), so that the window and the tool agree.
constexpr double MM_PAR_PIXEL_ECRAN = 25.4 / POINTS_PAR_POUCE_LOGIQUE;

// The printable area of a page, measured on the printer at the start of the job.
struct MesuresPage {
    double PW = 0;    // printable width, device pixels
    double PH = 0;    // printable height, device pixels
    double PWmm = 0;  // the same in millimetres
    double PHmm = 0;

    // Device pixels per hundredth of an inch, rounded (at least 1).
    std::int32_t k() const;
    // True when every measure is positive and finite.
    bool valides() const;
};

// ---- The one-page layout ------------------------------------------------------------------------

// "R - Rév V - L", "R - L", "Rév V - L" or "L" as the reference and the revision are given,
// followed directly by "(Ceci est une copie)." for a copy.
std::string ligneTitreImpression(const TitreImpression& bloc);

// "dd/mm/yyyy".
std::string texteDateImpression(int jour, int mois, int annee);

// The header's mapping: one logical unit is k device pixels on both axes.
Mapping mappingEnTete(const MesuresPage& page);
// The rectangle, in the header's units, in which the date is written right-aligned.
RectL rectangleDate(const MesuresPage& page);
// The rectangle, in the header's units, in which the title line is written centred.
RectL rectangleTitre(const MesuresPage& page);

// The band of the page below its top tenth into which the document is scaled, keeping its
// proportions: a document wider than the band fills its width and is centred vertically in
// it; a taller one fills its height against the left edge.
struct BandeVue {
    std::int32_t u = 0;  // width, device pixels
    std::int32_t v = 0;  // height
    std::int32_t t = 0;  // top
    bool pleineLargeur = false;  // the document fills the band's width
};
BandeVue calculerBandeVue(const MesuresPage& page, const CadreImage& cadre);
// The mapping that shows the picture's frame in the band.
Mapping mappingVue(const MesuresPage& page, const CadreImage& cadre);

// ---- The mosaic ----------------------------------------------------------------------------------

// One page of the mosaic: its place among the tiles (column i, row j, from 0), the mapping of
// the page, and the logical rectangle of the picture that it shows.
struct TuileMosaique {
    std::int32_t colonne = 0;
    std::int32_t rangee = 0;
    Mapping mapping;
    RectL zone;
};

struct PlanMosaique {
    double Wmm = 0;  // the document's size on the screen, millimetres
    double Hmm = 0;
    bool unePage = false;  // it fits: one page, centred
    std::int32_t colonnes = 0;
    std::int32_t rangees = 0;
    double ovx = 0;  // overlap of two tiles, device pixels
    double ovy = 0;
    std::vector<TuileMosaique> tuiles;  // column by column, top to bottom
};

// Largest number of pages of a mosaic.
constexpr std::int64_t PAGES_MOSAIQUE_MAX = 100000;

// The pages of the mosaic of a picture, shown on the screen with `echelleX` and `echelleY`
// device pixels a logical unit (the normal view's mapping at the zoom chosen), tiles
// overlapping by `recouvrement` logical units. Throws a failure when the frame is empty, the
// scale not positive, or the mosaic would need more than PAGES_MOSAIQUE_MAX pages.
PlanMosaique planifierMosaique(const MesuresPage& page, const CadreImage& cadre, double echelleX, double echelleY,
                               double recouvrement);

}  // namespace orv
