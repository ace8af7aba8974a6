#include "view/TramePixels.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace orv {

namespace {

// The colour as an opaque device pixel (0xAARRGGBB).
std::uint32_t pixelDe(Couleur c) {
    return 0xFF000000u | (std::uint32_t(rougeDe(c)) << 16) | (std::uint32_t(vertDe(c)) << 8) | std::uint32_t(bleuDe(c));
}

// The pixel column or row of a device coordinate (whole pixels, the coordinate bounded).
std::int32_t pixel(double v) {
    v = std::clamp(v, -1.0e9, 1.0e9);
    const std::int32_t i = std::int32_t(v);
    return double(i) > v ? i - 1 : i;
}

// n pixels of one value; the C library's wide-character fill is the fastest there is.
void remplir(std::uint32_t* debut, std::size_t n, std::uint32_t valeur) {
    static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(debut), static_cast<wchar_t>(valeur), n);
}

}  // namespace

TramePixels::TramePixels(const Mapping& m, const RectL& zonePixels)
    : echelleX_(m.echelleX()),
      echelleY_(m.echelleY()),
      decalageX_(double(m.viewportOrigine.x) - double(m.fenetreOrigine.x) * m.echelleX()),
      decalageY_(double(m.viewportOrigine.y) - double(m.fenetreOrigine.y) * m.echelleY()),
      zone_{std::min(zonePixels.gauche, zonePixels.droite), std::min(zonePixels.haut, zonePixels.bas),
            std::max(zonePixels.gauche, zonePixels.droite), std::max(zonePixels.haut, zonePixels.bas)},
      largeur_(std::int32_t(std::clamp<std::int64_t>(std::int64_t(zone_.droite) - zone_.gauche, 0, 1 << 15))),
      hauteur_(std::int32_t(std::clamp<std::int64_t>(std::int64_t(zone_.bas) - zone_.haut, 0, 1 << 15))) {
    // Larger than any screen: no raster, every part is drawn.
    if (std::int64_t(largeur_) * hauteur_ > PIXELS_MAX) largeur_ = hauteur_ = 0;
}

bool TramePixels::absorber(const RectL& boite, Couleur c) {
    if (largeur_ <= 0 || hauteur_ <= 0) return false;
    double x0 = double(boite.gauche) * echelleX_ + decalageX_, x1 = double(boite.droite) * echelleX_ + decalageX_;
    double y0 = double(boite.haut) * echelleY_ + decalageY_, y1 = double(boite.bas) * echelleY_ + decalageY_;
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    if (!(x1 - x0 < SEUIL || y1 - y0 < SEUIL)) return false;  // as sousSeuil
    remplirBoite(x0, y0, x1, y1, c);
    return true;
}

void TramePixels::prendre(const RectL& boite, Couleur c) {
    double x0 = double(boite.gauche) * echelleX_ + decalageX_, x1 = double(boite.droite) * echelleX_ + decalageX_;
    double y0 = double(boite.haut) * echelleY_ + decalageY_, y1 = double(boite.bas) * echelleY_ + decalageY_;
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    remplirBoite(x0, y0, x1, y1, c);
}

void TramePixels::remplirBoite(double x0, double y0, double x1, double y1, Couleur c) {
    if (largeur_ <= 0 || hauteur_ <= 0) return;
    // The pixels the part touches, within the painted area.
    const std::int64_t i0 = std::max<std::int64_t>(std::int64_t(pixel(x0)) - zone_.gauche, 0);
    const std::int64_t i1 = std::min<std::int64_t>(std::int64_t(pixel(x1)) - zone_.gauche, largeur_ - 1);
    const std::int64_t j0 = std::max<std::int64_t>(std::int64_t(pixel(y0)) - zone_.haut, 0);
    const std::int64_t j1 = std::min<std::int64_t>(std::int64_t(pixel(y1)) - zone_.haut, hauteur_ - 1);
    if (!(i0 <= i1 && j0 <= j1)) return;
    const std::uint32_t p = pixelDe(c);
    const RectL r{std::int32_t(i0), std::int32_t(j0), std::int32_t(i1), std::int32_t(j1)};
    if (pixels_.empty()) pixels_.assign(std::size_t(largeur_) * std::size_t(hauteur_), 0u);
    const std::size_t n = std::size_t(i1 - i0 + 1);
    std::uint32_t* ligne = pixels_.data() + std::size_t(j0) * std::size_t(largeur_) + std::size_t(i0);
    for (std::int64_t j = j0; j <= j1; ++j, ligne += largeur_) {
        if (n <= 8)
            for (std::size_t i = 0; i < n; ++i) ligne[i] = p;  // a column: no call a pixel
        else
            remplir(ligne, n, p);
    }
    sale_ = vide() ? r
                   : RectL{std::min(sale_.gauche, r.gauche), std::min(sale_.haut, r.haut), std::max(sale_.droite, r.droite),
                           std::max(sale_.bas, r.bas)};
}

bool TramePixels::sousSeuil(const RectL& boite) const {
    if (largeur_ <= 0 || hauteur_ <= 0) return false;
    const double l = std::fabs((double(boite.droite) - double(boite.gauche)) * echelleX_);
    const double h = std::fabs((double(boite.bas) - double(boite.haut)) * echelleY_);
    return l < SEUIL || h < SEUIL;
}

bool TramePixels::absorberPolygone(std::span<const PointL> points, Couleur c) {
    if (points.empty()) return false;
    RectL b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const PointL& p : points) {
        b.gauche = std::min(b.gauche, p.x);
        b.droite = std::max(b.droite, p.x);
        b.haut = std::min(b.haut, p.y);
        b.bas = std::max(b.bas, p.y);
    }
    return absorber(b, c);
}

bool TramePixels::absorberSegment(PointL a, PointL b, std::int32_t largeurPlume, Couleur c) {
    // A pen is one pixel wide when its width, scaled along x, rounds to one pixel or less.
    if (largeurPlume > 1 && std::nearbyint(double(largeurPlume) * std::fabs(echelleX_)) > 1.0) return false;
    return absorber({a.x, a.y, b.x, b.y}, c);
}

void TramePixels::vider(Surface& surface) {
    if (vide()) return;
    const std::int32_t l = sale_.droite - sale_.gauche + 1, h = sale_.bas - sale_.haut + 1;
    std::uint32_t* debut = pixels_.data() + std::size_t(sale_.haut) * std::size_t(largeur_) + std::size_t(sale_.gauche);
    surface.dessinerPixels({zone_.gauche + sale_.gauche, zone_.haut + sale_.haut}, l, h, debut, largeur_);
    for (std::int32_t j = 0; j < h; ++j) remplir(debut + std::size_t(j) * std::size_t(largeur_), std::size_t(l), 0u);
    sale_ = {0, 0, -1, -1};
}

}  // namespace orv
