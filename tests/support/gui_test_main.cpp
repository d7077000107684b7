// GoogleTest's main for window tests: one QApplication, set up as the launcher sets up its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "windows/qt/app_style.h"

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    obrisk::setUpApplication(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
