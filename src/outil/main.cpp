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
//   orvanne-outil publier DOSSIER SORTIE [--sans-couleur]
//       Publishes the folder's documents as a static website (outil/Publier.h).
//
// The commands are listed in one table (outil/Commandes.h).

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
#include "outil/Commandes.h"
#include "outil/Document.h"
#include "types/TypesEnregistres.h"

int main(int argc, char** argv) {
    // Standard error carries the failures of the document only, not Qt's own notices.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg) orv::outil::ecrireErreur(message.toStdString());
    });
    try {
        if (orv::outil::sansCommande(argc, argv)) return orv::outil::usage();
        // No display is needed: texts are measured on an image.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication application(argc, argv);
        orv::installerGestionnaireEchecs(
            [](const std::string&, const std::string& description) { orv::outil::ecrireErreur(description); });
        orv::enregistrerTypes();
        return orv::outil::executer(QCoreApplication::arguments());
    } catch (...) {
        orv::outil::ecrireErreur(orv::descriptionEchecCourant());
        return 1;
    }
}
