/*
 * Sends addresses of the http, https, ftp, mailto and file schemes from QDesktopServices to one
 * OuvreurSurveille owned by the application object. For each address it runs xdg-open with that
 * address as its only argument and reports failure through a stored callback. Only the first call
 * to `installerOuvreurSurveille` creates the opener; later calls replace the callback and register
 * the handlers again. The handlers are unregistered at aboutToQuit, before the application object
 * deletes the opener.
 */
#include "platform/OuvreurSurveille.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace orv {

namespace {

OuvreurSurveille* ouvreurInstalle = nullptr;

}  // namespace

void installerOuvreurSurveille(EchecOuvreur echec) {
    if (!ouvreurInstalle) {
        ouvreurInstalle = new OuvreurSurveille(QCoreApplication::instance());
        // The handlers go before the application object takes the opener with it.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, ouvreurInstalle, [] {
            for (const char* schema : {"http", "https", "ftp", "mailto", "file"})
                QDesktopServices::unsetUrlHandler(QString::fromLatin1(schema));
        });
    }
    ouvreurInstalle->definirEchec(std::move(echec));
    for (const char* schema : {"http", "https", "ftp", "mailto", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(schema), ouvreurInstalle, "ouvrir");
}

// ---- The watched opener ---------------------------------------------------------------------------

OuvreurSurveille::OuvreurSurveille(QObject* parent) : QObject(parent) {}

void OuvreurSurveille::ouvrir(const QUrl& url) {
    const QString adresse = url.isLocalFile() ? url.toLocalFile() : url.toDisplayString();
    const QString texte = QStringLiteral("Aucune application n'a pu ouvrir « %1 ».").arg(adresse);
    // The lambda captures the text by value because it runs after `ouvrir` returns. It reads
    // `echec_` when called, so it reports to whichever callback is installed at that moment.
    const auto echouer = [this, texte] {
        if (echec_) echec_(texte.toStdString());
    };
    const QString programme = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (programme.isEmpty()) {
        echouer();
        return;
    }
    auto* processus = new QProcess(this);
    processus->setProgram(programme);
    // A local file is passed as a plain path, anything else as a fully encoded URL, always as a
    // single argument.
    processus->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    processus->setStandardInputFile(QProcess::nullDevice());
    processus->setStandardOutputFile(QProcess::nullDevice());
    // A nonzero exit code or a crash counts as a failure. The process object is deleted afterwards
    // in either case.
    connect(processus, &QProcess::finished, this, [processus, echouer](int code, QProcess::ExitStatus etat) {
        if (code != 0 || etat != QProcess::NormalExit) echouer();
        processus->deleteLater();
    });
    connect(processus, &QProcess::errorOccurred, this, [processus, echouer](QProcess::ProcessError erreur) {
        // Other errors are followed by `finished`, which reports and deletes. FailedToStart emits
        // no `finished`, so it is handled here.
        if (erreur != QProcess::FailedToStart) return;
        echouer();
        processus->deleteLater();
    });
    processus->start();
}

}  // namespace orv
