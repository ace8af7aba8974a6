#pragma once
// The frame of the viewer: a multiple-document window whose children are the document
// windows. It owns the "&Fichier" and "&?" menus shown while no document window is active,
// the open dialog, the command line and the list of loaded windows.

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "app/TypesDocument.h"
#include "fenetres/document/FenetreDocument.h"
#include "fenetres/base/ServicesCadre.h"

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QCloseEvent;

namespace orv {



class wndMDI : public QMainWindow, public ServicesCadre {
    Q_OBJECT
public:
    explicit wndMDI(QWidget* parent = nullptr);
    ~wndMDI() override;

    // The frame of this run.
    static wndMDI* instance();

    // The frame's load sequence with the command line (trimmed, quotes dropped, one path).
    void chargerAvecLigneDeCommande(const QString& ligneDeCommande);
    // The same from the bytes of the command line (file names in any encoding).
    void chargerAvecLigneDeCommande(const std::string& ligneDeCommande);

    // Shows the open dialog and opens the chosen file; see the opening rules.
    bool Ouvrir() override;
    // Opens a path as the command line does (used by the load sequence and the hand-off). The
    // window is maximised, or with `agrandirToujours` false only when it is the only document.
    bool ouvrirChemin(const std::string& chemin, bool agrandirToujours = true);
    // Opens a document a reference leads to, as a later start handing over its path would: a
    // window of the same file is brought forward, otherwise a new one shows it.
    bool ouvrirDocument(const std::string& chemin) override;
    // Ends the program at once.
    void FermerTout() override;

    QMdiArea* zoneMDI() const { return zone_; }

    // The current document window, or none.
    FenetreDocument* fenDocumentCourant() const override { return courant_; }
    void definirDocumentCourant(FenetreDocument* fenetre) override { courant_ = fenetre; }

    // Every loaded window in load order; the frame is at position 0.
    QList<QWidget*> listeFenetres() const;
    void enregistrerFenetre(QWidget* fenetre) override;
    void retirerFenetre(QWidget* fenetre) override;
    // The document windows, in load order.
    QList<FenetreDocument*> fenetresDocument() const override;
    QList<DocumentOuvert*> documentsOuverts() const override;
    DocumentOuvert* documentCourant() const override { return courant_.data(); }

    // The MDI child that holds a document window.
    QMdiSubWindow* sousFenetre(FenetreDocument* fenetre) const override;

    // Menu bar: the active document window's menus, or the frame's own.
    void afficherMenus(FenetreDocument* fenetre);

    // Background of the frame's workspace: white, or the system's application-workspace colour.
    void definirFondBlanc(bool blanc) override;

    // True when the program was started with a non-empty command line.
    bool demarreAvecLigneDeCommande() const override { return ligneDeCommande_; }

    // What the open dialog chose (empty when cancelled); tests replace the dialog with it.
    std::function<QString()> choisirFichier;

    // Commands of the "&?" menu, shared with the document windows.
    void ouvrirAide() override;
    void aideSurAide() override;
    void aPropos() override;

signals:
    // A document window became the active child.
    void fenetreActivee(orv::FenetreDocument* fenetre);

protected:
    void closeEvent(QCloseEvent* evenement) override;

private:
    QString dialogueOuvrir();
    FenetreDocument* creerFenetre(DocumentKind kind);
    void sousFenetreActivee(QMdiSubWindow* sousFenetre);
    void creerMenus();
    void tempsCouleur();
    void appliquerRegleFenetreUnique();

    QMdiArea* zone_ = nullptr;
    QList<QMenu*> menusCadre_;
    QPointer<FenetreDocument> courant_;
    QList<QPointer<QWidget>> fenetres_;
    QTimer* timCOLOR_ = nullptr;
    bool ligneDeCommande_ = false;
};

// The number of loaded document windows (the frame excluded), recognised by their tag.
int OUT_CompterFenetresDocument();

// The open dialog's filter: one entry a registered kind, in their order, then every file.
QStringList filtresOuverture();

}  // namespace orv
