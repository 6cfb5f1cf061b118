/*
 * Exercises how a document chooses between clearing and adding before a count, and what a count, a
 * refresh and a clear leave behind. A count takes two calls: PrepareForCount settles what happens
 * to the earlier results, and a scan should follow only when it returns 0. Refresh and clear are
 * split in halves as well, and some tests look at the state between them. Two lists carry the
 * history: newFolders holds the paths of the latest count, earlierFolders those it was added to.
 * Many checks compare one result line built from entries, totals and groups.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "document/DocTestSupport.h"
#include "document/QuenlarkDoc.h"
#include "engine/Keys.h"
#include "engine/ScanOptions.h"
#include "platform/MemoryProfile.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"

using docsupport::FakePrompt;
using docsupport::Join;

namespace {

// Two small trees: A has 4 files (3 txt in two letter cases, one without extension, one of
// them in a subfolder) and 2 folders; B has 2 files and 1 folder.
class CountControl : public testing::Test {
  protected:
    CountControl() {
        tmp.File("A/a1.txt", 10);
        tmp.File("A/a2.TXT", 20);
        tmp.File("A/README", 3);
        tmp.File("A/sub/s.txt", 5);
        tmp.File("B/b.txt", 7);
        tmp.File("B/c.dat", 1);
        a = tmp / "A";
        b = tmp / "B";
    }

    // A key without a group reads as 0, so the same result line works for full, partial and
    // cleared results.
    int Count(std::string_view key) const {
        const CTarget* g = doc.groups.Lookup(key);
        return g ? g->count : 0;
    }

    // The results in one line: entries, then files/size/kinds of the totals, then the count
    // of the groups txt, dat, no extension and folders.
    std::string Results() const {
        return std::to_string(doc.Entries().GetCount()) + " " + std::to_string(doc.totals.count) +
               "/" + ByteTotalDigits(doc.totals.size) + "/" + std::to_string(doc.totals.kinds) +
               " txt" + std::to_string(Count("txt")) + " dat" + std::to_string(Count("dat")) +
               " none" + std::to_string(Count(kNoExtKey)) + " dirs" +
               std::to_string(Count(kFolderKey));
    }

    // The view's count command: decide, then count the folder.
    void UserCounts(const std::string& path) {
        // A fatal failure here leaves only this helper; the calling test goes on without the
        // count.
        ASSERT_EQ(doc.PrepareForCount(false), 0);
        doc.CountFolder(path);
    }

    void Refresh() {
        doc.BeginRecount();
        doc.FinishRecount();
    }

    TempFolder tmp;
    std::string a, b;
    MemoryProfile profile;
    // Members are built in the order of declaration, so profile has to stand above doc, which is
    // constructed from it.
    CQuenlarkDoc doc{profile, 1024};
};

// The six entries of A are four files and two folders, A itself included. The sizes add up to 10 +
// 20 + 3 + 5 = 38, and the 2 kinds are txt and no extension; folders are not a kind. A and B share
// txt, so together they have 3 kinds, not 4.
const char* const kResultsA = "6 4/38/2 txt3 dat0 none1 dirs2";
const char* const kResultsB = "3 2/8/2 txt1 dat1 none0 dirs1";
const char* const kResultsAB = "9 6/46/3 txt4 dat1 none1 dirs3";
const char* const kEmpty = "0 0/0/0 txt0 dat0 none0 dirs0";

TEST_F(CountControl, ConstructionLeavesEmptyResults) {
    EXPECT_EQ(Results(), kEmpty);
    EXPECT_TRUE(doc.newFolders.empty());
    EXPECT_TRUE(doc.earlierFolders.empty());
    EXPECT_FALSE(doc.TextsReady());
}

enum class Action { Clear, Add, None };

// maidoClear 0 clears, 1 adds and 2 asks when groups exist; clearAll overrides all three. answer
// is what the prompt would reply, and asks is how often it must be consulted.
struct PrepareCase {
    const char* what;
    bool clearAll;
    int maidoClear;
    bool groupsExist;
    int answer;
    int result;
    Action action;
    int asks;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from CountControl.
class PrepareForCount : public CountControl, public testing::WithParamInterface<PrepareCase> {};

TEST_P(PrepareForCount, DecidesByTheTable) {
    const PrepareCase& c = GetParam();
    doc.CountFolder(a);
    // Entries stay, so only the group map can tell the decision that results exist.
    if (!c.groupsExist) doc.ClearGroups();
    // Taken after the optional ClearGroups, so that it describes exactly the state PrepareForCount
    // starts from.
    const std::string before = Results();
    const std::size_t groupsBefore = doc.groups.GetCount();
    FakePrompt prompt(c.answer);
    doc.SetPrompt(&prompt);
    doc.MaidoClear = c.maidoClear;

    EXPECT_EQ(doc.PrepareForCount(c.clearAll), c.result);
    EXPECT_EQ(prompt.calls, c.asks);
    // The groups are left to the count that follows, whatever the decision.
    EXPECT_EQ(doc.groups.GetCount(), groupsBefore);
    // Clearing empties the entries and both lists. Adding keeps the six entries and moves the path
    // from newFolders to earlierFolders, leaving room for the next count. A cancel must change
    // nothing, so the old results stay on show.
    switch (c.action) {
        case Action::Clear:
            EXPECT_EQ(doc.Entries().GetCount(), 0u);
            EXPECT_EQ(Join(doc.newFolders), "");
            EXPECT_EQ(Join(doc.earlierFolders), "");
            break;
        case Action::Add:
            EXPECT_EQ(doc.Entries().GetCount(), 6u);
            EXPECT_EQ(Join(doc.newFolders), "");
            EXPECT_EQ(Join(doc.earlierFolders), a);
            break;
        case Action::None:
            EXPECT_EQ(Results(), before);
            EXPECT_EQ(Join(doc.newFolders), a);
            EXPECT_EQ(Join(doc.earlierFolders), "");
            break;
    }
}

// Rows that must not ask carry an answer that would lead to another outcome, such as 1016 (add)
// where clearing is expected, so a prompt wrongly obeyed changes the result. Any answer but 1015
// and 1016 tried here, 0 included, counts as a cancel and returns -1.
const PrepareCase kPrepareCases[] = {
    {"ClearAllOverridesAsking", true, 2, true, 1016, 0, Action::Clear, 0},
    {"ClearAllOverridesAdding", true, 1, true, 0, 0, Action::Clear, 0},
    {"MaidoClear0Clears", false, 0, true, 1016, 0, Action::Clear, 0},
    {"MaidoClear1Adds", false, 1, true, 1015, 0, Action::Add, 0},
    {"MaidoClear2WithoutGroupsAddsWithoutAsking", false, 2, false, 1015, 0, Action::Add, 0},
    {"MaidoClear2ClearAnswer", false, 2, true, 1015, 0, Action::Clear, 1},
    {"MaidoClear2AddAnswer", false, 2, true, 1016, 0, Action::Add, 1},
    {"MaidoClear2Cancel", false, 2, true, 2, -1, Action::None, 1},
    {"MaidoClear2OtherAnswer", false, 2, true, 1017, -1, Action::None, 1},
    {"MaidoClear2ZeroAnswer", false, 2, true, 0, -1, Action::None, 1},
};

INSTANTIATE_TEST_SUITE_P(Table, PrepareForCount, testing::ValuesIn(kPrepareCases),
                         testsupport::NameFromWhat());

TEST_F(CountControl, AskingWithoutAPromptIsACancel) {
    doc.CountFolder(a);
    // Policy 2 with groups present needs an answer, and no SetPrompt call has supplied anyone to
    // give it.
    doc.MaidoClear = 2;
    EXPECT_EQ(doc.PrepareForCount(false), -1);
    EXPECT_EQ(Results(), kResultsA);
    EXPECT_EQ(Join(doc.newFolders), a);
}

TEST_F(CountControl, AddedCountsShowBothAndARefreshMergesTheLists) {
    doc.MaidoClear = 1;
    UserCounts(a);
    EXPECT_EQ(Results(), kResultsA);
    UserCounts(b);
    EXPECT_EQ(Results(), kResultsAB);
    EXPECT_EQ(Join(doc.earlierFolders), a);
    EXPECT_EQ(Join(doc.newFolders), b);

    // The first half puts the earlier paths in front of the new ones and drops the entries; the
    // second half scans the merged list. After that the results count as one count, with nothing
    // earlier.
    doc.BeginRecount();
    EXPECT_EQ(Join(doc.newFolders), a + "|" + b);
    EXPECT_EQ(Join(doc.earlierFolders), "");
    EXPECT_EQ(doc.Entries().GetCount(), 0u);
    doc.FinishRecount();
    EXPECT_EQ(Results(), kResultsAB);
    EXPECT_EQ(Join(doc.newFolders), a + "|" + b);
}

TEST_F(CountControl, TheSameFolderAddedTwiceCountsEveryFileOnce) {
    doc.MaidoClear = 1;
    UserCounts(a);
    // The second scan meets paths that already have entries, so the numbers stay those of one
    // count. The folder lists are not reduced in the same way: the refresh below ends with A
    // listed twice and still counts each file once.
    UserCounts(a);
    EXPECT_EQ(Results(), kResultsA);
    EXPECT_EQ(Join(doc.earlierFolders), a);
    EXPECT_EQ(Join(doc.newFolders), a);
    Refresh();
    EXPECT_EQ(Results(), kResultsA);
    EXPECT_EQ(Join(doc.newFolders), a + "|" + a);
}

TEST_F(CountControl, AFileDeletedBetweenAddedCountsStaysUntilARefresh) {
    doc.MaidoClear = 1;
    UserCounts(a);
    std::filesystem::remove(tmp / "A/a1.txt");
    UserCounts(b);
    // Adding scans only B and does not look again at what A contributed, so the deleted file is
    // still included. The refresh then loses one entry and 10 bytes: 46 - 10 = 36.
    EXPECT_EQ(Results(), kResultsAB);
    Refresh();
    EXPECT_EQ(Results(), "8 5/36/3 txt3 dat1 none1 dirs3");
}

TEST_F(CountControl, ClearingPolicyStartsEveryCountFromEmpty) {
    doc.MaidoClear = 0;
    UserCounts(a);
    UserCounts(b);
    EXPECT_EQ(Results(), kResultsB);
    EXPECT_EQ(Join(doc.earlierFolders), "");
    EXPECT_EQ(Join(doc.newFolders), b);
}

TEST_F(CountControl, AskingPolicyWithoutResultsCountsWithoutAsking) {
    // Answer 2 is a cancel, so if the first count did ask, the check inside UserCounts would fail
    // as well as the call counter.
    FakePrompt prompt(2);
    doc.SetPrompt(&prompt);
    doc.MaidoClear = 2;
    UserCounts(a);
    EXPECT_EQ(prompt.calls, 0);
    EXPECT_EQ(Results(), kResultsA);
    prompt.answer = 1016;
    UserCounts(b);
    EXPECT_EQ(prompt.calls, 1);
    EXPECT_EQ(Results(), kResultsAB);
}

TEST_F(CountControl, RefreshWithNothingCountedScansNothing) {
    Refresh();
    EXPECT_EQ(Results(), kEmpty);
    EXPECT_TRUE(doc.newFolders.empty());
}

TEST_F(CountControl, ChangingSubfoldersTakesEffectAtTheNextRefresh) {
    doc.SearchSubF = false;
    UserCounts(a);
    // sub is recorded as a folder of A, but not searched.
    EXPECT_EQ(Results(), "5 3/33/2 txt2 dat0 none1 dirs2");
    // Setting the flag alone leaves the shown results as they are; only a scan reads the folders
    // again. The refresh then adds s.txt, going from 3 files and 33 bytes to 4 and 38.
    doc.SearchSubF = true;
    EXPECT_EQ(Results(), "5 3/33/2 txt2 dat0 none1 dirs2");
    Refresh();
    EXPECT_EQ(Results(), kResultsA);
}

TEST_F(CountControl, ClearResultsDeletesEntriesFirstAndGroupsSecond) {
    doc.MaidoClear = 1;
    UserCounts(a);
    UserCounts(b);
    doc.BeginClearResults();
    EXPECT_EQ(doc.Entries().GetCount(), 0u);
    EXPECT_TRUE(doc.newFolders.empty());
    EXPECT_TRUE(doc.earlierFolders.empty());
    // The four groups are txt, dat, no extension and folders. They outlive the entries until the
    // second half, which also resets the totals.
    EXPECT_EQ(doc.groups.GetCount(), 4u);
    doc.FinishClearResults();
    EXPECT_EQ(Results(), kEmpty);
    EXPECT_EQ(doc.groups.GetCount(), 0u);
    EXPECT_TRUE(doc.totals.key.empty());
    // A count after a clear is a single count again.
    UserCounts(b);
    EXPECT_EQ(Results(), kResultsB);
    EXPECT_TRUE(doc.earlierFolders.empty());
}

TEST_F(CountControl, CountFolderRemembersThePath) {
    UserCounts(a);
    UserCounts(b);
    EXPECT_EQ(Join(doc.recentFolders), b + "|" + a);
}

TEST_F(CountControl, CountRecentFolderCountsAndMovesTheEntry) {
    UserCounts(a);
    UserCounts(b);
    ASSERT_EQ(doc.PrepareForCount(false), 0);
    // The list is newest first, here B then A, so index 1 is A and index 2 is already past the
    // end. No policy is set in this test, and the results show only A: a document built this way
    // clears before each count.
    doc.CountRecentFolder(1);
    EXPECT_EQ(Results(), kResultsA);
    EXPECT_EQ(Join(doc.recentFolders), a + "|" + b);
    EXPECT_EQ(Join(doc.newFolders), a);
    EXPECT_THROW(doc.CountRecentFolder(2), std::out_of_range);
}

TEST_F(CountControl, CountItemsRemembersOnlyWhenAsked) {
    ASSERT_EQ(doc.PrepareForCount(false), 0);
    // A path may be a single file, which is counted without its folder: a1.txt plus B with its two
    // files gives 4 entries, 10 + 7 + 1 = 18 bytes and one folder.
    doc.CountItems({tmp / "A/a1.txt", b}, false);
    EXPECT_EQ(Results(), "4 3/18/2 txt2 dat1 none0 dirs1");
    EXPECT_EQ(Join(doc.newFolders), tmp / "A/a1.txt" + "|" + b);
    EXPECT_TRUE(doc.recentFolders.empty());

    ASSERT_EQ(doc.PrepareForCount(false), 0);
    doc.CountItems({a}, true);
    EXPECT_EQ(Results(), kResultsA);
    EXPECT_EQ(Join(doc.recentFolders), a);
}

TEST_F(CountControl, EntryTextsAreDerivedOncePerScan) {
    UserCounts(a);
    EXPECT_FALSE(doc.TextsReady());
    doc.UpdateEntryTexts();
    EXPECT_TRUE(doc.TextsReady());
    CMai* entry = doc.Entries().Lookup(tmp / "A/a2.TXT");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->NameText(), "a2.TXT");
    EXPECT_EQ(entry->ExtText(), "TXT");

    // The marker differs from anything the path could yield, so finding it after another
    // UpdateEntryTexts proves that the texts were not derived again. Being static, it outlives the
    // document in the fixture.
    static const std::string kMarker = "marker";
    entry->SetPathTexts(kMarker, kMarker, kMarker);
    doc.UpdateEntryTexts();
    EXPECT_EQ(entry->NameText(), "marker");  // not derived again

    // Adding is needed here: a clearing count would drop the entry that the pointer still refers
    // to.
    doc.MaidoClear = 1;
    UserCounts(b);  // the kept entry is regrouped, and its texts become stale
    EXPECT_FALSE(doc.TextsReady());
    doc.UpdateEntryTexts();
    EXPECT_EQ(entry->NameText(), "a2.TXT");
}

}  // namespace

namespace {

TEST(DocumentProgress, ADocumentMadeWithLiveCountersSeesEveryCountAddToThem) {
    TempFolder tmp;
    tmp.File("A/a1.txt", 10);
    tmp.File("A/sub/s.txt", 5);
    tmp.File("B/b.txt", 7);
    ScanProgress progress;
    ScanOptions scan = DefaultScanOptions();
    // The document's scans write through this pointer, so the counters are declared before the
    // document and outlive it.
    scan.progress = &progress;
    MemoryProfile profile;
    CQuenlarkDoc doc(profile, 1024, scan);
    doc.MaidoClear = 1;
    ASSERT_EQ(doc.PrepareForCount(false), 0);
    doc.CountFolder(tmp / "A");
    // A itself, its two entries, and sub's one; A and sub listed.
    EXPECT_EQ(progress.entries, 4u);
    EXPECT_EQ(progress.folders, 2u);
    ASSERT_EQ(doc.PrepareForCount(false), 0);
    doc.CountFolder(tmp / "B");
    // The added count scans only B: the window zeroes the counters before each count.
    EXPECT_EQ(progress.entries, 4u + 2);
    EXPECT_EQ(progress.folders, 2u + 1);
    doc.BeginRecount();
    doc.FinishRecount();
    // The recount scans both folders again and adds their 4 + 2 entries to the running sum, which
    // ends at 12; the document itself does not reset the counters.
    EXPECT_EQ(progress.entries, 4u + 2 + 6);
    EXPECT_EQ(progress.unopened, 0u);
}

// Empty options go in, and the document fills in the default rules and source. The rules are
// compared by address, so it must use the same object as the defaults and not an equal copy.
TEST(DocumentScan, HoldsItsOptionsResolved) {
    MemoryProfile profile;
    CQuenlarkDoc doc(profile, 1024, ScanOptions{});
    EXPECT_EQ(doc.Scan().rules, DefaultScanOptions().rules);
    EXPECT_EQ(doc.Scan().source, DefaultScanOptions().source);
    EXPECT_EQ(&doc.Rules(), DefaultScanOptions().rules);
}

}  // namespace
