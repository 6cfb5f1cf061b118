/*
 * Converts between UTF-8 and UTF-16 units in one forward pass each way, with mbcs handling single
 * UTF-8 sequences and surrogate pairs split or joined here.
 */
#include "platform/WideText.h"

#include <cstdint>

#include "platform/Mbcs.h"

namespace widetext {

std::wstring FromUtf8(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        char32_t code = 0;
        // Length 0 stands for ASCII as well as for a byte that starts no sequence; both consume
        // one byte, so the loop advances.
        const std::size_t length = lead < 0x80 ? 0 : mbcs::Utf8SequenceAt(text, i, code, true);
        if (length == 0) {
            out += static_cast<wchar_t>(lead);
            ++i;
            continue;
        }
        i += length;
        if (code >= 0x10000) {
            // For U+1F600 the difference is 0xF600: its top bits 0x3D give 0xD83D, its low ten
            // 0x200 give 0xDE00.
            out += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
            out += static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            out += static_cast<wchar_t>(code);
        }
    }
    return out;
}

std::string ToUtf8(std::wstring_view units) {
    std::string out;
    out.reserve(units.size() + units.size() / 2);
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t c = static_cast<std::uint32_t>(units[i]) & 0xFFFF;
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size()) {
            const std::uint32_t low = static_cast<std::uint32_t>(units[i + 1]) & 0xFFFF;
            // Without a low half here, c stays the lone unit and the next one gets its own turn.
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        mbcs::AppendUtf8(out, c);
    }
    return out;
}

}  // namespace widetext
