#include "widgets/UiFont.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

QFont UiFont() {
    QFont font(QStringLiteral("IPAPGothic"), 9);
    // Without the IPA face, any face with Japanese glyphs beats the default's missing ones.
    font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
                      QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP"),
                      QStringLiteral("VL PGothic"), QStringLiteral("TakaoPGothic"),
                      QStringLiteral("Droid Sans Fallback")});
    return font;
}

void ApplyUiFont(QApplication& app) {
    app.setFont(UiFont());
}
