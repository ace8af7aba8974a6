#pragma once
// The line breaking of formatted text, shared by every surface, and the conversions between
// UTF-8 and code points it works on.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace orv {

// One line of a formatted text: the code points [debut, fin) and their width.
struct LigneCoupee {
    std::size_t debut = 0;
    std::size_t fin = 0;
    double largeur = 0.0;
};

// Cuts a text into lines. Line breaks (CR LF, LF or CR) always end a line; a line break at the
// very end adds no empty line, and an empty text has no line. With `coupureMots`, a line also
// ends at the last blank before the first character that would pass `largeur`; the blanks at
// such a break belong to no line; a word longer than a line is broken inside, after at least
// one character. `avance` gives the width of one code point. The work is linear in the text.
std::vector<LigneCoupee> couperLignes(const std::u32string& texte, double largeur, bool coupureMots,
                                      const std::function<double(char32_t)>& avance);

// UTF-8 to code points and back; a malformed sequence gives U+FFFD.
std::u32string versCodePoints(const std::string& utf8);
std::string versUtf8(const std::u32string& texte, std::size_t debut, std::size_t fin);

}  // namespace orv
