/*
 * Asks the system for the working folder, sizing the buffer to fit the path.
 */
#include "platform/CurrentFolder.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/WideText.h"
#else
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

std::string CurrentFolder() {
#ifdef _WIN32
    const DWORD n = ::GetCurrentDirectoryW(0, nullptr);
    if (n == 0) return {};
    std::wstring buf(n, L'\0');
    const DWORD used = ::GetCurrentDirectoryW(n, buf.data());
    // n counts the closing NUL and used does not, so used >= n means the path grew between the
    // calls and buf was not filled.
    if (used == 0 || used >= n) return {};
    buf.resize(used);
    return widetext::ToUtf8(buf);
#else
    std::string buf(4096, '\0');
    while (::getcwd(buf.data(), buf.size()) == nullptr) {
        if (errno != ERANGE) return {};
        buf.resize(buf.size() * 2);
    }
    buf.resize(std::strlen(buf.c_str()));
    return buf;
#endif
}
