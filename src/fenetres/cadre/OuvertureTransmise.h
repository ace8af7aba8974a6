#pragma once
// What the running copy does with the command line that a later start of the program handed
// over: it opens the document named there in a new window, or brings forward the window that
// already shows it; an empty command brings the frame forward. Nothing is shown about the
// hand-off itself, and a text received is only ever opened as a document.

#include <string>

namespace orv {

class wndMDI;

// Runs one command line handed over (bytes as the program was given them; quotes around the
// path allowed).
void executerOuvertureTransmise(wndMDI& cadre, const std::string& commande);

// Restores the frame when it is minimised and puts it in front of the desktop's windows.
void ramenerAuPremierPlan(wndMDI& cadre);

}  // namespace orv
