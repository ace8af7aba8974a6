#pragma once
// The display flags of a document window, as the display parameters dialogs see them: what
// a kind shows (coordinates, grid, reference annotations and their content) and, for the tree,
// the rake connectors and the keeping of the expanded state. A kind uses those it has and
// ignores the others.

namespace orv {

struct DrapeauxAffichage {
    bool bPresenceCoordonnees = true;
    bool bPresenceGrille = true;
    bool bPresenceLiens = true;
    // Annotation content: at most one of the three is set.
    bool bPresenceReferences = false;
    bool bPresenceLibelles = true;
    bool bPresenceReferencesLibelles = false;
    bool bTraceRateauArbrePrincipal = true;
    bool bSauvegarderArchitectureArbre = true;
    // An annotation option was chosen in the parameters dialog during this run.
    bool bChoixLibelles = false;

    bool operator==(const DrapeauxAffichage&) const = default;
};

}  // namespace orv
