#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/ByteTotal.h"
#include "engine/GroupStats.h"

class CTarget;

// The figures of the statistics window for a set of groups: per group its count, total and
// size percentiles, and for the first few groups the size histogram.
struct StatsTable {
    // The sizes a group's percentiles are given at, in this order (kStatsPercents).
    static constexpr int kFigures = static_cast<int>(kStatsPercents.size());

    struct Row {
        const CTarget* group = nullptr;  // not owned
        std::int32_t count = 0;
        ByteTotal total = 0;
        bool sized = false;  // false for the folder group (and an empty one): no figures
        // The sizes at kStatsPercents: the minimum, the 10th to 99th percentiles, the maximum.
        std::array<std::uint64_t, kStatsPercents.size()> figures{};
    };
    // The size histogram of one group.
    struct Series {
        const CTarget* group = nullptr;  // not owned
        std::size_t row = 0;             // the group's row in rows
        std::vector<SizeBin> bins;       // bin 0 up to the largest file's bin, none left out
    };

    // The histogram shows at most this many groups.
    static constexpr std::size_t kMaxSeries = 6;

    std::vector<Row> rows;  // one per group, in the order given
    // The kMaxSeries groups with the most bytes (ties in key order), largest first; the folder
    // group never.
    std::vector<Series> series;

    // The figures of groups (not owned; they must outlive the table), in their order.
    static StatsTable Make(const std::vector<const CTarget*>& groups);
};
