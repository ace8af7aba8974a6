/*
 * Runs the vignette command. It checks for two or three positional arguments and the optional
 * side, reads the document with the viewer's settings on a measuring surface, draws the thumbnail,
 * and writes it as a PNG through a save file. Every failure returns 1, after a message where this
 * code writes one.
 */
#include "outil/Vignette.h"

#include <QSaveFile>
#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "app/Parametres.h"
#include "outil/Document.h"
#include "platform/EcriturePng.h"
#include "platform/Export.h"
#include "platform/FichierParametres.h"
#include "sortie/Vignette.h"
#include "view/DocumentVue.h"

namespace orv::outil {

namespace {

constexpr const char* USAGE = "Usage : orvanne-outil vignette ENTREE SORTIE.png [TAILLE]";

}  // namespace

int commandeVignette(const QStringList& arguments) {
    std::vector<QString> positionnels;
    for (const QString& a : arguments) {
        if (a.startsWith(QLatin1String("--"))) {
            ecrireErreur("Option inconnue : " + a.toStdString());
            return 1;
        }
        positionnels.push_back(a);
    }
    if (positionnels.size() < 2 || positionnels.size() > 3) {
        ecrireErreur(USAGE);
        return 1;
    }
    std::int32_t cote = COTE_VIGNETTE_DEFAUT;
    if (positionnels.size() == 3) {
        bool nombre = false;
        // toInt fails on text such as "12px", and the range check refuses "0" and negative sizes
        // such as "-5"; "-5" is not taken for an option, since only "--" marks one.
        const int valeur = positionnels[2].toInt(&nombre);
        if (!nombre || valeur < 1 || valeur > COTE_VIGNETTE_MAX) {
            ecrireErreur("Taille invalide : « " + positionnels[2].toStdString() + " » (un entier de 1 à " +
                         std::to_string(COTE_VIGNETTE_MAX) + ")");
            return 1;
        }
        cote = valeur;
    }
    const std::string chemin = positionnels[0].toStdString();
    const QString sortie = positionnels[1];

    // One measuring surface serves both the reading and the drawing, so texts are measured the
    // same way in both.
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    // The viewer's settings, read without writing anything; the display flags of new windows.
    ChargerParametres(false);
    const Parametres valeurs = parametres();
    const std::unique_ptr<DocumentVue> document = lireDocument(chemin, *mesure, valeurs);
    // No message is written here when the document yields nothing.
    if (!document) return 1;

    std::string erreur;
    const QImage image = dessinerVignette(*document, cote, *mesure, valeurs, erreur);
    if (image.isNull()) {
        ecrireErreur(erreur);
        return 1;
    }
    QSaveFile fichier(sortie);
    // Until commit, the file already at that path stays as it was, and an uncommitted QSaveFile
    // discards its temporary file when destroyed, so a failed write leaves no partial PNG.
    if (!fichier.open(QIODevice::WriteOnly) || !ecrirePng(image, fichier) || !fichier.commit()) {
        ecrireErreur("Impossible d'écrire le fichier " + sortie.toStdString());
        return 1;
    }
    return 0;
}

}  // namespace orv::outil
