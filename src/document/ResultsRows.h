#pragma once

#include <array>
#include <optional>
#include <vector>

#include "document/ResultsColumns.h"

class CTarget;

// The rows of the results list as the user sees them, handed whole to the results file. The
// window fills it from its list, the counter from its sort and tests by hand; the document
// reads it and calls back into none of them.
struct ResultsRows {
    // (*order)[i] is the logical column shown at display position i; empty when the order
    // could not be read.
    std::optional<std::array<int, kResultsColumnCount>> order;
    // The groups in the order they are shown; owned by the results' group map.
    std::vector<const CTarget*> groups;
};
