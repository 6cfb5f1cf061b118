#include "engine/StatsTable.h"

#include <algorithm>

#include "engine/Keys.h"
#include "engine/Mai.h"
#include "engine/Target.h"

namespace {

// PENDING: replaced by the engine's group statistics once they are in.
void FillFigures(const CTarget& g, StatsTable::Row& row) {
    std::vector<std::uint64_t> sizes;
    sizes.reserve(g.entries.size());
    for (const CMai* e : g.entries) sizes.push_back(e->size);
    if (sizes.empty()) return;
    std::sort(sizes.begin(), sizes.end());
    row.sized = true;
    const std::size_t n = sizes.size();
    for (int i = 0; i < StatsTable::kFigures; ++i) {
        const std::size_t p = static_cast<std::size_t>(StatsTable::kPercents[i]);
        const std::size_t rank = std::max<std::size_t>(1, (p * n + 99) / 100);
        row.figures[static_cast<std::size_t>(i)] = sizes[rank - 1];
    }
}

void FillBins(const CTarget& g, StatsTable::Series& s) {
    for (const CMai* e : g.entries) ++s.bins[static_cast<std::size_t>(SizeBins::BinOf(e->size))];
}

}  // namespace

StatsTable StatsTable::Make(const std::vector<const CTarget*>& groups) {
    StatsTable t;
    t.rows.reserve(groups.size());
    for (const CTarget* g : groups) {
        Row row;
        row.group = g;
        row.count = g->count;
        row.total = g->size;
        // A folder has no size: its group has a count and nothing more.
        const bool folders = g->key == kFolderKey;
        if (!folders) FillFigures(*g, row);
        if (row.sized && t.series.size() < kMaxSeries) {
            Series s;
            s.group = g;
            s.row = t.rows.size();
            FillBins(*g, s);
            for (int b = SizeBins::kCount - 1; b >= 0; --b)
                if (s.bins[static_cast<std::size_t>(b)] != 0) {
                    s.lastBin = b;
                    break;
                }
            t.series.push_back(s);
        }
        t.rows.push_back(row);
    }
    return t;
}
