#pragma once
// Copying a whole document as a picture: recorded at the document's own logical scale,
// whatever the zoom of a window, by the kind's own drawing in its copy mode (the recording's
// text writers, texts measured on the window's drawing area), in colour or not. The picture is
// offered in two formats, so that office suites, image editors and chat programs can all
// paste it:
//  - SVG, the vector picture, whose size on paper is the copy's extents (hundredths of a
//    millimetre: the document's size on the screen in millimetres times the kind's factor,
//    plus 1 mm, the larger side first brought down to 300 mm where the kind says so);
//  - PNG, one logical unit a pixel, under the memory budget of every picture held as an image
//    (OCTETS_IMAGE_MAX, platform/Export.h) and the PNG library's largest side (COTE_PNG_MAX):
//    a larger picture is reduced in proportion to fit, the SVG keeping every detail.

#include <QByteArray>
#include <QSize>
#include <cstdint>
#include <string>

#include "app/Parametres.h"
#include "view/DocumentVue.h"

namespace orv {

// The extents of a copied picture, hundredths of a millimetre.
struct EtenduesCopie {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Largest extent before the +1 mm, where the kind brings the larger side down.
constexpr double ETENDUE_COPIE_MAX = 30000.0;

// x = Wmm × f, y = Hmm × f, with Wmm, Hmm the frame's size in millimetres on the screen at
// 100 %; with `limite`, the larger beyond 30000 becomes 30000 and the other follows in
// proportion; the extents are round(x + 100) and round(y + 100).
EtenduesCopie calculerEtenduesCopie(const CadreImage& cadre, double facteur, bool limite);

// The size of the PNG picture of a frame: the frame's own size, or reduced in proportion to
// stay within OCTETS_IMAGE_MAX and COTE_PNG_MAX a side (and at least one pixel a side).
QSize tailleImageCopie(const CadreImage& cadre);

// The picture of a copy.
struct ImageCopie {
    CadreImage cadre;
    EtenduesCopie etendues;
    QByteArray svg;
    QByteArray png;
    QSize taillePng;
};

// Records the picture of the whole document: the kind prepares it for a copy, draws it into
// both formats, and puts its model back. False with a French message in `erreur` on failure
// (nothing to draw, an element that could not be drawn, no memory for the picture).
bool preparerCopie(DocumentVue& document, bool couleur, Surface& mesure, const Parametres& valeurs,
                   ImageCopie& image, std::string& erreur);

// MIME types of the two formats.
inline constexpr const char* MIME_SVG = "image/svg+xml";
inline constexpr const char* MIME_PNG = "image/png";

}  // namespace orv
