/*
 * Escapes document texts for HTML and JSON and percent-encodes link paths. Both escapers walk the
 * bytes one at a time and check each non-ASCII sequence with longueurUtf8. A well-formed sequence
 * is copied whole, while a byte that does not start one is replaced on its own, and the walk
 * resumes at the following byte. encoderChemin works on QString names and relies on Qt's percent
 * encoding.
 */
#include "site/Echappement.h"

#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <cstdio>

namespace orv::site {

namespace {

// The length of the UTF-8 sequence that starts at `i`, or 0 when the bytes there are not one.
std::size_t longueurUtf8(std::string_view t, std::size_t i) {
    // Bytes are read as unsigned so that the comparisons with 0x80 and above work whatever the
    // signedness of char.
    const auto o = [&](std::size_t k) { return static_cast<unsigned char>(t[k]); };
    const unsigned char c = o(i);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    std::uint32_t min = 0;
    // The lead byte patterns are 110xxxxx for two bytes, 1110xxxx for three and 11110xxx for four.
    // A lone continuation byte (10xxxxxx) and any byte from 0xF8 up fall to the final else.
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid.
    if (i + n > t.size()) return 0;
    // 0x7F >> n keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three and
    // 0x07 for four.
    std::uint32_t v = c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        if ((o(i + k) & 0xC0) != 0x80) return 0;
        v = (v << 6) | (o(i + k) & 0x3F);
    }
    // This rejects overlong forms, code points past U+10FFFF and surrogates. For example, C0 80
    // decodes to 0, which is below 0x80, and ED A0 80 decodes to 0xD800.
    if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
    return n;
}

// The bytes written in place of every rejected byte.
constexpr std::string_view REMPLACEMENT = "\xEF\xBF\xBD";

}  // namespace

std::string echapperHtml(std::string_view t) {
    std::string r;
    // The extra eighth leaves room for a few entities without reallocating.
    r.reserve(t.size() + t.size() / 8);
    for (std::size_t i = 0; i < t.size();) {
        const char c = t[i];
        switch (c) {
            // Each of these characters could end a quoted attribute or open a tag, so each is
            // written as a reference. That covers both text between tags and double-, single- or
            // backtick-quoted attributes.
            case '&': r += "&amp;"; ++i; continue;
            case '<': r += "&lt;"; ++i; continue;
            case '>': r += "&gt;"; ++i; continue;
            case '"': r += "&quot;"; ++i; continue;
            case '\'': r += "&#39;"; ++i; continue;
            case '`': r += "&#96;"; ++i; continue;
            default: break;
        }
        const unsigned char u = static_cast<unsigned char>(c);
        // Each control byte becomes its own replacement character. Only tab, line feed and
        // carriage return are kept.
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            r += REMPLACEMENT;
            ++i;
            continue;
        }
        if (u == 0x7F) {
            r += REMPLACEMENT;
            ++i;
            continue;
        }
        const std::size_t n = longueurUtf8(t, i);
        // Only this one byte is replaced and the next byte is examined afresh. A lone "\xC3"
        // followed by "a" gives the replacement character and then "a".
        if (n == 0) {
            r += REMPLACEMENT;
            ++i;
            continue;
        }
        r.append(t.substr(i, n));
        i += n;
    }
    return r;
}

std::string chaineJson(std::string_view t) {
    std::string r;
    r.reserve(t.size() + 2);
    r += '"';
    char u[8];
    for (std::size_t i = 0; i < t.size();) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        // A quote or backslash takes a backslash before it, as JSON requires.
        if (c == '"' || c == '\\') {
            r += '\\';
            r += char(c);
            ++i;
            continue;
        }
        if (c < 0x20 || c == '<' || c == '>' || c == '&' || c == 0x7F) {
            std::snprintf(u, sizeof u, "\\u%04x", unsigned(c));
            r += u;
            ++i;
            continue;
        }
        const std::size_t n = longueurUtf8(t, i);
        if (n == 0) {
            r += "\\ufffd";
            ++i;
            continue;
        }
        // U+2028 and U+2029 end a line in older scripts.
        if (n == 3 && c == 0xE2 && static_cast<unsigned char>(t[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(t[i + 2]) == 0xA8 || static_cast<unsigned char>(t[i + 2]) == 0xA9)) {
            // The third byte tells the two apart: A8 is U+2028 and A9 is U+2029.
            r += static_cast<unsigned char>(t[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            i += 3;
            continue;
        }
        r.append(t.substr(i, n));
        i += n;
    }
    r += '"';
    return r;
}

std::string encoderChemin(const QString& chemin) {
    std::string r;
    // An empty path gives one empty name and so an empty result. A leading "/" gives an empty
    // first name, so the result also starts with "/".
    const QStringList noms = chemin.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < noms.size(); ++i) {
        if (i > 0) r += '/';
        // Each name is encoded as UTF-8 bytes, and only the unreserved characters stay as they
        // are. "Dossier A/é.svg" becomes "Dossier%20A/%C3%A9.svg".
        r += noms[i].toUtf8().toPercentEncoding().toStdString();
    }
    return r;
}

}  // namespace orv::site
