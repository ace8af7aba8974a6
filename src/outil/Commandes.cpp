// The commands of orvanne-outil, in one table; each receives the arguments that follow its name.
#include "outil/Commandes.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "outil/Chercher.h"
#include "outil/Document.h"
#include "outil/Exporter.h"
#include "outil/Imprimer.h"
#include "outil/Liens.h"
#include "outil/Publier.h"
#include "outil/Vignette.h"
#include "platform/Export.h"
#include "view/EcrivainJson.h"

namespace orv::outil {

namespace {

// Prints the document's JSON description to standard output. Its one argument is ensured by the
// table's minimum of 1. The document is read with default Parametres, not the viewer's settings,
// and 1 is returned when it cannot be read.
int commandeInfo(const QStringList& arguments) {
    const std::string chemin = arguments.at(0).toStdString();
    std::unique_ptr<orv::Surface> mesure = orv::creerSurfaceMesure();
    const std::unique_ptr<orv::DocumentVue> document = orv::outil::lireDocument(chemin, *mesure, orv::Parametres{});
    if (!document) return 1;
    orv::EcrivainJson json;
    document->ecrireJson(json);
    json.terminer();
    std::fflush(stdout);
    return 0;
}

// One row of the command table: the name matched against the second argument, the syntax shown by
// usage, and the bounds on the count of arguments after the name. It also holds the function run
// with those arguments.
struct Commande {
    const char* nom;
    const char* syntaxe;
    int nbArgumentsMin;
    int nbArgumentsMax;
    int (*executer)(const QStringList& arguments);
};

// 1 << 20 serves as a maximum that no command line reaches, which leaves the path lists
// open-ended. Options and their values count toward these bounds along with the positionals.
const Commande COMMANDES[] = {
    {"info", "info CHEMIN", 1, 1, &commandeInfo},
    {"exporter", "exporter CHEMIN SORTIE [--sans-couleur] [--comme-copie] [--echelle F]", 2, 7,
     &orv::outil::commandeExporter},
    {"imprimer", "imprimer CHEMIN SORTIE.pdf [--mosaique] [--sans-couleur] [--zoom N]", 2, 6,
     &orv::outil::commandeImprimer},
    {"vignette", "vignette ENTREE SORTIE.png [TAILLE]", 2, 3, &orv::outil::commandeVignette},
    {"liens", "liens CHEMIN...", 1, 1 << 20, &orv::outil::commandeLiens},
    {"chercher", "chercher TEXTE CHEMIN... [--mot-entier]", 2, 1 << 20, &orv::outil::commandeChercher},
    {"publier", "publier DOSSIER SORTIE [--sans-couleur]", 2, 3, &orv::outil::commandePublier},
};

}  // namespace

int usage() {
    std::string texte = "Usage :";
    for (const Commande& c : COMMANDES) texte += std::string("\n  orvanne-outil ") + c.syntaxe;
    ecrireErreur(texte);
    return 2;
}

int executer(const QStringList& arguments) {
    if (arguments.size() < 2) return usage();
    for (const Commande& c : COMMANDES) {
        if (arguments.at(1) != QLatin1String(c.nom)) continue;
        const QStringList suite = arguments.mid(2);
        // A known name with too few or too many arguments falls back to the usage, exit 2.
        if (suite.size() < c.nbArgumentsMin || suite.size() > c.nbArgumentsMax) return usage();
        return c.executer(suite);
    }
    return usage();
}

bool sansCommande(int argc, char** argv) {
    if (argc < 2) return true;
    const std::string_view premier = argv[1];
    // A first argument with a dash may be a Qt option, so it is left for Qt to remove instead of
    // being reported here.
    if (premier.starts_with('-')) return false;
    for (const Commande& c : COMMANDES)
        if (premier == c.nom) return false;
    return true;
}

}  // namespace orv::outil
