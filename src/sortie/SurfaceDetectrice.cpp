/*
 * Detects whether a drawing reaches a device rectangle without drawing it. Calls that set the
 * mapping, the font or the colours pass straight to the inner surface. Each shape, text or pixel
 * is reduced to a device rectangle, cut by the clip tracked here, and tested against the zone. The
 * pen, the brush and the clip are kept locally and saved on a stack together with the inner
 * surface's level, so restaurer expects levels returned by this surface's sauver. Once atteinte_
 * is set, toucherPhysique and dessinerPixels return at once.
 */
#include "sortie/SurfaceDetectrice.h"

#include <algorithm>

namespace orv {

namespace {

// A mapping with a flipped axis can give corners in reverse order; seTouchent and intersection
// expect gauche ≤ droite and haut ≤ bas.
RectL normaliser(RectL r) {
    if (r.gauche > r.droite) std::swap(r.gauche, r.droite);
    if (r.haut > r.bas) std::swap(r.haut, r.bas);
    return r;
}

// The rectangles share at least one pixel (edges included).
bool seTouchent(const RectL& a, const RectL& b) {
    return a.gauche <= b.droite && b.gauche <= a.droite && a.haut <= b.bas && b.haut <= a.bas;
}

// Only called after seTouchent has held, so the result is never reversed.
RectL intersection(const RectL& a, const RectL& b) {
    return {std::max(a.gauche, b.gauche), std::max(a.haut, b.haut), std::min(a.droite, b.droite),
            std::min(a.bas, b.bas)};
}

}  // namespace

SurfaceDetectrice::SurfaceDetectrice(Surface& interieure, const RectL& zonePhysique)
    : interieure_(interieure), zone_(normaliser(zonePhysique)) {}

int SurfaceDetectrice::sauver() {
    // The size after the push is returned, so the first save is level 1, matching restaurer's
    // numbering.
    pile_.push_back({clip_, etat_, interieure_.sauver()});
    return int(pile_.size());
}

void SurfaceDetectrice::restaurer(int niveau) {
    // Level n is the state saved by the n-th `sauver` still standing; -1 the last one.
    const long long taille = static_cast<long long>(pile_.size());
    // With three saves, −1 gives 3 and −3 gives 1, while −4 (target 0) and 0 are ignored. The
    // chosen save and every later one are removed.
    const long long cible = niveau < 0 ? taille + niveau + 1 : niveau;
    if (niveau == 0 || cible < 1 || cible > taille) return;
    const Sauvegarde s = pile_[std::size_t(cible - 1)];
    pile_.resize(std::size_t(cible - 1));
    clip_ = s.clip;
    etat_ = s.etat;
    interieure_.restaurer(s.niveauInterieur);
}

void SurfaceDetectrice::toucherPhysique(RectL r) {
    // Once the zone is reached, further drawing cannot change the answer.
    if (atteinte_) return;
    r = normaliser(r);
    if (clip_.actif) {
        // A shape wholly outside the clip leaves nothing; otherwise only its part inside the clip
        // is tested against the zone.
        if (!seTouchent(r, clip_.rect)) return;
        r = intersection(r, clip_.rect);
    }
    if (seTouchent(r, zone_)) atteinte_ = true;
}

void SurfaceDetectrice::toucherLogique(const RectL& logique, std::int32_t marge) {
    // Both corners are mapped and then normalised, because the mapping can reverse an axis.
    RectL r = normaliser({versPhysique({logique.gauche, logique.haut}).x, versPhysique({logique.gauche, logique.haut}).y,
                          versPhysique({logique.droite, logique.bas}).x, versPhysique({logique.droite, logique.bas}).y});
    // The margin is at least 1 even for texts, which pass 0. The sums are done in 64 bits and
    // clamped, so extents near the int32 limits do not overflow.
    const std::int64_t m = std::max<std::int32_t>(marge, 1);
    const auto borne = [](std::int64_t v) {
        return std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    };
    r = {borne(r.gauche - m), borne(r.haut - m), borne(r.droite + m), borne(r.bas + m)};
    toucherPhysique(r);
}

bool SurfaceDetectrice::traceVisible(bool remplie) const {
    // A pen of style Aucune or of colour BLANC leaves no mark; the brush counts only for filled
    // shapes.
    const bool plume = etat_.plume.style != StylePlume::Aucune && etat_.plume.couleur != BLANC;
    const bool brosse = remplie && !etat_.brosse.vide && etat_.brosse.couleur != BLANC;
    return plume || brosse;
}

void SurfaceDetectrice::ligne(PointL de, PointL a) {
    if (traceVisible(false)) toucherLogique({de.x, de.y, a.x, a.y}, 1);
}

void SurfaceDetectrice::rectangle(const RectL& r) {
    if (traceVisible(true)) toucherLogique(r, 1);
}

// The corner sizes are not used: the whole rectangle is tested.
void SurfaceDetectrice::rectangleArrondi(const RectL& r, std::int32_t, std::int32_t) {
    if (traceVisible(true)) toucherLogique(r, 1);
}

void SurfaceDetectrice::polygone(const std::vector<PointL>& points) {
    if (points.empty() || !traceVisible(true)) return;
    // A polygon is tested by its bounding box.
    RectL b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const PointL& p : points) {
        b.gauche = std::min(b.gauche, p.x);
        b.haut = std::min(b.haut, p.y);
        b.droite = std::max(b.droite, p.x);
        b.bas = std::max(b.bas, p.y);
    }
    toucherLogique(b, 1);
}

void SurfaceDetectrice::ellipse(const RectL& r) {
    if (traceVisible(true)) toucherLogique(r, 1);
}

// Nothing but blanks and line breaks: no ink.
bool sansEncre(const std::string& texte) { return texte.find_first_not_of(" \t\r\n") == std::string::npos; }

void SurfaceDetectrice::ecrireTexte(PointL position, const std::string& texte) {
    // A blank text counts as no ink; the text colour is not looked at.
    if (sansEncre(texte)) return;
    const TailleL t = mesurerTexte(texte);
    toucherLogique({position.x, position.y, position.x + t.cx, position.y + t.cy}, 0);
}

std::int32_t SurfaceDetectrice::dessinerTexte(const std::string& texte, RectL& boite, unsigned format) {
    // A measuring call passes through and marks nothing.
    if (format & DT_CALCULER) return interieure_.dessinerTexte(texte, boite, format);
    // Where the text would stand: its box, down to the height its lines take.
    RectL mesure = boite;
    // The measure is taken on a copy of the box, so `boite` is not changed here; the returned line
    // height bounds the text's extent.
    const std::int32_t hauteur = interieure_.dessinerTexte(texte, mesure, format | DT_CALCULER);
    if (sansEncre(texte) || hauteur == 0) return hauteur;
    RectL place = boite;
    // Without a clip the text can run past the box, so the box is widened to the measured right
    // edge and set to the lines' height; otherwise the box cuts the text, so only the bottom can
    // shrink.
    if (format & DT_SANS_CLIP) {
        place.droite = std::max(place.droite, mesure.droite);
        place.bas = place.haut + hauteur;
    } else {
        place.bas = std::min(place.bas, place.haut + hauteur);
    }
    toucherLogique(place, 0);
    return hauteur;
}

void SurfaceDetectrice::clipRectangle(const RectL& physique) {
    clip_.actif = true;
    clip_.rect = normaliser(physique);
    // The clip's right and bottom edges are outside it.
    clip_.rect.droite -= 1;
    clip_.rect.bas -= 1;
}

void SurfaceDetectrice::clipPolygone(const std::vector<PointL>& physique) {
    if (physique.empty()) {
        clip_.actif = true;
        clip_.rect = {1, 1, 0, 0};
        return;
    }
    // A polygon clip is approximated by its bounding box, with its edges kept inside it.
    RectL b{physique[0].x, physique[0].y, physique[0].x, physique[0].y};
    for (const PointL& p : physique) {
        b.gauche = std::min(b.gauche, p.x);
        b.haut = std::min(b.haut, p.y);
        b.droite = std::max(b.droite, p.x);
        b.bas = std::max(b.bas, p.y);
    }
    clip_.actif = true;
    clip_.rect = b;
}

// Only the clip tracked here changes; none of the clip calls forwards to the inner surface.
void SurfaceDetectrice::supprimerClip() { clip_.actif = false; }

void SurfaceDetectrice::dessinerPixels(PointL origine, std::int32_t largeur, std::int32_t hauteur,
                                       const std::uint32_t* pixels, std::int32_t pas) {
    if (largeur <= 0 || hauteur <= 0 || atteinte_) return;
    // Only the opaque pixels count.
    for (std::int32_t j = 0; j < hauteur && !atteinte_; ++j)
        for (std::int32_t i = 0; i < largeur; ++i)
            if (const std::uint32_t p = pixels[std::size_t(j) * std::size_t(pas) + std::size_t(i)];
                p != 0 && (p & 0xFFFFFFu) != 0xFFFFFFu) {
                // Pixel (i, j) sits at j × pas + i, pas being the row's length in pixels. Values
                // of zero, or whose low 24 bits are all set, are skipped; each other pixel is
                // tested as a 1 × 1 rectangle, and the loops stop at the first hit.
                toucherPhysique({origine.x + i, origine.y + j, origine.x + i, origine.y + j});
                if (atteinte_) break;
            }
}

}  // namespace orv
