/*
 * Builds the three display-settings dialogs from positions in twips, converted with the screen's
 * logical DPI. Each box and option is wired to the dialog's ReglageAffichage. remplir must run
 * before exec: it opens the setting and checks the boxes under bChargement, so their signals only
 * update the options and enable OK. Later clicks apply each change at once to every open window of
 * the kind and repaint those windows. OK, Annuler or closing ends the dialog, and termine_ keeps
 * the ending from running twice.
 */
#include "dialogues/fenetres/dlgParametres.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "app/Messages.h"
#include "app/fenetres/BoitesMessage.h"
#include "view/fenetres/FenetreDocument.h"
#include "view/fenetres/ServicesCadre.h"

namespace orv {

namespace {
// Sizes of the controls, in twips.
constexpr int HAUTEUR_CASE = 255;
constexpr int LARGEUR_BOUTON = 1095;
constexpr int HAUTEUR_BOUTON = 375;
constexpr int LARGEUR_CADRE = 3000;
constexpr int HAUTEUR_CADRE = 1080;
constexpr int ECART_OPTIONS = 270;
}  // namespace

dlgParametres::dlgParametres(DocumentKind kind, const QString& legende, int largeur, int hauteur, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      reglage(kind),
      largeurTwips_(largeur) {
    setWindowTitle(legende);
    setModal(true);
    setFixedSize(pixelsX(largeur), pixelsY(hauteur));
}

dlgParametres::~dlgParametres() = default;

// 1440 twips make an inch. For example, 1095 twips at 96 dpi give lround(73.0) = 73 px.
int dlgParametres::pixelsX(int twips) const { return int(std::lround(twips * logicalDpiX() / 1440.0)); }
int dlgParametres::pixelsY(int twips) const { return int(std::lround(twips * logicalDpiY() / 1440.0)); }

QCheckBox* dlgParametres::ajouterCase(const char* nom, const char* texte, int gauche, int haut,
                                      ControleAffichage controle) {
    auto* c = new QCheckBox(QString::fromUtf8(texte), this);
    c->setObjectName(QString::fromUtf8(nom));
    // The box is as wide as the dialog minus the same margin on each side.
    c->setGeometry(pixelsX(gauche), pixelsY(haut), pixelsX(largeurTwips_ - 2 * gauche), pixelsY(HAUTEUR_CASE));
    connect(c, &QCheckBox::toggled, this, [this, controle] { chkAppliquer_Click(controle); });
    return c;
}

void dlgParametres::ajouterOptions(int gauche, int haut) {
    FramOptions = new QGroupBox(QStringLiteral("Options"), this);
    FramOptions->setObjectName(QStringLiteral("FramOptions"));
    FramOptions->setGeometry(pixelsX(gauche), pixelsY(haut), pixelsX(LARGEUR_CADRE), pixelsY(HAUTEUR_CADRE));
    // The frame and its options start disabled, and AfficherOption enables them.
    FramOptions->setEnabled(false);
    const struct {
        QRadioButton** option;
        const char* nom;
        const char* texte;
        ContenuLiens contenu;
    } options[] = {{&OptRef, "OptRef", "Référence", ContenuLiens::References},
                   {&OptLibel, "OptLibel", "Libellé", ContenuLiens::Libelles},
                   {&OptRefLibel, "OptRefLibel", "Référence + Libellé", ContenuLiens::ReferencesLibelles}};
    // Positions are in twips inside the frame. The options sit at y = 240, 510 and 780.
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
    // Auto-default is off for both buttons, so only the tree dialog's choice decides whether OK is
    // the default button. OK stays disabled until something changes.
    btnOK->setAutoDefault(false);
    btnAnnuler->setAutoDefault(false);
    btnOK->setDefault(okParDefaut);
    btnOK->setEnabled(false);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(btnAnnuler, &QPushButton::clicked, this, [this] { btnAnnuler_Click(); });
}

// ---- The three dialogs -------------------------------------------------------------------------

dlgParametresArbre::dlgParametresArbre(QWidget* parent)
    : dlgParametres(DocumentKind::ABF, QStringLiteral("Paramètres Arbre Fonctionnel"), 4185, 3225, parent) {
    setObjectName(QStringLiteral("dlgParametresArbre"));
    chkAppliquerRateau = ajouterCase("chkAppliquerRateau", "Affichage en rateau", 120, 120, ControleAffichage::Rateau);
    ChkAppliquerCoordonnees = ajouterCase("ChkAppliquerCoordonnees", "Affichage des coordonnées", 120, 480,
                                          ControleAffichage::Coordonnees);
    chkAppliquerReferences =
        ajouterCase("chkAppliquerReferences", "Affichage des liens", 120, 840, ControleAffichage::Liens);
    ajouterOptions(360, 1200);
    chkAppliquerArchitecture = ajouterCase("chkAppliquerArchitecture", "Sauvegarde de l'architecture de l'arbre", 120,
                                           2400, ControleAffichage::Architecture);
    ajouterBoutons(2760, false);
}

dlgParametresDiagramme::dlgParametresDiagramme(QWidget* parent)
    : dlgParametres(DocumentKind::DGE, QStringLiteral("Paramètres Diagramme"), 4200, 2985, parent) {
    setObjectName(QStringLiteral("dlgParametresDiagramme"));
    ChkAppliquerCoordonnees = ajouterCase("ChkAppliquerCoordonnees", "Affichage des coordonnées ", 120, 120,
                                          ControleAffichage::Coordonnees);
    chkAppliquerGrille =
        ajouterCase("chkAppliquerGrille", "Affichage de la grille ", 120, 480, ControleAffichage::Grille);
    chkAppliquerReferences =
        ajouterCase("chkAppliquerReferences", "Affichage des liens", 120, 840, ControleAffichage::Liens);
    ajouterOptions(360, 1200);
    ajouterBoutons(2520, true);
}

dlgParametresLogigramme::dlgParametresLogigramme(QWidget* parent)
    : dlgParametres(DocumentKind::LGM, QStringLiteral("Paramètres Logigramme"), 4170, 2985, parent) {
    setObjectName(QStringLiteral("dlgParametresLogigramme"));
    ChkAppliquerCoordonnees = ajouterCase("ChkAppliquerCoordonnees", "Affichage des coordonnées ", 120, 120,
                                          ControleAffichage::Coordonnees);
    chkAppliquerGrille =
        ajouterCase("chkAppliquerGrille", "Affichage de la grille ", 120, 480, ControleAffichage::Grille);
    chkAppliquerReferences =
        ajouterCase("chkAppliquerReferences", "Affichage des liens", 120, 840, ControleAffichage::Liens);
    ajouterOptions(360, 1200);
    ajouterBoutons(2520, true);
}

// LGM, and any value the switch does not list, gives the logigram dialog.
std::unique_ptr<dlgParametres> creerDialogueParametres(DocumentKind kind, QWidget* parent) {
    switch (kind) {
        case DocumentKind::ABF: return std::make_unique<dlgParametresArbre>(parent);
        case DocumentKind::DGE: return std::make_unique<dlgParametresDiagramme>(parent);
        case DocumentKind::LGM: break;
    }
    return std::make_unique<dlgParametresLogigramme>(parent);
}

// ---- Filling -------------------------------------------------------------------------------------

QCheckBox* dlgParametres::caseDe(ControleAffichage controle) const {
    // Architecture and any unlisted control give chkAppliquerArchitecture, which only the tree
    // dialog creates. Callers test the result for null.
    switch (controle) {
        case ControleAffichage::Coordonnees: return ChkAppliquerCoordonnees;
        case ControleAffichage::Grille: return chkAppliquerGrille;
        case ControleAffichage::Liens: return chkAppliquerReferences;
        case ControleAffichage::Rateau: return chkAppliquerRateau;
        case ControleAffichage::Architecture: break;
    }
    return chkAppliquerArchitecture;
}

QRadioButton* dlgParametres::optionDe(ContenuLiens contenu) const {
    switch (contenu) {
        case ContenuLiens::References: return OptRef;
        case ContenuLiens::Libelles: return OptLibel;
        case ContenuLiens::ReferencesLibelles: return OptRefLibel;
        case ContenuLiens::Aucun: break;
    }
    return nullptr;
}

// bChargement is raised before any box is checked, so the toggled handlers skip the documents and
// the file. OK is disabled again at the end because those handlers enable it.
void dlgParametres::remplir(FenetreDocument& fenetre) {
    fenetre_ = &fenetre;
    reglage.bChargement = true;
    const DrapeauxAffichage defauts = reglage.ouvrir(fenetre.document().drapeauxAffichage());
    for (ControleAffichage c : {ControleAffichage::Coordonnees, ControleAffichage::Grille, ControleAffichage::Rateau,
                                ControleAffichage::Architecture}) {
        DrapeauxAffichage d = defauts;
        if (QCheckBox* caseControle = caseDe(c)) caseControle->setChecked(drapeau(d, c));
    }
    // Checking the links box also runs its handler, which enables the options. AfficherOption then
    // picks the option from the kind's defaults.
    if (defauts.bPresenceLiens) {
        chkAppliquerReferences->setChecked(true);
        AfficherOption();
    } else {
        chkAppliquerReferences->setChecked(false);
    }
    reglage.bChargement = false;
    btnOK->setEnabled(false);
}

void dlgParametres::AfficherOption() {
    FramOptions->setEnabled(true);
    for (QRadioButton* o : {OptRef, OptLibel, OptRefLibel}) o->setEnabled(true);
    // The option is read from the application-wide defaults of the kind. Checking it fires
    // opt_Click, which under bChargement only enables OK.
    if (QRadioButton* o = optionDe(contenu(defautsAffichage(kind(), parametres())))) o->setChecked(true);
}

void dlgParametres::EffacerOption() {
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

std::vector<FenetreDocument*> dlgParametres::fenetresDuType() const {
    // With a frame, the result holds every document window whose Tag maps to this kind; windows
    // with unknown tags are skipped. Without a frame, it holds only the window given to remplir.
    std::vector<FenetreDocument*> fenetres;
    if (ServicesCadre* cadre = servicesCadre()) {
        for (FenetreDocument* f : cadre->fenetresDocument()) {
            const DescriptionType* type = typeParTag(f->Tag().toStdString());
            if (type && type->kind == kind()) fenetres.push_back(f);
        }
    } else if (fenetre_) {
        fenetres.push_back(fenetre_);  // a lone window
    }
    return fenetres;
}

std::vector<DocumentVue*> dlgParametres::documentsDuType() const {
    std::vector<DocumentVue*> documents;
    for (FenetreDocument* f : fenetresDuType()) documents.push_back(&f->document());
    return documents;
}

void dlgParametres::repeindre(const std::vector<FenetreDocument*>& fenetres) const {
    for (FenetreDocument* f : fenetres) f->redessinerDocument();
}

// The options follow the links box even while loading, and OK is enabled. Only a change the user
// makes reaches the documents and the file.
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
    const std::vector<FenetreDocument*> fenetres = fenetresDuType();
    std::vector<DocumentVue*> documents;
    for (FenetreDocument* f : fenetres) documents.push_back(&f->document());
    reglage.cocher(controle, coche, documents);
    // The architecture changes nothing that is drawn.
    if (controle != ControleAffichage::Architecture) repeindre(fenetres);
}

// Reached only for an option that has just become checked.
void dlgParametres::opt_Click(ContenuLiens contenu) {
    btnOK->setEnabled(true);
    if (reglage.bChargement) return;
    const std::vector<FenetreDocument*> fenetres = fenetresDuType();
    std::vector<DocumentVue*> documents;
    for (FenetreDocument* f : fenetres) documents.push_back(&f->document());
    reglage.choisir(contenu, documents);
    repeindre(fenetres);
}

// Only the current window, or the one the dialog was filled from, is redrawn, because every change
// was repainted when it was made.
void dlgParametres::btnOK_Click() {
    if (termine_) return;
    termine_ = true;
    reglage.valider();
    FenetreDocument* courant = nullptr;
    if (ServicesCadre* cadre = servicesCadre()) courant = cadre->fenDocumentCourant();
    if (!courant) courant = fenetre_;
    if (courant) courant->redessinerDocument();
    QDialog::accept();
}

// The documents take their flags back before the dialog closes, and the repaint follows.
void dlgParametres::btnAnnuler_Click() {
    if (termine_) return;
    termine_ = true;
    const std::vector<FenetreDocument*> fenetres = fenetresDuType();
    std::vector<DocumentVue*> documents;
    for (FenetreDocument* f : fenetres) documents.push_back(&f->document());
    reglage.annuler(documents);
    QDialog::reject();
    // Every window whose flags came back is drawn again, the current one among them.
    repeindre(fenetres);
}

// Escape and the close button go through Annuler, so closing the window counts as cancelling.
void dlgParametres::reject() { btnAnnuler_Click(); }

bool etablirParametres(FenetreDocument& fenetre) {
    // The dialog has the window as its parent and is destroyed when this function returns. The
    // result is true whichever button ends it.
    std::unique_ptr<dlgParametres> dialogue = creerDialogueParametres(fenetre.kind(), &fenetre);
    dialogue->remplir(fenetre);
    SYS_Centrer(dialogue.get());
    dialogue->exec();
    return true;
}

}  // namespace orv
