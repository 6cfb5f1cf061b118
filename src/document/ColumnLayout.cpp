/*
 * Reads a list's column widths and display order from a profile section, writes them back, and
 * checks whether an order is usable. Load repairs bad values as it reads, whereas Save writes both
 * vectors as they stand. IsOrder makes the same range and repeat test for orders that come from
 * elsewhere.
 */
#include "document/ColumnLayout.h"

#include <algorithm>
#include <string>

#include "platform/Profile.h"

// defaultOrder is indexed by the same i as defaultWidths, so it must hold at least as many
// entries.
ColumnLayout ColumnLayout::Load(Profile& profile, std::string_view section,
                                std::span<const int> defaultWidths,
                                std::span<const int> defaultOrder, int screenWidth) {
    ColumnLayout layout;
    const std::size_t columns = defaultWidths.size();
    for (std::size_t i = 0; i < columns; ++i) {
        const int stored = profile.GetProfileInt(
            section, NumberedKey("CtlColWidth", static_cast<int>(i)), defaultWidths[i]);
        // The screen width is applied last and wins if it is below kMinWidth. On a 1920-pixel
        // screen a stored 5 becomes 16 and a stored 3000 becomes 1920.
        layout.widths.push_back(std::min(std::max(stored, kMinWidth), screenWidth));
    }
    for (std::size_t i = 0; i < columns; ++i) {
        const int column = profile.GetProfileInt(
            section, NumberedKey("CtlColIndex", static_cast<int>(i)), defaultOrder[i]);
        const bool repeated =
            std::find(layout.order.begin(), layout.order.end(), column) != layout.order.end();
        // With three columns, stored 0, 2, 2 fails at the third entry and the whole default
        // replaces the 0, 2 gathered so far.
        if (column < 0 || column >= static_cast<int>(columns) || repeated) {
            layout.order.assign(defaultOrder.begin(), defaultOrder.end());
            break;
        }
        layout.order.push_back(column);
    }
    return layout;
}

bool ColumnLayout::IsOrder(std::span<const int> order, int columns) {
    if (order.size() != static_cast<std::size_t>(columns)) return false;
    std::vector<bool> seen(order.size());
    for (int logical : order) {
        // The range test must come first, as it keeps the index into seen valid. With the size
        // already equal to columns, no repeats also means no column is absent.
        if (logical < 0 || logical >= columns || seen[static_cast<std::size_t>(logical)])
            return false;
        seen[static_cast<std::size_t>(logical)] = true;
    }
    return true;
}

void ColumnLayout::Save(Profile& profile, std::string_view section, Keys keys) const {
    // This layout indexes order by the widths' index, so order must be at least as long as widths.
    if (keys == Keys::ColumnByColumn) {
        for (std::size_t i = 0; i < widths.size(); ++i) {
            profile.WriteProfileInt(section, NumberedKey("CtlColWidth", static_cast<int>(i)),
                                    widths[i]);
            profile.WriteProfileInt(section, NumberedKey("CtlColIndex", static_cast<int>(i)),
                                    order[i]);
        }
        return;
    }
    for (std::size_t i = 0; i < widths.size(); ++i)
        profile.WriteProfileInt(section, NumberedKey("CtlColWidth", static_cast<int>(i)),
                                widths[i]);
    for (std::size_t i = 0; i < order.size(); ++i)
        profile.WriteProfileInt(section, NumberedKey("CtlColIndex", static_cast<int>(i)), order[i]);
}
