#pragma once
// Drawing a laid-out functional tree on a surface whose mapping is set: connectors, boxes,
// labels, comment corners, expand glyphs, numbers and main reference texts. The same drawing
// serves the screen, printing and copying; the drawing modes of the view state say which.
//
// The walks use explicit stacks (trees may be very deep, sibling chains very long). When the
// visible logical rectangle is given, the subtrees whose vertical extent (tYHautSousArbre,
// tYBasSousArbre, filled by the layout) lies outside it are not entered, so that a paint costs
// what is visible rather than what the tree holds.

#include <cstdint>
#include <optional>
#include <string>

#include "app/DrapeauxAffichage.h"
#include "arbre/Arbre.h"
#include "view/DocumentVue.h"
#include "view/EtatVue.h"
#include "view/Surface.h"

namespace orv {


// The whole visible tree from `racine`: the connectors first, then the missions depth first.
// Stops silently on a failure.
void AFF_DessinerArbre(Arbre& arbre, Surface& surface, std::int32_t racine, const ContexteDessin& contexte);

// The main flowchart reference that the line under a mission's box shows (references shown,
// a main reference with a code), or none.
const Reference* referencePrincipaleAffichee(const Mission& m, const DrapeauxAffichage& drapeaux);
// The number that starts the line under a mission's box: the mission's number when numbers
// are shown, followed by " - " when a main reference is shown after it.
std::string numeroSousBoite(const Mission& m, const Reference* principale, const DrapeauxAffichage& drapeaux);

// The connectors of a mission's visible subtree, rake or direct as the window's flag says.
void AFF_DessinerLiaisons(const Arbre& arbre, Surface& surface, std::int32_t indice, const ContexteDessin& contexte);

// A mission, its visible descendants, and its following siblings with theirs. A failure on a
// mission is reported under "AFF_DessinerMission" and ends the drawing of that branch.
void AFF_DessinerMission(Arbre& arbre, Surface& surface, std::int32_t indice, const ContexteDessin& contexte);

// The dotted blue outline of the view rectangle in the overview (nothing in the normal view);
// sets the overview mapping itself.
void AFF_DessinerRectangleVueArbre(const Arbre& arbre, const EtatVue& vue, Surface& surface);

// The tree as the drawing area shows it: the mapping of the normal view or of the overview,
// the window's font and a transparent text background, only what lies in `physique` (device
// pixels of the area), and in the overview the view rectangle of `vueRectangle`. Texts are
// measured on the context's `surfaceMesure` when recording a picture.
void dessinerVueArbre(Arbre& arbre, const EtatVue& vue, const EtatVue& vueRectangle, Surface& surface,
                      const ContexteDessin& contexte, const RectL& physique);

}  // namespace orv
