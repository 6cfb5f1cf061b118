// The details list's order: the comparison's rules, and the fast sort, which must give exactly
// the order a stable sort with the comparison gives, for every column in both directions.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/EntryOrder.h"
#include "engine/EntryTexts.h"
#include "platform/MemoryDirSource.h"
#include "platform/PathRules.h"
#include "support/CountFixture.h"

namespace {

// Every entry of a count, in the map's own order.
std::vector<CMai*> Rows(const CountRun& run) {
    std::vector<CMai*> rows;
    run.entries.ForEach([&rows](std::string_view, CMai* e) { rows.push_back(e); });
    return rows;
}

std::vector<std::string> Names(const std::vector<CMai*>& rows, const PathRules& rules) {
    std::vector<std::string> names;
    for (const CMai* e : rows) names.emplace_back(EntryNameText(NodeOfEntry(*e), rules));
    return names;
}

class CompareRules : public ::testing::Test {
  protected:
    void SetUp() override {
        src.AddFolder("/r", 10);
        src.AddFolder("/r/Beta", 50);
        src.AddFile("/r/alpha.TXT", 300, 40);
        src.AddFile("/r/Gamma.c", 100, 60);
        src.AddFolder("/r/x/deep", 20);
        run.Count({"/r"}, true, ScanOptions{&PathRules::Posix(), &src, 1});
    }
    CMai* At(const char* path) { return run.entries.Lookup(path); }
    int Cmp(const char* a, const char* b, int column, bool reversed = false) {
        return CompareEntries(*At(a), *At(b), EntrySort{column, reversed}, PathRules::Posix());
    }

    MemoryDirSource src{PathRules::Posix()};
    CountRun run;
};

TEST_F(CompareRules, EachColumnsRuleWithFoldersAndFiles) {
    struct Row {
        const char* a;
        const char* b;
        int column;
        int expected;  // sign of the forward result; reversed gives the opposite
    };
    const Row rows[] = {
        // Name: a folder goes first whatever its name; names without regard to case.
        {"/r/Beta", "/r/alpha.TXT", 0, -1},
        {"/r/alpha.TXT", "/r/Gamma.c", 0, -1},
        {"/r/Beta", "/r/x", 0, -1},
        {"/r/Beta", "/r/alpha.TXT", 9, -1},  // an unknown column sorts as the name
        // Extension: no folder rule; the folder key begins with blanks and goes first.
        {"/r/Beta", "/r/Gamma.c", 1, -1},
        {"/r/Gamma.c", "/r/alpha.TXT", 1, -1},
        {"/r/Beta", "/r/x", 1, 0},
        // Folder text: no folder rule.
        {"/r", "/r/alpha.TXT", 2, -1},
        {"/r/x/deep", "/r/Gamma.c", 2, 1},
        {"/r/Beta", "/r/Gamma.c", 2, 0},
        // Size: folders first, then smaller first.
        {"/r/Beta", "/r/Gamma.c", 3, -1},
        {"/r/Gamma.c", "/r/alpha.TXT", 3, -1},
        {"/r/Beta", "/r/x", 3, 0},
        // Date: folders first, then later first.
        {"/r/x/deep", "/r/Gamma.c", 4, -1},
        {"/r/Gamma.c", "/r/alpha.TXT", 4, -1},
        {"/r/Beta", "/r/x/deep", 4, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.a) + " vs " + r.b + " column " + std::to_string(r.column));
        const int forward = Cmp(r.a, r.b, r.column);
        const int reversed = Cmp(r.a, r.b, r.column, true);
        EXPECT_EQ((forward > 0) - (forward < 0), r.expected);
        EXPECT_EQ(reversed, -forward);
        EXPECT_EQ(Cmp(r.b, r.a, r.column), -forward);
    }
}

// A tree whose names defeat short keys: long shared beginnings, names equal but for case,
// the same name in many folders, equal sizes and times, names ending in a dot, and (under
// the Windows rules) double-byte characters beside half-width ones.
void FillTree(MemoryDirSource& src, bool windows, int files, std::uint32_t seed) {
    std::mt19937 rng(seed);
    const std::string root = windows ? "C:\\t" : "/t";
    const char sep = windows ? '\\' : '/';
    const std::vector<std::string> stems = {
        "Screenshot from 2023-05-12 14-3",
        "screenshot from 2023-05-12 14-3",
        "README",
        "readme",
        "a",
        "A",
        "index",
        "x.y",
        "name.",
        "",
        windows ? std::string("\x95\x5c") : std::string("\xe5\x86\x99\xe7\x9c\x9f"),
        windows ? std::string("\xb1\xb2") : std::string("caf\xc3\xa9"),
        windows ? std::string("\x83\x65\x83\x58\x83\x67") : std::string("bad\xff"),
    };
    const std::vector<std::string> exts = {
        ".txt", ".TXT", ".Txt", ".c", "", ".tar.gz", ".", windows ? ".\x95\x5c" : ".\xc3\xa9"};
    std::vector<std::string> folders = {root};
    src.AddFolder(root, 5);
    for (int i = 0; i < files; ++i) {
        const std::string& parent = folders[rng() % folders.size()];
        if (rng() % 8 == 0 && parent.size() < 40) {
            std::string f = parent + sep + stems[rng() % stems.size()] + std::to_string(rng() % 3);
            src.AddFolder(f, static_cast<std::int64_t>(rng() % 4));
            folders.push_back(f);
            continue;
        }
        std::string name =
            stems[rng() % stems.size()] + std::to_string(rng() % 4) + exts[rng() % exts.size()];
        src.AddFile(parent + sep + name, rng() % 3, static_cast<std::int64_t>(rng() % 4) - 1);
    }
}

TEST(EntryOrder, SortIsTheStableSortByTheComparisonForEveryColumn) {
    for (bool windows : {false, true}) {
        const PathRules& rules = windows ? PathRules::Windows() : PathRules::Posix();
        MemoryDirSource src(rules);
        FillTree(src, windows, 3000, windows ? 7 : 11);
        CountRun run;
        run.Count({windows ? "C:\\t" : "/t"}, true, ScanOptions{&rules, &src, 1});
        std::vector<CMai*> start = Rows(run);
        ASSERT_GT(start.size(), 1500u);
        std::shuffle(start.begin(), start.end(), std::mt19937(3));
        for (int column = -1; column <= 5; ++column) {
            for (bool reversed : {false, true}) {
                SCOPED_TRACE((windows ? "windows column " : "posix column ") +
                             std::to_string(column) + (reversed ? " reversed" : ""));
                const EntrySort sort{column, reversed};
                std::vector<CMai*> expected = start;
                std::stable_sort(expected.begin(), expected.end(), [&](CMai* a, CMai* b) {
                    return CompareEntries(*a, *b, sort, rules) < 0;
                });
                std::vector<CMai*> got = start;
                SortEntries(got, sort, rules);
                EXPECT_TRUE(got == expected);
                // Sorting the sorted rows again keeps them: nothing depends on the start.
                SortEntries(got, sort, rules);
                EXPECT_TRUE(got == expected);
            }
        }
        for (bool reversed : {false, true}) {
            SCOPED_TRACE(reversed ? "by extension and name, reversed" : "by extension and name");
            std::vector<CMai*> twoPasses = start;
            SortEntries(twoPasses, EntrySort{0, reversed}, rules);
            SortEntries(twoPasses, EntrySort{1, reversed}, rules);
            std::vector<CMai*> onePass = start;
            SortEntriesByExtensionAndName(onePass, reversed, rules);
            EXPECT_TRUE(onePass == twoPasses);
            // Within an extension the rows are in name order.
            EXPECT_NE(Names(onePass, rules), Names(start, rules));
        }
    }
}

TEST(EntryOrder, LongNamesThatDifferLateAndCaseOnlyTwins) {
    MemoryDirSource src(PathRules::Posix());
    src.AddFolder("/n", 1);
    const std::string base = "a very long shared beginning of forty bytes ";
    for (const char* tail : {"b2", "B1", "b1", "a", ""}) src.AddFile("/n/" + base + tail, 1, 1);
    CountRun run;
    run.Count({"/n"}, true, ScanOptions{&PathRules::Posix(), &src, 1});
    std::vector<CMai*> rows = Rows(run);
    SortEntries(rows, EntrySort{0, false}, PathRules::Posix());
    std::vector<std::string> names = Names(rows, PathRules::Posix());
    ASSERT_EQ(names.size(), 6u);
    EXPECT_EQ(names[0], "n");  // the folder first
    EXPECT_EQ(names[1], base);
    EXPECT_EQ(names[2], base + "a");
    // B1 and b1 compare equal and keep the order they had.
    std::vector<std::string> twins(names.begin() + 3, names.begin() + 5);
    std::vector<std::string> before;
    for (const std::string& n : Names(Rows(run), PathRules::Posix()))
        if (n == base + "B1" || n == base + "b1") before.push_back(n);
    EXPECT_EQ(twins, before);
    EXPECT_EQ(names[5], base + "b2");
}

}  // namespace
