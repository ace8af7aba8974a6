#include "view/TramePixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <limits>

namespace orv {

namespace {

// The colour as an opaque device pixel (0xAARRGGBB).
std::uint32_t pixelDe(Couleur c) {
    return 0xFF000000u | (std::uint32_t(rougeDe(c)) << 16) | (std::uint32_t(vertDe(c)) << 8) | std::uint32_t(bleuDe(c));
}

// n pixels of one value; the C library's wide-character fill is the fastest there is.
void remplir(std::uint32_t* debut, std::size_t n, std::uint32_t valeur) {
    static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(debut), static_cast<wchar_t>(valeur), n);
}

// n pixels (two at least) of one value: short runs by 16-byte stores, the last one overlapping.
inline void remplirCourt(std::uint32_t* debut, std::size_t n, std::uint32_t valeur) {
    if (n < 4) {
        debut[0] = debut[1] = debut[n - 1] = valeur;
        return;
    }
    if (n > 64) {
        remplir(debut, n, valeur);
        return;
    }
    const std::uint32_t motif[4] = {valeur, valeur, valeur, valeur};
    for (std::size_t i = 0; i + 4 < n; i += 4) std::memcpy(debut + i, motif, sizeof motif);
    std::memcpy(debut + n - 4, motif, sizeof motif);
}

}  // namespace

TramePixels::TramePixels(const Mapping& m, const RectL& zonePixels)
    : echelleX_(m.echelleX()),
      echelleY_(m.echelleY()),
      zone_{std::min(zonePixels.gauche, zonePixels.droite), std::min(zonePixels.haut, zonePixels.bas),
            std::max(zonePixels.gauche, zonePixels.droite), std::max(zonePixels.haut, zonePixels.bas)},
      largeur_(std::int32_t(std::clamp<std::int64_t>(std::int64_t(zone_.droite) - zone_.gauche, 0, 1 << 15))),
      hauteur_(std::int32_t(std::clamp<std::int64_t>(std::int64_t(zone_.bas) - zone_.haut, 0, 1 << 15))) {
    // Larger than any screen: no raster, every part is drawn.
    if (std::int64_t(largeur_) * hauteur_ > PIXELS_MAX) largeur_ = hauteur_ = 0;
    origineX_ = double(m.viewportOrigine.x) - double(m.fenetreOrigine.x) * echelleX_ - double(zone_.gauche);
    origineY_ = double(m.viewportOrigine.y) - double(m.fenetreOrigine.y) * echelleY_ - double(zone_.haut);
}

TramePixels::~TramePixels() {
    if (attente_) vider(*attente_);
}

void TramePixels::finCouche(Surface& surface) {
    if (vide() || attente_ == &surface) return;
    if (attente_) vider(*attente_);
    if (surface.avantProchainTrace([this, &surface] {
            attente_ = nullptr;  // the surface has let the call go
            vider(surface);
        }))
        attente_ = &surface;
    else
        vider(surface);
}

// Inlined in the two ways in: a far-out paint takes hundreds of thousands of parts.
[[gnu::always_inline]] inline void TramePixels::remplirBoite(const BoitePixels& boite, Couleur c) {
    if (!actif()) return;
    // The pixels the part touches, within the painted area (in it, truncation is the floor).
    if (!(boite.x1 >= 0.0 && boite.y1 >= 0.0 && boite.x0 < double(largeur_) && boite.y0 < double(hauteur_))) return;
    const std::int32_t i0 = boite.x0 > 0.0 ? std::int32_t(boite.x0) : 0;
    const std::int32_t i1 = boite.x1 < double(largeur_ - 1) ? std::int32_t(boite.x1) : largeur_ - 1;
    const std::int32_t j0 = boite.y0 > 0.0 ? std::int32_t(boite.y0) : 0;
    const std::int32_t j1 = boite.y1 < double(hauteur_ - 1) ? std::int32_t(boite.y1) : hauteur_ - 1;
    const std::uint32_t p = pixelDe(c);
    if (pixels_.empty()) pixels_.assign(std::size_t(largeur_) * std::size_t(hauteur_), 0u);
    const std::size_t n = std::size_t(i1 - i0 + 1);
    std::uint32_t* ligne = pixels_.data() + std::size_t(j0) * std::size_t(largeur_) + std::size_t(i0);
    if (n == 1) {
        for (std::int32_t j = j0; j <= j1; ++j, ligne += largeur_) *ligne = p;  // a column
    } else {
        for (std::int32_t j = j0; j <= j1; ++j, ligne += largeur_) remplirCourt(ligne, n, p);
    }
    // The rows taken; the picture put on the surface spans the whole width.
    premiereLigne_ = std::min(premiereLigne_, j0);
    derniereLigne_ = std::max(derniereLigne_, j1);
}

bool TramePixels::absorber(const RectL& boite, Couleur c) {
    const BoitePixels p = versPixels(boite);
    if (!mince(p)) return false;
    remplirBoite(p, c);
    return true;
}

void TramePixels::prendre(const RectL& boite, Couleur c) { remplirBoite(versPixels(boite), c); }

bool TramePixels::sousSeuil(const RectL& boite) const { return mince(versPixels(boite)); }

bool TramePixels::absorberPolygone(std::span<const PointL> points, Couleur c) {
    if (points.empty()) return false;
    return absorber(englobant(points), c);
}

bool TramePixels::absorberTrait(std::span<const PointL> points, std::int32_t largeurPlume, Couleur c) {
    if (points.empty()) return false;
    // A pen is one pixel wide when its width, scaled along x, rounds to one pixel or less.
    if (largeurPlume > 1 && std::nearbyint(double(largeurPlume) * std::fabs(echelleX_)) > 1.0) return false;
    return absorber(englobant(points), c);
}

void TramePixels::vider(Surface& surface) {
    if (attente_) {
        attente_->avantProchainTrace(nullptr);
        attente_ = nullptr;
    }
    if (vide()) return;
    const std::int32_t h = derniereLigne_ - premiereLigne_ + 1;
    std::uint32_t* debut = pixels_.data() + std::size_t(premiereLigne_) * std::size_t(largeur_);
    surface.dessinerPixels({zone_.gauche, zone_.haut + premiereLigne_}, largeur_, h, debut, largeur_);
    remplir(debut, std::size_t(h) * std::size_t(largeur_), 0u);
    premiereLigne_ = std::numeric_limits<std::int32_t>::max();
    derniereLigne_ = -1;
}

}  // namespace orv
