#pragma once

#include <optional>
#include <string>
#include <string_view>

// The character set a terminal of this user is taken to read: that of the environment's
// locale for character types (LC_ALL, else LC_CTYPE, else LANG).
namespace localecharset {

// The locale's character set as the C library names it ("ISO-8859-1", "EUC-JP"), or "UTF-8"
// where text goes out as UTF-8: a UTF-8 locale; the C and POSIX locales, whose ASCII the
// counter has always taken for UTF-8 (the language of record is Japanese there); a locale the
// system does not have; and Windows, whose console is written in UTF-16 whatever its code page.
std::string Name();

// Whether charset is a spelling of UTF-8 ("UTF-8", "utf8").
bool IsUtf8(std::string_view charset);

// utf8 in the character set charset, or nothing when one of its characters has no spelling
// there, utf8 is not well-formed, or the system has no converter to charset.
std::optional<std::string> FromUtf8(std::string_view utf8, const std::string& charset);

}  // namespace localecharset
