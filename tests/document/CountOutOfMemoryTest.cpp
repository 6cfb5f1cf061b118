// The document's counts when memory runs out: the results go whole, the settings stay.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "document/DocTestSupport.h"
#include "document/QuenlarkDoc.h"
#include "platform/MemoryProfile.h"
#include "support/AllocationFaults.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"

using docsupport::Join;

namespace {

struct Case {
    const char* what;
    // The command that runs out of memory, after a first count of A with B added to it; sub
    // is a folder inside A.
    std::function<void(CQuenlarkDoc&, const std::string& sub)> command;
};

// GoogleTest finds this overload through the namespace of Case and prints the name in its messages
// instead of raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

class DocOutOfMemory : public ::testing::TestWithParam<Case> {
  protected:
    DocOutOfMemory() {
        // i % 9 spreads the 300 files over d0 to d8, so A has nine folders; d1, which becomes sub,
        // gets 34 files (1, 10, up to 298).
        for (int i = 0; i < 300; ++i)
            tmp.File("A/d" + std::to_string(i % 9) + "/f" + std::to_string(i) + ".txt", 1);
        tmp.File("B/b.dat", 7);
        a = tmp / "A";
        b = tmp / "B";
        sub = tmp / "A/d1";
    }
    TempFolder tmp;
    std::string a, b, sub;
};

TEST_P(DocOutOfMemory, ACountCutShortLeavesEmptyResultsAndKeepsTheSettings) {
    int failed = 0;
    // A fresh profile and document for each k, so nothing from a failed round reaches the next.
    // Growing values move the failure deeper into the command.
    for (long k : {0L, 2L, 10L, 40L, 150L, 400L}) {
        MemoryProfile profile;
        CQuenlarkDoc doc(profile, 1024);
        doc.MaidoClear = 1;
        doc.SizeUnit = kUnitMegabytes;
        ASSERT_EQ(doc.PrepareForCount(false), 0);
        doc.CountFolder(a);
        ASSERT_EQ(doc.PrepareForCount(false), 0);
        doc.CountFolder(b);
        const std::size_t before = doc.Entries().GetCount();
        // 300 files and nine subfolders of A, one file of B, and the two counted folders
        // themselves: 312. Both counts are thus held before the failure, so empty results later
        // are its doing.
        ASSERT_EQ(before, 300u + 9u + 1u + 2u);

        bool threw = false;
        AllocationFault::FailAfter(k);
        try {
            GetParam().command(doc, sub);
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        // Turned off before the checks, because Join and the test messages allocate too.
        AllocationFault::Off();
        // A command that needs fewer allocations than k finishes normally, and then there is
        // nothing to check.
        if (!threw) continue;
        ++failed;
        EXPECT_EQ(doc.Entries().GetCount(), 0u) << k;
        EXPECT_EQ(doc.groups.GetCount(), 0u) << k;
        EXPECT_EQ(doc.totals.count, 0) << k;
        EXPECT_EQ(doc.totals.size, 0u) << k;
        EXPECT_EQ(Join(doc.earlierFolders), "") << k;
        EXPECT_EQ(Join(doc.newFolders), "") << k;
        // The recent folders are settings, not results.
        EXPECT_GE(doc.recentFolders.size(), 2u) << k;

        // The next count starts from nothing and is whole.
        ASSERT_EQ(doc.PrepareForCount(false), 0);
        doc.CountFolder(b);
        // Folder B and b.dat make two entries, while totals.count has only the file.
        EXPECT_EQ(doc.Entries().GetCount(), 2u) << k;
        EXPECT_EQ(doc.totals.count, 1) << k;
        EXPECT_EQ(Join(doc.earlierFolders), "") << k;
        doc.SaveSettings();
        // 3 is the stored form of kUnitMegabytes, set before the failure, so the setting outlived
        // it.
        EXPECT_EQ(profile.GetProfileInt(CQuenlarkDoc::kSettingsSection, "SizeUnit", 0), 3) << k;
    }
    // Without this the test would pass even if no k ever made the command fail.
    EXPECT_GT(failed, 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, DocOutOfMemory,
                         ::testing::Values(Case{"AddedCount",
                                                [](CQuenlarkDoc& doc, const std::string& sub) {
                                                    if (doc.PrepareForCount(false) == 0)
                                                        doc.CountFolder(sub);
                                                }},
                                           Case{"Refresh",
                                                [](CQuenlarkDoc& doc, const std::string&) {
                                                    doc.BeginRecount();
                                                    doc.FinishRecount();
                                                }},
                                           Case{"RecentFolder",
                                                [](CQuenlarkDoc& doc, const std::string&) {
                                                    // Index 1 exists because the two counts before have
                                                    // each put a folder on the recent list.
                                                    if (doc.PrepareForCount(false) == 0)
                                                        doc.CountRecentFolder(1);
                                                }}),
                         testsupport::NameFromWhat());

}  // namespace
