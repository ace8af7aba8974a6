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

bool TramePixels::absorber(const RectL& boite, Couleur c) {
    const BoitePixels p = versPixels(boite);
    if (!mince(p)) return false;
    remplirBoite(p, c);
    return true;
}

void TramePixels::prendre(const RectL& boite, Couleur c) { remplirBoite(versPixels(boite), c); }

void TramePixels::remplirBoite(const BoitePixels& boite, Couleur c) {
    if (largeur_ <= 0 || hauteur_ <= 0) return;
    // The pixels the part touches, within the painted area (in it, truncation is the floor).
    const double x0 = boite.x0 - zone_.gauche, x1 = boite.x1 - zone_.gauche;
    const double y0 = boite.y0 - zone_.haut, y1 = boite.y1 - zone_.haut;
    if (!(x1 >= 0.0 && y1 >= 0.0 && x0 < largeur_ && y0 < hauteur_)) return;
    const std::int32_t i0 = std::int32_t(std::max(x0, 0.0)), i1 = std::int32_t(std::min(x1, largeur_ - 1.0));
    const std::int32_t j0 = std::int32_t(std::max(y0, 0.0)), j1 = std::int32_t(std::min(y1, hauteur_ - 1.0));
    const std::uint32_t p = pixelDe(c);
    if (indices_.empty() && pixels_.empty()) {
        indices_.assign(std::size_t(largeur_) * std::size_t(hauteur_), 0u);
        palette_.assign(1, 0u);
    }
    if (pixels_.empty()) {
        const std::uint8_t k = indiceDe(p);
        if (pixels_.empty()) remplirRectangle(indices_.data(), i0, i1, j0, j1, k);
    }
    if (!pixels_.empty()) remplirRectangle(pixels_.data(), i0, i1, j0, j1, p);
    // The rows taken; the picture put on the surface spans the whole width.
    premiereLigne_ = std::min(premiereLigne_, j0);
    derniereLigne_ = std::max(derniereLigne_, j1);
}

std::uint8_t TramePixels::indiceDe(std::uint32_t pixel) {
    const std::size_t place = (pixel * 0x9E3779B1u) >> 26;
    static_assert(TAILLE_RAPPEL == 64);
    if (rappelPixels_[place] == pixel && rappelIndices_[place] != 0) return rappelIndices_[place];
    std::size_t k = 1;
    while (k < palette_.size() && palette_[k] != pixel) ++k;
    if (k == palette_.size()) {
        if (k == TAILLE_PALETTE) {
            passerEnPixels();
            return 0;
        }
        palette_.push_back(pixel);
    }
    rappelPixels_[place] = pixel;
    rappelIndices_[place] = std::uint8_t(k);
    return std::uint8_t(k);
}

void TramePixels::passerEnPixels() {
    pixels_.resize(indices_.size());
    for (std::size_t i = 0; i < indices_.size(); ++i) pixels_[i] = palette_[indices_[i]];
    std::vector<std::uint8_t>().swap(indices_);
}

template <class T>
void TramePixels::remplirRectangle(T* pixels, std::int32_t i0, std::int32_t i1, std::int32_t j0, std::int32_t j1,
                                   T valeur) {
    const std::size_t n = std::size_t(i1 - i0 + 1), pas = std::size_t(largeur_);
    T* ligne = pixels + std::size_t(j0) * pas + std::size_t(i0);
    if (n == 1) {
        for (std::int32_t j = j0; j <= j1; ++j, ligne += pas) *ligne = valeur;  // a column
        return;
    }
    for (std::int32_t j = j0; j <= j1; ++j, ligne += pas) {
        if (n <= 8)
            for (std::size_t i = 0; i < n; ++i) ligne[i] = valeur;
        else if constexpr (sizeof(T) == 1)
            std::memset(ligne, valeur, n);
        else
            remplir(ligne, n, valeur);
    }
}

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
    const std::size_t pas = std::size_t(largeur_);
    if (!pixels_.empty()) {
        const std::int32_t h = derniereLigne_ - premiereLigne_ + 1;
        std::uint32_t* debut = pixels_.data() + std::size_t(premiereLigne_) * pas;
        surface.dessinerPixels({zone_.gauche, zone_.haut + premiereLigne_}, largeur_, h, debut, largeur_);
        remplir(debut, std::size_t(h) * pas, 0u);
    } else {
        // Through a band of device pixels at a time, which the cache holds.
        const std::int32_t lignesBande = std::max<std::int32_t>(1, std::int32_t((std::size_t(1) << 16) / pas));
        std::vector<std::uint32_t> bande(std::size_t(std::min(lignesBande, derniereLigne_ - premiereLigne_ + 1)) * pas);
        for (std::int32_t j = premiereLigne_; j <= derniereLigne_; j += lignesBande) {
            const std::int32_t h = std::min(lignesBande, derniereLigne_ - j + 1);
            std::uint8_t* source = indices_.data() + std::size_t(j) * pas;
            const std::size_t n = std::size_t(h) * pas;
            for (std::size_t i = 0; i < n; ++i) bande[i] = palette_[source[i]];
            surface.dessinerPixels({zone_.gauche, zone_.haut + j}, largeur_, h, bande.data(), largeur_);
            std::memset(source, 0, n);
        }
    }
    premiereLigne_ = std::numeric_limits<std::int32_t>::max();
    derniereLigne_ = -1;
}

}  // namespace orv
