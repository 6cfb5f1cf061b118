#include "engine/SizeBins.h"

#include <bit>

int SizeBins::BinOf(std::uint64_t size) {
    return static_cast<int>(std::bit_width(size));
}

std::uint64_t SizeBins::Low(int bin) {
    return bin <= 0 ? 0 : std::uint64_t{1} << (bin - 1);
}

std::uint64_t SizeBins::High(int bin) {
    if (bin <= 0) return 0;
    if (bin >= 64) return UINT64_MAX;
    return (std::uint64_t{1} << bin) - 1;
}

std::string SizeBins::PowerText(int exponent) {
    // Gigabytes are the largest unit the program names; larger sizes count in them.
    static const char* const kUnits[] = {"B", "KB", "MB", "GB"};
    const int unit = exponent >= 30 ? 3 : exponent / 10;
    return std::to_string(std::uint64_t{1} << (exponent - unit * 10)) + kUnits[unit];
}

std::string SizeBins::EdgeText(int bin) {
    return bin <= 0 ? "0B" : PowerText(bin - 1);
}
