/*
 * A read-only table with single-row selection that shows references. Column 0 holds a 1-based row
 * number and column 5 the target file; both are hidden, with type, reference, label and link
 * between them. remplir rebuilds every row, painting highlighted rows yellow and the rest white.
 * texte and surlignee read the grid back with row 0 standing for the header, so data row r is
 * table row r − 1.
 */
#include "dialogues/fenetres/GrilleReferences.h"

#include <QApplication>
#include <QHeaderView>
#include <QPalette>
#include <QStyle>

#include "dialogues/fenetres/Twips.h"

namespace orv {

namespace {

const QColor JAUNE(255, 255, 0);

}  // namespace

// CRLF is replaced before lone CR; otherwise each CRLF would become two line breaks. For example,
// "a\r\nb" becomes "a\nb".
QString texteAffiche(const std::string& texte) {
    QString t = QString::fromStdString(texte);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace('\r', '\n');
    return t;
}

GrilleReferences::GrilleReferences(QWidget* parent) : QTableWidget(0, 6, parent) {
    setObjectName(QStringLiteral("griReferences"));
    setHorizontalHeaderLabels({QString(), QStringLiteral("Type"), QStringLiteral("Référence"),
                               QStringLiteral("Libellé"), QStringLiteral("Lien"), QString()});
    setColumnHidden(0, true);
    setColumnHidden(COLONNE_CIBLE, true);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    // Tab leaves the grid rather than moving from cell to cell.
    setTabKeyNavigation(false);
    // The area beyond the cells has the button-face colour.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Button));
    setPalette(palette);
}

void GrilleReferences::definirLargeurs(int type, int reference, int libelle, int lien) {
    const int caractere = fontMetrics().averageCharWidth();
    // Each width is characters × average character width + twice the focus frame margin + 4. For
    // example, 10 characters at 7 px with a 1 px margin give 70 + 2 + 4 = 76 px.
    const int marge = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 4;
    int colonne = 1;
    // Sets columns 1 to 4 in argument order; the hidden columns 0 and 5 keep their widths.
    for (int n : {type, reference, libelle, lien}) setColumnWidth(colonne++, n * caractere + marge);
}

void GrilleReferences::remplir(const std::vector<LigneReference>& lignes) {
    clearContents();
    setRowCount(int(lignes.size()));
    for (int i = 0; i < int(lignes.size()); ++i) {
        const Reference& r = lignes[std::size_t(i)].reference;
        const QString textes[6] = {QString::number(i + 1),
                                   texteAffiche(r.strType),
                                   texteAffiche(r.strReference),
                                   texteAffiche(r.strLibelle),
                                   texteAffiche(r.strLien),
                                   QString::fromStdString(r.strFichier)};
        for (int c = 0; c < 6; ++c) {
            auto* cellule = new QTableWidgetItem(textes[c]);
            cellule->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // Every cell of a row gets the same background, so any cell tells whether the row is
            // highlighted.
            cellule->setBackground(lignes[std::size_t(i)].surlignee ? QBrush(JAUNE) : QBrush(Qt::white));
            setItem(i, c, cellule);
        }
    }
}

QString GrilleReferences::texte(int r, int c) const {
    // Row 0 reads the header. A missing header or cell gives an empty string.
    if (r == 0) {
        const QTableWidgetItem* entete = horizontalHeaderItem(c);
        return entete ? entete->text() : QString();
    }
    const QTableWidgetItem* cellule = item(r - 1, c);
    return cellule ? cellule->text() : QString();
}

bool GrilleReferences::surlignee(int r) const {
    // The highlight is read from column 1's colour; row 0 and negative rows are never highlighted.
    const QTableWidgetItem* cellule = r >= 1 ? item(r - 1, 1) : nullptr;
    return cellule && cellule->background().color() == JAUNE;
}

}  // namespace orv
