#include "view/Surface.h"

namespace orv {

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
            if (p != 0) {
                choisirBrosse(Brosse{false, rgb(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF))});
                rectangle({origine.x + i, origine.y + j, origine.x + fin, origine.y + j + 1});
            }
            i = fin;
        }
    }
}

}  // namespace orv
