// The ISO 8601 time text of the details export: local calendar time and the zone's offset,
// whatever the zone's sign and minutes.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "engine/IsoTime.h"
#include "platform/LocaleFormats.h"
#include "support/CaseName.h"

namespace {

// A zone a fixed number of seconds ahead of UTC.
class FixedZone : public LocaleFormats {
  public:
    explicit FixedZone(long offset) : offset_(offset) {}
    bool LocalTime(std::int64_t seconds, std::tm& out) const override {
        const std::time_t t = static_cast<std::time_t>(seconds + offset_);
        return gmtime_r(&t, &out) != nullptr;
    }

  private:
    long offset_;
};

// No calendar time at all.
class NoCalendar : public LocaleFormats {
  public:
    bool LocalTime(std::int64_t, std::tm&) const override { return false; }
};

struct IsoCase {
    const char* what;
    long offset;
    std::int64_t time;
    const char* want;
};

class IsoTime : public ::testing::TestWithParam<IsoCase> {
  protected:
    void TearDown() override { LocaleFormats::SetCurrent(nullptr); }
};

}  // namespace

TEST_P(IsoTime, LocalTimeWithItsOffset) {
    const IsoCase& c = GetParam();
    const FixedZone zone(c.offset);
    LocaleFormats::SetCurrent(&zone);
    EXPECT_EQ(IsoLocalTimeText(c.time), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, IsoTime,
    ::testing::Values(
        // 2026-12-19 21:56 UTC.
        IsoCase{"tokyo", 9 * 3600, 1797717360, "2026-12-20T06:56:00+09:00"},
        IsoCase{"utc", 0, 1797717360, "2026-12-19T21:56:00+00:00"},
        IsoCase{"newYork", -5 * 3600, 1797717360, "2026-12-19T16:56:00-05:00"},
        IsoCase{"kolkataHalfHour", 5 * 3600 + 1800, 1797717360, "2026-12-20T03:26:00+05:30"},
        IsoCase{"newfoundlandBehindByHalf", -(3 * 3600 + 1800), 1797717360,
                "2026-12-19T18:26:00-03:30"},
        IsoCase{"epoch", 0, 0, "1970-01-01T00:00:00+00:00"},
        IsoCase{"beforeEpochLeapDay", 0, -2203891200 + 86399, "1900-03-01T23:59:59+00:00"},
        IsoCase{"seconds", 3600, 1700000007, "2023-11-14T23:13:27+01:00"}),
    testsupport::NameFromWhat());

TEST(IsoTimeText, EmptyWhenTheCalendarCannotSayIt) {
    const NoCalendar none;
    LocaleFormats::SetCurrent(&none);
    EXPECT_EQ(IsoLocalTimeText(1797717360), "");
    LocaleFormats::SetCurrent(nullptr);
}

namespace {

// Central Europe around the change to summer time on 2026-03-29 at 01:00 UTC.
class SummerTimeZone : public LocaleFormats {
  public:
    static constexpr std::int64_t kChange = 1774746000;
    bool LocalTime(std::int64_t seconds, std::tm& out) const override {
        const std::time_t t = static_cast<std::time_t>(seconds + (seconds < kChange ? 3600 : 7200));
        return gmtime_r(&t, &out) != nullptr;
    }
};

}  // namespace

TEST(IsoTimeCache, AgreesWithTheOneByOneTextAcrossAChangeOfOffset) {
    const SummerTimeZone zone;
    LocaleFormats::SetCurrent(&zone);
    IsoTimeCache cache;
    // Times on the day of the change and the days around it, out of order, some twice.
    const std::int64_t c = SummerTimeZone::kChange;
    for (std::int64_t t : {c - 1, c, c + 1, c - 86400, c + 86400, c - 3600, c + 3600, c - 1,
                           c + 86400 * 2, c - 86400 * 3 + 5, c}) {
        std::string text;
        ASSERT_TRUE(cache.Append(text, t));
        EXPECT_EQ(text, IsoLocalTimeText(t)) << t;
    }
    std::string before, after;
    cache.Append(before, c - 1);
    cache.Append(after, c);
    EXPECT_EQ(before, "2026-03-29T01:59:59+01:00");
    EXPECT_EQ(after, "2026-03-29T03:00:00+02:00");
    LocaleFormats::SetCurrent(nullptr);
}
