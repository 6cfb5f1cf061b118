/*
 * Checks how the language of the user interface is chosen from the locale variables. Each case
 * holds a small environment, which a lookup function presents in the manner of getenv, so the real
 * environment plays no part. ChooseUiLanguage gets that function and its answer is compared with
 * the expected language.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/UiLanguage.h"

namespace {

struct LanguageCase {
    // Used unchanged as the test's name, so it may hold only letters, digits and underscores and
    // must be unique.
    const char* name;
    std::map<std::string, std::string> env;
    UiLanguage expected;
};

class UiLanguageChoice : public testing::TestWithParam<LanguageCase> {};

TEST_P(UiLanguageChoice, FollowsTheFirstVariableSet) {
    const LanguageCase& c = GetParam();
    // Returns null for an unset variable and an empty text for an empty one. The pointers stay
    // valid because they point into the case itself, not into a copy.
    const auto lookup = [&c](const char* name) -> const char* {
        auto it = c.env.find(name);
        return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(ChooseUiLanguage(lookup), c.expected);
}

constexpr UiLanguage kJa = UiLanguage::Japanese;
constexpr UiLanguage kEn = UiLanguage::English;

// The order is LANGUAGE, LC_ALL, LC_MESSAGES, LANG, with empty values skipped. "de:fr_FR:ja_JP"
// passes over two languages and gives Japanese. "de:fr" gives English although LANG is Japanese,
// so a list without a match does not fall through. C and POSIX count as set and mean Japanese:
// LC_ALL=C.UTF-8 hides a French LC_MESSAGES.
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
        LanguageCase{"EnglishWhetherOrNotInstalled", {{"LC_ALL", "en_ZZ.UTF-8"}}, kEn}),
    [](const testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

}  // namespace
