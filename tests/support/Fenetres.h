#pragma once
// Helpers of the tests that drive windows.

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>

namespace orv::test {

// Waits (up to three seconds) until the window is shown on the screen; false if it never is.
inline bool attendreExposition(QWidget* w) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 3000) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        if (w->windowHandle() && w->windowHandle()->isExposed()) return true;
    }
    return false;
}

// Lets the events run for `ms` milliseconds.
inline void attendre(int ms) {
    QElapsedTimer t;
    t.start();
    do QApplication::processEvents(QEventLoop::AllEvents, 10);
    while (t.elapsed() < ms);
}

// The pop-up menu open now, if any; closing every open pop-up.
inline QMenu* menuOuvert() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
inline void fermerMenus() {
    while (QWidget* w = QApplication::activePopupWidget()) w->close();
    QApplication::processEvents();
}

// Runs `f` on the modal dialog of type T as soon as it is shown, then closes it if `f` left it
// open. Returns whether such a dialog was met.
template <class T>
std::shared_ptr<bool> quandDialogue(std::function<void(T*)> f) {
    auto vu = std::make_shared<bool>(false);
    QTimer::singleShot(0, [vu, f] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!d) return;
        *vu = true;
        f(d);
        if (d->isVisible()) d->reject();
    });
    return vu;
}

}  // namespace orv::test
