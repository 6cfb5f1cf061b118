/*
 * Steps through narrow text by whole characters, folds ASCII case along the way, and reads and
 * writes single UTF-8 sequences. The trail-byte test, lowering and comparison all advance by
 * CharLength from the first byte, because a code page 932 byte cannot be classed without knowing
 * where the character before it began. Utf8SequenceAt and AppendUtf8 stand apart from the Encoding
 * argument and work on code points.
 */
#include "platform/Mbcs.h"

namespace mbcs {

bool IsCp932Lead(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

std::size_t CharLength(std::string_view s, std::size_t i, Encoding enc) {
    // UTF-8 never puts '/', '\\' or '.' inside a multibyte sequence, so byte steps are safe;
    // only code page 932 has trail bytes that look like ASCII.
    if (enc == Encoding::Cp932 && IsCp932Lead(static_cast<unsigned char>(s[i])) && i + 1 < s.size())
        return 2;
    // A lead byte that ends the text counts as a character of its own.
    return 1;
}

bool IsTrailByte(std::string_view s, std::size_t i, Encoding enc) {
    if (enc != Encoding::Cp932 || i >= s.size()) return false;
    // The walk lands exactly on i when a character starts there and steps over it otherwise. For
    // the bytes 0x83 0x5C and i = 1, p goes from 0 to 2, so 0x5C is a trail byte and no backslash.
    std::size_t p = 0;
    while (p < i) p += CharLength(s, p, enc);
    return p != i;
}

bool StartsWithLetter(std::string_view s, Encoding enc) {
    if (s.empty() || CharLength(s, 0, enc) != 1) return false;
    unsigned char c = static_cast<unsigned char>(s[0]);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

void ToLowerInto(std::string_view s, Encoding enc, std::string& out) {
    out.assign(s);
    for (std::size_t i = 0; i < out.size();) {
        std::size_t n = CharLength(out, i, enc);
        if (n == 1) out[i] = AsciiLower(out[i]);
        i += n;
    }
}

namespace {
// The next character's code with ASCII letters folded, advancing i.
unsigned NextCode(std::string_view s, std::size_t& i, Encoding enc) {
    std::size_t n = CharLength(s, i, enc);
    unsigned c = static_cast<unsigned char>(s[i]);
    if (n == 2) c = (c << 8) | static_cast<unsigned char>(s[i + 1]);
    i += n;
    // A double-byte code is at least 0x8100, far above the letters, so folding leaves it alone
    // even when its trail byte looks like a capital: 0x83 0x41 stays 0x8341.
    return AsciiLower(c);
}
}  // namespace

int CompareNoCase(std::string_view a, std::string_view b, Encoding enc) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        unsigned ca = NextCode(a, i, enc), cb = NextCode(b, j, enc);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

bool EqualNoCase(std::string_view a, std::string_view b, Encoding enc) {
    // Folding never changes a length, so texts of different sizes are settled without a walk.
    return a.size() == b.size() && CompareNoCase(a, b, enc) == 0;
}

}  // namespace mbcs

namespace mbcs {

std::size_t Utf8SequenceAt(std::string_view text, std::size_t at, char32_t& code, bool surrogates) {
    // at must be inside text; only the bytes after the lead are checked against the end.
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t least = 0;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - at < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // The bytes E0 80 AF decode to 0x2F, below the 0x800 that three bytes are for, and are
    // refused; F4 90 80 80 gives 0x110000, past the last code point. code has been overwritten by
    // then, so it means something only when the result is not 0.
    if (code < least || code > 0x10FFFF) return 0;
    if (!surrogates && code >= 0xD800 && code <= 0xDFFF) return 0;
    return length;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+3042, for example, becomes E3 81 82.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace mbcs
