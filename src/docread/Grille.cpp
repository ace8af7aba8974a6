#include "docread/Grille.h"

#include <charconv>

#include "app/Messages.h"

namespace orv {

bool AFF_CalculerCoordonneesTache(std::int32_t c, std::int32_t r, std::string& texte) {
    return proteger("AFF_CalculerCoordonneesTache", false, [&] {
        // "#c:r" beyond the columns that letters name, else one or two letters and the row.
        char tampon[40];
        char* p = tampon;
        char* const fin = tampon + sizeof tampon;
        if (c >= 1 && c <= 26) {
            *p++ = char(64 + c);
        } else if (c > 26 && c <= 702) {
            const std::int32_t d = (c - 1) / 26;
            *p++ = char(64 + d);
            *p++ = char(65 + (c - 1 - 26 * d));
        } else {
            *p++ = '#';
            p = std::to_chars(p, fin - 16, c).ptr;  // 11 characters at most for each number
            *p++ = ':';
        }
        p = std::to_chars(p, fin, r).ptr;
        texte.assign(tampon, p);
        return true;
    });
}

}  // namespace orv
