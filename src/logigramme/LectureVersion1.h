#pragma once
// Reading a flowchart of the first format of the suite (comma-separated values, see
// LecteurSequentiel.h) into the same model as the tag format. Such a flowchart has no document
// references, no lane frames, no kinds of work, and at most one link per actor, task or flow.

#include <string>
#include <string_view>

#include "docread/ResultatOuverture.h"
#include "docread/Tag.h"
#include "logigramme/Logigramme.h"
#include "view/Surface.h"

namespace orv {

// Reads the values that follow the version line (the line just read from `fichier`); ok is
// true once every value is read. Throws on a failure.
ResultatOuverture LireContenuFichierVer1(FichierTag& fichier, Logigramme& logigramme, Surface& mesure);

// What precedes the description of a failure met while those values are read.
inline constexpr std::string_view PREFIXE_ECHEC_VERSION1 = "Lecture du logigramme (version 1) impossible : ";

// A label of the first format split into its plain part and its condition: with the condition
// flag, a label whose first ")" is its last character and that holds a "(" before it gives the
// text before the first "(" and the text between it and that ")"; otherwise the whole label
// and no condition.
void separerLibelleVersion1(const std::string& libelle, bool bCondition, std::string& simple,
                            std::string& condition);

}  // namespace orv
