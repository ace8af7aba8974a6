// Texts: the Windows-1252 decoding of the document files, trimming and upper case.

#include <array>
#include <cstring>
#include <cstdint>
#include <string>
#include <string_view>

#include "docread/Tag.h"
#include "docread/TexteInterne.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// The UTF-8 form of every byte, built once: its length and up to three bytes.
struct FormeUtf8 {
    unsigned char longueur;
    char octets[3];
};

constexpr std::array<FormeUtf8, 256> construireTableUtf8() {
    std::array<FormeUtf8, 256> table{};
    for (unsigned o = 0; o < 256; ++o) {
        const char32_t c = o < 0x80 ? o : o < 0xA0 ? TABLE_80_9F[o - 0x80] : o;
        FormeUtf8& f = table[o];
        if (c < 0x80) {
            f = {1, {static_cast<char>(c), 0, 0}};
        } else if (c < 0x800) {
            f = {2, {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0}};
        } else {
            f = {3,
                 {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                  static_cast<char>(0x80 | (c & 0x3F))}};
        }
    }
    return table;
}

constexpr std::array<FormeUtf8, 256> TABLE_UTF8 = construireTableUtf8();

// The offset of the first byte of 0x80 or more, or the size when there is none.
std::size_t premierNonAscii(std::string_view t) {
    const char* d = t.data();
    const std::size_t n = t.size();
    std::size_t i = 0;
    // Eight bytes at a time while none has its high bit set.
    for (; i + 8 <= n; i += 8) {
        std::uint64_t mot;
        std::memcpy(&mot, d + i, 8);
        if (mot & 0x8080808080808080ull) break;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(d[i]) >= 0x80) return i;
    return n;
}

char minusculeAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; }

bool lettreAscii(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The search behind `chercher` (sansCasse false) and `chercherSansCasseAscii` (true). Sixteen
// starting positions are tried at once on their first and last bytes; only the positions where
// both agree are compared in full, so the scan rarely stops on a short tag's first character
// alone ('<' is everywhere in a document).
template <bool sansCasse>
std::size_t chercherMotif(std::string_view t, std::string_view m, std::size_t depuis) {
    constexpr auto NPOS = std::string_view::npos;
    const std::size_t n = t.size();
    const std::size_t k = m.size();
    if (depuis > n) return NPOS;
    if (k == 0) return depuis;
    if (k > n - depuis) return NPOS;
    const char* d = t.data();
    const auto egal = [](char a, char b) { return sansCasse ? minusculeAscii(a) == minusculeAscii(b) : a == b; };
    const auto enEntier = [&](std::size_t i) {
        for (std::size_t j = 0; j < k; ++j)
            if (!egal(d[i + j], m[j])) return false;
        return true;
    };
    std::size_t i = depuis;
#if defined(__SSE2__)
    // A letter is compared with its lower case after setting the case bit: only its two cases
    // give that byte. Any other byte is compared as it is.
    const auto preparer = [](char c, __m128i& valeur, __m128i& bit) {
        const bool casse = sansCasse && lettreAscii(c);
        valeur = _mm_set1_epi8(casse ? static_cast<char>(c | 0x20) : c);
        bit = _mm_set1_epi8(casse ? 0x20 : 0);
    };
    __m128i premier, bitPremier, dernier, bitDernier;
    preparer(m[0], premier, bitPremier);
    preparer(m[k - 1], dernier, bitDernier);
    // Every start of the sixteen tried leaves room for the whole motif.
    for (; i + k - 1 + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i + k - 1));
        unsigned masque = unsigned(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, bitPremier), premier),
                          _mm_cmpeq_epi8(_mm_or_si128(b, bitDernier), dernier))));
        while (masque != 0) {
            const std::size_t p = i + std::size_t(__builtin_ctz(masque));
            if (enEntier(p)) return p;
            masque &= masque - 1;
        }
    }
#endif
    // The rest, one position at a time; a first byte that is not a letter of either case is
    // found by memchr.
    const bool premierExact = !(sansCasse && lettreAscii(m[0]));
    for (; i + k <= n; ++i) {
        if (premierExact) {
            const void* p = std::memchr(d + i, m[0], n - k + 1 - i);
            if (!p) return NPOS;
            i = std::size_t(static_cast<const char*>(p) - d);
        }
        if (enEntier(i)) return i;
    }
    return NPOS;
}

}  // namespace

namespace interne {

bool estAscii(std::string_view t) { return premierNonAscii(t) == t.size(); }

void ajouterCp1252EnUtf8(std::string& sortie, std::string_view octets) {
    std::size_t debut = 0;
    while (debut < octets.size()) {
        const std::size_t i = debut + premierNonAscii(octets.substr(debut));
        sortie.append(octets.data() + debut, i - debut);
        if (i >= octets.size()) return;
        const FormeUtf8& f = TABLE_UTF8[static_cast<unsigned char>(octets[i])];
        sortie.append(f.octets, f.longueur);
        debut = i + 1;
    }
}

}  // namespace interne

std::string cp1252VersUtf8(std::string_view octets) {
    std::string sortie;
    sortie.reserve(octets.size() + octets.size() / 8);
    interne::ajouterCp1252EnUtf8(sortie, octets);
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

void rognerSurPlace(std::string& texte) {
    const auto fin = texte.find_last_not_of(' ');
    if (fin == std::string::npos) {
        texte.clear();
        return;
    }
    texte.erase(fin + 1);
    texte.erase(0, texte.find_first_not_of(' '));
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
std::string surUneLigne(std::string_view texte) {
    std::string ligne;
    ligne.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c == '\r' || c == '\n') {
            ligne += ' ';
            if (c == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
        } else {
            ligne += c;
        }
    }
    return ligne;
}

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

// Folding only changes letters and keeps every byte's kind (a byte below 0x80 stays one, the
// bytes of a folded pair stay above it), so an ASCII motif occurs in the folded text exactly
// where it occurs in the text with ASCII letter case ignored: no folded copy is needed then.
bool contientSansCasse(std::string_view texte, std::string_view motif) {
    if (motif.empty()) return false;
    if (premierNonAscii(motif) != motif.size())
        return minusculesPourComparer(texte).find(minusculesPourComparer(motif)) != std::string::npos;
    return chercherSansCasseAscii(texte, motif) != std::string_view::npos;
}

std::size_t chercher(std::string_view texte, std::string_view motif, std::size_t depuis) {
    if (motif.size() == 1) {
        if (depuis >= texte.size()) return std::string_view::npos;
        const void* p = std::memchr(texte.data() + depuis, motif[0], texte.size() - depuis);
        return p ? std::size_t(static_cast<const char*>(p) - texte.data()) : std::string_view::npos;
    }
    return chercherMotif<false>(texte, motif, depuis);
}

std::size_t chercherSansCasseAscii(std::string_view texte, std::string_view motif, std::size_t depuis) {
    return chercherMotif<true>(texte, motif, depuis);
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

std::size_t reculer(std::string_view t, std::size_t n) {
    // A character starts at the first byte and at every byte that is not a continuation byte.
    std::size_t i = t.size();
    for (std::size_t k = 0; k < n && i > 0; ++k) {
        --i;
        while (i > 0 && estSuite(static_cast<unsigned char>(t[i]))) --i;
    }
    return i;
}

std::size_t nbCaracteres(std::string_view t) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < t.size(); i = caractereSuivant(t, i)) ++n;
    return n;
}

}  // namespace interne

}  // namespace orv
