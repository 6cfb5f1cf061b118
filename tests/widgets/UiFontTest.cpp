// The windows' font follows the interface's language: the IPA face the Japanese dialogs were
// measured in, the desktop's own font with Japanese falling back to IPA, or a Simplified Chinese
// face that draws the Chinese forms of the Han characters.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <map>
#include <string>

#include "support/CaseName.h"
#include "support/UiLanguageScope.h"
#include "widgets/UiFont.h"

namespace {

// Windows leads every language with its own faces: the dialogs' original one for Japanese, then
// the system's interface face, before the language's.
#ifdef _WIN32
constexpr int kLanguagesFacesFrom = 1;
#else
constexpr int kLanguagesFacesFrom = 0;
#endif

TEST(UiFont, TheJapaneseInterfaceKeepsIpaPGothicAtNinePoints) {
    const QFont font = QApplication::font();
#ifdef _WIN32
    EXPECT_EQ(font.families().value(0), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(font.families().value(3), QStringLiteral("IPAPGothic"));
#else
    EXPECT_EQ(font.families().value(0), QStringLiteral("IPAPGothic"));
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("IPAPGothic"));
#endif
    EXPECT_EQ(font.pointSize(), 9);
    EXPECT_EQ(UiFont(), font);
}

struct FontCase {
    const char* what;
    std::map<std::string, std::string> env;
    const char* first;  // the family that leads; empty: the desktop's
    int pointSize;      // 0: the desktop's
};

class LanguageFont : public testing::TestWithParam<FontCase> {};

TEST_P(LanguageFont, IsTheLanguagesOwnAndGoesBackWithTheJapaneseInterface) {
    const FontCase& c = GetParam();
    const QFont japanese = QApplication::font();
    {
        UiLanguageScope language(c.env);
        const QFont font = QApplication::font();
        const QStringList families = font.families();
        ASSERT_FALSE(families.isEmpty());
        if (*c.first) {
            EXPECT_EQ(families.value(kLanguagesFacesFrom), QString::fromUtf8(c.first));
            EXPECT_EQ(font.pointSize(), c.pointSize);
        } else {
            EXPECT_NE(families.front(), QStringLiteral("IPAPGothic")) << "the desktop's face first";
            EXPECT_GT(families.indexOf(QStringLiteral("IPAPGothic")), 0) << "then the IPA face";
        }
        // A window made now uses it.
        QLabel label(QStringLiteral("Αθήνα Москва"));
        EXPECT_EQ(label.font().families().front(), families.front());
    }
    EXPECT_EQ(QApplication::font(), japanese) << "back to the Japanese interface's font";
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LanguageFont,
    testing::Values(FontCase{"English", {{"LANG", "en_US.UTF-8"}}, "", 0},
                    FontCase{
                        "SimplifiedChinese", {{"LANG", "zh_CN.UTF-8"}}, "Noto Sans CJK SC", 9}),
    testsupport::NameFromWhat());

// The IPA face draws Greek and Cyrillic as full-width forms, each letter a square apart; the
// English interface's text runs as the desktop draws it. (On Windows both interfaces draw Latin,
// Greek and Cyrillic in the system's face.)
#ifndef _WIN32
TEST(UiFont, GreekAndCyrillicRunNarrowerInTheEnglishInterface) {
    const QString text = QStringLiteral("Αθήνα Москва");
    const int japanese = QFontMetrics(QApplication::font()).horizontalAdvance(text);
    UiLanguageScope english(std::map<std::string, std::string>{{"LANG", "en_US.UTF-8"}});
    const QFont font = QApplication::font();
    EXPECT_LT(QFontMetrics(font).horizontalAdvance(text), japanese)
        << QFontInfo(font).family().toStdString();
}
#endif

}  // namespace
