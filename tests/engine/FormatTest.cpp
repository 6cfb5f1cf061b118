/*
 * Checks the texts the engine shows for sizes, counts, column titles, group keys and entry times
 * against fixed expected strings. The size tests walk tables of unit code, byte count and text,
 * which pin three rules: figures are cut and not rounded, two, one or no decimals are kept as the
 * number grows, and arithmetic stays exact past 64 bits. The tests of entry texts run in a fixture
 * that replaces two process-wide settings, the time zone and the current locale formats, so set-up
 * and tear-down must stay paired.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ByteTotal.h"
#include "engine/Format.h"
#include "engine/Keys.h"
#include "engine/Mai.h"
#include "platform/LocaleFormats.h"

namespace {

constexpr std::uint64_t kKiB = 1024;
constexpr std::uint64_t kMiB = kKiB * 1024;
constexpr std::uint64_t kGiB = kMiB * 1024;
constexpr std::uint64_t kPiB = kGiB * 1024 * 1024;

// The decimals shrink as the figure grows: two below 10, one below 100, none from 100 on. 12345
// bytes are 12.05 KB and show as 12.0KB, while 123456789 bytes are 117.7 MB and show as 117MB.
// Unit 0 picks the largest unit the size reaches but stops at GB, so 5 TiB reads 5,120GB.
TEST(FormatSizeTest, WorkedExamplesInEveryUnit) {
    struct Row {
        std::uint64_t size;
        const char* text[5];  // by unit code 0..4
    };
    const Row rows[] = {
        {0, {"0B", "0B", "0.00KB", "0.00MB", "0.00GB"}},
        {1023, {"1,023B", "1,023B", "0.99KB", "0.00MB", "0.00GB"}},
        {1024, {"1.00KB", "1,024B", "1.00KB", "0.00MB", "0.00GB"}},
        {1536, {"1.50KB", "1,536B", "1.50KB", "0.00MB", "0.00GB"}},
        {10239, {"9.99KB", "10,239B", "9.99KB", "0.00MB", "0.00GB"}},
        {12345, {"12.0KB", "12,345B", "12.0KB", "0.01MB", "0.00GB"}},
        {102400, {"100KB", "102,400B", "100KB", "0.09MB", "0.00GB"}},
        {1048575, {"1,023KB", "1,048,575B", "1,023KB", "0.99MB", "0.00GB"}},
        {1048576, {"1.00MB", "1,048,576B", "1,024KB", "1.00MB", "0.00GB"}},
        {10485760, {"10.0MB", "10,485,760B", "10,240KB", "10.0MB", "0.00GB"}},
        {123456789, {"117MB", "123,456,789B", "120,563KB", "117MB", "0.11GB"}},
        {1073741824, {"1.00GB", "1,073,741,824B", "1,048,576KB", "1,024MB", "1.00GB"}},
        {1610612736, {"1.50GB", "1,610,612,736B", "1,572,864KB", "1,536MB", "1.50GB"}},
        {5497558138880,
         {"5,120GB", "5,497,558,138,880B", "5,368,709,120KB", "5,242,880MB", "5,120GB"}},
    };
    for (const Row& row : rows) {
        for (int unit = 0; unit < 5; ++unit) {
            EXPECT_EQ(FormatSize(unit, row.size), row.text[unit])
                << "size " << row.size << " unit " << unit;
            // A fixed unit's plain number is the shown figure without separators or suffix.
            if (unit == 0) continue;
            // Derives the second expectation from the first, so the table needs no extra column:
            // "1,023KB" becomes "1023". The point is kept because it belongs to the number.
            std::string plain;
            for (char c : std::string_view(row.text[unit]))
                if (c != ',' && c != 'B' && c != 'K' && c != 'M' && c != 'G') plain += c;
            EXPECT_EQ(FormatSizeNumber(unit, row.size), plain)
                << "size " << row.size << " unit " << unit;
        }
    }
}

TEST(FormatSizeTest, EdgeCases) {
    struct Case {
        std::int32_t unit;
        std::uint64_t size;
        const char* text;
    };
    // The smallest figures sit on both sides of a hundredth: 11 * 100 / 1024 is 1.07 and gives
    // 0.01KB, 10 * 100 / 1024 is 0.98 and gives 0.00KB. kGiB / 100 is itself cut to 10737418,
    // whose hundredfold is 24 bytes short of a GiB, so it still shows 0.00GB.
    const Case cases[] = {
        // Automatic unit right at and just below each threshold, cut and never rounded up.
        {0, 1023, "1,023B"},
        {0, kMiB - 1, "1,023KB"},
        {0, kGiB - 1, "1,023MB"},
        {0, kGiB, "1.00GB"},
        // 99.999 units stay 99.9.
        {2, 102398, "99.9KB"},        // 99.998 KB
        {3, 104856551, "99.9MB"},     // 99.99999 MB
        {4, 107373108838, "99.9GB"},  // 99.99999 GB
        {0, 104856551, "99.9MB"},
        // Each of the five forms of the scaled number.
        {2, 11, "0.01KB"},
        {2, 512, "0.50KB"},
        {2, 1024 * 1234, "1,234KB"},
        // A unit larger than the size, or a size below a hundredth of the unit.
        {3, 5, "0.00MB"},
        {2, 10, "0.00KB"},
        {4, kGiB / 100, "0.00GB"},
        // Above 4 GiB every unit is exact; a 32-bit cut would lose the high part.
        {0, 4 * kGiB, "4.00GB"},
        {1, 4 * kGiB + 1, "4,294,967,297B"},
        {2, 4 * kGiB + 5 * kKiB, "4,194,309KB"},
        {3, 5 * kGiB + kMiB, "5,121MB"},
        {4, 4 * kGiB + kGiB / 2, "4.50GB"},
        // Codes outside 0..4 count in bytes.
        {-1, 1536, "1,536B"},
        {5, 1536, "1,536B"},
        {std::numeric_limits<std::int32_t>::min(), 1536, "1,536B"},
        {std::numeric_limits<std::int32_t>::max(), 1536, "1,536B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatSize(c.unit, c.size), c.text) << "size " << c.size << " unit " << c.unit;
    }
}

// Beyond about 160 PiB size * 100 no longer fits 64 bits; the text stays exact there too.
TEST(FormatSizeTest, SizesWhoseHundredfoldOverflowsSixtyFourBitsStayExact) {
    const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        std::int32_t unit;
        std::uint64_t size;
        const char* text;
    };
    // 200 PiB are 200 * 1,048,576 GiB. Had the hundredfold wrapped at 64 bits, the result would be
    // about 37.9 million GB instead. The largest 64-bit size is one byte short of 2^34 GiB, so
    // cutting must give 17,179,869,183 and not the next number.
    const Case cases[] = {
        {4, 200 * kPiB, "209,715,200GB"},
        {0, 200 * kPiB, "209,715,200GB"},
        {3, 1024 * kPiB, "1,099,511,627,776MB"},
        {1, max, "18,446,744,073,709,551,615B"},
        {2, max, "18,014,398,509,481,983KB"},
        {4, max, "17,179,869,183GB"},
        {0, max, "17,179,869,183GB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatSize(c.unit, c.size), c.text) << "size " << c.size << " unit " << c.unit;
    }
}

// A group's or the totals' sum can pass 2^64 (three files of 2^63 - 1 bytes do); its text is
// exact in every unit, up to the largest sum there is.
TEST(FormatSizeTest, SumsPastSixtyFourBitsAreExact) {
    // The factor is widened before the multiplication; in 64 bits the product would already have
    // wrapped.
    const ByteTotal three = ByteTotal{0x7FFFFFFFFFFFFFFFull} * 3;
    // All bits set is 2^128 - 1. Its hundredfold does not fit ByteTotal either, so widening alone
    // cannot make this row pass.
    const ByteTotal largest = ~ByteTotal{0};
    struct Case {
        std::int32_t unit;
        ByteTotal size;
        const char* text;
    };
    const Case cases[] = {
        {1, three, "27,670,116,110,564,327,421B"},
        {2, three, "27,021,597,764,222,975KB"},
        {3, three, "26,388,279,066,623MB"},
        {4, three, "25,769,803,775GB"},
        {0, three, "25,769,803,775GB"},
        {1, ByteTotal{1} << 64, "18,446,744,073,709,551,616B"},
        {1, largest, "340,282,366,920,938,463,463,374,607,431,768,211,455B"},
        {4, largest, "316,912,650,057,057,350,374,175,801,343GB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatSize(c.unit, c.size), c.text) << "unit " << c.unit << " " << c.text;
}

TEST(ByteTotalDigitsTest, EveryDigitOfEveryWidth) {
    struct Case {
        ByteTotal total;
        const char* digits;
    };
    // 10^20 + 7 splits into 10 and a low chunk of 7. The low chunk must be written as eighteen
    // zeros and a 7, or the text would shrink to "107".
    const Case cases[] = {
        {0, "0"},
        {std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
        {ByteTotal{1} << 64, "18446744073709551616"},
        // A chunk of nineteen digits that starts with zeros keeps them.
        {ByteTotal{10000000000000000000ull} * 10 + 7, "100000000000000000007"},
        {ByteTotal{1} << 100, "1267650600228229401496703205376"},
        {~ByteTotal{0}, "340282366920938463463374607431768211455"},
    };
    for (const Case& c : cases) EXPECT_EQ(ByteTotalDigits(c.total), c.digits);
}

// This is the bare number behind the size texts, so the caller passes the unit's size in bytes
// instead of a code. 51 * 100 / 1024 is 4.98, which is cut to 0.04.
TEST(FormatScaledTest, NoSuffixAndNoSeparators) {
    EXPECT_EQ(FormatScaled(0, kKiB), "0.00");
    EXPECT_EQ(FormatScaled(51, kKiB), "0.04");
    EXPECT_EQ(FormatScaled(1536, kKiB), "1.50");
    EXPECT_EQ(FormatScaled(12345, kKiB), "12.0");
    EXPECT_EQ(FormatScaled(1234567 * kKiB, kKiB), "1234567");
    EXPECT_EQ(FormatScaled(5 * kGiB * 1024, kGiB), "5120");
}

TEST(InsertSeparatorsTest, GroupsDigitsLeftOfThePointOnly) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Lengths that are a multiple of three are where a stray leading comma would appear: "123456"
    // must not become ",123,456". The sign must not count as a digit, or "-123456" would turn into
    // "-,123,456". Digits after the point stay ungrouped even when there are more than three.
    const Case cases[] = {
        {"", ""},
        {"7", "7"},
        {"999", "999"},
        {"1000", "1,000"},
        {"123456", "123,456"},
        {"1234567", "1,234,567"},
        {"99.9", "99.9"},
        {"123.45", "123.45"},
        {"1234.56", "1,234.56"},
        {"12.34567", "12.34567"},
        {"1234567.1234", "1,234,567.1234"},
        {"-123", "-123"},
        {"-1234", "-1,234"},
        {"-123456", "-123,456"},
    };
    for (const Case& c : cases) {
        // InsertSeparators edits its argument in place, so each case works on a copy of the
        // table's text.
        std::string text = c.in;
        InsertSeparators(text);
        EXPECT_EQ(text, c.out) << "input " << c.in;
    }
}

TEST(FormatCountTest, GroupsThousands) {
    EXPECT_EQ(FormatCount(0), "0");
    EXPECT_EQ(FormatCount(999), "999");
    EXPECT_EQ(FormatCount(1000), "1,000");
    EXPECT_EQ(FormatCount(1234567), "1,234,567");
    EXPECT_EQ(FormatCount(std::numeric_limits<std::int32_t>::max()), "2,147,483,647");
}

// Counts are never negative in use; if one is, no comma may follow the sign.
TEST(FormatCountTest, NegativeCountsKeepTheSignBeforeTheGroups) {
    EXPECT_EQ(FormatCount(-1), "-1");
    EXPECT_EQ(FormatCount(-123), "-123");
    EXPECT_EQ(FormatCount(-1234), "-1,234");
    EXPECT_EQ(FormatCount(-123456), "-123,456");
    // The smallest value has no positive counterpart in 32 bits, so code that negates the count
    // before formatting must widen it first.
    EXPECT_EQ(FormatCount(std::numeric_limits<std::int32_t>::min()), "-2,147,483,648");
}

// Codes outside 0..4 get the bare title, the same as automatic, although FormatSize counts such
// codes in bytes.
TEST(GetSizeColumnTitleTest, UnitInTitleOnlyForFixedUnits) {
    EXPECT_EQ(GetSizeColumnTitle(0), "サイズ");
    EXPECT_EQ(GetSizeColumnTitle(1), "サイズ(B)");
    EXPECT_EQ(GetSizeColumnTitle(2), "サイズ(KB)");
    EXPECT_EQ(GetSizeColumnTitle(3), "サイズ(MB)");
    EXPECT_EQ(GetSizeColumnTitle(4), "サイズ(GB)");
    EXPECT_EQ(GetSizeColumnTitle(5), "サイズ");
    EXPECT_EQ(GetSizeColumnTitle(-1), "サイズ");
    EXPECT_EQ(GetSizeColumnTitle(std::numeric_limits<std::int32_t>::min()), "サイズ");
}

TEST(GetKeyTextTest, PseudoKeysShowTheProgramWideTexts) {
    // The keys are copied into strings so that they have storage of their own, which the returned
    // views can be compared with.
    const std::string folderKey(kFolderKey);
    const std::string noExtKey(kNoExtKey);
    const std::string_view folder = GetKeyText(folderKey);
    const std::string_view none = GetKeyText(noExtKey);
    EXPECT_EQ(folder, "<フォルダ>");
    EXPECT_EQ(none, "<なし>");
    // The views must point at storage of the program's own, not into the caller's key nor at
    // a copy that dies with the call: the same storage every time.
    EXPECT_TRUE(folder.data() < folderKey.data() ||
                folder.data() >= folderKey.data() + folderKey.size());
    // The temporary key is gone once this statement ends. Equal addresses show that the view rests
    // on storage that does not depend on the key passed in.
    EXPECT_EQ(GetKeyText(std::string(kFolderKey)).data(), folder.data());
    EXPECT_EQ(GetKeyText(std::string(kNoExtKey)).data(), none.data());
}

TEST(GetKeyTextTest, OtherKeysAreShownAsTheyAreAndViewTheCallersKey) {
    // A pseudo key must match exactly. These differ in the number of spaces, a trailing blank, the
    // slash, an extra or full-width digit, or are the shown texts themselves. Trimming or
    // comparing just a prefix would turn some of them into pseudo keys.
    const char* const keys[] = {
        "txt",    "TXT", " */1", "   */1", "  */1 ",     "  */3",  "  *\\1",
        "  */12", "*/2", "  */", "",       "<フォルダ>", "<なし>", "  */１",
    };
    for (const char* k : keys) {
        const std::string key = k;
        const std::string_view text = GetKeyText(key);
        EXPECT_EQ(text, key);
        // Equal addresses mean no copy was made, so a caller must keep its key alive and unchanged
        // as long as it uses the view.
        EXPECT_EQ(text.data(), key.data()) << "key '" << key << "'";
    }
}

// Shows the calendar fields it was given, or a fixed text when one is set.
class FakeFormats : public LocaleFormats {
  public:
    // Unset and empty differ: unset formats the given fields, while a set empty string stands for
    // a locale that yields no text for this part.
    std::optional<std::string> date;
    std::optional<std::string> time;

    std::string ShortDate(const std::tm& t) const override {
        if (date) return *date;
        char text[32];
        // std::tm counts years from 1900 and months from 0, so 123 and 10 are written as 2023/11.
        std::snprintf(text, sizeof text, "%04d/%02d/%02d", t.tm_year + 1900, t.tm_mon + 1,
                      t.tm_mday);
        return text;
    }
    std::string TimeNoSeconds(const std::tm& t) const override {
        if (time) return *time;
        char text[32];
        std::snprintf(text, sizeof text, "%02d:%02d", t.tm_hour, t.tm_min);
        return text;
    }
};

// Pins the time zone to UTC and installs the fake formats; both are put back afterwards.
class MakeSizeAndTimeTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The value is copied because the pointer from getenv may not survive the setenv that
        // follows. No saved value means TZ was not set, which differs from its being set to an
        // empty string.
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
        SetZone("UTC");
        LocaleFormats::SetCurrent(&formats_);
    }
    void TearDown() override {
        // The installed pointer refers to a member of this fixture, so it has to be withdrawn
        // before the fixture is destroyed.
        LocaleFormats::SetCurrent(nullptr);
        if (savedTz_) {
            setenv("TZ", savedTz_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // Changing the environment does not by itself update the C library's zone data; without
        // this call later tests could still convert in the zone set here.
        tzset();
    }
    static void SetZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

    // 2023-11-14 22:13:20 UTC.
    static constexpr std::int64_t kTime = 1700000000;
    FakeFormats formats_;

  private:
    std::optional<std::string> savedTz_;
};

TEST_F(MakeSizeAndTimeTextTest, FileGetsSizeAndDateBlankTime) {
    CMai file(kTime, 1536, false);
    MakeSizeAndTimeText(file, 0);
    EXPECT_EQ(file.SizeText(), "1.50KB");
    EXPECT_EQ(file.TimeText(), "2023/11/14 22:13");
}

TEST_F(MakeSizeAndTimeTextTest, TimeIsShownInTheLocalZone) {
    // In a POSIX TZ string the offset is what is added to local time to reach UTC, so -9 lies nine
    // hours ahead of it. 22:13 becomes 07:13 on the next day, which makes the date change visible
    // too.
    SetZone("JST-9");
    CMai file(kTime, 0, false);
    MakeSizeAndTimeText(file, 0);
    EXPECT_EQ(file.TimeText(), "2023/11/15 07:13");
}

// The text is stored in the entry, so a later call must replace it. Going from unit 2 to 4 to 1
// shows that no earlier text or unit sticks.
TEST_F(MakeSizeAndTimeTextTest, FileSizeTextFollowsTheUnitOfTheLatestCall) {
    CMai file(kTime, 123456789, false);
    MakeSizeAndTimeText(file, 2);
    EXPECT_EQ(file.SizeText(), "120,563KB");
    MakeSizeAndTimeText(file, 4);
    EXPECT_EQ(file.SizeText(), "0.11GB");
    MakeSizeAndTimeText(file, 1);
    EXPECT_EQ(file.SizeText(), "123,456,789B");
}

TEST_F(MakeSizeAndTimeTextTest, FolderGetsATimeButNeverASize) {
    CMai folder(kTime, 0, true);
    for (int unit = 0; unit < 5; ++unit) {
        MakeSizeAndTimeText(folder, unit);
        EXPECT_EQ(folder.SizeText(), "") << "unit " << unit;
        EXPECT_EQ(folder.TimeText(), "2023/11/14 22:13") << "unit " << unit;
    }
}

// The blank belongs to the join and appears when both parts have text. A leading or trailing blank
// would show up in these exact comparisons.
TEST_F(MakeSizeAndTimeTextTest, AnEmptyPartLeavesTheOtherAloneWithoutBlank) {
    CMai file(kTime, 1, false);
    formats_.date = "";
    MakeSizeAndTimeText(file, 0);
    EXPECT_EQ(file.TimeText(), "22:13");

    // Clearing the override brings back the formatted date, so now the time alone is empty.
    formats_.date.reset();
    formats_.time = "";
    MakeSizeAndTimeText(file, 0);
    EXPECT_EQ(file.TimeText(), "2023/11/14");

    formats_.date = "";
    MakeSizeAndTimeText(file, 0);
    EXPECT_EQ(file.TimeText(), "");
}

TEST_F(MakeSizeAndTimeTextTest, TimeBeyondTheCalendarGivesAnEmptyTimeText) {
    CMai file(kTime, 1, false);
    MakeSizeAndTimeText(file, 0);
    // The text must be filled first; otherwise the empty text expected below could just be one
    // that was never written.
    ASSERT_EQ(file.TimeText(), "2023/11/14 22:13");

    // So many seconds lead to a year that does not fit the int in std::tm, so the conversion
    // fails. The earlier text must then be cleared, and the size text must still be made.
    file.time = std::numeric_limits<std::int64_t>::max();
    MakeSizeAndTimeText(file, 0);
    EXPECT_EQ(file.TimeText(), "");
    EXPECT_EQ(file.SizeText(), "1B");
}

TEST_F(MakeSizeAndTimeTextTest, TimesBeforeNineteenSeventyAreConverted) {
    // One day before the epoch. A negative time is an ordinary date here and not a mark for a
    // missing one.
    CMai file(-86400, 0, false);
    MakeSizeAndTimeText(file, 0);
    EXPECT_EQ(file.TimeText(), "1969/12/31 00:00");
}

}  // namespace
