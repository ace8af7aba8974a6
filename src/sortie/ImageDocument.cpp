/*
 * Draws a document's prepared picture onto any surface and exports it to a file.
 * dessinerImageDocument sets the view flags for the chosen appearance and maps the frame onto the
 * device viewport. It collects the failures the drawing reports through a temporary handler and
 * rethrows the first. exporterDocument prepares the frame, passes dessinerImageDocument to
 * exporterDessin as the drawing callback, and always finishes the picture.
 */
#include "sortie/ImageDocument.h"

#include <optional>
#include <vector>

#include "app/Echec.h"
#include "app/Messages.h"
#include "platform/Export.h"

namespace orv {

void dessinerImageDocument(DocumentVue& document, Surface& s, const CadreImage& cadre, TailleL viewport,
                           bool couleur, Surface& mesure, const Parametres& valeurs, PointL origine,
                           const std::optional<RectL>& partie, ApparenceImage apparence) {
    EtatVue vue;
    // The copy appearance sets both the export and copy flags. The screen appearance sets only the
    // export flag, and only when drawing without colour.
    if (apparence == ApparenceImage::Copie) {
        vue.bExportationEnCours = true;
        vue.bCopieEnCours = true;
    } else {
        // The screen's drawing at zoom 0; without colour, its colour rule is the copy's.
        vue.bExportationEnCours = !couleur;
    }
    vue.bImpressionCouleur = couleur;

    // The failures the drawing reports make the picture incomplete: the first one is the error.
    std::vector<std::string> echecs;
    // The previous handler is restored on both the throwing and the normal path, so this lambda
    // never stays installed after echecs is gone.
    const GestionnaireEchecs ancien = installerGestionnaireEchecs(
        [&echecs](const std::string&, const std::string& description) { echecs.push_back(description); });
    try {
        // EtatSauve holds the surface's state for the block, so the mapping set here does not
        // outlive the drawing.
        EtatSauve etat(s);
        s.definirFenetre(cadre.origine, {cadre.largeur, cadre.hauteur});
        s.definirViewport(origine, viewport);
        s.definirFondTransparent(true);
        s.choisirPolice(policeFenetre());
        s.choisirCouleurTexte(NOIR);
        ContexteDessin contexte;
        contexte.vue = &vue;
        contexte.parametres = &valeurs;
        contexte.surfaceMesure = &mesure;
        // partie is relative to the frame's top-left corner, and adding cadre.origine gives
        // logical coordinates. For example, origin (-50, 10) and part (0, 0, 200, 100) make (-50,
        // 10, 150, 110).
        if (partie)
            contexte.zoneVisible = RectL{cadre.origine.x + partie->gauche, cadre.origine.y + partie->haut,
                                         cadre.origine.x + partie->droite, cadre.origine.y + partie->bas};
        document.dessinerImage(s, contexte);
    } catch (...) {
        installerGestionnaireEchecs(ancien);
        throw;
    }
    installerGestionnaireEchecs(ancien);
    // Failures are thrown only after the previous handler is back, and only the first of them.
    if (!echecs.empty()) throw Echec(echecs.front());
}

bool exporterDocument(DocumentVue& document, const std::string& sortie, bool couleur, Surface& mesure,
                      const Parametres& valeurs, std::string& erreur, double echelle, std::string* avertissement,
                      ApparenceImage apparence) {
    const std::optional<CadreImage> cadre = document.preparerImage();
    if (!cadre) {
        // terminerImage is called even when preparation fails.
        document.terminerImage();
        erreur = "Impossible de disposer le document pour l'exportation.";
        return false;
    }
    const bool ecrit = exporterDessin(
        sortie, cadre->largeur, cadre->hauteur,
        DessinSortie([&](Surface& s, const PlacementSortie& p) {
            dessinerImageDocument(document, s, *cadre, p.viewport, couleur, mesure, valeurs, p.origine, p.partie,
                                  apparence);
        }),
        erreur, echelle, avertissement);
    document.terminerImage();
    return ecrit;
}

}  // namespace orv
