#pragma once
// The three kinds of document, told from the extension of a path, and the table of fixed
// one-character texts built at start-up.

#include <array>
#include <string>
#include <string_view>

namespace orv {

enum class DocumentKind { LGM, DGE, ABF };

struct DescriptionType {
    DocumentKind kind;
    const char* extension;       // upper case
    const char* libelleFiltre;   // open-dialog filter entry
    const char* motifFiltre;
    const char* tag;             // window tag
    const char* prefixeLegende;  // caption prefix
};

// The kinds in the order of the open dialog's filter.
const std::array<DescriptionType, 3>& typesDocument();
const DescriptionType& descriptionType(DocumentKind kind);
// The kind whose extension (upper case) is `extension`, or none.
const DescriptionType* typeParExtension(std::string_view extension);
// The kind whose window tag is `tag`, or none.
const DescriptionType* typeParTag(std::string_view tag);

// The extension of a path in upper case (STR_ExtraireExtension, letters upper-cased).
std::string extensionMajuscules(std::string_view chemin);
// The kind of a path, told from its extension (letter case ignored); none when unknown.
const DescriptionType* typeDuChemin(std::string_view chemin);

// The tag of the frame.
inline constexpr const char* TAG_FENETRE_PRINCIPALE = "Fenetre principal";

// The letters and digits after the last "." of a path, walking back from its end (other
// characters are skipped, case kept); all letters and digits of the text when it has no ".".
std::string STR_ExtraireExtension(std::string_view texte);

// Fixed one-character texts: entries 0 to 31 the control characters of those codes, then the
// character of code 169, the line break (carriage return, line feed) and the empty text.
struct TableCaracteres {
    std::array<std::string, 32> controle;
    std::string copyright;
    std::string sautLigne;
    std::string vide;
    static constexpr int CODE_ECHAPPEMENT = 27;
};
extern TableCaracteres CaracteresSpeciaux;
void INI_InitialiserCaracteres();

}  // namespace orv
