#pragma once
// Printing and copying from a document window: the system's default printer (or, when the
// system has none, a PDF file that the user names), and the clipboard.

#include <functional>
#include <string>

#include "view/DocumentVue.h"
#include "view/EtatVue.h"
#include "view/Surface.h"

class QMimeData;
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

// The printer of this run's prints (empty until the first print found one).
std::string imprimanteEnCours();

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
