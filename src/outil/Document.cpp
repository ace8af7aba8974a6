/*
 * Reads documents for the tool's commands and sends failures to standard error. lireDocument finds
 * the kind from the path, creates the document and gives it the display flags. It then opens the
 * document while a CollecteEchecs captures the texts the viewer would show in boxes, and writes
 * those once any progress line is gone.
 */
#include "outil/Document.h"

#include <cstdio>

#include <optional>

#include "app/TypesDocument.h"
#include "outil/Progression.h"
#include "view/RegistreTypes.h"

namespace orv::outil {

std::string nomFichier(const std::string& chemin) {
    const std::size_t barre = chemin.find_last_of('/');
    // "a/b/c.orv" gives "c.orv"; a path with no slash is returned whole.
    return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

void ecrireErreur(const std::string& texte) {
    // When a progress line is shown, the text is printed above it instead.
    if (Progression::ecrireAuDessus(texte)) return;
    std::fwrite(texte.data(), 1, texte.size(), stderr);
    if (texte.empty() || texte.back() != '\n') std::fputc('\n', stderr);
    std::fflush(stderr);
}

// Installs a handler that keeps each failure's description. It also holds the previous handler,
// which the destructor puts back.
CollecteEchecs::CollecteEchecs()
    : ancien_(installerGestionnaireEchecs(
          [this](const std::string&, const std::string& description) { boites_.push_back(description); })) {}

CollecteEchecs::~CollecteEchecs() { installerGestionnaireEchecs(ancien_); }

std::unique_ptr<DocumentVue> lireDocument(const std::string& chemin, Surface& mesure, const Parametres& parametres,
                                          bool progression) {
    const DescriptionType* type = typeDuChemin(chemin);
    if (type == nullptr) {
        const std::string extension = extensionMajuscules(chemin);
        ecrireErreur("Extension inconnue : " + (extension.empty() ? std::string("(aucune)") : extension));
        return nullptr;
    }
    std::unique_ptr<DocumentVue> document = creerDocument(type->kind());
    if (!document) {
        ecrireErreur(std::string("Type de document non pris en charge : ") + type->extension);
        return nullptr;
    }
    document->prendreParametresAffichage(parametres);

    CollecteEchecs echecs;
    ResultatOuverture resultat;
    {
        // The progress line lives only during the opening, so it is erased before the messages
        // below are written.
        std::optional<Progression> ligne;
        if (progression) ligne.emplace("Lecture de " + nomFichier(chemin));
        resultat = document->ouvrir(chemin, mesure);
    }
    // Collected box texts are written even when the opening succeeded. The result's description is
    // used only when no box was collected.
    for (const std::string& b : echecs.boites()) ecrireErreur(b);
    if (!resultat.ok && echecs.boites().empty()) ecrireErreur(resultat.description);
    if (!resultat.ok) return nullptr;
    return document;
}

}  // namespace orv::outil
