#pragma once
// The search table and its stepping, without any window.
//
// The table lists the searchable elements of the open documents, window after window, each
// kind giving its own in its own order (CapaciteRecherche::CreerTableauRecherche). Every text
// searched is the element's label between two blanks, so that a whole-word search also
// matches at the start and the end of a label; words are delimited by blanks only.
//
// `PasRecherche` keeps the position of the last match shown and walks the table forward or
// backward from it; past an end, the next step in either direction starts from that end.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

struct ElementRecherche {
    std::int32_t nIndiceElt = 0;  // the element in its window's list (1-based)
    std::string strType;          // "Mission", "Phase", "Processus", "LiensV", "LiensH", ...
    std::string strLibelle;       // " " + label + " "
    std::int32_t nIndiceFen = 0;  // position of its window in the window list when built
};

using TableauRecherche = std::vector<ElementRecherche>;  // entry k at index k - 1

// Appends one element, its label padded with a blank on each side.
void ajouterElementRecherche(TableauRecherche& tab, std::string_view strType, std::int32_t nIndiceElt,
                             std::string_view strLibelle, std::int32_t nIndiceFen);

// Whether the label of a link or a flow is searched: not empty and, blanks trimmed, not
// beginning with "(" (a label that is only a condition).
bool libelleLienRecherche(std::string_view strLibelle);

// Whether strLibelle (a table entry's text) is a match for strRechercher, letter case ignored
// (accented letters too); with bMotEntier the text must stand between blanks.
bool TesterCandidat(std::string_view strRechercher, std::string_view strLibelle, bool bMotEntier);

// The label as the element carries it: the table's text without its two blanks.
std::string libelleSansBlancs(std::string_view strLibelle);

// The outcome of one step.
enum class ResultatRecherche {
    Trouve,       // `nIndice` / `derniereTrouvee()` is the match to show
    Parcourue,    // the end of the table was reached after at least one match
    Introuvable   // no match at all
};

class PasRecherche {
public:
    // Builds the table when it is to be rebuilt (the scope changed, a window opened...).
    using Constructeur = std::function<void(TableauRecherche&)>;

    // Forgets the table: the next forward step rebuilds it.
    void modifierDomaine() {
        bModifierDomaine = true;
        tabRecherche.clear();
    }
    // The text or the whole-word option changed: the next forward step starts from the top.
    void recommencer() { nIndice = 0; }

    // "S&uivant": the first match after the last one shown.
    ResultatRecherche suivant(std::string_view texte, bool bMotEntier, const Constructeur& construire);
    // "&Précédent": the first match at or before the last one shown.
    ResultatRecherche precedent(std::string_view texte, bool bMotEntier);

    // The entry found by the last step that found one (1-based).
    std::int32_t derniereTrouvee() const { return trouvee_; }
    const ElementRecherche& element(std::int32_t k) const { return tabRecherche[static_cast<std::size_t>(k - 1)]; }
    std::int32_t nNbRecherche() const { return static_cast<std::int32_t>(tabRecherche.size()); }

    TableauRecherche tabRecherche;
    std::int32_t nIndice = 0;
    bool bModifierDomaine = true;
    bool bExtremite = false;

private:
    std::int32_t trouvee_ = 0;
};

}  // namespace orv
