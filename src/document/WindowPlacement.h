#pragma once

#include <string_view>

class Profile;

// The size and position a settings section keeps for a window (SizeW, SizeH and, for a window
// that keeps its place, IchiX, IchiY), corrected for a work area.
struct WindowPlacement {
    int width = 0;
    int height = 0;
    int x = 0;  // from the work area's left edge
    int y = 0;  // from the work area's top edge

    // Corrects the values for a work area of workWidth by workHeight: the size at most the work
    // area, then at least minWidth by minHeight; the position at most what keeps the window
    // inside, then at least 0 (the minimum size and the position 0 win).
    void Correct(int workWidth, int workHeight, int minWidth, int minHeight);

    // Reads the size (and with position, the place) from section of profile; what is missing is
    // taken from defaults. Nothing is corrected yet.
    static WindowPlacement Load(Profile& profile, std::string_view section,
                                const WindowPlacement& defaults, bool position);
    // Writes the size (and with position, the place) into section of profile.
    void Save(Profile& profile, std::string_view section, bool position) const;
};
