/*
 * Runs the publier command. It sorts the arguments into the one option and two paths, loads the
 * viewer's settings read-only, and publishes the folder while a progress line counts the
 * documents. It then writes the unreadable documents' messages and any fatal error, and returns
 * the publication's status.
 */
#include "outil/Publier.h"

#include <QFile>
#include <optional>
#include <string>
#include <vector>

#include "outil/Document.h"
#include "outil/Progression.h"
#include "platform/FichierParametres.h"
#include "site/Publication.h"

namespace orv::outil {

int commandePublier(const QStringList& arguments) {
    std::vector<QString> positionnels;
    site::OptionsPublication options;
    for (const QString& a : arguments) {
        if (a == QLatin1String("--sans-couleur")) {
            options.couleur = false;
        } else if (a.startsWith(QLatin1String("--"))) {
            // Any other word beginning with "--" stops the command with status 2, the same status
            // as an unreadable folder.
            ecrireErreur("Option inconnue : " + a.toStdString());
            return 2;
        } else {
            positionnels.push_back(a);
        }
    }
    if (positionnels.size() != 2) {
        ecrireErreur("Usage : orvanne-outil publier DOSSIER SORTIE [--sans-couleur]");
        return 2;
    }
    // The viewer's settings, read without writing anything: the display flags of new windows.
    ChargerParametres(false);
    site::ResultatPublication resultat;
    {
        // The block ends the progress line before the messages below are written; the callback
        // refers to it, and options is not used after the block.
        Progression progression("Publication");
        options.avancement = [&progression](std::uint64_t fait, std::uint64_t total) { progression.compter(fait, total); };
        resultat = site::publierSite(positionnels[0], positionnels[1], options);
    }
    for (const std::string& m : resultat.illisibles) ecrireErreur(m);
    // The error text goes out only for status 2; status 1 is told by the unreadable documents'
    // messages alone.
    if (resultat.statut == 2) ecrireErreur(resultat.erreur);
    return resultat.statut;
}

}  // namespace orv::outil
