#include "widgets/UiFont.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

#include "widgets/QtTranslations.h"

QFont UiFont() {
    QStringList families;
#ifdef Q_OS_WIN
    // The dialogs' own face where Windows has it (every Japanese Windows does), then the
    // system's interface face; the language's own faces last, for glyphs neither has (wine
    // without Japanese fonts of its own).
    if (&CurrentUiLanguage() == &RecordLanguage())
        families << QStringLiteral("ＭＳ Ｐゴシック") << QStringLiteral("MS PGothic");
    static const QString system = QApplication::font().family();
    families << system;
#endif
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
