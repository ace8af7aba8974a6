#pragma once
// Reading a flowchart file (.lgm) into the model: the tag format, and the first format of the
// suite (comma-separated values, LectureVersion1.h), told apart by the first line that is not
// empty. Reading is one pass over the file: element blocks are collected, then cut record
// after record; nothing is searched twice.

#include <cstdint>
#include <string>
#include <string_view>

#include "docread/ResultatOuverture.h"
#include "docread/Tag.h"
#include "logigramme/Logigramme.h"
#include "view/Surface.h"

namespace orv {

// Reads the file at `chemin` into `logigramme` (a fresh model), measures its texts on
// `mesure`, lays it out and sets `strNomFichier`. A file that cannot be opened is reported in a
// box titled "OuvrirFichier"; a file that is not a flowchart, an incomplete file or a reading
// failure gives ok false without a box, with a French description. On failure the model is
// partly filled and must be discarded.
ResultatOuverture ouvrirLogigramme(const std::string& chemin, Logigramme& logigramme, Surface& mesure);

// The same from bytes already in memory (Windows-1252), `chemin` being stored as the name.
ResultatOuverture ouvrirLogigrammeDepuisOctets(std::string octets, const std::string& chemin,
                                               Logigramme& logigramme, Surface& mesure);

// Reads a tag-format flowchart whose opening line ("<LGM ...") was just read: the blocks, then
// the model built from them. ok is false for an incomplete file (the model is still built from
// what was read) and for a reading failure (the model is partly built).
ResultatOuverture LireContenuFichierTag(FichierTag& fichier, Logigramme& logigramme, Surface& mesure);

// The caption of the flowchart window: "Logigramme [R - Rév V - L]", "[R - L]", "[Rév V - L]"
// or "[L]" as the reference R and the revision V are present.
std::string legendeLogigramme(const Logigramme& logigramme);

// ---- Pieces shared by the two readers ------------------------------------------------------------

// The sizes derived from the task sizes and the text line height measured on `mesure` in the
// window's font ("Essai de texte"); a size that does not fit 32 bits is a failure.
void calculerTaillesDerivees(Logigramme& logigramme, Surface& mesure);

// The actors' table: one actor a row (black outline, white background, type 1) until a record
// fills its row.
void preparerActeurs(Logigramme& logigramme);

// The task's logical position (lX, lY) and coordinate label from its column and row.
void placerTache(const Logigramme& logigramme, Tache& tache);

// A value in column or row units multiplied by the column or row pitch, rounded; a result that
// does not fit 32 bits is a failure naming the value (`nom`: its attribute, or what it is).
std::int32_t versLogique(float valeur, std::int32_t pas, std::string_view nom);

// The width of the widest line and the height of all lines of a label in the window's font,
// measured on `mesure`; 0 x 0 for an empty label.
TailleL mesurerLibelleFlux(Surface& mesure, const std::string& libelle);

// The short text of a kind of work: 0 "Conc", 1 "Réal", 2 "Ctrl", 3 "Val°", 4 "..."; empty
// for any other value.
std::string texteNature(std::int32_t nature);

// The points of a polyline record: the number of points (n grows from 1 while the record holds
// "X" or "Y" followed by n, letter case ignored), then each point from "Xi=" and "Yi=", a
// point lacking a coordinate taking that of the point before (0 for the first). Linear in the
// length of the record.
Liste<PointGrille> lirePointsFluxI(std::string_view enregistrement);

// The checks that keep a model within what the viewer can hold; a failure describes the fault.
inline constexpr std::int32_t NB_LIGNES_MAXIMAL = 100'000;
inline constexpr std::int32_t NB_ELEMENTS_MAXIMAL_LOGIGRAMME = 1'000'000;
inline constexpr double ETENDUE_MAXIMALE_LOGIGRAMME = 1.0e9;
void verifierNombreLignes(double nbLignes);
void verifierNombreElements(std::int64_t n, const char* quoi);
// The chart (its width and height with margins and the actors column) must stay within
// ETENDUE_MAXIMALE_LOGIGRAMME logical units.
void verifierEtendueLogigramme(const Logigramme& logigramme);

}  // namespace orv
