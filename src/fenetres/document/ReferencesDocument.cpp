// The references of a document window: the visited marks, and the description and
// properties dialogs, which show what the kind describes.

#include "fenetres/document/FenetreDocument.h"

#include "app/Messages.h"
#include "fenetres/dialogues/dlgDescription.h"
#include "fenetres/dialogues/wndProprietes.h"
#include "navigation/Visites.h"
#include "platform/Curseur.h"

namespace orv {

bool FenetreDocument::MettreAJourDejaVisiter(const std::string& strURLEnCours, const std::string& strPath) {
    return protegerEnSilence(false, [&] { return marquerVisite(*document_, strURLPathCourant, {strURLEnCours, strPath}); });
}

bool FenetreDocument::EtablirDescription(bool bDepuisMenu) {
    return EtablirDescription(bDepuisMenu ? survolMenuFlottant : survol, bDepuisMenu);
}

bool FenetreDocument::EtablirDescription(const Survol& element, bool bDepuisMenu) {
    if (!charge_) return false;
    // The kind reports its own failures, under its builder's name.
    CapaciteReferences* references = document_->references();
    if (!references) return false;
    const std::optional<DescriptionElement> d = references->description(element);
    if (!d) return false;
    return proteger(d->procedure.c_str(), false, [&] {
        dlgDescription dialogue(this);
        dialogue.remplir(*d, strURLPathCourant, bDepuisMenu);
        dialogue.exec();
        return true;
    });
}

bool FenetreDocument::aProprietes() const {
    const CapaciteReferences* references = document_->references();
    return references && references->proprietes().has_value();
}

bool FenetreDocument::EtablirProprietes() {
    if (!charge_) return false;
    // A failure here is not reported: nothing is shown.
    std::unique_ptr<wndProprietes> dialogue;
    const bool pret = protegerEnSilence(false, [&] {
        CurseurSablier sablier;
        const CapaciteReferences* references = document_->references();
        if (!references) return false;
        const std::optional<ProprietesDocument> p = references->proprietes();
        if (!p) return false;
        dialogue = std::make_unique<wndProprietes>(this);
        dialogue->remplir(descriptionType(kind_).tag, *p, strURLPathCourant);
        return true;
    });
    if (!pret) return false;
    dialogue->exec();
    return true;
}

}  // namespace orv
