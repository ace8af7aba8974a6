#include "view/CoupureTexte.h"

namespace orv {

namespace {

bool estBlanc(char32_t c) { return c == U' ' || c == U'\t'; }
bool estFinDeLigne(char32_t c) { return c == U'\r' || c == U'\n'; }

// Cuts one paragraph [debut, fin) (no line break inside) into lines.
void couperParagraphe(const std::u32string& t, std::size_t debut, std::size_t fin, double largeur,
                      const std::function<double(char32_t)>& avance, std::vector<LigneCoupee>& lignes) {
    std::size_t s = debut;
    if (s == fin) {
        lignes.push_back({s, s, 0.0});
        return;
    }
    while (s < fin) {
        double w = 0.0;
        std::size_t coupure = std::string::npos;  // end of the last line that fits, before a blank
        double largeurCoupure = 0.0;
        std::size_t j = s;
        for (; j < fin; ++j) {
            const char32_t c = t[j];
            if (estBlanc(c)) {
                if (j > s && !estBlanc(t[j - 1])) {
                    coupure = j;
                    largeurCoupure = w;
                }
                w += avance(c);
                continue;
            }
            const double a = avance(c);
            if (w + a > largeur) break;
            w += a;
        }
        if (j == fin) {
            lignes.push_back({s, fin, w});
            return;
        }
        std::size_t suite;
        if (coupure != std::string::npos) {
            lignes.push_back({s, coupure, largeurCoupure});
            suite = coupure;
        } else {
            // The first word does not fit: break inside it, after one character at least.
            std::size_t e = j;
            double we = w;
            if (e == s) {
                we = avance(t[s]);
                e = s + 1;
            }
            lignes.push_back({s, e, we});
            suite = e;
        }
        while (suite < fin && estBlanc(t[suite])) ++suite;
        s = suite;
    }
}

void ajouterUtf8(std::string& s, char32_t c) {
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
}

}  // namespace

std::vector<LigneCoupee> couperLignes(const std::u32string& texte, double largeur, bool coupureMots,
                                      const std::function<double(char32_t)>& avance) {
    std::vector<LigneCoupee> lignes;
    const std::size_t n = texte.size();
    std::size_t i = 0;
    while (i < n) {
        std::size_t p = i;
        while (p < n && !estFinDeLigne(texte[p])) ++p;
        if (coupureMots) {
            couperParagraphe(texte, i, p, largeur, avance, lignes);
        } else {
            double w = 0.0;
            for (std::size_t k = i; k < p; ++k) w += avance(texte[k]);
            lignes.push_back({i, p, w});
        }
        if (p < n) {
            if (texte[p] == U'\r' && p + 1 < n && texte[p + 1] == U'\n') ++p;
            ++p;
        }
        i = p;
    }
    return lignes;
}

std::u32string versCodePoints(const std::string& utf8) {
    std::u32string r;
    r.reserve(utf8.size());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        int suite = 0;
        char32_t v = 0;
        if (c < 0x80) {
            v = c;
        } else if ((c & 0xE0) == 0xC0) {
            v = c & 0x1F;
            suite = 1;
        } else if ((c & 0xF0) == 0xE0) {
            v = c & 0x0F;
            suite = 2;
        } else if ((c & 0xF8) == 0xF0) {
            v = c & 0x07;
            suite = 3;
        } else {
            r += U'\uFFFD';
            ++i;
            continue;
        }
        if (i + std::size_t(suite) >= n) {  // cut short at the end
            r += U'\uFFFD';
            break;
        }
        bool valide = true;
        for (int k = 1; k <= suite; ++k) {
            const unsigned char d = static_cast<unsigned char>(utf8[i + k]);
            if ((d & 0xC0) != 0x80) {
                valide = false;
                break;
            }
            v = (v << 6) | (d & 0x3F);
        }
        if (!valide || v > 0x10FFFF) {
            r += U'\uFFFD';
            ++i;
            continue;
        }
        r += v;
        i += std::size_t(suite) + 1;
    }
    return r;
}

std::string versUtf8(const std::u32string& texte, std::size_t debut, std::size_t fin) {
    std::string s;
    fin = std::min(fin, texte.size());
    for (std::size_t i = debut; i < fin; ++i) ajouterUtf8(s, texte[i]);
    return s;
}

}  // namespace orv
