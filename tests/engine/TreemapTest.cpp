#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/ByteTotal.h"
#include "engine/CushionPainter.h"
#include "engine/ExtensionColours.h"
#include "engine/FolderTree.h"
#include "engine/Target.h"
#include "engine/TreemapLayout.h"
#include "platform/MemoryDirSource.h"
#include "platform/PathRules.h"
#include "support/CaseName.h"
#include "support/CountFixture.h"

namespace {

// A count of an in-memory tree with its groups ranked for colours and its folder tree.
struct Counted {
    MemoryDirSource src{PathRules::Posix()};
    CountRun run;
    ExtensionColours colours;
    FolderTree tree;

    void Count(const StringList& items, int threads = 1) {
        run.Count(items, true, ScanOptions{&PathRules::Posix(), &src, threads});
        Build();
    }
    void Build() {
        colours = ExtensionColours::Rank(Groups());
        ASSERT_TRUE(tree.Build(run.entries, PathRules::Posix(), colours));
    }
    std::vector<const CTarget*> Groups() const {
        std::vector<const CTarget*> groups;
        run.groups.ForEach([&](std::string_view, CTarget* g) { groups.push_back(g); });
        return groups;
    }
    std::uint32_t NodeOf(const std::string& path) const {
        for (std::uint32_t i = 1; i < tree.Count(); ++i)
            if (tree.Path(i) == path) return i;
        return tree.Count();
    }
};

// The folder part of a path, or "" for a counted item's.
std::string FolderOf(const std::string& path, const std::set<std::string>& paths) {
    const std::string folder = path.substr(0, path.rfind('/'));
    return paths.count(folder) ? folder : std::string();
}

// Checks that the tree holds every entry once under the folder of its path, children largest
// first and every folder's size the sum of its children's.
void ExpectTreeOfPaths(const FolderTree& tree, const CountRun& run) {
    std::set<std::string> paths;
    for (const auto& [path, r] : run.Entries()) paths.insert(path);
    ASSERT_EQ(tree.Count(), paths.size() + 1);
    std::set<std::string> seen;
    for (std::uint32_t i = 1; i < tree.Count(); ++i) {
        const std::string path = tree.Path(i);
        EXPECT_TRUE(seen.insert(path).second) << path;
        EXPECT_EQ(tree.Path(tree.Parent(i)), FolderOf(path, paths)) << path;
    }
    for (std::uint32_t i = 0; i < tree.Count(); ++i) {
        double sum = 0;
        for (std::uint32_t c = tree.First(i); c < tree.End(i); ++c) {
            EXPECT_EQ(tree.Parent(c), i);
            if (c > tree.First(i)) {
                EXPECT_GE(tree.Size(c - 1), tree.Size(c));
            }
            sum += tree.Size(c);
        }
        if (tree.IsFolder(i)) {
            EXPECT_NEAR(tree.Size(i), sum, 1e-6 * sum + 1e-9);
        }
    }
}

// A tree of folders with random fan-out and sizes, some empty files and folders among them.
void AddRandomTree(MemoryDirSource& src, const std::string& top, int files, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::string> folders{top};
    const char* exts[] = {".jpg", ".png", ".txt",  ".c", ".h",  ".mp4", ".gz",
                          ".pdf", ".md",  ".json", ".o", ".so", ""};
    for (int i = 0; i < files; ++i) {
        if (random() % 8 == 0) {
            folders.push_back(folders[random() % folders.size()] + "/d" + std::to_string(i));
            src.AddFolder(folders.back());
            continue;
        }
        const std::uint64_t size = random() % 10 == 0 ? 0 : (random() % 100000) * (random() % 50);
        src.AddFile(folders[random() % folders.size()] + "/f" + std::to_string(i) +
                        exts[random() % std::size(exts)],
                    size);
    }
}

TEST(FolderTree, HoldsEveryEntryUnderTheFolderOfItsPath) {
    for (int threads : {1, 6}) {
        Counted c;
        AddRandomTree(c.src, "/t", 3000, 7);
        AddRandomTree(c.src, "/u/v", 500, 8);
        c.Count({"/t", "/u/v"}, threads);
        ExpectTreeOfPaths(c.tree, c.run);
        // The counted items are the root's children.
        std::set<std::string> top;
        for (std::uint32_t i = c.tree.First(0); i < c.tree.End(0); ++i) top.insert(c.tree.Path(i));
        EXPECT_EQ(top, (std::set<std::string>{"/t", "/u/v"})) << threads;
    }
}

// Three sparse files of the largest size pass 2^64 together: their folder's sum must neither
// wrap, which would lay it out as a sliver behind a smaller sibling, nor be told short.
TEST(FolderTree, FolderSumsPastTwoToTheSixtyFourAreExact) {
    constexpr std::uint64_t kLargest = 0x7FFFFFFFFFFFFFFFull;
    Counted c;
    for (const char* name : {"a.img", "b.img", "c.img"})
        c.src.AddFile(std::string("/t/big/") + name, kLargest);
    c.src.AddFile("/t/one.img", kLargest);
    c.Count({"/t"});
    const std::uint32_t big = c.NodeOf("/t/big"), one = c.NodeOf("/t/one.img");
    EXPECT_TRUE(c.tree.ExactSize(big) == ByteTotal{kLargest} * 3);
    EXPECT_EQ(ByteTotalDigits(c.tree.ExactSize(0)), "36893488147419103228");
    EXPECT_LT(big, one) << "the larger folder comes first";
    EXPECT_NEAR(c.tree.Size(big) / c.tree.Size(one), 3.0, 1e-6);
}

TEST(FolderTree, FindsTheFoldersOfACountAddedToTheResults) {
    // Counting /t again after /t/a maps /t/a's key a second time: the later nodes of that key
    // are unmapped, yet their children must still find the folder.
    Counted c;
    AddRandomTree(c.src, "/t/a", 400, 3);
    AddRandomTree(c.src, "/t/b", 400, 4);
    c.run.Count({"/t/a"}, true, ScanOptions{&PathRules::Posix(), &c.src, 1});
    c.run.groups.RemoveAll();
    c.Count({"/t"});
    ExpectTreeOfPaths(c.tree, c.run);
}

TEST(FolderTree, BuildsFromRecordedPathsWithoutFolderNodes) {
    Counted c;
    c.run.entries.Record("/r", 0, 0, true);
    c.run.entries.Record("/r/x", 0, 0, true);
    c.run.entries.Record("/r/x/big.jpg", 0, 900, false);
    c.run.entries.Record("/r/small.txt", 0, 100, false);
    c.run.entries.Record("/elsewhere/alone.c", 0, 5, false);
    c.Build();
    ExpectTreeOfPaths(c.tree, c.run);
    EXPECT_EQ(c.tree.Parent(c.NodeOf("/r/x/big.jpg")), c.NodeOf("/r/x"));
    EXPECT_EQ(c.tree.ExactSize(c.NodeOf("/r")), 1000u);
    EXPECT_EQ(c.tree.ExactSize(0), 1005u);
    EXPECT_TRUE(c.tree.Holds(c.NodeOf("/r"), c.NodeOf("/r/x/big.jpg")));
    EXPECT_FALSE(c.tree.Holds(c.NodeOf("/r/x"), c.NodeOf("/r/small.txt")));
}

TEST(FolderTree, StopsWhenAsked) {
    Counted c;
    AddRandomTree(c.src, "/t", 200, 1);
    c.Count({"/t"});
    std::atomic<bool> stop{true};
    EXPECT_FALSE(c.tree.Build(c.run.entries, PathRules::Posix(), c.colours, &stop));
    EXPECT_TRUE(c.tree.Empty());
}

TEST(ExtensionColours, RanksByBytesAndGivesTheRestGrey) {
    std::vector<CTarget> groups;
    groups.reserve(14);
    for (int i = 0; i < 11; ++i) {
        groups.emplace_back("e" + std::to_string(i));
        groups.back().size = 1000 - static_cast<std::uint64_t>(i) * 10;
    }
    groups[4].size = groups[3].size;  // a tie: key order
    groups.emplace_back("  */1");     // folders never take a colour
    groups.back().size = 1u << 30;
    groups.emplace_back("empty");  // nor groups without bytes
    std::vector<const CTarget*> in;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) in.push_back(&*it);
    const ExtensionColours colours = ExtensionColours::Rank(in);
    ASSERT_EQ(colours.Keys().size(), 9u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(colours.IndexOf("e" + std::to_string(i)), i);
    EXPECT_EQ(colours.IndexOf("e9"), ExtensionColours::kGrey);
    EXPECT_EQ(colours.IndexOf("empty"), ExtensionColours::kGrey);
    EXPECT_EQ(colours.IndexOf("  */1"), ExtensionColours::kNone);
    // Distinct colours, none the grey.
    std::set<std::uint32_t> rgbs;
    for (std::uint8_t i = 0; i <= ExtensionColours::kGrey; ++i)
        rgbs.insert(ExtensionColours::Rgb(i));
    EXPECT_EQ(rgbs.size(), 10u);
}

TEST(ExtensionColours, TreeColoursFollowTheRanks) {
    Counted c;
    for (int i = 0; i < 12; ++i)
        c.src.AddFile("/t/f" + std::to_string(i) + ".e" + std::to_string(i),
                      static_cast<std::uint64_t>(100 + i));
    c.src.AddFile("/t/G.E11", 1000);  // keys are lower-cased: e11 is then the largest
    c.Count({"/t"});
    EXPECT_EQ(c.tree.Colour(c.NodeOf("/t/G.E11")), 0);
    EXPECT_EQ(c.tree.Colour(c.NodeOf("/t/f11.e11")), 0);
    EXPECT_EQ(c.tree.Colour(c.NodeOf("/t/f10.e10")), 1);
    EXPECT_EQ(c.tree.Colour(c.NodeOf("/t/f3.e3")), 8);
    EXPECT_EQ(c.tree.Colour(c.NodeOf("/t/f2.e2")), ExtensionColours::kGrey);
    EXPECT_EQ(c.tree.Colour(c.NodeOf("/t")), ExtensionColours::kNone);
}

// A generated tree and the rectangle it is laid out in.
struct LayoutCase {
    std::string what;
    void (*make)(Counted&);
    double w, h;
    bool squares;  // whether squarifying can keep its tiles near square
};

void Random(Counted& c) {
    AddRandomTree(c.src, "/t", 5000, 11);
    c.Count({"/t"});
}
void WideFolder(Counted& c) {
    // Recorded rather than listed: the in-memory source finds a child by a linear search.
    std::mt19937 random(5);
    c.run.entries.Record("/t", 0, 0, true);
    for (int i = 0; i < 100000; ++i)
        c.run.entries.Record("/t/f" + std::to_string(i) + ".dat", 0, 1 + random() % 1000, false);
    c.Build();
}
void Deep(Counted& c) {
    std::string path = "/t";
    for (int d = 0; d < 1000; ++d) {
        c.src.AddFile(path + "/side" + std::to_string(d) + ".txt", 1000);
        path += "/d";
    }
    c.src.AddFile(path + "/bottom.bin", 5000000);
    c.Count({"/t"});
}
void FewLarge(Counted& c) {
    c.src.AddFile("/t/one.mp4", 600);
    c.src.AddFile("/t/two.mp4", 300);
    c.src.AddFile("/t/sub/three.jpg", 100);
    c.src.AddFile("/t/empty.txt", 0);
    c.src.AddFolder("/t/emptyfolder");
    c.Count({"/t"});
}

class TreemapLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// The area of a tile in pixels.
double Area(const TreemapTile& t) {
    return double(t.w) * t.h;
}

// The tile each tile lies in directly (tiles.size() for the outermost).
std::vector<std::size_t> Outer(const std::vector<TreemapTile>& tiles) {
    std::vector<std::size_t> outer(tiles.size()), open;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        while (!open.empty() && tiles[open.back()].end <= i) open.pop_back();
        outer[i] = open.empty() ? tiles.size() : open.back();
        open.push_back(i);
    }
    return outer;
}

TEST_P(TreemapLayoutTest, AreasFollowSizesAndNestInsideTheirFolders) {
    Counted c;
    GetParam().make(c);
    const double w = GetParam().w, h = GetParam().h;
    const auto tiles = TreemapLayout::Make(c.tree, 0, 0, 0, w, h);
    ASSERT_FALSE(tiles.empty());
    const double scale = w * h / c.tree.Size(0);
    // Float corners are exact to a thousandth of a pixel on these sizes.
    const auto slack = [](const TreemapTile& t) { return 2e-3 * (t.w + t.h) + 1e-6 * Area(t); };
    const std::vector<std::size_t> outer = Outer(tiles);
    std::map<std::uint32_t, double> merged;  // folder: area of its merged part
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const TreemapTile& t = tiles[i];
        if (t.kind == TreemapTile::kMerged) {
            merged[t.node] += Area(t);
            ASSERT_LT(outer[i], tiles.size());
            EXPECT_EQ(tiles[outer[i]].node, t.node);
        } else {
            EXPECT_GT(c.tree.Size(t.node), 0) << "an empty entry took area";
            EXPECT_NEAR(Area(t), c.tree.Size(t.node) * scale, slack(t)) << c.tree.Path(t.node);
            EXPECT_GE(Area(t), 1.0 - slack(t)) << "a tile below a pixel was drawn";
        }
        if (outer[i] == tiles.size()) {
            EXPECT_EQ(i, 0u);
            continue;
        }
        const TreemapTile& p = tiles[outer[i]];
        EXPECT_EQ(t.depth, p.depth + 1);
        const double e = 1e-3;
        EXPECT_TRUE(t.x >= p.x - e && t.y >= p.y - e && t.x + t.w <= p.x + p.w + e &&
                    t.y + t.h <= p.y + p.h + e)
            << c.tree.Path(t.node) << " leaves its folder";
        if (t.kind != TreemapTile::kMerged) {
            EXPECT_EQ(c.tree.Parent(t.node), p.node);
        }
    }
    // A folder's children and merged part fill it exactly; a merged part's area is that of the
    // children that are not drawn.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (tiles[i].kind != TreemapTile::kFolder) continue;
        double inside = 0, drawn = 0;
        for (std::size_t k = i + 1; k < tiles[i].end; k = tiles[k].end) {
            inside += Area(tiles[k]);
            if (tiles[k].kind != TreemapTile::kMerged) drawn += c.tree.Size(tiles[k].node);
        }
        EXPECT_NEAR(inside, Area(tiles[i]), slack(tiles[i])) << c.tree.Path(tiles[i].node);
        const double hidden = (c.tree.Size(tiles[i].node) - drawn) * scale;
        EXPECT_NEAR(merged[tiles[i].node], hidden, slack(tiles[i]) + 1e-6 * hidden);
    }
}

TEST_P(TreemapLayoutTest, TilesStayCloseToSquare) {
    if (!GetParam().squares) GTEST_SKIP() << "a chain of one large and one small child";
    Counted c;
    GetParam().make(c);
    const auto tiles = TreemapLayout::Make(c.tree, 0, 0, 0, GetParam().w, GetParam().h);
    double ratios = 0;
    int files = 0;
    for (const TreemapTile& t : tiles)
        if (t.kind == TreemapTile::kFile && Area(t) >= 16) {
            ratios += std::max(t.w, t.h) / std::min(t.w, t.h);
            ++files;
        }
    ASSERT_GT(files, 0);
    // A slice layout of the same children averages far above this.
    EXPECT_LT(ratios / files, 3.0);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, TreemapLayoutTest,
    ::testing::Values(LayoutCase{"random tree", Random, 800, 600, true},
                      LayoutCase{"one folder of 100k files", WideFolder, 1200, 900, true},
                      LayoutCase{"a tree 1000 deep", Deep, 1000, 700, false},
                      LayoutCase{"few large and empty entries", FewLarge, 333, 211, true}),
    testsupport::NameFromWhat());

TEST(TreemapLayout, SmallTilesMergeInTheColourOfMostOfTheirBytes) {
    // Ten thousand small pictures beside two large files: too small to draw one by one, they
    // show as one area of the pictures' colour, not the grey of the rest.
    Counted c;
    c.src.AddFile("/t/a.mp4", 50000000);
    c.src.AddFile("/t/b.iso", 40000000);
    for (int i = 0; i < 10000; ++i) c.src.AddFile("/t/pics/p" + std::to_string(i) + ".jpg", 500);
    for (int i = 0; i < 50; ++i) c.src.AddFile("/t/pics/n" + std::to_string(i) + ".txt", 300);
    c.Count({"/t"});
    const auto tiles = TreemapLayout::Make(c.tree, 0, 0, 0, 300, 200);
    const std::uint32_t pics = c.NodeOf("/t/pics");
    int mergedTiles = 0;
    for (const TreemapTile& t : tiles) {
        EXPECT_NE(c.tree.Parent(t.node), pics) << "a picture was drawn alone";
        if (t.kind == TreemapTile::kMerged) {
            ++mergedTiles;
            EXPECT_EQ(t.node, pics);
            EXPECT_EQ(t.colour, c.colours.IndexOf("jpg"));
        }
    }
    EXPECT_EQ(mergedTiles, 1);
    // Zoomed into the folder, the pictures are large enough to draw.
    const auto zoomed = TreemapLayout::Make(c.tree, pics, 0, 0, 1000, 1000);
    EXPECT_GT(std::count_if(zoomed.begin(), zoomed.end(),
                            [](const TreemapTile& t) { return t.kind == TreemapTile::kFile; }),
              10000);
}

TEST(TreemapLayout, FindsTheInnermostTileAtAPoint) {
    Counted c;
    Random(c);
    const auto tiles = TreemapLayout::Make(c.tree, 0, 0, 0, 400, 300);
    const std::vector<std::size_t> outer = Outer(tiles);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        std::vector<std::size_t> chain;
        for (std::size_t k = i; k < tiles.size(); k = outer[k]) chain.insert(chain.begin(), k);
        EXPECT_EQ(TreemapLayout::Chain(tiles, i), chain);
        if (tiles[i].kind == TreemapTile::kFolder) continue;
        const double cx = tiles[i].x + tiles[i].w / 2, cy = tiles[i].y + tiles[i].h / 2;
        EXPECT_EQ(TreemapLayout::TileAt(tiles, cx, cy), i);
    }
    EXPECT_EQ(TreemapLayout::TileAt(tiles, 400.5, 3), tiles.size());
}

TEST(CushionPainter, ShadesEachTileInItsColourAndLeavesNoPixelUnpainted) {
    Counted c;
    FewLarge(c);
    const int w = 120, h = 90;
    const auto tiles = TreemapLayout::Make(c.tree, 0, 0, 0, w, h);
    std::vector<std::uint32_t> palette;
    for (std::uint8_t i = 0; i <= ExtensionColours::kGrey; ++i)
        palette.push_back(ExtensionColours::Rgb(i));
    const std::uint32_t background = 0xFF010203;
    std::vector<std::uint32_t> pixels(w * h, 0);
    ASSERT_TRUE(CushionPainter::Paint(tiles, palette.data(), palette.size(), background,
                                      pixels.data(), w, h, w));
    for (std::uint32_t p : pixels) ASSERT_NE(p, background) << "a pixel of the tree unpainted";
    // Each file's pixels keep its colour's hue: the order of its channels.
    for (const TreemapTile& t : tiles) {
        if (t.kind != TreemapTile::kFile) continue;
        const std::uint32_t rgb = palette[t.colour];
        const int cx = static_cast<int>(t.x + t.w / 2), cy = static_cast<int>(t.y + t.h / 2);
        const std::uint32_t p = pixels[cy * w + cx];
        const auto order = [](std::uint32_t v) {
            const int r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
            return std::tuple(r > g, g > b, r > b);
        };
        EXPECT_EQ(order(p), order(rgb)) << c.tree.Path(t.node);
        // A cushion: lit at its upper left, darker at its lower right.
        const auto light = [&](int x, int y) {
            const std::uint32_t v = pixels[y * w + x];
            return ((v >> 16) & 0xFF) + ((v >> 8) & 0xFF) + (v & 0xFF);
        };
        const int x0 = static_cast<int>(std::ceil(t.x)), y0 = static_cast<int>(std::ceil(t.y));
        const int x1 = static_cast<int>(t.x + t.w) - 1, y1 = static_cast<int>(t.y + t.h) - 1;
        if (x1 - x0 > 4 && y1 - y0 > 4) {
            EXPECT_GT(light(x0 + 1, y0 + 1), light(x1 - 1, y1 - 1));
        }
    }
    // Outside the tiles: the background.
    std::vector<std::uint32_t> wide(200 * h, 0);
    CushionPainter::Paint(tiles, palette.data(), palette.size(), background, wide.data(), 200, h,
                          200);
    EXPECT_EQ(wide[150 + 10 * 200], background);
}

}  // namespace
