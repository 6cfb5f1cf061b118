#include "engine/IsoTime.h"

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

namespace {

void AppendDigits(std::string& out, std::int64_t value, int width) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 || n < width);
    while (n > 0) out += digits[--n];
}

// The civil date of a day count from 1970-01-01 (the inverse of DaysFromCivil).
void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

bool LocalOffset(std::int64_t time, std::int64_t& offset) {
    std::tm t{};
    if (!LocaleFormats::Current().LocalTime(time, t)) return false;
    // The offset is what the local calendar time is ahead of UTC; worked out from the fields,
    // so it needs no zone field that not every C library has.
    const std::int64_t local =
        DaysFromCivil(std::int64_t{t.tm_year} + 1900, static_cast<unsigned>(t.tm_mon + 1),
                      static_cast<unsigned>(t.tm_mday)) *
            86400 +
        t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec;
    offset = local - time;
    return true;
}

void AppendIsoTime(std::string& out, std::int64_t time, std::int64_t offset) {
    const std::int64_t local = time + offset;
    const std::int64_t days = (local >= 0 ? local : local - 86399) / 86400;
    const std::int64_t second = local - days * 86400;
    std::int64_t y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    if (y < 0) out += '-';
    AppendDigits(out, y < 0 ? -y : y, 4);
    out += '-';
    AppendDigits(out, m, 2);
    out += '-';
    AppendDigits(out, d, 2);
    out += 'T';
    AppendDigits(out, second / 3600, 2);
    out += ':';
    AppendDigits(out, second / 60 % 60, 2);
    out += ':';
    AppendDigits(out, second % 60, 2);
    const std::int64_t minutes = (offset < 0 ? -offset : offset) / 60;
    out += offset < 0 ? '-' : '+';
    AppendDigits(out, minutes / 60, 2);
    out += ':';
    AppendDigits(out, minutes % 60, 2);
}

}  // namespace

std::string IsoLocalTimeText(std::int64_t time) {
    std::int64_t offset = 0;
    if (!LocalOffset(time, offset)) return {};
    std::string text;
    AppendIsoTime(text, time, offset);
    return text;
}

bool IsoTimeCache::Append(std::string& out, std::int64_t time) {
    const std::int64_t day = (time >= 0 ? time : time - 86399) / 86400;
    Slot& slot = slots_[static_cast<std::size_t>(day & (kSlots - 1))];
    if (slot.day != day) {
        std::int64_t offset = 0;
        if (!LocalOffset(time, offset)) return false;
        // A zone changes its offset at most once a day: a day that starts and ends with the
        // same offset has it throughout, and one look-up serves every time in it. A day with a
        // change is looked up time by time.
        std::int64_t first = 0, last = 0;
        if (!LocalOffset(day * 86400, first) || !LocalOffset(day * 86400 + 86399, last) ||
            first != last) {
            AppendIsoTime(out, time, offset);
            return true;
        }
        slot.day = day;
        slot.offset = offset;
    }
    AppendIsoTime(out, time, slot.offset);
    return true;
}
