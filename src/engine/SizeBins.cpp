#include "engine/SizeBins.h"

#include <cstdint>

std::string SizeBins::PowerText(int exponent) {
    // Gigabytes are the largest unit the program names; larger sizes count in them.
    static const char* const kUnits[] = {"B", "KB", "MB", "GB"};
    const int unit = exponent >= 30 ? 3 : exponent / 10;
    return std::to_string(std::uint64_t{1} << (exponent - unit * 10)) + kUnits[unit];
}

std::string SizeBins::EdgeText(int bin) {
    return bin <= 0 ? "0B" : PowerText(bin - 1);
}
