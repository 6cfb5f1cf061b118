// Grouping entries by extension key, the totals, and the name, extension and folder texts,
// over entries recorded directly into the entry map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ByteTotal.h"
#include "engine/EntryMap.h"
#include "engine/Goukei.h"
#include "engine/GroupMap.h"
#include "engine/Keys.h"
#include "engine/Syuukei.h"
#include "platform/MemoryDirSource.h"
#include "platform/PathRules.h"
#include "support/CaseName.h"
#include "support/SyuukeiSteps.h"

namespace {

// Checks how recorded entries are grouped by extension key, summed and given their display texts.
// The fixture records a list into one entry map, hands each entry in map order to the grouping
// step and then has the totals made from the groups, so the totals need the grouping to be
// finished. Groups hold pointers to the map's entries, not copies. Other tests let Count or
// MakeTexts work on the same maps, and a parameterised suite compares Count, at several thread
// numbers, with adding entries one at a time. Two table tests call the key and text functions
// directly.
constexpr std::uint64_t kGiB = 1024ull * 1024 * 1024;
// A search for separators byte by byte would cut a name holding this character in two.
const std::string kHyou = "\x95\x5c";  // a kanji whose second byte is a backslash
// Lowering this byte by byte would turn 0x83 0x41 into 0x83 0x61, which is another character.
const std::string kA = "\x83\x41";     // katakana a, second byte 'A'

struct Entry {
    std::string path;
    std::uint64_t size;
    bool folder;
};

class Grouping : public ::testing::Test {
  protected:
    // Records the entries and groups every entry of the map in the map's own order, as the
    // end of a count does.
    void Group(const std::vector<Entry>& list, const PathRules& rules = PathRules::Windows()) {
        for (const Entry& e : list) entries.Record(e.path, 1, e.size, e.folder);
        // The context works on the fixture's own maps, so what it groups is still there for the
        // test after it goes out of scope.
        CSyuukei ctx(groups, entries, Options(rules));
        entries.ForEach(
            [&ctx](std::string_view key, CMai* m) { SyuukeiSteps::AddToGroup(ctx, m, key); });
        // The totals are made from the groups, not from the entries, so this has to follow the
        // loop.
        SyuukeiSteps::MakeTotals(ctx, totals);
    }
    // The options keep plain pointers to the rules and to the source. Each call replaces the
    // source, so options from an earlier call must no longer be in use by then.
    ScanOptions Options(const PathRules& rules) {
        source = std::make_unique<MemoryDirSource>(rules);
        return ScanOptions{&rules, source.get(), 1};
    }
    // Every group's count and size by key.
    std::map<std::string, std::pair<int, ByteTotal>> Groups() const {
        // A sorted map with copied keys, so a comparison does not depend on the order of the
        // groups. That order has a test of its own.
        std::map<std::string, std::pair<int, ByteTotal>> m;
        groups.ForEach([&m](std::string_view key, const CTarget* g) {
            m[std::string(key)] = {g->count, g->size};
        });
        return m;
    }

    // Declared before the groups, and so destroyed after them: the groups never outlive the
    // entries they point at.
    CEntryMap entries;
    CGroupMap groups;
    CGoukei totals;
    std::unique_ptr<MemoryDirSource> source;
};

// The key is lowered, so both files land in "txt" with 3 + 4 = 7 bytes, while the extension text
// keeps each file's own spelling.
TEST_F(Grouping, LetterCaseOfTheExtensionMakesOneGroup) {
    Group({{"C:\\d\\A.TXT", 3, false}, {"C:\\d\\b.txt", 4, false}});
    ASSERT_EQ(groups.GetCount(), 1u);
    const CTarget* txt = groups.Lookup("txt");
    ASSERT_NE(txt, nullptr);
    EXPECT_EQ(txt->count, 2);
    EXPECT_EQ(txt->size, 7u);
    ASSERT_EQ(txt->entries.size(), 2u);
    EXPECT_EQ(totals.count, 2);
    EXPECT_EQ(totals.kinds, 1);
    EXPECT_EQ(totals.size, 7u);

    // Group does not make the texts; that is a separate step over the same entries.
    CSyuukei(groups, entries, Options(PathRules::Windows())).MakeTexts();
    EXPECT_EQ(entries.Lookup("C:\\d\\A.TXT")->ExtText(), "TXT");
    EXPECT_EQ(entries.Lookup("C:\\d\\b.txt")->ExtText(), "txt");
    EXPECT_EQ(entries.Lookup("C:\\d\\A.TXT")->NameText(), "A.TXT");
    EXPECT_EQ(entries.Lookup("C:\\d\\b.txt")->FolderText(), "C:\\d");
}

TEST_F(Grouping, FoldersAndFilesInFourExtensionGroups) {
    Group({
        {"C:\\p", 0, true},
        {"C:\\p\\q", 0, true},
        {"C:\\p\\backup.old", 0, true},
        {"C:\\p\\a.txt", 1, false},
        {"C:\\p\\b.TXT", 2, false},
        {"C:\\p\\q\\c.txt", 3, false},
        {"C:\\p\\d.jpg", 10, false},
        {"C:\\p\\e.JPG", 20, false},
        {"C:\\p\\f.c", 100, false},
        {"C:\\p\\q\\g.c", 200, false},
        {"C:\\p\\q\\h.c", 300, false},
        {"C:\\p\\README", 1000, false},
        {"C:\\p\\my.dir", 0, true},  // a folder whatever its name
        {"C:\\p\\Makefile", 2000, false},
    });
    // The four folders share one group of size 0, whatever extension their names seem to have. The
    // files give 1 + 2 + 3 = 6, 10 + 20 = 30, 100 + 200 + 300 = 600 and 1000 + 2000 = 3000 bytes.
    std::map<std::string, std::pair<int, ByteTotal>> expected = {
        {std::string(kFolderKey), {4, 0}},   {"txt", {3, 6}}, {"jpg", {2, 30}}, {"c", {3, 600}},
        {std::string(kNoExtKey), {2, 3000}},
    };
    EXPECT_EQ(Groups(), expected);
    // Folders are left out of the file count: 3 + 2 + 3 + 2 = 10 of the 14 entries. Files without
    // an extension do count as a kind, the folder group does not.
    EXPECT_EQ(totals.count, 10);
    EXPECT_EQ(totals.kinds, 4);
    EXPECT_EQ(totals.size, 3636u);
    // The totals have a key and an entry list like a group, but both stay empty.
    EXPECT_TRUE(totals.key.empty());
    EXPECT_TRUE(totals.entries.empty());

    // Every entry is in exactly one group, the one of its key.
    std::size_t inGroups = 0;
    groups.ForEach([&](std::string_view key, const CTarget* g) {
        EXPECT_EQ(g->entries.size(), static_cast<std::size_t>(g->count)) << key;
        inGroups += g->entries.size();
    });
    EXPECT_EQ(inGroups, entries.GetCount());
}

// The folder named x.zip makes no "zip" group. With the folder group left out of the totals,
// nothing remains to count.
TEST_F(Grouping, OnlyFoldersGiveTheFolderGroupAndZeroTotals) {
    Group({{"C:\\a", 0, true}, {"C:\\a\\b", 0, true}, {"C:\\a\\x.zip", 0, true}});
    ASSERT_EQ(groups.GetCount(), 1u);
    const CTarget* folders = groups.Lookup(kFolderKey);
    ASSERT_NE(folders, nullptr);
    EXPECT_EQ(folders->count, 3);
    EXPECT_EQ(totals.count, 0);
    EXPECT_EQ(totals.kinds, 0);
    EXPECT_EQ(totals.size, 0u);
}

TEST_F(Grouping, SizesPastFourGibibytesAreExact) {
    Group({
        {"C:\\v\\a.iso", 3 * kGiB, false},
        {"C:\\v\\b.iso", 3 * kGiB + 1, false},
        {"C:\\v\\c.iso", 0xFFFFFFFFull, false},
        {"C:\\v\\d.bin", 5 * kGiB, false},
        {"C:\\v\\e.bin", 1ull << 62, false},
    });
    // 0xFFFFFFFF is 4 GiB - 1, so the sum is exactly 10 GiB; 32 bits would keep only 2 GiB of it.
    // The expected sums in this test stay below 2^64, so plain 64-bit arithmetic can state them.
    EXPECT_EQ(groups.Lookup("iso")->size, 6 * kGiB + 1 + 0xFFFFFFFFull);
    EXPECT_EQ(groups.Lookup("bin")->size, 5 * kGiB + (1ull << 62));
    EXPECT_EQ(totals.size, 11 * kGiB + 1 + 0xFFFFFFFFull + (1ull << 62));
    EXPECT_EQ(totals.count, 5);
    EXPECT_EQ(totals.kinds, 2);
}

// Three sparse files of the largest size a file can have already pass 2^64 together; the
// group and the totals hold the exact sum whether the entries are grouped one by one or by
// the threads' stretches.
TEST_F(Grouping, SumsPastTwoToTheSixtyFourAreExact) {
    constexpr std::uint64_t kLargest = 0x7FFFFFFFFFFFFFFFull;
    // The factor is widened before the multiplication. In 64 bits, 3 * (2^63 - 1) would wrap round
    // to 2^63 - 3.
    const ByteTotal three = ByteTotal{kLargest} * 3;
    Group({
        {"C:\\v\\a.img", kLargest, false},
        {"C:\\v\\b.img", kLargest, false},
        {"C:\\v\\c.img", kLargest, false},
        {"C:\\v\\d.txt", 1, false},
    });
    EXPECT_EQ(groups.Lookup("img")->size, three);
    EXPECT_EQ(totals.size, three + 1);
    // 3 * (2^63 - 1) + 1 written out, so the check does not rest only on the same wide arithmetic
    // that made the sum.
    EXPECT_EQ(ByteTotalDigits(totals.size), "27670116110564327422");

    for (int threads : {1, 3}) {
        // New groups and sums for each thread number, so nothing is carried over from Group or
        // from the pass before.
        CGroupMap regrouped;
        CGoukei sums;
        ScanOptions o = Options(PathRules::Windows());
        o.threads = threads;
        CSyuukei(regrouped, entries, o).Count({}, sums, true);
        EXPECT_EQ(regrouped.Lookup("img")->size, three) << threads << " threads";
        EXPECT_EQ(sums.size, three + 1) << threads << " threads";
    }
}

// A final dot leaves an extension of no characters, which is a key of its own: 5 + 6 = 11 bytes in
// two files. A name without a dot goes to another group, so the two make two kinds.
TEST_F(Grouping, ANameEndingInADotHasTheEmptyKeyNotTheNoExtensionKey) {
    Group({{"C:\\d\\name.", 5, false}, {"C:\\d\\other.", 6, false}, {"C:\\d\\plain", 7, false}});
    ASSERT_NE(groups.Lookup(""), nullptr);
    EXPECT_EQ(groups.Lookup("")->count, 2);
    EXPECT_EQ(groups.Lookup("")->size, 11u);
    ASSERT_NE(groups.Lookup(kNoExtKey), nullptr);
    EXPECT_EQ(groups.Lookup(kNoExtKey)->count, 1);
    EXPECT_EQ(totals.kinds, 2);
    EXPECT_EQ(totals.count, 3);
}

TEST(ExtensionKeyTest, KeysOfFilesAndFolders) {
    struct Row {
        const PathRules* rules;
        std::string path;
        bool folder;
        std::string key;
    };
    const PathRules* win = &PathRules::Windows();
    const PathRules* posix = &PathRules::Posix();
    // Only the last dot of the last path part decides: "archive.tar.gz" gives "gz", and the dot in
    // "my.dir" does not reach README. A leading dot counts too, so ".profile" gives "profile".
    // Under the POSIX rules a backslash is an ordinary character and may be part of the key.
    const Row rows[] = {
        {win, "C:\\data\\report.TXT", false, "txt"},
        {win, "C:\\data\\archive.tar.gz", false, "gz"},
        {win, "C:\\home\\.profile", false, "profile"},
        {win, "C:\\src\\Makefile", false, std::string(kNoExtKey)},
        {win, "C:\\my.dir\\README", false, std::string(kNoExtKey)},
        {win, "C:\\data\\name.", false, ""},
        {win, "C:\\data\\A.TxT", false, "txt"},
        {win, "C:\\data\\backup.old", true, std::string(kFolderKey)},
        {win, "C:\\data\\archive.zip", true, std::string(kFolderKey)},
        {win, "C:\\data\\plain", true, std::string(kFolderKey)},
        // A 0x5C second byte is neither a separator nor part of the key.
        {win, "C:\\" + kHyou + "\\a.TXT", false, "txt"},
        {win, "C:\\d\\" + kHyou + ".Doc", false, "doc"},
        {win, "C:\\d.x\\" + kHyou, false, std::string(kNoExtKey)},
        // A double-byte extension is lowered as one character or left alone, never split.
        {win, "C:\\d\\a." + kA, false, kA},
        {win, "C:\\d\\a." + kA + "Z", false, kA + "z"},
        {posix, "/home/u/report.TXT", false, "txt"},
        {posix, "/my.dir/README", false, std::string(kNoExtKey)},
        {posix, "/x/a\\b.C", false, "c"},
        {posix, "/x/a.b\\c", false, "b\\c"},
        {posix, "/x/backup.old", true, std::string(kFolderKey)},
        {posix, "/x/name.", false, ""},
    };
    for (const Row& r : rows) {
        CMai entry(0, 0, r.folder);
        // Declared outside the comparison so that it is still alive if the returned key refers to
        // it.
        std::string buffer;
        EXPECT_EQ(ExtensionKey(entry, r.path, *r.rules, buffer), r.key)
            << testing::PrintToString(r.path);
    }
}

TEST(EntryTextsTest, NameExtensionAndFolderText) {
    struct Row {
        const PathRules* rules;
        std::string path;
        bool folder;
        std::string name, ext, folderText;
    };
    const PathRules* win = &PathRules::Windows();
    const PathRules* posix = &PathRules::Posix();
    const std::string folderKey(kFolderKey), noExtKey(kNoExtKey);
    // The extension text keeps the letter case that the key loses, and shows the folder or
    // no-extension key where there is no extension to show. The folder text drops the last
    // separator, so "C:\report.TXT" gives "C:".
    const Row rows[] = {
        {win, "C:\\data\\report.TXT", false, "report.TXT", "TXT", "C:\\data"},
        {win, "C:\\report.TXT", false, "report.TXT", "TXT", "C:"},
        {win, "C:\\data\\archive.tar.gz", false, "archive.tar.gz", "gz", "C:\\data"},
        {win, "C:\\data\\.profile", false, ".profile", "profile", "C:\\data"},
        {win, "C:\\my.dir\\README", false, "README", noExtKey, "C:\\my.dir"},
        {win, "C:\\data\\name.", false, "name.", "", "C:\\data"},
        {win, "C:\\data\\backup.old", true, "backup.old", folderKey, "C:\\data"},
        {win, "C:\\data", true, "data", folderKey, "C:"},
        {win, "\\\\server\\share\\f.txt", false, "f.txt", "txt", "\\\\server\\share"},
        // The folder ends in a 0x5C second byte: only the real backslash goes.
        {win, "C:\\" + kHyou + "\\a.txt", false, "a.txt", "txt", "C:\\" + kHyou},
        {win, "C:\\d\\" + kHyou + ".TXT", false, kHyou + ".TXT", "TXT", "C:\\d"},
        {win, "C:\\d\\x" + kHyou, true, "x" + kHyou, folderKey, "C:\\d"},
        // The root folder shows as "/" under the POSIX rules, a deliberate choice.
        {posix, "/a.txt", false, "a.txt", "txt", "/"},
        {posix, "/home", true, "home", folderKey, "/"},
        {posix, "/home/u/report.TXT", false, "report.TXT", "TXT", "/home/u"},
        {posix, "/home/u/Makefile", false, "Makefile", noExtKey, "/home/u"},
        {posix, "/x/back\\slash.txt", false, "back\\slash.txt", "txt", "/x"},
        {posix, "/x\\/a", false, "a", noExtKey, "/x\\"},
    };
    for (const Row& r : rows) {
        // Names the row for all three checks below, with bytes that cannot be printed shown
        // escaped.
        SCOPED_TRACE(testing::PrintToString(r.path));
        CMai entry(0, r.folder ? 0 : 9, r.folder);
        MakeEntryTexts(entry, r.path, *r.rules);
        EXPECT_EQ(entry.NameText(), r.name);
        EXPECT_EQ(entry.ExtText(), r.ext);
        EXPECT_EQ(entry.FolderText(), r.folderText);
    }
}

TEST_F(Grouping, MakeTextsDerivesTheTextsOfEveryEntryFromItsKey) {
    for (int i = 0; i < 300; ++i)
        entries.Record("/d" + std::to_string(i % 7) + "/f" + std::to_string(i) + ".Ext", 1, 1,
                       false);
    // An entry directly under the root, the one case here where the folder text is itself the
    // separator.
    entries.Record("/d0", 1, 0, true);
    // No entry has been grouped at this point: the texts come from the entry map alone.
    CSyuukei(groups, entries, Options(PathRules::Posix())).MakeTexts();
    entries.ForEach([](std::string_view key, CMai* m) {
        SCOPED_TRACE(std::string(key));
        // Joining the two texts must give the key back: "/d3" and "f10.Ext" make "/d3/f10.Ext".
        // For "/d0" the folder text is already "/", and a second slash would be wrong.
        std::string expected = std::string(m->FolderText()) + (m->FolderText() == "/" ? "" : "/") +
                               std::string(m->NameText());
        EXPECT_EQ(expected, key);
        EXPECT_EQ(m->ExtText(), m->folder ? kFolderKey : std::string_view("Ext"));
    });
}

TEST_F(Grouping, CountGroupsInTheEntryMapsOwnOrder) {
    for (int i = 0; i < 500; ++i) {
        static const char* const kExts[] = {".a", ".b", ".c", ""};
        entries.Record("/t/n" + std::to_string(i) + kExts[i % 4], 1, static_cast<std::uint64_t>(i),
                       false);
    }
    // Taken before the count. The later comparison is by pointer, so it also needs the count to
    // keep the same entry objects.
    std::vector<CMai*> mapOrder;
    std::map<const CMai*, std::string> keyOf;
    std::vector<std::string> firstKeys;
    entries.ForEach([&](std::string_view path, CMai* m) {
        mapOrder.push_back(m);
        std::string buffer;
        // Copied, because the buffer ends with this call while the key is kept.
        std::string key(ExtensionKey(*m, path, PathRules::Posix(), buffer));
        keyOf[m] = key;
        // Keys in the order they are first met, which is the order the groups must come out in.
        if (std::find(firstKeys.begin(), firstKeys.end(), key) == firstKeys.end())
            firstKeys.push_back(key);
    });
    // A count with nothing new to scan regroups every entry kept in the map.
    CSyuukei(groups, entries, Options(PathRules::Posix())).Count({}, totals, true);

    std::vector<std::string> groupOrder;
    groups.ForEach([&](std::string_view key, const CTarget* g) {
        groupOrder.emplace_back(key);
        std::vector<CMai*> expected;
        for (CMai* m : mapOrder)
            if (keyOf[m] == key) expected.push_back(m);
        // Within a group the entries keep their order from the map, as the very same pointers.
        EXPECT_EQ(g->entries, expected) << "group " << key;
    });
    EXPECT_EQ(groupOrder, firstKeys);
    EXPECT_EQ(totals.count, 500);
    EXPECT_EQ(totals.kinds, 4);
    // The sizes are 0 to 499, which add up to 124750.
    EXPECT_EQ(totals.size, 499u * 500u / 2u);
}

TEST_F(Grouping, MakeTotalsStartsFromZero) {
    // Leftovers from an imagined earlier count. Any field that were added to instead of set would
    // show them.
    totals.key = "stale";
    totals.count = 99;
    totals.size = 12345;
    totals.kinds = 7;
    Group({{"C:\\a.txt", 5, false}, {"C:\\b", 0, true}});
    EXPECT_TRUE(totals.key.empty());
    EXPECT_EQ(totals.count, 1);
    EXPECT_EQ(totals.size, 5u);
    EXPECT_EQ(totals.kinds, 1);

    // The entries stay recorded and only the groups go, so zeros here mean that the totals look at
    // the groups alone.
    groups.RemoveAll();
    CSyuukei empty(groups, entries, Options(PathRules::Windows()));
    SyuukeiSteps::MakeTotals(empty, totals);
    EXPECT_EQ(totals.count, 0);
    EXPECT_EQ(totals.size, 0u);
    EXPECT_EQ(totals.kinds, 0);
}

struct RegroupCase {
    const char* what;
    int entries;
    int kinds;  // distinct extensions, spread over the entries in turn
    int threads;
};

// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const RegroupCase& c, std::ostream* os) {
    *os << c.what;
}

class Regroup : public ::testing::TestWithParam<RegroupCase> {};

// The groups, in order, with their counts, sizes and entries, as adding every entry in
// walking order to the group of its key makes them.
TEST_P(Regroup, GivesWhatAddingEachEntryInTurnGives) {
    const RegroupCase& c = GetParam();
    CEntryMap entries;
    // 7919 is prime and divides none of the kind numbers, so any run of as many entries as there
    // are kinds meets each kind once. With 300 kinds, entry 1 gets 7919 % 300 = 119. The largest
    // product, 69999 * 7919, still fits an int. Every 101st entry is a folder and ignores its
    // extension.
    for (int i = 0; i < c.entries; ++i)
        entries.Record("/t/d" + std::to_string(i % 37) + "/n" + std::to_string(i) + ".k" +
                           std::to_string((i * 7919) % c.kinds),
                       1, static_cast<std::uint64_t>(i), i % 101 == 0);
    ScanOptions o = DefaultScanOptions();
    o.threads = c.threads;
    CGroupMap expected;
    CSyuukei one(expected, entries, o);
    entries.ForEach(
        [&one](std::string_view path, CMai* e) { SyuukeiSteps::AddToGroup(one, e, path); });

    CGroupMap groups;
    CGoukei totals;
    CSyuukei(groups, entries, o).Count({}, totals, true);
    // Has to hold before the walk below, which indexes the expected groups by position.
    ASSERT_EQ(groups.GetCount(), expected.GetCount());
    std::vector<const CTarget*> want;
    expected.ForEach([&want](std::string_view, const CTarget* g) { want.push_back(g); });
    std::size_t i = 0;
    groups.ForEach([&](std::string_view key, const CTarget* g) {
        const CTarget* w = want[i++];
        // Inside a lambda this leaves only the current call; the walk goes on with the next group.
        ASSERT_EQ(key, w->key);
        EXPECT_EQ(g->count, w->count) << key;
        EXPECT_EQ(g->size, w->size) << key;
        // Both group maps point into the one entry map, so equal pointers in equal order mean the
        // same entries in the same order.
        EXPECT_TRUE(g->entries == w->entries) << key;
    });
}

// 300 kinds pass the 256 values of one byte. With 70000 kinds, 694 entries are folders, which
// leaves 69306 extensions and the folder group, more than the 65536 values of two bytes. 20000
// entries over 64 threads are about 312 each.
INSTANTIATE_TEST_SUITE_P(
    Cases, Regroup,
    ::testing::Values(RegroupCase{"FewKindsOneThread", 500, 4, 1},
                      RegroupCase{"MoreKindsThanOneByteNumbers", 40000, 300, 8},
                      RegroupCase{"MoreKindsThanTwoBytesNumber", 70000, 70000, 1},
                      RegroupCase{"ManyThreadsFewEntriesEach", 20000, 9, 64}),
    testsupport::NameFromWhat());

}  // namespace
