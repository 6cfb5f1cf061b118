/*
 * Rank picks the largest groups and copies their keys, IndexOf turns a key's place in that list
 * into a colour index, and Rgb turns the index into a colour. The list is a snapshot: after group
 * sizes change, it stays as it was until Rank is called again.
 */
#include "engine/ExtensionColours.h"

#include <algorithm>

#include "engine/Keys.h"
#include "engine/Target.h"

ExtensionColours ExtensionColours::Rank(const std::vector<const CTarget*>& groups) {
    std::vector<const CTarget*> ranked;
    for (const CTarget* g : groups)
        if (g->key != kFolderKey && g->size > 0) ranked.push_back(g);
    const auto larger = [](const CTarget* a, const CTarget* b) {
        // partial_sort isn't stable, so the key decides between equal sizes and keeps the colours
        // independent of the input order.
        return a->size != b->size ? a->size > b->size : a->key < b->key;
    };
    // Keeps the middle iterator within ranked: 4 groups give 4, 20 give 9.
    const std::size_t shown = std::min<std::size_t>(ranked.size(), kColours);
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(shown),
                      ranked.end(), larger);
    ExtensionColours colours;
    for (std::size_t i = 0; i < shown; ++i) colours.keys_.push_back(ranked[i]->key);
    return colours;
}

std::uint8_t ExtensionColours::IndexOf(std::string_view key) const {
    if (key == kFolderKey) return kNone;
    // Nine keys at most: a scan of them beats hashing the key.
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i].size() == key.size() && keys_[i] == key) return static_cast<std::uint8_t>(i);
    return kGrey;
}

std::uint32_t ExtensionColours::Rgb(std::uint8_t index) {
    static constexpr std::uint32_t kMuted[kColours] = {
        0xCC6677,  // rose
        0x88CCEE,  // cyan
        0xDDCC77,  // sand
        0x117733,  // green
        0x332288,  // indigo
        0xAA4499,  // purple
        0x44AA99,  // teal
        0x999933,  // olive
        0x882255,  // wine
    };
    return index < kColours ? kMuted[index] : 0xBBBBBB;
}
