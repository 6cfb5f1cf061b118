/*
 * Reads, writes and fits the size and place of a window. Load returns the stored numbers as they
 * are, so Correct has to run before they are used on a particular work area.
 */
#include "document/WindowPlacement.h"

#include <string>

#include "platform/Profile.h"

void WindowPlacement::Correct(int workWidth, int workHeight, int minWidth, int minHeight) {
    // Size is settled before position, because the position limits depend on it: in a work area
    // 800 wide, width 1000 and x 100 become width 800 and x 0.
    if (width > workWidth) width = workWidth;
    if (width < minWidth) width = minWidth;
    if (height > workHeight) height = workHeight;
    if (height < minHeight) height = minHeight;
    if (x > workWidth - width) x = workWidth - width;
    // If the minimum width exceeds the work area, the limit above is negative (300 - 400 = -100),
    // and this brings x back to 0.
    if (x < 0) x = 0;
    if (y > workHeight - height) y = workHeight - height;
    if (y < 0) y = 0;
}

WindowPlacement WindowPlacement::Load(Profile& profile, std::string_view section,
                                      const WindowPlacement& defaults, bool position) {
    WindowPlacement p = defaults;
    p.width = profile.GetProfileInt(section, "SizeW", defaults.width);
    p.height = profile.GetProfileInt(section, "SizeH", defaults.height);
    if (position) {
        p.x = profile.GetProfileInt(section, "IchiX", defaults.x);
        p.y = profile.GetProfileInt(section, "IchiY", defaults.y);
    }
    return p;
}

void WindowPlacement::Save(Profile& profile, std::string_view section, bool position) const {
    const auto write = [&](std::string_view key, int value) {
        profile.WriteProfileInt(section, key, value);
    };
    write("SizeW", width);
    write("SizeH", height);
    if (position) {
        write("IchiX", x);
        write("IchiY", y);
    }
}
