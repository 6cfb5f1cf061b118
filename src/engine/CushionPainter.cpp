#include "engine/CushionPainter.h"

#include <algorithm>
#include <cmath>

namespace {

// The surface of a tile: z = s2x x² + s1x x + s2y y² + s1y y.
struct Surface {
    double s1x = 0, s2x = 0, s1y = 0, s2y = 0;
};

// The height of the outermost ridge and how much lower each level's is.
constexpr double kHeight = 0.5;
constexpr double kFall = 0.75;
// Light from the upper left, mostly from the front; the ambient share keeps dark sides visible.
constexpr double kLightX = -0.09759, kLightY = -0.19518, kLightZ = 0.9759;
constexpr double kAmbient = 0.45;
constexpr double kDiffuse = 0.55;

void AddRidge(double from, double length, double h, double& s1, double& s2) {
    if (length <= 0) return;
    s1 += 4 * h * (2 * from + length) / length;
    s2 -= 4 * h / length;
}

// The pixels whose centres lie in [from, from + length), clipped to [0, limit).
void Span(double from, double length, int limit, int& first, int& end) {
    first = std::max(0, static_cast<int>(std::ceil(from - 0.5)));
    end = std::min(limit, static_cast<int>(std::ceil(from + length - 0.5)));
}

}  // namespace

bool CushionPainter::Paint(const std::vector<TreemapTile>& tiles, const std::uint32_t* colours,
                           std::size_t colourCount, std::uint32_t background, std::uint32_t* pixels,
                           int width, int height, int stride, const std::atomic<bool>* stop) {
    for (int y = 0; y < height; ++y)
        std::fill(pixels + static_cast<std::ptrdiff_t>(y) * stride,
                  pixels + static_cast<std::ptrdiff_t>(y) * stride + width, background);
    std::vector<Surface> surfaces;  // by depth: the surface of the tile open at that depth
    std::vector<double> lightX;
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        const TreemapTile& tile = tiles[t];
        if (surfaces.size() <= tile.depth) surfaces.resize(tile.depth + 1u);
        Surface s = tile.depth ? surfaces[tile.depth - 1u] : Surface{};
        const double h = kHeight * std::pow(kFall, tile.depth);
        AddRidge(tile.x, tile.w, h, s.s1x, s.s2x);
        AddRidge(tile.y, tile.h, h, s.s1y, s.s2y);
        surfaces[tile.depth] = s;
        if (tile.kind == TreemapTile::kFolder) continue;
        int x0, x1, y0, y1;
        Span(tile.x, tile.w, width, x0, x1);
        Span(tile.y, tile.h, height, y0, y1);
        if (x0 >= x1 || y0 >= y1) continue;
        const std::uint32_t rgb = tile.colour < colourCount ? colours[tile.colour] : background;
        const double red = (rgb >> 16) & 0xFF, green = (rgb >> 8) & 0xFF, blue = rgb & 0xFF;
        // The slope across depends on x alone and the slope down on y alone.
        lightX.resize(static_cast<std::size_t>(x1 - x0));
        for (int x = x0; x < x1; ++x)
            lightX[static_cast<std::size_t>(x - x0)] = -(2 * s.s2x * (x + 0.5) + s.s1x);
        for (int y = y0; y < y1; ++y) {
            const double ny = -(2 * s.s2y * (y + 0.5) + s.s1y);
            std::uint32_t* line = pixels + static_cast<std::ptrdiff_t>(y) * stride;
            for (int x = x0; x < x1; ++x) {
                const double nx = lightX[static_cast<std::size_t>(x - x0)];
                double cosine =
                    (nx * kLightX + ny * kLightY + kLightZ) / std::sqrt(nx * nx + ny * ny + 1);
                const double light = kAmbient + kDiffuse * std::max(0.0, cosine);
                const auto channel = [light](double c) {
                    return static_cast<std::uint32_t>(std::min(255.0, c * light));
                };
                line[x] = 0xFF000000u | channel(red) << 16 | channel(green) << 8 | channel(blue);
            }
        }
        if (stop && (t & 0x3FF) == 0 && stop->load(std::memory_order_relaxed)) return false;
    }
    return true;
}
