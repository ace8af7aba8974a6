#pragma once
// The properties of a document: its kind, label, reference and revision, its comment and its
// own references, from which one can be followed. Modal and read-only; made fresh for each
// use.

#include <QDialog>
#include <cstdint>
#include <string>

#include "view/CapaciteReferences.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace orv {

class GrilleReferences;

class wndProprietes : public QDialog {
    Q_OBJECT
public:
    explicit wndProprietes(QWidget* parent = nullptr);

    // The document's folder address; relative targets are resolved against it.
    std::string strPathCourant;
    // The grid row whose label and target are shown (1-based; 0 when the grid is empty).
    std::int16_t nIndRowFocus = 0;
    // The target of that row.
    std::string strURL;

    // ---- Controls -------------------------------------------------------------------------
    QTabWidget* SSTab1 = nullptr;  // 0 "Description", 1 "Commentaire", 2 "Références"
    QLabel* txtTypeFichier = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* ediLibelle = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* ediReference = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* ediRevision = nullptr;
    QPlainTextEdit* ediCommentaire = nullptr;
    GrilleReferences* griReferences = nullptr;
    QPushButton* btnAcces = nullptr;
    QLineEdit* staLibelle = nullptr;
    QPushButton* btnOK = nullptr;

    // Fills the dialog: the kind's line (its window tag), the title block, and the
    // document's folder address.
    void remplir(const std::string& typeFichier, const ProprietesDocument& proprietes, const std::string& chemin);

    // Makes row r (1-based) the focus row: its label and target are shown.
    void definirLigneFocus(int r);
    // "Accés...": hands the focus row's target on; the visit is not recorded and the dialog
    // stays open.
    void btnAcces_Click();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
};

}  // namespace orv
