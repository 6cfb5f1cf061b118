#include <QApplication>

#include "app/QuenlarkApp.h"
#include "widgets/QtTranslations.h"
#include "widgets/UiFont.h"

int main(int argc, char** argv) {
    // QApplication takes Qt's own options out of argv; what is left is ours.
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ApplyUiFont(app);
    InstallQtTranslations(app);
    return CQuenlarkApp::Main(argc, argv);
}
