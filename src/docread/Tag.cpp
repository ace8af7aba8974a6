// The reading primitives of the tag syntax and the title block.
//
// Positions in the rules count characters from 1; here texts are UTF-8, so byte offsets are
// used wherever only ASCII markers are located, and characters are counted (never bytes)
// where a rule moves by a number of characters.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include "docread/Tag.h"
#include "docread/TexteInterne.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orv {

using interne::avancer;
using interne::chercher;
using interne::nbCaracteres;

namespace {

constexpr auto NPOS = std::string_view::npos;

bool contientUnDes(std::string_view ligne, std::initializer_list<std::string_view> marqueurs) {
    for (auto m : marqueurs)
        if (chercher(ligne, m) != NPOS) return true;
    return false;
}

bool estChiffre(char c) { return c >= '0' && c <= '9'; }

// The powers of ten a double holds exactly.
constexpr double PUISSANCES[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// A decimal written in one piece from p: up to 16 digits with a point among them (one digit
// more than a double holds exactly, so that a longer decimal shows), as the integer of its
// digits, how many digits there are, how many follow the point, and where the reading stopped.
struct Decimal {
    std::int64_t valeur = 0;
    std::size_t chiffres = 0, decimales = 0;
    bool point = false;
    const char* suite = nullptr;

    // At most 15 digits: a double holds the integer of the digits exactly, and one division by
    // an exact power of ten, correctly rounded, is the correctly rounded reading of the decimal.
    bool exact() const { return chiffres >= 1 && chiffres <= 15; }
    double valeurExacte() const { return double(valeur) / PUISSANCES[decimales]; }
};

Decimal lireDecimal(const char* p, const char* fin) {
    Decimal d;
    for (; p < fin && d.chiffres <= 15 && estChiffre(*p); ++p, ++d.chiffres) d.valeur = d.valeur * 10 + (*p - '0');
    if (p < fin && *p == '.') {
        d.point = true;
        for (++p; p < fin && d.chiffres <= 15 && estChiffre(*p); ++p, ++d.chiffres, ++d.decimales)
            d.valeur = d.valeur * 10 + (*p - '0');
    }
    d.suite = p;
    return d;
}

// The general reading of lireNombreDepuis, kept out of line: the usual numbers never need it.
[[gnu::noinline]] double lireNombreGeneral(std::string_view t, std::size_t i);

// The number read the way the suite writes it: blanks, tabs and line feeds are skipped
// anywhere; a sign, digits, a decimal point, digits, an exponent. 0 without any digit, and 0
// too when the value does not fit in a double.
double lireNombreDepuis(std::string_view t, std::size_t i) {
    // The usual case first: a decimal of up to 15 digits written in one piece, digits before its
    // point and after it when it has one; anything else (blanks inside, "5.", ".5", an exponent,
    // more digits) takes the general reading.
    const char* p = t.data() + std::min(i, t.size());
    const char* const fin = t.data() + t.size();
    auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    while (p < fin && blanc(*p)) ++p;
    bool negatif = false;
    if (p < fin && (*p == '+' || *p == '-')) negatif = *p++ == '-';
    const Decimal d = lireDecimal(p, fin);
    if (d.exact() && d.chiffres > d.decimales && (!d.point || d.decimales > 0)) {
        // Blanks are skipped inside a number: what follows them must not continue it.
        p = d.suite;
        while (p < fin && blanc(*p)) ++p;
        if (p >= fin || !(estChiffre(*p) || *p == '.' || *p == 'E' || *p == 'e')) {
            if (d.valeur == 0) return 0.0;
            return negatif ? -d.valeurExacte() : d.valeurExacte();
        }
    }
    return lireNombreGeneral(t, i);
}

double lireNombreGeneral(std::string_view t, std::size_t i) {
    auto sauter = [&]() {
        while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n')) ++i;
    };
    std::string nombre;
    sauter();
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') nombre.push_back('-');
        ++i;
    }
    bool chiffres = false;
    bool nonNul = false;
    auto lireChiffres = [&]() {
        for (;;) {
            sauter();
            if (i < t.size() && estChiffre(t[i])) {
                chiffres = true;
                nonNul = nonNul || t[i] != '0';
                nombre.push_back(t[i]);
                ++i;
            } else {
                break;
            }
        }
    };
    lireChiffres();
    sauter();
    if (i < t.size() && t[i] == '.') {
        ++i;
        nombre.push_back('.');
        lireChiffres();
    }
    if (!chiffres || !nonNul) return 0.0;

    sauter();
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        std::size_t j = i + 1;
        std::string exposant = "e";
        auto sauterJ = [&]() {
            while (j < t.size() && (t[j] == ' ' || t[j] == '\t' || t[j] == '\n')) ++j;
        };
        sauterJ();
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) {
            exposant.push_back(t[j]);
            ++j;
        }
        bool chiffresExposant = false;
        for (;;) {
            sauterJ();
            if (j < t.size() && estChiffre(t[j])) {
                chiffresExposant = true;
                exposant.push_back(t[j]);
                ++j;
            } else {
                break;
            }
        }
        if (chiffresExposant) nombre += exposant;
    }

    double valeur = 0.0;
    const auto r = std::from_chars(nombre.data(), nombre.data() + nombre.size(), valeur);
    // Too large (or too small) for a double: the primitive fails silently.
    if (r.ec != std::errc() || !std::isfinite(valeur)) return 0.0;
    return valeur;
}

}  // namespace

bool TAG_Contient(std::string_view texte, std::string_view motif) {
    return interne::contientSansCasse(texte, motif);
}

std::int32_t TAG_CompterOccurrences(std::string_view texte, std::string_view motif) {
    if (motif.empty()) return 0;
    std::int32_t n = 0;
    for (std::size_t p = chercher(texte, motif); p != NPOS; p = chercher(texte, motif, p + motif.size())) ++n;
    return n;
}

namespace {

// Whether a number too far from 1 for a double ("-12.5e400", "0.001e-400") is too large rather
// than too small: the order of its first significant digit plus its exponent.
bool horsLimitesGrand(std::string_view nombre) {
    const std::size_t e = std::min(nombre.find_first_of("eE"), nombre.size());
    const std::string_view mantisse = nombre.substr(0, e);
    const std::size_t point = std::min(mantisse.find('.'), mantisse.size());
    const std::size_t premier = mantisse.find_first_of("123456789");
    if (premier == std::string_view::npos) return false;
    // 10^(ordre - 1) <= |mantissa| < 10^ordre
    std::int64_t ordre = premier < point ? std::int64_t(point - premier) : -std::int64_t(premier - point - 1);
    std::int64_t exposant = 0;
    std::size_t i = e + 1;
    const bool exposantNegatif = i < nombre.size() && nombre[i] == '-';
    if (i < nombre.size() && (nombre[i] == '-' || nombre[i] == '+')) ++i;
    for (; i < nombre.size() && estChiffre(nombre[i]); ++i)
        exposant = std::min<std::int64_t>(exposant * 10 + (nombre[i] - '0'), std::int64_t(1) << 40);
    ordre = std::clamp<std::int64_t>(ordre, -(std::int64_t(1) << 40), std::int64_t(1) << 40);
    return ordre + (exposantNegatif ? -exposant : exposant) > 0;
}

}  // namespace

// A number read from the start of a text, as the suite reads a number component: blanks and
// tabs skipped, then a sign, digits, a decimal part and an exponent if any; 0 when no digit
// comes first.
double TAG_ValeurDebut(std::string_view texte) {
    std::size_t i = 0;
    while (i < texte.size() && (texte[i] == ' ' || texte[i] == '\t')) ++i;
    // The usual value first: at most 15 digits and no exponent.
    {
        const char* p = texte.data() + i;
        const char* const fin = texte.data() + texte.size();
        bool negatif = false;
        if (p < fin && (*p == '+' || *p == '-')) negatif = *p++ == '-';
        const Decimal d = lireDecimal(p, fin);
        if (d.exact() && !(d.suite < fin && (estChiffre(*d.suite) || *d.suite == 'e' || *d.suite == 'E')))
            return negatif ? -d.valeurExacte() : d.valeurExacte();
    }
    std::string chiffres;
    if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) {
        if (texte[i] == '-') chiffres += '-';
        ++i;
    }
    bool unChiffre = false;
    while (i < texte.size() && texte[i] >= '0' && texte[i] <= '9') {
        chiffres += texte[i++];
        unChiffre = true;
    }
    if (i < texte.size() && texte[i] == '.') {
        chiffres += texte[i++];
        while (i < texte.size() && texte[i] >= '0' && texte[i] <= '9') {
            chiffres += texte[i++];
            unChiffre = true;
        }
    }
    if (!unChiffre) return 0.0;
    if (i < texte.size() && (texte[i] == 'e' || texte[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exposant = "e";
        if (j < texte.size() && (texte[j] == '+' || texte[j] == '-')) exposant += texte[j++];
        bool chiffreExposant = false;
        while (j < texte.size() && texte[j] >= '0' && texte[j] <= '9') {
            exposant += texte[j++];
            chiffreExposant = true;
        }
        if (chiffreExposant) chiffres += exposant;
    }
    double v = 0.0;
    const auto [fin, erreur] = std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), v);
    (void)fin;
    if (erreur == std::errc::result_out_of_range) {
        // Beyond a double: infinite when too large, zero when too small, of the number's sign.
        const bool negatif = chiffres[0] == '-';
        return horsLimitesGrand(chiffres) ? (negatif ? -HUGE_VAL : HUGE_VAL) : (negatif ? -0.0 : 0.0);
    }
    if (erreur != std::errc()) return 0.0;
    return v;
}

// The readings below find their markers through `trouver(motif, depuis)`, which gives what
// std::string_view::find gives on the text: a plain search, or a search among the noted places
// of an element (BlocElement).
namespace {

// The number after a name already in its searched form.
template <class Trouver>
double lireNombreNormalise(std::string_view texte, std::string_view n, Trouver&& trouver) {
    const auto p = trouver(n, 0);
    if (p == NPOS) return 0.0;
    return lireNombreDepuis(texte, p + n.size());
}

template <class Trouver>
double lireNombreAvec(std::string_view texte, std::string_view nom, Trouver&& trouver) {
    // The name searched is never empty and neither starts nor ends with a blank, so it occurs in
    // the text trimmed of its blanks exactly where it occurs in the text, and the blanks after
    // the number are skipped anyway: the text is searched as it is.
    std::string normalise;
    std::string_view n = nom;
    if (!nomAttributNormalise(nom)) {
        normalise = nom;
        if (normalise.find('=') == std::string::npos) normalise += '=';
        normalise = majuscules(rogner(normalise));
        n = normalise;
    }
    return lireNombreNormalise(texte, n, trouver);
}

}  // namespace

double TAG_LireNombre(std::string_view texte, std::string_view nom) {
    return lireNombreAvec(texte, nom, [&](std::string_view m, std::size_t d) { return chercher(texte, m, d); });
}

double TAG_LireNombreA(std::string_view texte, std::size_t position) {
    if (position > texte.size()) return 0.0;
    return lireNombreDepuis(texte, position);
}

namespace {

template <class Trouver>
std::string_view lireValeurAvec(std::string_view texte, std::string_view nom, Trouver&& trouver) {
    if (texte.empty()) return {};
    const auto p = trouver(nom, 0);
    if (p == NPOS) return {};
    const std::size_t s = p + nom.size();
    std::size_t fin = s;
    while (fin < texte.size() && texte[fin] != ' ' && texte[fin] != '>') ++fin;
    if (fin >= texte.size()) return {};
    return texte.substr(s, fin - s);
}

}  // namespace

std::string_view TAG_LireValeurVue(std::string_view texte, std::string_view nom) {
    return lireValeurAvec(texte, nom, [&](std::string_view m, std::size_t d) { return chercher(texte, m, d); });
}

std::string TAG_LireValeur(std::string_view texte, std::string_view nom) {
    return std::string(TAG_LireValeurVue(texte, nom));
}

namespace {

template <class Trouver>
std::string lireContenuAvec(std::string_view texte, std::string_view ouvrant, std::string_view fermant,
                            Trouver&& trouver) {
    // a: the byte offset of the character right after the opening tag.
    std::size_t a;
    bool ouvrantTrouve = true;
    if (ouvrant.find('>') != NPOS) {
        const auto p = trouver(ouvrant, 0);
        if (p != NPOS) {
            a = p + ouvrant.size();
        } else {
            ouvrantTrouve = false;
            // Nor its closing tag: no content (the usual case of a sub-block left out).
            if (trouver(fermant, 0) == NPOS) return {};
            // The position right after a missing opening tag is taken as its length: the
            // search of the closing tag starts at that character (counted from 1).
            const std::size_t n = nbCaracteres(ouvrant) - 1;
            std::size_t passes = 0;
            a = avancer(texte, 0, n, &passes);
            if (passes < n) return {};
        }
    } else {
        const auto p = trouver(ouvrant, 0);
        if (p == NPOS) return {};
        const auto chevron = texte.find('>', p);
        if (chevron == NPOS) return {};
        a = chevron + 1;
    }
    if (a > texte.size()) return {};
    const auto p = trouver(fermant, a);
    if (p == NPOS) return {};
    const std::string_view entre = texte.substr(a, p - a);
    // A content written on the same line as both its tags reads as empty. Taken literally, the
    // rule below would cut two characters off each end of a content of five characters or more
    // ("<LIB>Même ligne<!LIB>" would give "me lig"): such a mangled text is never a value, so
    // the whole same-line form is empty. Lines of a collected text are separated by CR LF, and
    // a line never holds a carriage return.
    if (ouvrantTrouve && entre.find('\r') == NPOS) return {};
    // Five characters at least; the content runs from the third to the third last. In the usual
    // content, lines between line breaks, each of those bytes is a character of its own.
    auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    if (entre.size() >= 5 && ascii(entre[0]) && ascii(entre[1]) && ascii(entre[2]) && ascii(entre[3]) &&
        ascii(entre[4]) && ascii(entre[entre.size() - 1]) && ascii(entre[entre.size() - 2]))
        return std::string(entre.substr(2, entre.size() - 4));
    std::size_t passes = 0;
    avancer(entre, 0, 5, &passes);
    if (passes < 5) return {};
    const std::size_t debut = avancer(entre, 0, 2);
    const std::size_t fin = interne::reculer(entre, 2);
    return std::string(entre.substr(debut, fin - debut));
}

}  // namespace

std::string TAG_LireContenu(std::string_view texte, std::string_view ouvrant, std::string_view fermant) {
    return lireContenuAvec(texte, ouvrant, fermant,
                           [&](std::string_view m, std::size_t d) { return chercher(texte, m, d); });
}

BlocElement::BlocElement(std::string_view texte) : texte_(texte) {
    const char* d = texte.data();
    const std::size_t n = texte.size();
    std::size_t i = 0;
    auto noter = [&](std::size_t p) {
        if (d[p] == '=')
            egaux_[nbEgaux_++] = std::uint32_t(p);
        else
            chevrons_[nbChevrons_++] = std::uint32_t(p);
    };
    // The places are noted while both lists have room for a whole piece of sixteen bytes; the
    // text may be longer than 32 bits can count only in a piece that is never reached then.
    const std::size_t limite = std::min<std::size_t>(n, std::numeric_limits<std::uint32_t>::max());
#if defined(__SSE2__)
    const __m128i egal = _mm_set1_epi8('='), chevron = _mm_set1_epi8('>');
    for (; i + 16 <= limite && nbEgaux_ + 16 <= PLACES && nbChevrons_ + 16 <= PLACES; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        unsigned masque =
            unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(b, egal), _mm_cmpeq_epi8(b, chevron))));
        while (masque != 0) {
            noter(i + std::size_t(__builtin_ctz(masque)));
            masque &= masque - 1;
        }
    }
#endif
    for (; i < limite && nbEgaux_ < PLACES && nbChevrons_ < PLACES; ++i)
        if (d[i] == '=' || d[i] == '>') noter(i);
    couvert_ = i;
}

std::size_t BlocElement::chercher(std::string_view motif, std::size_t depuis) const {
    const std::size_t k = motif.size();
    if (k == 0 || depuis > texte_.size() || (motif.back() != '=' && motif.back() != '>'))
        return interne::chercher(texte_, motif, depuis);
    // An occurrence is known by the place of its last character.
    const char* d = texte_.data();
    for (const std::size_t p : places(motif.back() == '=')) {
        if (p < depuis + k - 1) continue;
        // The character before the last one first: it tells most places apart.
        if (k >= 2 && d[p - 1] != motif[k - 2]) continue;
        const std::size_t debut = p - (k - 1);
        std::size_t i = 0;
        while (i + 2 < k && d[debut + i] == motif[i]) ++i;
        if (i + 2 >= k) return debut;
    }
    if (couvert_ >= texte_.size()) return NPOS;
    // The occurrences that end past the noted places start at couvert_ - (k - 1) at the earliest.
    return interne::chercher(texte_, motif, std::max(depuis, couvert_ >= k - 1 ? couvert_ - (k - 1) : 0));
}

double BlocElement::nombre(NomAttribut nom) const {
    return lireNombreNormalise(texte_, nom.vue(), [&](std::string_view m, std::size_t d) { return chercher(m, d); });
}

std::string BlocElement::valeur(std::string_view nom) const {
    return std::string(lireValeurAvec(texte_, nom, [&](std::string_view m, std::size_t d) { return chercher(m, d); }));
}

std::string BlocElement::contenu(std::string_view ouvrant, std::string_view fermant) const {
    return lireContenuAvec(texte_, ouvrant, fermant, [&](std::string_view m, std::size_t d) { return chercher(m, d); });
}

bool BlocElement::contient(MotifSigne motif) const {
    // The sign has no letter case: an occurrence has its sign at a noted place.
    const std::string_view m = motif.vue();
    const std::size_t q = motif.signe(), k = m.size();
    auto minuscule = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; };
    const char* const d = texte_.data();
    for (const std::size_t p : places(m[q] == '=')) {
        if (p < q || p - q + k > texte_.size()) continue;
        const char* debut = d + (p - q);
        std::size_t i = 0;
        while (i < k && minuscule(debut[i]) == minuscule(m[i])) ++i;
        if (i == k) return true;
    }
    if (couvert_ >= texte_.size()) return false;
    // Occurrences whose sign lies past the noted places start at couvert_ - q at the earliest.
    return interne::chercherSansCasseAscii(texte_, m, couvert_ >= q ? couvert_ - q : 0) != NPOS;
}

namespace {

// The byte length of the head cut by TAG_ExtraireBloc from t, the marker being found (or not)
// at `p`.
std::size_t longueurTete(std::string_view t, std::size_t p, std::string_view marqueur) {
    if (p == NPOS) return avancer(t, 0, nbCaracteres(marqueur));
    return avancer(t, p + marqueur.size(), 1);
}

}  // namespace

std::string TAG_ExtraireBloc(std::string& texte, std::string_view marqueur) {
    const std::string m = rogner(marqueur);
    const std::size_t n = longueurTete(texte, chercher(texte, m), m);
    std::string tete = texte.substr(0, n);
    texte.erase(0, n);
    return tete;
}

std::string DecoupeurBlocs::extraire(std::string_view marqueur) { return std::string(extraireVue(marqueur)); }

std::string_view DecoupeurBlocs::extraireVue(std::string_view marqueur) {
    // The marker trimmed, without a copy when it has no blank at either end (the usual case).
    std::string rogne;
    std::string_view m = marqueur;
    if (!m.empty() && (m.front() == ' ' || m.back() == ' ')) {
        rogne = rogner(marqueur);
        m = rogne;
    }
    const std::string_view reste = texte_.substr(debut_);
    // Once a marker is known to be missing from the rest, it stays missing: a missing marker
    // is not searched again, so that a long run of cuts without a marker stays linear.
    std::size_t p;
    if (marqueurAbsent_ && *marqueurAbsent_ == m) {
        p = NPOS;
    } else {
        p = chercher(reste, m);
        if (p == NPOS) marqueurAbsent_ = std::string(m);
    }
    const std::size_t n = longueurTete(reste, p, m);
    debut_ += n;
    return reste.substr(0, n);
}

std::string TAG_LireTexte(FichierTag& fichier, std::string_view separateur,
                          std::initializer_list<std::string_view> marqueurs) {
    std::string resultat;
    std::string ligne;
    fichier.lireLigne(ligne);
    while (!fichier.finAtteinte()) {
        if (contientUnDes(ligne, marqueurs)) break;
        if (!resultat.empty()) resultat += separateur;
        resultat += ligne;
        fichier.lireLigne(ligne);
    }
    return rogner(resultat);
}

std::int32_t TAG_LireBloc(FichierTag& fichier, std::string& texte, std::string_view motif,
                          std::initializer_list<std::string_view> marqueurs) {
    texte.clear();
    std::int32_t n = 0;
    reserverPourLaSuite(texte, fichier);
    fichier.ajouterLignesJusquA(texte, marqueurs, false);
    if (interne::estAscii(motif)) {
        interne::pourChaqueLigneAvec<true>(texte, motif, [&](std::string_view) { ++n; });
    } else {
        // Lines are counted one by one when the motif needs case folding beyond ASCII.
        for (std::size_t debut = 2; debut <= texte.size();) {
            const std::size_t fin = std::min(texte.find('\r', debut), texte.size());
            if (TAG_Contient(std::string_view(texte).substr(debut, fin - debut), motif)) ++n;
            debut = fin + 2;
        }
    }
    rognerSurPlace(texte);
    return n;
}

ListeReferences TAG_LireReferences(std::string texte) { return TAG_LireReferences(std::move(texte), {}); }

ListeReferences TAG_LireReferencesNonTriees(std::string texte) {
    return TAG_LireReferences(std::move(texte), {.trier = false});
}

ListeReferences TAG_LireReferences(std::string texte, const LectureReferences& lecture) {
    static constexpr std::string_view FIN_REFERENCE = "<!FILE>";
    if (texte.empty()) return ListeReferences();  // most elements have none
    const std::int32_t n = TAG_CompterOccurrences(texte, FIN_REFERENCE);
    if (lecture.verifierNombre != nullptr) lecture.verifierNombre(n);
    ListeReferences liste(n);
    DecoupeurBlocs decoupeur(std::move(texte));
    for (std::int32_t i = 1; i <= n; ++i) {
        const std::string_view ref = decoupeur.extraireVue(FIN_REFERENCE);
        const BlocElement bloc(ref);
        Reference& r = liste[i];
        r.strFichierEcrit = bloc.valeur("<FILE=");
        r.strFichier = majuscules(r.strFichierEcrit);
        r.strType = bloc.valeur("TYPE=");
        r.strLien = bloc.contenu("<LIEN>", "<!LIEN>");
        r.strReference = bloc.contenu("<REF>", "<!REF>");
        r.strLibelle = bloc.contenu("<LIB>", "<!LIB>");
        r.bDejaVisite = lecture.sansCibleVisitee && r.strFichier.empty();
    }
    if (lecture.trier) OUT_TrierReferences(n, liste);
    return liste;
}

std::int32_t OUT_MinimumPositif(std::int32_t a, std::int32_t b) {
    if (a == 0) return b;
    if (b == 0) return a;
    return a < b ? a : b;
}

std::string STR_Remplacer(std::string_view texte, std::string_view motif, std::string_view remplacement,
                          bool bTous) {
    if (motif.empty()) return std::string(texte);
    std::string resultat;
    std::size_t depuis = 0;
    for (std::size_t p = chercher(texte, motif); p != NPOS; p = chercher(texte, motif, depuis)) {
        resultat.append(texte.substr(depuis, p - depuis));
        resultat.append(remplacement);
        depuis = p + motif.size();
        if (!bTous) break;
    }
    resultat.append(texte.substr(depuis));
    return resultat;
}

Cartouche cartoucheDe(const BlocTitre& titre) {
    return {titre.strLibelle, titre.strReference, titre.strRevision, titre.strCommentaire};
}

std::string LireBlocTitre(FichierTag& fichier, std::string_view etiquetteLibelle, std::string_view fermeture,
                          std::string_view fermetureDocument, BlocTitre& titre) {
    // The label tag may be given bare ("LBF") or as its opening tag ("<LBF>").
    std::string_view nom = etiquetteLibelle;
    if (!nom.empty() && nom.front() == '<') nom.remove_prefix(1);
    if (!nom.empty() && nom.back() == '>') nom.remove_suffix(1);
    const std::string ouvrantLibelle = "<" + std::string(nom) + ">";
    const std::string fermantLibelle = "<!" + std::string(nom) + ">";
    const std::string_view espace = " ";

    std::string ligne;
    do {
        fichier.lireLigne(ligne);
        if (ligne == ouvrantLibelle)
            titre.strLibelle = TAG_LireTexte(fichier, espace, {fermantLibelle, fermeture, fermetureDocument});
        else if (ligne == "<REF>")
            titre.strReference = TAG_LireTexte(fichier, espace, {"<!REF>", fermeture, fermetureDocument});
        else if (ligne == "<REV>")
            titre.strRevision = TAG_LireTexte(fichier, espace, {"<!REV>", fermeture, fermetureDocument});
        else if (ligne == "<COM>")
            titre.strCommentaire = TAG_LireTexte(fichier, SAUT_LIGNE, {"<!COM>", fermeture, fermetureDocument});
        else if (ligne == "<URL>")
            titre.strURL = TAG_LireTexte(fichier, SAUT_LIGNE, {"<!URL>", fermeture, fermetureDocument});
        // The loop ends on the exact closing line, as every block loop does: a closing line
        // with blanks around it is an ordinary title line (only the completion test, made by
        // the caller, trims the last line).
        if (ligne == fermeture || ligne == fermetureDocument) break;
    } while (!fichier.finAtteinte());
    return ligne;
}

}  // namespace orv
