#include "docread/Grille.h"

#include "app/Messages.h"

namespace orv {

bool AFF_CalculerCoordonneesTache(std::int32_t c, std::int32_t r, std::string& texte) {
    return proteger("AFF_CalculerCoordonneesTache", false, [&] {
        std::string colonne;
        if (c >= 1 && c <= 26) {
            colonne = char(64 + c);
        } else if (c > 26 && c <= 702) {
            const std::int32_t d = (c - 1) / 26;
            const std::int32_t e = c - 1 - 26 * d;
            colonne = {char(64 + d), char(65 + e)};
        } else {
            texte = "#" + std::to_string(c) + ":" + std::to_string(r);
            return true;
        }
        texte = colonne + std::to_string(r);
        return true;
    });
}

}  // namespace orv
