#pragma once
// Captions of references and the items of an element's "&Accéder ..." submenu, shared by the
// three kinds.

#include <cstdint>
#include <string>
#include <vector>

#include "docread/Reference.h"
#include "view/CapaciteReferences.h"
#include "view/DocumentVue.h"

namespace orv {

// "TYPE - REF - Libellé", or "TYPE - Libellé" without the code.
std::string legendeReference(const Reference& reference, bool avecCode);
// The same, with the code when the reference has one.
std::string legendeReference(const Reference& reference);

// The items of the access submenu of an element whose references are `liste` and whose main
// reference is `principale` (1-based, 0 for none). With a main reference: that one first (with
// its code), then, when there are others, a separator and the others in their order (with
// their codes). Without: every reference in its order, without its code. An item is enabled
// when its reference has a target. No reference gives no item.
std::vector<ElementMenu> elementsMenuAcces(const ListeReferences& liste, std::int32_t principale);

// The rows of the description dialog's reference grid:
//  - with a main reference (1-based, 0 for none), that one first and highlighted, then the
//    others in their order; without one, every reference in its order, none highlighted;
std::vector<LigneReference> lignesAvecPrincipale(const ListeReferences& liste, std::int32_t principale);
//  - every main flowchart reference (type "LOGIGRAMME", link "PRINCIPAL", exactly) first, each
//    highlighted, then the others, both in their order;
std::vector<LigneReference> lignesPrincipalesDabord(const ListeReferences& liste, std::int32_t n = -1);
//  - every reference in its order, all highlighted or none.
std::vector<LigneReference> lignesReferences(const ListeReferences& liste, bool surlignees, std::int32_t n = -1);
// (`n`: only the first n references count, as an element's own count of references says; all
// of them when negative.)

// The first reference of the list whose target is `cible`, or none.
const Reference* referenceDeCible(const ListeReferences& liste, const std::string& cible);

}  // namespace orv
