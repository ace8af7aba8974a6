#include "outil/Exporter.h"

#include "outil/Document.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/Messages.h"
#include "app/Parametres.h"
#include "platform/FichierParametres.h"
#include "platform/Export.h"
#include "sortie/ImageDocument.h"
#include "view/DocumentVue.h"
#include "view/EtatVue.h"

namespace orv::outil {

int commandeExporter(const QStringList& arguments) {
    std::vector<std::string> positionnels;
    bool sansCouleur = false;
    for (const QString& a : arguments) {
        if (a == QLatin1String("--sans-couleur")) {
            sansCouleur = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            ecrireErreur("Option inconnue : " + a.toStdString());
            return 1;
        } else {
            positionnels.push_back(a.toStdString());
        }
    }
    if (positionnels.size() != 2) {
        ecrireErreur("Usage : orvanne-outil exporter CHEMIN SORTIE [--sans-couleur]");
        return 1;
    }
    const std::string& chemin = positionnels[0];
    const std::string& sortie = positionnels[1];
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    // The viewer's settings, read without writing anything; the display flags of new windows.
    ChargerParametres(false);
    const Parametres valeurs = parametres();
    const std::unique_ptr<DocumentVue> document = lireDocument(chemin, *mesure, valeurs);
    if (!document) return 1;

    std::string erreur;
    const bool ecrit = exporterDocument(*document, sortie, !sansCouleur, *mesure, valeurs, erreur);
    if (!ecrit) {
        ecrireErreur(erreur);
        return 1;
    }
    return 0;
}

}  // namespace orv::outil
