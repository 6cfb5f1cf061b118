#pragma once

#include <string>

// The labels of the size histogram's axis, whose bins (GroupStats' SizeHistogram) are 0 B, then
// 2^(k-1) to 2^k - 1 bytes for bin k: equal widths on a logarithmic axis.
class SizeBins {
  public:
    // The text of a power of two 2^exponent (0 to 64) in B, KB, MB or GB, as the axis labels
    // it: "1B", "512B", "1KB", "64MB", "1GB", "4096GB".
    static std::string PowerText(int exponent);

    // The text of bin's lower edge on the axis: "0B" for bin 0, else PowerText(bin - 1).
    static std::string EdgeText(int bin);
};
