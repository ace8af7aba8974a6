/*
 * Keeps the run's printing choices in function-local statics (printer name, PDF flag, paper, and
 * the replaceable questions used by tests), and drives printing, preview and copying through them.
 * imprimerFenetre looks up the system's default printer at the first print and keeps it; when that
 * name stays empty, the pages go into a PDF file the user names. choisirImprimanteFenetre rewrites
 * these statics, so later prints and previews follow the choice. Print and preview both build a
 * DemandeImpression with demandeDe and draw it with imprimerSurImprimante. Copying makes the
 * picture as SVG and PNG and puts it on the clipboard only when preparerCopie succeeded.
 */
#include "fenetres/dialogues/SortieFenetre.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QCheckBox>
#include <QComboBox>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <memory>
#include <optional>

#include "app/Echec.h"
#include "app/Messages.h"
#include "app/Parametres.h"
#include "platform/Curseur.h"
#include "platform/Imprimante.h"
#include "sortie/Copie.h"
#include "sortie/Impression.h"

namespace orv {

namespace {

// The printer of this run: taken from the system at the first print, or chosen; then kept.
std::string& nomImprimante() {
    // Empty until the first lookup, and emptied again after an unusable printer or a PDF choice;
    // each print then looks it up anew unless pdfChoisi is set.
    static std::string nom;
    return nom;
}
// A PDF file was chosen in place of a printer.
bool& pdfChoisi() {
    // While true, the default-printer lookup is skipped, so the empty name leads to the PDF
    // branch.
    static bool pdf = false;
    return pdf;
}
// The paper chosen with the printer.
std::optional<QPageSize>& papierChoisi() {
    // Set only from the print dialog's page layout, and reset by a PDF choice, so prints then keep
    // the printer's own paper.
    static std::optional<QPageSize> papier;
    return papier;
}

// Empty by default, in which case choisirImprimanteFenetre runs QPrintDialog.
ChoixImprimante& choixImprimante() {
    static ChoixImprimante choix;
    return choix;
}

AffichageApercu& affichageApercu() {
    static AffichageApercu affichage;
    return affichage;
}

// Sets `printer` as the prints use it: the printer of the run with its paper, or, when there is
// none, PDF pages as `orvanne-outil imprimer` writes them. True for a printer.
bool preparerImprimante(QPrinter& printer, const std::string& cheminDocument) {
    if (nomImprimante().empty() && !pdfChoisi()) nomImprimante() = nomImprimanteParDefaut();
    // A named printer that cannot be selected falls through to PDF output rather than failing; the
    // return value tells which was set.
    if (!nomImprimante().empty() && choisirImprimante(printer, nomImprimante())) {
        if (papierChoisi()) printer.setPageSize(*papierChoisi());
        return true;
    }
    // With an empty document path the proposal is empty too, as when choisirImprimanteFenetre
    // prepares the dialog.
    configurerSortiePdf(printer, fichierPdfPropose(cheminDocument));
    return false;
}

DemandeImpression demandeDe(const EtatVue& vue, const ChoixImpression& choix) {
    DemandeImpression demande;
    // Only the two choices and the screen view are copied; entrePages stays empty, and only
    // imprimerFenetre sets it.
    demande.vue = choix.vue;
    demande.couleur = choix.couleur;
    demande.vueEcran = vue;
    return demande;
}

ChoixFichierPdf& choixFichierPdf() {
    static ChoixFichierPdf choix;
    return choix;
}

std::string demanderFichierPdf(QWidget* parent, const std::string& propose) {
    // An installed answer replaces the dialog entirely and gets the proposed name unchanged.
    if (choixFichierPdf()) return choixFichierPdf()(parent, propose);
    QFileDialog dialogue(parent, QStringLiteral("Imprimer dans un fichier PDF"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setNameFilters({QStringLiteral("Documents PDF (*.pdf)"), QStringLiteral("Tous fichiers (*.*)")});
    dialogue.setDefaultSuffix(QStringLiteral("pdf"));
    // For a proposal "/docs/plan.pdf", the dialog opens in "/docs" with "plan.pdf" selected.
    if (!propose.empty()) {
        const QFileInfo info(QString::fromStdString(propose));
        dialogue.setDirectory(info.absolutePath());
        dialogue.selectFile(info.fileName());
    }
    // Cancelling and an empty selection both give the empty text, which callers read as giving up.
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return {};
    return dialogue.selectedFiles().first().toStdString();
}

// The printer named, ready for a job; a printer that cannot be used is reported.
bool IMP_LireDescription(QPrinter& printer, const std::string& nom) {
    // A printer that cannot be selected is thrown as an Echec inside proteger, with false as the
    // fallback and the step's name as title.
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
    // completeBaseName drops only the last extension: "/a/plan.v2.orv" gives "/a/plan.v2.pdf".
    return info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".pdf")).toStdString();
}

ChoixFichierPdf installerChoixFichierPdf(ChoixFichierPdf choix) {
    // The previous answer is returned so that a test can put it back.
    ChoixFichierPdf ancien = std::move(choixFichierPdf());
    choixFichierPdf() = std::move(choix);
    return ancien;
}

bool imprimerFenetre(QWidget* parent, DocumentVue& document, const EtatVue& vue, const ChoixImpression& choix,
                     Surface& mesure, const std::string& cheminDocument) {
    DemandeImpression demande = demandeDe(vue, choix);
    // Between two pages the window keeps painting; the user's input waits for the end.
    demande.entrePages = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    // Read once, so every page of the job uses the same parameters.
    const Parametres valeurs = parametres();

    // The default printer is looked up only here and in preparerImprimante, then kept for the run.
    if (nomImprimante().empty() && !pdfChoisi()) nomImprimante() = nomImprimanteParDefaut();
    if (nomImprimante().empty()) {
        // No printer on this system: the same pages into a PDF file.
        const std::string chemin = demanderFichierPdf(parent, fichierPdfPropose(cheminDocument));
        // The file dialog was given up: nothing is printed and nothing is reported.
        if (chemin.empty()) return false;
        CurseurSablier sablier;
        SortiePdf pdf(chemin);
        std::string erreur;
        // The PDF output is checked ready before drawing and validated after it; each failure is
        // reported under "Imprimer".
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
    // The paper chosen in the dialog overrides the printer's own default.
    if (papierChoisi()) printer.setPageSize(*papierChoisi());
    return imprimerSurImprimante(printer, document, demande, mesure, valeurs);
}

ChoixImprimante installerChoixImprimante(ChoixImprimante choix) {
    ChoixImprimante ancien = std::move(choixImprimante());
    choixImprimante() = std::move(choix);
    return ancien;
}

bool choisirImprimanteFenetre(QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    // Prepared as the prints would use it, so the dialog opens on the current printer, or on PDF
    // output.
    preparerImprimante(printer, {});
    bool choisi = false;
    if (choixImprimante()) {
        choisi = choixImprimante()(parent, printer);
    } else {
        QPrintDialog dialogue(&printer, parent);
        dialogue.setWindowTitle(QStringLiteral("Choisir l'imprimante"));
        // Only the printer and its paper: the pages are those of each print.
        dialogue.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialogue.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        dialogue.setOption(QAbstractPrintDialog::PrintSelection, false);
        choisi = dialogue.exec() == QDialog::Accepted;
    }
    if (!choisi) return false;
    // Only native output with a printer name counts as a printer; any other output means asking
    // for a file at each print.
    if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty()) {
        nomImprimante() = printer.printerName().toStdString();
        pdfChoisi() = false;
        papierChoisi() = printer.pageLayout().pageSize();
    } else {
        // Pages into a PDF file, asked for at each print.
        nomImprimante().clear();
        pdfChoisi() = true;
        papierChoisi().reset();
    }
    return true;
}

bool dessinerPagesApercu(QPrinter& printer, DocumentVue& document, const EtatVue& vue, const ChoixImpression& choix,
                         Surface& mesure) {
    CurseurSablier sablier;
    return imprimerSurImprimante(printer, document, demandeDe(vue, choix), mesure, parametres());
}

AffichageApercu installerAffichageApercu(AffichageApercu affichage) {
    AffichageApercu ancien = std::move(affichageApercu());
    affichageApercu() = std::move(affichage);
    return ancien;
}

void apercuFenetre(QWidget* parent, DocumentVue& document, const EtatVue& vue, const ChoixImpression& choix,
                   Surface& mesure, const std::string& cheminDocument) {
    QPrinter printer(QPrinter::HighResolution);
    // The result is ignored: with no printer, the preview shows the pages set up for PDF output.
    preparerImprimante(printer, cheminDocument);
    IMP_EtablirOrientation(printer, document.proprietesSortie().paysage);
    QPrintPreviewDialog dialogue(&printer, parent);
    dialogue.setWindowTitle(QStringLiteral("Aperçu avant impression"));
    ChoixImpression courant = choix;
    // Without the mosaic, only the page view exists, so it is forced.
    if (!parametres().gbPresenceMosaique) courant.vue = true;

    // The layout and the colour, as the "&Imprimer" items offer them.
    auto* disposition = new QComboBox(&dialogue);
    disposition->setObjectName(QStringLiteral("cboDisposition"));
    disposition->addItem(QStringLiteral("Vue"));
    if (parametres().gbPresenceMosaique) disposition->addItem(QStringLiteral("Mosaïque"));
    disposition->setCurrentIndex(courant.vue ? 0 : 1);
    auto* couleur = new QCheckBox(QStringLiteral("Avec interprétation de la couleur"), &dialogue);
    couleur->setObjectName(QStringLiteral("chkCouleur"));
    couleur->setChecked(courant.couleur);
    if (auto* barre = dialogue.findChild<QToolBar*>()) {
        barre->addSeparator();
        barre->addWidget(disposition);
        barre->addWidget(couleur);
    }
    // May be null; the handlers below check it before asking for a new preview.
    QPrintPreviewWidget* apercu = dialogue.findChild<QPrintPreviewWidget*>();
    // These handlers capture locals by reference; they are tied to the dialog, which is destroyed
    // when this function returns.
    QObject::connect(disposition, &QComboBox::currentIndexChanged, &dialogue, [&](int indice) {
        courant.vue = indice == 0;
        if (apercu) apercu->updatePreview();
    });
    QObject::connect(couleur, &QCheckBox::toggled, &dialogue, [&](bool avec) {
        courant.couleur = avec;
        if (apercu) apercu->updatePreview();
    });
    // Each request for pages, including a print started from the preview, redraws with the current
    // layout and colour.
    QObject::connect(&dialogue, &QPrintPreviewDialog::paintRequested, &dialogue,
                     [&](QPrinter* pages) { dessinerPagesApercu(*pages, document, vue, courant, mesure); });
    if (affichageApercu())
        affichageApercu()(dialogue);
    else
        dialogue.exec();
}

// ---- Copying -------------------------------------------------------------------------------------

QMimeData* creerDonneesCopie(DocumentVue& document, bool couleur, Surface& mesure, std::string& erreur) {
    ImageCopie image;
    if (!preparerCopie(document, couleur, mesure, parametres(), image, erreur)) return nullptr;
    // Held by unique_ptr until both formats are set, then handed to the caller, who takes
    // ownership.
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
        // Nothing reaches the clipboard when the picture could not be made, so the clipboard is
        // left as it was.
        if (!donnees) throw Echec(erreur);
        pressePapiers->setMimeData(donnees);
        return true;
    });
}

}  // namespace orv
