#pragma once
// What lies under the pointer in a tree (a mission box, an expand glyph, the main reference
// text under a box, a comment marker) and the expanded states of subtrees.

#include <cstdint>
#include <string>

#include "arbre/Arbre.h"
#include "view/EtatVue.h"
#include "view/Surface.h"

namespace orv {

// The mission under the logical point (x, y), searched depth first from `indice` (the root at
// the first call): its box (bounds included), then its expand glyph (bSurDeploye), then the
// main reference text written under it; the children of an expanded mission come before its
// next sibling. Over a box, strURL becomes the target of the mission's only reference with a
// target (empty when it has none or several). Over a reference text, strURL becomes that
// reference's target and the result is 0: the pointer is over a reference, not a mission.
// Texts are measured on `mesure` with the tree font. Walks without recursion; subtrees whose
// vertical extent lies away from y are not entered.
std::int32_t GES_RechercherMissionClic(const Arbre& arbre, const EtatVue& vue, const DrapeauxAffichage& drapeaux,
                                       Surface& mesure, std::int32_t x,
                                       std::int32_t y, std::int32_t indice, std::string& strURL, bool& bSurDeploye);

// The text written after the number under a mission's box (the main reference's code, its
// label, or both, as the drawing writes it): its left edge and width, measured on `mesure`
// with the font it has. False when the mission shows no main reference.
bool texteReference(const Mission& m, const DrapeauxAffichage& drapeaux, Surface& mesure, std::int32_t& gauche,
                    std::int32_t& largeur);

// Whether (x, y) is on the comment marker of a mission that has a comment: the square of side
// round(lHauteurLibelle / 3) in the box's top right corner.
bool GES_RechercherCommentaireMissionClic(const Arbre& arbre, std::int32_t x, std::int32_t y, std::int32_t indice);

// Collapses `indice`, its following siblings and, below each expanded one, its descendants;
// a collapsed mission's subtree is left as it is.
void GES_ReplierSousArbre(Arbre& arbre, std::int32_t indice);
// Expands `indice`, its following siblings and all their descendants.
void GES_DeployerSousArbre(Arbre& arbre, std::int32_t indice);

}  // namespace orv
