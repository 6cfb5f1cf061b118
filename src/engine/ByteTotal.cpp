#include "engine/ByteTotal.h"

std::string ByteTotalDigits(ByteTotal total) {
    // Nineteen digits at a time in 64-bit arithmetic: 10^19 is the largest power of ten that
    // fits, and the standard library prints no 128-bit number.
    constexpr std::uint64_t kChunk = 10000000000000000000ULL;
    if (FitsUint64(total)) return std::to_string(static_cast<std::uint64_t>(total));
    std::string digits;
    while (!FitsUint64(total)) {
        std::string part = std::to_string(static_cast<std::uint64_t>(total % kChunk));
        digits.insert(0, part);
        digits.insert(0, 19 - part.size(), '0');
        total /= kChunk;
    }
    return std::to_string(static_cast<std::uint64_t>(total)) + digits;
}
