/*
 * Shows the read-only properties of a document in a modal dialog with three tabs: description,
 * comment and references. The constructor builds and places every control at the parent's
 * resolution. remplir then fills them from a ProprietesDocument, hides the comment or references
 * tab when it has nothing to show, and selects the first reference row. definirLigneFocus keeps
 * the chosen 1-based row's target and caption, and the "Accés..." button hands that target and the
 * document path to GES_RemettreReference. Key presses on every child pass through eventFilter,
 * which also moves the row with the arrow keys.
 */
#include "fenetres/dialogues/wndProprietes.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <initializer_list>

#include "fenetres/base/BoitesMessage.h"
#include "fenetres/dialogues/GrilleReferences.h"
#include "fenetres/dialogues/TouchesDialogue.h"
#include "fenetres/base/Twips.h"
#include "fenetres/dialogues/Acceder.h"

namespace orv {

using namespace dialogue;

namespace {

// Each field made here is read-only, since the dialog only shows properties.
QLineEdit* champ(QWidget* parent, const char* nom) {
    auto* c = new QLineEdit(parent);
    c->setObjectName(QString::fromLatin1(nom));
    c->setReadOnly(true);
    return c;
}

QLabel* etiquette(QWidget* parent, const char* nom, const char* texte) {
    auto* l = new QLabel(QString::fromUtf8(texte), parent);
    l->setObjectName(QString::fromLatin1(nom));
    // As plain text, a caption is never read as rich text, and adjustSize sizes the label to it.
    l->setTextFormat(Qt::PlainText);
    l->adjustSize();
    return l;
}

}  // namespace

wndProprietes::wndProprietes(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("wndProprietes"));
    setWindowTitle(QStringLiteral("Propriétés"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFont(policeDialogue());
    const double ppp = pointsParPouce(parent);
    setFixedSize(pixels(6735, ppp), pixels(4080, ppp));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    placer(SSTab1, 240, 240, 6255, 3255, ppp);
    auto* description = new QWidget;
    auto* commentaire = new QWidget;
    auto* references = new QWidget;
    SSTab1->addTab(description, QStringLiteral("Description"));
    SSTab1->addTab(commentaire, QStringLiteral("Commentaire"));
    SSTab1->addTab(references, QStringLiteral("Références"));
    // A tab's page starts inside the tab widget, below its tab bar and frame, so this offset is
    // taken off dialog-relative positions to place a page's children.
    const int cadre = SSTab1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, SSTab1);
    const QPoint page(cadre, SSTab1->tabBar()->sizeHint().height() + cadre);

    txtTypeFichier = new QLabel(QStringLiteral("TypeFichier"), description);
    txtTypeFichier->setObjectName(QStringLiteral("txtTypeFichier"));
    txtTypeFichier->setTextFormat(Qt::PlainText);
    txtTypeFichier->setFont(policeDialogue(true));
    placer(txtTypeFichier, 240, 600, 5895, 255, ppp, page, true);
    Label1 = etiquette(description, "Label1", "Libellé:");
    // The max with 0 keeps a label from landing above or left of its page when the offset exceeds
    // its position.
    Label1->move(std::max(0, pixels(225, ppp) - page.x()), std::max(0, pixels(990, ppp) - page.y()));
    ediLibelle = champ(description, "ediLibelle");
    placer(ediLibelle, 225, 1230, 5550, 285, ppp, page, true);
    Label2 = etiquette(description, "Label2", "Référence:");
    Label2->move(std::max(0, pixels(240, ppp) - page.x()), std::max(0, pixels(1560, ppp) - page.y()));
    ediReference = champ(description, "ediReference");
    placer(ediReference, 225, 1800, 1590, 285, ppp, page, true);
    Label3 = etiquette(description, "Label3", "Révision:");
    Label3->move(std::max(0, pixels(2280, ppp) - page.x()), std::max(0, pixels(1560, ppp) - page.y()));
    ediRevision = champ(description, "ediRevision");
    placer(ediRevision, 2280, 1800, 390, 285, ppp, page, true);

    // The comment can be read whole: the box scrolls, it only refuses to be edited.
    ediCommentaire = new QPlainTextEdit(commentaire);
    ediCommentaire->setObjectName(QStringLiteral("ediCommentaire"));
    ediCommentaire->setReadOnly(true);
    ediCommentaire->setTabChangesFocus(true);
    ediCommentaire->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    placer(ediCommentaire, 240, 720, 5655, 2175, ppp, page);

    griReferences = new GrilleReferences(references);
    placer(griReferences, 240, 480, 5775, 2175, ppp, page);
    btnAcces = new QPushButton(QStringLiteral("Accés..."), references);
    btnAcces->setObjectName(QStringLiteral("btnAcces"));
    placer(btnAcces, 240, 2760, 1575, 375, ppp, page);
    staLibelle = champ(references, "staLibelle");
    placer(staLibelle, 2040, 2760, 3975, 285, ppp, page, true);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    placer(btnOK, 5400, 3600, 1095, 375, ppp);

    // Every caption whole in the screen's font.
    for (QWidget* w : std::initializer_list<QWidget*>{txtTypeFichier, btnAcces, btnOK}) elargirAuTexte(w);

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAcces, &QPushButton::clicked, this, [this] { btnAcces_Click(); });
    // A click on a row shows that row, as the arrow keys do.
    connect(griReferences, &QTableWidget::cellClicked, this, [this](int ligne, int) { definirLigneFocus(ligne + 1); });

    // The filter covers the children existing at this point, so key presses in any of them reach
    // eventFilter before the child handles them.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    SYS_Centrer(this);
}

void wndProprietes::remplir(const std::string& typeFichier, const ProprietesDocument& p, const std::string& chemin) {
    ediLibelle->setText(texteAffiche(p.libelle));
    ediReference->setText(texteAffiche(p.reference));
    ediRevision->setText(texteAffiche(p.revision));
    // An empty comment hides the comment tab (index 1) instead of showing an empty box.
    if (!p.commentaire.empty())
        ediCommentaire->setPlainText(texteAffiche(p.commentaire));
    else
        SSTab1->setTabVisible(1, false);
    strPathCourant = chemin;
    txtTypeFichier->setText(QString::fromStdString(typeFichier));

    griReferences->definirLargeurs(12, 10, 22, 11);
    std::vector<LigneReference> lignes;
    lignes.reserve(std::size_t(p.references.taille()));
    for (const Reference& r : p.references) lignes.push_back({r, false});
    griReferences->remplir(lignes);
    // The row state is cleared before the grid is read again, so nothing from an earlier fill
    // remains.
    nIndRowFocus = 0;
    strURL.clear();
    staLibelle->clear();
    btnAcces->setEnabled(false);
    // Rows are numbered from 1, so the first reference becomes the focus row; with no references,
    // the references tab (index 2) is hidden.
    if (!lignes.empty())
        definirLigneFocus(1);
    else
        SSTab1->setTabVisible(2, false);
    SSTab1->setCurrentIndex(0);
}

void wndProprietes::definirLigneFocus(int r) {
    // Out-of-range rows are ignored: Up on row 1 asks for row 0 and Down on the last row asks for
    // one past it, so the focus stays put.
    if (r < 1 || r > griReferences->nbLignes()) return;
    // The row is capped at 32767 to fit the 16-bit field.
    nIndRowFocus = std::int16_t(std::min(r, 32767));
    strURL = griReferences->texte(r, GrilleReferences::COLONNE_CIBLE).toStdString();
    btnAcces->setEnabled(!strURL.empty());
    staLibelle->setText(griReferences->texte(r, GrilleReferences::COLONNE_LIBELLE));
    // The grid counts rows from 0, hence r - 1; the cell is only set when it differs, as after a
    // click the grid has already moved there.
    if (griReferences->currentRow() != r - 1) griReferences->setCurrentCell(r - 1, 1);
}

void wndProprietes::btnAcces_Click() {
    // With no target, nothing happens; the button is disabled in that case anyway.
    if (!strURL.empty()) GES_RemettreReference(strURL, strPathCourant);
}

bool wndProprietes::eventFilter(QObject* objet, QEvent* evenement) {
    // The shared dialog key handling gets the first chance at every event, and an event it takes
    // stops here.
    if (traiterTouchesDialogue(*this, *btnOK, objet, evenement)) return true;
    if (evenement->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        // The arrows move the focus row one row at a time, within the rows.
        if (objet == griReferences && (touche == Qt::Key_Up || touche == Qt::Key_Down)) {
            // Moving by one from the current focus row goes through the same range check, so the
            // arrows never leave the rows.
            definirLigneFocus(nIndRowFocus + (touche == Qt::Key_Up ? -1 : 1));
            return true;
        }
    }
    return QDialog::eventFilter(objet, evenement);
}

}  // namespace orv
