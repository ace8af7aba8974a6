#pragma once
// Numbers as the documents and the layout formulas use them: reals rounded to the nearest
// integer with halves to the even neighbour, and integer fields whose range is checked, so
// that a value that does not fit is a failure ("Dépassement de capacité") and never wraps.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include "app/Echec.h"

namespace orv {

// Nearest integer, halves to even (2.5 gives 2, 3.5 gives 4).
inline double arrondir(double v) { return std::nearbyint(v); }

// Rounded and checked conversion to a 32-bit field; a value out of range (or not a number)
// throws the overflow failure.
inline std::int32_t versEntier32(double v) {
    const double r = std::nearbyint(v);
    if (!(r >= double(std::numeric_limits<std::int32_t>::min()) &&
          r <= double(std::numeric_limits<std::int32_t>::max())))
        throw Echec::depassement();
    return static_cast<std::int32_t>(r);
}

// Rounded and checked conversion to a 16-bit field.
inline std::int16_t versEntier16(double v) {
    const double r = std::nearbyint(v);
    if (!(r >= -32768.0 && r <= 32767.0)) throw Echec::depassement();
    return static_cast<std::int16_t>(r);
}

// A number as the failure messages write it.
inline std::string nombreEnTexte(double v) {
    char texte[32];
    // A whole number is written with all its digits, as the document gives it.
    if (std::fabs(v) < 1e18 && v == std::nearbyint(v))
        std::snprintf(texte, sizeof texte, "%.0f", v);
    else
        std::snprintf(texte, sizeof texte, "%.10g", v);
    return texte;
}

// The same conversions for a value the document gives under a name (its attribute, such as
// "LARPROC=", or what it is): out of range, the failure names it and the value.
inline std::int32_t versEntier32(double v, std::string_view nom) {
    const double r = std::nearbyint(v);
    if (!(r >= double(std::numeric_limits<std::int32_t>::min()) &&
          r <= double(std::numeric_limits<std::int32_t>::max())))
        throw Echec("Valeur hors limites pour " + std::string(nom) + " : " + nombreEnTexte(v));
    return static_cast<std::int32_t>(r);
}
// A size derived from the value `lue` the document gives under `nom`: the failure names that value.
inline std::int32_t versEntier32(double v, std::string_view nom, double lue) {
    const double r = std::nearbyint(v);
    if (!(r >= double(std::numeric_limits<std::int32_t>::min()) &&
          r <= double(std::numeric_limits<std::int32_t>::max())))
        throw Echec("Valeur hors limites pour " + std::string(nom) + " : " + nombreEnTexte(lue));
    return static_cast<std::int32_t>(r);
}
inline std::int16_t versEntier16(double v, std::string_view nom) {
    const double r = std::nearbyint(v);
    if (!(r >= -32768.0 && r <= 32767.0))
        throw Echec("Valeur hors limites pour " + std::string(nom) + " : " + nombreEnTexte(v));
    return static_cast<std::int16_t>(r);
}

// A size of the document's boxes below `minimum` leaves nothing to draw: the document is refused
// with the value, its name and what the size is (`regle`, a sentence such as "la largeur des
// tâches doit être positive").
inline void verifierTaille(std::int32_t valeur, std::string_view nom, std::int32_t minimum, std::string_view regle) {
    if (valeur < minimum)
        throw Echec("Valeur hors limites pour " + std::string(nom) + " : " + std::to_string(valeur) + " (" +
                    std::string(regle) + ").");
}

// Rounded conversion that saturates instead of failing (for pixel positions on a surface).
inline std::int32_t versEntier32Borne(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::nearbyint(v);
    if (r <= double(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    if (r >= double(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(r);
}

}  // namespace orv
