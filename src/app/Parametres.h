#pragma once
// The application-wide preferences kept in the settings file (beside the program, or in the
// user's configuration folder), and their loader. Every Boolean is on unless its text is
// exactly "0".

#include <functional>
#include <map>
#include <string>

#include "app/Couleur.h"
#include "app/DrapeauxAffichage.h"
#include "app/TypesDocument.h"

namespace orv {

// The section of the display keys.
inline constexpr const char* SECTION_AFFICHAGE = "Affichage";

// The display values of one kind: its defaults for new windows, the values put back by
// "Annuler" in its parameters dialog (new windows take them while `bParametresAnnules` is set),
// and whether one of its content options was chosen during this run.
struct AffichageType {
    DrapeauxAffichage defauts;
    DrapeauxAffichage annules;
    bool bParametresAnnules = false;
    bool bChoixLibelles = false;

    // The flags a new window takes: the defaults, with the choice flag.
    DrapeauxAffichage drapeaux() const {
        DrapeauxAffichage d = defauts;
        d.bChoixLibelles = bChoixLibelles;
        return d;
    }
    bool operator==(const AffichageType&) const = default;
};

struct Parametres {
    // "Affichage": by kind, under the keys its description gives.
    std::map<std::string, AffichageType, std::less<>> affichage;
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

    // A kind's values (every default until something sets them).
    AffichageType& affichageDe(DocumentKind kind);
    const AffichageType& affichageDe(DocumentKind kind) const;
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
