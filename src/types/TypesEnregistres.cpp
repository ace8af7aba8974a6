#include "types/TypesEnregistres.h"

// One line a kind: its folder's registration.
#include "arbre/DocumentArbre.h"

namespace orv {

void enregistrerTypes() {
    enregistrerArbre();
}

}  // namespace orv
