// The formats of the user's Windows locale, as the Regional settings set them.
#include <windows.h>

#include <ctime>
#include <limits>
#include <string>

#include "platform/LocaleFormats.h"
#include "platform/WideText.h"

namespace {

SYSTEMTIME SystemTimeOf(const std::tm& t) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(t.tm_year + 1900);
    st.wMonth = static_cast<WORD>(t.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(t.tm_wday);
    st.wDay = static_cast<WORD>(t.tm_mday);
    st.wHour = static_cast<WORD>(t.tm_hour);
    st.wMinute = static_cast<WORD>(t.tm_min);
    st.wSecond = static_cast<WORD>(t.tm_sec);
    return st;
}

// The text a Get...FormatEx call makes, asked for its size first; empty when it fails.
template <typename Call>
std::string Formatted(Call call) {
    const int n = call(nullptr, 0);
    if (n <= 1) return {};
    std::wstring text(static_cast<std::size_t>(n), L'\0');
    if (call(text.data(), n) <= 0) return {};
    text.resize(static_cast<std::size_t>(n - 1));  // the count includes the closing NUL
    return widetext::ToUtf8(text);
}

// Years SYSTEMTIME and the format calls take.
bool Formattable(const std::tm& t) {
    return t.tm_year >= 1601 - 1900 && t.tm_year <= 30827 - 1900;
}

}  // namespace

std::string LocaleFormats::ShortDate(const std::tm& t) const {
    if (!Formattable(t)) return {};
    const SYSTEMTIME st = SystemTimeOf(t);
    return Formatted([&](wchar_t* out, int size) {
        return ::GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, out, size,
                                 nullptr);
    });
}

std::string LocaleFormats::TimeNoSeconds(const std::tm& t) const {
    if (!Formattable(t)) return {};
    const SYSTEMTIME st = SystemTimeOf(t);
    return Formatted([&](wchar_t* out, int size) {
        return ::GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, TIME_NOSECONDS, &st, nullptr, out, size);
    });
}

bool LocaleFormats::LocalTime(std::int64_t seconds, std::tm& out) const {
    if (seconds < std::numeric_limits<std::time_t>::min() ||
        seconds > std::numeric_limits<std::time_t>::max())
        return false;
    const std::time_t t = static_cast<std::time_t>(seconds);
    // The run-time reads TZ (or the system's zone) only when told to.
    _tzset();
    if (t >= 0) return localtime_s(&out, &t) == 0;
    // The run-time refuses times before 1970, which files copied from old media have: those
    // are given the zone's standard offset, as no rule of summer time reaches back that far.
    const std::int64_t local = seconds - _timezone;  // seconds west of UTC
    const std::int64_t days = local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
    const std::int64_t rest = local - days * 86400;
    // The civil date of a day count from 1970 (Howard Hinnant's days-to-date algorithm).
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yoe + era * 400 + (month <= 2);
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    static constexpr int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    out = std::tm{};
    out.tm_year = static_cast<int>(year - 1900);
    out.tm_mon = static_cast<int>(month - 1);
    out.tm_mday = static_cast<int>(day);
    out.tm_hour = static_cast<int>(rest / 3600);
    out.tm_min = static_cast<int>(rest / 60 % 60);
    out.tm_sec = static_cast<int>(rest % 60);
    out.tm_wday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    out.tm_yday = kBefore[month - 1] + static_cast<int>(day) - 1 + (leap && month > 2);
    return true;
}
