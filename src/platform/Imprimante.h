#pragma once
// The printer side of printing: the system's default printer, PDF output with the same page
// set-up, and the pages of one job drawn on a QPrinter through a drawing surface.

#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <memory>
#include <optional>
#include <string>

#include "platform/SurfaceQt.h"

namespace orv {

// The name of the system's default printer; empty when the system has none.
std::string nomImprimanteParDefaut();

// Prepares `printer` for the printer named `nom`. False when no such printer is known.
bool choisirImprimante(QPrinter& printer, const std::string& nom);

// Prepares `printer` to write PDF pages into the file `chemin`, as a printer would get them:
// A4 pages whose printable area lies 10 mm inside the paper's edges.
void configurerSortiePdf(QPrinter& printer, const std::string& chemin);

// Margins of a PDF output, millimetres.
constexpr double MARGE_PDF_MM = 10.0;

// A PDF output whose file is replaced only when the job succeeded: the pages go to a new file
// beside it, which `valider` puts in its place and which is removed otherwise.
class SortiePdf {
public:
    explicit SortiePdf(const std::string& chemin);
    ~SortiePdf();
    SortiePdf(const SortiePdf&) = delete;
    SortiePdf& operator=(const SortiePdf&) = delete;

    QPrinter& printer() { return printer_; }
    // False with a French message when no file can be written beside the one asked for.
    bool pret(std::string& erreur) const;
    // False with a French message when the file cannot be written there.
    bool valider(std::string& erreur);

private:
    std::string chemin_;
    std::string provisoire_;
    std::string erreur_;
    QPrinter printer_;
    bool valide_ = false;
};

// Sets the orientation of the printer's pages (portrait or landscape). False when the printer
// refuses it.
bool definirOrientation(QPrinter& printer, bool paysage);

// The pages of one print job on a printer. The job starts with `commencer` (document name,
// first page) and ends with `terminer` or `abandonner`; the destructor abandons a job that is
// still open. Failures throw. When the printer was given pages to print (a print dialog's
// "pages from ... to"), the other pages are drawn on nothing and the printer gets those alone.
class ImprimanteQt {
public:
    explicit ImprimanteQt(QPrinter& printer);
    ~ImprimanteQt();
    ImprimanteQt(const ImprimanteQt&) = delete;
    ImprimanteQt& operator=(const ImprimanteQt&) = delete;

    // The printable area: width and height in device pixels and in millimetres.
    double largeurPixels() const;
    double hauteurPixels() const;
    double largeurMm() const;
    double hauteurMm() const;

    void commencer(const std::string& nomDocument);
    // The surface of the current page: device pixels of the printable area, identity mapping.
    Surface& surface();
    // Ends the current page and starts the next one; the surface starts afresh.
    void nouvellePage();
    void terminer();
    void abandonner();

    // The number of the current page (1 for the first), and whether it goes to the printer.
    int numeroPage() const { return numero_; }
    bool pageImprimee() const;

private:
    void ouvrirPage();
    void fermerPage();

    QPrinter& printer_;
    QPainter painter_;
    // A page left out is drawn here, and dropped.
    QPicture ecart_;
    QPainter painterEcart_;
    std::unique_ptr<SurfaceQt> surface_;
    int numero_ = 0;
};

}  // namespace orv
