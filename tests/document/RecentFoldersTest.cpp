/*
 * Checks how CQuenlarkDoc keeps its recent folders: a list with the newest at the head, free of
 * twins that differ only in ASCII letter case, and cut to SaikinMax entries when a folder is
 * added. The document loads the list from the profile when constructed and writes it back when
 * destroyed, so tests end its scope before reading the keys. Keys are numbered from the oldest
 * folder, and loading runs in that order, which leaves the last one read at the head. Taking an
 * entry only reorders the list; trimming is a separate call.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "document/DocTestSupport.h"
#include "document/QuenlarkDoc.h"
#include "platform/MemoryProfile.h"
#include "support/CaseName.h"

using docsupport::Join;

namespace {

constexpr int kScreen = 1024;

struct SameCase {
    const char* what;
    const char* a;
    const char* b;
    bool same;
};

class RecentFolderComparison : public testing::TestWithParam<SameCase> {};

TEST_P(RecentFolderComparison, FoldsAsciiLettersOnly) {
    const SameCase& c = GetParam();
    EXPECT_EQ(SameRecentFolder(c.a, c.b), c.same) << c.a << " vs " << c.b;
    // The comparison must not depend on which path comes first, so each pair is tried both ways
    // round.
    EXPECT_EQ(SameRecentFolder(c.b, c.a), c.same) << c.b << " vs " << c.a;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RecentFolderComparison,
    testing::Values(SameCase{"ASCII letters in other case", "/home/Data", "/HOME/dATA", true},
                    SameCase{"the same bytes", "/home/data", "/home/data", true},
                    SameCase{"both empty", "", "", true},
                    SameCase{"one longer", "/data", "/data2", false},
                    SameCase{"a trailing slash", "/data/", "/data", false},
                    SameCase{"the same Japanese", "/データ", "/データ", true},
                    SameCase{"Japanese that differs", "/データ", "/デー夕", false},
                    // Non-ASCII letters keep their case: É is not é.
                    SameCase{"accented letters keep their case", "/\xC3\x89t\xC3\xA9",
                             "/\xC3\xA9t\xC3\xA9", false},
                    // Bytes 0x20 apart that are not letters stay different.
                    SameCase{"at sign and grave accent", "/a@b", "/a`b", false},
                    SameCase{"brackets and braces", "/[x]", "/{x}", false},
                    SameCase{"caret and tilde", "/a^", "/a~", false}),
    testsupport::NameFromWhat());

class RecentFolders : public testing::Test {
  protected:
    // A fixture member outlives the documents in the test bodies, which still write to it in their
    // destructors.
    MemoryProfile profile;
};

TEST_F(RecentFolders, SavedNewestLastAndReadBackInTheSameOrder) {
    {
        CQuenlarkDoc doc(profile, kScreen);
        doc.AddRecentFolder("/c");
        doc.AddRecentFolder("/b");
        doc.AddRecentFolder("/a");
        EXPECT_EQ(Join(doc.recentFolders), "/a|/b|/c");
    }
    // The list runs /a, /b, /c but the keys count from its tail, so adding them back one by one
    // rebuilds the same order.
    EXPECT_EQ(profile.GetProfileString("Folder Section", "Saikin00", "-"), "/c");
    EXPECT_EQ(profile.GetProfileString("Folder Section", "Saikin01", "-"), "/b");
    EXPECT_EQ(profile.GetProfileString("Folder Section", "Saikin02", "-"), "/a");
    EXPECT_EQ(profile.GetProfileString("Folder Section", "Saikin03", "-"), "-");
    CQuenlarkDoc again(profile, kScreen);
    EXPECT_EQ(Join(again.recentFolders), "/a|/b|/c");
}

struct LoadCase {
    const char* what;
    int saikinMax;
    const char* folderLines;
    const char* expected;  // head first
};

class RecentFoldersLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(RecentFoldersLoad, LoadsUntilTheFirstMissingKey) {
    const LoadCase& c = GetParam();
    // The bound travels in the same text as the folders, since both are read in the constructor.
    MemoryProfile profile("[Quenlark Section]\r\nSaikinMax=" + std::to_string(c.saikinMax) +
                          "\r\n[Folder Section]\r\n" + c.folderLines);
    CQuenlarkDoc doc(profile, kScreen);
    EXPECT_EQ(Join(doc.recentFolders), c.expected);
}

// In Gap the missing Saikin02 ends the loading, so /x is never seen. In OldestDroppedByBound /c
// and /b fill the two places and /a pushes /c out. In SixteenKeysAtMost the bound alone would give
// /16 at the head; /15 there shows that Saikin16 is not read.
const LoadCase kLoadCases[] = {
    {"Gap", 8, "Saikin00=/c\r\nSaikin01=/b\r\nSaikin03=/x\r\n", "/b|/c"},
    {"NoFirstKey", 8, "Saikin01=/b\r\n", ""},
    {"OldestDroppedByBound", 2, "Saikin00=/c\r\nSaikin01=/b\r\nSaikin02=/a\r\n", "/a|/b"},
    {"BoundZeroKeepsNothing", 0, "Saikin00=/c\r\nSaikin01=/b\r\n", ""},
    {"CaseTwinsMerge", 8, "Saikin00=/Data\r\nSaikin01=/x\r\nSaikin02=/DATA\r\n", "/DATA|/x"},
    {"EmptyValueIsAnEntry", 8, "Saikin00=/a\r\nSaikin01=\r\nSaikin02=/b\r\n", "/b||/a"},
    {"KeysMatchInAnyCase", 8, "SAIKIN00=/a\r\nsaikin01=/b\r\n", "/b|/a"},
    {"SixteenKeysAtMost", 16,
     "Saikin00=/0\r\nSaikin01=/1\r\nSaikin02=/2\r\nSaikin03=/3\r\nSaikin04=/4\r\n"
     "Saikin05=/5\r\nSaikin06=/6\r\nSaikin07=/7\r\nSaikin08=/8\r\nSaikin09=/9\r\n"
     "Saikin10=/10\r\nSaikin11=/11\r\nSaikin12=/12\r\nSaikin13=/13\r\nSaikin14=/14\r\n"
     "Saikin15=/15\r\nSaikin16=/16\r\n",
     "/15|/14|/13|/12|/11|/10|/9|/8|/7|/6|/5|/4|/3|/2|/1|/0"},
};

INSTANTIATE_TEST_SUITE_P(Table, RecentFoldersLoad, testing::ValuesIn(kLoadCases),
                         testsupport::NameFromWhat());

// Loading stops before Saikin03, and the save drops it. Were it kept, one more folder would fill
// Saikin02 and the next load would run on into /x as the newest.
TEST_F(RecentFolders, KeysLoadingSkippedAreGoneAfterTheNextSave) {
    MemoryProfile file("[Folder Section]\r\nSaikin00=/c\r\nSaikin01=/b\r\nSaikin03=/x\r\n");
    { CQuenlarkDoc doc(file, kScreen); }
    EXPECT_EQ(file.GetProfileString("Folder Section", "Saikin00", "-"), "/c");
    EXPECT_EQ(file.GetProfileString("Folder Section", "Saikin01", "-"), "/b");
    EXPECT_EQ(file.GetProfileString("Folder Section", "Saikin03", "-"), "-");
}

TEST_F(RecentFolders, AddingACaseTwinMovesItToTheHeadInTheNewCase) {
    CQuenlarkDoc doc(profile, kScreen);
    for (const char* p : {"/c", "/Data", "/a"}) doc.AddRecentFolder(p);
    // The twin /Data leaves its place in the middle, so the list stays at three entries.
    doc.AddRecentFolder("/dATA");
    EXPECT_EQ(Join(doc.recentFolders), "/dATA|/a|/c");
}

TEST_F(RecentFolders, AddingBeyondTheBoundDropsTheOldest) {
    CQuenlarkDoc doc(profile, kScreen);
    doc.SaikinMax = 16;
    for (int i = 0; i < 16; ++i) doc.AddRecentFolder("/" + std::to_string(i));
    ASSERT_EQ(doc.recentFolders.size(), 16u);
    // Before this the list runs from /15 down to /0; the new head pushes /0 off the tail, leaving
    // /1 last.
    doc.AddRecentFolder("/new");
    EXPECT_EQ(doc.recentFolders.size(), 16u);
    EXPECT_EQ(doc.recentFolders.front(), "/new");
    EXPECT_EQ(doc.recentFolders.back(), "/1");
}

TEST_F(RecentFolders, BoundZeroForgetsEveryAddition) {
    CQuenlarkDoc doc(profile, kScreen);
    doc.SaikinMax = 0;
    doc.AddRecentFolder("/a");
    EXPECT_TRUE(doc.recentFolders.empty());
}

TEST_F(RecentFolders, TakeMovesTheEntryToTheHeadAndKeepsTheOthersInOrder) {
    CQuenlarkDoc doc(profile, kScreen);
    for (const char* p : {"/d", "/c", "/b", "/a"}) doc.AddRecentFolder(p);
    EXPECT_EQ(doc.TakeRecentFolder(2), "/c");
    EXPECT_EQ(Join(doc.recentFolders), "/c|/a|/b|/d");
    EXPECT_EQ(doc.TakeRecentFolder(0), "/c");
    EXPECT_EQ(Join(doc.recentFolders), "/c|/a|/b|/d");
}

TEST_F(RecentFolders, TakeDoesNotTrimAListLongerThanTheBound) {
    CQuenlarkDoc doc(profile, kScreen);
    for (const char* p : {"/c", "/b", "/a"}) doc.AddRecentFolder(p);
    doc.SaikinMax = 1;  // lowered by the settings dialog, which trims on its own
    // Index 2 lies beyond the bound of 1 but within the list, which is what counts.
    EXPECT_EQ(doc.TakeRecentFolder(2), "/c");
    EXPECT_EQ(Join(doc.recentFolders), "/c|/a|/b");
}

TEST_F(RecentFolders, TakeOutsideTheListThrowsAndChangesNothing) {
    CQuenlarkDoc doc(profile, kScreen);
    for (const char* p : {"/b", "/a"}) doc.AddRecentFolder(p);
    // With two entries, 2 is the first index past the end, and -1 checks that a negative one is
    // refused and not wrapped.
    for (int index : {-1, 2, 100}) {
        EXPECT_THROW(doc.TakeRecentFolder(index), std::out_of_range) << index;
        EXPECT_EQ(Join(doc.recentFolders), "/a|/b");
    }
}

TEST_F(RecentFolders, TrimmingToALowerBoundKeepsTheNewest) {
    CQuenlarkDoc doc(profile, kScreen);
    for (const char* path : {"/d", "/c", "/b", "/a"}) doc.AddRecentFolder(path);
    // Setting the bound alone leaves all four entries; the cut comes with the call, from the tail.
    doc.SaikinMax = 2;
    doc.TrimRecentFolders();
    EXPECT_EQ(Join(doc.recentFolders), "/a|/b");
    doc.SaikinMax = 0;
    doc.TrimRecentFolders();
    EXPECT_TRUE(doc.recentFolders.empty());
}

}  // namespace
