#include "fenetres/dialogues/Acceder.h"

#include "app/Messages.h"
#include "navigation/Adresse.h"
#include "navigation/Visites.h"
#include "platform/Ouvreur.h"
#include "fenetres/base/DocumentOuvert.h"
#include "fenetres/base/ServicesCadre.h"

namespace orv {

bool OUT_MemoriserVisite(const std::string& cible, const std::string& chemin) {
    return protegerEnSilence(false, [&] {
        ajouterVisite({cible, chemin});
        if (ServicesCadre* cadre = servicesCadre())
            for (DocumentOuvert* f : cadre->documentsOuverts())
                if (f->MettreAJourDejaVisiter(cible, chemin)) f->redessinerDocument();
        return true;
    });
}

void GES_RemettreReference(const std::string& cible, const std::string& chemin) {
    // A target that cannot be composed, or that leads nowhere this viewer may go, is left
    // without a word; the opener's own failures are not reported either.
    const Destination d = destinationReference(cible, chemin);
    if (d.action == ActionAdresse::Aucune) return;
    if (d.locale && !d.existe) {
        signalerEchec("GES_AccederReference", "Fichier introuvable : " + d.adresse);
        return;
    }
    protegerEnSilence([&] {
        ServicesCadre* cadre = servicesCadre();
        if (d.action == ActionAdresse::Visionneuse && cadre) {
            cadre->ouvrirDocument(d.adresse);
            return;
        }
        ouvrirAvecLeSysteme(d.adresse, d.locale);
    });
}

void GES_AccederReference(const std::string& cible, const std::string& chemin) {
    OUT_MemoriserVisite(cible, chemin);
    GES_RemettreReference(cible, chemin);
}

}  // namespace orv
