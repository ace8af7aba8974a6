#pragma once
// Placing the visible missions of a tree, and the tree window's coordinate system: logical
// units to pixels of the drawing area at each zoom step and in the overview, the scroll bars
// and the view origin.

#include <cstdint>

#include "arbre/Arbre.h"
#include "view/EtatVue.h"
#include "view/Mapping.h"
#include "view/Surface.h"

namespace orv {

// Lays out the visible tree below `racine`, then moves it by dx horizontally and vertically so
// that the root's lY becomes y. Fills the outs; also refreshes the vertical extents of the
// visible subtrees (see SousArbresVisibles).
void AFF_CalculerArbre(Arbre& arbre, std::int32_t racine, std::int32_t& nHDessus, std::int32_t& nHDessous,
                       std::int32_t& nNbNiveaux, std::int32_t dx, std::int32_t y);

// Adds dx to lX and dy to lY of a mission and of all its descendants, visible or not.
void AFF_DeplacerSousArbre(Arbre& arbre, std::int32_t indice, std::int32_t dx, std::int32_t dy);

// The layout of an opened tree (root at Y 0) with its extents lLGaucheArbre and lLDroiteArbre.
void disposerArbre(Arbre& arbre);
// The layout after an expand or collapse: the root stays where it is.
void redisposerArbre(Arbre& arbre);

// The mapping of the drawing area: normal view or overview, as `vue.bVue` says.
Mapping mappingArbre(const Arbre& arbre, const EtatVue& vue);

bool AFF_CalculerCoordonneesPhysiquesArbre(Surface& dc, const Arbre& arbre, const EtatVue& vue, std::int32_t x,
                                           std::int32_t& px, std::int32_t y, std::int32_t& py);
bool AFF_CalculerCoordonneesLogiquesArbre(Surface& dc, const Arbre& arbre, const EtatVue& vue, std::int32_t px,
                                          std::int32_t& x, std::int32_t py, std::int32_t& y);

}  // namespace orv
