#pragma once

#include <vector>

#include "engine/GroupMap.h"
#include "platform/Mbcs.h"

// The results list's order of groups by logical column, as the column's entry in
// kResultsColumns says: extension A to Z (letter case ignored), or larger count first, or
// larger size first; reversed negates. Groups of equal count or size go A to Z by extension
// either way, so no order depends on the group map's. A column outside the table compares
// every group equal. Returns <0, 0 or >0.
int CompareGroups(const CTarget& first, const CTarget& second, int column, bool reversed,
                  Encoding encoding = Encoding::Utf8);

// The extension order, unreversed, that also parts groups of equal figures: A to Z, letter
// case ignored. Returns <0, 0 or >0.
int CompareExtensions(const CTarget& first, const CTarget& second,
                      Encoding encoding = Encoding::Utf8);

// The groups of map (owned by the map) in the list's order; groups that compare equal keep
// the map's order.
std::vector<CTarget*> SortedGroups(const CGroupMap& map, int column, bool reversed,
                                   Encoding encoding = Encoding::Utf8);
