#include <QApplication>
#include <cstdio>
#include <optional>

#include "app/InfoOptions.h"
#include "app/QuenlarkApp.h"
#include "engine/UiLanguage.h"
#include "widgets/QtTranslations.h"
#include "widgets/UiFont.h"

int main(int argc, char** argv) {
    // Before QApplication, which aborts without a display.
    if (const std::optional<int> status = InfoOptions::Answer(argc, argv, stdout)) return *status;
    // QApplication takes Qt's own options out of argv; what is left is ours.
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // The desktop matches a running window to its launcher entry by this name (the Wayland app
    // id, the X11 window property), and takes the window's icon and menu name from that entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUENLARK_APP_ID));
    // The desktop's language, read from its variables rather than from the installed locales.
    InstallUiLanguage(app, ChooseUiLanguage());
    // Each language draws in a face of its own script.
    ApplyUiFont(app);
    return CQuenlarkApp::Main(argc, argv);
}
