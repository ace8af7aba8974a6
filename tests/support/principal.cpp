// Test entry: a Qt application (without display) so that fonts and pictures can be used, and
// the kinds of document registered as each program registers them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "types/TypesEnregistres.h"

#ifdef ORV_TEST_FRANCAIS
#include "fenetres/cadre/LangueFrancaise.h"
#endif

#ifdef ORV_TEST_FENETRES
#include <QApplication>
using ApplicationTest = QApplication;
#else
#include <QGuiApplication>
using ApplicationTest = QGuiApplication;
#endif

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
#ifdef ORV_TEST_FRANCAIS
    // The viewer's start for a user whose system speaks English.
    setenv("LC_ALL", "en_US.UTF-8", 1);
    setenv("LANG", "en_US.UTF-8", 1);
    orv::LangueFrancaise francais;
    ApplicationTest app(argc, argv);
    francais.installer();
#else
    ApplicationTest app(argc, argv);
#endif
    orv::enregistrerTypes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
