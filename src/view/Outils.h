#pragma once
// The drawing toolkit shared by the three document windows: the underlined link font with its
// visited and unvisited colours, the two writers of a centred word-wrapped text (printing and
// the copy as a picture), the fill of the strip that a scroll uncovers, the width of a text,
// and the two tests on reference lists that decide whether an element is drawn as a link and
// in which colour.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "docread/Reference.h"
#include "view/EtatVue.h"
#include "view/Surface.h"

namespace orv {

// Text colours of a reference that has a target.
constexpr Couleur COULEUR_LIEN_NON_VISITE = rgb(0, 0, 255);
constexpr Couleur COULEUR_LIEN_VISITE = rgb(128, 0, 255);

// The link font, always used as a pair around the text of one reference or element:
//
//   std::optional<Police> precedente, creee;
//   AFF_InstallerFontURL(surface, vue, precedente, creee, visite);
//   ... write the text ...
//   AFF_LibererFontURL(surface, vue, precedente, creee);
//
// Not printing: the link font is the surface's current font underlined (returned in `creee`,
// the replaced font in `precedente`); its colour is the visited or unvisited link colour,
// except when copying without colour (the text stays black). Printing: the print link font
// given by the print job is selected (the current font underlined when none is given),
// `creee` is left as it is, and the link colour is set only when printing in colour.
// A failure is reported under the procedure's name.
void AFF_InstallerFontURL(Surface& surface, const EtatVue& fenetre, std::optional<Police>& precedente,
                          std::optional<Police>& creee, bool visite,
                          const std::optional<Police>& policeLienImpression = std::nullopt);

// Selects the previous font back (when there is one), drops the created one (not when
// printing: the print job owns its fonts) and writes in black again. Returns 0.
int AFF_LibererFontURL(Surface& surface, const EtatVue& fenetre, std::optional<Police>& precedente,
                       std::optional<Police>& creee);

// Writes a text centred and word-wrapped in a box, one line after the other from the box's top,
// as many lines as the box holds. The lines are those the screen draws: cut at line breaks and
// at the blanks before what does not fit, a word wider than the box whole (it overflows the box,
// centred on it); each is written with the plain text output. Used when recording a picture:
// the line height and the widths are measured on `mesure` (the window's drawing area) with
// the surface's current font. False on failure (no message).
bool AFF_EcrireTexteCentre(Surface& surface, const std::string& texte, const RectL& boite, Surface& mesure,
                           const EtatVue& fenetre);

// The same for printing: the text is not trimmed, every measure is taken on the surface
// itself, the first line is written one unit below the box's top and two units further left.
bool AFF_EcrireTexteCentreImpression(Surface& surface, const std::string& texte, const RectL& boite);

// Writes a text that may hold line breaks (CR LF, LF or CR, as the screen reads them): each line
// with the plain text output at the box's left edge, the first at its top, each next one a line
// lower (the height of "T" measured on the surface itself). Used for link labels when printing.
// False on failure (no message).
bool AFF_EcrireLignes(Surface& surface, const std::string& texte, const RectL& boite);

// The same for recording a picture: the text trimmed of blanks first, and the line height
// measured on `mesure` (the window's drawing area) in the surface's current font, as a 16-bit
// value.
bool AFF_EcrireLignesMetafichier(Surface& surface, const std::string& texte, const RectL& boite, Surface& mesure);

// The head of a long label that a box can show, for laying it out word-wrapped in `boite`:
// it is laid out into more lines than a box `limite` high holds (three to spare), so that the
// lines shown, and the label being too high for the box, are those of the whole label. A label
// of a few thousand bytes is given whole; a paint then costs what the box shows, not the label.
std::string debutAffichable(Surface& mesure, const std::string& libelle, const RectL& boite, double limite);

// A label shortened to fit a height: cut at its blanks, from its end towards its start, it
// keeps the longest cut (trimmed) whose word-wrapped, centred height in `boite` (measured on
// `mesure`) is at most `hauteur`. When no cut fits, the label stays whole. `hauteurMesuree`
// (when given) receives the height of the cut kept, or, when none fits, that of the shortest
// cut tried (unchanged when the label has no blank).
std::string raccourcirLibelle(Surface& mesure, const std::string& libelle, const RectL& boite, double hauteur,
                              std::int32_t* hauteurMesuree = nullptr);

// A colour value of a document (0x00BBGGRR) as drawn: the bits beyond the colour are ignored.
inline Couleur couleurDocument(std::int32_t valeur) { return Couleur(std::uint32_t(valeur) & 0xFFFFFFu); }

// The strip of a drawing area (right edge R, bottom edge B, device pixels) that a scroll of
// `decalage` pixels along x (or along y when `vertical`) uncovers, one pixel wider towards the
// picture that moved.
RectL bandeDecouverte(std::int32_t decalage, bool vertical, std::int32_t R, std::int32_t B);

// Fills and outlines the polygon through the points with the button-face colour (the strip
// that a scroll of the window's pixels leaves uncovered). Failures are ignored.
void AFF_RemplirBandeDecouverte(Surface& surface, const std::vector<PointL>& points, Couleur couleurFace);

// Whether (x, y) lies in the triangle whose vertical base goes from (x0, y0 - c / 2) to
// (x0, y0 + c / 2) and whose apex is (x0 + c, y0): x from x0 to x0 + c and y within
// f = round((x0 + c - x) / 2) of y0 (bounds included). 32-bit coordinates.
bool OUT_PointDansTriangle(std::int32_t x0, std::int32_t y0, std::int32_t c, std::int32_t x, std::int32_t y);

// The width of a text on the surface, as a 16-bit value; 0 on failure.
std::int16_t OUT_LargeurTexte(const Surface& surface, const std::string& texte);

// The number of the entries 1 to n of the list whose target (strFichier) is not empty; 0 on
// failure (n beyond the list).
std::int32_t OUT_CompterURLFichier(std::int32_t n, const ListeReferences& liste);

// True when n is not 0 and every entry 1 to n is already visited; the walk stops at the first
// entry that is not. False on failure (n beyond the list).
bool OUT_ToutVisite(std::int32_t n, const ListeReferences& liste);

}  // namespace orv
