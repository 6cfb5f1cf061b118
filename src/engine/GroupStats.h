#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/ByteTotal.h"

class CTarget;

// The percentages of the sizes GroupStats picks, in its order: the minimum (the 0th, which is
// the first position), the 10th, 25th, 50th, 75th, 90th and 99th percentiles, the maximum.
inline constexpr std::array<int, 8> kStatsPercents = {0, 10, 25, 50, 75, 90, 99, 100};

// How the file sizes of one group spread: their number, their sum and the sizes at
// kStatsPercents, nearest rank. Exact: no size is estimated or rounded.
struct GroupStats {
    std::uint64_t files = 0;                  // number of sizes
    ByteTotal bytes = 0;                      // their sum
    std::array<std::uint64_t, 8> sizes = {};  // at kStatsPercents; all 0 when files is 0
};

// One bin of a size histogram: the files whose size is from low to high, both included.
struct SizeBin {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    std::uint64_t files = 0;
};

// The position, counting from 1, of the percent-th percentile among n sorted sizes by the
// nearest-rank rule: ceil(percent * n / 100), and 1 for the 0th. 0 when n is 0.
std::uint64_t NearestRank(int percent, std::uint64_t n);

// The statistics of sizes, which it reorders (pass a copy to keep an order). It selects the
// ranks it needs instead of sorting everything, so a million sizes take a few milliseconds.
GroupStats ComputeGroupStats(std::vector<std::uint64_t>& sizes);

// The same for sizes held in several blocks, as if they were one list: each block is sorted in
// place and the ranks are found across the blocks without joining them, so no size is ever held
// twice.
GroupStats ComputeGroupStats(std::vector<std::vector<std::uint64_t>>& blocks);

// The sizes of the entries of group (files' sizes; a folder's entries have size 0), in the
// group's order: the data ComputeGroupStats and SizeHistogram take.
std::vector<std::uint64_t> GroupSizes(const CTarget& group);

// The bin of a size on a logarithmic axis of powers of two: 0 for 0 bytes, and k for the sizes
// from 2^(k-1) to 2^k - 1 (1 for 1 byte, 2 for 2 and 3 bytes, up to 64).
int SizeBinIndex(std::uint64_t size);

// The histogram of sizes in power-of-two bins (SizeBinIndex): every bin from 0 up to the bin of
// the largest size, empty ones included, so that a chart's axis has no gaps. Empty when there
// are no sizes.
std::vector<SizeBin> SizeHistogram(std::span<const std::uint64_t> sizes);
