#pragma once
// Drawing into files and images: PNG, SVG and PDF output of a drawing, an image surface for
// the tests and benchmarks, and the surface on which texts are measured away from any window.

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/SurfaceQt.h"
#include "view/Surface.h"

namespace orv {

// Largest side of an output picture, in pixels.
constexpr std::int32_t COTE_SORTIE_MAX = 30000;
// Largest number of pixels of a PNG output (its image is held in memory).
constexpr std::int64_t PIXELS_PNG_MAX = 200'000'000;

// Draws a picture of largeur x hauteur pixels into a file whose format comes from its
// extension (case-insensitive): ".png" an image on white, ".svg" a drawing with that size and
// view box, ".pdf" one page of exactly that size at 96 dots per inch without margins. The
// callback draws on a surface with the identity mapping (one logical unit = one pixel); it may
// set its own mapping. The file is replaced only when everything succeeded. False with a
// French message in `erreur` otherwise (unknown format, absurd size, write failure, or the
// failure of the callback).
bool exporterDessin(const std::string& chemin, std::int32_t largeur, std::int32_t hauteur,
                    const std::function<void(Surface&)>& dessiner, std::string& erreur);

namespace detail {
// The image and its painter, built before the surface that draws with them.
struct SupportImage {
    SupportImage(std::int32_t largeur, std::int32_t hauteur);
    ~SupportImage();
    QImage imageSupport;
    QPainter painterSupport;
};
}  // namespace detail

// A surface over its own image (filled white), for the tests and the benchmarks. A size out of
// range gives an empty image on which nothing is drawn (measures still work).
class SurfaceImage : private detail::SupportImage, public SurfaceQt {
public:
    SurfaceImage(std::int32_t largeur, std::int32_t hauteur);
    // The image as drawn so far (the painter stays active).
    const QImage& image() const { return SupportImage::imageSupport; }
    // The colour of a pixel as 0x00BBGGRR; white outside the image.
    Couleur pixel(int x, int y) const;
    // Saves the image as PNG.
    bool enregistrer(const std::string& chemin) const;
};

// A surface with the identity mapping on a small image, on which the viewer and the
// command-line tool measure texts, so that both measure alike.
std::unique_ptr<Surface> creerSurfaceMesure();

}  // namespace orv
