#pragma once

#include <string>
#include <vector>

#include "engine/ScanOptions.h"
#include "engine/StringList.h"

// A name given to a count that names nothing the count could take.
struct RefusedName {
    std::string name;                // as it was given
    int error = 0;                   // why the look-up failed: an errno value (ENOENT, EACCES …)
    bool workingFolderGone = false;  // the name is relative and the working folder is gone
};

// What a count takes of the names it was given: the items, absolute and normal, and the
// names refused, each in the order given.
struct ScanItems {
    StringList items;
    std::vector<RefusedName> refused;
};

// Turns the names given on a command line or dropped on the window (relative ones to the
// working folder) into the items of a count: each is made absolute and normal by the options'
// rules and looked up through their source, both the defaults' where unset. A name that names
// nothing, or is relative to a working folder that is gone, is refused with the reason.
ScanItems MakeScanItems(const std::vector<std::string>& names, const ScanOptions& options);
