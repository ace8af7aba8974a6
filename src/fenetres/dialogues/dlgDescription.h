#pragma once
// The description of one element of a document: its label and comment on the first tab
// (a connector's direction, or a flow's condition, in the kinds that have them), its references
// on the "Liens" tab, from which one can be followed. Modal and read-only; made fresh for each
// use, filled from what the document's kind describes.

#include <QDialog>
#include <string>

#include "view/CapaciteReferences.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace orv {

class GrilleReferences;

class dlgDescription : public QDialog {
    Q_OBJECT
public:
    explicit dlgDescription(QWidget* parent = nullptr);

    // The folder address of the document that holds the element; relative targets are
    // resolved against it.
    std::string strPathCourant;
    // The target of the selected reference; empty when none is selected.
    std::string strURL;

    // ---- Controls -------------------------------------------------------------------------
    QTabWidget* tabElement = nullptr;  // 0 "Description", 1 "Liens"
    QWidget* ongletDescription = nullptr;
    QWidget* ongletLiens = nullptr;
    QLabel* txtLibelle = nullptr;
    QPlainTextEdit* ediLibelle = nullptr;
    QLabel* txtCommentaire = nullptr;
    QPlainTextEdit* ediCommentaire = nullptr;
    QGroupBox* cadConnecteur = nullptr;
    QRadioButton* optEntree = nullptr;
    QRadioButton* optSortie = nullptr;
    QCheckBox* ChkCondition = nullptr;
    QLineEdit* TxtCondition = nullptr;
    QLabel* LblCommentaire = nullptr;
    QPlainTextEdit* TxtCommentaireFlux = nullptr;
    GrilleReferences* griReferences = nullptr;
    QPushButton* btnAcces = nullptr;
    QLineEdit* staLibelle = nullptr;
    QPushButton* btnOK = nullptr;

    // Fills the dialog with the description of an element of a document whose folder address
    // is `chemin`. `bDepuisMenu`: asked from the element's pop-up menu rather than by a click
    // on the element, which opens on the references when there are any.
    void remplir(const DescriptionElement& description, const std::string& chemin, bool bDepuisMenu);

    // What the user does on the "Liens" tab (rows from 1; row 0 is the header row).
    void griReferences_Click(int r);
    void griReferences_DblClick(int r);
    void btnAcces_Click();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // Closes, then follows the selected reference when there is one.
    void fermerEtSuivre();
};

}  // namespace orv
