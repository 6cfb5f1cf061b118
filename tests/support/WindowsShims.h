#pragma once

// The few POSIX calls the tests use to set up their cases, over the C run-time of Windows, so
// that the same test sources build there. Included ahead of every test source on Windows only.
#ifdef _WIN32

#include <direct.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>

inline int setenv(const char* name, const char* value, int overwrite) {
    if (!overwrite && std::getenv(name)) return 0;
    // The run-time cannot hold a variable set to an empty value: that removes it.
    return _putenv_s(name, value);
}

inline int unsetenv(const char* name) {
    return _putenv_s(name, "");
}

// Windows folders have no mode bits.
inline int mkdir(const char* path, int) {
    return _mkdir(path);
}

// Replaces the six X at the end of pattern and makes that folder.
inline char* mkdtemp(char* pattern) {
    const std::size_t n = std::strlen(pattern);
    if (n < 6) return nullptr;
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (std::size_t i = n - 6; i < n; ++i) pattern[i] = kChars[random() % 36];
        if (_mkdir(pattern) == 0) return pattern;
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}

// The run-time refuses times before 1970, which the tests of old files use.
inline std::tm* gmtime_r(const std::time_t* t, std::tm* out) {
    if (*t >= 0) return gmtime_s(out, t) == 0 ? out : nullptr;
    const long long days = (*t - 86399) / 86400;
    const long long rest = *t - days * 86400;
    const long long z = days + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yoe + era * 400 + (month <= 2);
    *out = std::tm{};
    out->tm_year = static_cast<int>(year - 1900);
    out->tm_mon = static_cast<int>(month - 1);
    out->tm_mday = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    out->tm_hour = static_cast<int>(rest / 3600);
    out->tm_min = static_cast<int>(rest / 60 % 60);
    out->tm_sec = static_cast<int>(rest % 60);
    out->tm_wday = static_cast<int>((days % 7 + 11) % 7);
    return out;
}

inline std::tm* localtime_r(const std::time_t* t, std::tm* out) {
    return localtime_s(out, t) == 0 ? out : nullptr;
}

// Windows has no root whose permissions do not bind, nor user ids.
inline int geteuid() {
    return 1000;
}

#endif
