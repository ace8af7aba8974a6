/*
 * Keeps the registry of document kinds in one static list ordered by rang, and answers lookups by
 * extension, window tag or path. A std::list is used so that the pointers and references handed
 * out stay valid as more kinds are registered. The file also fills the table of fixed characters
 * once, through INI_InitialiserCaracteres.
 */
#include "app/TypesDocument.h"

#include <algorithm>
#include <cctype>

namespace orv {

TableCaracteres CaracteresSpeciaux;

namespace {

// A list, so that a description keeps its place in memory when others are registered.
std::list<DescriptionType>& descriptions() {
    static std::list<DescriptionType> liste;
    return liste;
}

}  // namespace

const char* DescriptionType::cleControle(ControleAffichage controle) const {
    // Returns the key of the first box with that control; the result is nullptr when no box has
    // it, which is what aControle tests.
    for (const CaseParametre& c : parametres.cases)
        if (c.controle == controle) return c.cle;
    return nullptr;
}

void enregistrerDescription(DescriptionType description) {
    std::list<DescriptionType>& liste = descriptions();
    for (DescriptionType& d : liste) {
        // Replacement happens in place: the element keeps its position in the list even when the
        // new rang differs, and pointers to it now see the new values.
        if (std::string_view(d.extension) == description.extension) {
            d = std::move(description);
            return;
        }
    }
    // Inserts before the first description with a strictly greater rang, so equal ranks keep their
    // registration order. Example: ranks 1 and 3, then a new 3, gives 1, 3, new 3.
    auto place = std::find_if(liste.begin(), liste.end(),
                              [&](const DescriptionType& d) { return d.rang > description.rang; });
    liste.insert(place, std::move(description));
}

const std::list<DescriptionType>& typesDocument() { return descriptions(); }

std::vector<const DescriptionType*> typesRecherche() {
    std::vector<const DescriptionType*> types;
    for (const DescriptionType& d : descriptions()) types.push_back(&d);
    // Being stable, the sort keeps the rang order among descriptions with the same rangRecherche.
    std::stable_sort(types.begin(), types.end(), [](const DescriptionType* a, const DescriptionType* b) {
        return a->rangRecherche < b->rangRecherche;
    });
    return types;
}

const DescriptionType& descriptionType(DocumentKind kind) {
    if (const DescriptionType* t = typeParExtension(kind.extension())) return *t;
    static const DescriptionType aucune;
    return aucune;
}

const DescriptionType* typeParExtension(std::string_view extension) {
    for (const auto& t : descriptions())
        if (extension == t.extension) return &t;
    return nullptr;
}

const DescriptionType* typeParTag(std::string_view tag) {
    for (const auto& t : descriptions())
        if (tag == t.tag) return &t;
    return nullptr;
}

std::string STR_ExtraireExtension(std::string_view texte) {
    std::string resultat;
    // Walks back from the end until a dot. "a.d/lisez" gives "dlisez", because the "/" is skipped,
    // not a stop. The check c < 0x80 keeps only ASCII letters and digits.
    for (std::size_t i = texte.size(); i-- > 0;) {
        const unsigned char c = static_cast<unsigned char>(texte[i]);
        if (c == '.') break;
        if (std::isalnum(c) && c < 0x80) resultat.insert(resultat.begin(), char(c));
    }
    return resultat;
}

std::string extensionMajuscules(std::string_view chemin) {
    std::string extension = STR_ExtraireExtension(chemin);
    // Only ASCII letters are raised, so the result compares exactly with the upper-case extensions
    // that are registered.
    for (char& c : extension)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return extension;
}

const DescriptionType* typeDuChemin(std::string_view chemin) { return typeParExtension(extensionMajuscules(chemin)); }

void INI_InitialiserCaracteres() {
    // Entry 0 is a one-character string that holds a zero byte, not an empty string.
    for (int i = 0; i < 32; ++i) CaracteresSpeciaux.controle[i] = std::string(1, char(i));
    CaracteresSpeciaux.copyright = "\xC2\xA9";
    CaracteresSpeciaux.sautLigne = "\r\n";
    CaracteresSpeciaux.vide.clear();
}

}  // namespace orv
