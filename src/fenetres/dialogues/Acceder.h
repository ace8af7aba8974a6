#pragma once
// Following a reference from a document window or a dialog: the visit is recorded and marks
// the references that lead to the same place in every open document, then the full address
// is composed against the folder address of the document it was followed from and handed on:
// a document of the three kinds opens in this viewer, a web address or another local file goes
// to the system's default opener, and anything else is left alone.

#include <string>

namespace orv {

// Follows `cible` seen from the folder address `chemin` (GES_AccederReference).
void GES_AccederReference(const std::string& cible, const std::string& chemin);

// Composes the full address and hands it on, without recording a visit (the properties
// dialog's "Accés...").
void GES_RemettreReference(const std::string& cible, const std::string& chemin);

// From now on the desktop's opener is watched: when no application can open an address handed
// to it, a warning box names the address (the viewer installs this at its start).
void installerOuvreurVisionneuse();

// Records the visit and updates the marks of every open document window, repainting those
// whose marks changed. False on an internal failure.
bool OUT_MemoriserVisite(const std::string& cible, const std::string& chemin);

}  // namespace orv
