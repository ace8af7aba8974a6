/*
 * Gives the default text cutting and pixel drawing of a surface, both built on its own measuring
 * and shape calls. Cutting measures each character alone, as UTF-8, and hands the lines to the
 * caller until it returns false. Pixel drawing maps one logical unit to one pixel and fills each
 * run of equal colour as a rectangle with no pen.
 */
#include "view/Surface.h"

#include <cmath>

#include "docread/Nombres.h"

namespace orv {

namespace {

// A code point in UTF-8 (U+FFFD for what is none).
std::string enUtf8(char32_t c) {
    // Values past U+10FFFF and surrogate halves become U+FFFD, so every result is a valid
    // sequence.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xF0 | (c >> 18));
        s += char(0x80 | ((c >> 12) & 0x3F));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
    return s;
}

}  // namespace

void Surface::couperTexte(std::string_view texte, std::int32_t largeur, bool coupureMots,
                          const std::function<bool(const LigneCoupee&)>& ligne) const {
    CoupeurLignes coupeur(texte, std::fabs(double(largeur)), coupureMots,
                          [this](char32_t c) { return double(mesurerTexte(enUtf8(c)).cx); });
    for (LigneCoupee l; coupeur.suivante(l);) {
        // Widths are passed on as whole values, as mesurerTexte gives them.
        l.largeur = double(versEntier32Borne(l.largeur));
        if (!ligne(l)) return;
    }
}

void Surface::dessinerPixels(PointL origine, std::int32_t largeur, std::int32_t hauteur, const std::uint32_t* pixels,
                             std::int32_t pas) {
    EtatSauve etat(*this);
    // One logical unit a pixel, no pen: a rectangle fills its pixels.
    definirFenetre({0, 0}, {1, 1});
    definirViewport({0, 0}, {1, 1});
    choisirPlume(Plume{StylePlume::Aucune, 0, NOIR});
    for (std::int32_t j = 0; j < hauteur; ++j) {
        const std::uint32_t* ligne = pixels + std::int64_t(j) * pas;
        std::int32_t i = 0;
        while (i < largeur) {
            const std::uint32_t p = ligne[i];
            std::int32_t fin = i + 1;
            while (fin < largeur && ligne[fin] == p) ++fin;
            // A zero pixel is left as it is: its run is skipped, not painted black.
            if (p != 0) {
                // The channels come from 0xAARRGGBB. Alpha is dropped, since pixels are either
                // opaque or 0.
                choisirBrosse(Brosse{false, rgb(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF))});
                rectangle({origine.x + i, origine.y + j, origine.x + fin, origine.y + j + 1});
            }
            i = fin;
        }
    }
}

}  // namespace orv
