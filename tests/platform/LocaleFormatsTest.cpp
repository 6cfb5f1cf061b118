#include <gtest/gtest.h>

#include <clocale>
#include <ctime>
#include <string>

#include "platform/LocaleFormats.h"

namespace {

class FixedFormats : public LocaleFormats {
  public:
    std::string ShortDate(const std::tm&) const override { return "date"; }
    std::string TimeNoSeconds(const std::tm&) const override { return "time"; }
};

// 2024-03-04 13:05:09, a Monday; the hour is past noon so that 12-hour clocks show.
std::tm Afternoon() {
    std::tm t{};
    t.tm_year = 124;
    t.tm_mon = 2;
    t.tm_mday = 4;
    t.tm_hour = 13;
    t.tm_min = 5;
    t.tm_sec = 9;
    t.tm_wday = 1;
    t.tm_yday = 63;
    return t;
}

// Switches LC_TIME for one test and puts the earlier one back.
class LocaleFormatsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* now = std::setlocale(LC_TIME, nullptr);
        saved_ = now != nullptr ? now : "C";
    }
    void TearDown() override {
        std::setlocale(LC_TIME, saved_.c_str());
        LocaleFormats::SetCurrent(nullptr);
    }
    static bool Use(const char* name) { return std::setlocale(LC_TIME, name) != nullptr; }

  private:
    std::string saved_;
};

TEST_F(LocaleFormatsTest, CurrentIsTheDefaultUntilAnotherIsInstalledAndAfterReset) {
    const LocaleFormats& initial = LocaleFormats::Current();
    FixedFormats fixed;
    LocaleFormats::SetCurrent(&fixed);
    EXPECT_EQ(&LocaleFormats::Current(), &fixed);
    EXPECT_EQ(LocaleFormats::Current().ShortDate(Afternoon()), "date");

    LocaleFormats::SetCurrent(nullptr);
    EXPECT_EQ(&LocaleFormats::Current(), &initial);
    EXPECT_EQ(LocaleFormats::Current().ShortDate(Afternoon()),
              LocaleFormats().ShortDate(Afternoon()));
#ifndef _WIN32
    ASSERT_TRUE(Use("C"));
    EXPECT_EQ(LocaleFormats::Current().ShortDate(Afternoon()), "03/04/24");
#endif
}

// Whatever the user's formats, the date carries its year, month and day and the time its
// minutes but never its seconds.
TEST_F(LocaleFormatsTest, TheUsersFormatsGiveTheDayAndTheMinuteWithoutSeconds) {
    const LocaleFormats formats;
    const std::string date = formats.ShortDate(Afternoon());
    const std::string time = formats.TimeNoSeconds(Afternoon());
    EXPECT_TRUE(date.find("24") != std::string::npos) << date;
    EXPECT_TRUE(date.find('4') != std::string::npos && date.find('3') != std::string::npos) << date;
    EXPECT_TRUE(time.find("05") != std::string::npos) << time;
    EXPECT_EQ(time.find("09"), std::string::npos) << time;
}

TEST_F(LocaleFormatsTest, PosixLocaleGivesMonthDayYearAndTwentyFourHourClock) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows takes the formats from the user's Regional settings, not LC_TIME";
#endif
    ASSERT_TRUE(Use("C"));
    const LocaleFormats formats;
    EXPECT_EQ(formats.ShortDate(Afternoon()), "03/04/24");
    EXPECT_EQ(formats.TimeNoSeconds(Afternoon()), "13:05");

    std::tm midnight = Afternoon();
    midnight.tm_hour = 0;
    midnight.tm_min = 0;
    midnight.tm_sec = 59;
    EXPECT_EQ(formats.TimeNoSeconds(midnight), "00:00");
}

// Each locale spells its time format differently (%T, %r, a unit word after the seconds);
// the seconds must go in every spelling. Locales that are not installed are left out.
TEST_F(LocaleFormatsTest, SecondsAreDroppedFromEveryKindOfLocaleTimeFormat) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows takes the formats from the user's Regional settings, not LC_TIME";
#endif
    struct Case {
        const char* locale;
        const char* date;
        const char* time;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "04.03.2024", "13:05"},         // %T
        {"en_US.UTF-8", "03/04/2024", "01:05 PM"},      // %r
        {"ja_JP.UTF-8", "2024年03月04日", "13時05分"},  // %H時%M分%S秒
    };
    int tried = 0;
    for (const Case& c : cases) {
        if (!Use(c.locale)) continue;
        ++tried;
        const LocaleFormats formats;
        EXPECT_EQ(formats.ShortDate(Afternoon()), c.date) << c.locale;
        EXPECT_EQ(formats.TimeNoSeconds(Afternoon()), c.time) << c.locale;
    }
    if (tried == 0) GTEST_SKIP() << "none of the sample locales is installed";
}

}  // namespace
