// Texts: the Windows-1252 decoding of the document files, trimming and upper case.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "docread/Tag.h"
#include "docread/TexteInterne.h"

namespace orv {

namespace {

// The code points of bytes 0x80 to 0x9F; the five bytes that the code page leaves undefined
// keep their own code (a control character), as the system's conversion does.
constexpr std::array<char32_t, 32> TABLE_80_9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

void ajouterUtf8(std::string& sortie, char32_t c) {
    if (c < 0x80) {
        sortie.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        sortie.push_back(static_cast<char>(0xC0 | (c >> 6)));
        sortie.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        // Every character of the table lies in the basic plane.
        sortie.push_back(static_cast<char>(0xE0 | (c >> 12)));
        sortie.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        sortie.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool estSuite(unsigned char o) { return (o & 0xC0) == 0x80; }

// Decodes the character at i; on a malformed sequence gives false and moves by one byte.
bool decoderUtf8(std::string_view t, std::size_t& i, char32_t& c) {
    const auto o = static_cast<unsigned char>(t[i]);
    if (o < 0x80) {
        c = o;
        ++i;
        return true;
    }
    std::size_t n;
    char32_t minimum;
    if (o >= 0xC2 && o <= 0xDF) {
        n = 1;
        c = o & 0x1F;
        minimum = 0x80;
    } else if (o >= 0xE0 && o <= 0xEF) {
        n = 2;
        c = o & 0x0F;
        minimum = 0x800;
    } else if (o >= 0xF0 && o <= 0xF4) {
        n = 3;
        c = o & 0x07;
        minimum = 0x10000;
    } else {
        ++i;
        return false;
    }
    if (i + n >= t.size()) {  // the sequence is cut short
        ++i;
        return false;
    }
    for (std::size_t k = 1; k <= n; ++k) {
        const auto s = static_cast<unsigned char>(t[i + k]);
        if (!estSuite(s)) {
            ++i;
            return false;
        }
        c = (c << 6) | (s & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return false;
    }
    i += n + 1;
    return true;
}

}  // namespace

std::string cp1252VersUtf8(std::string_view octets) {
    std::string sortie;
    sortie.reserve(octets.size() + octets.size() / 8);
    for (char ch : octets) {
        const auto o = static_cast<unsigned char>(ch);
        if (o < 0x80)
            sortie.push_back(ch);
        else if (o < 0xA0)
            ajouterUtf8(sortie, TABLE_80_9F[o - 0x80]);
        else
            ajouterUtf8(sortie, o);
    }
    return sortie;
}

std::string utf8VersCp1252(std::string_view texte) {
    std::string sortie;
    sortie.reserve(texte.size());
    std::size_t i = 0;
    while (i < texte.size()) {
        char32_t c = 0;
        if (!decoderUtf8(texte, i, c)) {
            sortie.push_back('?');
            continue;
        }
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            sortie.push_back(static_cast<char>(c));
            continue;
        }
        char octet = '?';
        for (std::size_t k = 0; k < TABLE_80_9F.size(); ++k) {
            if (TABLE_80_9F[k] == c) {
                octet = static_cast<char>(0x80 + k);
                break;
            }
        }
        sortie.push_back(octet);
    }
    return sortie;
}

std::string rogner(std::string_view texte) {
    const auto debut = texte.find_first_not_of(' ');
    if (debut == std::string_view::npos) return {};
    const auto fin = texte.find_last_not_of(' ');
    return std::string(texte.substr(debut, fin - debut + 1));
}

// Letters of the code page that have both cases, in UTF-8: ASCII, the Latin-1 letters
// (À..Þ except ×, and à..þ except ÷, which differ by 0x20 in their second byte), and
// Š š, Œ œ, Ž ž, Ÿ ÿ.
std::string majuscules(std::string_view texte) {
    std::string s(texte);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto o = static_cast<unsigned char>(s[i]);
        if (o >= 'a' && o <= 'z') {
            s[i] = static_cast<char>(o - 0x20);
        } else if (i + 1 < s.size()) {
            const auto o2 = static_cast<unsigned char>(s[i + 1]);
            if (o == 0xC3 && o2 >= 0xA0 && o2 <= 0xBE && o2 != 0xB7) {
                s[i + 1] = static_cast<char>(o2 - 0x20);
                ++i;
            } else if (o == 0xC3 && o2 == 0xBF) {  // ÿ -> Ÿ
                s[i] = static_cast<char>(0xC5);
                s[i + 1] = static_cast<char>(0xB8);
                ++i;
            } else if (o == 0xC5 && (o2 == 0xA1 || o2 == 0x93 || o2 == 0xBE)) {  // š œ ž
                s[i + 1] = static_cast<char>(o2 - 1);
                ++i;
            }
        }
    }
    return s;
}

namespace interne {

std::string minusculesPourComparer(std::string_view texte) {
    std::string s(texte);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto o = static_cast<unsigned char>(s[i]);
        if (o >= 'A' && o <= 'Z') {
            s[i] = static_cast<char>(o + 0x20);
        } else if (i + 1 < s.size()) {
            const auto o2 = static_cast<unsigned char>(s[i + 1]);
            if (o == 0xC3 && o2 >= 0x80 && o2 <= 0x9E && o2 != 0x97) {
                s[i + 1] = static_cast<char>(o2 + 0x20);
                ++i;
            } else if (o == 0xC5 && o2 == 0xB8) {  // Ÿ -> ÿ
                s[i] = static_cast<char>(0xC3);
                s[i + 1] = static_cast<char>(0xBF);
                ++i;
            } else if (o == 0xC5 && (o2 == 0xA0 || o2 == 0x92 || o2 == 0xBD)) {  // Š Œ Ž
                s[i + 1] = static_cast<char>(o2 + 1);
                ++i;
            }
        }
    }
    return s;
}

std::size_t caractereSuivant(std::string_view t, std::size_t i) {
    if (i >= t.size()) return t.size();
    ++i;
    while (i < t.size() && estSuite(static_cast<unsigned char>(t[i]))) ++i;
    return i;
}

std::size_t avancer(std::string_view t, std::size_t i, std::size_t n, std::size_t* avances) {
    std::size_t k = 0;
    while (k < n && i < t.size()) {
        i = caractereSuivant(t, i);
        ++k;
    }
    if (avances) *avances = k;
    return i;
}

std::size_t nbCaracteres(std::string_view t) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < t.size(); i = caractereSuivant(t, i)) ++n;
    return n;
}

}  // namespace interne

}  // namespace orv
