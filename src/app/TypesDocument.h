#pragma once
// The kinds of document, each known by the description it registers of itself (its
// extension, captions, display parameters and search caption), told from the extension of a
// path; and the table of fixed one-character texts built at start-up.

#include <array>
#include <compare>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "app/DrapeauxAffichage.h"

namespace orv {

// A kind of document, known by its extension in upper case.
class DocumentKind {
public:
    constexpr DocumentKind() = default;
    constexpr explicit DocumentKind(std::string_view extension) : extension_(extension) {}
    constexpr std::string_view extension() const { return extension_; }
    constexpr bool valide() const { return !extension_.empty(); }
    bool operator==(const DocumentKind&) const = default;
    auto operator<=>(const DocumentKind&) const = default;

private:
    std::string_view extension_;
};

// One check box of a kind's display parameters dialog and its settings key.
struct CaseParametre {
    ControleAffichage controle;
    const char* nom;    // the control's name
    const char* texte;  // its caption
    int haut;           // twips from the dialog's top; every box stands 120 twips from its left
    const char* cle;    // its key of the "Affichage" section: "1" ticked, "0" not; "1" when missing
    bool redessine = true;  // a click draws the kind's windows again (false: nothing drawn depends on it)
};

// A kind's display parameters dialog, described as data: the dialog is built from it.
struct DialogueParametres {
    const char* nom = "";      // the dialog's name
    const char* legende = "";  // its caption
    int largeur = 0;           // twips
    int hauteur = 0;
    std::vector<CaseParametre> cases;  // top to bottom
    // With a links box: the frame "Options" at (360, hautOptions) and the content key ("0"
    // references, "1" labels, "2" both; "1" when missing).
    int hautOptions = 0;
    const char* cleContenu = nullptr;
    int hautBoutons = 0;      // "OK" at (1680, hautBoutons), "Annuler" at (3000, hautBoutons)
    bool okParDefaut = false;  // "OK" is the default button
    // "Annuler" forgets that a content option was chosen during this run.
    bool annulerOublieChoix = false;
};

struct DescriptionType {
    const char* extension = "";       // upper case; the kind's name for every list
    const char* libelleFiltre = "";   // open-dialog filter entry
    const char* motifFiltre = "";
    const char* tag = "";             // window tag, and the kind's line in the properties dialog
    const char* prefixeLegende = "";  // caption prefix
    // Position in the lists whose order the user sees: the open dialog's filter (and the order
    // of the keys in the settings file), and the search dialog's scope options.
    int rang = 0;
    DialogueParametres parametres;
    const char* libelleRecherche = "";  // its option in the search dialog's scope
    int rangRecherche = 0;

    DocumentKind kind() const { return DocumentKind(extension); }
    // Whether its parameters dialog has the control, and the control's key.
    bool aControle(ControleAffichage controle) const { return cleControle(controle) != nullptr; }
    const char* cleControle(ControleAffichage controle) const;
};

// Registers (or replaces) the description of a kind.
void enregistrerDescription(DescriptionType description);
// The registered kinds in the order of the open dialog's filter, and in the order of the search
// dialog's scope options.
const std::list<DescriptionType>& typesDocument();
std::vector<const DescriptionType*> typesRecherche();
// The description of a kind (an empty one for a kind never registered).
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
