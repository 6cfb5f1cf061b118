#pragma once

#include <vector>

class CMai;
class PathRules;

// The details list's sort parameter: the sort column (0 name, 1 extension, 2 folder, 3 size,
// 4 date; any other value sorts as 0) and whether the order is reversed.
struct EntrySort {
    int column = 0;
    bool reversed = false;
};

// Compares two entries that an entry map holds, for the details list: negative when a goes
// first, positive when b goes first, 0 when neither. Folders go before files by name, size and
// date; names, extensions and folder texts (derived from the entries' nodes by rules) compare
// without regard to ASCII letter case; sizes smaller first; dates later first. Reversed negates
// the whole result, the folder rule included.
int CompareEntries(const CMai& a, const CMai& b, const EntrySort& sort, const PathRules& rules);

// Sorts rows (entries of an entry map) into exactly the order std::stable_sort with
// CompareEntries gives, but derives each row's texts once instead of in every comparison.
void SortEntries(std::vector<CMai*>& rows, const EntrySort& sort, const PathRules& rules);

// Sorts rows as SortEntries by name and then by extension, both with reversed, would: the
// order of a fill sorted by extension, in one pass over the rows.
void SortEntriesByExtensionAndName(std::vector<CMai*>& rows, bool reversed, const PathRules& rules);
