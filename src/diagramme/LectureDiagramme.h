#pragma once
// Reading a sequence diagram file (.dge) into the model: the title, parameter and body blocks,
// the five element lists, the metrics of the window's font and the logical positions of every
// element. Reading is one pass over the file, then one pass over each collected section; no
// search looks at more than one element's text.

#include <cstdint>
#include <string>
#include <string_view>

#include "diagramme/Diagramme.h"
#include "docread/ResultatOuverture.h"
#include "docread/Tag.h"
#include "view/Surface.h"

namespace orv {

// Reads the file at `chemin` into `diagramme` (a fresh model), measuring texts on `mesure`, lays
// it out (positions and spatial indices) and sets `strNomFichier`.
//  - A file that cannot be read, or holds nothing but empty lines: a box titled
//    "OuvrirFichier" and ok false.
//  - A file whose first non-empty line lacks "<DGE": ok false without a box.
//  - A failure while reading the content: ok false without a box; `description` says why.
// On failure the model is partly filled and must be discarded.
ResultatOuverture ouvrirDiagramme(const std::string& chemin, Diagramme& diagramme, Surface& mesure);

// The same from bytes already in memory (Windows-1252), `chemin` being stored as the name.
ResultatOuverture ouvrirDiagrammeDepuisOctets(std::string octets, const std::string& chemin, Diagramme& diagramme,
                                              Surface& mesure);

// Reads the rest of a file positioned after its "<DGE" line: the blocks, then the elements,
// the metrics and the logical positions. ok false without a box on failure.
ResultatOuverture LireContenuFichierTag(FichierTag& fichier, Diagramme& diagramme, Surface& mesure);

// The window caption: "Diagramme d'enchaînement [R - Rév V - L]", "[R - L]", "[Rév V - L]" or
// "[L]" as the reference R and the revision V are present.
std::string legendeDiagramme(const Diagramme& diagramme);

// The number written right after the first occurrence of `nom` (case-sensitive) in an
// element's text: a sign, digits, a decimal point and an exponent; the value ends at the first
// character that cannot continue it (a blank among others). 0 when the name does not occur or
// no digit follows it at once.
double lireNombreJusquAuBlanc(std::string_view texte, std::string_view nom);

// The route of an I link read from its element text: `nNumLienH` from NUM=, the points in
// grid units from 1X=, 1Y=, 2X=, ... (a point that lacks a coordinate takes that of the point
// before it), and their logical values (x times the column width, y times the row height,
// rounded). Keys are read in one pass over the text, whatever the number of points; a point
// number counts when written alone (11X= is point 11, never point 1). Throws the overflow
// failure when a logical value does not fit in 32 bits.
void lireLienI(std::string_view bloc, std::int32_t largeurColonne, std::int32_t hauteurLigne, LienI& lien);

// The most elements of one kind, and the most I-link points in all, a diagram may hold: the
// memory of the model stays bounded whatever the file.
inline constexpr std::int32_t NB_ELEMENTS_MAXIMAL_DIAGRAMME = 2'000'000;
inline constexpr std::int64_t NB_POINTS_MAXIMAL = 10'000'000;
// The largest width or height, in logical units, that a diagram's content may have.
inline constexpr double ETENDUE_MAXIMALE_DIAGRAMME = 1.0e9;

}  // namespace orv
