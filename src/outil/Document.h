#pragma once
// Reading a document in the tool exactly as the viewer does, with the viewer's messages.

#include <memory>
#include <string>
#include <vector>

#include "app/Messages.h"
#include "view/DocumentVue.h"

namespace orv::outil {

// One line on standard error (above the progress line, when one is shown).
void ecrireErreur(const std::string& texte);

// The file name of a path, without its folders.
std::string nomFichier(const std::string& chemin);

// Collects, while it lives, the failures the viewer would show in boxes.
class CollecteEchecs {
public:
    CollecteEchecs();
    ~CollecteEchecs();
    CollecteEchecs(const CollecteEchecs&) = delete;
    CollecteEchecs& operator=(const CollecteEchecs&) = delete;
    const std::vector<std::string>& boites() const { return boites_; }

private:
    std::vector<std::string> boites_;
    GestionnaireEchecs ancien_;
};

// Reads the document at `chemin`: its kind from the extension, then the document, measured on
// `mesure`, with the display flags of `parametres`. On failure the viewer's message (the text
// of its box, or a sentence where it shows none) goes to standard error and the result is none.
// On a terminal, the reading's progress shows meanwhile unless `progression` is false (the
// caller shows its own).
std::unique_ptr<DocumentVue> lireDocument(const std::string& chemin, Surface& mesure, const Parametres& parametres,
                                          bool progression = true);

}  // namespace orv::outil
