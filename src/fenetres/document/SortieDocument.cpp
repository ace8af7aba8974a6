// The document window's printing and copying: its "&Imprimer" and "&Copier" items hand the
// window's document and view state to the output module.

#include "app/Messages.h"
#include "fenetres/dialogues/SortieFenetre.h"
#include "fenetres/document/FenetreDocument.h"

namespace orv {

void FenetreDocument::mnuFichierImprimer_Click(int item) {
    if (item == 8) {
        proteger("mnuFichier_Click", [&] { choisirImprimanteFenetre(this); });
        return;
    }
    if (item == 9) {
        if (impressionEnCours_ || !charge_) return;
        impressionEnCours_ = true;
        proteger("mnuFichier_Click",
                 [&] { apercuFenetre(this, *document_, vue, ChoixImpression{}, *mesure_, strNomFichier); });
        impressionEnCours_ = false;
        redessiner();
        return;
    }
    const bool unePage = item >= 1 && item <= 4;
    const bool mosaique = item == 6 || item == 7;
    if ((!unePage && !mosaique) || impressionEnCours_ || !charge_) return;
    ChoixImpression choix;
    choix.vue = unePage;
    choix.couleur = item == 1 || item == 3 || item == 6;
    impressionEnCours_ = true;
    proteger("mnuFichier_Click", [&] { imprimerFenetre(this, *document_, vue, choix, *mesure_, strNomFichier); });
    impressionEnCours_ = false;
    // The picture was laid out for the pages and put back: the area shows it again.
    redessiner();
}

void FenetreDocument::mnuEditionCopier_Click(int item) {
    if ((item != 1 && item != 2) || impressionEnCours_ || !charge_) return;
    proteger("mnuEditionCopier_Click", [&] { copierFenetre(*document_, item == 1, *mesure_); });
    redessiner();
}

}  // namespace orv
