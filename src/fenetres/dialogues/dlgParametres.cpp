/*
 * Builds and runs the display parameters dialog of one document kind from the kind's description.
 * The constructor creates a check box per described case, an options frame after the links case,
 * and OK/Annuler, all placed in twips. remplir loads the opening window's flags with
 * reglage.bChargement set, so the handlers only enable OK while the controls are being set. After
 * that, each click is applied at once through reglage to every open document of the kind, and OK
 * validates while Annuler (also Escape and the close box) restores. etablirParametres creates,
 * fills, centres and runs it modally.
 */
#include "fenetres/dialogues/dlgParametres.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "app/Messages.h"
#include "fenetres/base/BoitesMessage.h"
#include "fenetres/base/DocumentOuvert.h"
#include "view/DocumentVue.h"
#include "fenetres/base/ServicesCadre.h"

namespace orv {

namespace {
// Sizes of the controls, in twips.
constexpr int HAUTEUR_CASE = 255;
// Width and height of OK and Annuler.
constexpr int LARGEUR_BOUTON = 1095;
constexpr int HAUTEUR_BOUTON = 375;
// Size of the options frame.
constexpr int LARGEUR_CADRE = 3000;
constexpr int HAUTEUR_CADRE = 1080;
// Vertical step between the option buttons: 240, 510 and 780 twips from the frame's top.
constexpr int ECART_OPTIONS = 270;
}  // namespace

dlgParametres::dlgParametres(DocumentKind kind, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      reglage(kind) {
    // Every caption, size and case comes from the kind's description, so kinds differ only by
    // their data.
    const DialogueParametres& d = descriptionType(kind).parametres;
    largeurTwips_ = d.largeur;
    setObjectName(QString::fromUtf8(d.nom));
    setWindowTitle(QString::fromUtf8(d.legende));
    setModal(true);
    setFixedSize(pixelsX(d.largeur), pixelsY(d.hauteur));
    for (const CaseParametre& c : d.cases) {
        QCheckBox* caseControle = ajouterCase(c);
        // A case whose control the kind does not describe leaves its member pointer null.
        if (c.controle == ControleAffichage::Coordonnees) ChkAppliquerCoordonnees = caseControle;
        if (c.controle == ControleAffichage::Grille) chkAppliquerGrille = caseControle;
        if (c.controle == ControleAffichage::Liens) {
            chkAppliquerReferences = caseControle;
            // The options frame follows the links case at 360 twips from the left, so only kinds
            // with that case get options.
            ajouterOptions(360, d.hautOptions);
        }
    }
    // The buttons are made last and OK starts disabled until something changes.
    ajouterBoutons(d.hautBoutons, d.okParDefaut);
}

dlgParametres::~dlgParametres() = default;

// Twips to pixels, rounded. Example: 1095 twips at 96 dots an inch is 1095 × 96 / 1440 = 73
// pixels.
int dlgParametres::pixelsX(int twips) const { return int(std::lround(twips * logicalDpiX() / 1440.0)); }
int dlgParametres::pixelsY(int twips) const { return int(std::lround(twips * logicalDpiY() / 1440.0)); }

QCheckBox* dlgParametres::ajouterCase(const CaseParametre& description) {
    constexpr int gauche = 120;
    auto* c = new QCheckBox(QString::fromUtf8(description.texte), this);
    c->setObjectName(QString::fromUtf8(description.nom));
    // The box spans the dialog's width less 120 twips on each side.
    c->setGeometry(pixelsX(gauche), pixelsY(description.haut), pixelsX(largeurTwips_ - 2 * gauche),
                   pixelsY(HAUTEUR_CASE));
    const ControleAffichage controle = description.controle;
    // toggled also fires when code calls setChecked, so loading relies on reglage.bChargement to
    // keep those calls from being applied.
    connect(c, &QCheckBox::toggled, this, [this, controle] { chkAppliquer_Click(controle); });
    cases_.emplace_back(controle, c);
    return c;
}

void dlgParametres::ajouterOptions(int gauche, int haut) {
    // The frame and its options start disabled; only a checked links case enables them.
    FramOptions = new QGroupBox(QStringLiteral("Options"), this);
    FramOptions->setObjectName(QStringLiteral("FramOptions"));
    FramOptions->setGeometry(pixelsX(gauche), pixelsY(haut), pixelsX(LARGEUR_CADRE), pixelsY(HAUTEUR_CADRE));
    FramOptions->setEnabled(false);
    const struct {
        QRadioButton** option;
        const char* nom;
        const char* texte;
        ContenuLiens contenu;
    } options[] = {{&OptRef, "OptRef", "Référence", ContenuLiens::References},
                   {&OptLibel, "OptLibel", "Libellé", ContenuLiens::Libelles},
                   {&OptRefLibel, "OptRefLibel", "Référence + Libellé", ContenuLiens::ReferencesLibelles}};
    int y = 240;
    for (const auto& o : options) {
        auto* r = new QRadioButton(QString::fromUtf8(o.texte), FramOptions);
        r->setObjectName(QString::fromUtf8(o.nom));
        r->setGeometry(pixelsX(240), pixelsY(y), pixelsX(LARGEUR_CADRE - 360), pixelsY(HAUTEUR_CASE));
        r->setEnabled(false);
        const ContenuLiens c = o.contenu;
        // Selecting an option, by the user or from code, counts as clicking it.
        connect(r, &QRadioButton::toggled, this, [this, c](bool coche) {
            if (coche) opt_Click(c);
        });
        *o.option = r;
        y += ECART_OPTIONS;
    }
}

void dlgParametres::ajouterBoutons(int haut, bool okParDefaut) {
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(pixelsX(1680), pixelsY(haut), pixelsX(LARGEUR_BOUTON), pixelsY(HAUTEUR_BOUTON));
    btnAnnuler = new QPushButton(QStringLiteral("Annuler"), this);
    btnAnnuler->setObjectName(QStringLiteral("btnAnnuler"));
    btnAnnuler->setGeometry(pixelsX(3000), pixelsY(haut), pixelsX(LARGEUR_BOUTON), pixelsY(HAUTEUR_BOUTON));
    // With auto-default off, focusing a button does not make it the Enter target; only OK, and
    // only when okParDefaut is set, is default.
    btnOK->setAutoDefault(false);
    btnAnnuler->setAutoDefault(false);
    btnOK->setDefault(okParDefaut);
    btnOK->setEnabled(false);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(btnAnnuler, &QPushButton::clicked, this, [this] { btnAnnuler_Click(); });
}

std::unique_ptr<dlgParametres> creerDialogueParametres(DocumentKind kind, QWidget* parent) {
    return std::make_unique<dlgParametres>(kind, parent);
}

// ---- Filling -------------------------------------------------------------------------------------

QCheckBox* dlgParametres::caseDe(ControleAffichage controle) const {
    for (const auto& [c, caseControle] : cases_)
        if (c == controle) return caseControle;
    return nullptr;
}

QRadioButton* dlgParametres::optionDe(ContenuLiens contenu) const {
    switch (contenu) {
        case ContenuLiens::References: return OptRef;
        case ContenuLiens::Libelles: return OptLibel;
        case ContenuLiens::ReferencesLibelles: return OptRefLibel;
        // No button stands for Aucun, so callers get null and select nothing.
        case ContenuLiens::Aucun: break;
    }
    return nullptr;
}

void dlgParametres::remplir(DocumentOuvert& fenetre) {
    fenetre_ = fenetre.fenetre();
    document_ = &fenetre;
    // Set during filling, so the toggles below only enable OK and apply nothing; it is cleared
    // afterwards and OK disabled again.
    reglage.bChargement = true;
    const DrapeauxAffichage defauts = reglage.ouvrir(fenetre.document().drapeauxAffichage());
    for (const auto& [c, caseControle] : cases_)
        if (c != ControleAffichage::Liens) caseControle->setChecked(drapeau(defauts, c));
    if (!chkAppliquerReferences) {
        // A kind without reference annotations.
    } else if (defauts.bPresenceLiens) {
        chkAppliquerReferences->setChecked(true);
        // The options are enabled and the default option is selected, which reaches opt_Click
        // while loading is still flagged.
        AfficherOption();
    } else {
        chkAppliquerReferences->setChecked(false);
    }
    reglage.bChargement = false;
    btnOK->setEnabled(false);
}

// The option chosen is the kind's default content under the application parameters, not the
// opening document's current content.
void dlgParametres::AfficherOption() {
    if (!FramOptions) return;
    FramOptions->setEnabled(true);
    for (QRadioButton* o : {OptRef, OptLibel, OptRefLibel}) o->setEnabled(true);
    if (QRadioButton* o = optionDe(contenu(defautsAffichage(kind(), parametres())))) o->setChecked(true);
}

void dlgParametres::EffacerOption() {
    if (!FramOptions) return;
    FramOptions->setEnabled(false);
    for (QRadioButton* o : {OptRef, OptLibel, OptRefLibel}) {
        o->setEnabled(false);
        // An exclusive option cannot be cleared while it is exclusive.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

// ---- Handlers ------------------------------------------------------------------------------------

std::vector<DocumentOuvert*> dlgParametres::fenetresDuType() const {
    // With the frame services present, every open window whose tag resolves to this kind; without
    // them, only the opening window while fenetre_ still lives.
    std::vector<DocumentOuvert*> fenetres;
    if (ServicesCadre* cadre = servicesCadre()) {
        for (DocumentOuvert* f : cadre->documentsOuverts()) {
            const DescriptionType* type = typeParTag(f->Tag().toStdString());
            if (type && type->kind() == kind()) fenetres.push_back(f);
        }
    } else if (fenetre_) {
        fenetres.push_back(document_);  // a lone window
    }
    return fenetres;
}

std::vector<DocumentVue*> dlgParametres::documentsDuType() const {
    std::vector<DocumentVue*> documents;
    for (DocumentOuvert* f : fenetresDuType()) documents.push_back(&f->document());
    return documents;
}

void dlgParametres::repeindre(const std::vector<DocumentOuvert*>& fenetres) const {
    for (DocumentOuvert* f : fenetres) f->redessinerDocument();
}

// Each click updates the options, then enables OK; while loading it stops there, otherwise it
// applies the state to all documents of the kind.
void dlgParametres::chkAppliquer_Click(ControleAffichage controle) {
    QCheckBox* caseControle = caseDe(controle);
    if (!caseControle) return;
    const bool coche = caseControle->isChecked();
    if (controle == ControleAffichage::Liens) {
        if (coche)
            AfficherOption();
        else
            EffacerOption();
    }
    btnOK->setEnabled(true);
    if (reglage.bChargement) return;
    const std::vector<DocumentOuvert*> fenetres = fenetresDuType();
    std::vector<DocumentVue*> documents;
    for (DocumentOuvert* f : fenetres) documents.push_back(&f->document());
    reglage.cocher(controle, coche, documents);
    const CaseParametre* description = nullptr;
    // The last description for the control decides whether the windows are repainted.
    for (const CaseParametre& c : descriptionType(kind()).parametres.cases)
        if (c.controle == controle) description = &c;
    if (description && description->redessine) repeindre(fenetres);
}

// Unlike a case, an option change always repaints every window of the kind.
void dlgParametres::opt_Click(ContenuLiens contenu) {
    btnOK->setEnabled(true);
    if (reglage.bChargement) return;
    const std::vector<DocumentOuvert*> fenetres = fenetresDuType();
    std::vector<DocumentVue*> documents;
    for (DocumentOuvert* f : fenetres) documents.push_back(&f->document());
    reglage.choisir(contenu, documents);
    repeindre(fenetres);
}

void dlgParametres::btnOK_Click() {
    // termine_ makes only the first of OK and Annuler count, so their effects never both run.
    if (termine_) return;
    termine_ = true;
    reglage.valider();
    DocumentOuvert* courant = nullptr;
    // Only the current window, or the opening one when there is no frame, is redrawn after
    // validating.
    if (ServicesCadre* cadre = servicesCadre()) courant = cadre->documentCourant();
    if (!courant && fenetre_) courant = document_;
    if (courant) courant->redessinerDocument();
    QDialog::accept();
}

void dlgParametres::btnAnnuler_Click() {
    if (termine_) return;
    termine_ = true;
    const std::vector<DocumentOuvert*> fenetres = fenetresDuType();
    std::vector<DocumentVue*> documents;
    for (DocumentOuvert* f : fenetres) documents.push_back(&f->document());
    reglage.annuler(documents);
    QDialog::reject();
    // Every window whose flags came back is drawn again, the current one among them.
    repeindre(fenetres);
}

// Escape and the close box go through the same restoring path as Annuler.
void dlgParametres::reject() { btnAnnuler_Click(); }

bool etablirParametres(DocumentOuvert& fenetre) {
    std::unique_ptr<dlgParametres> dialogue = creerDialogueParametres(fenetre.kind(), fenetre.fenetre());
    dialogue->remplir(fenetre);
    SYS_Centrer(dialogue.get());
    // The dialog's result is ignored; it is destroyed when the unique pointer goes out of scope.
    dialogue->exec();
    return true;
}

}  // namespace orv
