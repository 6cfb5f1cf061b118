// Times the treemap on a counted tree: building the folder tree from the entries, the layout
// and the first cushion picture at 1920x1080, and a zoom into the folder nearest 100,000
// entries; and the memory the tree adds per entry.
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/CushionPainter.h"
#include "engine/EntryMap.h"
#include "engine/ExtensionColours.h"
#include "engine/FolderTree.h"
#include "engine/Goukei.h"
#include "engine/GroupMap.h"
#include "engine/Syuukei.h"
#include "engine/TreemapLayout.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The nodes below each node, itself included.
std::vector<std::uint32_t> Below(const FolderTree& tree) {
    std::vector<std::uint32_t> below(tree.Count(), 1);
    // Going from the last index down to 1 adds each finished total to its parent, which is right
    // only while a parent's index is below its children's. In a chain 0, 1, 2, node 2 gives 1 to
    // node 1, which then gives 2 to node 0, making 3. The root has no parent to add to, so the
    // loop stops before it.
    for (std::uint32_t i = tree.Count(); i-- > 1;) below[tree.Parent(i)] += below[i];
    return below;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: treemap_bench FOLDER [REPEATS]\n");
        return 2;
    }
    const int repeats = argc > 2 ? std::atoi(argv[2]) : 5;
    ScanOptions o = DefaultScanOptions();
    CEntryMap entries;
    CGroupMap groups;
    CGoukei totals;
    // Counted once, outside the rounds, so no figure below includes the walk. The pointers
    // gathered next belong to the group map.
    CSyuukei(groups, entries, o).Count({argv[1]}, totals, true);
    std::vector<const CTarget*> list;
    groups.ForEach([&](std::string_view, CTarget* g) { list.push_back(g); });
    const ExtensionColours colours = ExtensionColours::Rank(list);
    std::vector<std::uint32_t> palette;
    // The grey index is included, so the palette has one entry more than its value. That value has
    // to stay below 255, or the 8-bit counter would wrap and the loop never end.
    for (std::uint8_t i = 0; i <= ExtensionColours::kGrey; ++i)
        palette.push_back(ExtensionColours::Rgb(i));
    const int w = 1920, h = 1080;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    std::printf("%zu entries, %zu groups\n", entries.GetCount(), groups.GetCount());
    for (int r = 0; r < repeats; ++r) {
        const std::size_t heapBefore = mallinfo2().uordblks;
        const auto t0 = Clock::now();
        FolderTree tree;
        tree.Build(entries, *o.rules, colours);
        const auto t1 = Clock::now();
        // Read before the layout allocates its tiles, so that the difference covers the tree
        // alone.
        const std::size_t heapAfter = mallinfo2().uordblks;
        const auto tiles = TreemapLayout::Make(tree, 0, 0, 0, w, h);
        const auto t2 = Clock::now();
        CushionPainter::Paint(tiles, palette.data(), palette.size(), 0xFFFFFFFF, pixels.data(), w,
                              h, w);
        const auto t3 = Clock::now();
        // The zoom: the folder whose tree is nearest 100,000 entries, laid out and painted.
        static std::uint32_t target = 0, targetBelow = 0;
        // Chosen in the first round, between two timed spans, then kept, so later rounds rely on a
        // rebuilt tree numbering its nodes alike. With 60,000 and then 120,000 nodes, the
        // distances are 40,000 and 20,000 and the second wins; a tie keeps the earlier. If no
        // folder is nearer than 0 is, the target stays at the root.
        if (!target) {
            const std::vector<std::uint32_t> below = Below(tree);
            for (std::uint32_t i = 1; i < tree.Count(); ++i)
                if (tree.IsFolder(i) &&
                    std::llabs(static_cast<long long>(below[i]) - 100000) <
                        std::llabs(static_cast<long long>(targetBelow) - 100000)) {
                    target = i;
                    targetBelow = below[i];
                }
        }
        const auto t4 = Clock::now();
        const auto zoomed = TreemapLayout::Make(tree, target, 0, 0, w, h);
        CushionPainter::Paint(zoomed, palette.data(), palette.size(), 0xFFFFFFFF, pixels.data(), w,
                              h, w);
        const auto t5 = Clock::now();
        // The first picture is layout plus paint, without the tree's building. Heap sizes become
        // doubles before subtracting, so a shrunken heap prints as negative instead of wrapping.
        std::printf(
            "tree %.1f ms  layout %.1f ms (%zu tiles)  paint %.1f ms  first picture %.1f ms  "
            "zoom into %u entries %.1f ms (%zu tiles)  tree %.2f B/entry (heap %.2f B/entry)\n",
            Ms(t1 - t0), Ms(t2 - t1), tiles.size(), Ms(t3 - t2), Ms(t3 - t1), targetBelow,
            Ms(t5 - t4), zoomed.size(), double(tree.Bytes()) / double(entries.GetCount()),
            (double(heapAfter) - double(heapBefore)) / double(entries.GetCount()));
    }
    return 0;
}
