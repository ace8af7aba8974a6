#pragma once
// The display parameters of the kinds of document, without any window: which controls a
// kind's dialog has and the settings key of each (from the kind's description), the kind's
// defaults, cancel values, cancel flag and choice flag among the application-wide values, what
// a new window of the kind takes, and `ReglageAffichage`, the work of one dialog from its
// opening to "OK" or "Annuler".
//
// A change made in a dialog is applied at once to every open document of the kind, becomes the
// kind's default and is written under its key of the "Affichage" section; "Annuler" puts back,
// in the documents, the defaults and the file, the values the opening window had.

#include <vector>

#include "app/DrapeauxAffichage.h"
#include "app/Parametres.h"
#include "app/TypesDocument.h"

namespace orv {

class DocumentVue;

// Whether the kind's dialog has the control.
bool controlePresent(DocumentKind kind, ControleAffichage controle);
// The control's key in the "Affichage" section; the content options share one key.
const char* cleAffichage(DocumentKind kind, ControleAffichage controle);
const char* cleContenu(DocumentKind kind);

// The kind's values among the application-wide ones (only the flags the kind has are read or
// written, the others read as unset; bChoixLibelles is the kind's choice flag).
DrapeauxAffichage defautsAffichage(DocumentKind kind, const Parametres& p);
void definirDefautsAffichage(DocumentKind kind, const DrapeauxAffichage& d, Parametres& p);
DrapeauxAffichage valeursAnnulees(DocumentKind kind, const Parametres& p);
void definirValeursAnnulees(DocumentKind kind, const DrapeauxAffichage& d, Parametres& p);
bool& parametresAnnules(DocumentKind kind, Parametres& p);
bool& choixLibelles(DocumentKind kind, Parametres& p);

// The values a new window of the kind takes its display flags from: the cancel values of the
// kind while its cancel flag is set, otherwise the defaults.
Parametres parametresNouvelleFenetre(DocumentKind kind, const Parametres& p);

// One dialog of the kind, opened from a window whose flags are `fenetre`. The documents given
// to the handlers are the open documents of the kind; the caller repaints them.
class ReglageAffichage {
public:
    explicit ReglageAffichage(DocumentKind kind, Parametres& p = parametres());

    DocumentKind kind() const { return kind_; }

    // The opening: the cancel values become the defaults when the kind's cancel flag is set,
    // and the opening window's flags are kept for "Annuler". Returns the defaults, which give
    // the boxes their first state.
    DrapeauxAffichage ouvrir(const DrapeauxAffichage& fenetre);
    // A check box clicked, ticked or not: every document, the default and the key.
    void cocher(ControleAffichage controle, bool coche, const std::vector<DocumentVue*>& documents);
    // A content option clicked: every document, the choice flag, the defaults and the key.
    void choisir(ContenuLiens c, const std::vector<DocumentVue*>& documents);
    // "OK": the cancel flag is cleared.
    void valider();
    // "Annuler": the documents, the defaults, the cancel values and the file take the opening
    // window's values back; the cancel flag is set.
    void annuler(const std::vector<DocumentVue*>& documents);

    // The opening window's flags (bAncienPresenceCoordonnees, ...).
    DrapeauxAffichage ancien;
    // While the dialog fills its controls, the handlers only enable "OK".
    bool bChargement = false;

private:
    void ecrire(const char* cle, const char* valeur) const;

    DocumentKind kind_;
    Parametres& p_;
};

}  // namespace orv
