// The entry map: one entry per exact full path, updated in place when found again, stable
// through growth, and reusable after it is emptied.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EntryMap.h"

// An entry's size and time are compared as copies: EXPECT_EQ binds its operands to references,
// and a reference to a field of the packed entry may be misaligned.
namespace {

// Exercises the map through two ways in: Record, which takes a full path and returns its entry,
// and Merge, which takes a node already made in an EntryBatch. The batch tests make nodes with
// NodeFor, merge them, list the ones to walk with AddRun, and hand the memory over with Adopt, in
// that order. Returned addresses are kept and compared later, so the checks rest on entries
// staying put through growth, merges and moves of a batch. Paths made here differ for every i,
// because the number is in the file name: 1000 gives "/data/d3/file1000.txt".
std::string PathOf(int i) {
    return "/data/d" + std::to_string(i % 997) + "/file" + std::to_string(i) + ".txt";
}

// A node in batch under parent (or with the whole key as its name when parent is null).
EntryNode* NodeFor(EntryBatch& batch, const EntryNode* parent, char separator,
                   std::string_view name, std::int64_t time, std::uint64_t size, bool folder) {
    // The hash must cover the whole key, not just the name, or a Lookup of the full path would not
    // arrive at this node. A separator of 0 adds nothing, for a parent such as "C:\" that already
    // ends in one.
    std::string key = parent ? parent->Key() : std::string();
    if (separator) key += separator;
    key.append(name);
    return batch.MakeNode(parent, separator, name, HashPath(key), time, size, folder);
}

// The lengths step across 65535, the largest 16-bit value, and then go far past it. The slash
// counts as one byte, hence length - 1 letters after it.
TEST(EntryMapTest, KeysLongerThanTheNodesLengthFieldAreKeptWhole) {
    CEntryMap map;
    for (std::size_t length : {65534u, 65535u, 65536u, 200000u}) {
        const std::string path = "/" + std::string(length - 1, 'x');
        CMai* e = map.Record(path, 3, length, false);
        // Works only while the entry lies at the very start of its node, so that both have the
        // same address.
        const EntryNode& node = *reinterpret_cast<const EntryNode*>(e);
        EXPECT_EQ(node.Name().size(), length);
        EXPECT_EQ(node.Key(), path);
        EXPECT_EQ(map.Lookup(path), e) << length;
        // The next node must begin exactly NodeBytes(length) further on; with a length cut short,
        // stepping on would land inside the long name.
        EXPECT_EQ(reinterpret_cast<const char*>(node.Next()) - reinterpret_cast<const char*>(&node),
                  static_cast<std::ptrdiff_t>(EntryBatch::NodeBytes(length)));
    }
    std::vector<std::string> keys;
    map.ForEach([&keys](std::string_view key, CMai*) { keys.emplace_back(key); });
    ASSERT_EQ(keys.size(), 4u);
    // The longest key was recorded last, so finding it at index 3 also shows that these four are
    // walked in the order of recording.
    EXPECT_EQ(keys[3].size(), 200000u);
}

TEST(EntryMapTest, RecordInsertsThenUpdatesInPlace) {
    CEntryMap map;
    CMai* first = map.Record("C:\\data\\a.txt", 100, 10, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::uint64_t{first->size}, 10u);
    EXPECT_EQ(std::int64_t{first->time}, 100);
    EXPECT_EQ(first->folder, 0);
    EXPECT_TRUE(first->NameText().empty());
    EXPECT_TRUE(first->SizeText().empty());
    EXPECT_EQ(map.Lookup("C:\\data\\a.txt"), first);

    // Static, like the literals beside it, so the bytes outlive the map whether an entry copies
    // its texts or only points at them.
    static const std::string kName = "a.txt";
    first->SetPathTexts(kName, "txt", "C:\\data");
    first->SetSizeText("10B");
    first->SetTimeText("2024/01/02 03:04");

    // All three values change, the size to 0 and the time to a negative one, so an update that
    // took either for "not given" would fail.
    CMai* again = map.Record("C:\\data\\a.txt", -5, 0, true);
    EXPECT_EQ(again, first);
    EXPECT_EQ(map.GetCount(), 1u);
    EXPECT_EQ(std::uint64_t{again->size}, 0u);
    EXPECT_EQ(std::int64_t{again->time}, -5);
    EXPECT_EQ(again->folder, 1);
    // The texts stay until they are derived again.
    EXPECT_EQ(again->NameText(), "a.txt");
    EXPECT_EQ(again->ExtText(), "txt");
    EXPECT_EQ(again->FolderText(), "C:\\data");
    EXPECT_EQ(again->SizeText(), "10B");
    EXPECT_EQ(again->TimeText(), "2024/01/02 03:04");

    // This size needs more than 32 bits; cut to 32 it would read 0. The checks go through the
    // pointer from the very first Record.
    map.Record("C:\\data\\a.txt", 7, 1ull << 40, false);
    EXPECT_EQ(std::uint64_t{first->size}, 1ull << 40);
    EXPECT_EQ(first->folder, 0);
    EXPECT_EQ(map.GetCount(), 1u);
}

TEST(EntryMapTest, KeysAreComparedByteForByte) {
    CEntryMap map;
    // The near misses differ in case, in a trailing separator, in length, in the eighth byte or
    // only in the ninth. The last two hold a double-byte character whose second byte, 0x5C, is
    // also the backslash, with and without a real separator after it.
    const std::vector<std::string> keys = {
        "C:\\Data", "c:\\data",  "C:\\data",  "C:\\Data\\", "C:\\Dat",    "abcdefgh",
        "abcdefgi", "abcdefghX", "abcdefghY", "\x95\x5c",   "\x95\x5c\\",
    };
    // If two keys shared an entry, its address would be in the set once and the set would be
    // smaller than the list.
    std::set<CMai*> distinct;
    for (std::size_t i = 0; i < keys.size(); ++i)
        distinct.insert(map.Record(keys[i], static_cast<std::int64_t>(i), i, false));
    EXPECT_EQ(distinct.size(), keys.size());
    EXPECT_EQ(map.GetCount(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const CMai* m = map.Lookup(keys[i]);
        ASSERT_NE(m, nullptr) << testing::PrintToString(keys[i]);
        // Each key was recorded with its index as the size, so the size tells whose entry this is.
        EXPECT_EQ(std::uint64_t{m->size}, i) << testing::PrintToString(keys[i]);
    }
    EXPECT_EQ(map.Lookup("C:\\DATA"), nullptr);
    EXPECT_EQ(map.Lookup("c:\\Data"), nullptr);
    EXPECT_EQ(map.Lookup("abcdefgj"), nullptr);
}

TEST(EntryMapTest, ManyEntriesSurviveGrowth) {
    constexpr int kCount = 200000;
    CEntryMap map;
    // Holds the address each Record returned, to be compared once all the later insertions have
    // made the map grow.
    std::vector<CMai*> made;
    made.reserve(kCount);
    for (int i = 0; i < kCount; ++i)
        made.push_back(map.Record(PathOf(i), i, static_cast<std::uint64_t>(i) * 3, i % 5 == 0));
    ASSERT_EQ(map.GetCount(), static_cast<std::size_t>(kCount));

    // Entries do not move when the map grows, and each path still finds its own.
    for (int i = 0; i < kCount; ++i) {
        CMai* m = map.Lookup(PathOf(i));
        ASSERT_EQ(m, made[static_cast<std::size_t>(i)]) << PathOf(i);
        ASSERT_EQ(std::uint64_t{m->size}, static_cast<std::uint64_t>(i) * 3);
        ASSERT_EQ(std::int64_t{m->time}, i);
        ASSERT_EQ(m->folder, i % 5 == 0 ? 1 : 0);
    }
    EXPECT_EQ(map.Lookup("/data/d0/file200000.txt"), nullptr);

    // Walking visits every entry once, under its own key.
    std::size_t visited = 0;
    // Both totals are needed: one entry walked twice in place of another would leave visited right
    // but this set one short.
    std::set<std::string> keys;
    map.ForEach([&](std::string_view key, CMai* m) {
        ++visited;
        keys.emplace(key);
        if (map.Lookup(key) != m) ADD_FAILURE() << "key " << key << " maps elsewhere";
    });
    EXPECT_EQ(visited, static_cast<std::size_t>(kCount));
    EXPECT_EQ(keys.size(), static_cast<std::size_t>(kCount));

    // Recording every path again adds nothing.
    for (int i = 0; i < kCount; i += 7) map.Record(PathOf(i), -1, 1, false);
    EXPECT_EQ(map.GetCount(), static_cast<std::size_t>(kCount));
    // The loop above records 0, 7, 14 and so on, so entry 7 was updated, and the address kept from
    // the first loop must show it.
    EXPECT_EQ(std::int64_t{made[7]->time}, -1);
}

// The two maps get different times, sizes and folder flags for the same paths, so the order may
// depend only on the paths and the order of recording.
TEST(EntryMapTest, SameRecordsWalkInTheSameOrder) {
    CEntryMap a, b;
    for (int i = 0; i < 5000; ++i) {
        a.Record(PathOf(i), 0, 0, false);
        b.Record(PathOf(i), 1, 1, true);
    }
    std::vector<std::string> orderA, orderB;
    a.ForEach([&](std::string_view k, CMai*) { orderA.emplace_back(k); });
    b.ForEach([&](std::string_view k, CMai*) { orderB.emplace_back(k); });
    EXPECT_EQ(orderA, orderB);
}

TEST(EntryMapTest, MergeOfAMappedPathUpdatesTheOldEntry) {
    CEntryMap map;
    CMai* old = map.Record("/home/u/a.txt", 1, 10, false);
    old->SetSizeText("10B");

    EntryBatch batch;
    EntryNode* dir = NodeFor(batch, nullptr, 0, "/home/u", 5, 0, true);
    // Its key equals that of the recorded entry, although this node holds it as folder, separator
    // and name and the other was given it whole.
    EntryNode* same = NodeFor(batch, dir, '/', "a.txt", 2, 20, false);
    EntryNode* fresh = NodeFor(batch, dir, '/', "b.txt", 3, 30, false);
    // Merge returns the node's own entry when the path is new. For a mapped path it returns the
    // entry already there, with the node's size and time copied into it and its texts left alone.
    EXPECT_EQ(map.Merge(dir), &dir->mai);
    EXPECT_EQ(map.Merge(same), old);
    EXPECT_EQ(std::uint64_t{old->size}, 20u);
    EXPECT_EQ(std::int64_t{old->time}, 2);
    EXPECT_EQ(old->SizeText(), "10B");
    EXPECT_EQ(map.GetCount(), 2u);
    EXPECT_EQ(map.Merge(fresh), &fresh->mai);
    EXPECT_EQ(map.GetCount(), 3u);
    map.AddRun(dir, 1);
    // A run is a first node and a count: this one covers same and fresh, made one after the other,
    // so the walk itself has to pass over same.
    map.AddRun(same, 2);
    // The map takes over the batch's memory here, which keeps dir and fresh valid for the lookups
    // below.
    map.Adopt(std::move(batch));

    EXPECT_EQ(map.Lookup("/home/u/a.txt"), old);
    EXPECT_EQ(map.Lookup("/home/u/b.txt"), &fresh->mai);
    EXPECT_EQ(map.Lookup("/home/u"), &dir->mai);
    EXPECT_EQ(std::uint64_t{fresh->mai.size}, 30u);

    // The node whose path was mapped already is not walked.
    std::multiset<std::string> walked;
    // A multiset, because a set would hide a path that was walked twice.
    map.ForEach([&](std::string_view key, CMai*) { walked.emplace(key); });
    EXPECT_EQ(walked, (std::multiset<std::string>{"/home/u", "/home/u/a.txt", "/home/u/b.txt"}));

    // A later Record of a merged path finds the merged entry.
    EXPECT_EQ(map.Record("/home/u/b.txt", 4, 40, false), &fresh->mai);
    EXPECT_EQ(std::uint64_t{fresh->mai.size}, 40u);
    EXPECT_EQ(map.GetCount(), 3u);
}

TEST(EntryMapTest, NodeKeysJoinFolderSeparatorAndName) {
    EntryBatch batch;
    EntryNode* root = NodeFor(batch, nullptr, 0, "C:\\", 0, 0, true);
    // No separator is joined here, since the root's name already ends in one.
    EntryNode* data = NodeFor(batch, root, 0, "data", 0, 0, true);
    EntryNode* file = NodeFor(batch, data, '\\', "a.txt", 0, 7, false);
    EntryNode* hyou = NodeFor(batch, data, '\\', "\x95\x5c", 0, 0, true);
    // The folder's name ends in the byte 0x5C, yet a separator must still follow it, so the joined
    // key holds that byte twice in a row.
    EntryNode* inHyou = NodeFor(batch, hyou, '\\', "b", 0, 1, false);
    EXPECT_EQ(data->Key(), "C:\\data");
    EXPECT_EQ(file->Key(), "C:\\data\\a.txt");
    EXPECT_EQ(inHyou->Key(), "C:\\data\\\x95\x5c\\b");
    EXPECT_TRUE(file->KeyEquals("C:\\data\\a.txt"));
    // Each wrong key breaks one part of the join: another separator, none at all, an extra byte in
    // front, a different case.
    EXPECT_FALSE(file->KeyEquals("C:\\data/a.txt"));
    EXPECT_FALSE(file->KeyEquals("C:\\dataa.txt"));
    EXPECT_FALSE(file->KeyEquals("xC:\\data\\a.txt"));
    EXPECT_FALSE(file->KeyEquals("c:\\data\\a.txt"));

    CEntryMap map;
    for (EntryNode* n : {data, file, hyou, inHyou}) map.Merge(n);
    // The runs follow the order of making: data alone, then file and hyou, then inHyou.
    map.AddRun(data, 1);
    map.AddRun(file, 2);
    map.AddRun(inHyou, 1);
    map.Adopt(std::move(batch));
    EXPECT_EQ(map.GetCount(), 4u);
    EXPECT_EQ(map.Lookup("C:\\data\\a.txt"), &file->mai);
    EXPECT_EQ(map.Lookup("C:\\data\\\x95\x5c\\b"), &inHyou->mai);
    EXPECT_EQ(map.Lookup("C:\\data/a.txt"), nullptr);
    EXPECT_EQ(map.Lookup("C:\\"), nullptr);  // carried as a prefix only, never merged
}

// However a path is cut into pieces, its hash must be that of the whole string, or walked nodes
// and looked-up paths would not meet. Add leaves the folder's own state unchanged, so it can be
// carried on for each child without hashing the folder again.
TEST(PathHashTest, AChildsHashFollowsFromItsFolders) {
    const PathHash folder = PathHash().Add("/home/u");
    EXPECT_EQ(folder.Add('/').Add("a.txt").Final(), HashPath("/home/u/a.txt"));
    EXPECT_EQ(PathHash().Add("C:\\").Add("x").Final(), HashPath("C:\\x"));
    EXPECT_EQ(PathHash().Final(), HashPath(""));
}

TEST(EntryMapTest, RemoveAllEmptiesTheMapForReuse) {
    CEntryMap map;
    for (int i = 0; i < 50000; ++i) map.Record(PathOf(i), i, 1, false);
    // An adopted batch is put in beside the recorded entries, so that RemoveAll has both kinds to
    // drop.
    EntryBatch batch;
    EntryNode* node = NodeFor(batch, nullptr, 0, "/batch/x", 0, 5, false);
    map.Merge(node);
    map.AddRun(node, 1);
    map.Adopt(std::move(batch));
    // A text that would show up again below if the new entry took over anything from the old one.
    map.Lookup(PathOf(3))->SetSizeText("1B");

    map.RemoveAll();
    EXPECT_EQ(map.GetCount(), 0u);
    EXPECT_EQ(map.Lookup(PathOf(3)), nullptr);
    EXPECT_EQ(map.Lookup("/batch/x"), nullptr);
    int visited = 0;
    map.ForEach([&](std::string_view, CMai*) { ++visited; });
    EXPECT_EQ(visited, 0);

    // Reused: the same path is a new entry with no texts.
    CMai* again = map.Record(PathOf(3), 9, 2, false);
    EXPECT_EQ(map.GetCount(), 1u);
    EXPECT_EQ(std::uint64_t{again->size}, 2u);
    EXPECT_TRUE(again->SizeText().empty());
    // Path 3 comes round again here, so the total is 50000 and not 50001, and its entry must keep
    // its address while the map fills up.
    for (int i = 0; i < 50000; ++i) map.Record(PathOf(i), i, 1, false);
    EXPECT_EQ(map.GetCount(), 50000u);
    EXPECT_EQ(map.Lookup(PathOf(3)), again);
    EXPECT_EQ(std::int64_t{map.Lookup(PathOf(49999))->time}, 49999);
}

TEST(EntryBatchTest, NodesKeepTheirPathBytes) {
    // More names than one block holds, with one name larger than a whole block.
    EntryBatch batch;
    EntryNode* folder = NodeFor(batch, nullptr, 0, "/long", 0, 0, true);
    std::vector<std::string> paths;
    std::vector<EntryNode*> nodes;
    std::vector<const char*> names;
    for (int i = 0; i < 12000; ++i) {
        // Names run from 101 bytes (i = 0) to 154 (i = 10049), about 1.5 MB in all. Number 6000
        // gets 3 MiB more, in the middle, so ordinary names follow it as well.
        std::string name =
            std::string(static_cast<std::size_t>(100 + i % 50), 'x') + std::to_string(i);
        if (i == 6000) name += std::string(3u << 20, 'y');
        paths.push_back("/long/" + name);
        nodes.push_back(NodeFor(batch, folder, '/', name, i, static_cast<std::uint64_t>(i), false));
        names.push_back(nodes.back()->Name().data());
    }
    // Moving the batch moves none of the nodes or their bytes.
    EntryBatch moved(std::move(batch));
    CEntryMap map;
    map.Merge(folder);
    map.AddRun(folder, 1);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Compares addresses, not contents: the name bytes must lie where they were before the
        // move.
        ASSERT_EQ(nodes[i]->Name().data(), names[i]);
        ASSERT_EQ(nodes[i]->Key(), paths[i]) << i;
        ASSERT_EQ(std::uint64_t{nodes[i]->mai.size}, i);
        ASSERT_EQ(map.Merge(nodes[i]), &nodes[i]->mai);
        // With one node to a run, the walk never has to step from a node to the next, which may
        // lie in another block.
        map.AddRun(nodes[i], 1);
    }
    map.Adopt(std::move(moved));
    EXPECT_EQ(map.GetCount(), paths.size() + 1);
    // Checked once more after Adopt, because the batch has changed hands a second time.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        ASSERT_EQ(map.Lookup(paths[i]), &nodes[i]->mai) << i;
        ASSERT_EQ(nodes[i]->Key(), paths[i]) << i;
    }
    std::set<std::string> walked;
    map.ForEach([&](std::string_view key, CMai*) { walked.emplace(key); });
    EXPECT_EQ(walked.size(), paths.size() + 1);
    EXPECT_EQ(walked.count(paths[6000]), 1u);
    EXPECT_EQ(walked.count("/long"), 1u);
}

}  // namespace
