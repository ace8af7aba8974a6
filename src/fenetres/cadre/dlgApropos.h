#pragma once
// The about box: the program's name and version, its description, the legal notice and
// warning, the emblem and the maker. Fixed size, shown modally, centred on its owner.

#include <QDialog>
#include <QPixmap>

class QFrame;
class QLabel;
class QPushButton;

namespace orv {

class dlgApropos : public QDialog {
    Q_OBJECT
public:
    explicit dlgApropos(QWidget* parent = nullptr);

    QLabel* picEmbleme = nullptr;
    QLabel* staNomVersion = nullptr;     // "Orvanne v 1.0"
    QLabel* staDescription = nullptr;    // the program's description
    QLabel* staMentionLegale = nullptr;  // the legal notice
    QLabel* staAvertissement = nullptr;  // the legal warning
    QLabel* staFabricant = nullptr;      // the maker
    QFrame* linSeparateur = nullptr;
    QPushButton* cmdOK = nullptr;

    // The program's emblem, drawn at a size in pixels.
    static QPixmap dessinerEmbleme(int taille);

    // The fixed texts of the box.
    static const char* const TEXTE_AVERTISSEMENT;
    static const char* const TEXTE_FABRICANT;

    // Escape and the close button act as the OK button.
    void reject() override;

protected:
    void showEvent(QShowEvent* evenement) override;

private:
    void Form_Load();
};

}  // namespace orv
