#include "types/TypesEnregistres.h"

// One line a kind: its folder's registration.
#include "arbre/DocumentArbre.h"
#include "diagramme/DocumentDiagramme.h"
#include "logigramme/DocumentLogigramme.h"

namespace orv {

void enregistrerTypes() {
    enregistrerArbre();
    enregistrerDiagramme();
    enregistrerLogigramme();
}

}  // namespace orv
