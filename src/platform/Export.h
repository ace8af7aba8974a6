#pragma once
// Drawing into files and images: PNG, SVG and PDF output of a drawing, an image surface for
// the tests and benchmarks, and the surface on which texts are measured away from any window.

#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/SurfaceQt.h"
#include "view/Surface.h"

namespace orv {

// Memory a picture held as an image may take (PNG output, the PNG of a copy): its bytes.
constexpr std::int64_t OCTETS_IMAGE_MAX = std::int64_t(2) << 30;
// Largest side of a PDF page, in points; a larger picture is scaled down to fit.
constexpr double COTE_PAGE_PDF_MAX = 14400.0;
// The scales a picture may be drawn at.
constexpr double ECHELLE_SORTIE_MIN = 0.25;
constexpr double ECHELLE_SORTIE_MAX = 4.0;

// The size in pixels of a picture of largeur x hauteur logical units drawn at `echelle`: each
// side rounded up, at least one pixel. None when a side would not fit in 32 bits.
std::optional<TailleL> tailleSortie(std::int32_t largeur, std::int32_t hauteur, double echelle);
// The bytes an image of that size holds (32 bits a pixel; sizes beyond 2^62 bytes say 2^62).
constexpr std::int64_t octetsImage(TailleL taille) {
    const double octets = double(taille.cx) * double(taille.cy) * 4.0;
    return octets >= 0x1p62 ? std::int64_t(1) << 62 : std::int64_t(taille.cx) * taille.cy * 4;
}

// The single page of a PDF picture of `pixels` (96 to the inch): whole points, rounded up so
// that the picture fits; when a side would exceed COTE_PAGE_PDF_MAX, the page and the drawing
// on it are brought down in proportion (`reduction` below 1).
struct PagePdf {
    std::int32_t largeurPoints = 0;
    std::int32_t hauteurPoints = 0;
    double reduction = 1.0;
};
PagePdf pagePdf(TailleL pixels);

// Largest side of the part of an SVG picture drawn at once (see exporterDessin).
constexpr std::int32_t COTE_TUILE_SVG = 100000;
// Largest side of the part of a PDF picture drawn at once.
constexpr std::int32_t COTE_BANDE_PDF = 1000000;
// Largest side of a PNG picture written by the system's PNG library (the clipboard's copy):
// it writes no more.
constexpr std::int32_t COTE_PNG_MAX = 1000000;
// Largest side of an exported PNG picture: our own writer has no such limit, but an image is
// drawn at once, and the painter keeps every coordinate only up to about 4.19 million pixels.
constexpr std::int32_t COTE_PNG_EXPORT_MAX = 4000000;

// Where a drawing callback puts the picture: the picture, one unit a pixel at scale 1, covers
// `viewport` device pixels with its top-left corner at `origine` (negative when the device
// shows a part further in); `partie` is the part of the picture, in its own units from its
// top-left corner, that the device shows, when it shows only part of it.
struct PlacementSortie {
    PointL origine;
    TailleL viewport;
    std::optional<RectL> partie;
};
using DessinSortie = std::function<void(Surface&, const PlacementSortie&)>;

// Draws a picture of largeur x hauteur logical units at `echelle` (ECHELLE_SORTIE_MIN to
// ECHELLE_SORTIE_MAX) into a file whose format comes from its extension (case-insensitive):
// ".png" an image on white, whose bytes must stay within OCTETS_IMAGE_MAX and whose sides
// within COTE_PNG_EXPORT_MAX; ".svg" a drawing
// with that size and view box, of any size; ".pdf" one page of that size at 96 dots per inch
// without margins, scaled down to fit when larger than PDF allows (see `pagePdf`; then
// `avertissement`, when given, says so). The callback maps the picture as the placement says
// (the scale is in the mapping, so that the device's coordinates stay those of its pixels); it
// may be called once per tile of a very large SVG picture. The file is replaced only when
// everything succeeded. False with a French message in `erreur` otherwise (unknown format,
// absurd size or scale, a PNG beyond the memory budget, write failure, or the failure of the
// callback).
bool exporterDessin(const std::string& chemin, std::int32_t largeur, std::int32_t hauteur,
                    const DessinSortie& dessiner, std::string& erreur, double echelle = 1.0,
                    std::string* avertissement = nullptr);
// The SVG picture of exporterDessin written to `sortie`: `taille` pixels (the picture's size at
// its scale), titled `titre`. False on failure (the callback's in `erreur`).
bool ecrireSvg(QIODevice& sortie, const QString& titre, std::int32_t largeur, std::int32_t hauteur, TailleL taille,
               const DessinSortie& dessiner, std::string& erreur);
// The same for a callback that draws on a surface whose mapping is set for it: one logical
// unit = one pixel at scale 1 (the identity at scale 1 on a single tile); it may set its own.
bool exporterDessin(const std::string& chemin, std::int32_t largeur, std::int32_t hauteur,
                    const std::function<void(Surface&)>& dessiner, std::string& erreur, double echelle = 1.0,
                    std::string* avertissement = nullptr);

namespace detail {
// The image and its painter, built before the surface that draws with them.
struct SupportImage {
    SupportImage(std::int32_t largeur, std::int32_t hauteur);
    ~SupportImage();
    QImage imageSupport;
    QPainter painterSupport;
};
}  // namespace detail

// A surface over its own image (filled white), for the tests and the benchmarks. An empty size
// or one beyond the memory budget gives an empty image on which nothing is drawn (measures
// still work).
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
