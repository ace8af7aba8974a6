#pragma once
// The settings file of the viewer (app/Parametres.h holds the values): reading and writing one
// key, loading every setting, and the system colour of the "Systeme" background.

#include <string>

#include "app/Parametres.h"

namespace orv {

// Reads one key; true when it exists with a value that is not blank.
bool SYS_LireEntreeFichierIni(const std::string& fichier, const std::string& section, const std::string& cle,
                              std::string& valeur);
// Writes one key, the value trimmed of blanks; sections and keys are created when missing.
bool SYS_EcrireEntreeFichierIni(const std::string& fichier, const std::string& section, const std::string& cle,
                                const std::string& valeur);

// Loads every setting into `parametres()` from `cheminFichierParametres()`, writing back the
// default of every key that is missing (unless `ecrireManquants` is false: the command-line tool
// only reads the viewer's settings). A user's own file that does not exist yet starts as a copy
// of the file beside the program when there is one (read in its place when nothing may be
// written), and its folder is made.
void ChargerParametres(bool ecrireManquants = true);

// The system's button-face colour (the "Systeme" background).
Couleur couleurFaceBouton();

}  // namespace orv
