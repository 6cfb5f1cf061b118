/*
 * Writes UTF-8 text to a stream and fetches the program's arguments, with one implementation for
 * Windows and one for other systems. On Windows a real console gets UTF-16 through the console
 * API, while a file or pipe gets the bytes through the C stream; elsewhere bytes and arguments
 * pass through unchanged.
 */
#include "platform/Console.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include "platform/WideText.h"
#else
#include <unistd.h>
#endif

namespace console {

#ifdef _WIN32

namespace {

// The console out writes to, or null when it writes elsewhere.
HANDLE ConsoleOf(std::FILE* out) {
    const int fd = _fileno(out);
    if (fd < 0) return nullptr;
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    // GetConsoleMode succeeds only for console handles, so its failure is what tells files and
    // pipes apart.
    if (h == INVALID_HANDLE_VALUE || !::GetConsoleMode(h, &mode)) return nullptr;
    return h;
}

}  // namespace

bool Write(std::FILE* out, std::string_view text) {
    HANDLE console = ConsoleOf(out);
    if (console == nullptr) return std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // What the stream holds goes first, so the order of the output stays as written.
    std::fflush(out);
    const std::wstring wide = widetext::FromUtf8(text);
    std::size_t done = 0;
    while (done < wide.size()) {
        DWORD n = 0;
        // Long text goes out in pieces of at most 16384 UTF-16 units. The call may accept fewer
        // than asked, so the loop advances by n, and n == 0 counts as failure because it would
        // otherwise never end.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 16384));
        if (!::WriteConsoleW(console, wide.data() + done, chunk, &n, nullptr) || n == 0)
            return false;
        done += n;
    }
    return true;
}

bool IsTerminal(std::FILE* out) {
    return ConsoleOf(out) != nullptr;
}

// Windows hands argv over in the ANSI code page, which can lose characters, so the wide command
// line is split and converted instead. Argv serves only when that split fails. The program's own
// name is left out either way.
std::vector<std::string> Arguments(int argc, char** argv) {
    int n = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &n);
    if (wide == nullptr) return std::vector<std::string>(argv + 1, argv + argc);
    std::vector<std::string> args;
    for (int i = 1; i < n; ++i) args.push_back(widetext::ToUtf8(wide[i]));
    ::LocalFree(wide);
    return args;
}

// In text mode the C runtime would write each line feed as a carriage return and line feed.
void WriteBytesAsTheyAre(std::FILE* out) {
    _setmode(_fileno(out), _O_BINARY);
}

#else

bool Write(std::FILE* out, std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), out) == text.size();
}

bool IsTerminal(std::FILE* out) {
    return out != nullptr && ::isatty(::fileno(out)) == 1;
}

std::vector<std::string> Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

// POSIX streams make no difference between text and binary, so nothing needs switching.
void WriteBytesAsTheyAre(std::FILE*) {}

#endif

}  // namespace console
