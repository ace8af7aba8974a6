#pragma once
// Printing a whole document, in one of two layouts, in colour or not:
//  - one page ("Vue"): the date, the title line and the whole document scaled into the rest
//    of the page;
//  - mosaic: the document at the size it has on the screen at a zoom step, centred on one
//    page when it fits, otherwise cut into overlapping tiles, one a page.
// The document is drawn by its own drawing (DocumentVue::dessinerImage) on the printer's
// pages, with the printer's fonts and each page's mapping. Nothing here names a kind.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/Parametres.h"
#include "sortie/MiseEnPage.h"
#include "view/DocumentVue.h"
#include "view/EtatVue.h"
#include "view/Surface.h"

class QPrinter;

namespace orv {

class ImprimanteQt;

// The pages a print job draws on (a printer, a PDF file, a recorder in the tests). Failures
// throw.
class PagesImpression {
public:
    virtual ~PagesImpression() = default;
    virtual MesuresPage mesures() const = 0;
    // Starts the document under its name, and its first page.
    virtual void commencer(const std::string& nomDocument) = 0;
    // The surface of the current page (device pixels of the printable area).
    virtual Surface& surface() = 0;
    // Ends the current page and starts the next one.
    virtual void nouvellePage() = 0;
    // Ends the page and the document.
    virtual void terminer() = 0;
    virtual void abandonner() = 0;
};

// The pages of a QPrinter.
class PagesImprimante : public PagesImpression {
public:
    explicit PagesImprimante(ImprimanteQt& imprimante) : imprimante_(imprimante) {}
    MesuresPage mesures() const override;
    void commencer(const std::string& nomDocument) override;
    Surface& surface() override;
    void nouvellePage() override;
    void terminer() override;
    void abandonner() override;

private:
    ImprimanteQt& imprimante_;
};

struct Date {
    int jour = 1;
    int mois = 1;
    int annee = 2000;
};
// Today's date.
Date dateDuJour();

// What a print job is asked.
struct DemandeImpression {
    bool vue = true;      // one page; false: mosaic
    bool couleur = true;  // with the element colours
    // The view state the mosaic takes its scale from (the normal view at its zoom step).
    EtatVue vueEcran;
    // The date of the header; today when none.
    std::optional<Date> date;
    // Run between two pages of the mosaic (the viewer lets pending events run).
    std::function<void()> entrePages;
};

// The print job `Imprimer`: prepares the picture, starts the document under the kind's job
// name, sets up the page (`InitialiserContexteGraphique`), draws the one page (`ImprimerVue`)
// or the mosaic (`ImprimerMosaique`), ends the document, and always puts the model back and
// releases the pages. Texts are measured on `mesure`; the application-wide values are
// `valeurs`. A failure of the job itself is reported under "Imprimer", aborts the document
// and gives false; the steps report their own failures under their names.
bool Imprimer(DocumentVue& document, const DemandeImpression& demande, PagesImpression& pages, Surface& mesure,
              const Parametres& valeurs);

// Turns the printer's pages (portrait or landscape). A refusal is reported under
// "IMP_EtablirOrientation" and gives false.
bool IMP_EtablirOrientation(QPrinter& printer, bool paysage);

// The whole job on a QPrinter (a printer of the system or PDF output): its pages turned as the
// kind asks, then `Imprimer`. False when the job failed.
bool imprimerSurImprimante(QPrinter& printer, DocumentVue& document, const DemandeImpression& demande,
                           Surface& mesure, const Parametres& valeurs);

// The printer text font of a kind whose label lines are `hauteurLibelle` logical units high:
// the window's font at the size whose line, measured on `mesure`, is that high (the window's
// font itself when the height is 0).
Police policeImpression(std::int32_t hauteurLibelle, Surface& mesure);

}  // namespace orv
