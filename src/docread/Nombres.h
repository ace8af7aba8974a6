#pragma once
// Numbers as the documents and the layout formulas use them: reals rounded to the nearest
// integer with halves to the even neighbour, and integer fields whose range is checked, so
// that a value that does not fit is a failure ("Dépassement de capacité") and never wraps.

#include <cmath>
#include <cstdint>
#include <limits>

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

// Rounded conversion that saturates instead of failing (for pixel positions on a surface).
inline std::int32_t versEntier32Borne(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::nearbyint(v);
    if (r <= double(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    if (r >= double(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(r);
}

}  // namespace orv
