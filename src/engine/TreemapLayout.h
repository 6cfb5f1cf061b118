#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

class FolderTree;

// One rectangle of a treemap, in pixels of the picture.
struct TreemapTile {
    enum Kind : std::uint8_t {
        kFolder,  // a folder: its children and its merged area cover it
        kFile,    // a file
        kMerged,  // the part of a folder where its children too small to draw lie together
    };
    float x, y, w, h;
    std::uint32_t node;   // the tree's node (for a merged area, the folder's)
    std::uint32_t end;    // the number of the first tile after this one and all inside it
    std::uint16_t depth;  // folders above it, from the shown folder (0)
    std::uint8_t colour;  // extension colour index (for a merged area, of most of its bytes)
    Kind kind;

    bool Contains(double px, double py) const {
        return px >= x && px < x + w && py >= y && py < y + h;
    }
};

// The squarified treemap (Bruls, Huizing and van Wijk 2000) of one folder of a tree: each
// folder's children, largest first, are laid in rows along the shorter side of what is left,
// a row taking children for as long as that brings its worst side ratio closer to 1. Areas are
// proportional to sizes; empty entries take none. Children whose area would be less than
// minArea pixels are not laid out one by one: they share the rest of their folder's rectangle,
// painted in the colour of the extension that holds most of their bytes.
class TreemapLayout {
  public:
    // The tiles of node root of tree in the rectangle (x, y, w, h), in depth-first order (a
    // folder before what it holds, each tile's end skipping its inside); empty when root holds
    // no bytes or the rectangle is empty, or when stop became set on the way.
    static std::vector<TreemapTile> Make(const FolderTree& tree, std::uint32_t root, double x,
                                         double y, double w, double h, double minArea = 1.0,
                                         const std::atomic<bool>* stop = nullptr);

    // The innermost tile at (px, py), or tiles.size() when none.
    static std::size_t TileAt(const std::vector<TreemapTile>& tiles, double px, double py);

    // The tiles from the outermost to tile itself.
    static std::vector<std::size_t> Chain(const std::vector<TreemapTile>& tiles, std::size_t tile);
};
