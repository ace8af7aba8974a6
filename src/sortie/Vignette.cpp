/*
 * Draws a document's whole picture into a square thumbnail. It checks the side, lays out the
 * document with preparerImage, and picks a scale that fits the frame into the square without
 * enlarging it. It then draws through the overview's path (bVue) onto an image surface with that
 * mapping and a TramePixels. Failures reported during the drawing are collected instead of shown,
 * and an exception adds its description; the first one becomes `erreur`. terminerImage follows
 * preparerImage on every path.
 */
#include "sortie/Vignette.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/Echec.h"
#include "app/Messages.h"
#include "platform/Export.h"
#include "view/Mapping.h"
#include "view/Police.h"
#include "view/TramePixels.h"

namespace orv {

namespace {

// The side in pixels of `logique` units at `echelle`: at least one pixel, at most `cote`.
std::int32_t cotePixels(std::int32_t logique, double echelle, std::int32_t cote) {
    // lround rounds halves away from zero. A 1000 × 400 frame at side 256 gives echelle = 0.256,
    // hence 256 × 102 pixels (102.4 rounded).
    return std::clamp<std::int32_t>(std::int32_t(std::lround(double(logique) * echelle)), 1, cote);
}

}  // namespace

QImage dessinerVignette(DocumentVue& document, std::int32_t cote, Surface& mesure, const Parametres& valeurs,
                        std::string& erreur) {
    // The side is checked before any layout, so nothing needs putting back on this error.
    if (cote < 1 || cote > COTE_VIGNETTE_MAX) {
        erreur = "Taille de vignette invalide : " + std::to_string(cote) + " (de 1 à " +
                 std::to_string(COTE_VIGNETTE_MAX) + " pixels)";
        return {};
    }
    const std::optional<CadreImage> cadre = document.preparerImage();
    if (!cadre) {
        // The model is put back even when the layout failed.
        document.terminerImage();
        erreur = "Impossible de disposer le document pour la vignette.";
        return {};
    }
    // The 1.0 keeps a small document at its own size rather than enlarging it.
    const double echelle =
        std::min({1.0, double(cote) / double(cadre->largeur), double(cote) / double(cadre->hauteur)});
    const std::int32_t largeur = cotePixels(cadre->largeur, echelle, cote);
    const std::int32_t hauteur = cotePixels(cadre->hauteur, echelle, cote);

    // The overview's drawing: no texts, the summaries of what is too small to show.
    EtatVue vue;
    vue.bVue = true;
    ContexteDessin contexte;
    contexte.vue = &vue;
    contexte.parametres = &valeurs;
    contexte.surfaceMesure = &mesure;
    contexte.zoneVisible = RectL{cadre->origine.x, cadre->origine.y, cadre->origine.x + cadre->largeur,
                                 cadre->origine.y + cadre->hauteur};
    Mapping mapping;
    mapping.fenetreOrigine = cadre->origine;
    mapping.fenetreEtendue = {cadre->largeur, cadre->hauteur};
    mapping.viewportOrigine = {0, 0};
    mapping.viewportEtendue = {largeur, hauteur};

    SurfaceImage surface(largeur, hauteur);
    std::vector<std::string> echecs;
    // The handler is swapped only for the drawing and put back at 717 on both paths, because catch
    // (...) swallows every exception.
    const GestionnaireEchecs ancien = installerGestionnaireEchecs(
        [&echecs](const std::string&, const std::string& description) { echecs.push_back(description); });
    try {
        EtatSauve etat(surface);
        appliquerMapping(surface, mapping);
        surface.definirFondTransparent(true);
        surface.choisirPolice(policeFenetre());
        surface.choisirCouleurTexte(NOIR);
        TramePixels trame(mapping, RectL{0, 0, largeur, hauteur});
        contexte.trame = &trame;
        document.dessinerImage(surface, contexte);
        // The small items gathered in the trame during dessinerImage are put on the surface by
        // vider, so it must follow the drawing.
        trame.vider(surface);
    } catch (...) {
        echecs.push_back(descriptionEchecCourant());
    }
    installerGestionnaireEchecs(ancien);
    document.terminerImage();
    if (!echecs.empty()) {
        erreur = echecs.front();
        return {};
    }
    // QImage::copy gives a deep copy, detached from the surface that is destroyed on return.
    return surface.image().copy();
}

}  // namespace orv
