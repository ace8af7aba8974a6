#pragma once
// The display flags that a new tree window takes from the preferences.

#include "app/Parametres.h"
#include "arbre/Arbre.h"

namespace orv {

void prendreParametresAffichageArbre(const Parametres& p, Arbre& arbre);

}  // namespace orv
