// Counting into group sums: the groups, their order, counts and sizes, the totals and the files'
// sizes of each group are those of a count that keeps its entries, and no entry is kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/GroupStats.h"
#include "engine/Keys.h"
#include "platform/MemoryDirSource.h"
#include "platform/PathRules.h"
#include "support/CaseName.h"
#include "support/CountFixture.h"

namespace {

// A tree where an extension's first entry in walking order often lies deep in an early folder
// while a later folder holds it near the top: 3,000 files and their folders, five levels deep,
// and one folder of 2,600 files and subfolders.
void FillTree(MemoryDirSource& source) {
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFF;
    };
    for (int i = 0; i < 3000; ++i) {
        std::string path = "/t";
        const int depth = static_cast<int>(next() % 5);
        for (int d = 0; d < depth; ++d)
            path += "/" + std::string(1, static_cast<char>('a' + next() % 4));
        // A skewed mix: a few common extensions, many rare ones, names without one and upper case.
        const unsigned kind = next() % 100;
        std::string name = "f" + std::to_string(i);
        if (kind < 50)
            name += ".k" + std::to_string(kind % 3);
        else if (kind < 90)
            name += ".r" + std::to_string(next() % 60);
        else if (kind < 95)
            name += ".K" + std::to_string(kind % 2);
        source.AddFile(path + "/" + name, static_cast<std::uint64_t>(next()) * 1000 + i);
    }
    // A folder listed in several batches, with subfolders in each.
    for (int i = 0; i < 2600; ++i)
        source.AddFile("/t/c/big/" +
                           std::string(i % 97 == 0 ? "sub" + std::to_string(i) + "/" : "") + "g" +
                           std::to_string(i) + ".b" + std::to_string(i % 7),
                       static_cast<std::uint64_t>(i));
    source.AddFile("/t/b/item.k1", 77);
    source.AddFolder("/t/empty");
}

struct TallyCase {
    const char* what;
    StringList items;
    bool subfolders;
    int threads;
    bool summed;  // whether the count can keep no entry
};

void PrintTo(const TallyCase& c, std::ostream* os) {
    *os << c.what;
}

class CountGroups : public testing::TestWithParam<TallyCase> {};

TEST_P(CountGroups, GivesTheGroupsOfACountThatKeepsItsEntries) {
    const TallyCase& c = GetParam();
    MemoryDirSource source(PathRules::Posix());
    FillTree(source);
    const ScanOptions options = Posix(c.threads, &source);

    CountRun kept;
    kept.Count(c.items, c.subfolders, Posix(1, &source));
    CountRun summed;
    GroupTally::SizeLists sizes;
    EXPECT_EQ(CSyuukei(summed.groups, summed.entries, options)
                  .CountGroups(c.items, summed.totals, c.subfolders, &sizes),
              c.summed);
    EXPECT_EQ(summed.entries.GetCount() == 0, c.summed) << "entries kept only where needed";

    std::vector<const CTarget*> want, got;
    kept.groups.ForEach([&want](std::string_view, const CTarget* g) { want.push_back(g); });
    summed.groups.ForEach([&got](std::string_view, const CTarget* g) { got.push_back(g); });
    ASSERT_EQ(got.size(), want.size());
    ASSERT_EQ(sizes.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(got[i]->key, want[i]->key) << "group " << i << " in the wrong place";
        EXPECT_EQ(got[i]->count, want[i]->count) << got[i]->key;
        EXPECT_EQ(got[i]->size, want[i]->size) << got[i]->key;
        std::vector<std::uint64_t> expected =
            want[i]->key == kFolderKey ? std::vector<std::uint64_t>() : GroupSizes(*want[i]);
        std::sort(expected.begin(), expected.end());
        std::vector<std::uint64_t> joined;
        for (const std::vector<std::uint64_t>& block : sizes[i])
            joined.insert(joined.end(), block.begin(), block.end());
        std::sort(joined.begin(), joined.end());
        EXPECT_TRUE(joined == expected) << "the file sizes of " << got[i]->key;
        // The figures of the blocks are those of the one list.
        const GroupStats fromBlocks = ComputeGroupStats(sizes[i]);
        const GroupStats fromList = ComputeGroupStats(expected);
        EXPECT_EQ(fromBlocks.files, fromList.files) << got[i]->key;
        EXPECT_EQ(fromBlocks.bytes, fromList.bytes) << got[i]->key;
        EXPECT_TRUE(fromBlocks.sizes == fromList.sizes) << got[i]->key;
    }
    EXPECT_EQ(summed.totals.count, kept.totals.count);
    EXPECT_EQ(summed.totals.size, kept.totals.size);
    EXPECT_EQ(summed.totals.kinds, kept.totals.kinds);
}

INSTANTIATE_TEST_SUITE_P(
    Items, CountGroups,
    testing::Values(
        TallyCase{"one folder on one thread", {"/t"}, true, 1, true},
        TallyCase{"one folder on sixteen threads", {"/t"}, true, 16, true},
        TallyCase{"folders and a file in the order given",
                  {"/t/c", "/t/a/b", "/t/b/item.k1", "/t/a/a"},
                  true,
                  8,
                  true},
        TallyCase{"the root", {"/"}, true, 4, true},
        TallyCase{"no subfolders", {"/t", "/t/a/b"}, false, 4, false},
        TallyCase{"top folders without subfolders", {"/t/a", "/t/b"}, false, 4, true},
        TallyCase{"a folder inside another", {"/t", "/t/a"}, true, 4, false},
        TallyCase{"the same folder twice", {"/t/b", "/t/b"}, true, 4, false},
        TallyCase{"a name that is there and one that is not", {"/t/d", "/nothing"}, true, 4, true}),
    testsupport::NameFromWhat());

TEST(CountGroupsOnAnEarlierCount, KeepsEntriesToAddTo) {
    MemoryDirSource source(PathRules::Posix());
    FillTree(source);
    CountRun run;
    run.Count({"/t/a"}, true, Posix(4, &source));
    const std::size_t before = run.entries.GetCount();
    run.groups.RemoveAll();
    GroupTally::SizeLists sizes;
    EXPECT_FALSE(CSyuukei(run.groups, run.entries, Posix(4, &source))
                     .CountGroups({"/t/b"}, run.totals, true, &sizes))
        << "the entries of the earlier count must be found again";
    EXPECT_GT(run.entries.GetCount(), before);
}

}  // namespace
