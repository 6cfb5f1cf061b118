/*
 * Fills, loads and stores the general settings by expanding the QUENLARK_SETTINGS list with
 * different macros for each job. Load passes each stored number through Corrected and leaves the
 * column arrays to ColumnLayout; Save walks the same rows, so both use the same keys in the same
 * order. Each key is the member's name turned into a string, so renaming a member also abandons
 * the value stored under the old name.
 */
#include "document/Settings.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "document/ColumnLayout.h"
#include "platform/Profile.h"

namespace {

// These names must match the last field of the QUENLARK_SETTINGS rows, which Load puts after
// Rule::.
enum class Rule { Range, AtMost, Flag };

// A stored value as its row's rule takes it.
int Corrected(int stored, int def, int low, int high, Rule rule) {
    switch (rule) {
        case Rule::Range:
            // SizeUnit allows 0 to 4, so a stored 7 gives its default, 2.
            return stored < low || stored > high ? def : stored;
        case Rule::AtMost:
            // SaikinMax allows 0 to 16 with default 8, so 40 gives 16 but -1 gives 8.
            return stored < low ? def : std::min(stored, high);
        case Rule::Flag:
            return stored != 0 ? 1 : 0;
    }
    return def;
}

}  // namespace

// The single settings get their defaults in the class; only the two arrays need filling here.
Settings::Settings() {
    for (int c = 0; c < kResultsColumnCount; ++c) {
        CtlColWidth[c] = kResultsColumns[c].defaultWidth;
        CtlColIndex[c] = c;
    }
}

void Settings::Load(Profile& profile, std::string_view section, int screenWidth) {
    // A fresh object supplies the layout's fallbacks, so values this object held before the load
    // cannot leak in.
    const Settings defaults;
#define QUENLARK_LOAD_SETTING(name, type, def, low, high, rule) \
    name = static_cast<type>(                                   \
        Corrected(profile.GetProfileInt(section, #name, def), def, low, high, Rule::rule));
#define QUENLARK_LOAD_LAYOUT(widthMember, orderMember)                                         \
    {                                                                                          \
        const ColumnLayout layout = ColumnLayout::Load(profile, section, defaults.widthMember, \
                                                       defaults.orderMember, screenWidth);     \
        std::copy(layout.widths.begin(), layout.widths.end(), widthMember);                    \
        std::copy(layout.order.begin(), layout.order.end(), orderMember);                      \
    }
    QUENLARK_SETTINGS(QUENLARK_LOAD_SETTING, QUENLARK_LOAD_LAYOUT)
#undef QUENLARK_LOAD_SETTING
#undef QUENLARK_LOAD_LAYOUT
}

void Settings::Save(Profile& profile, std::string_view section) const {
#define QUENLARK_SAVE_SETTING(name, type, def, low, high, rule) \
    profile.WriteProfileString(section, #name, std::to_string(static_cast<int>(name)));
#define QUENLARK_SAVE_LAYOUT(widths, order)                                                    \
    ColumnLayout{{std::begin(widths), std::end(widths)}, {std::begin(order), std::end(order)}} \
        .Save(profile, section, ColumnLayout::Keys::ColumnByColumn);
    QUENLARK_SETTINGS(QUENLARK_SAVE_SETTING, QUENLARK_SAVE_LAYOUT)
#undef QUENLARK_SAVE_SETTING
#undef QUENLARK_SAVE_LAYOUT
}
