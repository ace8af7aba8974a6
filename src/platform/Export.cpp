#include "platform/Export.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "app/Messages.h"
#include "platform/EcriturePng.h"

namespace orv {

namespace {

enum class Format { Png, Svg, Pdf, Inconnu };

Format formatDe(const std::string& chemin) {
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
bool dessinerAvec(QPainter& painter, const std::function<void(Surface&)>& dessiner, std::string& erreur) {
    try {
        SurfaceQt surface(&painter);
        if (dessiner) dessiner(surface);
        return true;
    } catch (...) {
        erreur = descriptionEchecCourant();
        return false;
    }
}

}  // namespace

bool exporterDessin(const std::string& chemin, std::int32_t largeur, std::int32_t hauteur,
                    const std::function<void(Surface&)>& dessiner, std::string& erreur) {
    erreur.clear();
    const Format format = formatDe(chemin);
    if (format == Format::Inconnu) {
        erreur = "Format de sortie inconnu : " + chemin + " (formats reconnus : .png, .svg, .pdf)";
        return false;
    }
    if (largeur <= 0 || hauteur <= 0 || largeur > COTE_SORTIE_MAX || hauteur > COTE_SORTIE_MAX ||
        (format == Format::Png && std::int64_t(largeur) * hauteur > PIXELS_PNG_MAX)) {
        erreur = "Taille de dessin impossible : " + std::to_string(largeur) + " x " + std::to_string(hauteur) +
                 " pixels (de 1 à " + std::to_string(COTE_SORTIE_MAX) + " pixels par côté)";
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
            QImage image(largeur, hauteur, QImage::Format_RGB32);
            if (image.isNull()) {
                erreur = "Mémoire insuffisante";
                break;
            }
            image.fill(Qt::white);
            QPainter painter(&image);
            reussi = dessinerAvec(painter, dessiner, erreur);
            painter.end();
            if (reussi && !ecrirePng(image, fichier)) {
                erreur = impossibleDEcrire(chemin, fichier.errorString());
                reussi = false;
            }
            break;
        }
        case Format::Svg: {
            QSvgGenerator generateur;
            generateur.setOutputDevice(&fichier);
            generateur.setSize(QSize(largeur, hauteur));
            generateur.setViewBox(QRect(0, 0, largeur, hauteur));
            generateur.setResolution(POINTS_PAR_POUCE_LOGIQUE);
            generateur.setTitle(QFileInfo(QString::fromStdString(chemin)).completeBaseName());
            QPainter painter;
            if (!painter.begin(&generateur)) {
                erreur = impossibleDEcrire(chemin, QString());
                break;
            }
            reussi = dessinerAvec(painter, dessiner, erreur);
            painter.end();
            break;
        }
        case Format::Pdf: {
            QPdfWriter pdf(&fichier);
            pdf.setResolution(POINTS_PAR_POUCE_LOGIQUE);
            pdf.setCreator(QStringLiteral("Orvanne"));
            // Page sizes are whole points (3/4 of a pixel): rounded up, the page holds the
            // whole picture, with at most one pixel to spare.
            const QPageSize page(QSize(int((std::int64_t(largeur) * 3 + 3) / 4), int((std::int64_t(hauteur) * 3 + 3) / 4)),
                                 QString(), QPageSize::ExactMatch);
            pdf.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
            QPainter painter;
            if (!painter.begin(&pdf)) {
                erreur = impossibleDEcrire(chemin, QString());
                break;
            }
            reussi = dessinerAvec(painter, dessiner, erreur);
            painter.end();
            break;
        }
        case Format::Inconnu:
            break;
    }

    if (!reussi) {
        fichier.cancelWriting();
        if (erreur.empty()) erreur = impossibleDEcrire(chemin, QString());
        return false;
    }
    if (!fichier.commit()) {
        erreur = impossibleDEcrire(chemin, fichier.errorString());
        return false;
    }
    return true;
}

namespace detail {

SupportImage::SupportImage(std::int32_t largeur, std::int32_t hauteur) {
    if (largeur > 0 && hauteur > 0 && largeur <= COTE_SORTIE_MAX && hauteur <= COTE_SORTIE_MAX &&
        std::int64_t(largeur) * hauteur <= PIXELS_PNG_MAX)
        imageSupport = QImage(largeur, hauteur, QImage::Format_RGB32);
    if (!imageSupport.isNull()) {
        imageSupport.fill(Qt::white);
        painterSupport.begin(&imageSupport);
    }
}

SupportImage::~SupportImage() {
    if (painterSupport.isActive()) painterSupport.end();
}

}  // namespace detail

SurfaceImage::SurfaceImage(std::int32_t largeur, std::int32_t hauteur)
    : detail::SupportImage(largeur, hauteur), SurfaceQt(&(detail::SupportImage::painterSupport)) {}

Couleur SurfaceImage::pixel(int x, int y) const {
    const QImage& i = SupportImage::imageSupport;
    if (!i.valid(x, y)) return BLANC;
    const QRgb p = i.pixel(x, y);
    return rgb(qRed(p), qGreen(p), qBlue(p));
}

bool SurfaceImage::enregistrer(const std::string& chemin) const {
    return SupportImage::imageSupport.save(QString::fromStdString(chemin), "PNG");
}

std::unique_ptr<Surface> creerSurfaceMesure() { return std::make_unique<SurfaceImage>(8, 8); }

}  // namespace orv
