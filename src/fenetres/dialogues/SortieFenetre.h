#pragma once
// Printing and copying from a document window: the system's default printer (or, when the
// system has none, a PDF file that the user names), and the clipboard.

#include <functional>
#include <string>

#include "view/DocumentVue.h"
#include "view/EtatVue.h"
#include "view/Surface.h"

class QMimeData;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace orv {

// ---- Printing ------------------------------------------------------------------------------------

// What "&Imprimer" asks: one page or the mosaic, in colour or not.
struct ChoixImpression {
    bool vue = true;
    bool couleur = true;
};

// Prints the document of a window whose view state is `vue` (the mosaic takes the zoom of its
// normal view) on the default printer. The printer's name is taken at the first print of the
// run and kept. When the system has no printer, the pages go into a PDF file that the user
// names (a PDF file beside the document is proposed); choosing none prints nothing. Failures
// are reported under "Imprimer" (and the names of the steps); false then, and when nothing
// was printed. `cheminDocument` is the document's path.
bool imprimerFenetre(QWidget* parent, DocumentVue& document, const EtatVue& vue, const ChoixImpression& choix,
                     Surface& mesure, const std::string& cheminDocument);

// The printer of this run's prints (empty until the first print found one, or when the pages
// go into a PDF file).
std::string imprimanteEnCours();

// "&Choisir l'imprimante": the system's print dialog, on the printer of the prints; the printer
// chosen there (and its paper) serves the following prints, a PDF file chosen there makes them
// ask for a file. False when the person gave up.
bool choisirImprimanteFenetre(QWidget* parent);
// The question for a printer, given the parent window and a printer set as the prints would
// use it, which the answer changes; true when a printer was chosen. The viewer asks with the
// print dialog; tests install their own answer. Returns the previous one (none: the dialog).
using ChoixImprimante = std::function<bool(QWidget* parent, QPrinter& printer)>;
ChoixImprimante installerChoixImprimante(ChoixImprimante choix);

// "Aperçu avant impression...": the pages the "&Imprimer" items would print, on the printer
// they would use (A4 pages like a PDF file's when there is none), one page or the mosaic at the
// window's zoom, in colour or not as chosen in the preview (`choix` first). From the preview
// the person chooses a printer, the pages and the copies, and prints.
void apercuFenetre(QWidget* parent, DocumentVue& document, const EtatVue& vue, const ChoixImpression& choix,
                   Surface& mesure, const std::string& cheminDocument);
// Draws the pages of a preview (or of a print started from it) on `printer`: what the preview's
// requests for pages run. False when the job failed.
bool dessinerPagesApercu(QPrinter& printer, DocumentVue& document, const EtatVue& vue, const ChoixImpression& choix,
                         Surface& mesure);
// What showing the preview does: the viewer runs the dialog; tests install their own look at it
// (its QPrintPreviewWidget, and its layout and colour choices named "cboDisposition" and
// "chkCouleur"). Returns the previous one (none: the dialog is run).
using AffichageApercu = std::function<void(QPrintPreviewDialog& dialogue)>;
AffichageApercu installerAffichageApercu(AffichageApercu affichage);

// The PDF file proposed for a document: its path with the extension ".pdf".
std::string fichierPdfPropose(const std::string& cheminDocument);

// The question for a PDF file name, given the parent window and the name proposed; the empty
// text when the user gives up. The viewer asks with a save dialog; tests install their own
// answer. Returns the previous one (none: the dialog).
using ChoixFichierPdf = std::function<std::string(QWidget* parent, const std::string& propose)>;
ChoixFichierPdf installerChoixFichierPdf(ChoixFichierPdf choix);

// ---- Copying -------------------------------------------------------------------------------------

// The clipboard contents of a copy: the picture as SVG and as PNG. Null with a French message
// in `erreur` on failure.
QMimeData* creerDonneesCopie(DocumentVue& document, bool couleur, Surface& mesure, std::string& erreur);

// Puts the whole document on the clipboard, in colour or not. The clipboard is left as it was
// when the picture could not be made; the failure is reported under "Copier" and the result
// is false.
bool copierFenetre(DocumentVue& document, bool couleur, Surface& mesure);

}  // namespace orv
