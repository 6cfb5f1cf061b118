#include "platform/SettingsLocation.h"

#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr const char* kFileName = "Quenlark.ini";

bool Set(const std::optional<std::string>& v) {
    return v && !v->empty();
}

}  // namespace

std::optional<std::string> SettingsLocation::Environment(const std::string& name) const {
    const char* v = std::getenv(name.c_str());
    if (v == nullptr) return std::nullopt;
    return std::string(v);
}

bool SettingsLocation::CanWriteFolder(const std::string& folder) const {
    return ::access(folder.c_str(), W_OK) == 0;
}

bool SettingsLocation::Exists(const std::string& path) const {
    return ::access(path.c_str(), F_OK) == 0;
}

std::string SettingsLocation::FilePath(const std::string& executablePath) const {
    if (std::optional<std::string> named = Environment("QUENLARK_INI"); Set(named)) return *named;

    std::string beside;
    if (!executablePath.empty()) {
        std::size_t slash = executablePath.rfind('/');
        std::string folder = ".";
        beside = kFileName;
        if (slash == 0) {
            folder = "/";
            beside = std::string("/") + kFileName;
        } else if (slash != std::string::npos) {
            folder = executablePath.substr(0, slash);
            beside = folder + "/" + kFileName;
        }
        if (CanWriteFolder(folder) || Exists(beside)) return beside;
    }

    std::string config;
    std::optional<std::string> xdg = Environment("XDG_CONFIG_HOME");
    if (Set(xdg) && xdg->front() == '/') {
        config = *xdg;
    } else if (std::optional<std::string> home = Environment("HOME"); Set(home)) {
        config = *home + "/.config";
    } else {
        // No home to put it in: the folder of the executable is all there is, even though
        // writes there will fail and the program runs on with its settings in memory.
        return beside.empty() ? kFileName : beside;
    }
    while (!config.empty() && config.back() == '/') config.pop_back();
    return config + "/quenlark/" + kFileName;
}

const SettingsLocation& SettingsLocation::System() {
    static const SettingsLocation system;
    return system;
}

std::string SettingsFilePath(const std::string& executablePath) {
    return SettingsLocation::System().FilePath(executablePath);
}

std::string ExecutablePath() {
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        if (static_cast<std::size_t>(n) < buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(n));
        }
        buffer.resize(buffer.size() * 2);
    }
}
