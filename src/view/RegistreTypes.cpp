/*
 * Keeps a table from each kind's extension to the function that makes its empty views. Registering
 * again replaces the earlier entry. A lookup treats a missing entry and an empty maker alike, as
 * not registered.
 */
#include "view/RegistreTypes.h"

#include "view/DocumentVue.h"

#include <map>

namespace orv {

namespace {

std::map<std::string, FabriqueDocument, std::less<>>& fabriques() {
    // Built on first use, whatever order the start-up registrations run in.
    static std::map<std::string, FabriqueDocument, std::less<>> table;
    return table;
}

}  // namespace

void enregistrerType(const DescriptionType& description, FabriqueDocument fabrique) {
    enregistrerDescription(description);
    enregistrerType(description.kind(), std::move(fabrique));
}

void enregistrerType(DocumentKind kind, FabriqueDocument fabrique) {
    fabriques()[std::string(kind.extension())] = std::move(fabrique);
}

bool typeEnregistre(DocumentKind kind) {
    const auto it = fabriques().find(kind.extension());
    return it != fabriques().end() && it->second;
}

std::unique_ptr<DocumentVue> creerDocument(DocumentKind kind) {
    const auto it = fabriques().find(kind.extension());
    if (it == fabriques().end() || !it->second) return nullptr;
    return it->second();
}

}  // namespace orv
