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
    return 1;
}

bool IsTrailByte(std::string_view s, std::size_t i, Encoding enc) {
    if (enc != Encoding::Cp932 || i >= s.size()) return false;
    std::size_t p = 0;
    while (p < i) p += CharLength(s, p, enc);
    return p != i;
}

bool StartsWithLetter(std::string_view s, Encoding enc) {
    if (s.empty() || CharLength(s, 0, enc) != 1) return false;
    unsigned char c = static_cast<unsigned char>(s[0]);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string ToLower(std::string_view s, Encoding enc) {
    std::string out;
    ToLowerInto(s, enc, out);
    return out;
}

void ToLowerInto(std::string_view s, Encoding enc, std::string& out) {
    out.assign(s);
    for (std::size_t i = 0; i < out.size();) {
        std::size_t n = CharLength(out, i, enc);
        if (n == 1 && out[i] >= 'A' && out[i] <= 'Z')
            out[i] = static_cast<char>(out[i] - 'A' + 'a');
        i += n;
    }
}

namespace {
// The next character's code with ASCII letters folded, advancing i.
unsigned NextCode(std::string_view s, std::size_t& i, Encoding enc) {
    std::size_t n = CharLength(s, i, enc);
    unsigned c = static_cast<unsigned char>(s[i]);
    if (n == 2) c = (c << 8) | static_cast<unsigned char>(s[i + 1]);
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    i += n;
    return c;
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
    return a.size() == b.size() && CompareNoCase(a, b, enc) == 0;
}

}  // namespace mbcs
