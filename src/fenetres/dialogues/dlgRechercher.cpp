/*
 * Runs the single non-modal search dialog over the open document windows. ouvrir creates it once
 * (held weakly in g_dialogue) or brings it back; Form_Load and InitialiserRecherche enable the
 * scope options from the windows that are open. On "Suivant", the step object pas asks
 * construireTable for a table of every element in scope; montrer focuses the match's window and
 * moves the dialog beside the match. bRechercheOuverte and g_enPointage are shared with
 * reinitialiserRechercheOuverte, so focus changes made while pointing at a match do not reset the
 * search.
 */
#include "fenetres/dialogues/dlgRechercher.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>
#include <QApplication>
#include <algorithm>
#include <optional>

#include "docread/Nombres.h"

#include "app/Messages.h"
#include "app/Parametres.h"
#include "app/TypesDocument.h"
#include "fenetres/base/BoitesMessage.h"
#include "fenetres/base/DocumentOuvert.h"
#include "view/CapaciteRecherche.h"
#include "view/DocumentVue.h"
#include "fenetres/base/ServicesCadre.h"

namespace orv {

// True from Form_Load until the dialog is closed, finished or destroyed.
bool bRechercheOuverte = false;

namespace {

// Becomes null once the dialog is deleted on close, so the next ouvrir builds a new one.
QPointer<dlgRechercher> g_dialogue;
// The dialog is bringing a match forward: the activations it causes change nothing.
bool g_enPointage = false;

// 6495 x 2640 twips at 15 twips a pixel.
constexpr int LARGEUR_DIALOGUE = 433;
constexpr int HAUTEUR_DIALOGUE = 176;
// From one scope option to the next, pixels.
constexpr int ECART_OPTIONS = 26;

// Empty when there are no frame services.
QList<DocumentOuvert*> fenetresOuvertes() {
    ServicesCadre* cadre = servicesCadre();
    return cadre ? cadre->documentsOuverts() : QList<DocumentOuvert*>();
}

}  // namespace

dlgRechercher* dlgRechercher::instance() { return g_dialogue.data(); }

// Does nothing while no search is open or while montrer is moving the focus to a match.
void reinitialiserRechercheOuverte() {
    if (!bRechercheOuverte || g_enPointage) return;
    if (dlgRechercher* d = dlgRechercher::instance()) d->InitialiserRecherche();
}

// A tool window kept above the others, deleted when it is closed.
dlgRechercher::dlgRechercher(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("Rechercher"));
    creerControles();
    // The dialog stays above the other windows, but not above a modal one: that one must be
    // seen and answered, since the dialog itself no longer answers meanwhile.
    qApp->installEventFilter(this);
}

// As an application-wide filter, it sees every object's Show event; only top-level modal windows
// shown while the dialog is visible are raised.
bool dlgRechercher::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::Show && objet != this && objet->isWidgetType()) {
        auto* w = static_cast<QWidget*>(objet);
        if (w->isWindow() && w->windowModality() != Qt::NonModal && isVisible()) {
            // Shown before it reaches the screen: it is laid out above from the start.
            if (QWindow* fenetre = w->windowHandle()) fenetre->setFlag(Qt::WindowStaysOnTopHint, true);
            w->raise();
        }
    }
    return QDialog::eventFilter(objet, evenement);
}

dlgRechercher::~dlgRechercher() { bRechercheOuverte = false; }

// Only one dialog exists at a time: a second call shows and raises the existing one instead of
// building another.
dlgRechercher* dlgRechercher::ouvrir(QWidget* depuis) {
    if (g_dialogue) {
        g_dialogue->show();
        g_dialogue->raise();
        g_dialogue->activateWindow();
        return g_dialogue;
    }
    // The parent is the top-level window of the caller, so the dialog stays with that window.
    auto* d = new dlgRechercher(depuis ? depuis->window() : nullptr);
    g_dialogue = d;
    d->Form_Load();
    d->show();
    d->raise();
    d->activateWindow();
    d->ediRechercher->setFocus();
    return d;
}

void dlgRechercher::creerControles() {
    Label1 = new QLabel(QStringLiteral("Rechercher:"), this);
    ediRechercher = new QLineEdit(this);
    Label1->setBuddy(ediRechercher);

    btnSuivant = new QPushButton(QStringLiteral("S&uivant"), this);
    btnPrecedent = new QPushButton(QStringLiteral("&Précédent"), this);
    btnAnnuler = new QPushButton(QStringLiteral("&Annuler"), this);
    // No button becomes default on focus; "Suivant" is made default only while there is text to
    // search.
    for (QPushButton* b : {btnSuivant, btnPrecedent, btnAnnuler}) b->setAutoDefault(false);
    btnSuivant->setEnabled(false);
    btnPrecedent->setEnabled(false);

    chkEntier = new QCheckBox(QStringLiteral("Mot e&ntier"), this);

    cadDomaine = new QGroupBox(QStringLiteral("Dans"), this);
    for (const DescriptionType* t : typesRecherche())
        optTypes.emplace_back(t->kind(), new QRadioButton(QString::fromUtf8(t->libelleRecherche), cadDomaine));
    optActive = new QRadioButton(QString::fromUtf8("&Fenêtre active"), cadDomaine);
    optToutes = new QRadioButton(QString::fromUtf8("&Toutes les Fenêtres"), cadDomaine);

    // The dialog's own size, widened where the font on screen needs more room than its
    // captions had: no caption is cut.
    auto largeur = [](std::initializer_list<QWidget*> controles, int minimum) {
        int l = minimum;
        for (QWidget* c : controles) l = std::max(l, c->sizeHint().width());
        return l;
    };
    // The left column is at least 170 pixels, widened to the widest type option.
    int colonneGauche = 170;
    for (const auto& [kind, option] : optTypes) colonneGauche = std::max(colonneGauche, option->sizeHint().width());
    // Three kinds fit in the frame; each further one makes it and the dialog a line taller.
    const int lignesEnPlus = std::max(0, int(optTypes.size()) - 3) * ECART_OPTIONS;
    const int colonneDroite = largeur({optActive, optToutes}, 120);
    const int xDroite = 8 + colonneGauche + 12;
    const int largeurCadre = std::max(324, xDroite + colonneDroite + 8);
    const int largeurBouton = largeur({btnSuivant, btnPrecedent, btnAnnuler}, 85);
    const int xBoutons = std::max(340, 8 + largeurCadre + 8);
    // The dialog is at least 433 pixels wide, or wider when the buttons end further right.
    setFixedSize(std::max(LARGEUR_DIALOGUE, xBoutons + largeurBouton + 8), HAUTEUR_DIALOGUE + lignesEnPlus);

    const int largeurLibelle = largeur({Label1}, 72);
    Label1->setGeometry(8, 12, largeurLibelle, 20);
    // The text box runs from 12 pixels after the label to 12 pixels before the buttons.
    ediRechercher->setGeometry(12 + largeurLibelle, 10, xBoutons - 12 - (12 + largeurLibelle), 22);
    btnSuivant->setGeometry(xBoutons, 8, largeurBouton, 25);
    btnPrecedent->setGeometry(xBoutons, 38, largeurBouton, 25);
    btnAnnuler->setGeometry(xBoutons, 68, largeurBouton, 25);
    chkEntier->setGeometry(8, 44, largeur({chkEntier}, 150), 20);
    cadDomaine->setGeometry(8, 70, largeurCadre, 100 + lignesEnPlus);
    for (std::size_t i = 0; i < optTypes.size(); ++i)
        optTypes[i].second->setGeometry(8, 18 + int(i) * ECART_OPTIONS, colonneGauche, 20);
    optActive->setGeometry(xDroite, 18, colonneDroite, 20);
    optToutes->setGeometry(xDroite, 44, colonneDroite, 20);
    // Type options start disabled; Form_Load enables those with open windows.
    for (const auto& [kind, option] : optTypes) option->setEnabled(false);
    optActive->setChecked(true);

    // Any change to the text restarts the search and disables "Précédent", since the earlier
    // matches no longer apply.
    connect(ediRechercher, &QLineEdit::textChanged, this, [this](const QString& texte) {
        btnSuivant->setEnabled(!texte.isEmpty());
        btnSuivant->setDefault(!texte.isEmpty());
        btnPrecedent->setEnabled(false);
        pas.recommencer();
    });
    connect(chkEntier, &QCheckBox::clicked, this, [this] {
        pas.recommencer();
        btnPrecedent->setEnabled(false);
    });
    QList<QRadioButton*> options{optActive, optToutes};
    for (const auto& [kind, option] : optTypes) options << option;
    for (QRadioButton* o : options) {
        connect(o, &QRadioButton::clicked, this, [this] {
            // A new scope is only flagged here; pas takes it into account at its next search.
            pas.bModifierDomaine = true;
            btnPrecedent->setEnabled(false);
        });
    }
    connect(btnSuivant, &QPushButton::clicked, this, [this] { btnSuivant_Click(); });
    connect(btnPrecedent, &QPushButton::clicked, this, [this] { btnPrecedent_Click(); });
    connect(btnAnnuler, &QPushButton::clicked, this, [this] { close(); });
}

QRadioButton* dlgRechercher::optionType(DocumentKind kind) const {
    for (const auto& [k, option] : optTypes)
        if (k == kind) return option;
    return nullptr;
}

// A type option is enabled only when at least one window of that kind is open.
void dlgRechercher::activerOptionsTypes() {
    for (const auto& [kind, option] : optTypes) option->setEnabled(false);
    for (DocumentOuvert* f : fenetresOuvertes())
        if (QRadioButton* option = optionType(f->kind())) option->setEnabled(true);
}

void dlgRechercher::selectionner(QRadioButton* option) {
    if (option) option->setChecked(true);
}

// Exclusivity is lifted for a moment so the checked option can be left with none checked.
void dlgRechercher::deselectionner(QRadioButton* option) {
    if (!option) return;
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

void dlgRechercher::Form_Load() {
    proteger("Form_Load", [this] {
        SYS_Centrer(this);
        const QList<DocumentOuvert*> fenetres = fenetresOuvertes();
        activerOptionsTypes();
        ServicesCadre* cadre = servicesCadre();
        DocumentOuvert* courante = cadre ? cadre->documentCourant() : nullptr;
        // With several windows not allowed and one window to use, the scope is locked to that
        // window's kind.
        if (!parametres().gbPresenceMultiFenetres && (courante || fenetres.size() == 1)) {
            DocumentOuvert* seule = courante ? courante : fenetres.front();
            for (const auto& [kind, option] : optTypes) option->setEnabled(kind == seule->kind());
            selectionner(optionType(seule->kind()));
            optToutes->setEnabled(false);
            optActive->setEnabled(false);
        }
        // A single open window fixes the scope to its kind, whichever mode is set.
        if (fenetres.size() == 1) {
            optToutes->setEnabled(false);
            optActive->setEnabled(false);
            selectionner(optionType(fenetres.front()->kind()));
        }
        // With no window open, nothing is selected and neither window scope can be chosen.
        if (fenetres.isEmpty()) {
            optToutes->setEnabled(false);
            deselectionner(optActive);
            optActive->setEnabled(false);
        }
        pas.modifierDomaine();
        bRechercheOuverte = true;
    });
}

// Brings the options back in line with the windows now open. A checked type with no window left
// falls back to the active window, and with no searchable kind open every scope is cleared and
// disabled.
bool dlgRechercher::InitialiserRecherche() {
    return proteger("InitialiserRecherche", false, [this] {
        pas.modifierDomaine();
        fenetresTable_.clear();
        btnPrecedent->setEnabled(false);
        if (!optActive->isEnabled()) {
            optToutes->setEnabled(true);
            optActive->setEnabled(true);
            selectionner(optActive);
        }
        activerOptionsTypes();
        bool unType = false;
        for (const auto& [kind, option] : optTypes) {
            if (option->isChecked() && !option->isEnabled()) selectionner(optActive);
            unType = unType || option->isEnabled();
        }
        optToutes->setEnabled(unType);
        if (!unType) {
            if (optToutes->isChecked()) deselectionner(optToutes);
            deselectionner(optActive);
            optActive->setEnabled(false);
        }
        // "Suivant" needs both text and an enabled active-window scope.
        btnSuivant->setEnabled(!ediRechercher->text().isEmpty() && optActive->isEnabled());
        return true;
    });
}

void dlgRechercher::construireTable(TableauRecherche& tab) {
    fenetresTable_.clear();
    const QList<DocumentOuvert*> fenetres = fenetresOuvertes();
    // Position 0 stays empty; window i of the list is at i + 1, the index given to
    // CreerTableauRecherche.
    fenetresTable_.append(QPointer<QWidget>());  // position 0: the frame
    for (DocumentOuvert* f : fenetres) fenetresTable_.append(QPointer<QWidget>(f->fenetre()));
    ServicesCadre* cadre = servicesCadre();
    DocumentOuvert* courante = cadre ? cadre->documentCourant() : nullptr;
    for (qsizetype i = 0; i < fenetres.size(); ++i) {
        DocumentOuvert* f = fenetres[i];
        // A window that is not loaded adds nothing but still holds its position, so indices stay
        // aligned.
        if (!f->charge()) continue;
        // The checks run in order and each checked one decides: "Toutes" takes every window,
        // "Fenêtre active" only the current one, a type only windows of that kind.
        bool prise = optToutes->isChecked();
        if (optActive->isChecked()) prise = f == courante;
        for (const auto& [kind, option] : optTypes)
            if (option->isChecked()) prise = f->kind() == kind;
        const CapaciteRecherche* recherche = f->document().recherche();
        if (prise && recherche) recherche->CreerTableauRecherche(tab, static_cast<std::int32_t>(i + 1));
    }
}

bool dlgRechercher::montrer(std::int32_t k) {
    const ElementRecherche& e = pas.element(k);
    // A match whose window index falls outside the table shows nothing.
    if (e.nIndiceFen < 1 || e.nIndiceFen >= fenetresTable_.size()) return false;
    QWidget* w = fenetresTable_[e.nIndiceFen].data();
    // A window closed since the table was built leaves a null pointer, so the cast fails and
    // nothing is shown.
    auto* f = dynamic_cast<DocumentOuvert*>(w);
    if (!f) return false;
    std::optional<QPoint> ecran;
    // Set around the focus change so that activations it causes leave the search as it is.
    g_enPointage = true;
    protegerEnSilence([&] {
        w->setFocus();
        ecran = f->PointerSurRechercher(e.strType, e.nIndiceElt);
    });
    g_enPointage = false;
    // The dialog moves only when the window returned a screen point; it is raised in either case.
    if (ecran) placerPres(*ecran, f->contourDernierRecherche());
    raise();
    activateWindow();
    return ecran.has_value();
}

// A pure function of its arguments. Example at 96 dots an inch (15 twips a pixel) on a 1920-pixel
// screen: a pointer 100 pixels in gives 2000 twips, since 2000 + 433 × 15 fits in 28800; 2000 / 15
// places the left edge 133 pixels in, while the top, 1500 twips, stays at 100 pixels.
QPoint dlgRechercher::placeAupres(QPoint pointeur, QRect contour, QSize taille, QRect ecran, double pppX,
                                  double pppY) {
    // The place in twips, as the dialog's own sizes are given, converted at the screen's
    // resolution: the left edge at 20 twips a pixel of the pointer's distance from the screen's
    // edge (its distance in twips where that leaves no room on the right), the top edge at 15
    // twips a pixel of it (its distance in twips where 20 would leave no room below).
    const double twipsX = 1440.0 / (pppX > 0 ? pppX : 96.0);
    const double twipsY = 1440.0 / (pppY > 0 ? pppY : 96.0);
    const double px = pointeur.x() - ecran.left(), py = pointeur.y() - ecran.top();
    const double gaucheTw =
        px * 20.0 + taille.width() * twipsX > ecran.width() * twipsX ? px : px * 20.0;
    const double hautTw =
        py * 20.0 + taille.height() * twipsY > ecran.height() * twipsY ? py : py * 15.0;
    const QPoint regle(ecran.left() + versEntier32(gaucheTw / twipsX), ecran.top() + versEntier32(hautTw / twipsY));

    // Kept on the screen (from its top-left corner when the dialog is larger).
    auto surEcran = [&](QPoint p) {
        const int x = std::max(ecran.left(), std::min(p.x(), ecran.right() + 1 - taille.width()));
        const int y = std::max(ecran.top(), std::min(p.y(), ecran.bottom() + 1 - taille.height()));
        return QPoint(x, y);
    };
    // What must stay in sight: the element and the pointer, with a little room around them.
    constexpr int MARGE = 8;
    const QRect pointe(pointeur, QSize(1, 1));
    const QRect element = (contour.isValid() ? contour.united(pointe) : pointe).adjusted(-MARGE, -MARGE, MARGE, MARGE);
    const QPoint candidats[] = {
        surEcran(regle),
        surEcran({element.right() + 1, regle.y()}),
        surEcran({element.left() - taille.width(), regle.y()}),
        surEcran({regle.x(), element.bottom() + 1}),
        surEcran({regle.x(), element.top() - taille.height()}),
    };
    // The first candidate that leaves the element and margin uncovered wins: the ruled place, then
    // right, left, below and above.
    for (const QPoint& c : candidats)
        if (!QRect(c, taille).intersects(element)) return c;
    // No room anywhere beside it: the pointer stays free, and as much of the element as can be.
    const QRect autourPointeur = pointe.adjusted(-MARGE, -MARGE, MARGE, MARGE);
    std::optional<QPoint> meilleur;
    long long moindre = 0;
    // Candidates covering the pointer are skipped; the one covering the least of the element wins,
    // or the ruled place when all cover the pointer.
    for (const QPoint& c : candidats) {
        const QRect r(c, taille);
        if (r.intersects(autourPointeur)) continue;
        const QRect commun = r.intersected(element);
        const long long surface = (long long)commun.width() * commun.height();
        if (!meilleur || surface < moindre) {
            meilleur = c;
            moindre = surface;
        }
    }
    return meilleur.value_or(candidats[0]);
}

void dlgRechercher::placerPres(QPoint ecran, QRect contour) {
    QScreen* ecranQt = QGuiApplication::screenAt(ecran);
    if (!ecranQt) ecranQt = QGuiApplication::primaryScreen();
    // Without any screen, a 65536-pixel square at 96 dots an inch is used.
    const QRect zone = ecranQt ? ecranQt->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
    const double pppX = ecranQt ? ecranQt->logicalDotsPerInchX() : 96.0;
    const double pppY = ecranQt ? ecranQt->logicalDotsPerInchY() : 96.0;
    // The frame size, title bar included, is used so the whole window stays clear of the element.
    move(placeAupres(ecran, contour, frameGeometry().size(), zone, pppX, pppY));
}

// Brings the dialog back after a message, with the focus in the search text.
void dlgRechercher::reprendreLaMain() {
    show();
    raise();
    activateWindow();
    ediRechercher->setFocus(Qt::OtherFocusReason);
}

void dlgRechercher::btnSuivant_Click() {
    proteger("btnSuivant_Click", [this] {
        const std::string texte = ediRechercher->text().toStdString();
        // pas builds the table through construireTable only when it needs one.
        const ResultatRecherche issue =
            pas.suivant(texte, chkEntier->isChecked(), [this](TableauRecherche& tab) { construireTable(tab); });
        if (issue == ResultatRecherche::Trouve) {
            montrer(pas.derniereTrouvee());
            btnPrecedent->setEnabled(true);
            return;
        }
        // The dialog is hidden while the message is up, then shown again by reprendreLaMain.
        hide();
        if (ServicesCadre* cadre = servicesCadre())
            if (DocumentOuvert* courante = cadre->documentCourant()) courante->fenetre()->update();
        if (issue == ResultatRecherche::Parcourue) {
            afficherBoite(TITRE_AVERTISSEMENT, MESSAGE_PARCOURUE, StyleBoite::IconeExclamation);
            // After a full pass, "Précédent" stays available to walk back through the matches.
            btnPrecedent->setEnabled(true);
        } else {
            afficherBoite(TITRE_AVERTISSEMENT, MESSAGE_INTROUVABLE, StyleBoite::IconeExclamation);
        }
        reprendreLaMain();
    });
}

void dlgRechercher::btnPrecedent_Click() {
    proteger("btnPrecedent_Click", [this] {
        const std::string texte = ediRechercher->text().toStdString();
        const ResultatRecherche issue = pas.precedent(texte, chkEntier->isChecked());
        if (issue == ResultatRecherche::Trouve) {
            montrer(pas.derniereTrouvee());
            return;
        }
        // Any outcome other than a match is reported as a completed pass.
        afficherBoite(TITRE_AVERTISSEMENT, MESSAGE_PARCOURUE, StyleBoite::IconeExclamation);
        reprendreLaMain();
    });
}

void dlgRechercher::done(int resultat) {
    bRechercheOuverte = false;
    QDialog::done(resultat);
    // close follows so that ending through done goes through closeEvent as a user close does.
    close();
}

void dlgRechercher::closeEvent(QCloseEvent* evenement) {
    // Cleared before the base handling, so the flag is down once the close goes ahead.
    bRechercheOuverte = false;
    QDialog::closeEvent(evenement);
}

}  // namespace orv
