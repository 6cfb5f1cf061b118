#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/SizeBins.h"

class CTarget;

// The figures of the statistics window for a set of groups: per group its count, total and
// size percentiles, and for the first few groups the size histogram.
struct StatsTable {
    // The sizes a group's percentiles are given at, in this order.
    static constexpr int kFigures = 8;
    static constexpr std::array<int, kFigures> kPercents = {0, 10, 25, 50, 75, 90, 99, 100};

    struct Row {
        const CTarget* group = nullptr;  // not owned
        std::int32_t count = 0;
        std::uint64_t total = 0;
        bool sized = false;  // false for the folder group (and an empty one): no figures
        // The minimum, the 10th, 25th, 50th, 75th, 90th and 99th percentile and the maximum of
        // the sizes (nearest rank).
        std::array<std::uint64_t, kFigures> figures{};
    };
    // Files per size bin of one group.
    struct Series {
        const CTarget* group = nullptr;  // not owned
        std::size_t row = 0;             // the group's row in rows
        std::array<std::uint64_t, SizeBins::kCount> bins{};
        int lastBin = -1;  // the highest bin holding a file; -1 when none does
    };

    // The histogram shows at most this many groups.
    static constexpr std::size_t kMaxSeries = 6;

    std::vector<Row> rows;       // one per group, in the order given
    std::vector<Series> series;  // the first kMaxSeries groups that hold files with a size

    // The figures of groups (not owned; they must outlive the table), in their order.
    static StatsTable Make(const std::vector<const CTarget*>& groups);
};
