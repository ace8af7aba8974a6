/*
 * Turns a drawing callback into a PNG, SVG or PDF file, chosen by the path's suffix.
 * exporterDessin checks the format, the scale and the output size before touching the file, then
 * writes through a QSaveFile that is committed only on success. Each format calls the callback
 * with a PlacementSortie that maps picture units onto output pixels: once for a PNG or a small
 * SVG, once per tile for a large SVG, once per band for a PDF. dessinerAvec turns the callback's
 * exceptions into error text. SurfaceImage is a painter-backed surface on an in-memory image.
 */
#include "platform/Export.h"

#include "app/Avancement.h"

#include <QFileInfo>
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/Messages.h"
#include "docread/Nombres.h"
#include "platform/EcriturePng.h"

namespace orv {

namespace {
// Where a PNG export stands once its picture is drawn, thousandths of the work in progress.
constexpr int ETAPE_PNG_DESSINE = 750;
}  // namespace

namespace {

enum class Format { Png, Svg, Pdf, Inconnu };

Format formatDe(const std::string& chemin) {
    // The suffix is compared in lower case, so "plan.PNG" is a PNG; a path without a suffix is
    // Inconnu.
    const QString suffixe = QFileInfo(QString::fromStdString(chemin)).suffix().toLower();
    if (suffixe == QLatin1String("png")) return Format::Png;
    if (suffixe == QLatin1String("svg")) return Format::Svg;
    if (suffixe == QLatin1String("pdf")) return Format::Pdf;
    return Format::Inconnu;
}

std::string impossibleDEcrire(const std::string& chemin, const QString& raison) {
    std::string m = "Impossible d'écrire le fichier " + chemin;
    if (!raison.isEmpty()) m += " : " + raison.toStdString();
    return m;
}

// Draws with the callback on a surface over the painter; the callback's failure is reported.
bool dessinerAvec(QPainter& painter, const DessinSortie& dessiner, const PlacementSortie& placement,
                  std::string& erreur) {
    try {
        SurfaceQt surface(&painter);
        // An empty callback draws nothing and still succeeds.
        if (dessiner) dessiner(surface, placement);
        return true;
    } catch (...) {
        // An exception of any type becomes the message; the caller still ends the painter, and
        // exporterDessin cancels the file.
        erreur = descriptionEchecCourant();
        return false;
    }
}

// A number with a decimal comma, as few decimals as it needs (up to `decimales`).
std::string nombreFrancais(double v, int decimales) {
    std::string t = QString::number(v, 'f', decimales).toStdString();
    // Trailing zeros are stripped only when there is a decimal point, so "500" keeps its zeros.
    // 0.25 with six decimals gives "0.250000", then "0,25"; 2.0 with two gives "2.00", then "2".
    if (t.find('.') != std::string::npos) {
        while (t.back() == '0') t.pop_back();
        if (t.back() == '.') t.pop_back();
    }
    for (char& c : t)
        if (c == '.') c = ',';
    return t;
}

// Rounds up to whole mebibytes: 1 byte gives "1 Mio", and 1048577 bytes give "2 Mio".
std::string mio(std::int64_t octets) { return std::to_string((octets + (1 << 20) - 1) >> 20) + " Mio"; }

// The placement of a picture of largeur x hauteur units shown as `viewport` pixels, of which the
// device shows the part whose top-left pixel is `coin`, `taille` pixels large (none: all).
PlacementSortie placement(std::int32_t largeur, std::int32_t hauteur, TailleL viewport, PointL coin,
                          std::optional<TailleL> taille) {
    PlacementSortie p;
    // The device's pixel (0,0) shows the viewport pixel at coin, so the whole picture is moved
    // back by coin.
    p.origine = {-coin.x, -coin.y};
    p.viewport = viewport;
    if (taille) {
        // ex and ey are picture units per output pixel; floor and ceil widen the part to whole
        // units. For a picture 1000 units wide on a 2000-pixel viewport, ex is 0.5, and a tile
        // starting at x = 512 and 512 pixels wide covers units 256 to 512.
        const double ex = double(largeur) / viewport.cx, ey = double(hauteur) / viewport.cy;
        p.partie = RectL{versEntier32Borne(std::floor(coin.x * ex)), versEntier32Borne(std::floor(coin.y * ey)),
                         versEntier32Borne(std::ceil((double(coin.x) + taille->cx) * ex)),
                         versEntier32Borne(std::ceil((double(coin.y) + taille->cy) * ey))};
    }
    return p;
}

// An SVG picture larger than a tile a side, drawn tile by tile: the generator writes its
// numbers with six significant digits, which keeps every unit within a tile (coordinates are
// relative to it) but not across a picture of millions of pixels. Each tile's drawing is
// placed in the whole picture by a translation written here, exactly.
bool svgEnTuiles(QIODevice& sortie, const QString& titreBrut, std::int32_t largeur, std::int32_t hauteur,
                 TailleL taille, const DessinSortie& dessiner, std::string& erreur) {
    const QString titre = titreBrut.toHtmlEscaped();
    const auto mm = [](std::int32_t pixels) { return QString::number(pixels * 25.4 / POINTS_PAR_POUCE_LOGIQUE, 'f', 3); };
    // The viewBox is in output pixels, the same units as the translations written for each tile.
    const QString entete = QStringLiteral(
                               "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                               "<svg width=\"%1mm\" height=\"%2mm\"\n viewBox=\"0 0 %3 %4\"\n"
                               " xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                               " version=\"1.2\" baseProfile=\"tiny\">\n<title>%5</title>\n<desc>Orvanne</desc>\n")
                               .arg(mm(taille.cx), mm(taille.cy))
                               .arg(taille.cx)
                               .arg(taille.cy)
                               .arg(titre);
    if (sortie.write(entete.toUtf8()) < 0) return false;
    // Each tile is a checkpoint of the work in progress.
    const std::uint64_t tuiles = std::uint64_t((taille.cx + COTE_TUILE_SVG - 1) / COTE_TUILE_SVG) *
                                 std::uint64_t((taille.cy + COTE_TUILE_SVG - 1) / COTE_TUILE_SVG);
    std::uint64_t faites = 0;
    // Tiles run row by row, and edge tiles are cut to what is left: a picture 2.5 tiles wide ends
    // with a half-width column.
    for (std::int32_t y = 0; y < taille.cy; y += COTE_TUILE_SVG) {
        for (std::int32_t x = 0; x < taille.cx; x += COTE_TUILE_SVG) {
            // The value reported is the number of tiles done before this one, from 0 to one less
            // than the total.
            pointDeControle(faites++, tuiles);
            const TailleL tuile{std::min(COTE_TUILE_SVG, taille.cx - x), std::min(COTE_TUILE_SVG, taille.cy - y)};
            QByteArray octets;
            {
                // Each tile's SVG is generated whole into memory; only its drawing is copied to
                // the output.
                QBuffer tampon(&octets);
                tampon.open(QIODevice::WriteOnly);
                QSvgGenerator generateur;
                generateur.setOutputDevice(&tampon);
                generateur.setSize(QSize(tuile.cx, tuile.cy));
                generateur.setViewBox(QRect(0, 0, tuile.cx, tuile.cy));
                generateur.setResolution(POINTS_PAR_POUCE_LOGIQUE);
                QPainter painter;
                if (!painter.begin(&generateur)) return false;
                // The tile's placement starts the picture at the tile's corner and limits the
                // drawing to the units under the tile.
                const bool dessine =
                    dessinerAvec(painter, dessiner, placement(largeur, hauteur, taille, {x, y}, tuile), erreur);
                painter.end();
                if (!dessine) return false;
            }
            // The tile's drawing: what follows its definitions, up to its closing tag.
            const qsizetype debut = octets.indexOf("</defs>");
            const qsizetype fin = octets.lastIndexOf("</svg>");
            // Without both tags the tile's text cannot be cut, and the export fails.
            if (debut < 0 || fin < debut) return false;
            const QByteArray groupe = QStringLiteral("<g transform=\"translate(%1,%2)\">\n").arg(x).arg(y).toUtf8();
            // Seven is the length of "</defs>", so the copy starts just after that tag and stops
            // before "</svg>".
            if (sortie.write(groupe) < 0 || sortie.write(octets.constData() + debut + 7, fin - debut - 7) < 0 ||
                sortie.write("</g>\n") < 0)
                return false;
        }
    }
    return sortie.write("</svg>\n") >= 0;
}

}  // namespace

std::optional<TailleL> tailleSortie(std::int32_t largeur, std::int32_t hauteur, double echelle) {
    if (largeur <= 0 || hauteur <= 0 || !(echelle > 0.0) || !std::isfinite(echelle)) return std::nullopt;
    // A hair below the next whole pixel still rounds down: 0.25 x 400 stays 100.
    const double l = std::max(1.0, std::ceil(double(largeur) * echelle - 1e-9));
    const double h = std::max(1.0, std::ceil(double(hauteur) * echelle - 1e-9));
    // Sides beyond int32 give nullopt, which exporterDessin reports as an impossible size.
    if (l > double(INT32_MAX) || h > double(INT32_MAX)) return std::nullopt;
    return TailleL{std::int32_t(l), std::int32_t(h)};
}

PagePdf pagePdf(TailleL pixels) {
    // A point is three quarters of a pixel: 2000 pixels give 1500 points.
    const double l = double(pixels.cx) * 0.75, h = double(pixels.cy) * 0.75;
    PagePdf page;
    // Only pages whose longer side exceeds COTE_PAGE_PDF_MAX shrink, both sides by the same
    // factor, so the proportions hold.
    page.reduction = std::min(1.0, COTE_PAGE_PDF_MAX / std::max(l, h));
    // Whole points, rounded up, never beyond the largest page.
    auto points = [&](double v) {
        // The 1e-9 keeps an exact product from rounding up, and the clamp keeps each side at least
        // one point.
        return std::int32_t(std::clamp(std::ceil(v * page.reduction - 1e-9), 1.0, COTE_PAGE_PDF_MAX));
    };
    page.largeurPoints = points(l);
    page.hauteurPoints = points(h);
    return page;
}

bool ecrireSvg(QIODevice& sortie, const QString& titre, std::int32_t largeur, std::int32_t hauteur, TailleL taille,
               const DessinSortie& dessiner, std::string& erreur) {
    // Either side longer than a tile switches to tiles; a smaller picture is written straight to
    // the device in one generator pass.
    if (taille.cx > COTE_TUILE_SVG || taille.cy > COTE_TUILE_SVG)
        return svgEnTuiles(sortie, titre, largeur, hauteur, taille, dessiner, erreur);
    QSvgGenerator generateur;
    generateur.setOutputDevice(&sortie);
    generateur.setSize(QSize(taille.cx, taille.cy));
    generateur.setViewBox(QRect(0, 0, taille.cx, taille.cy));
    generateur.setResolution(POINTS_PAR_POUCE_LOGIQUE);
    generateur.setTitle(titre);
    QPainter painter;
    if (!painter.begin(&generateur)) return false;
    const bool reussi = dessinerAvec(painter, dessiner, placement(largeur, hauteur, taille, {0, 0}, std::nullopt), erreur);
    painter.end();
    return reussi;
}

bool exporterDessin(const std::string& chemin, std::int32_t largeur, std::int32_t hauteur,
                    const std::function<void(Surface&)>& dessiner, std::string& erreur, double echelle,
                    std::string* avertissement) {
    // The picture's units shown at the output's scale, the part of a tile at its place.
    const DessinSortie place = [&](Surface& s, const PlacementSortie& p) {
        // The window in picture units and the viewport in output pixels set the scale; the
        // placement's origin shifts the picture to the tile or band.
        s.definirFenetre({0, 0}, {largeur, hauteur});
        s.definirViewport(p.origine, p.viewport);
        // The callback draws in picture units only and never sees tiles or bands.
        if (dessiner) dessiner(s);
    };
    return exporterDessin(chemin, largeur, hauteur, place, erreur, echelle, avertissement);
}

bool exporterDessin(const std::string& chemin, std::int32_t largeur, std::int32_t hauteur,
                    const DessinSortie& dessiner, std::string& erreur, double echelle, std::string* avertissement) {
    // Both outputs are cleared first, so text from an earlier call never remains.
    erreur.clear();
    if (avertissement) avertissement->clear();
    const Format format = formatDe(chemin);
    if (format == Format::Inconnu) {
        erreur = "Format de sortie inconnu : " + chemin + " (formats reconnus : .png, .svg, .pdf)";
        return false;
    }
    // Written as a negation, so a NaN scale fails both comparisons and is refused.
    if (!(echelle >= ECHELLE_SORTIE_MIN && echelle <= ECHELLE_SORTIE_MAX)) {
        erreur = "Échelle impossible : " + nombreFrancais(echelle, 6) + " (de " + nombreFrancais(ECHELLE_SORTIE_MIN, 2) +
                 " à " + nombreFrancais(ECHELLE_SORTIE_MAX, 2) + ")";
        return false;
    }
    const std::optional<TailleL> taille = tailleSortie(largeur, hauteur, echelle);
    if (!taille) {
        erreur = "Taille de dessin impossible : " + std::to_string(largeur) + " x " + std::to_string(hauteur) +
                 " pixels à l'échelle " + nombreFrancais(echelle, 6);
        return false;
    }
    // Checked before the file is opened, so a refused request leaves any existing file as it was.
    if (format == Format::Png && (octetsImage(*taille) > OCTETS_IMAGE_MAX || taille->cx > COTE_PNG_EXPORT_MAX ||
                                  taille->cy > COTE_PNG_EXPORT_MAX)) {
        // The largest scale whose image fits both limits, two decimals, rounded down.
        const double parOctets = std::sqrt(double(OCTETS_IMAGE_MAX) / double(octetsImage(*taille)));
        // Bytes grow with the square of the scale, hence the square root above; the side limit
        // scales linearly. An image needing twice the byte limit at scale 2 gives 2 x sqrt(0.5),
        // about 1.414, floored to 1.41 unless the side limit is lower.
        const double parCote = double(COTE_PNG_EXPORT_MAX) / double(std::max(taille->cx, taille->cy));
        const double possible = std::floor(echelle * std::min(parOctets, parCote) * 100.0) / 100.0;
        erreur = "Image PNG trop grande : " + std::to_string(taille->cx) + " x " + std::to_string(taille->cy) + " pixels";
        if (octetsImage(*taille) > OCTETS_IMAGE_MAX)
            erreur += " demanderaient " + mio(octetsImage(*taille)) + " de mémoire (au plus " + mio(OCTETS_IMAGE_MAX) + ")";
        else
            erreur += " (au plus " + std::to_string(COTE_PNG_EXPORT_MAX) + " pixels par côté en PNG)";
        erreur += ". Exportez en SVG ou en PDF";
        // The smaller scale is suggested only when it is at least the minimum scale allowed.
        erreur += possible >= ECHELLE_SORTIE_MIN ? ", ou réduisez l'image (échelle " + nombreFrancais(possible, 2) +
                                                       " au plus)."
                                                 : ".";
        return false;
    }

    QSaveFile fichier(QString::fromStdString(chemin));
    if (!fichier.open(QIODevice::WriteOnly)) {
        erreur = impossibleDEcrire(chemin, fichier.errorString());
        return false;
    }

    bool reussi = false;
    switch (format) {
        case Format::Png: {
            // A null image means the allocation failed; the error is set and reussi stays false.
            QImage image(taille->cx, taille->cy, QImage::Format_RGB32);
            if (image.isNull()) {
                erreur = "Mémoire insuffisante pour une image de " + std::to_string(taille->cx) + " x " +
                         std::to_string(taille->cy) + " pixels";
                break;
            }
            // Parts the drawing leaves untouched come out white.
            image.fill(Qt::white);
            QPainter painter(&image);
            // The drawing, then the writing of the pixels.
            etapeAvancement(0, ETAPE_PNG_DESSINE);
            // By ETAPE_PNG_DESSINE, the drawing takes three quarters of the progress and the PNG
            // encoding the rest.
            reussi = dessinerAvec(painter, dessiner, placement(largeur, hauteur, *taille, {0, 0}, std::nullopt), erreur);
            painter.end();
            etapeAvancement(ETAPE_PNG_DESSINE, 1000);
            // Encoding runs only after a successful drawing; its failure is reported with the
            // device's own message.
            if (reussi && !ecrirePng(image, fichier)) {
                erreur = impossibleDEcrire(chemin, fichier.errorString());
                reussi = false;
            }
            break;
        }
        case Format::Svg:
            // The file's name without its last suffix becomes the SVG title: "plan.v2.svg" gives
            // "plan.v2".
            reussi = ecrireSvg(fichier, QFileInfo(QString::fromStdString(chemin)).completeBaseName(), largeur, hauteur,
                               *taille, dessiner, erreur);
            break;
        case Format::Pdf: {
            QPdfWriter pdf(&fichier);
            pdf.setResolution(POINTS_PAR_POUCE_LOGIQUE);
            pdf.setCreator(QStringLiteral("Orvanne"));
            // Page sizes are whole points (3/4 of a pixel): rounded up, the page holds the
            // whole picture, with at most one pixel to spare.
            const PagePdf p = pagePdf(*taille);
            const QPageSize page(QSize(p.largeurPoints, p.hauteurPoints), QString(), QPageSize::ExactMatch);
            // Zero margins, so the page is exactly the size computed by pagePdf.
            pdf.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
            // The warning is filled only when the caller asks for it; the reduction does not fail
            // the export.
            if (p.reduction < 1.0 && avertissement)
                *avertissement = "Page PDF réduite à " + nombreFrancais(p.reduction * 100.0, 1) + " % (" +
                                 std::to_string(p.largeurPoints) + " x " + std::to_string(p.hauteurPoints) +
                                 " points, au plus " + nombreFrancais(COTE_PAGE_PDF_MAX, 0) +
                                 " par côté) : le dessin reste vectoriel, rien n'est perdu.";
            QPainter painter;
            if (!painter.begin(&pdf)) {
                erreur = impossibleDEcrire(chemin, QString());
                break;
            }
            // The page shows the picture's pixels brought down by the painter, so that texts and
            // lines keep their sizes in the vector drawing; the picture is drawn in bands, each
            // in coordinates of its own, so that none goes beyond what the painter takes.
            reussi = true;
            // Bands are counted like the SVG tiles, with one checkpoint each.
            const std::uint64_t bandes = std::uint64_t((taille->cx + COTE_BANDE_PDF - 1) / COTE_BANDE_PDF) *
                                         std::uint64_t((taille->cy + COTE_BANDE_PDF - 1) / COTE_BANDE_PDF);
            std::uint64_t faites = 0;
            for (std::int32_t y = 0; reussi && y < taille->cy; y += COTE_BANDE_PDF) {
                for (std::int32_t x = 0; reussi && x < taille->cx; x += COTE_BANDE_PDF) {
                    pointDeControle(faites++, bandes);
                    const TailleL bande{std::min(COTE_BANDE_PDF, taille->cx - x), std::min(COTE_BANDE_PDF, taille->cy - y)};
                    // When one band covers the whole picture, no part is given, so the callback
                    // draws everything.
                    const bool seule = bande == *taille;
                    // Scales by the page's reduction and moves to the band's place on the page,
                    // while the placement's origin draws the band from its own corner, so
                    // coordinates stay within one band's size.
                    painter.setWorldTransform(
                        QTransform(p.reduction, 0, 0, p.reduction, p.reduction * x, p.reduction * y));
                    // The first failing band stops both loops through reussi.
                    reussi = dessinerAvec(painter, dessiner,
                                          placement(largeur, hauteur, *taille, {x, y},
                                                    seule ? std::nullopt : std::optional<TailleL>(bande)),
                                          erreur);
                }
            }
            painter.end();
            break;
        }
        // Already refused above; reussi stays false.
        case Format::Inconnu:
            break;
    }

    if (!reussi) {
        // The temporary file is discarded, so the target keeps its previous content.
        fichier.cancelWriting();
        // Covers failures that left no message, such as a painter that would not begin on the SVG
        // generator.
        if (erreur.empty()) erreur = impossibleDEcrire(chemin, QString());
        return false;
    }
    // The target is replaced only here; a failure is reported with the file's message.
    if (!fichier.commit()) {
        erreur = impossibleDEcrire(chemin, fichier.errorString());
        return false;
    }
    return true;
}

namespace detail {

SupportImage::SupportImage(std::int32_t largeur, std::int32_t hauteur) {
    // The image is allocated only for positive sizes within the byte limit; otherwise it stays
    // null and the painter never begins.
    if (largeur > 0 && hauteur > 0 && octetsImage({largeur, hauteur}) <= OCTETS_IMAGE_MAX)
        imageSupport = QImage(largeur, hauteur, QImage::Format_RGB32);
    if (!imageSupport.isNull()) {
        imageSupport.fill(Qt::white);
        painterSupport.begin(&imageSupport);
    }
}

SupportImage::~SupportImage() {
    // The painter is ended before the image it paints on is destroyed.
    if (painterSupport.isActive()) painterSupport.end();
}

}  // namespace detail

// SurfaceQt gets the address of the painter held by the SupportImage base, which owns the image.
SurfaceImage::SurfaceImage(std::int32_t largeur, std::int32_t hauteur)
    : detail::SupportImage(largeur, hauteur), SurfaceQt(&(detail::SupportImage::painterSupport)) {}

Couleur SurfaceImage::pixel(int x, int y) const {
    const QImage& i = SupportImage::imageSupport;
    // Outside the image, or on a null image, a pixel reads as white, the fill colour.
    if (!i.valid(x, y)) return BLANC;
    const QRgb p = i.pixel(x, y);
    return rgb(qRed(p), qGreen(p), qBlue(p));
}

bool SurfaceImage::enregistrer(const std::string& chemin) const {
    return SupportImage::imageSupport.save(QString::fromStdString(chemin), "PNG");
}

// An 8 x 8 image surface: a working painter that costs little memory.
std::unique_ptr<Surface> creerSurfaceMesure() { return std::make_unique<SurfaceImage>(8, 8); }

}  // namespace orv
