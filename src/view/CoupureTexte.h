#pragma once
// The line breaking of formatted text, shared by every surface, and the UTF-8 decoding it
// works on.

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// One line of a formatted text: the bytes [debut, fin) of the UTF-8 text and their width.
struct LigneCoupee {
    std::size_t debut = 0;
    std::size_t fin = 0;
    double largeur = 0.0;
};

// Decodes the code point that starts at byte `i` of a UTF-8 text and moves `i` past it. A
// malformed sequence gives U+FFFD for its first byte alone; a sequence cut short by the end of
// the text gives U+FFFD and ends the text (`i` goes to its end).
char32_t lireCodePoint(std::string_view utf8, std::size_t& i);

// The code points of a UTF-8 text, decoded by `lireCodePoint`.
std::u32string versCodePoints(std::string_view utf8);

// Cuts a text into lines. Line breaks (CR LF, LF or CR) always end a line; a line break at the
// very end adds no empty line, and an empty text has no line. With `coupureMots`, a line also
// ends at the last blank before the first character that would pass `largeur` (a line fits
// while its width is at most `largeur`); the blanks at such a break belong to no line. A word
// wider than a line is never broken: it takes a line of its own, wider than `largeur`.
// `avance` gives the width of one code point.
//
// The lines are cut one at a time, as they are asked for: a line costs its own length (for a
// word-wrapped line, up to where it breaks), whatever the text holds after it.
class CoupeurLignes {
public:
    CoupeurLignes(std::string_view texte, double largeur, bool coupureMots, std::function<double(char32_t)> avance);

    // The next line; false after the last one. When only the start of the line matters, up to
    // `largeurUtile`, the cut may stop once that start is measured: the line given is then a
    // start of the whole line ([debut, fin) a prefix of it) whose width is past `largeurUtile`,
    // and the next call carries on from the end of the whole line. A negative `largeurUtile`
    // passes over the line at the least cost.
    bool suivante(LigneCoupee& ligne, double largeurUtile = std::numeric_limits<double>::infinity());

private:
    void commencerLigne(std::size_t debut);
    void finirParagraphe(std::size_t saut);
    void passerBlancs(std::size_t suite);
    void parcourir(LigneCoupee& ligne, double largeurUtile);
    std::size_t chercherSaut(std::size_t depuis) const;

    std::string_view texte_;
    std::size_t limite_;  // the bytes from here on are one cut-short sequence (or none)
    double largeur_;
    bool coupureMots_;
    std::function<double(char32_t)> avance_;

    std::size_t suivant_ = 0;  // start of the next paragraph
    bool dansParagraphe_ = false;
    bool enPause_ = false;  // the current line was given in part
    // The line being cut: its start, where its scan stands, its width so far, the last place
    // where it can break before a blank and the width there.
    std::size_t debut_ = 0;
    std::size_t position_ = 0;
    double largeurCourante_ = 0.0;
    std::size_t coupure_ = std::string_view::npos;
    double largeurCoupure_ = 0.0;
    bool apresNonBlanc_ = false;
    bool motTropLarge_ = false;  // the line's first word is wider than the line: it runs to its end
};

// All the lines of a text, as `CoupeurLignes` cuts them.
std::vector<LigneCoupee> couperLignes(std::string_view texte, double largeur, bool coupureMots,
                                      const std::function<double(char32_t)>& avance);

}  // namespace orv
