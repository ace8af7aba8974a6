#pragma once
// Reading a document on a thread of its own, so that the windows keep painting and answering
// while a large file is read. The reading fills a fresh view of the kind, measuring its texts on
// a surface of its own, and never touches a widget: the failures the reader reports are kept and
// handed over with the view once the reading is over (`terminee`, on the thread that started
// it). A reading can be stopped: it ends at the reader's next checkpoint (app/Avancement.h), and
// what it read and reported is dropped.

#include <QObject>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/Avancement.h"
#include "docread/ResultatOuverture.h"
#include "view/DocumentVue.h"

namespace orv {

class LectureDocument : public QObject {
    Q_OBJECT
public:
    // Starts reading `chemin` into `document` at once; the reading owns the view, or only uses
    // it (the caller keeps it, untouched, until the reading is over or this object is gone).
    LectureDocument(std::unique_ptr<DocumentVue> document, std::string chemin, QObject* parent = nullptr);
    LectureDocument(DocumentVue& document, std::string chemin, QObject* parent = nullptr);
    // A reading still running is stopped, and waited for.
    ~LectureDocument() override;

    // Asks the reading to stop; `terminee` still comes, with `annulee()` true.
    void annuler();
    bool annulee() const { return avancement_.annule(); }
    // How far the reading got, thousandths.
    int milliemes() const { return avancement_.milliemes(); }
    bool finie() const { return finie_; }

    // Once finished: the outcome, the failures reported meanwhile (procedure name, description),
    // and the view read when the reading owns it (taken once).
    const ResultatOuverture& resultat() const { return resultat_; }
    const std::vector<std::pair<std::string, std::string>>& echecs() const { return echecs_; }
    std::unique_ptr<DocumentVue> prendreDocument() { return std::move(possede_); }

    // Reports the failures kept, in order, through the program's handler (boxes in the viewer).
    void signalerEchecs() const;

signals:
    // The reading is over (done, failed or stopped).
    void terminee();

private:
    void lire();

    std::unique_ptr<DocumentVue> possede_;
    DocumentVue* document_;
    std::string chemin_;
    Avancement avancement_;
    ResultatOuverture resultat_;
    std::vector<std::pair<std::string, std::string>> echecs_;
    bool finie_ = false;
    std::thread fil_;
};

}  // namespace orv
