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
#include "platform/Export.h"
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

    const std::optional<CadreImage> cadre = document->preparerImage();
    if (!cadre) {
        ecrireErreur("Impossible de disposer le document pour l'exportation.");
        return 1;
    }

    EtatVue vue;
    vue.bExportationEnCours = true;
    vue.bExportationWMFEnCours = true;
    vue.bImpressionCouleur = !sansCouleur;

    std::string erreur;
    CollecteEchecs echecs;
    const bool ecrit = exporterDessin(
        sortie, cadre->largeur, cadre->hauteur,
        [&](Surface& s) {
            s.definirFenetre(cadre->origine, {cadre->largeur, cadre->hauteur});
            s.definirViewport({0, 0}, {cadre->largeur, cadre->hauteur});
            s.definirFondTransparent(true);
            s.choisirPolice(policeFenetre());
            s.choisirCouleurTexte(NOIR);
            ContexteDessin contexte;
            contexte.vue = &vue;
            contexte.parametres = &valeurs;
            contexte.surfaceMesure = mesure.get();
            document->dessinerImage(s, contexte);
            // An element that could not be drawn makes the picture incomplete.
            if (!echecs.boites().empty()) throw Echec(echecs.boites().front());
        },
        erreur);
    if (!ecrit) {
        ecrireErreur(erreur);
        return 1;
    }
    return 0;
}

}  // namespace orv::outil
