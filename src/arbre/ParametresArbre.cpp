/*
 * Copies the eight display flags of the tree preferences into the model of a tree, each preference
 * field to its own tree field; no other field of the tree changes.
 */
#include "arbre/ParametresArbre.h"

namespace orv {

void prendreParametresAffichageArbre(const Parametres& p, Arbre& arbre) {
    arbre.bTraceRateauArbrePrincipal = p.gbTraceRateauArbre;
    arbre.bPresenceCoordonnees = p.gbPresenceCoordonneesArbre;
    arbre.bPresenceLiens = p.gbPresenceLiensArbre;
    arbre.bPresenceReferences = p.gbReferencesArbre;
    arbre.bPresenceLibelles = p.gbLibellesArbre;
    arbre.bPresenceReferencesLibelles = p.gbReferencesLibellesArbre;
    arbre.bSauvegarderArchitectureArbre = p.gbSauvegarderArchitectureArbre;
    arbre.bChoixLibelles = p.gbChoixLibellesArbre;
}

}  // namespace orv
