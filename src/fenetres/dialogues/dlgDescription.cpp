/*
 * Builds and fills the read-only description dialog of one document element. The constructor lays
 * every control out in twips on two tabs, widens captions to the screen font, wires the reference
 * grid and the buttons, and routes every child's keys through eventFilter. remplir then picks one
 * of three layouts by showing or hiding overlapping controls, fills the reference grid and selects
 * its first row. The grid handlers keep strURL and the "Accès..." button in step with the selected
 * row, and fermerEtSuivre closes the dialog before following strURL against strPathCourant.
 * remplir must run before the dialog is shown.
 */
#include "fenetres/dialogues/dlgDescription.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <initializer_list>

#include "fenetres/base/BoitesMessage.h"
#include "fenetres/dialogues/GrilleReferences.h"
#include "fenetres/dialogues/TouchesDialogue.h"
#include "fenetres/base/Twips.h"
#include "fenetres/dialogues/Acceder.h"

namespace orv {

using namespace dialogue;

namespace {

// Read-only, so Tab has to move the focus out of the box instead of typing a tab; the scroll bar
// stays visible even when the text is short.
QPlainTextEdit* zoneTexte(QWidget* parent, const char* nom) {
    auto* t = new QPlainTextEdit(parent);
    t->setObjectName(QString::fromLatin1(nom));
    t->setReadOnly(true);
    t->setTabChangesFocus(true);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return t;
}

// Plain text, so a label or comment that looks like markup is shown exactly as written.
QLabel* etiquette(QWidget* parent, const char* nom, const char* texte) {
    auto* l = new QLabel(QString::fromUtf8(texte), parent);
    l->setObjectName(QString::fromLatin1(nom));
    l->setTextFormat(Qt::PlainText);
    return l;
}

}  // namespace

dlgDescription::dlgDescription(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgDescription"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFont(policeDialogue());
    const double ppp = pointsParPouce(parent);
    // The sizes are in twips (1440 to the inch), converted at the parent's resolution; at 96 dots
    // an inch, 7065 twips is 471 pixels.
    setFixedSize(pixels(7065, ppp), pixels(4455, ppp));

    tabElement = new QTabWidget(this);
    tabElement->setObjectName(QStringLiteral("tabElement"));
    placer(tabElement, 210, 240, 6495, 3615, ppp);
    ongletDescription = new QWidget;
    ongletLiens = new QWidget;
    tabElement->addTab(ongletDescription, QStringLiteral("Description"));
    tabElement->addTab(ongletLiens, QStringLiteral("Liens"));
    // Places on a tab are given from the corner of the tab strip.
    const int cadre = tabElement->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tabElement);
    // A tab's page sits below the tab strip and inside the frame, so this offset is added to each
    // tab control's place.
    const QPoint page(cadre, tabElement->tabBar()->sizeHint().height() + cadre);

    QWidget* d = ongletDescription;
    txtLibelle = etiquette(d, "txtLibelle", "Libellé:");
    placer(txtLibelle, 240, 450, 1215, 170, ppp, page, true);
    ediLibelle = zoneTexte(d, "ediLibelle");
    placer(ediLibelle, 240, 650, 5910, 670, ppp, page);
    txtCommentaire = etiquette(d, "txtCommentaire", "Commentaire:");
    placer(txtCommentaire, 240, 1400, 2175, 255, ppp, page, true);
    ediCommentaire = zoneTexte(d, "ediCommentaire");
    placer(ediCommentaire, 240, 1600, 5910, 1590, ppp, page);

    cadConnecteur = new QGroupBox(QStringLiteral("Connecteur"), d);
    cadConnecteur->setObjectName(QStringLiteral("cadConnecteur"));
    // Same place as the label and its box, which remplir hides for a connector, so the frame takes
    // their room.
    placer(cadConnecteur, 240, 450, 1935, 885, ppp, page);
    optEntree = new QRadioButton(QStringLiteral("d'entrée"), cadConnecteur);
    optEntree->setObjectName(QStringLiteral("optEntree"));
    placer(optEntree, 120, 240, 1695, 255, ppp, {}, true);
    optSortie = new QRadioButton(QStringLiteral("de sortie"), cadConnecteur);
    optSortie->setObjectName(QStringLiteral("optSortie"));
    placer(optSortie, 120, 540, 1695, 255, ppp, {}, true);
    cadConnecteur->hide();

    // The condition and flow comment controls overlap the ordinary comment; they are hidden here
    // and only a flow shows them.
    ChkCondition = new QCheckBox(QStringLiteral("Condition: "), d);
    ChkCondition->setObjectName(QStringLiteral("ChkCondition"));
    placer(ChkCondition, 240, 1420, 1000, 255, ppp, page, true);
    ChkCondition->hide();
    TxtCondition = new QLineEdit(d);
    TxtCondition->setObjectName(QStringLiteral("TxtCondition"));
    TxtCondition->setReadOnly(true);
    placer(TxtCondition, 1240, 1420, 4910, 285, ppp, page, true);
    TxtCondition->hide();
    LblCommentaire = etiquette(d, "LblCommentaire", "Commentaire:");
    placer(LblCommentaire, 240, 1750, 1215, 250, ppp, page, true);
    LblCommentaire->hide();
    TxtCommentaireFlux = zoneTexte(d, "TxtCommentaireFlux");
    placer(TxtCommentaireFlux, 240, 1980, 5910, 735, ppp, page);
    TxtCommentaireFlux->hide();

    QWidget* l = ongletLiens;
    griReferences = new GrilleReferences(l);
    placer(griReferences, 240, 480, 6015, 2535, ppp, page);
    btnAcces = new QPushButton(QStringLiteral("Accès..."), l);
    btnAcces->setObjectName(QStringLiteral("btnAcces"));
    placer(btnAcces, 240, 3120, 1575, 375, ppp, page);
    staLibelle = new QLineEdit(l);
    staLibelle->setObjectName(QStringLiteral("staLibelle"));
    staLibelle->setReadOnly(true);
    placer(staLibelle, 2040, 3120, 4215, 285, ppp, page, true);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    placer(btnOK, 5640, 3960, 1095, 375, ppp);

    // Every caption whole in the screen's font: the controls that show one are widened where
    // their design width is too narrow; the condition's text box then starts after its check
    // box, keeping its right edge, and the connector's frame holds its options.
    for (QWidget* w : std::initializer_list<QWidget*>{txtLibelle, txtCommentaire, optEntree, optSortie, ChkCondition,
                                                      LblCommentaire, btnAcces, btnOK})
        elargirAuTexte(w);
    // First pixel after the check box, plus 4 pixels of gap. Example: a box whose right edge is 99
    // gives 104; a text box ending at 400 becomes 297 wide.
    const int apresCase = ChkCondition->geometry().right() + 1 + 4;
    if (TxtCondition->x() < apresCase) {
        const int droite = TxtCondition->geometry().right();
        // The width is kept at least 1, so a very wide check box cannot give the text box a zero
        // or negative width.
        TxtCondition->setGeometry(apresCase, TxtCondition->y(), std::max(1, droite + 1 - apresCase), TxtCondition->height());
    }
    const int marge = optEntree->x();
    // The frame is widened until it holds the wider option with the same margin on the right as on
    // the left, and never drops below its current width or its size hint.
    const int largeurCadre = std::max({cadConnecteur->width(), optEntree->geometry().right() + 1 + marge,
                                       optSortie->geometry().right() + 1 + marge, cadConnecteur->sizeHint().width()});
    cadConnecteur->resize(largeurCadre, cadConnecteur->height());

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAcces, &QPushButton::clicked, this, [this] { btnAcces_Click(); });
    // Qt numbers grid rows from 0, while the handlers number them from 1 and keep 0 for the
    // header, hence the +1.
    connect(griReferences, &QTableWidget::cellClicked, this, [this](int ligne, int) { griReferences_Click(ligne + 1); });
    connect(griReferences, &QTableWidget::cellDoubleClicked, this,
            [this](int ligne, int) { griReferences_DblClick(ligne + 1); });
    // A double-click on the header passes row 0, which is out of range, so strURL is emptied and
    // the dialog only closes.
    connect(griReferences->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int) { griReferences_DblClick(0); });

    // The dialog sees the keys before its controls.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    setTabOrder(tabElement, ediLibelle);
    setTabOrder(ediLibelle, ediCommentaire);
    setTabOrder(ediCommentaire, griReferences);
    setTabOrder(griReferences, btnAcces);
    setTabOrder(btnAcces, staLibelle);
    setTabOrder(staLibelle, btnOK);

    SYS_Centrer(this);
}

// Each layout starts from the constructor's visibility; the dialog is meant to be filled once,
// because a case only hides or shows its own controls.
void dlgDescription::remplir(const DescriptionElement& d, const std::string& chemin, bool bDepuisMenu) {
    setWindowTitle(QString::fromStdString(d.titre));
    tabElement->setTabText(0, QString::fromStdString(d.titreOnglet));
    strPathCourant = chemin;
    switch (d.disposition) {
        case DescriptionElement::Disposition::Libelle:
            ediLibelle->setPlainText(texteAffiche(d.libelle));
            ediCommentaire->setPlainText(texteAffiche(d.commentaire));
            break;
        case DescriptionElement::Disposition::Connecteur:
            txtLibelle->hide();
            ediLibelle->hide();
            cadConnecteur->show();
            optEntree->setChecked(d.connecteurEntree);
            // Only the element's own direction is checked and enabled; the other option is greyed
            // out, so the user cannot change the direction.
            optSortie->setChecked(!d.connecteurEntree);
            optEntree->setEnabled(d.connecteurEntree);
            optSortie->setEnabled(!d.connecteurEntree);
            ediCommentaire->setPlainText(texteAffiche(d.commentaire));
            break;
        case DescriptionElement::Disposition::Flux:
            ediLibelle->setPlainText(texteAffiche(d.libelle));
            txtCommentaire->hide();
            ediCommentaire->hide();
            LblCommentaire->show();
            TxtCommentaireFlux->show();
            TxtCommentaireFlux->setPlainText(texteAffiche(d.commentaire));
            ChkCondition->show();
            // Disabled: the check box only shows whether the flow is conditional, and the
            // condition text appears only when it is.
            ChkCondition->setEnabled(false);
            ChkCondition->setChecked(d.conditionnel);
            TxtCondition->setVisible(d.conditionnel);
            if (d.conditionnel) TxtCondition->setText(texteAffiche(d.condition));
            break;
    }

    griReferences->definirLargeurs(10, 8, 20, 9);
    griReferences->remplir(d.lignes);
    strURL.clear();
    staLibelle->clear();
    btnAcces->setEnabled(false);
    // Selecting row 1 fills the label line, sets strURL and enables "Accès..." when that row has a
    // target.
    if (!d.lignes.empty()) {
        griReferences_Click(1);
        if (d.ligneActive) griReferences->setCurrentCell(0, 1);
    }

    tabElement->setTabVisible(1, d.ongletLiens);
    // The links tab opens only when it is visible, has rows and the dialog was not asked from the
    // menu; for example, a click on an element with two references opens on tab 1, while the menu
    // opens on tab 0.
    tabElement->setCurrentIndex(d.ongletLiens && !d.lignes.empty() && !bDepuisMenu ? 1 : 0);
}

// Rows outside the grid are ignored, so strURL and the label line keep their last values.
void dlgDescription::griReferences_Click(int r) {
    if (r < 1 || r > griReferences->nbLignes()) return;
    staLibelle->setText(griReferences->texte(r, GrilleReferences::COLONNE_LIBELLE));
    strURL = griReferences->texte(r, GrilleReferences::COLONNE_CIBLE).toStdString();
    // An empty target leaves "Accès..." disabled, so only a row with a target can be followed from
    // the button.
    btnAcces->setEnabled(!strURL.empty());
}

// Unlike a single click, a double-click always closes the dialog; an out-of-range row clears
// strURL first, so nothing is followed.
void dlgDescription::griReferences_DblClick(int r) {
    strURL = r >= 1 && r <= griReferences->nbLignes()
                 ? griReferences->texte(r, GrilleReferences::COLONNE_CIBLE).toStdString()
                 : std::string();
    fermerEtSuivre();
}

void dlgDescription::btnAcces_Click() { fermerEtSuivre(); }

// The dialog is accepted first, then the reference is followed; an empty strURL only closes the
// dialog.
void dlgDescription::fermerEtSuivre() {
    accept();
    if (!strURL.empty()) GES_AccederReference(strURL, strPathCourant);
}

// Escape and Enter are handled first for every filtered control; any other event goes on to the
// default handling.
bool dlgDescription::eventFilter(QObject* objet, QEvent* evenement) {
    if (traiterTouchesDialogue(*this, *btnOK, objet, evenement)) return true;
    // The release comes after the grid has handled the press, so currentRow already reflects the
    // arrow key. Example: Down from the first row gives row 1, which is passed as 2.
    if (evenement->type() == QEvent::KeyRelease && objet == griReferences) {
        // The grid has moved its active row: that row is the selected reference.
        griReferences_Click(griReferences->currentRow() + 1);
    }
    return QDialog::eventFilter(objet, evenement);
}

}  // namespace orv
