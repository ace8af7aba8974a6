/*
 * Finds the system's printers, sets up PDF output, and runs one print job page by page. SortiePdf
 * has the printer write into a temporary file in the target's folder, and only `valider` moves it
 * onto the target; otherwise the destructor deletes it. ImprimanteQt drives one job: `commencer`
 * opens page 1, `nouvellePage` closes the current page and opens the next number, and `terminer`
 * or `abandonner` ends the job. A page outside the printer's page ranges is drawn through a second
 * painter into a QPicture that is thrown away, so callers draw every page the same way.
 */
#include "platform/Imprimante.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <sys/stat.h>

#include "app/Echec.h"

namespace orv {

std::string nomImprimanteParDefaut() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return {};
    return info.printerName().toStdString();
}

bool choisirImprimante(QPrinter& printer, const std::string& nom) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(nom));
    if (info.isNull()) return false;
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(info.printerName());
    return printer.isValid();
}

void configurerSortiePdf(QPrinter& printer, const std::string& chemin) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(chemin));
    // At 1200 dpi, the 190 mm printable width of an A4 page with 10 mm margins comes to 190 / 25.4
    // × 1200 ≈ 8976 device pixels.
    printer.setResolution(1200);
    printer.setFullPage(false);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(MARGE_PDF_MM, MARGE_PDF_MM, MARGE_PDF_MM, MARGE_PDF_MM),
                                      QPageLayout::Millimeter));
    printer.setCreator(QStringLiteral("Orvanne"));
}

bool definirOrientation(QPrinter& printer, bool paysage) {
    return printer.setPageOrientation(paysage ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// ---- PDF output ------------------------------------------------------------------------------

SortiePdf::SortiePdf(const std::string& chemin) : chemin_(chemin), printer_(QPrinter::HighResolution) {
    // A fresh name beside the file, so that the final rename stays on the same file system.
    const QFileInfo cible(QString::fromStdString(chemin));
    // The XXXXXX is replaced by a unique suffix. Auto-removal is off because the printer writes
    // this file by name after the QTemporaryFile object is gone.
    QTemporaryFile temporaire(cible.absoluteDir().filePath(QStringLiteral(".orvanne-XXXXXX.pdf")));
    temporaire.setAutoRemove(false);
    if (temporaire.open()) {
        provisoire_ = temporaire.fileName().toStdString();
        temporaire.close();
    } else {
        erreur_ = "Impossible d'écrire le fichier " + chemin + " : " + temporaire.errorString().toStdString();
    }
    // If the file could not be created, `provisoire_` stays empty and only `erreur_` records the
    // failure, so callers must check `pret` before printing.
    configurerSortiePdf(printer_, provisoire_);
}

bool SortiePdf::pret(std::string& erreur) const {
    erreur = erreur_;
    return erreur_.empty();
}

SortiePdf::~SortiePdf() {
    if (!valide_ && !provisoire_.empty()) QFile::remove(QString::fromStdString(provisoire_));
}

bool SortiePdf::valider(std::string& erreur) {
    if (!pret(erreur)) return false;
    const QString provisoire = QString::fromStdString(provisoire_);
    const QString cible = QString::fromStdString(chemin_);
    // A missing or empty temporary file means no page was written, and the existing target is left
    // as it was.
    if (!QFileInfo(provisoire).exists() || QFileInfo(provisoire).size() == 0) {
        erreur = "Impossible d'écrire le fichier " + chemin_;
        return false;
    }
    // The new file gets the permissions of any file created here (the temporary one had the
    // owner's alone).
    const mode_t masque = ::umask(0);
    ::umask(masque);
    ::chmod(provisoire_.c_str(), 0666 & ~masque);
    // QFile::rename does not overwrite an existing file, so the old target is removed first.
    if (QFileInfo::exists(cible) && !QFile::remove(cible)) {
        erreur = "Impossible de remplacer le fichier " + chemin_;
        return false;
    }
    if (!QFile::rename(provisoire, cible)) {
        erreur = "Impossible d'écrire le fichier " + chemin_;
        return false;
    }
    // After the rename, the temporary path no longer exists, and this flag stops the destructor
    // from removing anything.
    valide_ = true;
    return true;
}

// ---- The pages of a job ----------------------------------------------------------------------

ImprimanteQt::ImprimanteQt(QPrinter& printer) : printer_(printer) {}

ImprimanteQt::~ImprimanteQt() {
    if (painter_.isActive() || painterEcart_.isActive()) abandonner();
}

double ImprimanteQt::largeurPixels() const { return printer_.width(); }
double ImprimanteQt::hauteurPixels() const { return printer_.height(); }
double ImprimanteQt::largeurMm() const {
    return printer_.pageLayout().paintRect(QPageLayout::Millimeter).width();
}
double ImprimanteQt::hauteurMm() const {
    return printer_.pageLayout().paintRect(QPageLayout::Millimeter).height();
}

bool ImprimanteQt::pageImprimee() const {
    const QPageRanges pages = printer_.pageRanges();
    // Empty ranges mean every page. `numero_` counts from 1, as QPageRanges does.
    return pages.isEmpty() || pages.contains(numero_);
}

void ImprimanteQt::commencer(const std::string& nomDocument) {
    printer_.setDocName(QString::fromStdString(nomDocument));
    numero_ = 1;
    ouvrirPage();
}

void ImprimanteQt::ouvrirPage() {
    if (!pageImprimee()) {
        // A new QPicture for each skipped page drops whatever was drawn on the skipped page before
        // it.
        ecart_ = QPicture();
        painterEcart_.begin(&ecart_);
        surface_ = std::make_unique<SurfaceQt>(&painterEcart_);
        return;
    }
    // The printer's painter starts at the first printed page, so `newPage` runs only between
    // printed pages. With ranges 3–4, pages 1–2 go to pictures, `begin` runs at page 3, `newPage`
    // at page 4, and pages 5 and later go to pictures.
    if (painter_.isActive()) {
        if (!printer_.newPage()) throw Echec("Impossible de commencer une nouvelle page.");
    } else if (!painter_.begin(&printer_)) {
        const std::string nom = printer_.outputFormat() == QPrinter::PdfFormat ? printer_.outputFileName().toStdString()
                                                                                : printer_.printerName().toStdString();
        throw Echec("Impossible d'imprimer sur " + nom);
    }
    // Nothing goes beyond the printable area: not in the margins of a PDF page, nor outside the
    // paper of a preview.
    painter_.setClipRect(QRect(0, 0, printer_.width(), printer_.height()));
    // The surface is created after the clip, so SurfaceQt records it as the caller's clip and
    // intersects its own clips with it.
    surface_ = std::make_unique<SurfaceQt>(&painter_);
}

void ImprimanteQt::fermerPage() {
    // The surface goes first: its destructor restores the painter's state, which needs the painter
    // still active.
    surface_.reset();
    if (painterEcart_.isActive()) painterEcart_.end();
}

Surface& ImprimanteQt::surface() {
    // Calling this before `commencer`, or after `terminer` or `abandonner`, throws.
    if (!surface_) throw Echec("L'impression n'est pas commencée.");
    return *surface_;
}

void ImprimanteQt::nouvellePage() {
    fermerPage();
    ++numero_;
    ouvrirPage();
}

void ImprimanteQt::terminer() {
    fermerPage();
    // `painter_` is never active when every page fell outside the ranges, and then nothing reaches
    // the printer.
    if (painter_.isActive() && !painter_.end()) throw Echec("Impossible de terminer l'impression.");
}

void ImprimanteQt::abandonner() {
    fermerPage();
    printer_.abort();
    if (painter_.isActive()) painter_.end();
}

}  // namespace orv
