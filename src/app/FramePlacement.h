#pragma once

// The size and position the settings hold for the main window, corrected for a work area.
struct FramePlacement {
    int width = 234;   // SizeW
    int height = 288;  // SizeH
    int x = 64;        // IchiX, from the work area's left edge
    int y = 64;        // IchiY, from the work area's top edge

    // Corrects the stored values for a work area of workWidth by workHeight: the size at most
    // the work area, then at least 204 by 122; the position at most what keeps the window inside,
    // then at least 0 (the minimum size and the position 0 win).
    void Correct(int workWidth, int workHeight);
};
