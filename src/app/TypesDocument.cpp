#include "app/TypesDocument.h"

#include <cctype>

namespace orv {

TableCaracteres CaracteresSpeciaux;

const std::array<DescriptionType, 3>& typesDocument() {
    static const std::array<DescriptionType, 3> types{{
        {DocumentKind::LGM, "LGM", "Logigramme (*.lgm)", "*.lgm", "Logigramme", "Logigramme "},
        {DocumentKind::DGE, "DGE", "Diagramme d'enchaînement (*.dge)", "*.dge", "Diagramme D'Enchaînement",
         "Diagramme d'enchaînement "},
        {DocumentKind::ABF, "ABF", "Arbre Fonctionnel (*.abf)", "*.abf", "Arbre Fonctionnel", "Arbre fonctionnel "},
    }};
    return types;
}

const DescriptionType& descriptionType(DocumentKind kind) {
    for (const auto& t : typesDocument())
        if (t.kind == kind) return t;
    return typesDocument()[0];
}

const DescriptionType* typeParExtension(std::string_view extension) {
    for (const auto& t : typesDocument())
        if (extension == t.extension) return &t;
    return nullptr;
}

const DescriptionType* typeParTag(std::string_view tag) {
    for (const auto& t : typesDocument())
        if (tag == t.tag) return &t;
    return nullptr;
}

std::string STR_ExtraireExtension(std::string_view texte) {
    std::string resultat;
    for (std::size_t i = texte.size(); i-- > 0;) {
        const unsigned char c = static_cast<unsigned char>(texte[i]);
        if (c == '.') break;
        if (std::isalnum(c) && c < 0x80) resultat.insert(resultat.begin(), char(c));
    }
    return resultat;
}

std::string extensionMajuscules(std::string_view chemin) {
    std::string extension = STR_ExtraireExtension(chemin);
    for (char& c : extension)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return extension;
}

const DescriptionType* typeDuChemin(std::string_view chemin) { return typeParExtension(extensionMajuscules(chemin)); }

void INI_InitialiserCaracteres() {
    for (int i = 0; i < 32; ++i) CaracteresSpeciaux.controle[i] = std::string(1, char(i));
    CaracteresSpeciaux.copyright = "\xC2\xA9";
    CaracteresSpeciaux.sautLigne = "\r\n";
    CaracteresSpeciaux.vide.clear();
}

}  // namespace orv
