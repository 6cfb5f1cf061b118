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
    return localtime_s(&out, &t) == 0;
}
