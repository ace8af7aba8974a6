/*
 * Reads comma- or line-separated values from an in-memory text through one cursor, position_,
 * which only moves forward. lireValeur skips blanks and line ends and takes a quoted or unquoted
 * value. finirValeur then moves the cursor past the separator that ends it. lireReel, and the
 * integer and flag readers built on it, each consume exactly one value. finAtteinte looks ahead
 * without moving the cursor.
 */
#include "logigramme/LecteurSequentiel.h"

#include <charconv>
#include <cmath>

#include "app/Echec.h"
#include "docread/Nombres.h"
#include "docread/Tag.h"

namespace orv {

namespace {

bool estBlanc(char c) { return c == ' ' || c == '\t'; }
bool estFinDeLigne(char c) { return c == '\r' || c == '\n'; }

// Only spaces and tabs are trimmed; line ends never reach here inside a value.
std::string rognerBlancs(std::string_view t) {
    std::size_t debut = 0, fin = t.size();
    while (debut < fin && estBlanc(t[debut])) ++debut;
    while (fin > debut && estBlanc(t[fin - 1])) --fin;
    return std::string(t.substr(debut, fin - debut));
}

}  // namespace

void LecteurSequentiel::sauterBlancs() {
    while (position_ < texte_.size() && estBlanc(texte_[position_])) ++position_;
}

void LecteurSequentiel::sauterBlancsEtFinsDeLigne() {
    while (position_ < texte_.size() && (estBlanc(texte_[position_]) || estFinDeLigne(texte_[position_])))
        ++position_;
}

bool LecteurSequentiel::finAtteinte() const {
    for (std::size_t i = position_; i < texte_.size(); ++i)
        if (!estBlanc(texte_[i]) && !estFinDeLigne(texte_[i])) return false;
    return true;
}

void LecteurSequentiel::finirValeur() {
    // Whatever stands between a closing quote and the separator is not part of any value.
    while (position_ < texte_.size() && texte_[position_] != ',' && !estFinDeLigne(texte_[position_])) ++position_;
    if (position_ >= texte_.size()) return;
    if (texte_[position_] == ',') {
        ++position_;
        return;
    }
    // A CR LF pair is consumed as one line end; a lone CR or LF counts as one too.
    if (texte_[position_] == '\r' && position_ + 1 < texte_.size() && texte_[position_ + 1] == '\n') ++position_;
    ++position_;
}

LecteurSequentiel::Valeur LecteurSequentiel::lireValeur() {
    sauterBlancsEtFinsDeLigne();
    // A value must remain. At the end of the text, finDeFichierAtteinte is called before
    // texte_[position_] is read.
    if (position_ >= texte_.size()) finDeFichierAtteinte();
    Valeur v;
    if (texte_[position_] == '"') {
        const std::size_t debut = position_ + 1;
        // Doubled quotes are not an escape. For "a""b",1 the value is a; finirValeur then skips
        // ""b" up to the comma.
        const std::size_t fin = texte_.find('"', debut);
        if (fin == std::string::npos)
            throw Echec("Fin du fichier au milieu d'un texte entre guillemets : le fichier est tronqué.");
        v.texte = texte_.substr(debut, fin - debut);
        v.entreGuillemets = true;
        position_ = fin + 1;
    } else {
        const std::size_t debut = position_;
        while (position_ < texte_.size() && texte_[position_] != ',' && !estFinDeLigne(texte_[position_]))
            ++position_;
        v.texte = rognerBlancs(std::string_view(texte_).substr(debut, position_ - debut));
    }
    finirValeur();
    return v;
}

std::string LecteurSequentiel::lireTexte() { return lireValeur().texte; }

double LecteurSequentiel::lireReel() {
    const Valeur v = lireValeur();
    const std::string t = rognerBlancs(v.texte);
    // An empty value, quoted or not, reads as 0.
    if (t.empty()) return 0.0;
    // Quoting "#TRUE#" makes it an ordinary text, which then fails as a number.
    if (!v.entreGuillemets) {
        if (t == "#TRUE#") return -1.0;
        if (t == "#FALSE#") return 0.0;
    }
    // Sign, digits, a decimal point and an exponent: nothing else.
    std::size_t i = 0;
    std::string nombre;
    // A leading '+' is dropped because std::from_chars does not accept one.
    if (t[i] == '+' || t[i] == '-') {
        if (t[i] == '-') nombre += '-';
        ++i;
    }
    bool chiffres = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            chiffres = true;
        } else if (c == '.' || c == 'E' || c == 'e' || ((c == '+' || c == '-') && (t[i - 1] == 'E' || t[i - 1] == 'e'))) {
        } else {
            chiffres = false;
            break;
        }
        nombre += c;
    }
    double valeur = 0.0;
    const auto r = chiffres ? std::from_chars(nombre.data(), nombre.data() + nombre.size(), valeur)
                            : std::from_chars_result{nullptr, std::errc::invalid_argument};
    // Example: "1e" parses as 1 but leaves the e unread, so it fails; "1e999" overflows and fails
    // too.
    if (!chiffres || r.ec != std::errc() || r.ptr != nombre.data() + nombre.size() || !std::isfinite(valeur))
        throw Echec("Valeur numérique attendue, trouvé : " + (v.entreGuillemets ? "\"" + v.texte + "\"" : v.texte));
    return valeur;
}

std::int32_t LecteurSequentiel::lireEntier32(std::string_view nom) { return versEntier32(lireReel(), nom); }

std::int16_t LecteurSequentiel::lireEntier16(std::string_view nom) { return versEntier16(lireReel(), nom); }

// Only -1 is true. Any other value inside the 16-bit range, 1 included, is false.
bool LecteurSequentiel::lireDrapeau(std::string_view nom) { return versEntier16(lireReel(), nom) == -1; }

}  // namespace orv
