#pragma once
// The thumbnail of a document: its whole picture fitted into a square, for file managers.
//
// It is drawn at the thumbnail's own scale, never at full size first, as the window's overview
// draws a whole document: shapes without texts, and what stands within less than two pixels
// across put as pixels of one picture (view/TramePixels.h), so that it costs what the
// thumbnail's pixels show rather than what the document holds.

#include <QImage>

#include <cstdint>
#include <string>

#include "app/Parametres.h"
#include "view/DocumentVue.h"
#include "view/Surface.h"

namespace orv {

// The default side of the square, and the largest side asked for.
inline constexpr std::int32_t COTE_VIGNETTE_DEFAUT = 256;
inline constexpr std::int32_t COTE_VIGNETTE_MAX = 4096;

// The whole picture of `document`, in colour on white, scaled down to fit a `cote` x `cote`
// square (1 to COTE_VIGNETTE_MAX) keeping its proportions, never scaled up (a small document
// keeps its size); the settings' display flags are those of `valeurs`. The model is put back
// as it was. A null image with a French message in `erreur` on failure.
QImage dessinerVignette(DocumentVue& document, std::int32_t cote, Surface& mesure, const Parametres& valeurs,
                        std::string& erreur);

}  // namespace orv
