/*
 * Checks how the interface language is chosen from environment variables and the system's own
 * setting, and that the table of languages is consistent. The choice is tested without the real
 * environment: a map holds the variables, and a lookup function over it is handed to the chooser.
 * Two fallbacks explain many of the expected codes: with nothing stated, or only the C locale, the
 * language of record, ja, is taken, while a stated wish that no row answers gives en.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/UiLanguage.h"
#include "support/CaseName.h"

namespace {

struct LanguageCase {
    const char* what;
    std::map<std::string, std::string> env;
    const char* expected;  // the chosen language's code
};

class UiLanguageChoice : public testing::TestWithParam<LanguageCase> {};

TEST_P(UiLanguageChoice, FollowsTheFirstVariableSet) {
    const LanguageCase& c = GetParam();
    // Answers as getenv does, with a null pointer for an unset variable. The pointer leads into
    // the case's own map, which outlives the call.
    const auto lookup = [&c](const char* name) -> const char* {
        auto it = c.env.find(name);
        return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(ChooseUiLanguage(lookup).code, c.expected);
}

constexpr const char* kJa = "ja";
constexpr const char* kEn = "en";
constexpr const char* kZh = "zh_CN";

// A non-empty LANGUAGE is read before the locale, as a list from left to right: de:fr_FR:ja_JP
// gives ja at its third entry. If no entry fits, en is taken without asking LANG, so de:fr with a
// Japanese LANG is still en. Otherwise the first non-empty of LC_ALL, LC_MESSAGES and LANG decides
// alone; C there means ja even with French behind it. The language part must match whole, so jam
// is not ja, and for Chinese the region counts too: zh_SG gives zh_CN, but zh_TW gives en.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiLanguageChoice,
    testing::Values(
        LanguageCase{"NothingSet", {}, kJa},
        LanguageCase{"AllEmpty", {{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", ""}}, kJa},
        LanguageCase{"CLocale", {{"LANG", "C"}}, kJa},
        LanguageCase{"CUtf8Locale", {{"LANG", "C.UTF-8"}}, kJa},
        LanguageCase{"PosixLocale", {{"LC_ALL", "POSIX"}}, kJa},
        LanguageCase{"JapaneseLocale", {{"LANG", "ja_JP.UTF-8"}}, kJa},
        LanguageCase{"JapaneseEucLocale", {{"LANG", "ja_JP.eucJP"}}, kJa},
        LanguageCase{"BareJapanese", {{"LANG", "ja"}}, kJa},
        LanguageCase{"EnglishLocale", {{"LANG", "en_US.UTF-8"}}, kEn},
        LanguageCase{"GermanFallsBackToEnglish", {{"LANG", "de_DE.UTF-8"}}, kEn},
        LanguageCase{"JavaneseIsNotJapanese", {{"LANG", "jv_ID"}}, kEn},
        LanguageCase{"ThreeLetterJaPrefixIsNotJapanese", {{"LANG", "jam"}}, kEn},
        LanguageCase{"ModifierOnly", {{"LANG", "ja@cjknarrow"}}, kJa},
        LanguageCase{"LcAllBeforeLang", {{"LC_ALL", "en_GB.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, kEn},
        LanguageCase{
            "LcMessagesBeforeLang", {{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "en_US.UTF-8"}}, kJa},
        LanguageCase{
            "LcAllBeforeLcMessages", {{"LC_ALL", "C.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, kJa},
        LanguageCase{"EmptyLcAllIsUnset", {{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, kEn},
        LanguageCase{
            "LanguageBeforeTheLocale", {{"LANGUAGE", "en_US"}, {"LANG", "ja_JP.UTF-8"}}, kEn},
        LanguageCase{"LanguageJapaneseOverEnglishLocale",
                     {{"LANGUAGE", "ja"}, {"LC_ALL", "en_US.UTF-8"}},
                     kJa},
        LanguageCase{"LanguageListSkipsUntranslatedWishes",
                     {{"LANGUAGE", "de:fr_FR:ja_JP"}, {"LANG", "en_US.UTF-8"}},
                     kJa},
        LanguageCase{"LanguageListFirstKnownWins", {{"LANGUAGE", "en:ja"}}, kEn},
        LanguageCase{"LanguageListOfForeignWishesIsEnglish",
                     {{"LANGUAGE", "de:fr"}, {"LANG", "ja_JP.UTF-8"}},
                     kEn},
        LanguageCase{"LanguageListEmptyEntriesSkipped", {{"LANGUAGE", "::ja:"}}, kJa},
        LanguageCase{"LanguageListOfEmptyEntriesIsEnglish", {{"LANGUAGE", "::"}}, kEn},
        LanguageCase{"EnglishWhetherOrNotInstalled", {{"LC_ALL", "en_ZZ.UTF-8"}}, kEn},
        LanguageCase{"ChineseLocale", {{"LANG", "zh_CN.UTF-8"}}, kZh},
        LanguageCase{"SingaporeWritesSimplifiedChinese", {{"LC_ALL", "zh_SG.GBK"}}, kZh},
        LanguageCase{"BareChineseIsSimplified", {{"LANGUAGE", "zh"}}, kZh},
        LanguageCase{"TaiwanIsNotSimplifiedChinese", {{"LANG", "zh_TW.UTF-8"}}, kEn},
        LanguageCase{"HongKongIsNotSimplifiedChinese", {{"LANG", "zh_HK.UTF-8"}}, kEn},
        LanguageCase{"ChineseLaterInTheList",
                     {{"LANGUAGE", "zh_TW:zh_CN:en"}, {"LANG", "ja_JP.UTF-8"}},
                     kZh},
        LanguageCase{
            "ChineseLocaleUnderJapaneseWish", {{"LANGUAGE", "ja"}, {"LANG", "zh_CN.UTF-8"}}, kJa}),
    testsupport::NameFromWhat());

// The table holds together: one row per code, the language of record first and untranslated,
// one language for others, and each translated row's file in the repository.
TEST(UiLanguages, EachRowIsWhole) {
    std::set<std::string_view> codes;
    int forOthers = 0;
    for (const UiLanguage& l : UiLanguages()) {
        EXPECT_TRUE(codes.insert(l.code).second) << l.code;
        // Compared by address, so the loop must take rows by reference, and the search has to
        // return the table's own row, not a copy.
        EXPECT_EQ(FindUiLanguage(l.code), &l);
        // Fatal, since the next line reads through texts.
        ASSERT_NE(l.texts, nullptr) << l.code;
        EXPECT_FALSE(l.texts->folderKey.empty()) << l.code;
        EXPECT_FALSE(l.answers[0].empty()) << l.code;
        EXPECT_FALSE(l.fontFamilies[0].empty()) << l.code;
        forOthers += l.forOthers ? 1 : 0;
        // The language of record has an empty translation name and so no file to look for. The
        // other files are sought in the source tree, which must be present when the test runs.
        if (&l != &RecordLanguage()) {
            EXPECT_TRUE(std::filesystem::exists(std::string(QUENLARK_SOURCE_DIR "/translations/") +
                                                std::string(l.translation) + ".ts"))
                << l.code;
        }
    }
    // With no such row an unanswered wish would have no fallback, and with two the choice would be
    // ambiguous.
    EXPECT_EQ(forOthers, 1);
    EXPECT_EQ(RecordLanguage().code, "ja");
    EXPECT_TRUE(RecordLanguage().translation.empty());
    EXPECT_EQ(RecordLanguage().texts, &CoreTexts::Japanese());
    // The plain search has no fallback: de, which the chooser turns into en, finds no row here.
    EXPECT_EQ(FindUiLanguage("de"), nullptr);
}

// The system's own setting (the Windows display language) decides only when no variable does:
// a variable set, even to C, is the user's word.
TEST(UiLanguageSystemSetting, DecidesOnlyWhenNoVariableIsSet) {
    const std::map<std::string, std::string> none;
    const std::map<std::string, std::string> c = {{"LANG", "C"}};
    const std::map<std::string, std::string> english = {{"LC_ALL", "en_US.UTF-8"}};
    // The returned function keeps a reference to env, so the maps are named variables that live to
    // the end of the test.
    const auto lookup = [](const std::map<std::string, std::string>& env) {
        return [&env](const char* name) -> const char* {
            auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        };
    };
    const auto chosen = [](const LanguageWishes& wishes) { return ChooseUiLanguage(wishes).code; };
    EXPECT_EQ(chosen(DesktopLanguageWishes(lookup(none), "en_US")), kEn);
    EXPECT_EQ(chosen(DesktopLanguageWishes(lookup(none), "ja_JP")), kJa);
    EXPECT_EQ(chosen(DesktopLanguageWishes(lookup(none), "zh_CN")), "zh_CN");
    // A display language no row answers is still a stated wish, not the language of record.
    EXPECT_EQ(chosen(DesktopLanguageWishes(lookup(none), "de_DE")), kEn);
    // Where the system has no setting of its own, nothing is wished.
    EXPECT_FALSE(DesktopLanguageWishes(lookup(none), "").stated);
    // An empty setting leaves the wishes unstated and gives ja, where de_DE above, stated but
    // unanswered, gives en.
    EXPECT_EQ(chosen(DesktopLanguageWishes(lookup(none), "")), kJa);
    EXPECT_EQ(chosen(DesktopLanguageWishes(lookup(c), "en_US")), kJa);
    EXPECT_EQ(chosen(DesktopLanguageWishes(lookup(english), "ja_JP")), kEn);
}

}  // namespace
