#pragma once

#include <string_view>

#include "document/ResultsColumns.h"
#include "engine/ByteUnit.h"

class Profile;

// The last logical column of the results list, the highest sort column.
inline constexpr int kLastColumn = kResultsColumnCount - 1;

// The general settings, one row each, in the order of their keys in the settings file: the
// member (also its key), its type, its default, the range a stored value must lie in, and how a
// value outside it is taken: Range gives the default, AtMost gives the default below the range
// and its top above it, Flag takes any value but 0 as on. LAYOUT is the results list's column
// layout at its place in the file, one width and one position per results column under its own
// numbered keys (ColumnLayout). Loading, saving, the members, their defaults and their ranges
// are all made from this list, so a new setting is one row here.
// clang-format off
#define QUENLARK_SETTINGS(SETTING, LAYOUT)                                                  \
    /* most entries of the recent folders */                                                \
    SETTING(SaikinMax,  int,      8,                0,              16,             AtMost) \
    /* the unit sizes are shown in */                                                       \
    SETTING(SizeUnit,   ByteUnit, kDefaultByteUnit, kUnitAutomatic, kUnitGigabytes, Range)  \
    /* the results list is sorted in reverse */                                             \
    SETTING(CtlOrder,   bool,     0,                0,              1,              Flag)   \
    /* the results list's sort column, a logical column */                                  \
    SETTING(CtlColumn,  int,      0,                0,              kLastColumn,    Range)  \
    /* widths in pixels of the logical columns; the logical column at each position */      \
    LAYOUT(CtlColWidth, CtlColIndex)                                                        \
    /* a new count: 0 clears the results, 1 adds to them, 2 asks */                         \
    SETTING(MaidoClear, int,      0,                0,              2,              Range)  \
    /* counts descend into subfolders */                                                    \
    SETTING(SearchSubF, bool,     1,                0,              1,              Flag)
// clang-format on

// The general settings of the Quenlark Section, as one value: the document holds them, the
// settings dialog and the counter take and give them back whole. Made with every default.
struct Settings {
    // The lowest and highest value a setting may hold.
    struct Limits {
        int low, high;
    };

#define QUENLARK_SETTING_MEMBER(name, type, def, low, high, rule) \
    type name = static_cast<type>(def);                           \
    static constexpr Limits name##Limits{low, high};
#define QUENLARK_LAYOUT_MEMBERS(widths, order) \
    int widths[kResultsColumnCount];           \
    int order[kResultsColumnCount];
    QUENLARK_SETTINGS(QUENLARK_SETTING_MEMBER, QUENLARK_LAYOUT_MEMBERS)
#undef QUENLARK_SETTING_MEMBER
#undef QUENLARK_LAYOUT_MEMBERS

    // Every setting at its default; the columns at their kResultsColumns widths, in logical
    // order.
    Settings();

    // Reads every setting from section of profile in the rows' order, each corrected by its
    // rule before the next key is read; widths are pulled into ColumnLayout::kMinWidth to
    // screenWidth.
    void Load(Profile& profile, std::string_view section, int screenWidth);

    // Writes every setting into section of profile in the rows' order.
    void Save(Profile& profile, std::string_view section) const;
};
