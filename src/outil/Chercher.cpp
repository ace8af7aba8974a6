/*
 * Implements the search command. It parses the options, reads each named document with the
 * settings' display flags, builds its search table and prints the entries whose label matches as
 * JSON lines. Documents are handled one after another and each is released before the next. The
 * exit status combines whether any document failed to read and whether anything matched.
 */
#include "outil/Chercher.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QString>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Parametres.h"
#include "outil/Document.h"
#include "outil/Progression.h"
#include "platform/Export.h"
#include "platform/FichierParametres.h"
#include "recherche/TableRecherche.h"
#include "view/CapaciteRecherche.h"
#include "view/DocumentVue.h"

namespace orv::outil {

namespace {

// A text as a JSON string.
std::string chaineJson(const std::string& texte) {
    // A one-element compact array such as ["a\"b"] is serialized, then its outer brackets are cut
    // off. What remains is the escaped string with its quotes.
    const QByteArray tableau = QJsonDocument(QJsonArray{QString::fromStdString(texte)}).toJson(QJsonDocument::Compact);
    return tableau.mid(1, tableau.size() - 2).toStdString();  // without the brackets
}

}  // namespace

int commandeChercher(const QStringList& arguments) {
    std::vector<std::string> positionnels;
    bool motEntier = false;
    for (const QString& a : arguments) {
        if (a == QLatin1String("--mot-entier")) {
            motEntier = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            ecrireErreur("Option inconnue : " + a.toStdString());
            // An unknown option ends the command with 2, the status of a usage error.
            return 2;
        } else {
            positionnels.push_back(a.toStdString());
        }
    }
    // The first positional is the text, so at least one path must follow it.
    if (positionnels.size() < 2) {
        ecrireErreur("Usage : orvanne-outil chercher TEXTE CHEMIN... [--mot-entier]");
        return 2;
    }
    const std::string& texte = positionnels[0];
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    ChargerParametres(false);
    const Parametres valeurs = parametres();

    bool illisible = false;
    bool trouve = false;
    // Over many documents, a count of those done; over one, its reading.
    const bool plusieurs = positionnels.size() > 2;
    std::optional<Progression> progression;
    if (plusieurs) progression.emplace("Recherche dans les documents");
    for (std::size_t i = 1; i < positionnels.size(); ++i) {
        const std::string& chemin = positionnels[i];
        // Counts the documents done before this one: with three paths the line shows 0/3, 1/3,
        // then 2/3.
        if (progression) progression->compter(i - 1, positionnels.size() - 1);
        // With a single document, the reader shows its own reading progress instead of a count.
        const std::unique_ptr<DocumentVue> document = lireDocument(chemin, *mesure, valeurs, !plusieurs);
        if (!document) {
            illisible = true;
            continue;
        }
        // Each document alone: its table is read at once, and only the matches are kept.
        TableauRecherche tab;
        if (const CapaciteRecherche* recherche = document->recherche())
            recherche->CreerTableauRecherche(tab, static_cast<std::int32_t>(i));
        std::string lignes;
        for (const ElementRecherche& e : tab) {
            if (!TesterCandidat(texte, e.strLibelle, motEntier)) continue;
            lignes += "{\"fichier\": " + chaineJson(chemin) + ", \"strType\": " + chaineJson(e.strType) +
                      ", \"nIndiceElt\": " + std::to_string(e.nIndiceElt) +
                      ", \"strLibelle\": " + chaineJson(libelleSansBlancs(e.strLibelle)) + "}";
            lignes += '\n';
            trouve = true;
        }
        // The progress line is erased while the matches go to standard output and redrawn
        // afterwards, so the two do not mix on a terminal.
        const Progression::Pause pause;
        std::fwrite(lignes.data(), 1, lignes.size(), stdout);
    }
    std::fflush(stdout);
    // An unreadable document gives 2 even when other documents matched.
    if (illisible) return 2;
    return trouve ? 0 : 1;
}

}  // namespace orv::outil
