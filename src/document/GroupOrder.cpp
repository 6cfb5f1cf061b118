/*
 * Orders result groups for display by a chosen column. SortedGroups collects the map's group
 * pointers and sorts them with CompareGroups, which falls back on CompareExtensions when two
 * figures are equal.
 */
#include "document/GroupOrder.h"

#include <algorithm>

#include "document/ResultsColumns.h"

int CompareGroups(const CTarget& first, const CTarget& second, int column, bool reversed,
                  Encoding encoding) {
    if (column < 0 || column >= kResultsColumnCount) return 0;
    const ResultsColumn& c = kResultsColumns[column];
    int r = 0;
    if (c.order == ResultsColumn::Order::Extension) {
        r = CompareExtensions(first, second, encoding);
    } else {
        const ByteTotal a = c.figure(first), b = c.figure(second);
        // Larger figures come first: 5 against 9 gives 1, placing the 9 ahead.
        r = b > a ? 1 : (b < a ? -1 : 0);
        // Returns directly, so reversed does not flip the order among ties.
        if (r == 0) return CompareExtensions(first, second, encoding);
    }
    return reversed ? -r : r;
}

int CompareExtensions(const CTarget& first, const CTarget& second, Encoding encoding) {
    return mbcs::CompareNoCase(first.key, second.key, encoding);
}

std::vector<CTarget*> SortedGroups(const CGroupMap& map, int column, bool reversed,
                                   Encoding encoding) {
    std::vector<CTarget*> rows;
    rows.reserve(map.GetCount());
    map.ForEach([&rows](std::string_view, CTarget* g) { rows.push_back(g); });
    // Stability matters when the column is outside the table: every comparison gives 0 and the
    // map's order remains.
    std::stable_sort(rows.begin(), rows.end(), [&](const CTarget* a, const CTarget* b) {
        return CompareGroups(*a, *b, column, reversed, encoding) < 0;
    });
    return rows;
}
