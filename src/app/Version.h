#pragma once
// The program's title and version information, shown by the about box.

#include <string>

namespace orv {

// The title of the program: the title of its message boxes and the start of the about texts.
inline constexpr const char* TITRE_PROGRAMME = "Orvanne";

inline constexpr int VERSION_MAJEURE = 1;
inline constexpr int VERSION_MINEURE = 0;
inline constexpr int VERSION_REVISION = 0;

inline constexpr const char* DESCRIPTION_PROGRAMME = "Orvanne de la Suite Keldra";
inline constexpr const char* MENTION_LEGALE = "Copyright © Keldra. Tous droits réservés.";

// "Orvanne v 1.0", with ".revision" when the revision is not 0 ("Orvanne v 1.2.3").
inline std::string texteNomVersion(const std::string& titre, int majeure, int mineure, int revision) {
    std::string texte = titre + " v " + std::to_string(majeure) + "." + std::to_string(mineure);
    if (revision != 0) texte += "." + std::to_string(revision);
    return texte;
}

}  // namespace orv
