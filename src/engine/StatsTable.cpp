#include "engine/StatsTable.h"

#include "engine/Keys.h"
#include "engine/Target.h"

StatsTable StatsTable::Make(const std::vector<const CTarget*>& groups) {
    StatsTable t;
    t.rows.reserve(groups.size());
    std::vector<std::uint64_t> sizes;
    for (const CTarget* g : groups) {
        Row row;
        row.group = g;
        row.count = g->count;
        row.total = g->size;
        // A folder has no size: its group has a count and nothing more.
        if (g->key != kFolderKey && !g->entries.empty()) {
            sizes = GroupSizes(*g);
            if (t.series.size() < kMaxSeries)
                t.series.push_back({g, t.rows.size(), SizeHistogram(sizes)});
            row.figures = ComputeGroupStats(sizes).sizes;
            row.sized = true;
        }
        t.rows.push_back(row);
    }
    return t;
}
