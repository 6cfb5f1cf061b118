// The formats of the C library's locale.
#include <langinfo.h>

#include <cstddef>
#include <limits>
#include <string_view>

#include "platform/LocaleFormats.h"

namespace {

// strftime gives 0 both for an empty result and for a buffer too small, so grow a few times
// before taking 0 as "empty"; no sane date or time text needs more than a few hundred bytes.
std::string FormatTime(const char* format, const std::tm& t) {
    if (format == nullptr || *format == '\0') return {};
    for (std::size_t size = 64; size <= 4096; size *= 4) {
        std::string buffer(size, '\0');
        const std::size_t length = std::strftime(buffer.data(), buffer.size(), format, &t);
        if (length > 0) {
            buffer.resize(length);
            return buffer;
        }
    }
    return {};
}

bool IsSeparator(char c) {
    return c == ':' || c == '.' || c == ',';
}

// The locale's time format with its seconds field taken out. The shorthands %T and %r are
// spelt out first. The seconds go together with the separator before them ("%H:%M:%S",
// "%I.%M.%S %p") or, when there is none, with the unit word after them ("%H時%M分%S秒").
// Anything this does not understand falls back to a 24-hour clock.
std::string DropSeconds(std::string_view localeFormat) {
    std::string format;
    for (std::size_t i = 0; i < localeFormat.size(); ++i) {
        if (localeFormat[i] == '%' && i + 1 < localeFormat.size()) {
            const char c = localeFormat[i + 1];
            if (c == 'T') {
                format += "%H:%M:%S";
            } else if (c == 'r') {
                format += "%I:%M:%S %p";
            } else {
                format += localeFormat.substr(i, 2);
            }
            ++i;
        } else {
            format += localeFormat[i];
        }
    }

    const std::size_t seconds = format.find("%S");
    if (seconds != std::string::npos) {
        std::size_t begin = seconds;
        std::size_t end = seconds + 2;
        if (begin > 0 && IsSeparator(format[begin - 1])) {
            --begin;
        } else {
            while (end < format.size() && format[end] != '%' && format[end] != ' ') ++end;
        }
        format.erase(begin, end - begin);
    }

    const bool hasHour =
        format.find("%H") != std::string::npos || format.find("%I") != std::string::npos ||
        format.find("%k") != std::string::npos || format.find("%l") != std::string::npos;
    const bool hasMinute = format.find("%M") != std::string::npos;
    if (!hasHour || !hasMinute || format.find("%S") != std::string::npos) {
        return "%H:%M";
    }
    return format;
}

}  // namespace

std::string LocaleFormats::ShortDate(const std::tm& t) const {
    return FormatTime(nl_langinfo(D_FMT), t);
}

std::string LocaleFormats::TimeNoSeconds(const std::tm& t) const {
    const char* localeFormat = nl_langinfo(T_FMT);
    return FormatTime(DropSeconds(localeFormat != nullptr ? localeFormat : "").c_str(), t);
}

bool LocaleFormats::LocalTime(std::int64_t seconds, std::tm& out) const {
    if (seconds < std::numeric_limits<std::time_t>::min() ||
        seconds > std::numeric_limits<std::time_t>::max())
        return false;
    const std::time_t t = static_cast<std::time_t>(seconds);
    // localtime_r need not look at TZ again by itself; the text follows the zone in force.
    tzset();
    return localtime_r(&t, &out) != nullptr;
}
