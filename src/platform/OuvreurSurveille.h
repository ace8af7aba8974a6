#pragma once
// The handler of the addresses that the viewer hands to the desktop: the desktop's opener run
// as a watched process (see installerOuvreurSurveille in Ouvreur.h).

#include <QObject>
#include <QUrl>

#include "platform/Ouvreur.h"

namespace orv {

class OuvreurSurveille : public QObject {
    Q_OBJECT
public:
    explicit OuvreurSurveille(QObject* parent);
    void definirEchec(EchecOuvreur echec) { echec_ = std::move(echec); }

public slots:
    // Runs the opener on the address; its failure is told to the handler of failures.
    void ouvrir(const QUrl& url);

private:
    EchecOuvreur echec_;
};

}  // namespace orv
