// The settings location's checks of a Windows system.
#include <windows.h>

#include <string>

#include "platform/SettingsLocation.h"
#include "platform/WideText.h"
#include "platform/WindowsPaths.h"

std::optional<std::string> SettingsLocation::Environment(const std::string& name) const {
    const std::wstring wide = widetext::FromUtf8(name);
    std::wstring value(256, L'\0');
    for (;;) {
        // A variable set to nothing also returns 0, and success need not reset the last error.
        // Without this line an old ERROR_ENVVAR_NOT_FOUND could make an empty variable look
        // absent.
        SetLastError(ERROR_SUCCESS);
        const DWORD n =
            ::GetEnvironmentVariableW(wide.c_str(), value.data(), static_cast<DWORD>(value.size()));
        if (n == 0) {
            if (::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            return std::string();
        }
        // When the value fits, n leaves out the terminator; otherwise n is the size needed with
        // it. A value of 300 characters returns 301, and the second round gets 300 < 301. It loops
        // because the value may grow between two calls.
        if (n < value.size()) {
            value.resize(n);
            return widetext::ToUtf8(value);
        }
        value.resize(n);
    }
}

bool SettingsLocation::CanWriteFolder(const std::string& folder) const {
    // The attributes say nothing of the folder's ACL: only making a file there tells. The probe
    // goes as soon as it is closed.
    const std::wstring wide = winpaths::Long(folder);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    const std::wstring probe =
        wide + L"\\.quenlark-write-probe-" + std::to_wstring(::GetCurrentProcessId());
    // CREATE_NEW never opens a file that is already there, so deleting on close can only remove
    // the probe made here.
    HANDLE h = ::CreateFileW(
        probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_FILE_EXISTS;
    ::CloseHandle(h);
    return true;
}

// A folder counts as well as a file; a path whose attributes cannot be read counts as absent.
bool SettingsLocation::Exists(const std::string& path) const {
    return ::GetFileAttributesW(winpaths::Long(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<std::string> SettingsLocation::AccountHome() const {
    return std::nullopt;
}

std::string SettingsLocation::FilePath(const std::string& executablePath) const {
    return WindowsFilePath(executablePath);
}

std::string ExecutablePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n =
            ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return {};
        // A path that is cut short returns the whole buffer size, so n == size means try again
        // with twice the room: 260, then 520.
        if (n < buffer.size()) {
            buffer.resize(n);
            return widetext::ToUtf8(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}
