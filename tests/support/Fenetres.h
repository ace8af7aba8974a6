#pragma once
// Helpers of the tests that drive windows.

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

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

}  // namespace orv::test
