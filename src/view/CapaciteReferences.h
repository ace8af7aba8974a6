#pragma once
// What a kind whose elements carry references gives the frame and the tool: the references of
// the element under the pointer for its pop-up menus, the captions of the access menus, every
// reference of the document (visited marks, `orvanne-outil liens`), the description of an
// element and the title block for the properties dialog. A kind without it has none of those
// menus and dialogs (DocumentVue::references() gives none).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "docread/Cartouche.h"
#include "docread/Reference.h"
#include "view/DocumentVue.h"
#include "view/EtatVue.h"

namespace orv {

// An item of a pop-up menu, without any window: its caption (document texts as they are, the
// frame doubles their "&"), enabled or not, a separator, and what it stands for.
struct ElementMenu {
    std::string texte;
    bool actif = true;
    bool separateur = false;
    std::int32_t reference = 0;  // the reference it follows (1-based in the element's list), 0 none
};

// The pop-up of an element that carries one link of its own (a flow): "&Description..." and an
// "&Accéder" submenu whose single item follows the target under the pointer.
struct MenuLien {
    bool description = true;  // "&Description..." enabled
    bool acceder = false;     // "&Accéder" enabled
    std::string legende;      // the caption of the submenu's item (empty: left as it was)
};

// ---- References, description and properties ------------------------------------------------------

// One reference of the document, with the element that holds it: the element's sort as the
// kind names it ("Mission", "Processus", ...; "document" for the title block's references) and
// its index in the kind's numbering (0 for the document). `visite` is the mark that visits set
// when they lead where the reference leads (none: visits leave it as it is).
struct ReferenceElement {
    std::string sorte;
    std::int32_t indice = 0;
    const Reference* reference = nullptr;
    bool* visite = nullptr;
};

// A row of the reference grid of the description dialog.
struct LigneReference {
    Reference reference;
    bool surlignee = false;  // drawn on a yellow background
};

// What the description dialog shows of one element, as the kind describes it.
struct DescriptionElement {
    // The first tab shows a label and a comment; a connector's direction in place of the label;
    // or a flow's label, condition and comment.
    enum class Disposition { Libelle, Connecteur, Flux };

    std::string procedure;    // the builder's name, which titles its failure reports
    std::string titre;        // the dialog's caption ("Description Mission")
    std::string titreOnglet;  // the caption of the first tab ("Mission", "Description")
    Disposition disposition = Disposition::Libelle;
    std::string libelle;
    std::string commentaire;
    bool connecteurEntree = true;  // Connecteur: an input connector, otherwise an output one
    bool conditionnel = false;     // Flux: the flow carries a condition...
    std::string condition;         // ...whose text this is
    std::vector<LigneReference> lignes;
    bool ongletLiens = true;   // the "Liens" tab is shown
    bool ligneActive = false;  // row 1 becomes the grid's active row
};

// The title block of the document, as the properties dialog shows it.
struct ProprietesDocument {
    std::string libelle;
    std::string reference;
    std::string revision;
    std::string commentaire;
    ListeReferences references;
};

// The properties of a title block with its references.
inline ProprietesDocument proprietesCartouche(const Cartouche& c, ListeReferences references) {
    return {c.strLibelle, c.strReference, c.strRevision, c.strCommentaire, std::move(references)};
}

// ---- The capability ------------------------------------------------------------------------------

class CapaciteReferences {
public:
    virtual ~CapaciteReferences() = default;

    // The references of the element `survol` found, for its pop-up menu; none when the element
    // has no pop-up of its own (the general pop-up opens).
    virtual const ListeReferences* referencesElement(const Survol& survol) const = 0;
    // The items of the element's "&Accéder ..." submenu, and the submenu's caption.
    virtual std::vector<ElementMenu> menuAcces(const Survol& survol) const = 0;
    virtual std::string legendeSousMenuAcces() const { return "&Accéder ..."; }
    // The caption of the access pop-up for the reference whose target is `cible`.
    virtual std::string legendeAcces(const std::string& cible) const { return {}; }
    // The link pop-up of the element `survol` found in a view of `vue`; none when the element
    // has no such pop-up (the access or general pop-up opens).
    virtual std::optional<MenuLien> menuLien(const Survol& survol, const EtatVue& vue) const { return std::nullopt; }
    // The drawing area is repainted right after a reference chosen from a pop-up menu is
    // followed (a kind whose drawing shows visits it does not mark itself).
    virtual bool redessinerApresVisiteMenu() const { return false; }

    // Every reference of the document, the title block's first, then each element's in the
    // kind's order, handed one at a time to `f`.
    virtual void listerReferences(const std::function<void(const ReferenceElement&)>& f) = 0;
    // What the description dialog shows of the element `survol` found; none when it has no
    // description (a kind reports its own failures, under its builder's name, and gives none).
    virtual std::optional<DescriptionElement> description(const Survol& survol) { return std::nullopt; }
    // The title block for the properties dialog; none when the kind has none.
    virtual std::optional<ProprietesDocument> proprietes() const { return std::nullopt; }
};

// Every reference of `document`, as CapaciteReferences::listerReferences hands them; none for
// a kind without references.
inline void parcourirReferences(DocumentVue& document, const std::function<void(const ReferenceElement&)>& f) {
    if (CapaciteReferences* references = document.references()) references->listerReferences(f);
}

}  // namespace orv
