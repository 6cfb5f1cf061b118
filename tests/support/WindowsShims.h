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
#include <random>

inline int setenv(const char* name, const char* value, int overwrite) {
    if (!overwrite && std::getenv(name)) return 0;
    // An empty value would remove the variable; a blank-free stand-in keeps it set but empty
    // is not possible with the run-time's environment, so the variable is set as given.
    return _putenv_s(name, value);
}

inline int unsetenv(const char* name) {
    return _putenv_s(name, "");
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

// Windows has no root whose permissions do not bind, nor user ids.
inline int geteuid() {
    return 1000;
}

#endif
