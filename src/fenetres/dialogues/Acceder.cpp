#include "fenetres/dialogues/Acceder.h"

#include "app/Messages.h"
#include "navigation/Adresse.h"
#include "navigation/Visites.h"
#include "view/CapaciteReferences.h"
#include "platform/Ouvreur.h"
#include "fenetres/base/DocumentOuvert.h"
#include "fenetres/base/ServicesCadre.h"

namespace orv {

namespace {

// The opener's failures are told under the name of the hand-off to the system.
constexpr const char* TITRE_OUVREUR = "GES_LancerNavigateur";

std::string texteSansApplication(const std::string& adresse) {
    return "Aucune application n'a pu ouvrir « " + adresse + " ».";
}

// The target as a document open in the viewer wrote it (the model keeps it in upper case):
// messages name a file the way the user reads it in the document. The target itself when no
// open document holds it.
std::string cibleEcrite(const std::string& cible) {
    std::string ecrite;
    if (ServicesCadre* cadre = servicesCadre())
        for (DocumentOuvert* f : cadre->documentsOuverts()) {
            parcourirReferences(f->document(), [&](const ReferenceElement& e) {
                if (ecrite.empty() && e.reference && e.reference->strFichier == cible)
                    ecrite = e.reference->strFichierEcrit;
            });
            if (!ecrite.empty()) break;
        }
    return ecrite.empty() ? cible : ecrite;
}

}  // namespace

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
    // without a word; an address that no application opens is said so.
    const Destination d = destinationReference(cible, chemin);
    if (d.action == ActionAdresse::Aucune) return;
    if (d.locale && !d.existe) {
        const Destination ecrite = destinationReference(cibleEcrite(cible), chemin);
        signalerEchec("GES_AccederReference",
                      "Fichier introuvable : " + (ecrite.composee ? ecrite.adresse : d.adresse));
        return;
    }
    protegerEnSilence([&] {
        ServicesCadre* cadre = servicesCadre();
        if (d.action == ActionAdresse::Visionneuse && cadre) {
            cadre->ouvrirDocument(d.adresse);
            return;
        }
        if (!ouvrirAvecLeSysteme(d.adresse, d.locale)) signalerEchec(TITRE_OUVREUR, texteSansApplication(d.adresse));
    });
}

void installerOuvreurVisionneuse() {
    installerOuvreurSurveille([](const std::string& description) { signalerEchec(TITRE_OUVREUR, description); });
}

void GES_AccederReference(const std::string& cible, const std::string& chemin) {
    OUT_MemoriserVisite(cible, chemin);
    GES_RemettreReference(cible, chemin);
}

}  // namespace orv
