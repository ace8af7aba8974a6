#pragma once
// The sectioned profile file ("[Section]" lines, "clé=valeur" lines) of the settings.
//
// The file is Windows-1252 text with CR LF line ends (files with LF line ends are read too);
// every text given to and returned by these functions is UTF-8. Section and key names are
// compared ignoring letter case, accented letters included ("PRÉSENCE" finds "présence").
// Blanks (spaces and tabs) around names and values are dropped when reading. When a section or
// a key occurs more than once, the first one wins. Lines starting with ';' are comments.
//
// Writing keeps every other line of the file byte for byte (comments, unknown keys, blank
// lines): the value of an existing key is replaced in place, a new key goes after the last
// line of its section, a new section at the end of the file. The new file is written beside
// the old one and renamed over it, so that an interrupted write never leaves half a file.
//
// Files are read in one pass with bounded memory; files larger than `TAILLE_MAXIMALE_INI`
// are not settings files and are neither read nor rewritten.

#include <cstdint>
#include <optional>
#include <string>

namespace orv {

inline constexpr std::int64_t TAILLE_MAXIMALE_INI = 16ll * 1024 * 1024;

// Values longer than this are cut when read.
inline constexpr std::size_t LONGUEUR_MAXIMALE_VALEUR_INI = 1999;

// The value of (section, cle); nothing when the file, the section or the key is missing or the
// file cannot be read. The value is trimmed of blanks and holds at most
// `LONGUEUR_MAXIMALE_VALEUR_INI` characters.
std::optional<std::string> lireEntreeIni(const std::string& chemin, const std::string& section,
                                         const std::string& cle);

// Writes (section, cle) = valeur, creating the key, the section and the file when missing.
// Returns false, without any report, when the file cannot be written (read-only folder or
// file, missing folder), when it is too large, or when a name or the value cannot be written
// in the format: a line break or a NUL in any of them, an empty key, a key that starts with
// '[' or ';' or holds '=', a section name that holds ']'.
bool ecrireEntreeIni(const std::string& chemin, const std::string& section, const std::string& cle,
                     const std::string& valeur);

}  // namespace orv
