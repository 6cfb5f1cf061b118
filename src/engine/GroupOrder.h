#pragma once

#include <vector>

#include "engine/GroupMap.h"
#include "platform/Mbcs.h"

// The results list's order of groups: extension A to Z (letter case ignored), or larger
// count first, or larger size first; reversed negates. Groups of equal count or size go A to
// Z by extension either way, so no order depends on the group map's. Returns <0, 0 or >0.
int CompareGroups(const CTarget& first, const CTarget& second, int column, bool reversed,
                  Encoding encoding = Encoding::Utf8);

// The groups of map (owned by the map) in the list's order; groups that compare equal keep
// the map's order.
std::vector<CTarget*> SortedGroups(const CGroupMap& map, int column, bool reversed,
                                   Encoding encoding = Encoding::Utf8);
