#pragma once
// The display parameters dialog of a kind, built from the kind's description (its caption,
// size, check boxes and their places). It is created for one use by the document window's
// `EtablirParametres`, filled from the kind's defaults, shown modally and discarded. Every click applies at once to every open window of the kind (dialogues/
// ParametresAffichage.h does the work without widgets); "OK" keeps, "Annuler" (or Escape, or
// closing the dialog) puts the opening window's values back.

#include <QDialog>
#include <QPointer>
#include <memory>
#include <utility>
#include <vector>

#include "app/TypesDocument.h"
#include "dialogues/ParametresAffichage.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace orv {

class DocumentOuvert;

class dlgParametres : public QDialog {
    Q_OBJECT
public:
    // The dialog of a kind, built from its description.
    explicit dlgParametres(DocumentKind kind, QWidget* parent = nullptr);
    ~dlgParametres() override;

    DocumentKind kind() const { return reglage.kind(); }

    // Fills the controls for the window that opens the dialog (steps before showing it).
    void remplir(DocumentOuvert& fenetre);

    // Enables the frame and the options and selects the option of the kind's default content
    // (which counts as clicking it); disables and deselects them all.
    void AfficherOption();
    void EffacerOption();

    // The handlers.
    void chkAppliquer_Click(ControleAffichage controle);
    void opt_Click(ContenuLiens contenu);
    void btnOK_Click();
    void btnAnnuler_Click();

    // The opening window's flags (bAncien...) and bChargement.
    ReglageAffichage reglage;

    // The check box of a control, or none where the kind's dialog has no such control.
    QCheckBox* caseDe(ControleAffichage controle) const;

    // Controls (none where the kind's dialog has no such control).
    QCheckBox* ChkAppliquerCoordonnees = nullptr;
    QCheckBox* chkAppliquerGrille = nullptr;
    QCheckBox* chkAppliquerReferences = nullptr;
    QGroupBox* FramOptions = nullptr;
    QRadioButton* OptRef = nullptr;
    QRadioButton* OptLibel = nullptr;
    QRadioButton* OptRefLibel = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnuler = nullptr;

    // A length in twips as pixels at the screen's logical resolution.
    int pixelsX(int twips) const;
    int pixelsY(int twips) const;

public slots:
    void reject() override;  // Escape and the close box: "Annuler"

private:
    // The open document windows of the kind (found by their tag), and their documents.
    std::vector<DocumentOuvert*> fenetresDuType() const;
    std::vector<DocumentVue*> documentsDuType() const;
    void repeindre(const std::vector<DocumentOuvert*>& fenetres) const;
    QCheckBox* ajouterCase(const CaseParametre& c);
    void ajouterOptions(int gauche, int haut);
    void ajouterBoutons(int haut, bool okParDefaut);
    QRadioButton* optionDe(ContenuLiens contenu) const;

    int largeurTwips_;
    std::vector<std::pair<ControleAffichage, QCheckBox*>> cases_;
    QPointer<QWidget> fenetre_;
    DocumentOuvert* document_ = nullptr;  // the opening window, while fenetre_ lives
    bool termine_ = false;
};

// The kind's dialog.
std::unique_ptr<dlgParametres> creerDialogueParametres(DocumentKind kind, QWidget* parent = nullptr);

// `EtablirParametres` of a document window: creates its kind's dialog, fills it, shows it
// modally. Returns true.
bool etablirParametres(DocumentOuvert& fenetre);

}  // namespace orv
