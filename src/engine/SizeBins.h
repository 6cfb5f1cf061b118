#pragma once

#include <cstdint>
#include <string>

// The bins of the size histogram: bin 0 holds the empty files, bin k (1 to 64) the sizes from
// 2^(k-1) to 2^k - 1, so 1 B, 2-3 B, 4-7 B and so on: equal widths on a logarithmic axis.
class SizeBins {
  public:
    // Number of bins: 0 B and one per bit of a 64-bit size.
    static constexpr int kCount = 65;

    // The bin of size.
    static int BinOf(std::uint64_t size);

    // The smallest and the largest size of bin (0 to kCount - 1).
    static std::uint64_t Low(int bin);
    static std::uint64_t High(int bin);

    // The text of a power of two 2^exponent (0 to 63) in B, KB, MB or GB, as the axis labels
    // it: "1B", "512B", "1KB", "64MB", "1GB", "4096GB".
    static std::string PowerText(int exponent);

    // The text of bin's lower edge on the axis: "0B" for bin 0, else PowerText(bin - 1).
    static std::string EdgeText(int bin);
};
