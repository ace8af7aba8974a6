/*
 * Implements the links command. Each document is read with default Parametres and its references
 * are walked in order. Each reference is resolved against the document's folder and written as one
 * JSON line. Missing local targets and unreadable documents set separate flags, which decide the
 * exit status at the end.
 */
#include "outil/Liens.h"

#include <QFile>
#include <cstdio>
#include <memory>
#include <string>

#include "navigation/Adresse.h"
#include "outil/Document.h"
#include "outil/Progression.h"
#include "platform/Export.h"
#include "view/CapaciteReferences.h"
#include "view/EcrivainJson.h"

namespace orv::outil {

int commandeLiens(const QStringList& arguments) {
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    ResolveurSansCasse disque;
    bool illisible = false, manquant = false;
    // Over many documents, a count of those done; over one, its reading.
    const bool plusieurs = arguments.size() > 1;
    std::optional<Progression> progression;
    if (plusieurs) progression.emplace("Vérification des liens");
    std::uint64_t fait = 0;
    for (const QString& argument : arguments) {
        // Converts the argument to the local file-name encoding rather than to UTF-8.
        const std::string chemin = QFile::encodeName(argument).toStdString();
        if (progression) progression->compter(fait++, std::uint64_t(arguments.size()));
        // With a single document its reading progress shows; with several, a count of documents
        // shows instead.
        const std::unique_ptr<DocumentVue> document = lireDocument(chemin, *mesure, Parametres{}, !plusieurs);
        if (!document) {
            illisible = true;
            continue;
        }
        const std::string dossier = dossierDocument(chemin);
        // The progress line stays erased for the whole walk, since each reference writes to
        // standard output.
        const Progression::Pause pause;
        parcourirReferences(*document, [&](const ReferenceElement& e) {
            const Reference& r = *e.reference;
            // The one resolver made before the loop is passed for every document to
            // destinationReference, which works out the target, its action and whether a local
            // file exists.
            const Destination d = destinationReference(r.strFichier, dossier, &disque);
            EcrivainJson json(stdout, true);
            json.debutObjet();
            json.membre("fichier", chemin);
            // Index 0 gives the sort alone; sort "noeud" with index 3 gives "noeud 3".
            json.membre("element", e.indice == 0 ? e.sorte : e.sorte + " " + std::to_string(e.indice));
            json.membre("strType", r.strType);
            json.membre("strReference", r.strReference);
            json.membre("strLibelle", r.strLibelle);
            json.membre("strFichier", r.strFichier);
            json.membre("adresse", d.composee ? d.adresse : std::string());
            json.membre("action", nomAction(d.action));
            json.cle("existe");
            // existe is null for a target that is not local, since no file is checked for it.
            if (d.locale)
                json.valeur(d.existe);
            else
                json.valeurNulle();
            json.finObjet();
            json.terminer();
            if (d.locale && !d.existe) manquant = true;
        });
    }
    std::fflush(stdout);
    // Unreadable documents (2) take precedence over missing targets (1).
    return illisible ? 2 : manquant ? 1 : 0;
}

}  // namespace orv::outil
