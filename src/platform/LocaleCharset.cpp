#include "platform/LocaleCharset.h"

#include <cerrno>

#ifndef _WIN32
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#endif

namespace localecharset {

bool IsUtf8(std::string_view charset) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    std::string plain;
    for (char c : charset)
        if (c != '-' && c != '_') plain += lower(c);
    return plain == "utf8";
}

#ifdef _WIN32

std::string Name() {
    return "UTF-8";
}

std::optional<std::string> FromUtf8(std::string_view utf8, const std::string& charset) {
    if (IsUtf8(charset)) return std::string(utf8);
    return std::nullopt;
}

#else

std::string Name() {
    // The locale is looked up for itself: the program's own stays "C", so nothing else it
    // formats or compares changes with the user's locale.
    locale_t locale = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) return "UTF-8";
    std::string charset = ::nl_langinfo_l(CODESET, locale);
    ::freelocale(locale);
    if (charset.empty() || charset == "ANSI_X3.4-1968") return "UTF-8";
    return charset;
}

std::optional<std::string> FromUtf8(std::string_view utf8, const std::string& charset) {
    if (IsUtf8(charset)) return std::string(utf8);
    iconv_t cd = ::iconv_open(charset.c_str(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out;
    char* src = const_cast<char*>(utf8.data());
    std::size_t srcLeft = utf8.size();
    char buffer[4096];
    bool whole = true;
    // The last call, with no input, writes what a stateful set needs to end in its initial
    // shift state.
    for (bool flushing = false;;) {
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        const std::size_t r = flushing ? ::iconv(cd, nullptr, nullptr, &dst, &dstLeft)
                                       : ::iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            whole = false;
            break;
        }
        if (r != static_cast<std::size_t>(-1)) {
            if (flushing) break;
            if (srcLeft == 0) flushing = true;
        }
    }
    ::iconv_close(cd);
    if (!whole) return std::nullopt;
    return out;
}

#endif

}  // namespace localecharset
