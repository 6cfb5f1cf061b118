#include <QApplication>

#include "app/UiFont.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ApplyUiFont(app);
    return 0;
}
