/*
 * Checks the texts that change with the language: which table a language code leads to, the title
 * of the size column and the names of the two special keys. The tables are shared objects, so the
 * first test compares their addresses; the others pass a table in and check what comes back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/CoreTexts.h"
#include "engine/Format.h"
#include "engine/Keys.h"
#include "engine/UiLanguage.h"
#include "support/CaseName.h"

namespace {

TEST(CoreTexts, EachLanguageHasItsTable) {
    EXPECT_EQ(FindUiLanguage("ja")->texts, &CoreTexts::Japanese());
    EXPECT_EQ(FindUiLanguage("en")->texts, &CoreTexts::English());
    EXPECT_EQ(FindUiLanguage("zh_CN")->texts, &CoreTexts::SimplifiedChinese());
    // The Japanese table is the texts of record that the list has always shown.
    EXPECT_EQ(CoreTexts::Japanese().folderKey, kFolderKeyText);
    EXPECT_EQ(CoreTexts::Japanese().noExtKey, kNoExtKeyText);
}

struct TitleCase {
    const char* what;
    int unit;
    const char* japanese;
    const char* english;
    const char* chinese;
};

class SizeTitles : public testing::TestWithParam<TitleCase> {};

TEST_P(SizeTitles, NameTheUnitInBothLanguages) {
    const TitleCase& c = GetParam();
    EXPECT_EQ(GetSizeColumnTitle(c.unit, CoreTexts::Japanese()), c.japanese);
    EXPECT_EQ(GetSizeColumnTitle(c.unit, CoreTexts::English()), c.english);
    EXPECT_EQ(GetSizeColumnTitle(c.unit, CoreTexts::SimplifiedChinese()), c.chinese);
}

// Units 1 to 4 add their sign to the title. Unit 0 and numbers outside the range, such as 5 and
// -1, give the bare title.
INSTANTIATE_TEST_SUITE_P(
    Units, SizeTitles,
    testing::Values(TitleCase{"Automatic", 0, "サイズ", "Size", "大小"},
                    TitleCase{"Bytes", 1, "サイズ(B)", "Size (B)", "大小(B)"},
                    TitleCase{"Kilobytes", 2, "サイズ(KB)", "Size (KB)", "大小(KB)"},
                    TitleCase{"Megabytes", 3, "サイズ(MB)", "Size (MB)", "大小(MB)"},
                    TitleCase{"Gigabytes", 4, "サイズ(GB)", "Size (GB)", "大小(GB)"},
                    TitleCase{"UnknownHigh", 5, "サイズ", "Size", "大小"},
                    TitleCase{"UnknownNegative", -1, "サイズ", "Size", "大小"}),
    testsupport::NameFromWhat());

TEST(CoreTexts, EnglishKeyTextsInTheListCells) {
    const CoreTexts& en = CoreTexts::English();
    EXPECT_EQ(GetKeyText(kFolderKey, en), "<Folder>");
    EXPECT_EQ(GetKeyText(kNoExtKey, en), "<None>");
    // A real extension is the same in every language, and still views the caller's key.
    const std::string key = "txt";
    // The addresses are compared because a copy would have equal text. The result points into key,
    // so key must outlive it.
    EXPECT_EQ(GetKeyText(key, en).data(), key.data());
}

}  // namespace
