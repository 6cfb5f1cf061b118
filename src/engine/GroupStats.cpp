#include "engine/GroupStats.h"

#include <algorithm>
#include <bit>

#include "engine/Mai.h"
#include "engine/Target.h"

namespace {

// Puts the element of each of the positions [positionsFirst, positionsLast) (0-based,
// ascending, inside [first, last)) where a full sort would put it. One selection splits the
// range at the middle position, and each side is left with the positions that fall in it, so
// the work shrinks with every pick and nothing is sorted that no position needs.
void SelectPositions(std::uint64_t* data, std::size_t first, std::size_t last,
                     const std::size_t* positionsFirst, const std::size_t* positionsLast) {
    while (positionsFirst != positionsLast) {
        const std::size_t* middle = positionsFirst + (positionsLast - positionsFirst) / 2;
        const std::size_t at = *middle;
        std::nth_element(data + first, data + at, data + last);
        // Repeated positions (a small group's percentiles share ranks) are in place already.
        const std::size_t* leftEnd = std::lower_bound(positionsFirst, middle, at);
        const std::size_t* rightBegin = std::upper_bound(middle, positionsLast, at);
        SelectPositions(data, first, at, positionsFirst, leftEnd);
        first = at + 1;
        positionsFirst = rightBegin;
    }
}

}  // namespace

std::uint64_t NearestRank(int percent, std::uint64_t n) {
    if (n == 0) return 0;
    const std::uint64_t p = static_cast<std::uint64_t>(std::clamp(percent, 0, 100));
    // p * n cannot overflow for any number of entries a count can hold.
    return std::max<std::uint64_t>(1, (p * n + 99) / 100);
}

GroupStats ComputeGroupStats(std::vector<std::uint64_t>& sizes) {
    GroupStats stats;
    stats.files = sizes.size();
    if (sizes.empty()) return stats;
    for (std::uint64_t s : sizes) stats.bytes += s;
    std::array<std::size_t, kStatsPercents.size()> positions{};
    for (std::size_t i = 0; i < positions.size(); ++i)
        positions[i] = static_cast<std::size_t>(NearestRank(kStatsPercents[i], stats.files) - 1);
    SelectPositions(sizes.data(), 0, sizes.size(), positions.data(),
                    positions.data() + positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) stats.sizes[i] = sizes[positions[i]];
    return stats;
}

GroupStats ComputeGroupStats(std::vector<std::vector<std::uint64_t>>& blocks) {
    GroupStats stats;
    std::uint64_t low = ~std::uint64_t{0}, high = 0;
    for (std::vector<std::uint64_t>& block : blocks) {
        if (block.empty()) continue;
        std::sort(block.begin(), block.end());
        stats.files += block.size();
        for (std::uint64_t s : block) stats.bytes += s;
        low = std::min(low, block.front());
        high = std::max(high, block.back());
    }
    if (stats.files == 0) return stats;
    // The size of a rank is the least size that as many sizes or more do not exceed; halving
    // the range of sizes finds it in at most 64 steps over the sorted blocks.
    auto notAbove = [&blocks](std::uint64_t size) {
        std::uint64_t n = 0;
        for (const std::vector<std::uint64_t>& block : blocks)
            n += static_cast<std::uint64_t>(std::upper_bound(block.begin(), block.end(), size) -
                                            block.begin());
        return n;
    };
    for (std::size_t i = 0; i < kStatsPercents.size(); ++i) {
        const std::uint64_t rank = NearestRank(kStatsPercents[i], stats.files);
        std::uint64_t from = low, to = high;
        while (from < to) {
            const std::uint64_t middle = from + (to - from) / 2;
            if (notAbove(middle) >= rank)
                to = middle;
            else
                from = middle + 1;
        }
        stats.sizes[i] = from;
        low = from;  // the ranks rise, and so do their sizes
    }
    return stats;
}

std::vector<std::uint64_t> GroupSizes(const CTarget& group) {
    std::vector<std::uint64_t> sizes;
    sizes.reserve(group.entries.size());
    // The size is read into a value first: push_back takes a reference, and a reference to a
    // member of the packed entry may be misaligned.
    for (const CMai* e : group.entries) {
        const std::uint64_t size = e->size;
        sizes.push_back(size);
    }
    return sizes;
}

int SizeBinIndex(std::uint64_t size) {
    return static_cast<int>(std::bit_width(size));
}

std::vector<SizeBin> SizeHistogram(std::span<const std::uint64_t> sizes) {
    std::vector<SizeBin> bins;
    for (std::uint64_t s : sizes) {
        const auto k = static_cast<std::size_t>(SizeBinIndex(s));
        while (bins.size() <= k) {
            const std::size_t b = bins.size();
            SizeBin bin;
            bin.low = b == 0 ? 0 : std::uint64_t{1} << (b - 1);
            bin.high = b == 0 ? 0 : b == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << b) - 1;
            bins.push_back(bin);
        }
        ++bins[k].files;
    }
    return bins;
}
