#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/ByteTotal.h"
#include "engine/CoreTexts.h"

class CTarget;

// One column of the results list. The window's list, the counter's list, the results file and
// printing all read the columns from kResultsColumns, so a column is described once; so do
// both sorts of the groups by a column (CompareGroups and the window's).
struct ResultsColumn {
    enum class Align { Left, Right };
    // How the groups stand when the list is sorted by the column: by extension A to Z (letter
    // case ignored), or by a figure of the group, larger first, equal figures A to Z by
    // extension. Reversed turns the first around, never the extensions that part equal figures.
    enum class Order { Extension, LargerFirst };

    Align align;       // where its header and cells stand in the list and on paper
    int defaultWidth;  // on-screen pixels until the user sizes it

    // The header in texts, for the size unit in force.
    std::string (*title)(std::int32_t unit, const CoreTexts& texts);

    // The cell of group as the list shows it, sizes in unit.
    std::string (*text)(const CTarget& group, std::int32_t unit, const CoreTexts& texts);

    // Appends the results file's cell of group: text quoted, numbers plain, from the group's
    // own figures rather than from the shown text.
    void (*csv)(std::string& out, const CTarget& group, std::int32_t unit, const CoreTexts& texts);

    Order order;
    // The figure of group that LargerFirst orders by; null for Extension.
    ByteTotal (*figure)(const CTarget& group);
};

// The logical columns, each its index in kResultsColumns and in the stored layout.
enum ResultsColumnId : int { kExtensionColumn, kCountColumn, kSizeColumn, kResultsColumnCount };

// The results list's columns in logical order.
extern const ResultsColumn kResultsColumns[kResultsColumnCount];

// Whether order names every logical column exactly once.
bool IsResultsColumnOrder(std::span<const int> order);
