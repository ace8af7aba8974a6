/*
 * Implements the export command. It parses the options, reads the document with the settings'
 * display flags and draws it into a picture file through exporterDocument. Every failure, from a
 * bad option to the drawing, goes to standard error with exit status 1. A warning from the export
 * is written even on success.
 */
#include "outil/Exporter.h"

#include "outil/Document.h"
#include "outil/Progression.h"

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
    bool commeCopie = false;
    double echelle = 1.0;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--sans-couleur")) {
            sansCouleur = true;
        } else if (a == QLatin1String("--comme-copie")) {
            commeCopie = true;
        } else if (a == QLatin1String("--echelle") || a.startsWith(QLatin1String("--echelle="))) {
            QString valeur;
            if (a.startsWith(QLatin1String("--echelle="))) {
                // Skips the ten characters of "--echelle=", so "--echelle=2,5" yields "2,5".
                valeur = a.mid(10);
            } else if (i + 1 < arguments.size()) {
                valeur = arguments[++i];
            }
            // A decimal point or a decimal comma.
            valeur.replace(QLatin1Char(','), QLatin1Char('.'));
            bool nombre = false;
            echelle = valeur.toDouble(&nombre);
            // The negated range test also rejects a NaN result. "2,5" became "2.5" above and
            // passes, while "5" lies outside the range.
            if (!nombre || !(echelle >= ECHELLE_SORTIE_MIN && echelle <= ECHELLE_SORTIE_MAX)) {
                ecrireErreur("Échelle invalide : « " + valeur.toStdString() + " » (un nombre de 0,25 à 4)");
                return 1;
            }
        } else if (a.startsWith(QLatin1String("--"))) {
            ecrireErreur("Option inconnue : " + a.toStdString());
            return 1;
        } else {
            positionnels.push_back(a.toStdString());
        }
    }
    // Exactly two positionals are needed: the document and the output file.
    if (positionnels.size() != 2) {
        ecrireErreur("Usage : orvanne-outil exporter CHEMIN SORTIE [--sans-couleur] [--comme-copie] [--echelle F]");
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

    std::string erreur, avertissement;
    bool ecrit = false;
    {
        // The progress line lives only during the export, so it is erased before the warning or
        // error below is printed.
        const Progression progression("Exportation de " + nomFichier(sortie));
        // The colour flag is the inverse of --sans-couleur. --comme-copie selects the
        // clipboard-copy appearance instead of the screen one.
        ecrit = exporterDocument(*document, sortie, !sansCouleur, *mesure, valeurs, erreur, echelle, &avertissement,
                                 commeCopie ? ApparenceImage::Copie : ApparenceImage::Ecran);
    }
    if (!avertissement.empty()) ecrireErreur(avertissement);
    if (!ecrit) {
        ecrireErreur(erreur);
        return 1;
    }
    return 0;
}

}  // namespace orv::outil
