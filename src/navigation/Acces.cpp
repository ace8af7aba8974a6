/*
 * Builds captions of references and orders an element's references for display, as access menu
 * items or reference grid rows, putting a main reference first when one is given, plus a lookup of
 * a reference by its target. References are addressed 1-based, from 1 to taille().
 */
#include "navigation/Acces.h"

namespace orv {

namespace {

// True for a text of only spaces and tabs, and for an empty one.
bool blanc(const std::string& t) { return t.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

std::string legendeReference(const Reference& r, bool avecCode) {
    if (avecCode) return r.strType + " - " + r.strReference + " - " + r.strLibelle;
    return r.strType + " - " + r.strLibelle;
}

// The code is shown only when the reference has one.
std::string legendeReference(const Reference& r) { return legendeReference(r, !r.strReference.empty()); }

// A main index outside 1..n, such as 0, falls through to the plain listing. With a main index, an
// item is enabled when the target is non-empty. Without one, a target of only blanks also counts
// as none.
std::vector<ElementMenu> elementsMenuAcces(const ListeReferences& liste, std::int32_t principale) {
    std::vector<ElementMenu> elements;
    const std::int32_t n = liste.taille();
    if (principale >= 1 && principale <= n) {
        const Reference& r = liste[principale];
        elements.push_back({legendeReference(r), !r.strFichier.empty(), false, principale});
        if (n > 1) {
            // The separator carries reference 0 and appears only when other references follow.
            elements.push_back({{}, true, true, 0});
            for (std::int32_t i = 1; i <= n; ++i) {
                if (i == principale) continue;
                const Reference& ri = liste[i];
                elements.push_back({legendeReference(ri), !ri.strFichier.empty(), false, i});
            }
        }
        return elements;
    }
    for (std::int32_t i = 1; i <= n; ++i) {
        const Reference& ri = liste[i];
        elements.push_back({legendeReference(ri, false), !blanc(ri.strFichier), false, i});
    }
    return elements;
}

std::vector<LigneReference> lignesAvecPrincipale(const ListeReferences& liste, std::int32_t principale) {
    // An index outside the list gives every reference in order, none highlighted.
    if (!liste.contient(principale)) return lignesReferences(liste, false);
    std::vector<LigneReference> lignes;
    lignes.reserve(std::size_t(liste.taille()));
    lignes.push_back({liste[principale], true});
    for (std::int32_t i = 1; i <= liste.taille(); ++i)
        if (i != principale) lignes.push_back({liste[i], false});
    return lignes;
}

std::vector<LigneReference> lignesPrincipalesDabord(const ListeReferences& liste) {
    // The comparison is exact: another letter case or extra spaces do not make a main reference.
    auto principale = [](const Reference& r) { return r.strType == "LOGIGRAMME" && r.strLien == "PRINCIPAL"; };
    std::vector<LigneReference> lignes;
    lignes.reserve(std::size_t(liste.taille()));
    // Two passes keep each group in the list's order.
    for (const Reference& r : liste)
        if (principale(r)) lignes.push_back({r, true});
    for (const Reference& r : liste)
        if (!principale(r)) lignes.push_back({r, false});
    return lignes;
}

std::vector<LigneReference> lignesReferences(const ListeReferences& liste, bool surlignees) {
    std::vector<LigneReference> lignes;
    lignes.reserve(std::size_t(liste.taille()));
    for (const Reference& r : liste) lignes.push_back({r, surlignees});
    return lignes;
}

// Returns the first match, pointing into liste, so the pointer holds only while the list is
// unchanged.
const Reference* referenceDeCible(const ListeReferences& liste, const std::string& cible) {
    for (const Reference& r : liste)
        if (r.strFichier == cible) return &r;
    return nullptr;
}

}  // namespace orv
