#pragma once
// The values of a file written value after value by the sequential output of the suite's
// first editor (the version-1 flowcharts): values are separated by commas or line ends; a text
// value stands between double quotes, which are removed, and holds everything up to the next
// double quote (commas and line breaks included); an unquoted value runs to the next comma or
// line end, blanks around it removed; numbers use "." as decimal point. Blank lines between
// values are skipped.

#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

class LecteurSequentiel {
public:
    explicit LecteurSequentiel(std::string texte) : texte_(std::move(texte)) {}

    // The next value as text (an empty value gives the empty text). Reading past the last value
    // or a quoted text that the file cuts before its closing quote is a failure (Echec).
    std::string lireTexte();
    // The next value as a number: an empty value reads as 0; "#TRUE#" and "#FALSE#" as -1 and
    // 0; any other text that is not a whole number is a failure.
    double lireReel();
    // The same, rounded (halves to even) into a 32-bit or 16-bit field; out of range is a failure
    // that names the value (`nom`: what it is, such as "la largeur des tâches").
    std::int32_t lireEntier32(std::string_view nom);
    std::int16_t lireEntier16(std::string_view nom);
    // A 16-bit flag: True is -1, any other value counts as False.
    bool lireDrapeau(std::string_view nom);

    // No value is left (only blanks and line ends).
    bool finAtteinte() const;

private:
    struct Valeur {
        std::string texte;
        bool entreGuillemets = false;
    };
    Valeur lireValeur();
    void sauterBlancs();
    void sauterBlancsEtFinsDeLigne();
    // After a value: the blanks, then the comma or the line end that ends it.
    void finirValeur();

    std::string texte_;
    std::size_t position_ = 0;
};

}  // namespace orv
