#pragma once

#include <cstdint>
#include <string>

// A sum of file sizes. One size fits 64 bits, but three files of 2^63 - 1 bytes (sparse ones
// make that cheap) already pass 2^64, so every sum of sizes is kept in 128 bits: exact for
// any number of entries a count can hold. GCC and Clang have the type on every 64-bit
// target, mingw-w64 included; __extension__ keeps -Wpedantic quiet about it.
__extension__ typedef unsigned __int128 ByteTotal;

// The decimal digits of total, without separators ("27670116110564327421").
std::string ByteTotalDigits(ByteTotal total);

// total as a floating-point figure, for drawing and for shares where exact digits do not
// matter.
inline double ByteTotalAsDouble(ByteTotal total) {
    return static_cast<double>(total);
}

// Whether total fits 64 bits, and so every 64-bit figure derived from it is exact.
inline bool FitsUint64(ByteTotal total) {
    return total >> 64 == 0;
}
