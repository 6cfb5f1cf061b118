#include "engine/ShareBars.h"

#include <algorithm>
#include <cstdint>

#include "engine/Keys.h"
#include "engine/Target.h"

namespace {

ByteTotal ValueOf(const CTarget& g, ShareMeasure measure) {
    return measure == ShareMeasure::Size ? g.size : static_cast<ByteTotal>(g.count);
}

}  // namespace

ShareBars ShareBars::Make(const std::vector<const CTarget*>& groups, ShareMeasure measure,
                          std::size_t top) {
    std::vector<const CTarget*> measured;
    measured.reserve(groups.size());
    ShareBars out;
    for (const CTarget* g : groups) {
        if (g->key == kFolderKey) continue;
        measured.push_back(g);
        out.total += ValueOf(*g, measure);
    }
    const auto larger = [measure](const CTarget* a, const CTarget* b) {
        const ByteTotal va = ValueOf(*a, measure), vb = ValueOf(*b, measure);
        return va != vb ? va > vb : a->key < b->key;
    };
    // Only the largest need an order: with a hundred thousand groups a full sort is wasted.
    const std::size_t shown = std::min(top, measured.size());
    std::partial_sort(measured.begin(), measured.begin() + static_cast<std::ptrdiff_t>(shown),
                      measured.end(), larger);
    for (std::size_t i = 0; i < shown; ++i)
        out.bars.push_back({measured[i]->key, ValueOf(*measured[i], measure), 1, false});
    if (measured.size() > shown) {
        ShareBar rest{{}, 0, measured.size() - shown, true};
        for (std::size_t i = shown; i < measured.size(); ++i)
            rest.value += ValueOf(*measured[i], measure);
        out.bars.push_back(rest);
    }
    return out;
}

std::string ShareBars::PercentText(ByteTotal part, ByteTotal total) {
    if (total == 0) return "0.0%";
    // Tenths of a percent, cut, exact in 128 bits for any part a count can sum; a part is
    // never more than its total, so tenths stays within 1000.
    constexpr ByteTotal kExactUpTo = ~ByteTotal{0} / 1000;
    const auto tenths = static_cast<std::uint64_t>(
        part <= kExactUpTo ? part * 1000 / total
                           : static_cast<ByteTotal>(static_cast<long double>(part) * 1000 / total));
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
}
