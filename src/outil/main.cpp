// orvanne-outil: the viewer's reading of documents, from the command line and without a
// display.
//
//   orvanne-outil info CHEMIN
//       Prints the model of the document as one JSON object. Exit 0 when the viewer would open
//       it; otherwise 1, with the failure's description on standard error.
//   orvanne-outil exporter CHEMIN SORTIE [--sans-couleur] [--comme-copie] [--echelle F]
//       Writes the whole document as a picture (outil/Exporter.h).
//   orvanne-outil vignette ENTREE SORTIE.png [TAILLE]
//       Writes the thumbnail of the document for file managers (outil/Vignette.h).
//   orvanne-outil liens CHEMIN...
//       Lists the references of the documents and where they lead (outil/Liens.h).
//
//   orvanne-outil chercher TEXTE CHEMIN... [--mot-entier]
//       Prints one JSON line per element whose label holds TEXTE (outil/Chercher.h).
//
// Commands are listed in one table; each receives the arguments that follow its name.

#include <QCoreApplication>
#include <QtGlobal>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "app/Echec.h"
#include "app/Messages.h"
#include "app/TypesDocument.h"
#include "platform/Export.h"
#include "outil/Document.h"
#include "outil/Chercher.h"
#include "outil/Exporter.h"
#include "outil/Imprimer.h"
#include "outil/Liens.h"
#include "outil/Vignette.h"
#include "types/TypesEnregistres.h"
#include "view/EcrivainJson.h"

namespace {

// ---- Output ------------------------------------------------------------------------------

using orv::outil::ecrireErreur;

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

struct Commande {
    const char* nom;
    const char* syntaxe;
    int nbArgumentsMin;
    int nbArgumentsMax;
    int (*executer)(const QStringList& arguments);
};

const Commande COMMANDES[] = {
    {"info", "info CHEMIN", 1, 1, &commandeInfo},
    {"exporter", "exporter CHEMIN SORTIE [--sans-couleur] [--comme-copie] [--echelle F]", 2, 7,
     &orv::outil::commandeExporter},
    {"imprimer", "imprimer CHEMIN SORTIE.pdf [--mosaique] [--sans-couleur] [--zoom N]", 2, 6,
     &orv::outil::commandeImprimer},
    {"vignette", "vignette ENTREE SORTIE.png [TAILLE]", 2, 3, &orv::outil::commandeVignette},
    {"liens", "liens CHEMIN...", 1, 1 << 20, &orv::outil::commandeLiens},
    {"chercher", "chercher TEXTE CHEMIN... [--mot-entier]", 2, 1 << 20, &orv::outil::commandeChercher},
};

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
        if (suite.size() < c.nbArgumentsMin || suite.size() > c.nbArgumentsMax) return usage();
        return c.executer(suite);
    }
    return usage();
}

// A command line that names no command gets its usage before anything of Qt starts (a first
// argument with a dash may be one of Qt's own options, which Qt removes).
bool sansCommande(int argc, char** argv) {
    if (argc < 2) return true;
    const std::string_view premier = argv[1];
    if (premier.starts_with('-')) return false;
    for (const Commande& c : COMMANDES)
        if (premier == c.nom) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Standard error carries the failures of the document only, not Qt's own notices.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg) ecrireErreur(message.toStdString());
    });
    try {
        if (sansCommande(argc, argv)) return usage();
        // No display is needed: texts are measured on an image.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication application(argc, argv);
        orv::installerGestionnaireEchecs(
            [](const std::string&, const std::string& description) { ecrireErreur(description); });
        orv::enregistrerTypes();
        return executer(QCoreApplication::arguments());
    } catch (...) {
        ecrireErreur(orv::descriptionEchecCourant());
        return 1;
    }
}
