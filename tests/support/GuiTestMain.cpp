#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "widgets/QtTranslations.h"
#include "widgets/UiFont.h"

// The window tests need one application object for the whole run; offscreen unless the caller
// chose a platform, so they run without a display.
int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
#ifdef _WIN32
    // The offscreen platform reads its faces from one folder; wine hands no QT_ variable on,
    // so the system's fonts folder is named here.
    if (!std::getenv("QT_QPA_FONTDIR")) {
        const char* windows = std::getenv("WINDIR");
        const std::string fonts = std::string(windows ? windows : "C:\\windows") + "\\Fonts";
        setenv("QT_QPA_FONTDIR", fonts.c_str(), 1);
    }
#endif
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    ApplyUiFont(app);
    InstallQtTranslations(app);
    return RUN_ALL_TESTS();
}
