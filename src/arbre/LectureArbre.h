#pragma once
// Reading a functional tree file (.abf) into the model: the blocks of the file, the missions,
// the text metrics, the root and the links between missions derived from their numbers.
//
// Missions are linked by their numbers: the first child of N is N.1, its next sibling N.2,
// and so on; a gap in the numbering ends a sibling chain. The links are built without
// recursion, so that very deep trees and very long sibling chains cannot exhaust the stack.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "arbre/Arbre.h"
#include "docread/ResultatOuverture.h"
#include "docread/Tag.h"
#include "view/Surface.h"

namespace orv {

// Reads the file at `chemin` into `arbre` (a fresh model), measures its text line height on
// `mesure`, lays the tree out, and sets `strNomFichier`. On failure the model is partly filled
// and must be discarded.
ResultatOuverture ouvrirArbre(const std::string& chemin, Arbre& arbre, Surface& mesure);

// The same from bytes already in memory (Windows-1252), `chemin` being stored as the name.
ResultatOuverture ouvrirArbreDepuisOctets(std::string octets, const std::string& chemin, Arbre& arbre,
                                          Surface& mesure);

// Reads the content of a file positioned after its opening line ("<ABF ..."): the title,
// parameter and body blocks, the missions, the metrics, the root and the links. A failure is
// reported under "LireTag"; an incomplete file gives ok false without a box.
ResultatOuverture LireContenuFichierTag(FichierTag& fichier, Arbre& arbre, Surface& mesure);

// The caption of the tree window: "Arbre fonctionnel [R - Rév V - L]", "[R - L]", "[Rév V - L]"
// or "[L]" as the reference R and the revision V are present.
std::string legendeArbre(const Arbre& arbre);

// The index (1-based) of the first of the first `nombre` missions whose trimmed number equals
// the trimmed `numero`; 0 when there is none.
std::int32_t OUT_ChercherMission(std::string_view numero, std::int32_t nombre, const Liste<Mission>& missions);

// Splits a number at its last "." into the head (before the dot) and the tail (the dot and
// the last component). Without a dot the head is the whole number, the tail is empty and the
// result is false.
bool OUT_SeparerNumero(std::string_view numero, std::string& tete, std::string& queue);

// The number of the next sibling: the last component read as a number plus 1 (1.2.9 gives
// 1.2.10, 1.2.09 gives 1.2.10, a last component that is not a number reads as 0); without a
// dot the whole number plus 1. Empty when the component is too large to be incremented
// exactly: the sibling chain ends there.
std::string numeroSuivant(std::string_view numero);

// Links the mission numbered `numero`, its subtree and its following siblings under `parent`;
// returns its index, 0 when there is none. Only the first `nombre` missions are considered.
std::int32_t OUT_ConstruireArbre(std::int32_t nombre, Liste<Mission>& missions, std::string_view numero,
                                 std::int32_t parent);

// The order of two mission numbers: -1, 0 or 1 (see the reading of the root).
int OUT_ComparerNumeros(std::string_view a, std::string_view b);

// Marks of the visited references: the navigation module installs the procedure that updates
// a freshly read tree from its visited list; none is installed until that list exists.
using MiseAJourVisitesArbre = std::function<void(Arbre&)>;
void installerMiseAJourVisitesArbre(MiseAJourVisitesArbre miseAJour);

// The most missions a tree may hold (the memory of the model stays bounded).
inline constexpr std::int32_t NB_MISSIONS_MAXIMAL = 2'000'000;
// The largest extent, in logical units, that the layout coordinates of a tree may reach.
inline constexpr double ETENDUE_MAXIMALE_ARBRE = 1.0e9;

}  // namespace orv
