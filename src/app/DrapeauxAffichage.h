#pragma once
// The display flags of a document window, as the display parameters dialogs see them: what
// a kind shows (coordinates, grid, reference annotations and their content) and the flags of
// its own, numbered by its description. A kind uses those it has and ignores the others.

#include <array>
#include <cstdint>

namespace orv {

inline constexpr int NB_DRAPEAUX_PROPRES = 4;

struct DrapeauxAffichage {
    bool bPresenceCoordonnees = true;
    bool bPresenceGrille = true;
    bool bPresenceLiens = true;
    // Annotation content: at most one of the three is set.
    bool bPresenceReferences = false;
    bool bPresenceLibelles = true;
    bool bPresenceReferencesLibelles = false;
    // The kind's own flags, by the number its description gives each.
    std::array<bool, NB_DRAPEAUX_PROPRES> bPropres{true, true, true, true};
    // An annotation option was chosen in the parameters dialog during this run.
    bool bChoixLibelles = false;

    bool operator==(const DrapeauxAffichage&) const = default;
};

// The check boxes of the parameters dialogs: the three every kind may have, then the kind's own.
enum class ControleAffichage : std::uint8_t { Coordonnees, Grille, Liens, Propre1, Propre2, Propre3, Propre4 };
inline constexpr ControleAffichage CONTROLES_COMMUNS[] = {ControleAffichage::Grille, ControleAffichage::Coordonnees,
                                                          ControleAffichage::Liens};

// The kind's own control numbered `i` (from 0).
constexpr ControleAffichage controlePropre(int i) {
    return static_cast<ControleAffichage>(static_cast<int>(ControleAffichage::Propre1) + i);
}
constexpr int numeroPropre(ControleAffichage c) {
    return static_cast<int>(c) - static_cast<int>(ControleAffichage::Propre1);
}

// The flag a control sets.
inline bool& drapeau(DrapeauxAffichage& d, ControleAffichage controle) {
    switch (controle) {
        case ControleAffichage::Coordonnees: return d.bPresenceCoordonnees;
        case ControleAffichage::Grille: return d.bPresenceGrille;
        case ControleAffichage::Liens: return d.bPresenceLiens;
        default: break;
    }
    return d.bPropres[static_cast<std::size_t>(numeroPropre(controle)) % NB_DRAPEAUX_PROPRES];
}
inline bool drapeau(const DrapeauxAffichage& d, ControleAffichage controle) {
    return drapeau(const_cast<DrapeauxAffichage&>(d), controle);
}

// The content options of the reference annotations, by the value their key takes.
enum class ContenuLiens : std::int8_t { Aucun = -1, References = 0, Libelles = 1, ReferencesLibelles = 2 };

// The content the three flags select (the first one set), or none.
inline ContenuLiens contenu(const DrapeauxAffichage& d) {
    if (d.bPresenceReferences) return ContenuLiens::References;
    if (d.bPresenceLibelles) return ContenuLiens::Libelles;
    if (d.bPresenceReferencesLibelles) return ContenuLiens::ReferencesLibelles;
    return ContenuLiens::Aucun;
}
inline void definirContenu(DrapeauxAffichage& d, ContenuLiens c) {
    d.bPresenceReferences = c == ContenuLiens::References;
    d.bPresenceLibelles = c == ContenuLiens::Libelles;
    d.bPresenceReferencesLibelles = c == ContenuLiens::ReferencesLibelles;
}

}  // namespace orv
