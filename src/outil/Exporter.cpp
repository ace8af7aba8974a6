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
#include "app/TypesDocument.h"
#include "arbre/Arbre.h"
#include "arbre/DessinArbre.h"
#include "arbre/Disposition.h"
#include "arbre/LectureArbre.h"
#include "arbre/ParametresArbre.h"
#include "docread/Nombres.h"
#include "platform/Export.h"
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
    Arbre arbre;
    if (!lireDocument(chemin, arbre, *mesure)) return 1;

    // The viewer's settings, read without writing anything.
    ChargerParametres(false);
    Parametres& p = parametres();
    p.gbChoixLibellesArbre = false;
    prendreParametresAffichageArbre(p, arbre);

    // As the copy does: the tree laid out again from the first column, the root at Y 0.
    const std::int32_t racine = arbre.nIndDebut;
    std::int32_t largeur = 0, hauteur = 0;
    PointL origine;
    std::string erreur;
    const bool dispose = protegerEnSilence(false, [&] {
        if (!arbre.tMissions.contient(racine)) throw Echec("L'arbre n'a pas de racine");
        const double w = arbre.lLargeurMission, h = arbre.lHauteurMission, gx = arbre.lEntreMissionsX;
        const std::int32_t niveauRacine = arbre.tMissions[racine].nNiveau;
        std::int32_t dessus = 0, dessous = 0, niveaux = 0;
        AFF_CalculerArbre(arbre, racine, dessus, dessous, niveaux, versEntier32((1.0 - niveauRacine) * (w + gx)), 0);
        const double n = double(niveaux) - niveauRacine + 1;
        largeur = versEntier32((n - 1) * (w + gx) + 2 * w);
        hauteur = versEntier32(double(dessus) + dessous + 2 * h);
        origine = {versEntier32(-w / 2), versEntier32(-double(dessus) - h)};
        return largeur > 0 && hauteur > 0;
    });
    if (!dispose) {
        ecrireErreur("Impossible de disposer l'arbre pour l'exportation.");
        return 1;
    }

    EtatVue vue;
    vue.bExportationEnCours = true;
    vue.bExportationWMFEnCours = true;
    vue.bImpressionCouleur = !sansCouleur;

    CollecteEchecs echecs;
    const bool ecrit = exporterDessin(
        sortie, largeur, hauteur,
        [&](Surface& s) {
            s.definirFenetre(origine, {largeur, hauteur});
            s.definirViewport({0, 0}, {largeur, hauteur});
            s.definirFondTransparent(true);
            s.choisirPolice(policeArbre());
            s.choisirCouleurTexte(NOIR);
            ContexteDessinArbre contexte;
            contexte.vue = &vue;
            contexte.surfaceMesure = mesure.get();
            AFF_DessinerArbre(arbre, s, racine, contexte);
            // A mission that could not be drawn makes the picture incomplete.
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
