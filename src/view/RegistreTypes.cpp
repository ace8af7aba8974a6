#include "view/RegistreTypes.h"

#include "view/DocumentVue.h"

#include <map>

namespace orv {

namespace {

std::map<DocumentKind, FabriqueDocument>& fabriques() {
    static std::map<DocumentKind, FabriqueDocument> table;
    return table;
}

}  // namespace

void enregistrerType(DocumentKind kind, FabriqueDocument fabrique) { fabriques()[kind] = std::move(fabrique); }

bool typeEnregistre(DocumentKind kind) {
    const auto it = fabriques().find(kind);
    return it != fabriques().end() && it->second;
}

std::unique_ptr<DocumentVue> creerDocument(DocumentKind kind) {
    const auto it = fabriques().find(kind);
    if (it == fabriques().end() || !it->second) return nullptr;
    return it->second();
}

}  // namespace orv
