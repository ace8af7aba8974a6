#include "fenetres/dialogues/SortieFenetre.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrinter>
#include <memory>

#include "app/Echec.h"
#include "app/Messages.h"
#include "app/Parametres.h"
#include "platform/Curseur.h"
#include "platform/Imprimante.h"
#include "sortie/Copie.h"
#include "sortie/Impression.h"

namespace orv {

namespace {

// The printer of this run: taken from the system at the first print, then kept.
std::string& nomImprimante() {
    static std::string nom;
    return nom;
}

ChoixFichierPdf& choixFichierPdf() {
    static ChoixFichierPdf choix;
    return choix;
}

std::string demanderFichierPdf(QWidget* parent, const std::string& propose) {
    if (choixFichierPdf()) return choixFichierPdf()(parent, propose);
    QFileDialog dialogue(parent, QStringLiteral("Imprimer dans un fichier PDF"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setNameFilters({QStringLiteral("Documents PDF (*.pdf)"), QStringLiteral("Tous fichiers (*.*)")});
    dialogue.setDefaultSuffix(QStringLiteral("pdf"));
    if (!propose.empty()) {
        const QFileInfo info(QString::fromStdString(propose));
        dialogue.setDirectory(info.absolutePath());
        dialogue.selectFile(info.fileName());
    }
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return {};
    return dialogue.selectedFiles().first().toStdString();
}

// The printer named, ready for a job; a printer that cannot be used is reported.
bool IMP_LireDescription(QPrinter& printer, const std::string& nom) {
    return proteger("IMP_LireDescription", false, [&] {
        CurseurSablier sablier;
        if (!choisirImprimante(printer, nom)) throw Echec("L'imprimante " + nom + " ne peut pas être utilisée.");
        return true;
    });
}

}  // namespace

std::string imprimanteEnCours() { return nomImprimante(); }

std::string fichierPdfPropose(const std::string& cheminDocument) {
    if (cheminDocument.empty()) return {};
    const QFileInfo info(QString::fromStdString(cheminDocument));
    return info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".pdf")).toStdString();
}

ChoixFichierPdf installerChoixFichierPdf(ChoixFichierPdf choix) {
    ChoixFichierPdf ancien = std::move(choixFichierPdf());
    choixFichierPdf() = std::move(choix);
    return ancien;
}

bool imprimerFenetre(QWidget* parent, DocumentVue& document, const EtatVue& vue, const ChoixImpression& choix,
                     Surface& mesure, const std::string& cheminDocument) {
    DemandeImpression demande;
    demande.vue = choix.vue;
    demande.couleur = choix.couleur;
    demande.vueEcran = vue;
    // Between two pages the window keeps painting; the user's input waits for the end.
    demande.entrePages = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    const Parametres valeurs = parametres();

    if (nomImprimante().empty()) nomImprimante() = nomImprimanteParDefaut();
    if (nomImprimante().empty()) {
        // No printer on this system: the same pages into a PDF file.
        const std::string chemin = demanderFichierPdf(parent, fichierPdfPropose(cheminDocument));
        if (chemin.empty()) return false;
        CurseurSablier sablier;
        SortiePdf pdf(chemin);
        std::string erreur;
        if (!pdf.pret(erreur)) {
            signalerEchec("Imprimer", erreur);
            return false;
        }
        if (!imprimerSurImprimante(pdf.printer(), document, demande, mesure, valeurs)) return false;
        if (!pdf.valider(erreur)) {
            signalerEchec("Imprimer", erreur);
            return false;
        }
        return true;
    }

    CurseurSablier sablier;
    QPrinter printer(QPrinter::HighResolution);
    if (!IMP_LireDescription(printer, nomImprimante())) {
        // Looked for again at the next print: the system may have another printer by then.
        nomImprimante().clear();
        return false;
    }
    return imprimerSurImprimante(printer, document, demande, mesure, valeurs);
}

// ---- Copying -------------------------------------------------------------------------------------

QMimeData* creerDonneesCopie(DocumentVue& document, bool couleur, Surface& mesure, std::string& erreur) {
    ImageCopie image;
    if (!preparerCopie(document, couleur, mesure, parametres(), image, erreur)) return nullptr;
    auto donnees = std::make_unique<QMimeData>();
    donnees->setData(QString::fromLatin1(MIME_SVG), image.svg);
    donnees->setData(QString::fromLatin1(MIME_PNG), image.png);
    return donnees.release();
}

bool copierFenetre(DocumentVue& document, bool couleur, Surface& mesure) {
    CurseurSablier sablier;
    return proteger("Copier", false, [&] {
        QClipboard* pressePapiers = QGuiApplication::clipboard();
        if (!pressePapiers) throw Echec("Echec à l'ouverture du Presse-papier. Abandon de la copie");
        std::string erreur;
        QMimeData* donnees = creerDonneesCopie(document, couleur, mesure, erreur);
        if (!donnees) throw Echec(erreur);
        pressePapiers->setMimeData(donnees);
        return true;
    });
}

}  // namespace orv
