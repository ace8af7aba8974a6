#pragma once
// Placing the visible missions of a tree, and the tree window's coordinate system: logical
// units to pixels of the drawing area at each zoom step and in the overview, the scroll bars
// and the view origin.
//
// The layout walks the tree with explicit stacks (trees may be very deep and sibling chains
// very long) and visits each visible mission a bounded number of times; a broken model (a
// link out of range, a loop in the links) stops the walk instead of hanging it.

#include <cstdint>
#include <vector>

#include "arbre/Arbre.h"
#include "view/DocumentVue.h"
#include "view/EtatVue.h"
#include "view/Mapping.h"
#include "view/Surface.h"

namespace orv {

// Lays out the visible tree below `racine`, then moves it by dx horizontally and vertically so
// that the root's lY becomes y. Fills the outs; also refreshes the vertical extents of the
// visible subtrees (tYHautSousArbre, tYBasSousArbre; hidden missions keep their old values).
// Heights and extents are 32-bit: a tree of any size lays out. A root index out of range
// leaves the tree as it is (the outs become 0).
void AFF_CalculerArbre(Arbre& arbre, std::int32_t racine, std::int32_t& nHDessus, std::int32_t& nHDessous,
                       std::int32_t& nNbNiveaux, std::int32_t dx, std::int32_t y);

// Adds dx to lX and dy to lY of a mission and of all its descendants, visible or not.
void AFF_DeplacerSousArbre(Arbre& arbre, std::int32_t indice, std::int32_t dx, std::int32_t dy);

// The layout of an opened tree (root at Y 0) with its extents lLGaucheArbre and lLDroiteArbre.
void disposerArbre(Arbre& arbre);
// The layout after an expand or collapse: the root stays where it is.
void redisposerArbre(Arbre& arbre);

// The parts of a mission's box that the drawing draws and the pointer finds, in logical units
// as drawn (left and top edges included, right and bottom edges where the drawing stops):
// the comment marker, a square of a third of a text line in the box's top right corner; the
// expand glyph, 7 × 7 right of the box's top edge.
RectL marqueurCommentaireMission(const Arbre& arbre, const Mission& m);
RectL glypheMission(const Arbre& arbre, const Mission& m);

// The mapping of the drawing area: normal view or overview, as `vue.bVue` says.
Mapping mappingArbre(const Arbre& arbre, const EtatVue& vue);


// ---------------------------------------------------------------------------------------------
// The pieces of the layout.

// The two height passes over the visible leaves (missions without a child, or collapsed) of
// the visible subtree of `racine`: the distance from the root's centre line up to the highest
// leaf, and down to the lowest. lYTravail holds the extreme found.
void AFF_CalculerHauteurDessus(Arbre& arbre, std::int32_t racine, std::int32_t& hauteur);
void AFF_CalculerHauteurDessous(Arbre& arbre, std::int32_t racine, std::int32_t& hauteur);

// ---------------------------------------------------------------------------------------------
// Scroll bars and view origin.
//
// How the document window uses these (its `MettreAJourCadre (bMAJRepere, bMAJGraphique)`,
// through DocumentArbre):
//   1. BarresArbre b = calculerBarresArbre(arbre, vue, hscCadre value, vscCadre value, bMAJRepere);
//      this sets arbre.fRapportGestionScrollBars and the view origin vue.origine;
//   2. give each scroll bar b.horizontale / b.verticale: range (min, max), steps, then value
//      (the values are already within their ranges; set them with the drawing area disabled);
//   3. in the overview, calculerRectangleVueArbre(arbre, vue); redraw when bMAJGraphique.
// When a scroll bar's value changes, the new origin is origineDepuisValeurArbre(arbre, value)
// (the window reads the pixel shift from the mappings before and after); when the overview is
// left, the bar values are the origin × echelleDefilementArbre(arbre), kept within the ranges.
// Scroll ranges stay within -30000 to 30000 (the scale r keeps them there).

using BarresArbre = BarresDefilement;

// The tree's part of the frame update. W is vue.lLargeurFenetre, H vue.lHauteurZone, z the zoom
// ratio. valeurH and valeurV are the scroll bars' current values (ignored when bReinitialiser:
// both become 0); the returned values are kept within the new ranges, as a scroll bar does.
BarresArbre calculerBarresArbre(Arbre& arbre, EtatVue& vue, std::int32_t valeurH, std::int32_t valeurV,
                                bool bReinitialiser);

// The view rectangle of the overview (vue.lGaucheVue, lHautVue, lDroiteVue, lBasVue): the part
// of the tree the normal view shows at the current origin.
void calculerRectangleVueArbre(const Arbre& arbre, EtatVue& vue);

// The scroll scale s: scroll-bar units per logical unit.
double echelleDefilementArbre(const Arbre& arbre);
// The view origin for a scroll value: value / s, rounded.
std::int32_t origineDepuisValeurArbre(const Arbre& arbre, std::int32_t valeur);

}  // namespace orv
