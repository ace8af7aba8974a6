// Test entry: a Qt application (without display) so that fonts and pictures can be used, and
// the kinds of document registered as each program registers them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "types/TypesEnregistres.h"

#ifdef ORV_TEST_FENETRES
#include <QApplication>
using ApplicationTest = QApplication;
#else
#include <QGuiApplication>
using ApplicationTest = QGuiApplication;
#endif

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ApplicationTest app(argc, argv);
    orv::enregistrerTypes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
