#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "widgets/QtTranslations.h"
#include "widgets/UiFont.h"

// The window tests need one application object for the whole run; offscreen unless the caller
// chose a platform, so they run without a display.
int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    ApplyUiFont(app);
    InstallQtTranslations(app);
    return RUN_ALL_TESTS();
}
