// quenlark-count in each language: the list, its totals and the results file it writes with
// --csv, byte for byte against the stored outputs in expected/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/CounterProcess.h"
#include "support/TempFolder.h"

namespace {

struct LanguageCase {
    const char* what;
    const char* variable;  // the environment variable that chooses
    const char* value;
    std::vector<std::string> options;
    const char* expected;  // the file under expected/
};

// A whole run that wrote, byte for byte, the stored output in expected/ named file.
void ExpectStoredOutput(const CounterResult& r, const char* file) {
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, SlurpFile(std::string(QUENLARK_SOURCE_DIR "/tests/cli/expected/") + file));
}

class CounterLanguage : public testing::TestWithParam<LanguageCase> {};

TEST_P(CounterLanguage, WritesTheStoredOutput) {
    const LanguageCase& c = GetParam();
    TempFolder t;
    t.File("a/one.txt", 1000);
    t.File("a/TWO.TXT", 1536);
    t.File("a/s/three.c", 10);
    t.File("a/s/README", 5);
    t.File("a/s/表.データ", 70000);
    t.File("b/x.c", 2048);
    std::vector<std::string> args = c.options;
    args.push_back(t / "a");
    args.push_back(t / "b");
    const CounterResult r = RunCounter(args, "", [&c] {
        if (c.variable) ::setenv(c.variable, c.value, 1);
        return true;
    });
    ExpectStoredOutput(r, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, CounterLanguage,
    testing::Values(
        LanguageCase{"JapaneseWhenNothingChooses", nullptr, nullptr, {}, "list_ja.txt"},
        LanguageCase{"JapaneseLocale", "LANG", "ja_JP.UTF-8", {"-u", "0"}, "list_auto_ja.txt"},
        LanguageCase{"EnglishLocale", "LANG", "en_US.UTF-8", {}, "list_en.txt"},
        LanguageCase{
            "GermanListIsEnglish", "LC_ALL", "de_DE.UTF-8", {"-u", "0"}, "list_auto_en.txt"},
        LanguageCase{"JapaneseCsv", "LANG", "C", {"--csv", "-u", "0"}, "csv_auto_ja.csv"},
        LanguageCase{"EnglishCsv", "LANGUAGE", "en", {"--csv", "-u", "0"}, "csv_auto_en.csv"},
        LanguageCase{"EnglishCsvInFixedUnit",
                     "LC_MESSAGES",
                     "en_GB.UTF-8",
                     {"--csv", "-u", "1", "-k", "2"},
                     "csv_bytes_en.csv"},
        LanguageCase{"SimplifiedChineseCsv",
                     "LANG",
                     "zh_CN.UTF-8",
                     {"--csv", "-u", "0"},
                     "csv_auto_zh_CN.csv"}),
    testsupport::NameFromWhat());

struct TotalsCase {
    std::string what;
    const char* language;            // LANGUAGE
    std::vector<std::string> files;  // below the counted folder, one byte each
    const char* expected;            // the file under expected/
};

class CounterTotals : public testing::TestWithParam<TotalsCase> {};

// English says one group and one file apart from every other number, zero included; Japanese
// and Chinese put the same word after every number.
TEST_P(CounterTotals, SayOneApartWhereTheLanguageDoes) {
    const TotalsCase& c = GetParam();
    TempFolder t;
    t.Folder("d/empty");
    for (const std::string& file : c.files) t.File("d/" + file, 1);
    const CounterResult r = RunCounter({"-u", "1", t / "d"}, "",
                                       [&c] { return ::setenv("LANGUAGE", c.language, 1) == 0; });
    ExpectStoredOutput(r, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, CounterTotals,
    testing::Values(TotalsCase{"no file in English", "en", {}, "totals_none_en.txt"},
                    TotalsCase{"one file in English", "en", {"a.txt"}, "totals_one_en.txt"},
                    TotalsCase{"two files of one type in English",
                               "en",
                               {"a.txt", "b.txt"},
                               "totals_two_files_en.txt"},
                    TotalsCase{
                        "two types in English", "en", {"a.txt", "b.c"}, "totals_two_types_en.txt"},
                    TotalsCase{"one file in Japanese", "ja", {"a.txt"}, "totals_one_ja.txt"},
                    TotalsCase{"no file in Japanese", "ja", {}, "totals_none_ja.txt"},
                    TotalsCase{"one file in Chinese", "zh_CN", {"a.txt"}, "totals_one_zh_CN.txt"}),
    testsupport::NameFromWhat());

}  // namespace
