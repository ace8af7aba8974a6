#pragma once
// The reference grid of the description and properties dialogs: a header row, then one row a
// reference. Columns: 0 the row number (hidden), 1 "Type", 2 "Référence", 3 "Libellé",
// 4 "Lien", 5 the target (hidden). Every cell is static text; rows are numbered from 1 as the
// dialogs number them, row 0 being the headers.

#include <QString>
#include <QTableWidget>
#include <array>
#include <vector>

#include "view/CapaciteReferences.h"

namespace orv {

class GrilleReferences : public QTableWidget {
    Q_OBJECT
public:
    explicit GrilleReferences(QWidget* parent = nullptr);

    // Widths of columns 1 to 4, in characters of the grid's font; a column whose header or
    // cells need more room in the grid's font is as wide as they need.
    void definirLargeurs(int type, int reference, int libelle, int lien);
    // One row a reference (none leaves the grid empty); highlighted rows are yellow, and no
    // other row is ever drawn highlighted.
    void remplir(const std::vector<LigneReference>& lignes);
    // The number of rows of references.
    int nbLignes() const { return rowCount(); }
    // The text of column c of row r (row 0: the headers).
    QString texte(int r, int c) const;
    // The row is drawn highlighted (yellow).
    bool surlignee(int r) const;

    static constexpr int COLONNE_LIBELLE = 3;
    static constexpr int COLONNE_CIBLE = 5;

private:
    // Columns 1 to 4 at their width in characters, or wider where a header or a cell needs it.
    void dimensionnerColonnes();
    std::array<int, 4> caracteres_{10, 8, 20, 9};
};

// A document text as a text box shows it: its line breaks as the toolkit writes them.
QString texteAffiche(const std::string& texte);

}  // namespace orv
