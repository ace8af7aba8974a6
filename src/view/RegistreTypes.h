#pragma once
// The kinds of document this program reads: each kind registers, once at start-up, the
// description of itself (app/TypesDocument.h) and how to make an empty document view of its own
// (its folder's `enregistrer...` function, called from src/types/TypesEnregistres.cpp). The
// frame, the tool, printing, copying and searching make their views here and never name a kind.

#include <functional>
#include <memory>
#include <string>

#include "app/TypesDocument.h"

namespace orv {

class DocumentVue;

using FabriqueDocument = std::function<std::unique_ptr<DocumentVue>()>;

// Registers (or replaces) a kind: its description and the maker of its views.
void enregistrerType(const DescriptionType& description, FabriqueDocument fabrique);
// Replaces the maker of a registered kind's views (none: its documents cannot be opened).
void enregistrerType(DocumentKind kind, FabriqueDocument fabrique);
// Whether a kind has a maker.
bool typeEnregistre(DocumentKind kind);
// A new empty view of the kind; none when the kind is not registered.
std::unique_ptr<DocumentVue> creerDocument(DocumentKind kind);

}  // namespace orv
