/*
 * Implements the print command. It parses the options, checks that the output is a PDF, reads the
 * document and prints it through the same routine used for a printer. The PDF output is prepared
 * before printing. It is validated only after printing succeeded with no collected failure, so
 * every earlier error returns 1 before validation.
 */
#include "outil/Imprimer.h"

#include <QFileInfo>
#include <memory>
#include <string>
#include <vector>

#include "app/Parametres.h"
#include "outil/Document.h"
#include "outil/Progression.h"
#include "platform/Export.h"
#include "platform/FichierParametres.h"
#include "platform/Imprimante.h"
#include "sortie/Impression.h"
#include "view/DocumentVue.h"
#include "view/EtatVue.h"

namespace orv::outil {

namespace {

constexpr const char* USAGE = "Usage : orvanne-outil imprimer CHEMIN SORTIE.pdf [--mosaique] [--sans-couleur] [--zoom N]";

// A zoom step from -9 to 19.
bool lireZoom(const QString& texte, std::int32_t& zoom) {
    // Rejects non-integers and steps outside EtatVue's zoom range, leaving zoom untouched on
    // failure: "20" fails, "-3" sets -3.
    bool ok = false;
    const int valeur = texte.toInt(&ok);
    if (!ok || valeur < EtatVue::ZOOM_MIN || valeur > EtatVue::ZOOM_MAX) return false;
    zoom = valeur;
    return true;
}

}  // namespace

int commandeImprimer(const QStringList& arguments) {
    std::vector<std::string> positionnels;
    bool mosaique = false, sansCouleur = false;
    std::int32_t zoom = 0;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--mosaique")) {
            mosaique = true;
        } else if (a == QLatin1String("--sans-couleur")) {
            sansCouleur = true;
        } else if (a == QLatin1String("--zoom")) {
            // The step must be the next argument; a missing or invalid one stops the command with
            // 1. "--zoom=N" is not matched here and falls to the unknown-option branch.
            if (i + 1 >= arguments.size() || !lireZoom(arguments.at(i + 1), zoom)) {
                ecrireErreur("Le zoom est un entier de " + std::to_string(EtatVue::ZOOM_MIN) + " à " +
                             std::to_string(EtatVue::ZOOM_MAX) + ".");
                return 1;
            }
            // Skips the value just consumed so it is not taken as a positional.
            ++i;
        } else if (a.startsWith(QLatin1String("--"))) {
            ecrireErreur("Option inconnue : " + a.toStdString());
            return 1;
        } else {
            positionnels.push_back(a.toStdString());
        }
    }
    if (positionnels.size() != 2) {
        ecrireErreur(USAGE);
        return 1;
    }
    const std::string& chemin = positionnels[0];
    const std::string& sortie = positionnels[1];
    // The extension is compared in lower case, so "SORTIE.PDF" is accepted and "sortie.png"
    // refused before any document is read.
    if (QFileInfo(QString::fromStdString(sortie)).suffix().toLower() != QLatin1String("pdf")) {
        ecrireErreur("Le fichier de sortie doit être un PDF (.pdf) : " + sortie);
        return 1;
    }

    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    // The viewer's settings, read without writing anything; the display flags of new windows.
    ChargerParametres(false);
    const Parametres valeurs = parametres();
    const std::unique_ptr<DocumentVue> document = lireDocument(chemin, *mesure, valeurs);
    if (!document) return 1;

    DemandeImpression demande;
    demande.vue = !mosaique;
    demande.couleur = !sansCouleur;
    // The zoom step is set on the screen view whatever --mosaique says.
    demande.vueEcran.changerZoom(zoom);

    SortiePdf pdf(sortie);
    std::string erreur;
    // Checks that the output can be written before any time is spent printing.
    if (!pdf.pret(erreur)) {
        ecrireErreur(erreur);
        return 1;
    }
    bool imprime = false;
    std::vector<std::string> echecs;
    {
        // Catches the failures shown in boxes during printing. Its texts are copied out before it
        // is destroyed, and the progress line, declared after it, is destroyed first.
        CollecteEchecs collecte;
        const Progression progression("Impression dans " + nomFichier(sortie));
        imprime = imprimerSurImprimante(pdf.printer(), *document, demande, *mesure, valeurs);
        echecs = collecte.boites();
    }
    for (const std::string& e : echecs) ecrireErreur(e);
    // A collected failure fails the command even when printing reported success; the PDF is then
    // not validated.
    if (!imprime || !echecs.empty()) return 1;
    if (!pdf.valider(erreur)) {
        ecrireErreur(erreur);
        return 1;
    }
    return 0;
}

}  // namespace orv::outil
