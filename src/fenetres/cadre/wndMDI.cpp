/*
 * Runs the main window: a multiple-document area whose sub-windows each hold one document window,
 * a menu bar that swaps between the frame's own menus and those of the active document, and the
 * services the document windows ask of their frame. Every loaded window is kept in one list in
 * load order, with the frame at position 0, which is why the loops over documents start at 1.
 * Opening a file finds its kind, then creerFenetre builds and registers a window, then
 * OuvrirFichier reads the file; a window that fails to read is removed from the list and deleted.
 * A 100 ms timer keeps the cancelled settings and the background in step with the open documents.
 */
#include "fenetres/cadre/wndMDI.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include "app/Messages.h"
#include "app/Parametres.h"
#include "platform/FichierParametres.h"
#include "fenetres/base/BoitesMessage.h"
#include "fenetres/cadre/dlgApropos.h"
#include "view/RegistreTypes.h"
#include "fenetres/document/FenetreDocument.h"

namespace orv {

namespace {

// Set by the constructor. Cleared only by the frame that set it.
wndMDI* frameCourant = nullptr;

// The command line as one path: trimmed, a leading and a trailing double quote dropped. The
// bytes stay as they were given: a file name need not be valid UTF-8.
std::string cheminDeLigneDeCommande(const std::string& ligne) {
    // For `  "/a/b c.x"  ` the spaces are trimmed first, then one quote is dropped from each end,
    // giving `/a/b c.x`. A lone `"` gives an empty path. Only spaces are trimmed, not other white
    // space.
    std::size_t debut = 0, fin = ligne.size();
    while (debut < fin && ligne[debut] == ' ') ++debut;
    while (fin > debut && ligne[fin - 1] == ' ') --fin;
    if (debut < fin && ligne[debut] == '"') ++debut;
    if (fin > debut && ligne[fin - 1] == '"') --fin;
    return ligne.substr(debut, fin - debut);
}

// The system's application-workspace colour (background of an empty frame).
QBrush brosseEspaceTravail() { return QApplication::palette().brush(QPalette::Dark); }

}  // namespace

wndMDI::wndMDI(QWidget* parent) : QMainWindow(parent) {
    // Both pointers are set before anything else, so that windows made during construction already
    // find their frame.
    frameCourant = this;
    installerServicesCadre(this);
    setWindowTitle(QStringLiteral("Orvanne"));
    setProperty("Tag", QString::fromUtf8(TAG_FENETRE_PRINCIPALE));
    zone_ = new QMdiArea(this);
    zone_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    zone_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The workspace colour is the starting background. definirFondBlanc and the timer change it
    // later.
    zone_->setBackground(brosseEspaceTravail());
    setCentralWidget(zone_);
    connect(zone_, &QMdiArea::subWindowActivated, this, &wndMDI::sousFenetreActivee);
    creerMenus();
    // With no active document, the frame's own menus fill the bar.
    afficherMenus(nullptr);
    // The frame takes position 0 of the list. OUT_CompterFenetresDocument, Ouvrir and tempsCouleur
    // all count from 1 because of this.
    fenetres_.append(this);

    timCOLOR_ = new QTimer(this);
    timCOLOR_->setInterval(100);
    connect(timCOLOR_, &QTimer::timeout, this, &wndMDI::tempsCouleur);
    timCOLOR_->start();
    resize(1024, 720);
}

wndMDI::~wndMDI() {
    // The children close while the frame is being destroyed: no more activation handling.
    disconnect(zone_, nullptr, this, nullptr);
    timCOLOR_->stop();
    // The globals are cleared only when they still point to this frame; another frame may have
    // installed itself since.
    if (frameCourant == this) frameCourant = nullptr;
    if (servicesCadre() == this) installerServicesCadre(nullptr);
}

wndMDI* wndMDI::instance() { return frameCourant; }

void wndMDI::creerMenus() {
    auto* fichier = new QMenu(QStringLiteral("&Fichier"), this);
    auto* ouvrir = fichier->addAction(QStringLiteral("&Ouvrir..."));
    ouvrir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(ouvrir, &QAction::triggered, this, [this] {
        // A failure inside Ouvrir is reported under the given name rather than leaving the slot by
        // an exception.
        proteger("mnuFichier_Click", [this] { Ouvrir(); });
    });
    fichier->addSeparator();
    auto* quitter = fichier->addAction(QStringLiteral("&Quitter"));
    // close reaches closeEvent, which ends the event loop.
    connect(quitter, &QAction::triggered, this, [this] { close(); });

    auto* aide = new QMenu(QStringLiteral("&?"), this);
    auto* index = aide->addAction(QStringLiteral("&Index"));
    index->setShortcut(QKeySequence(Qt::Key_F1));
    connect(index, &QAction::triggered, this, [this] { proteger("mnuAide_Click", [this] { ouvrirAide(); }); });
    auto* utiliser = aide->addAction(QStringLiteral("&Utiliser l'aide"));
    connect(utiliser, &QAction::triggered, this, [this] { proteger("mnuAide_Click", [this] { aideSurAide(); }); });
    aide->addSeparator();
    auto* apropos = aide->addAction(QStringLiteral("&A propos..."));
    connect(apropos, &QAction::triggered, this, [this] { proteger("mnuAbout_Click", [this] { aPropos(); }); });

    // Kept so that afficherMenus can put these menus back, and can disable them, when a document's
    // menus take the bar.
    menusCadre_ = {fichier, aide};
}

void wndMDI::afficherMenus(FenetreDocument* fenetre) {
    QMenuBar* barre = menuBar();
    // The bar is cleared and filled again on every activation. The menus themselves are not
    // deleted: the frame's menus are children of the frame.
    barre->clear();
    const QList<QMenu*> menus = fenetre ? fenetre->menus() : menusCadre_;
    for (QMenu* m : menus) barre->addMenu(m);
    // The frame's shortcuts work only while its own menus are shown.
    for (QMenu* m : menusCadre_) m->setEnabled(!fenetre);
}

void wndMDI::chargerAvecLigneDeCommande(const QString& ligneDeCommande) {
    // The text is converted to UTF-8 bytes and goes the same way as a byte command line.
    chargerAvecLigneDeCommande(ligneDeCommande.toStdString());
}

void wndMDI::chargerAvecLigneDeCommande(const std::string& ligneDeCommande) {
    // Each step goes on whatever became of the previous one.
    protegerEnSilence([this] { SYS_Centrer(this); });
    protegerEnSilence([] {
        // The cancelled-settings flag of every extension is cleared before the settings are read.
        for (auto& [extension, affichage] : parametres().affichage) affichage.bParametresAnnules = false;
    });
    protegerEnSilence([] { ChargerParametres(); });
    courant_ = nullptr;

    const std::string chemin = cheminDeLigneDeCommande(ligneDeCommande);
    // An empty path, or one that held only spaces or quotes, leaves ligneDeCommande_ false and
    // opens nothing.
    if (chemin.empty()) return;
    ligneDeCommande_ = true;
    // ouvrirChemin is called with its default for agrandirToujours.
    protegerEnSilence([&] { ouvrirChemin(chemin); });
}

bool wndMDI::ouvrirChemin(const std::string& chemin, bool agrandirToujours) {
    // An unknown kind returns false before any window is made.
    const DescriptionType* type = typeDuChemin(chemin);
    if (!type) return false;

    FenetreDocument* fenetre = creerFenetre(type->kind());
    if (!fenetre) return false;
    // creerFenetre has already put the window in the list, so it is taken out again before being
    // deleted.
    if (!fenetre->OuvrirFichier(chemin)) {
        retirerFenetre(fenetre);
        delete fenetre;
        return false;
    }
    QMdiSubWindow* sous = zone_->addSubWindow(fenetre);
    // Closing the sub-window deletes it, and with it the document window it holds.
    sous->setAttribute(Qt::WA_DeleteOnClose);
    courant_ = fenetre;
    // The new window is already counted here, so the first document gives 1 and opens maximised.
    if (agrandirToujours || OUT_CompterFenetresDocument() == 1)
        sous->showMaximized();
    else
        sous->show();
    zone_->setActiveSubWindow(sous);
    for (int i : {2, 1, 6, 7}) fenetre->afficherElementFichier(i, false);
    return true;
}

bool wndMDI::ouvrirDocument(const std::string& chemin) {
    return proteger("ouvrirDocument", false, [&]() -> bool {
        const DescriptionType* type = typeDuChemin(chemin);
        if (!type) return false;
        // The same file, whatever path its window was opened by.
        const QString canonique = QFileInfo(QFile::decodeName(QByteArray::fromStdString(chemin))).canonicalFilePath();
        for (FenetreDocument* doc : fenetresDocument()) {
            if (doc->Tag() != QString::fromUtf8(type->tag)) continue;
            // For example, "/d/../d/f.x" and "/d/f.x" name the same file, so the open window is
            // brought forward instead of a second one being made.
            const bool meme = doc->strNomFichier == chemin ||
                              (!canonique.isEmpty() &&
                               QFileInfo(QFile::decodeName(QByteArray::fromStdString(doc->strNomFichier)))
                                       .canonicalFilePath() == canonique);
            if (!meme) continue;
            if (QMdiSubWindow* sous = sousFenetre(doc)) {
                if (sous->isMinimized()) sous->showNormal();
                zone_->setActiveSubWindow(sous);
            }
            doc->setFocus();
            // True when a window already showing the file was brought forward. Unlike
            // executerOuvertureTransmise, this does not raise the frame itself.
            return true;
        }
        // Otherwise as a handed-over document: maximised when it is the only one.
        return ouvrirChemin(chemin, false);
    });
}

FenetreDocument* wndMDI::creerFenetre(DocumentKind kind) {
    std::unique_ptr<DocumentVue> document = creerDocument(kind);
    // creerDocument gives nothing for a kind this version cannot read yet. The user is told, and
    // no window is made or registered.
    if (!document) {
        QMessageBox::information(this, QStringLiteral("Orvanne"),
                                 QStringLiteral("Les documents de type « %1 » ne sont pas encore lisibles par cette version.")
                                     .arg(QString::fromUtf8(descriptionType(kind).tag)));
        return nullptr;
    }
    // The window has no parent until addSubWindow. Until then, the caller deletes it when the file
    // fails to open.
    auto* fenetre = new FenetreDocument(kind, std::move(document));
    enregistrerFenetre(fenetre);
    return fenetre;
}

// One filter per kind, in the order typesDocument gives them, and "all files" last. The first
// filter is the one the dialog starts with.
QStringList filtresOuverture() {
    QStringList filtres;
    for (const auto& t : typesDocument()) filtres << QString::fromUtf8(t.libelleFiltre);
    filtres << QStringLiteral("Tous fichiers (*.*)");
    return filtres;
}

QString wndMDI::dialogueOuvrir() {
    // When the hook is set, it replaces the dialog, and the folder it uses is not remembered.
    if (choisirFichier) return choisirFichier();
    const QStringList filtres = filtresOuverture();
    QFileDialog dialogue(this, QStringLiteral("Ouvrir"));
    dialogue.setAcceptMode(QFileDialog::AcceptOpen);
    dialogue.setFileMode(QFileDialog::ExistingFile);
    dialogue.setNameFilters(filtres);
    // The first kind of the filter gives the default extension.
    if (!typesDocument().empty())
        dialogue.setDefaultSuffix(QString::fromUtf8(typesDocument().front().extension).toLower());
    // Shared by every call in this run. It is empty until a file is first chosen, and the dialog
    // then starts where the system decides.
    static QString dernierDossier;
    if (!dernierDossier.isEmpty()) dialogue.setDirectory(dernierDossier);
    // Cancelling gives an empty string, which Ouvrir takes as nothing chosen.
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return {};
    dernierDossier = dialogue.directory().absolutePath();
    return dialogue.selectedFiles().first();
}

bool wndMDI::Ouvrir() {
    return proteger("Ouvrir", false, [this]() -> bool {
        const QString choisi = dialogueOuvrir();
        if (choisi.isEmpty()) return false;

        // Only the last four characters are read: "plan.abc" gives ".ABC", so the extension looked
        // up is "ABC". A file whose extension is not three characters long has no dot at that
        // place and opens nothing.
        QString fin = choisi.trimmed().right(4).toUpper();
        const DescriptionType* type = fin.startsWith('.') ? typeParExtension(fin.mid(1).toStdString()) : nullptr;
        if (!type) return false;

        // A file already open is brought forward instead of being opened twice.
        const std::string nom = choisi.toStdString();
        const QList<QWidget*> liste = listeFenetres();
        // Index 0 is the frame itself and is skipped. Here the match is on the exact path only,
        // not on the canonical one.
        for (int i = 1; i < liste.size(); ++i) {
            auto* doc = qobject_cast<FenetreDocument*>(liste[i]);
            if (doc && doc->Tag() == QString::fromUtf8(type->tag) && doc->strNomFichier == nom) {
                if (QMdiSubWindow* sous = sousFenetre(doc)) {
                    if (sous->isMinimized()) sous->showNormal();
                    zone_->setActiveSubWindow(sous);
                }
                doc->setFocus();
                // False when the file was already open, when nothing was chosen, or when the kind
                // is unknown. Otherwise the result is true.
                return false;
            }
        }

        FenetreDocument* fenetre = creerFenetre(type->kind());
        if (fenetre) {
            if (fenetre->OuvrirFichier(nom)) {
                QMdiSubWindow* sous = zone_->addSubWindow(fenetre);
                sous->setAttribute(Qt::WA_DeleteOnClose);
                courant_ = fenetre;
                // The window is shown first and maximised only when it is the only document
                // window.
                sous->show();
                if (OUT_CompterFenetresDocument() == 1) sous->showMaximized();
                zone_->setActiveSubWindow(sous);
            } else {
                retirerFenetre(fenetre);
                delete fenetre;
            }
        }
        // Runs after each attempt to open a file, whether or not the file opened.
        appliquerRegleFenetreUnique();
        return true;
    });
}

void wndMDI::appliquerRegleFenetreUnique() {
    if (parametres().gbPresenceMultiFenetres) return;
    const QList<QWidget*> liste = listeFenetres();
    const int nombre = liste.size();
    // Three entries are the frame and two windows, and nothing is closed. With [frame, A, B, C]
    // the entries at positions 2 and 1 are closed, which are B and A, and C stays.
    if (nombre <= 3) return;
    // The two windows loaded before the last one are closed.
    QPointer<QWidget> premiere = liste[nombre - 2];
    QPointer<QWidget> seconde = liste[nombre - 3];
    for (QPointer<QWidget> w : {premiere, seconde}) {
        if (!w || w == this) continue;
        // A document window is closed through its sub-window, so that WA_DeleteOnClose removes
        // both of them.
        if (auto* doc = qobject_cast<FenetreDocument*>(w.data()); doc && sousFenetre(doc))
            sousFenetre(doc)->close();
        else
            w->close();
    }
}

// The event loop ends with status 0, and that becomes the program's exit status.
void wndMDI::FermerTout() { QCoreApplication::exit(0); }

void wndMDI::closeEvent(QCloseEvent* evenement) {
    // The close is always accepted. No document is asked whether it may close.
    evenement->accept();
    FermerTout();
}

QList<QWidget*> wndMDI::listeFenetres() const {
    QList<QWidget*> liste;
    for (const auto& w : fenetres_)
        if (w) liste.append(w.data());
    return liste;
}

void wndMDI::enregistrerFenetre(QWidget* fenetre) {
    // A null window is ignored. A window registered again keeps its first place.
    if (fenetre && !fenetres_.contains(fenetre)) fenetres_.append(fenetre);
}

void wndMDI::retirerFenetre(QWidget* fenetre) { fenetres_.removeAll(fenetre); }

QList<FenetreDocument*> wndMDI::fenetresDocument() const {
    QList<FenetreDocument*> liste;
    for (QWidget* w : listeFenetres())
        if (auto* doc = qobject_cast<FenetreDocument*>(w); doc && typeParTag(doc->Tag().toStdString()))
            liste.append(doc);
    return liste;
}

QList<DocumentOuvert*> wndMDI::documentsOuverts() const {
    QList<DocumentOuvert*> documents;
    for (FenetreDocument* f : fenetresDocument()) documents << f;
    return documents;
}

QMdiSubWindow* wndMDI::sousFenetre(FenetreDocument* fenetre) const {
    for (QMdiSubWindow* sous : zone_->subWindowList())
        if (sous->widget() == fenetre) return sous;
    return nullptr;
}

void wndMDI::sousFenetreActivee(QMdiSubWindow* sous) {
    // sous is null when no sub-window is active, for example after the last one closes; the
    // frame's menus then come back.
    auto* doc = sous ? qobject_cast<FenetreDocument*>(sous->widget()) : nullptr;
    afficherMenus(doc);
    // The window itself becomes the current document when it is activated.
    if (doc) emit fenetreActivee(doc);
}

void wndMDI::definirFondBlanc(bool blanc) {
    // While no document window is loaded, the timer sets the workspace colour again on its next
    // tick.
    zone_->setBackground(blanc ? QBrush(Qt::white) : brosseEspaceTravail());
}

// Called every 100 ms.
void wndMDI::tempsCouleur() {
    protegerEnSilence([this] {
        const QList<QWidget*> liste = listeFenetres();
        // Only the first live document window of a known kind is used. The cancelled flag is
        // cleared for every other extension, and the background is left as it is.
        for (int i = 1; i < liste.size(); ++i) {
            auto* doc = qobject_cast<FenetreDocument*>(liste[i]);
            const DescriptionType* type = doc ? typeParTag(doc->Tag().toStdString()) : nullptr;
            if (!type) continue;
            // Only the kind of the first document window keeps its cancelled parameters.
            for (auto& [extension, affichage] : parametres().affichage)
                if (extension != type->extension) affichage.bParametresAnnules = false;
            return;
        }
        // This is reached only when no document window of a known kind is loaded.
        zone_->setBackground(brosseEspaceTravail());
    });
}

void wndMDI::ouvrirAide() {
    // Beside the program, named after the program's title like the settings file.
    const QString fichierAide = QCoreApplication::applicationDirPath() + QStringLiteral("/Orvanne.chm");
    if (!QFileInfo::exists(fichierAide)) {
        // A missing help file shows a message with the path that was looked for, and nothing is
        // opened.
        QMessageBox::information(this, QStringLiteral("Orvanne"),
                                 QStringLiteral("Le fichier d'aide « %1 » est introuvable.").arg(fichierAide));
        return;
    }
    // The system's opener gets the path as an argument, never through a shell.
    QDesktopServices::openUrl(QUrl::fromLocalFile(fichierAide));
}

void wndMDI::aideSurAide() {
    QMessageBox::information(
        this, QStringLiteral("Utiliser l'aide"),
        QStringLiteral("L'aide d'Orvanne s'ouvre par le menu « ? », commande « Index » (touche F1).\n\n"
                       "Elle s'affiche dans le lecteur d'aide du système ; utilisez son sommaire, son index "
                       "ou sa recherche pour trouver un sujet."));
}

void wndMDI::aPropos() {
    // The box lives on the stack and is destroyed once its modal loop returns.
    dlgApropos boite(this);
    boite.exec();
}

// Counts from position 1, so the frame is left out, and counts only windows of a registered kind.
// Gives 0 when no frame exists.
int OUT_CompterFenetresDocument() {
    wndMDI* cadre = wndMDI::instance();
    if (!cadre) return 0;
    int n = 0;
    const QList<QWidget*> liste = cadre->listeFenetres();
    for (int i = 1; i < liste.size(); ++i)
        if (auto* doc = qobject_cast<FenetreDocument*>(liste[i]); doc && typeParTag(doc->Tag().toStdString())) ++n;
    return n;
}

}  // namespace orv
