#include "platform/TextCodec.h"

#include <cstdint>
#include <optional>

#include "platform/Cp932Converter.h"
#include "platform/Mbcs.h"

namespace {

std::string WithBom(std::string_view text) {
    std::string out;
    out.reserve(TextCodec::kUtf8Bom.size() + text.size());
    out += TextCodec::kUtf8Bom;
    out += text;
    return out;
}

bool IsHighHalf(std::uint32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowHalf(std::uint32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// UTF-16 units (after the mark) to UTF-8, a lone half of a pair as its own three bytes.
std::string FromUtf16(std::string_view units, bool bigEndian) {
    auto unit = [&](std::size_t i) -> std::uint32_t {
        const auto a = static_cast<unsigned char>(units[i]);
        const auto b = static_cast<unsigned char>(units[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    std::string out;
    out.reserve(units.size() + units.size() / 2);
    const std::size_t end = units.size() & ~std::size_t{1};
    for (std::size_t i = 0; i < end; i += 2) {
        std::uint32_t u = unit(i);
        if (IsHighHalf(u) && i + 2 < end && IsLowHalf(unit(i + 2))) {
            u = 0x10000 + ((u - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        }
        mbcs::AppendUtf8(out, u);
    }
    return out;
}

// The next character of text at i as a code point, advancing i; nothing when the bytes there
// are not UTF-8. The three-byte patterns of halves of pairs are taken (FromUtf16 makes them);
// overlong forms and values above 0x10FFFF are not.
std::optional<std::uint32_t> NextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    char32_t code = 0;
    const std::size_t length = mbcs::Utf8SequenceAt(text, i, code, true);
    if (length == 0) return std::nullopt;
    i += length;
    return code;
}

// UTF-8 text to UTF-16 units appended to out; false when text has no UTF-16 form that reads
// back as text: bytes that are not UTF-8, or a high half followed by a low half (they would
// read back as the one character of the pair).
bool ToUtf16(std::string_view text, bool bigEndian, std::string& out) {
    auto put = [&](std::uint32_t u) {
        const char high = static_cast<char>(u >> 8);
        const char low = static_cast<char>(u & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    };
    out.reserve(out.size() + text.size() * 2);
    bool afterHighHalf = false;
    for (std::size_t i = 0; i < text.size();) {
        std::optional<std::uint32_t> c = NextCodePoint(text, i);
        if (!c) return false;
        if (afterHighHalf && IsLowHalf(*c)) return false;
        afterHighHalf = IsHighHalf(*c);
        if (*c >= 0x10000) {
            put(0xD800 + ((*c - 0x10000) >> 10));
            put(0xDC00 + ((*c - 0x10000) & 0x3FF));
        } else {
            put(*c);
        }
    }
    return true;
}

// Whether text is UTF-8 by the letter of the standard: unlike NextCodePoint, the patterns of
// halves of pairs are refused, since no editor writes them.
bool IsStrictUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::optional<std::uint32_t> c = NextCodePoint(text, i);
        if (!c || (*c >= 0xD800 && *c <= 0xDFFF)) return false;
    }
    return true;
}

bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Code page 932 bytes for text, or nothing when a character has none that reads back as it:
// some have a form that reads back as another character (the yen sign becomes a backslash,
// the wave dash a full-width tilde).
std::optional<std::string> ToCp932(std::string_view text) {
    Cp932Converter toCp932(Cp932Converter::Direction::ToCp932);
    Cp932Converter fromCp932(Cp932Converter::Direction::FromCp932);
    if (!toCp932.ok() || !fromCp932.ok()) return std::nullopt;
    // ASCII is the same byte in code page 932 both ways, and a converted run always ends on a
    // whole character, so only the runs of other characters are converted and read back: a
    // file of a million mostly-ASCII lines is spared two passes through the converter.
    std::string bytes, run, back;
    bytes.reserve(text.size());
    const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t j = i;
        while (j < text.size() && ascii(text[j])) ++j;
        bytes.append(text.substr(i, j - i));
        if (j == text.size()) break;
        std::size_t k = j;
        while (k < text.size() && !ascii(text[k])) ++k;
        const std::string_view other = text.substr(j, k - j);
        if (!toCp932.Run(other, run, false)) return std::nullopt;
        if (!fromCp932.Run(run, back, false) || back != other) return std::nullopt;
        bytes += run;
        i = k;
    }
    return bytes;
}

}  // namespace

TextCodec::Form TextCodec::FormOf(std::string_view bytes) {
    if (bytes.starts_with(kUtf16LeBom)) return Form::Utf16Le;
    if (bytes.starts_with(kUtf16BeBom)) return Form::Utf16Be;
    if (bytes.starts_with(kUtf8Bom)) return Form::Utf8Bom;
    if (!IsAscii(bytes) && IsStrictUtf8(bytes)) return Form::Utf8;
    return Form::Narrow;
}

bool TextCodec::Readable(std::string_view bytes) {
    using namespace std::literals;
    if (bytes.starts_with("\xFF\xFE\0\0"sv) || bytes.starts_with("\0\0\xFE\xFF"sv)) return false;
    const Form form = FormOf(bytes);
    // An odd last byte is half a character that no rewrite could give back.
    if (form == Form::Utf16Le || form == Form::Utf16Be) return bytes.size() % 2 == 0;
    return bytes.find('\0') == std::string_view::npos;
}

std::string_view TextCodec::MarkOf(Form form) {
    switch (form) {
        case Form::Utf8Bom:
            return kUtf8Bom;
        case Form::Utf16Le:
            return kUtf16LeBom;
        case Form::Utf16Be:
            return kUtf16BeBom;
        case Form::Narrow:
        case Form::Utf8:
            break;
    }
    return {};
}

std::string TextCodec::Encode(std::string_view text, Form form) {
    switch (form) {
        case Form::Narrow:
            return Encode(text);
        case Form::Utf8:
            // Text that is not UTF-8 as a reader sees it, or that starts with what reads as a
            // mark, needs the mark to come back as it is.
            if (!IsStrictUtf8(text) || text.starts_with(kUtf8Bom)) return WithBom(text);
            return std::string(text);
        case Form::Utf8Bom:
            return WithBom(text);
        case Form::Utf16Le:
        case Form::Utf16Be:
            break;
    }
    const bool bigEndian = form == Form::Utf16Be;
    std::string out(bigEndian ? kUtf16BeBom : kUtf16LeBom);
    if (!ToUtf16(text, bigEndian, out)) return Encode(text);
    return out;
}

std::vector<std::string> TextCodec::DecodeLines(const std::vector<std::string_view>& lines,
                                                Form form) {
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    if (form == Form::Narrow) {
        Cp932Converter fromCp932(Cp932Converter::Direction::FromCp932);
        for (std::string_view line : lines) {
            std::string text;
            if (fromCp932.ok()) {
                fromCp932.Run(line, text, true);
            } else {
                text = line;
            }
            texts.push_back(std::move(text));
        }
        return texts;
    }
    for (std::string_view line : lines) {
        if (form == Form::Utf16Le || form == Form::Utf16Be) {
            texts.push_back(FromUtf16(line, form == Form::Utf16Be));
        } else {
            texts.emplace_back(line);
        }
    }
    return texts;
}

std::optional<std::string> TextCodec::EncodeLine(std::string_view text, Form form) {
    switch (form) {
        case Form::Narrow:
            return ToCp932(text);
        case Form::Utf8:
            if (!IsStrictUtf8(text)) return std::nullopt;
            return std::string(text);
        case Form::Utf8Bom:
            return std::string(text);
        case Form::Utf16Le:
        case Form::Utf16Be:
            break;
    }
    std::string out;
    if (!ToUtf16(text, form == Form::Utf16Be, out)) return std::nullopt;
    return out;
}

std::string TextCodec::Encode(std::string_view text) {
    std::optional<std::string> bytes = ToCp932(text);
    // Bytes that a reader would take for UTF-8 (they can be, when all that is not ASCII is
    // half-width katakana) would come back as other characters: those need the mark.
    if (!bytes || FormOf(*bytes) != Form::Narrow) return WithBom(text);
    return *bytes;
}

std::string TextCodec::Decode(std::string_view bytes) {
    switch (FormOf(bytes)) {
        case Form::Utf8Bom:
            return std::string(bytes.substr(kUtf8Bom.size()));
        case Form::Utf8:
            return std::string(bytes);
        case Form::Utf16Le:
        case Form::Utf16Be:
            return FromUtf16(bytes.substr(kUtf16LeBom.size()), FormOf(bytes) == Form::Utf16Be);
        case Form::Narrow:
            break;
    }
    Cp932Converter fromCp932(Cp932Converter::Direction::FromCp932);
    // Without a converter there is no sound reading; the bytes as they are lose nothing.
    if (!fromCp932.ok()) return std::string(bytes);
    std::string text;
    fromCp932.Run(bytes, text, true);
    return text;
}
