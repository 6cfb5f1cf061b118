#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/TreemapLayout.h"

// Paints treemap tiles as cushions (van Wijk and van de Wetering 1999): every tile adds a
// parabolic ridge in each direction to the surface of the tiles around it, lower the deeper it
// lies, and each pixel is lit by the surface's slope there, so nesting shows without borders.
class CushionPainter {
  public:
    // Paints tiles (in TreemapLayout's order) into pixels, width by height 32-bit 0xAARRGGBB
    // pixels with stride pixels a line: every pixel whose centre lies in a file's tile or a
    // merged area takes its colour (colours[i] for colour index i, 0xRRGGBB) shaded by its
    // cushion; every other pixel takes background. Returns false when stop became set on the
    // way (the picture is then partly painted).
    static bool Paint(const std::vector<TreemapTile>& tiles, const std::uint32_t* colours,
                      std::size_t colourCount, std::uint32_t background, std::uint32_t* pixels,
                      int width, int height, int stride, const std::atomic<bool>* stop = nullptr);
};
