#include "fenetres/dialogues/GrilleReferences.h"

#include <QApplication>
#include <algorithm>
#include <QHeaderView>
#include <QPainter>
#include <QPalette>
#include <QStyledItemDelegate>
#include <QStyle>

#include "fenetres/base/Twips.h"

namespace orv {

namespace {

const QColor JAUNE(255, 255, 0);

// Draws the cells on their own background, white or yellow for a highlighted row, and nothing
// more: neither the active row nor the focus is painted over it, so that the only highlight
// seen is the yellow the dialog asks for.
class DelegueLignes : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& indice) const override {
        QStyleOptionViewItem sansSurlignage(option);
        sansSurlignage.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        QStyledItemDelegate::paint(peintre, sansSurlignage, indice);
    }
};

}  // namespace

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
    // The active row moves with the keys and the pointer; it is never shown selected.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::NoSelection);
    setWordWrap(false);
    // Tab leaves the grid rather than moving from cell to cell.
    setTabKeyNavigation(false);
    // The area beyond the cells has the button-face colour.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Button));
    setPalette(palette);
    setItemDelegate(new DelegueLignes(this));
}

void GrilleReferences::definirLargeurs(int type, int reference, int libelle, int lien) {
    caracteres_ = {type, reference, libelle, lien};
    dimensionnerColonnes();
}

void GrilleReferences::dimensionnerColonnes() {
    // A character is as wide as those of the longest type the grid shows, so that the widths
    // counted on "LOGIGRAMME" and "PRINCIPAL" show them whole.
    const int caractere = std::max({fontMetrics().averageCharWidth(),
                                    (fontMetrics().horizontalAdvance(QStringLiteral("LOGIGRAMME")) + 9) / 10,
                                    (fontMetrics().horizontalAdvance(QStringLiteral("PRINCIPAL")) + 8) / 9});
    const int marge = 3;
    // Then each column is widened to what its header and its cells need in the grid's font on
    // this screen, as the cells are drawn: no text is cut.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (int colonne = 1; colonne <= 4; ++colonne) {
        int largeur = caracteres_[std::size_t(colonne - 1)] * caractere + marge;
        largeur = std::max(largeur, horizontalHeader()->sectionSizeHint(colonne));
        for (int ligne = 0; ligne < rowCount(); ++ligne) {
            const QModelIndex indice = model()->index(ligne, colonne);
            largeur = std::max(largeur, itemDelegateForIndex(indice)->sizeHint(option, indice).width() + 1);
        }
        setColumnWidth(colonne, largeur);
    }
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
            cellule->setBackground(lignes[std::size_t(i)].surlignee ? QBrush(JAUNE) : QBrush(Qt::white));
            setItem(i, c, cellule);
        }
    }
    dimensionnerColonnes();
}

QString GrilleReferences::texte(int r, int c) const {
    if (r == 0) {
        const QTableWidgetItem* entete = horizontalHeaderItem(c);
        return entete ? entete->text() : QString();
    }
    const QTableWidgetItem* cellule = item(r - 1, c);
    return cellule ? cellule->text() : QString();
}

bool GrilleReferences::surlignee(int r) const {
    const QTableWidgetItem* cellule = r >= 1 ? item(r - 1, 1) : nullptr;
    return cellule && cellule->background().color() == JAUNE;
}

}  // namespace orv
