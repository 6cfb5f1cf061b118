#include <windows.h>

#include "platform/Cp932Converter.h"
#include "platform/Mbcs.h"

namespace {

constexpr UINT kCp932 = 932;

// Bytes the Windows table maps to characters of its own making (U+0080, private-use code
// points) where the code page defines nothing: taken as bytes that do not convert, so the
// text reads the same as with iconv's table and the byte reaches the file again unchanged.
bool Undefined(unsigned char b) {
    return b == 0x80 || b == 0xA0 || b >= 0xFD;
}

// The wide form of bytes in code page, or an empty text when a byte is not valid there.
std::wstring Widen(UINT codePage, std::string_view bytes) {
    const int size = static_cast<int>(bytes.size());
    const int n =
        ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (n <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), n);
    return wide;
}

// Appends the bytes of wide in code page to out; false when a character has no form there.
bool Narrow(UINT codePage, std::wstring_view wide, std::string& out) {
    if (wide.empty()) return true;
    const int size = static_cast<int>(wide.size());
    BOOL usedDefault = FALSE;
    // UTF-8 takes neither flag nor the default-character report.
    const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL* report = codePage == CP_UTF8 ? nullptr : &usedDefault;
    const int n =
        ::WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, report);
    if (n <= 0 || usedDefault) return false;
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(n));
    ::WideCharToMultiByte(codePage, flags, wide.data(), size, out.data() + at, n, nullptr, report);
    return !usedDefault;
}

}  // namespace

Cp932Converter::Cp932Converter(Direction direction) : direction_(direction) {}

Cp932Converter::~Cp932Converter() = default;

bool Cp932Converter::ok() const {
    return ::IsValidCodePage(kCp932) != 0;
}

bool Cp932Converter::Run(std::string_view in, std::string& out, bool keepBad) {
    out.clear();
    if (direction_ == Direction::ToCp932) {
        // Text that is not UTF-8 has no code page 932 form; nothing of it is kept here.
        const std::wstring wide = Widen(CP_UTF8, in);
        if (wide.empty() && !in.empty()) return false;
        return Narrow(kCp932, wide, out);
    }
    // One character at a time, so that a byte the table refuses is kept and the rest goes on.
    std::wstring wide;
    for (std::size_t i = 0; i < in.size();) {
        const auto b = static_cast<unsigned char>(in[i]);
        std::size_t length = mbcs::CharLength(in, i, Encoding::Cp932);
        std::wstring one = Undefined(b) ? std::wstring() : Widen(kCp932, in.substr(i, length));
        if (one.empty()) {
            if (!keepBad) return false;
            if (!Narrow(CP_UTF8, wide, out)) return false;
            wide.clear();
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        wide += one;
        i += length;
    }
    return Narrow(CP_UTF8, wide, out);
}
