// Reading a document again when its file changes on disk: the suite's editor saves while the
// viewer shows the document, by writing the file in place or by writing a copy and renaming it
// over the file (which ends the watch of the old file: the folder is watched too).

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QScrollBar>
#include <QTimer>
#include <sys/stat.h>

#include "app/Messages.h"
#include "dialogues/ParametresAffichage.h"
#include "docread/Nombres.h"
#include "navigation/Visites.h"
#include "platform/Curseur.h"
#include "fenetres/dialogues/dlgRechercher.h"
#include "view/RegistreTypes.h"
#include "fenetres/document/FenetreDocument.h"
#include "fenetres/document/LectureDocument.h"

namespace orv {

namespace {

// What tells one state of a file from another: its inode (a rename puts another file there),
// size and times to the nanosecond. Empty when the file is not there.
std::string signature(const std::string& chemin) {
    struct stat e {};
    if (::stat(chemin.c_str(), &e) != 0) return {};
    return std::to_string(e.st_dev) + ":" + std::to_string(e.st_ino) + ":" + std::to_string(e.st_size) + ":" +
           std::to_string(e.st_mtim.tv_sec) + "." + std::to_string(e.st_mtim.tv_nsec) + ":" +
           std::to_string(e.st_ctim.tv_sec) + "." + std::to_string(e.st_ctim.tv_nsec);
}

}  // namespace

void FenetreDocument::surveillerFichier() {
    if (!surveillance_) {
        surveillance_ = new QFileSystemWatcher(this);
        minuterieRechargement_ = new QTimer(this);
        minuterieRechargement_->setSingleShot(true);
        minuterieRechargement_->setInterval(DELAI_RECHARGEMENT_MS);
        connect(surveillance_, &QFileSystemWatcher::fileChanged, this, [this] { fichierModifie(); });
        connect(surveillance_, &QFileSystemWatcher::directoryChanged, this, [this] { fichierModifie(); });
        connect(minuterieRechargement_, &QTimer::timeout, this, [this] { rechargerSiModifie(); });
    }
    if (!surveillance_->files().isEmpty()) surveillance_->removePaths(surveillance_->files());
    if (!surveillance_->directories().isEmpty()) surveillance_->removePaths(surveillance_->directories());
    const QFileInfo fichier(QString::fromStdString(strNomFichier));
    surveillance_->addPath(fichier.absoluteFilePath());
    surveillance_->addPath(fichier.absolutePath());
    signatureFichier_ = signature(strNomFichier);
}

void FenetreDocument::fichierModifie() {
    // Every change starts the delay again: the file is read once the writes have settled.
    minuterieRechargement_->start();
    // A file replaced by a rename is a new file, no longer watched.
    const QString chemin = QFileInfo(QString::fromStdString(strNomFichier)).absoluteFilePath();
    if (!surveillance_->files().contains(chemin) && QFileInfo::exists(chemin)) surveillance_->addPath(chemin);
}

void FenetreDocument::rechargerSiModifie() {
    if (!charge_ || fermee_) return;
    // Not while the window is busy with the document (a dialog, a print, a drag of the view
    // rectangle, an open menu, a reading of the file): later.
    if (impressionEnCours_ || rechargementEnCours() || bDeplacementRectVue || panoramique_ || QApplication::activeModalWidget() ||
        QApplication::activePopupWidget()) {
        minuterieRechargement_->start();
        return;
    }
    const std::string maintenant = signature(strNomFichier);
    // A deleted file leaves the picture as it is; an unchanged one needs nothing.
    if (maintenant.empty() || maintenant == signatureFichier_) return;
    signatureFichier_ = maintenant;
    RechargerFichier();
}

bool FenetreDocument::RechargerFichier() {
    if (!charge_ || fermee_) return false;
    std::unique_ptr<DocumentVue> nouveau = creerDocument(kind_);
    if (!nouveau) return false;
    nouveau->prendreParametresAffichage(parametresNouvelleFenetre(kind_, parametres()));
    nouveau->definirDrapeauxAffichage(document_->drapeauxAffichage());
    return proteger("OuvrirFichier", false, [&] {
        // A reading still running is given up: this one reads the newer file.
        rechargement_ = std::make_unique<LectureDocument>(std::move(nouveau), strNomFichier);
        // Once the reading's signal is over, so that the reading can go.
        connect(rechargement_.get(), &LectureDocument::terminee, this, [this] { finirRechargement(); },
                Qt::QueuedConnection);
        return true;
    });
}

bool FenetreDocument::rechargementEnCours() const { return rechargement_ && !rechargement_->finie(); }

bool FenetreDocument::finirRechargement() {
    if (!rechargement_ || !rechargement_->finie()) return false;
    const std::unique_ptr<LectureDocument> lecture = std::move(rechargement_);
    if (lecture->annulee() || !charge_ || fermee_) return false;
    // Busy with the document meanwhile: read again once it is free.
    if (impressionEnCours_ || bDeplacementRectVue || panoramique_ || QApplication::activeModalWidget() ||
        QApplication::activePopupWidget()) {
        signatureFichier_.clear();
        minuterieRechargement_->start();
        return false;
    }
    lecture->signalerEchecs();
    const ResultatOuverture& resultat = lecture->resultat();
    std::unique_ptr<DocumentVue> nouveau = lecture->prendreDocument();
    // The reader reports its own failures; an incomplete file, which it does not report, is
    // said here.
    if (!resultat.ok || !nouveau) {
        if (resultat.titreBoite.empty())
            signalerEchec("OuvrirFichier", resultat.description.empty()
                                               ? "Le document n'a pas pu être relu : " + strNomFichier
                                               : resultat.description);
        AfficherMessage("Le document modifié n'a pas pu être relu : l'affichage reste celui d'avant.");
        return false;
    }

    return proteger("OuvrirFichier", false, [&] {
        nouveau->reprendreEtat(*document_);
        const std::unique_ptr<DocumentVue> ancien = std::exchange(document_, std::move(nouveau));
        survol = Survol{};
        survolMenuFlottant = Survol{};
        setWindowTitle(
            QString::fromStdString(document_->legende()).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
        for (const Visite& v : listeVisites()) MettreAJourDejaVisiter(v.cible, v.chemin);
        mnuFichier[5]->setEnabled(aProprietes());

        // The same view (vue is the window's): zoom, overview and origins as they were, the
        // origin where it still fits.
        disposerControles();
        if (vue.bVue) {
            MettreAJourCadre(false, false);
        } else {
            // The scroll scale is the new document's: known once its ranges are.
            const PointL origine = origineVue();
            document_->calculerBarres(vue, 0, 0, false);
            const double s = echelleDefilement();
            const BarresDefilement barres = document_->calculerBarres(vue, versEntier32Borne(origine.x * s),
                                                                      versEntier32Borne(origine.y * s), false);
            const BarreDefilement& h = barres.horizontale;
            const BarreDefilement& v = barres.verticale;
            definirBarre(hscCadre, h.min, h.max, h.petitPas, h.grandPas, h.valeur);
            definirBarre(vscCadre, v.min, v.max, v.petitPas, v.grandPas, v.valeur);
        }
        reinitialiserRechercheOuverte();
        redessiner();
        AfficherMessage("Document rechargé");
        return true;
    });
}

}  // namespace orv
