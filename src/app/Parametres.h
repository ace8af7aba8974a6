#pragma once
// The application-wide preferences kept in the settings file (beside the program, or in the
// user's configuration folder), and their loader. Every Boolean is on unless its text is
// exactly "0".

#include <string>

#include "app/Couleur.h"

namespace orv {

struct Parametres {
    // "Affichage"
    bool gbPresenceGrilleLogigramme = true;
    bool gbPresenceGrilleDiagramme = true;
    bool gbPresenceCoordonneesLogigramme = true;
    bool gbPresenceCoordonneesDiagramme = true;
    bool gbPresenceCoordonneesArbre = true;
    bool gbPresenceLiensLogigramme = true;
    bool gbPresenceLiensDiagramme = true;
    bool gbPresenceLiensArbre = true;
    bool gbReferencesLogigramme = false, gbLibellesLogigramme = true, gbReferencesLibellesLogigramme = false;
    bool gbReferencesDiagramme = false, gbLibellesDiagramme = true, gbReferencesLibellesDiagramme = false;
    bool gbReferencesArbre = false, gbLibellesArbre = true, gbReferencesLibellesArbre = false;
    bool gbTraceRateauArbre = true;
    bool gbSauvegarderArchitectureArbre = true;
    // "Browser"
    std::string gstrNavigateur = "IEXPLORE";
    // "Couleur": white, or the system's button-face colour.
    bool gbFondBlanc = true;
    Couleur glCouleurFond = BLANC;
    // The system's button-face colour, read when the settings are loaded (drawings use it: the
    // diagram's grid on a white background, its link markers).
    Couleur glCouleurFaceBouton = rgb(240, 240, 240);
    // "Visible"
    bool gbPresenceParametres = true;
    bool gbPresenceCopier = true;
    bool gbPresenceDoubleCadre = true;
    bool gbPresenceMultiFenetres = true;
    bool gbPresenceMosaique = true;

    // Run-time values of the display parameters dialogs (not in the file).
    bool gbChoixLibellesArbre = false;
    bool gbChoixLibellesDiagramme = false;
    bool gbChoixLibellesLogigramme = false;
    bool gbParametresAnnulesArbre = false;
    bool gbParametresAnnulesDiagramme = false;
    bool gbParametresAnnulesLogigramme = false;
    // The values put back by "Annuler" in a parameters dialog; new windows of the kind take them
    // while its flag above is set.
    bool gbPresenceGrilleLogigrammeAnnule = true;
    bool gbPresenceGrilleDiagrammeAnnule = true;
    bool gbPresenceCoordonneesLogigrammeAnnule = true;
    bool gbPresenceCoordonneesDiagrammeAnnule = true;
    bool gbPresenceCoordonneesArbreAnnule = true;
    bool gbPresenceLiensLogigrammeAnnule = true;
    bool gbPresenceLiensDiagrammeAnnule = true;
    bool gbPresenceLiensArbreAnnule = true;
    bool gbReferencesLogigrammeAnnule = false, gbLibellesLogigrammeAnnule = true,
         gbReferencesLibellesLogigrammeAnnule = false;
    bool gbReferencesDiagrammeAnnule = false, gbLibellesDiagrammeAnnule = true,
         gbReferencesLibellesDiagrammeAnnule = false;
    bool gbReferencesArbreAnnule = false, gbLibellesArbreAnnule = true, gbReferencesLibellesArbreAnnule = false;
    bool gbTraceRateauArbreAnnule = true;
    bool gbSauvegarderArchitectureArbreAnnule = true;
};

// The values of this run.
Parametres& parametres();

inline constexpr const char* NOM_FICHIER_PARAMETRES = "Orvanne.ini";

// The settings file "Orvanne.ini": beside the program when its folder can be written (a build
// folder, a copy carried on a stick), otherwise the user's own in
// $XDG_CONFIG_HOME/orvanne (~/.config/orvanne by default), so that a program installed for
// every user keeps each user's choices. The viewer and the command-line tool beside it share it.
std::string cheminFichierParametres();
void definirCheminFichierParametres(const std::string& chemin);  // tests and the tool
// Whether a path was set with definirCheminFichierParametres.
bool cheminFichierParametresChoisi();
// The file beside the program, whether or not it is the one used: a user's file that does not
// exist yet starts as a copy of it (the choices made for every user of an installation).
std::string cheminFichierParametresProgramme();
// The folder of the running program (empty when it cannot be told).
std::string dossierProgramme();
// The rule of cheminFichierParametres, for a program in `programme` (writable or not) and the
// values of $XDG_CONFIG_HOME and $HOME.
std::string cheminFichierParametresPour(const std::string& programme, bool programmeInscriptible,
                                        const std::string& xdgConfigHome, const std::string& home);

}  // namespace orv
