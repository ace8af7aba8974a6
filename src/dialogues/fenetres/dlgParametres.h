#pragma once
// The display parameters dialogs of the three kinds: `dlgParametresArbre`,
// `dlgParametresDiagramme` and `dlgParametresLogigramme`. Each is created for one use by the
// document window's `EtablirParametres`, filled from the kind's defaults, shown modally and
// discarded. Every click applies at once to every open window of the kind (dialogues/
// ParametresAffichage.h does the work without widgets); "OK" keeps, "Annuler" (or Escape, or
// closing the dialog) puts the opening window's values back.

#include <QDialog>
#include <QPointer>
#include <memory>
#include <vector>

#include "app/TypesDocument.h"
#include "dialogues/ParametresAffichage.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace orv {

class FenetreDocument;

class dlgParametres : public QDialog {
    Q_OBJECT
public:
    ~dlgParametres() override;

    DocumentKind kind() const { return reglage.kind(); }

    // Fills the controls for the window that opens the dialog (steps before showing it).
    void remplir(FenetreDocument& fenetre);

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

    // Controls (none where the kind's dialog has no such control).
    QCheckBox* chkAppliquerRateau = nullptr;
    QCheckBox* ChkAppliquerCoordonnees = nullptr;
    QCheckBox* chkAppliquerGrille = nullptr;
    QCheckBox* chkAppliquerReferences = nullptr;
    QGroupBox* FramOptions = nullptr;
    QRadioButton* OptRef = nullptr;
    QRadioButton* OptLibel = nullptr;
    QRadioButton* OptRefLibel = nullptr;
    QCheckBox* chkAppliquerArchitecture = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnuler = nullptr;

    // A length in twips as pixels at the screen's logical resolution.
    int pixelsX(int twips) const;
    int pixelsY(int twips) const;

public slots:
    void reject() override;  // Escape and the close box: "Annuler"

protected:
    // A dialog of the kind, `largeur` × `hauteur` twips.
    dlgParametres(DocumentKind kind, const QString& legende, int largeur, int hauteur, QWidget* parent);

    QCheckBox* ajouterCase(const char* nom, const char* texte, int gauche, int haut, ControleAffichage controle);
    void ajouterOptions(int gauche, int haut);
    void ajouterBoutons(int haut, bool okParDefaut);

private:
    // The open document windows of the kind (found by their tag), and their documents.
    std::vector<FenetreDocument*> fenetresDuType() const;
    std::vector<DocumentVue*> documentsDuType() const;
    void repeindre(const std::vector<FenetreDocument*>& fenetres) const;
    QCheckBox* caseDe(ControleAffichage controle) const;
    QRadioButton* optionDe(ContenuLiens contenu) const;

    int largeurTwips_;
    QPointer<FenetreDocument> fenetre_;
    bool termine_ = false;
};

class dlgParametresArbre : public dlgParametres {
    Q_OBJECT
public:
    explicit dlgParametresArbre(QWidget* parent = nullptr);
};

class dlgParametresDiagramme : public dlgParametres {
    Q_OBJECT
public:
    explicit dlgParametresDiagramme(QWidget* parent = nullptr);
};

class dlgParametresLogigramme : public dlgParametres {
    Q_OBJECT
public:
    explicit dlgParametresLogigramme(QWidget* parent = nullptr);
};

// The kind's dialog.
std::unique_ptr<dlgParametres> creerDialogueParametres(DocumentKind kind, QWidget* parent = nullptr);

// `EtablirParametres` of a document window: creates its kind's dialog, fills it, shows it
// modally. Returns true.
bool etablirParametres(FenetreDocument& fenetre);

}  // namespace orv
