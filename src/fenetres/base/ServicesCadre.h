#pragma once
// What the windows of the document kinds ask of the frame that holds them, without knowing
// it: the list of loaded windows, the current document, opening, quitting, help, and the
// frame's background. The frame of the program installs itself; without one (tests of a lone
// window) every request does nothing and a window counts as the current document.

#include <QList>
#include <QString>
#include <string>

class QMdiSubWindow;
class QWidget;

namespace orv {

class DocumentOuvert;
class FenetreDocument;

class ServicesCadre {
public:
    virtual ~ServicesCadre() = default;

    // Every loaded window in load order (the frame at position 0), and the document windows.
    virtual void enregistrerFenetre(QWidget* fenetre) = 0;
    virtual void retirerFenetre(QWidget* fenetre) = 0;
    virtual QList<FenetreDocument*> fenetresDocument() const = 0;
    virtual QMdiSubWindow* sousFenetre(FenetreDocument* fenetre) const = 0;

    virtual FenetreDocument* fenDocumentCourant() const = 0;
    // The same as the dialogs see them.
    virtual QList<DocumentOuvert*> documentsOuverts() const = 0;
    virtual DocumentOuvert* documentCourant() const = 0;
    virtual void definirDocumentCourant(FenetreDocument* fenetre) = 0;
    // The program was started with a document on its command line.
    virtual bool demarreAvecLigneDeCommande() const = 0;

    // "&Ouvrir...", "&Quitter", the "&?" commands, and the frame's white background.
    virtual bool Ouvrir() = 0;
    virtual void FermerTout() = 0;
    virtual void ouvrirAide() = 0;
    virtual void aideSurAide() = 0;
    virtual void aPropos() = 0;
    virtual void definirFondBlanc(bool blanc) = 0;

    // Opens a document of the three kinds as a later start of the program handing over its path
    // would: a window already showing that file is brought forward, otherwise a new window
    // shows it. False when the frame opens nothing.
    virtual bool ouvrirDocument(const std::string& chemin) { return false; }
};

// The frame of this run, or none.
ServicesCadre* servicesCadre();
void installerServicesCadre(ServicesCadre* services);

}  // namespace orv
