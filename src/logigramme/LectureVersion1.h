#pragma once
// Reading a flowchart of the first format of the suite (comma-separated values, see
// LecteurSequentiel.h) into the same model as the tag format. Such a flowchart has no document
// references, no lane frames, no kinds of work, and at most one link per actor, task or flow.

#include <string>

#include "docread/ResultatOuverture.h"
#include "docread/Tag.h"
#include "logigramme/Logigramme.h"
#include "view/Surface.h"

namespace orv {

// Reads the values that follow the version line (the line just read from `fichier`); ok is
// true when every value could be read. A failure gives ok false with its description, no box.
ResultatOuverture LireContenuFichierVer1(FichierTag& fichier, Logigramme& logigramme, Surface& mesure);

// The same from the text of the values themselves (UTF-8), for the tests.
ResultatOuverture lireValeursVersion1(std::string texte, Logigramme& logigramme, Surface& mesure);

// A label of the first format split into its plain part and its condition: with the condition
// flag, a label whose first ")" is its last character and that holds a "(" before it gives the
// text before the first "(" and the text between it and that ")"; otherwise the whole label
// and no condition.
void separerLibelleVersion1(const std::string& libelle, bool bCondition, std::string& simple,
                            std::string& condition);

}  // namespace orv
