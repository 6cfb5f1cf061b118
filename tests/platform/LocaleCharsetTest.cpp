// The locale's character set, and text spelt in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/LocaleCharset.h"
#include "support/CaseName.h"
#include "support/InstalledLocale.h"

namespace {

// One conversion to check. The input may be malformed UTF-8 on purpose, as in "a\x9b", where 0x9b
// continues nothing.
struct SpellCase {
    std::string what;
    std::string utf8;
    const char* charset;
    std::optional<std::string> spelt;  // none: no spelling there
};

class SpeltInCharset : public ::testing::TestWithParam<SpellCase> {};

TEST_P(SpeltInCharset, IsTheCharsetsBytesOrNothing) {
    const SpellCase& c = GetParam();
    // An empty optional equals only another empty one, so a partial or empty string fails the rows
    // that expect no spelling.
    EXPECT_EQ(localecharset::FromUtf8(c.utf8, c.charset), c.spelt);
}

// "\xc3\x9b" is U+00DB, hence the single byte 0xdb in ISO 8859-1. The bytes "a\x9b" appear twice:
// refused when converting, returned unchanged when the target is UTF-8 itself. The long row ends
// in its only non-ASCII letter, so output cut short or misjoined between buffers shows.
INSTANTIATE_TEST_SUITE_P(
    Texts, SpeltInCharset,
    ::testing::Values(SpellCase{"ASCII in ISO 8859-1", "<Folder>\t2", "ISO-8859-1", "<Folder>\t2"},
                      SpellCase{"a Latin letter in ISO 8859-1", "\xc3\x9b", "ISO-8859-1", "\xdb"},
                      SpellCase{"Japanese in ISO 8859-1", "<フォルダ>", "ISO-8859-1", std::nullopt},
                      SpellCase{"Japanese in EUC-JP", "3種類\t<フォルダ>", "EUC-JP",
                                "3\xbc\xef\xce\xe0\t<\xa5\xd5\xa5\xa9\xa5\xeb\xa5\xc0>"},
                      SpellCase{"a lone continuation byte", "a\x9b", "ISO-8859-1", std::nullopt},
                      SpellCase{"UTF-8 as it is, bytes and all", "a\x9b", "utf8", "a\x9b"},
                      SpellCase{"a character set the system has no converter for", "a",
                                "NO-SUCH-SET", std::nullopt},
                      // More than one buffer of the converter's output.
                      SpellCase{"a long text", std::string(10000, 'x') + "é", "ISO-8859-1",
                                std::string(10000, 'x') + "\xe9"}),
    testsupport::NameFromWhat());

// Sets LC_ALL for one test and puts back what was there.
class LocaleScope {
  public:
    explicit LocaleScope(const char* lcAll) {
        // Copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* was = std::getenv("LC_ALL")) was_ = was;
        ::setenv("LC_ALL", lcAll, 1);
    }
    ~LocaleScope() {
        if (was_)
            ::setenv("LC_ALL", was_->c_str(), 1);
        else
            ::unsetenv("LC_ALL");
    }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

  private:
    // Empty when LC_ALL was not set at all, which the destructor keeps apart from set to "".
    std::optional<std::string> was_;
};

struct NameCase {
    std::string what;
    const char* lcAll;
    const char* charset;
};

class LocaleCharsetName : public ::testing::TestWithParam<NameCase> {};

TEST_P(LocaleCharsetName, IsTheLocalesOrUtf8) {
    const NameCase& c = GetParam();
    // Only rows expecting another charset need their locale installed. A missing locale has to
    // give UTF-8 anyway, so the xx_XX row runs everywhere.
    if (!HasLocale(c.lcAll) && std::string(c.charset) != "UTF-8")
        GTEST_SKIP() << "the locale " << c.lcAll << " is not made here";
    // Must precede the calls to Name(), which depend on LC_ALL.
    LocaleScope scope(c.lcAll);
    EXPECT_EQ(localecharset::Name(), c.charset);
    EXPECT_EQ(localecharset::IsUtf8(localecharset::Name()), std::string(c.charset) == "UTF-8");
}

// The expected name is not simply the suffix after the dot: "ja_JP.eucJP" gives "EUC-JP", and
// "xx_XX.ISO-8859-1" gives "UTF-8".
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleCharsetName,
    ::testing::Values(NameCase{"ISO 8859-1", "en_US.ISO-8859-1", "ISO-8859-1"},
                      NameCase{"EUC-JP", "ja_JP.eucJP", "EUC-JP"},
                      NameCase{"C.UTF-8", "C.UTF-8", "UTF-8"},
                      // ASCII, which the counter has always taken for UTF-8 there.
                      NameCase{"the C locale", "C", "UTF-8"}, NameCase{"POSIX", "POSIX", "UTF-8"},
                      NameCase{"a locale the system does not have", "xx_XX.ISO-8859-1", "UTF-8"}),
    testsupport::NameFromWhat());

}  // namespace
