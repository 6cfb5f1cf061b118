// quenlark-count under locales whose character set is not UTF-8: names show every byte above
// 0x7F as \xHH, and the program's own words are spelt in the locale's character set, or in
// English where they have no spelling there; byte for byte against the stored outputs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "support/CaseName.h"
#include "support/CounterProcess.h"
#include "support/InstalledLocale.h"
#include "support/TempFolder.h"

namespace {

constexpr const char* kLatin1 = "en_US.ISO-8859-1";
constexpr const char* kEucJp = "ja_JP.eucJP";

// A name holding c3 9b ("Û", whose second byte is CSI to an 8-bit terminal), a Japanese
// name, a file without extension and a folder.
class CharsetTree : public ::testing::Test {
  protected:
    void SetUp() override {
        t_.File("x/a.\xc3\x9b", 1);
        t_.File("x/b.日本語", 2);
        t_.File("x/README", 3);
        t_.Folder("x/d");
    }
    // The counter's run over the tree with LANG (and LANGUAGE, when given) set.
    CounterResult Count(std::vector<std::string> args, const char* lang,
                        const char* language = nullptr) const {
        args.push_back(t_ / "x");
        return RunCounter(args, "", [=] {
            if (language) ::setenv("LANGUAGE", language, 1);
            return ::setenv("LANG", lang, 1) == 0;
        });
    }
    TempFolder t_;
};

struct CharsetCase {
    std::string what;
    const char* lang;
    const char* language;  // LANGUAGE, or null for unset
    std::vector<std::string> options;
    const char* expected;  // the file under expected/
};

class CounterCharset : public CharsetTree, public ::testing::WithParamInterface<CharsetCase> {};

TEST_P(CounterCharset, WritesTheStoredOutput) {
    const CharsetCase& c = GetParam();
    if (!HasLocale(c.lang)) GTEST_SKIP() << "the locale " << c.lang << " is not made here";
    const CounterResult r = Count(c.options, c.lang, c.language);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              SlurpFile(std::string(QUENLARK_SOURCE_DIR "/tests/cli/expected/") + c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Locales, CounterCharset,
    ::testing::Values(
        CharsetCase{"list under ISO 8859-1", kLatin1, nullptr, {}, "charset_list_latin1.txt"},
        // Japanese has no spelling in ISO 8859-1: the list speaks English, which has.
        CharsetCase{
            "Japanese wished under ISO 8859-1", kLatin1, "ja", {}, "charset_list_latin1.txt"},
        CharsetCase{
            "stats under ISO 8859-1", kLatin1, nullptr, {"--stats"}, "charset_stats_latin1.txt"},
        CharsetCase{"list under EUC-JP", kEucJp, nullptr, {}, "charset_list_eucjp.txt"},
        CharsetCase{"stats under EUC-JP", kEucJp, nullptr, {"--stats"}, "charset_stats_eucjp.txt"},
        // The UTF-8 list of the same tree, for the difference to be seen beside the others.
        CharsetCase{"list under C.UTF-8", "C.UTF-8", nullptr, {}, "charset_list_utf8.txt"}),
    testsupport::NameFromWhat());

// Messages quote names as the list does.
TEST_F(CharsetTree, AMissingNameIsQuotedWithItsBytesEscaped) {
    if (!HasLocale(kLatin1)) GTEST_SKIP() << "the locale " << kLatin1 << " is not made here";
    const std::string gone = t_ / "gone.\xc3\x9b";
    const CounterResult r =
        RunCounter({gone}, "", [] { return ::setenv("LANG", kLatin1, 1) == 0; });
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "quenlark-count: " + (t_ / "gone.") + "\\xc3\\x9b: no such file or folder\n");
}

// --entries and --csv are files for programs, not text for a terminal: every byte is kept
// whatever the locale's character set (the language is the locale's, in UTF-8 as well).
TEST_F(CharsetTree, EntriesAndResultsFileKeepEveryByteUnderEveryLocale) {
    for (auto [lang, sameLanguage] :
         {std::pair{kLatin1, "en_US.UTF-8"}, std::pair{kEucJp, "ja_JP.UTF-8"}}) {
        if (!HasLocale(lang)) continue;
        for (const char* output : {"--entries", "--csv"}) {
            const CounterResult utf8 = Count({output}, sameLanguage);
            const CounterResult other = Count({output}, lang);
            ASSERT_EQ(utf8.status, 0) << utf8.err;
            EXPECT_EQ(other.status, 0) << other.err;
            EXPECT_TRUE(other.out == utf8.out) << output << " under " << lang << " differs";
        }
    }
}

}  // namespace
