#include "engine/IsoTime.h"

#include <cstdio>
#include <ctime>

#include "platform/LocaleFormats.h"

namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian), for any year.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

std::string IsoLocalTimeText(std::int64_t time) {
    std::tm t{};
    if (!LocaleFormats::Current().LocalTime(time, t)) return {};
    // The offset is what the local calendar time is ahead of UTC; worked out from the fields,
    // so it needs no zone field that not every C library has.
    const std::int64_t local =
        DaysFromCivil(std::int64_t{t.tm_year} + 1900, static_cast<unsigned>(t.tm_mon + 1),
                      static_cast<unsigned>(t.tm_mday)) *
            86400 +
        t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec;
    const std::int64_t offset = local - time;
    const std::int64_t minutes = (offset < 0 ? -offset : offset) / 60;
    char text[160];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02d%c%02lld:%02lld",
                  static_cast<long long>(t.tm_year) + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec, offset < 0 ? '-' : '+', static_cast<long long>(minutes / 60),
                  static_cast<long long>(minutes % 60));
    return text;
}
