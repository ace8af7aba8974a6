#pragma once
// The search dialog: finds a text in the labels of the elements of the open documents and
// steps forward and backward through the matches, bringing each into view in its window.
// Modeless, above the other windows, a single one at a time.
//
// Its scope is the active window, every window, or every window of one kind (one option a
// registered kind, captioned by its description). The table of
// what is searched is built from the windows before the first forward step after any change of
// scope, and forgotten whenever a document window opens, closes or becomes the current one,
// or a tree is expanded or collapsed (`InitialiserRecherche`).

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/TypesDocument.h"

#include "recherche/TableRecherche.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orv {

class DocumentOuvert;

// True while the dialog exists.
extern bool bRechercheOuverte;

class dlgRechercher : public QDialog {
    Q_OBJECT
public:
    // Opens the dialog ("&Edition" > "&Rechercher"), or brings the open one forward; `depuis`
    // is the window it is asked from (its frame becomes the dialog's owner).
    static dlgRechercher* ouvrir(QWidget* depuis = nullptr);
    // The open dialog, or none.
    static dlgRechercher* instance();
    ~dlgRechercher() override;

    // Forgets the table and adapts the scope options to the open windows. Returns true.
    bool InitialiserRecherche();

    // "S&uivant" and "&Précédent".
    void btnSuivant_Click();
    void btnPrecedent_Click();

    // The stepping state: table, nIndice, bModifierDomaine, bExtremite.
    PasRecherche pas;

    QLabel* Label1 = nullptr;
    QLineEdit* ediRechercher = nullptr;
    QPushButton* btnSuivant = nullptr;
    QPushButton* btnPrecedent = nullptr;
    QPushButton* btnAnnuler = nullptr;
    QCheckBox* chkEntier = nullptr;
    QGroupBox* cadDomaine = nullptr;
    // One option a registered kind, in the order of the kinds' search captions.
    std::vector<std::pair<DocumentKind, QRadioButton*>> optTypes;
    // The option of a kind, or none.
    QRadioButton* optionType(DocumentKind kind) const;
    QRadioButton* optActive = nullptr;
    QRadioButton* optToutes = nullptr;

    // Where the dialog goes beside a match: the top-left corner of its frame on the screen,
    // for the frame's size, the pointer and the element's outline (screen pixels), the screen's
    // free area and its resolution across and down (dots per inch). The corner goes right of
    // the pointer by a third of its distance from the screen's left edge and level with it
    // (at 96 dots per inch), or near the left or top edge where that would leave the screen;
    // then, if the dialog would cover the pointer or the element, beside the element: right,
    // left, below or above it, wherever it fits on the screen.
    static QPoint placeAupres(QPoint pointeur, QRect contour, QSize taille, QRect ecran, double pppX, double pppY);

    // Title of the dialog's warnings.
    static constexpr const char* TITRE_AVERTISSEMENT = "Orvanne Brumelle";
    static constexpr const char* MESSAGE_PARCOURUE = "La zone de recherche specifiée a été parcourue.";
    static constexpr const char* MESSAGE_INTROUVABLE = "Texte recherché introuvable.";

protected:
    void closeEvent(QCloseEvent* evenement) override;
    // A modal window shown while the dialog is open comes above it.
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void done(int resultat) override;

private:
    explicit dlgRechercher(QWidget* parent);
    void creerControles();
    void Form_Load();
    void construireTable(TableauRecherche& tab);
    // Shows entry k of the table in its window and places the dialog beside it.
    bool montrer(std::int32_t k);
    void placerPres(QPoint ecran, QRect contour);
    // After a message of the search: the dialog is active again, its text field has the keys.
    void reprendreLaMain();
    void selectionner(QRadioButton* option);
    void deselectionner(QRadioButton* option);
    // Enables the option of each kind that has an open window, and only those.
    void activerOptionsTypes();

    // The windows of the table, by their positions when it was built (index 0 unused).
    QList<QPointer<QWidget>> fenetresTable_;
};

// Re-initialises the open dialog, if any (a document window opened, closed or became the
// current one, a tree was expanded or collapsed); nothing while the dialog itself is bringing
// a match forward.
void reinitialiserRechercheOuverte();

}  // namespace orv
