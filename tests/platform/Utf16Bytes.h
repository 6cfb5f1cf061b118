#pragma once

#include <string>
#include <string_view>

// The bytes of units in one byte order, after its mark.
inline std::string Utf16(std::u16string_view units, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t u : units) {
        const char high = static_cast<char>(u >> 8);
        const char low = static_cast<char>(u & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

// A byte order as a table row.
struct ByteOrderCase {
    const char* what;
    bool bigEndian;
};

// Both byte orders, for the tables that run on each.
inline constexpr ByteOrderCase kByteOrders[] = {{"LittleEndian", false}, {"BigEndian", true}};
