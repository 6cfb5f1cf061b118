#include "widgets/UiFont.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QStringList>

#include "widgets/QtTranslations.h"
#include "widgets/Utf8Text.h"

namespace {

// The desktop's font as the platform gave it, before the program set its own.
const QFont& DesktopFont() {
    static const QFont font = QGuiApplication::font();
    return font;
}

}  // namespace

QFont UiFont() {
    const UiLanguage& language = CurrentUiLanguage();
    QStringList families;
#ifdef Q_OS_WIN
    // The dialogs' own face where Windows has it (every Japanese Windows does), then the
    // system's interface face; the language's own faces last, for glyphs neither has (wine
    // without Japanese fonts of its own).
    if (&language == &RecordLanguage())
        families << QStringLiteral("ＭＳ Ｐゴシック") << QStringLiteral("MS PGothic");
    families << DesktopFont().family();
#else
    // The face the desktop's font resolves to: its name may be an alias ("Sans Serif") that
    // only the font configuration knows, which in a list of families would be passed over.
    if (language.desktopFont) families << QFontInfo(DesktopFont()).family();
#endif
    for (std::string_view f : language.fontFamilies)
        if (!f.empty()) families << FromUtf8(f);
    QFont font(families.front(), 9);
#ifndef Q_OS_WIN
    if (language.desktopFont) font = DesktopFont();
#endif
    // Without the first face, the next one installed beats the default's missing glyphs.
    font.setFamilies(families);
    return font;
}

void ApplyUiFont(QApplication& app) {
    DesktopFont();  // kept before the program's own replaces it
    app.setFont(UiFont());
}
