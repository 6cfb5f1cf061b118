/*
 * Turns UTF-8 paths into the prefixed wide form the Windows calls take, and folds Windows error
 * codes into errno values. The two functions share no state and can be called in any order.
 */
#include "platform/WindowsPaths.h"

#include <windows.h>

#include <cerrno>

#include "platform/WideText.h"

namespace winpaths {

std::wstring Long(std::string_view path) {
    if (path.empty()) return {};
    std::wstring wide = widetext::FromUtf8(path);
    // Tested before the slashes are turned, so a path that already has the prefix comes back
    // untouched.
    if (wide.starts_with(L"\\\\?\\")) return wide;
    for (wchar_t& c : wide)
        if (c == L'/') c = L'\\';
    // With no buffer the call returns the size needed, terminator included; with one, the length
    // without it. For "C:\a" that is 5, then 4, so only n < full.size() means the text fitted.
    DWORD n = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (n > 0) {
        std::wstring full(n, L'\0');
        n = ::GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
        if (n > 0 && n < full.size()) {
            full.resize(n);
            wide = std::move(full);
        }
    }
    if (wide.starts_with(L"\\\\.\\")) return wide;  // a device path stays as it is
    // "\\server\share" becomes "\\?\UNC\server\share". The device test comes first because "\\.\"
    // starts with two backslashes as well.
    if (wide.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + wide.substr(2);
    return L"\\\\?\\" + wide;
}

int ErrnoOf(unsigned long error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_INVALID_NAME:
            return ENOENT;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_TOO_MANY_OPEN_FILES:
            return EMFILE;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_NOT_SAME_DEVICE:
            return EXDEV;
        case ERROR_CANT_RESOLVE_FILENAME:
            return ELOOP;
        default:
            return EIO;
    }
}

}  // namespace winpaths
