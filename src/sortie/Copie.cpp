/*
 * Records a whole document as a copy picture in two formats. preparerCopie asks the document for a
 * frame prepared for a copy, then derives the paper extents with calculerEtenduesCopie and the PNG
 * size with tailleImageCopie. It draws the same frame twice through dessinerImageDocument: once
 * into an SVG whose opening tag is rewritten to carry the extents in millimetres, and once into a
 * white RGB32 image saved as PNG. The model is put back whether or not the copy succeeded.
 */
#include "sortie/Copie.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <optional>

#include "app/Echec.h"
#include "app/Messages.h"
#include "docread/Nombres.h"
#include "platform/Export.h"
#include "platform/SurfaceQt.h"
#include "sortie/ImageDocument.h"
#include "sortie/MiseEnPage.h"

namespace orv {

EtenduesCopie calculerEtenduesCopie(const CadreImage& cadre, double facteur, bool limite) {
    // Both extents are in hundredths of a millimetre: the frame's pixels times the screen's
    // millimetres a pixel, times the kind's factor.
    double x = double(cadre.largeur) * MM_PAR_PIXEL_ECRAN * facteur;
    double y = double(cadre.hauteur) * MM_PAR_PIXEL_ECRAN * facteur;
    // Worked example with limite: x 60000 and y 30000 give rapport 0.5, so x becomes 30000 and y
    // 15000, and the returned extents are 30100 and 15100.
    if (limite && (x > ETENDUE_COPIE_MAX || y > ETENDUE_COPIE_MAX)) {
        const double rapport = ETENDUE_COPIE_MAX / std::max(x, y);
        if (x >= y) {
            x = ETENDUE_COPIE_MAX;
            y *= rapport;
        } else {
            y = ETENDUE_COPIE_MAX;
            x *= rapport;
        }
    }
    return {versEntier32(x + 100.0), versEntier32(y + 100.0)};
}

QSize tailleImageCopie(const CadreImage& cadre) {
    // A zero or negative frame side counts as one pixel, so the divisions below never divide by
    // zero.
    const double l = std::max(1, cadre.largeur), h = std::max(1, cadre.hauteur);
    // Four bytes a pixel, as in the RGB32 image that dessinerPng allocates.
    const double pixelsMax = double(OCTETS_IMAGE_MAX / 4);
    double echelle = std::min(1.0, double(COTE_PNG_MAX) / std::max(l, h));
    // The side limit applies first. If the area still exceeds the budget, the scale is recomputed
    // from the area alone. That can only lower the scale, so the side limit still holds.
    if (l * h * echelle * echelle > pixelsMax) echelle = std::sqrt(pixelsMax / (l * h));
    // Flooring keeps the product within the budget. A 100 by 50 frame inside both limits keeps
    // echelle 1 and stays 100 by 50.
    return QSize(std::max(1, int(std::floor(l * echelle))), std::max(1, int(std::floor(h * echelle))));
}

namespace {

// "1234.56" for a length in hundredths of a millimetre, in millimetres.
QString millimetres(std::int32_t centiemes) {
    // Integer division and remainder split the value: 12345 gives "123.45" and 7 gives "0.07".
    return QString::number(centiemes / 100) + QLatin1Char('.') +
           QStringLiteral("%1").arg(std::abs(centiemes % 100), 2, 10, QLatin1Char('0'));
}

QByteArray dessinerSvg(DocumentVue& document, const CadreImage& cadre, const EtenduesCopie& etendues, bool couleur,
                       Surface& mesure, const Parametres& valeurs) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    std::string erreur;
    // The SVG's size and drawing area are both the frame's own size. The callback draws the
    // picture at each placement ecrireSvg asks for, with its viewport, origin and part.
    const bool reussi = ecrireSvg(
        tampon, QString::fromStdString(document.legende()), cadre.largeur, cadre.hauteur, {cadre.largeur, cadre.hauteur},
        [&](Surface& surface, const PlacementSortie& p) {
            dessinerImageDocument(document, surface, cadre, p.viewport, couleur, mesure, valeurs, p.origine, p.partie);
        },
        erreur);
    // An empty message from ecrireSvg is replaced by a generic one, so the caller always gets a
    // reason.
    if (!reussi) throw Echec(erreur.empty() ? std::string("Impossible d'enregistrer le dessin.") : erreur);
    // The picture's size on paper is the copy's extents; its drawing keeps the frame's units.
    // The opening tag stands in the first lines (the title may hold any character).
    static const QRegularExpression taille(QStringLiteral("<svg width=\"[^\"]*\" height=\"[^\"]*\""));
    // fin is the first '>' after "<svg", the end of the opening tag. Without one, the bytes are
    // returned unchanged.
    const qsizetype fin = octets.indexOf('>', octets.indexOf("<svg"));
    if (fin < 0) return octets;
    // Only the header up to the tag's end is decoded and edited; the rest is appended as raw
    // bytes.
    QString entete = QString::fromUtf8(octets.left(fin + 1));
    const QRegularExpressionMatch trouve = taille.match(entete);
    // A tag without width then height attributes keeps its header as written.
    if (trouve.hasMatch())
        entete.replace(trouve.capturedStart(), trouve.capturedLength(),
                       QStringLiteral("<svg width=\"%1mm\" height=\"%2mm\"")
                           .arg(millimetres(etendues.x), millimetres(etendues.y)));
    return entete.toUtf8() + octets.mid(fin + 1);
}

QByteArray dessinerPng(DocumentVue& document, const CadreImage& cadre, QSize taille, bool couleur, Surface& mesure,
                       const Parametres& valeurs) {
    // Format_RGB32 has no alpha, so the white fill is the background under the drawing.
    QImage image(taille, QImage::Format_RGB32);
    // A null image means the allocation failed.
    if (image.isNull()) throw Echec("Mémoire insuffisante");
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        SurfaceQt surface(&painter);
        dessinerImageDocument(document, surface, cadre, {taille.width(), taille.height()}, couleur, mesure, valeurs);
    }
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    // Line drawings on white compress well even with a fast setting.
    if (!image.save(&tampon, "PNG", 80)) throw Echec("Impossible d'enregistrer l'image.");
    return octets;
}

}  // namespace

bool preparerCopie(DocumentVue& document, bool couleur, Surface& mesure, const Parametres& valeurs,
                   ImageCopie& image, std::string& erreur) {
    erreur.clear();
    bool reussi = false;
    try {
        // Every path after preparerImagePour, success or failure, reaches terminerImage below.
        const std::optional<CadreImage> cadre = document.preparerImagePour(CibleDessin::Copie);
        if (!cadre || cadre->largeur <= 0 || cadre->hauteur <= 0) throw Echec("Le document ne contient rien à copier.");
        const ProprietesSortie proprietes = document.proprietesSortie();
        // The result is filled in a local and moved into image only after both formats are drawn,
        // so a failure leaves the caller's image untouched.
        ImageCopie resultat;
        resultat.cadre = *cadre;
        resultat.etendues = calculerEtenduesCopie(*cadre, proprietes.facteurCopie, proprietes.limiteCopie);
        resultat.svg = dessinerSvg(document, *cadre, resultat.etendues, couleur, mesure, valeurs);
        resultat.taillePng = tailleImageCopie(*cadre);
        resultat.png = dessinerPng(document, *cadre, resultat.taillePng, couleur, mesure, valeurs);
        image = std::move(resultat);
        reussi = true;
    } catch (...) {
        erreur = descriptionEchecCourant();
    }
    protegerEnSilence([&] { document.terminerImage(); });
    return reussi;
}

}  // namespace orv
