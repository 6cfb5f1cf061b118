#include "platform/SettingsLocation.h"

#include <string_view>

#include "platform/Mbcs.h"

namespace {

constexpr const char* kFileName = "Quenlark.ini";

bool Set(const std::optional<std::string>& v) {
    return v && !v->empty();
}

// Whether folder is where the package manager puts programs: even root leaves it alone, or
// removing the package would leave the file behind.
bool Installed(const std::string& folder) {
    return folder == "/usr" || folder.starts_with("/usr/");
}

}  // namespace

std::string SettingsLocation::PosixFilePath(const std::string& executablePath) const {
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
        if (!Installed(folder) && (CanWriteFolder(folder) || Exists(beside))) return beside;
    }

    std::string config;
    std::optional<std::string> xdg = Environment("XDG_CONFIG_HOME");
    if (Set(xdg) && xdg->front() == '/') {
        config = *xdg;
    } else if (std::optional<std::string> home = Environment("HOME"); Set(home)) {
        config = *home + "/.config";
    } else if (std::optional<std::string> account = AccountHome(); Set(account)) {
        config = *account + "/.config";
    } else {
        // No home to put it in: the folder of the executable is all there is, even though
        // writes there will fail and the program runs on with its settings in memory.
        return beside.empty() ? kFileName : beside;
    }
    while (!config.empty() && config.back() == '/') config.pop_back();
    return config + "/quenlark/" + kFileName;
}

namespace {

// Whether folder is path or lies below it, letter case ignored as Windows ignores it.
bool WithinNoCase(std::string_view folder, std::string_view path) {
    while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.remove_suffix(1);
    if (path.empty() || folder.size() < path.size()) return false;
    if (!mbcs::EqualNoCase(folder.substr(0, path.size()), path, Encoding::Utf8)) return false;
    return folder.size() == path.size() || folder[path.size()] == '\\' ||
           folder[path.size()] == '/';
}

}  // namespace

std::string SettingsLocation::WindowsFilePath(const std::string& executablePath) const {
    if (std::optional<std::string> named = Environment("QUENLARK_INI"); Set(named)) return *named;

    std::string beside;
    if (!executablePath.empty()) {
        const std::size_t sep = executablePath.find_last_of("\\/");
        const std::string folder =
            sep == std::string::npos ? std::string(".") : executablePath.substr(0, sep);
        // Beside it with the separator its own path uses there.
        beside =
            (sep == std::string::npos ? std::string() : folder + executablePath[sep]) + kFileName;
        bool installed = false;
        for (const char* name : {"ProgramFiles", "ProgramW6432", "ProgramFiles(x86)"}) {
            const std::optional<std::string> programs = Environment(name);
            installed = installed || (Set(programs) && WithinNoCase(folder, *programs));
        }
        if (!installed && (CanWriteFolder(folder) || Exists(beside))) return beside;
    }
    std::optional<std::string> appData = Environment("APPDATA");
    if (!Set(appData)) return beside.empty() ? kFileName : beside;
    std::string config = *appData;
    while (!config.empty() && (config.back() == '\\' || config.back() == '/')) config.pop_back();
    return config + "\\Quenlark\\" + kFileName;
}

const SettingsLocation& SettingsLocation::System() {
    static const SettingsLocation system;
    return system;
}

std::string SettingsFilePath(const std::string& executablePath) {
    return SettingsLocation::System().FilePath(executablePath);
}
