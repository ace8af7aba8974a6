/*
 * Builds the search table and steps through it. ajouterElementRecherche stores each label with a
 * blank on each side. TesterCandidat puts the same blanks around the searched text when whole
 * words are asked for. PasRecherche walks the 1-based entries and keeps nIndice, bExtremite and
 * the last match from one call to the next. suivant rebuilds the table through the given
 * constructor when the scope was flagged as changed; precedent never rebuilds and searches
 * whatever table the last forward step left.
 */
#include "recherche/TableRecherche.h"

#include <limits>
#include <stdexcept>

#include "docread/Tag.h"

namespace orv {

void ajouterElementRecherche(TableauRecherche& tab, std::string_view strType, std::int32_t nIndiceElt,
                             std::string_view strLibelle, std::int32_t nIndiceFen) {
    // Entries are addressed by std::int32_t indices starting at 1 and nNbRecherche casts the size
    // to std::int32_t, so the table stops growing before that cast would overflow.
    if (tab.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("Dépassement de capacité");
    ElementRecherche e;
    e.nIndiceElt = nIndiceElt;
    e.strType = std::string(strType);
    e.strLibelle.reserve(strLibelle.size() + 2);
    e.strLibelle += ' ';
    e.strLibelle += strLibelle;
    e.strLibelle += ' ';
    e.nIndiceFen = nIndiceFen;
    tab.push_back(std::move(e));
}

bool libelleLienRecherche(std::string_view strLibelle) {
    const auto debut = strLibelle.find_first_not_of(' ');
    if (debut == std::string_view::npos) return false;
    // An empty or all-blank label gives false. For example, "  (si oui)" gives false and " Valider
    // " gives true.
    return strLibelle[debut] != '(';
}

bool TesterCandidat(std::string_view strRechercher, std::string_view strLibelle, bool bMotEntier) {
    // An empty search text never matches, so a step with it finds nothing.
    if (strRechercher.empty()) return false;
    if (!bMotEntier) return TAG_Contient(strLibelle, strRechercher);
    std::string motif;
    motif.reserve(strRechercher.size() + 2);
    // With the label stored as " le mot final ", the pattern " mot " matches while "mots" would
    // not. The blanks stored on the label let the first and last words match too.
    motif += ' ';
    motif += strRechercher;
    motif += ' ';
    return TAG_Contient(strLibelle, motif);
}

std::string libelleSansBlancs(std::string_view strLibelle) {
    // Both ends must be blanks before anything is removed. A lone " " has a size of 1, so it comes
    // back unchanged.
    if (strLibelle.size() >= 2 && strLibelle.front() == ' ' && strLibelle.back() == ' ')
        return std::string(strLibelle.substr(1, strLibelle.size() - 2));
    return std::string(strLibelle);
}

ResultatRecherche PasRecherche::suivant(std::string_view texte, bool bMotEntier, const Constructeur& construire) {
    // After a step that returned Parcourue, the next forward step starts again from entry 1.
    if (bExtremite) {
        nIndice = 0;
        bExtremite = false;
    }
    // A rebuilt table invalidates the old position, so the walk restarts from the top.
    if (bModifierDomaine) {
        bModifierDomaine = false;
        nIndice = 0;
        tabRecherche.clear();
        if (construire) construire(tabRecherche);
    }
    const std::int32_t n = nNbRecherche();
    // A position left out of range, for example after the table shrank, is reset to the top.
    if (nIndice < 0 || nIndice > n) nIndice = 0;
    // The walk starts just after nIndice, so the entry last shown is skipped. With nIndice 3 and n
    // 5, only entries 4 and 5 are tested.
    for (std::int32_t k = nIndice + 1; k <= n; ++k) {
        if (TesterCandidat(texte, element(k).strLibelle, bMotEntier)) {
            bExtremite = false;
            nIndice = k;
            trouvee_ = k;
            return ResultatRecherche::Trouve;
        }
    }
    // Entries 1 to nIndice were not tested in this pass. Reporting Parcourue sets bExtremite, so
    // the next step wraps around and covers them.
    if (nIndice != 0) {
        bExtremite = true;
        nIndice = 0;
        return ResultatRecherche::Parcourue;
    }
    return ResultatRecherche::Introuvable;
}

ResultatRecherche PasRecherche::precedent(std::string_view texte, bool bMotEntier) {
    const std::int32_t n = nNbRecherche();
    if (bExtremite) {
        // Past an end, a backward step starts from the last entry.
        nIndice = n;
        bExtremite = false;
    }
    if (nIndice < 0 || nIndice > n) nIndice = n;
    // The walk includes nIndice itself. After a forward step found k, a backward step tests k
    // first and can return the same entry.
    for (std::int32_t k = nIndice; k >= 1; --k) {
        if (TesterCandidat(texte, element(k).strLibelle, bMotEntier)) {
            // Storing k - 1 makes the next backward step start below this match. With n 5 and a
            // match at 4, nIndice becomes 3.
            nIndice = k - 1;
            bExtremite = false;
            trouvee_ = k;
            return ResultatRecherche::Trouve;
        }
    }
    // With no match below, the result is Parcourue even when the table holds no match at all;
    // precedent never returns Introuvable.
    nIndice = n;
    bExtremite = true;
    return ResultatRecherche::Parcourue;
}

}  // namespace orv
