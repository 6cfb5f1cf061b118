#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The narrow encodings path texts come in: UTF-8 on Linux, code page 932 under the
// Windows rules. Every helper here steps over whole characters, so the second byte of a
// double-byte character is never read as a separator, a dot or a letter.
enum class Encoding { Utf8, Cp932 };

namespace mbcs {

// c with an ASCII capital letter turned into its small letter and every other value (a byte, a
// character code) as it is: the one letter-case folding of keys and names, with no locale.
template <class C>
constexpr C AsciiLower(C c) {
    return c >= 'A' && c <= 'Z' ? static_cast<C>(c - 'A' + 'a') : c;
}

// Whether a and b hold the same bytes but for the case of ASCII letters (AsciiLower).
constexpr bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

// Whether byte b starts a double-byte character of code page 932 (0x81-0x9F, 0xE0-0xFC).
bool IsCp932Lead(unsigned char b);

// The length in bytes of the character that starts at s[i] (at least 1, never past the end).
std::size_t CharLength(std::string_view s, std::size_t i, Encoding enc);

// Whether s[i] is the second byte of a double-byte character (the run-time's _ismbstrail).
bool IsTrailByte(std::string_view s, std::size_t i, Encoding enc);

// Whether the first character of s is an alphabetic single-byte letter A-Z or a-z.
bool StartsWithLetter(std::string_view s, Encoding enc);

// s with single-byte A-Z lowered into out, reusing its storage; multibyte characters are left
// as they are, never split.
void ToLowerInto(std::string_view s, Encoding enc, std::string& out);

// Case-insensitive three-way comparison character by character (ASCII letters folded to
// lower case, a double-byte character compared as one code); a prefix sorts first.
int CompareNoCase(std::string_view a, std::string_view b, Encoding enc);

// Whether a and b are equal when ASCII letter case is ignored.
bool EqualNoCase(std::string_view a, std::string_view b, Encoding enc);

// The length (2 to 4) of the well-formed multibyte UTF-8 sequence that starts at text[at], with
// its code point in code; 0 when the bytes there are not one (an ASCII or stray continuation
// byte, a cut sequence, an overlong form, a value past U+10FFFF, and unless surrogates is set,
// the three-byte form of a half of a UTF-16 pair).
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at, char32_t& code,
                           bool surrogates = false);

// Appends the UTF-8 form of code point c (up to 0x10FFFF; a half of a UTF-16 pair as its own
// three-byte pattern) to out.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace mbcs
