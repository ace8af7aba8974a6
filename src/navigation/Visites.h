#pragma once
// The references followed since the program started, and the visited marks that they set in
// the documents.

#include <string>
#include <vector>

#include "view/DocumentVue.h"

namespace orv {

// A reference followed: its target as written, and the folder address of the document it was
// followed from.
struct Visite {
    std::string cible;
    std::string chemin;
};

// Every visit of this run, in order, duplicates included (ListeVisites).
const std::vector<Visite>& listeVisites();
// Appends a visit.
void ajouterVisite(Visite visite);
// Empties the list (a new run; the tests).
void viderVisites();

// Whether a reference whose target is `cible`, in a document whose folder address is
// `dossier`, leads where the visit led: the folder address followed by the target spells the
// visit's folder address followed by its target, letters compared without regard to case. An
// absolute target is compared alone, whatever the folder it is written in.
bool referenceVisitee(const std::string& dossier, const std::string& cible, const Visite& visite);

// MettreAJourDejaVisiter: sets the marks of the document's references that the visit reached
// and that were not set yet. True when at least one mark changed.
bool marquerVisite(DocumentVue& document, const std::string& dossier, const Visite& visite);

}  // namespace orv
