#pragma once
// The whole picture of a document: its frame from the kind (one logical unit a pixel, whatever
// the zoom of a window), drawn by the kind's own drawing, in colour or not, as the copy to the
// clipboard records it or as the window shows it at zoom 0. Exporting a file, printing and
// copying all draw it this way.

#include <optional>
#include <string>

#include "app/Parametres.h"
#include "view/DocumentVue.h"

namespace orv {

// How the whole picture looks; the shapes stand at the same places in both.
enum class ApparenceImage {
    // As the window shows the document at zoom 0: references in the link colours and
    // underlined, the annotations and texts of the screen, texts measured on the surface drawn
    // on. Without colour, the monochrome substitutes of the elements and black references.
    Ecran,
    // As the copy to the clipboard records it: plain texts in black, measured on `mesure`.
    Copie
};

// Draws the prepared picture whose frame is `cadre` on a surface whose device pixels show it
// with `viewport` (the frame's own size for one logical unit a pixel) from `origine` (the
// device pixel of the frame's top-left corner): the recording modes of a copy, in colour or
// not, texts measured on `mesure`. With `partie` (the part of the frame the device shows, in
// the frame's units from its top-left corner) the kind may leave out what lies elsewhere.
// Throws the first failure the drawing reported (the picture would be incomplete).
void dessinerImageDocument(DocumentVue& document, Surface& surface, const CadreImage& cadre, TailleL viewport,
                           bool couleur, Surface& mesure, const Parametres& valeurs, PointL origine = {},
                           const std::optional<RectL>& partie = std::nullopt,
                           ApparenceImage apparence = ApparenceImage::Copie);

// Draws the picture into a file whose format follows the extension of `sortie` (.png, .svg,
// .pdf), at `echelle` (0.25 to 4: one logical unit that many pixels), under the size rules of
// `exporterDessin` (a PDF page scaled down to fit is said in `avertissement`). Texts are
// measured on `mesure`; the application-wide values are `valeurs`. The model is put back as it
// was afterwards. False with a French message in `erreur` on failure (nothing to draw, a PNG
// beyond the memory budget, an element that could not be drawn, a write failure).
bool exporterDocument(DocumentVue& document, const std::string& sortie, bool couleur, Surface& mesure,
                      const Parametres& valeurs, std::string& erreur, double echelle = 1.0,
                      std::string* avertissement = nullptr, ApparenceImage apparence = ApparenceImage::Copie);

}  // namespace orv
