/*
 * Both guards push an override pointer only on the user-interface thread of a QGuiApplication, and
 * record in actif_ whether they did. Each destructor then pops only what its constructor pushed,
 * nesting with other override pointers.
 */
#include "platform/Curseur.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>

namespace orv {

namespace {
// Pointers belong to the user-interface thread of a graphical application.
bool pointeurDisponible() {
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return application && QThread::currentThread() == application->thread();
}
}  // namespace

CurseurSablier::CurseurSablier() : actif_(pointeurDisponible()) {
    if (actif_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CurseurSablier::~CurseurSablier() {
    // The restore is skipped when the application object is already gone.
    if (actif_ && QCoreApplication::instance()) QGuiApplication::restoreOverrideCursor();
}

CurseurFleche::CurseurFleche() : actif_(pointeurDisponible()) {
    if (actif_) QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
}

CurseurFleche::~CurseurFleche() {
    if (actif_ && QCoreApplication::instance()) QGuiApplication::restoreOverrideCursor();
}

}  // namespace orv
