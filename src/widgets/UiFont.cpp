#include "widgets/UiFont.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

#include "widgets/QtTranslations.h"

QFont UiFont() {
    QStringList families;
    for (std::string_view f : CurrentUiLanguage().fontFamilies)
        if (!f.empty()) families << QString::fromUtf8(f.data(), static_cast<qsizetype>(f.size()));
    QFont font(families.front(), 9);
    // Without the first face, the next one installed beats the default's missing glyphs.
    font.setFamilies(families);
    return font;
}

void ApplyUiFont(QApplication& app) {
    app.setFont(UiFont());
}
