// Runs GoogleTest inside a QApplication, without a display when none is set.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "app/application_setup.h"

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    puntwijzer::app::SetUpApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
