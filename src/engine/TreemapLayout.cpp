/*
 * Turns a folder tree into a flat list of rectangles and answers which of them lie under a point.
 * A builder places the root, then calls itself for each child it lays out, so tiles come out in
 * depth-first order and each one's end index marks where its inside stops. The two lookups rely on
 * that order and on those indices to step over whole subtrees. The layout expects siblings sorted
 * from largest to smallest, with empty ones last, since its loops stop at the first size of zero.
 */
#include "engine/TreemapLayout.h"

#include <algorithm>
#include <array>

#include "engine/ExtensionColours.h"
#include "engine/FolderTree.h"

namespace {

struct Rect {
    double x, y, w, h;
};

class Builder {
  public:
    Builder(const FolderTree& tree, double minArea, const std::atomic<bool>* stop)
        : tree_(tree), minArea_(minArea), stop_(stop) {}

    // Holds a partial layout with some end values still 0 when Place returns false, so Make
    // discards it then.
    std::vector<TreemapTile> tiles;

    // Reads the flag on one call in 4096 (when the low twelve bits of the counter are zero), which
    // keeps the atomic load out of most steps.
    bool Stopped() {
        if (!stop_ || (++steps_ & 0xFFF)) return false;
        return stop_->load(std::memory_order_relaxed);
    }

    // Lays node out in r: its tile, then (for a folder) what it holds.
    bool Place(std::uint32_t node, const Rect& r, std::uint16_t depth) {
        // The tile is found again by index, not by reference, because placing the children grows
        // the vector and may move it. Its end stays 0 until they are all in.
        const std::size_t at = tiles.size();
        const bool folder = tree_.IsFolder(node);
        tiles.push_back({static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                         static_cast<float>(r.h), node, 0, depth, tree_.Colour(node),
                         folder ? TreemapTile::kFolder : TreemapTile::kFile});
        if (folder && !Children(node, r, depth)) return false;
        tiles[at].end = static_cast<std::uint32_t>(tiles.size());
        return !Stopped();
    }

  private:
    // Squarifies node's children into r.
    bool Children(std::uint32_t node, Rect r, std::uint16_t depth) {
        std::uint32_t i = tree_.First(node);
        const std::uint32_t end = tree_.End(node);
        // Pixels per byte. Sizes are kept as floats, so the children's sum, not the folder's
        // own rounded size, is what they must fill.
        double total = 0;
        for (std::uint32_t c = i; c < end && tree_.Size(c) > 0; ++c) total += tree_.Size(c);
        if (total <= 0) return true;
        // For example, 10000 bytes in a rectangle of 100 by 50 give 0.5 pixels per byte, so a
        // child of 400 bytes gets an area of 200.
        const double scale = r.w * r.h / total;
        const std::uint16_t inner = static_cast<std::uint16_t>(depth + 1);
        while (i < end && tree_.Size(i) > 0) {
            // Sizes fall along the siblings, so once one is too small all later ones are too, and
            // the whole rest can be merged.
            if (tree_.Size(i) * scale < minArea_) {
                Merged(node, i, end, r, inner);
                return true;
            }
            const double side = std::min(r.w, r.h);
            const double side2 = side * side;
            // Grow the row while its worst ratio improves; areas fall along the row, so its
            // first child is the largest and its last the smallest.
            const double largest = tree_.Size(i) * scale;
            // For example, in a rectangle 6 wide and 4 high with areas 6, 6 and 4, the side is 4.
            // The first area alone has a worst ratio of 2.67 and two have 1.5, but the third would
            // make it 4, so the row closes with two and is 12 / 4 = 3 thick.
            double sum = largest;
            double worst = Worst(largest, largest, sum, side2);
            std::uint32_t j = i + 1;
            for (; j < end; ++j) {
                const double a = tree_.Size(j) * scale;
                if (a < minArea_) break;
                const double next = Worst(largest, a, sum + a, side2);
                if (next > worst) break;
                worst = next;
                sum += a;
            }
            // The row is the last when nothing big enough to draw follows it: it then takes
            // the whole rest, so rounding leaves no sliver.
            const bool last = j >= end || tree_.Size(j) <= 0;
            // The cap at the longer side keeps rounding from pushing the row out of the rectangle.
            const double thick =
                last ? (r.w <= r.h ? r.h : r.w) : std::min(sum / side, r.w <= r.h ? r.h : r.w);
            double along = 0;
            for (std::uint32_t k = i; k < j; ++k) {
                const double a = tree_.Size(k) * scale;
                // The row's last child takes what is left of the side instead of its computed
                // length, so rounding errors leave no gap at the end.
                double length = k + 1 == j ? side - along : a / thick;
                const Rect c = r.w <= r.h ? Rect{r.x + along, r.y, length, thick}
                                          : Rect{r.x, r.y + along, thick, length};
                along += length;
                if (!Place(k, c, inner)) return false;
            }
            if (r.w <= r.h) {
                r.y += thick;
                r.h = std::max(0.0, r.h - thick);
            } else {
                r.x += thick;
                r.w = std::max(0.0, r.w - thick);
            }
            i = j;
            if (last) return true;
        }
        return true;
    }

    // The larger of the two extreme ratios in a row: the first term is the largest area's extent
    // along the side over the row's thickness, the second the thickness over the smallest area's
    // extent. Squared sums spare the division into actual lengths.
    static double Worst(double largest, double smallest, double sum, double side2) {
        const double s2 = sum * sum;
        return std::max(side2 * largest / s2, s2 / (side2 * smallest));
    }

    // The children from i to end of node share the rest r: one tile in the colour that holds
    // most of their bytes (a step per node below them).
    void Merged(std::uint32_t node, std::uint32_t i, std::uint32_t end, const Rect& r,
                std::uint16_t depth) {
        if (r.w <= 0 || r.h <= 0) return;
        std::array<double, ExtensionColours::kGrey + 1> bytes{};
        stack_.clear();
        for (std::uint32_t c = i; c < end && tree_.Size(c) > 0; ++c) stack_.push_back(c);
        // An explicit stack walks the folders below, so their depth costs no recursion. Only files
        // add bytes, since a folder's size already contains theirs.
        while (!stack_.empty()) {
            const std::uint32_t n = stack_.back();
            stack_.pop_back();
            if (!tree_.IsFolder(n)) {
                bytes[std::min<std::uint8_t>(tree_.Colour(n), ExtensionColours::kGrey)] +=
                    tree_.Size(n);
                continue;
            }
            for (std::uint32_t c = tree_.First(n); c < tree_.End(n) && tree_.Size(c) > 0; ++c)
                stack_.push_back(c);
        }
        // On a tie the lowest colour index wins, as max_element returns the first maximum.
        const auto most = std::max_element(bytes.begin(), bytes.end());
        tiles.push_back({static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                         static_cast<float>(r.h), node,
                         static_cast<std::uint32_t>(tiles.size() + 1), depth,
                         static_cast<std::uint8_t>(most - bytes.begin()), TreemapTile::kMerged});
    }

    const FolderTree& tree_;
    const double minArea_;
    const std::atomic<bool>* stop_;
    std::uint32_t steps_ = 0;
    std::vector<std::uint32_t> stack_;
};

}  // namespace

std::vector<TreemapTile> TreemapLayout::Make(const FolderTree& tree, std::uint32_t root, double x,
                                             double y, double w, double h, double minArea,
                                             const std::atomic<bool>* stop) {
    // The range check comes first because Size may be asked only for a node that exists.
    if (root >= tree.Count() || tree.Size(root) <= 0 || w <= 0 || h <= 0) return {};
    Builder b(tree, minArea, stop);
    if (!b.Place(root, Rect{x, y, w, h}, 0)) return {};
    // Stopped samples the flag, so a stop set between two samples is caught here.
    if (stop && stop->load()) return {};
    // The move is needed: returning a member of a local object would otherwise copy the vector.
    return std::move(b.tiles);
}

// A hit narrows the search to the tile's inside, and a miss jumps past it. With ends 4, 3, 3, 4, a
// point in tile 3 hits 0, misses 1, jumps to 3 and hits.
std::size_t TreemapLayout::TileAt(const std::vector<TreemapTile>& tiles, double px, double py) {
    std::size_t found = tiles.size();
    std::size_t i = 0, end = tiles.size();
    while (i < end) {
        if (tiles[i].Contains(px, py)) {
            found = i;
            end = tiles[i].end;
            ++i;
        } else {
            i = tiles[i].end;
        }
    }
    return found;
}

// A tile encloses the wanted one when its index is not greater and its end is beyond it. With ends
// 4, 3, 3, 4, the chain of tile 3 is 0, 3. An index past the last tile gives an empty chain.
std::vector<std::size_t> TreemapLayout::Chain(const std::vector<TreemapTile>& tiles,
                                              std::size_t tile) {
    std::vector<std::size_t> chain;
    std::size_t i = 0;
    while (i < tiles.size() && i <= tile) {
        if (tile < tiles[i].end) {
            chain.push_back(i);
            if (i == tile) break;
            ++i;
        } else {
            i = tiles[i].end;
        }
    }
    return chain;
}
