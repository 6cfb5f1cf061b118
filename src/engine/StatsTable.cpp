#include "engine/StatsTable.h"

#include <algorithm>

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
            row.figures = ComputeGroupStats(sizes).sizes;
            row.sized = true;
        }
        t.rows.push_back(row);
    }
    // The histogram shows the groups that hold the most bytes, as the share bars rank them.
    std::vector<std::size_t> sized;
    for (std::size_t r = 0; r < t.rows.size(); ++r)
        if (t.rows[r].sized) sized.push_back(r);
    const std::size_t shown = std::min(kMaxSeries, sized.size());
    std::partial_sort(sized.begin(), sized.begin() + static_cast<std::ptrdiff_t>(shown),
                      sized.end(), [&t](std::size_t a, std::size_t b) {
                          const Row &ra = t.rows[a], &rb = t.rows[b];
                          return ra.total != rb.total ? ra.total > rb.total
                                                      : ra.group->key < rb.group->key;
                      });
    for (std::size_t i = 0; i < shown; ++i) {
        const Row& row = t.rows[sized[i]];
        sizes = GroupSizes(*row.group);
        t.series.push_back({row.group, sized[i], SizeHistogram(sizes)});
    }
    return t;
}
