/*
 * Sorts pointers to the map's groups without touching the map; they dangle once those groups are
 * deleted.
 */
#include "engine/GroupOrder.h"

#include <algorithm>

int CompareGroups(const CTarget& first, const CTarget& second, int column, bool reversed,
                  Encoding encoding) {
    int r = 0;
    switch (column) {
        case 0:
            r = mbcs::CompareNoCase(first.key, second.key, encoding);
            break;
        case 1:
            // Counts 5 and 8 give 3, so the group with 8 goes first.
            r = second.count - first.count;
            break;
        case 2:
            // Compared, not subtracted: a difference of byte totals may not fit an int.
            r = second.size > first.size ? 1 : (second.size < first.size ? -1 : 0);
            break;
        default:
            // Every pair ties here, so the stable sort keeps map order.
            return 0;
    }
    if (r == 0 && column != 0) return mbcs::CompareNoCase(first.key, second.key, encoding);
    return reversed ? -r : r;
}

std::vector<CTarget*> SortedGroups(const CGroupMap& map, int column, bool reversed,
                                   Encoding encoding) {
    std::vector<CTarget*> rows;
    rows.reserve(map.GetCount());
    map.ForEach([&rows](std::string_view, CTarget* g) { rows.push_back(g); });
    std::stable_sort(rows.begin(), rows.end(), [&](const CTarget* a, const CTarget* b) {
        return CompareGroups(*a, *b, column, reversed, encoding) < 0;
    });
    return rows;
}
