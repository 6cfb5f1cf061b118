// The settings location's checks of a POSIX system.
#include <limits.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/SettingsLocation.h"

std::optional<std::string> SettingsLocation::Environment(const std::string& name) const {
    const char* v = std::getenv(name.c_str());
    // A variable set to empty text comes back as an empty string, distinct from an unset one.
    if (v == nullptr) return std::nullopt;
    return std::string(v);
}

bool SettingsLocation::CanWriteFolder(const std::string& folder) const {
    return ::access(folder.c_str(), W_OK) == 0;
}

bool SettingsLocation::Exists(const std::string& path) const {
    return ::access(path.c_str(), F_OK) == 0;
}

std::optional<std::string> SettingsLocation::AccountHome() const {
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // A user without an entry is reported as success with found left null, so both are checked.
    // The strings of entry point into buffer, so the folder is copied out before returning.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return std::nullopt;
    return std::string(found->pw_dir);
}

std::string SettingsLocation::FilePath(const std::string& executablePath) const {
    return PosixFilePath(executablePath);
}

std::string ExecutablePath() {
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        // readlink cuts a long path without an error and adds no terminator. A result that fills
        // the buffer may be cut, so only a shorter one is accepted.
        if (static_cast<std::size_t>(n) < buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(n));
        }
        buffer.resize(buffer.size() * 2);
    }
}
