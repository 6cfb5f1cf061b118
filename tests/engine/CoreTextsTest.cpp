#include <gtest/gtest.h>

#include <string>

#include "engine/CoreTexts.h"
#include "engine/Format.h"
#include "engine/Keys.h"

namespace {

TEST(CoreTexts, EachLanguageHasItsTable) {
    EXPECT_EQ(&CoreTexts::For(UiLanguage::Japanese), &CoreTexts::Japanese());
    EXPECT_EQ(&CoreTexts::For(UiLanguage::English), &CoreTexts::English());
    // The Japanese table is the texts of record that the list has always shown.
    EXPECT_EQ(CoreTexts::Japanese().folderKey, kFolderKeyText);
    EXPECT_EQ(CoreTexts::Japanese().noExtKey, kNoExtKeyText);
}

struct TitleCase {
    const char* name;
    int unit;
    const char* japanese;
    const char* english;
};

class SizeTitles : public testing::TestWithParam<TitleCase> {};

TEST_P(SizeTitles, NameTheUnitInBothLanguages) {
    const TitleCase& c = GetParam();
    EXPECT_EQ(GetSizeColumnTitle(c.unit, CoreTexts::Japanese()), c.japanese);
    EXPECT_EQ(GetSizeColumnTitle(c.unit, CoreTexts::English()), c.english);
}

INSTANTIATE_TEST_SUITE_P(Units, SizeTitles,
                         testing::Values(TitleCase{"Automatic", 0, "サイズ", "Size"},
                                         TitleCase{"Bytes", 1, "サイズ(B)", "Size (B)"},
                                         TitleCase{"Kilobytes", 2, "サイズ(KB)", "Size (KB)"},
                                         TitleCase{"Megabytes", 3, "サイズ(MB)", "Size (MB)"},
                                         TitleCase{"Gigabytes", 4, "サイズ(GB)", "Size (GB)"},
                                         TitleCase{"UnknownHigh", 5, "サイズ", "Size"},
                                         TitleCase{"UnknownNegative", -1, "サイズ", "Size"}),
                         [](const testing::TestParamInfo<TitleCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(CoreTexts, EnglishKeyTextsInTheListCells) {
    const CoreTexts& en = CoreTexts::English();
    EXPECT_EQ(GetKeyText(kFolderKey, en), "<Folder>");
    EXPECT_EQ(GetKeyText(kNoExtKey, en), "<None>");
    // A real extension is the same in every language, and still views the caller's key.
    const std::string key = "txt";
    EXPECT_EQ(GetKeyText(key, en).data(), key.data());
}

}  // namespace
