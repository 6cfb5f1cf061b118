#pragma once

#include <span>
#include <string_view>
#include <vector>

class Profile;

// The stored layout of a list's columns, as a settings section keeps it: CtlColWidth00 … the
// widths of the logical columns, CtlColIndex00 … the logical column shown at each display
// position.
struct ColumnLayout {
    std::vector<int> widths;  // pixels, one per logical column
    std::vector<int> order;   // the logical column at each display position

    // How Save lays the keys out in the section.
    enum class Keys {
        WidthsThenOrder,  // every width, then every order entry
        ColumnByColumn,   // width 0, order 0, width 1, order 1 …
    };

    // Reads the layout of as many columns as defaultWidths holds from section of profile: each
    // width defaults to its defaultWidths entry and is pulled into 16 to screenWidth; the order
    // defaults to defaultOrder, and its first entry that is out of range or repeats an earlier
    // one resets it whole, the keys after it not read.
    static ColumnLayout Load(Profile& profile, std::string_view section,
                             std::span<const int> defaultWidths, std::span<const int> defaultOrder,
                             int screenWidth);

    // Whether order names each of the logical columns 0 to columns - 1 exactly once.
    static bool IsOrder(std::span<const int> order, int columns);

    // Writes the widths and the order into section of profile, laid out as keys says.
    void Save(Profile& profile, std::string_view section, Keys keys) const;

    // The narrowest a stored column may be, in pixels.
    static constexpr int kMinWidth = 16;
};
