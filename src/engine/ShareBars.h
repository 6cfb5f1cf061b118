#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ByteTotal.h"

class CTarget;

// One bar of the share picture: a group's total size or file count, or the groups left over
// after the largest ones, summed into one bar.
struct ShareBar {
    std::string key;         // the group's extension key; empty for the bar of the rest
    ByteTotal value = 0;     // bytes or files, as the bars were measured
    std::size_t groups = 1;  // how many groups the bar stands for (more than one only for the rest)
    bool rest = false;       // the bar of every group after the largest ones
};

// What the share bars measure.
enum class ShareMeasure { Size, Count };

// The share picture's bars and the total the percentages are taken of.
struct ShareBars {
    std::vector<ShareBar> bars;  // largest first, the rest (when any) last
    ByteTotal total = 0;         // the sum over every group measured, the rest included

    // The largest groups shown one bar each; the others share one bar.
    static constexpr std::size_t kTop = 20;

    // The bars of groups (not owned, any order) by measure: the kTop largest, ties in key
    // order, and one bar for the rest when more groups are left. The folder group is left out:
    // a folder has no size and is no file of an extension.
    static ShareBars Make(const std::vector<const CTarget*>& groups, ShareMeasure measure,
                          std::size_t top = kTop);

    // part's share of total in percent with one decimal, cut like every size text ("12.3%");
    // "0.0%" when total is 0.
    static std::string PercentText(ByteTotal part, ByteTotal total);
};
