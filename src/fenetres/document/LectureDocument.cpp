/*
 * Reads a document file into a view on a thread of its own and hands the result back on the thread
 * that created this object through `terminee`. The view is either owned here or lent by the
 * caller. Failures raised during the reading are collected and replayed later by signalerEchecs. A
 * cancelled reading leaves an empty result and no failures.
 */
#include "fenetres/document/LectureDocument.h"

#include "app/Messages.h"
#include "app/MessagesDuFil.h"
#include "platform/Export.h"

namespace orv {

LectureDocument::LectureDocument(std::unique_ptr<DocumentVue> document, std::string chemin, QObject* parent)
    : QObject(parent), possede_(std::move(document)), document_(possede_.get()), chemin_(std::move(chemin)) {
    fil_ = std::thread([this] { lire(); });
}

LectureDocument::LectureDocument(DocumentVue& document, std::string chemin, QObject* parent)
    : QObject(parent), document_(&document), chemin_(std::move(chemin)) {
    fil_ = std::thread([this] { lire(); });
}

LectureDocument::~LectureDocument() {
    // Cancelling first means the join need not wait for a whole reading to end.
    avancement_.annuler();
    if (fil_.joinable()) fil_.join();
}

void LectureDocument::annuler() { avancement_.annuler(); }

void LectureDocument::lire() {
    {
        const AvancementDuFil travail(&avancement_);
        const GestionnaireEchecsDuFil rapports([this](const std::string& titre, const std::string& description) {
            echecs_.emplace_back(titre, description);
        });
        try {
            // The window's measuring surface belongs to its thread: this one has its own, alike.
            const std::unique_ptr<Surface> mesure = creerSurfaceMesure();
            resultat_ = document_->ouvrir(chemin_, *mesure);
        } catch (const TravailAnnule&) {
            resultat_ = ResultatOuverture{};
        } catch (...) {
            resultat_ = ResultatOuverture{};
            resultat_.titreBoite = "OuvrirFichier";
            resultat_.description = descriptionEchecCourant();
            signalerEchec(resultat_.titreBoite, resultat_.description);
        }
        // A cancel that came after ouvrir returned still wins: the result and the collected
        // failures are dropped.
        if (avancement_.annule()) {
            resultat_ = ResultatOuverture{};
            echecs_.clear();
        } else {
            avancement_.avancer(1000);
        }
    }
    // Handed over on the thread that started the reading; dropped when this object is gone.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The reading thread has left lire or is about to, so this join returns quickly.
            if (fil_.joinable()) fil_.join();
            finie_ = true;
            emit terminee();
        },
        Qt::QueuedConnection);
}

void LectureDocument::signalerEchecs() const {
    for (const auto& [titre, description] : echecs_) signalerEchec(titre, description);
}

}  // namespace orv
