// Counts when descriptors run short: the walk holds no more than its budget, folders that
// could not be opened for lack of descriptors are opened again later, and those that still
// cannot be are counted as unopened, never left out quietly.
#include <gtest/gtest.h>

#include "platform/MemoryDirSource.h"
#include "platform/PathRules.h"
#include "support/CountFixture.h"

namespace {

// Four levels of four folders each below /w, three files in every folder: 340 folders that a
// depth-first walk wants to keep open while their subfolders wait.
void AddTree(MemoryDirSource& src) {
    std::vector<std::string> level = {"/w"};
    for (int depth = 0; depth <= 4; ++depth) {
        std::vector<std::string> next;
        for (const std::string& folder : level) {
            for (int f = 0; f < 3; ++f)
                src.AddFile(folder + "/f" + std::to_string(f) + (f ? ".txt" : ".c"),
                            static_cast<std::uint64_t>(depth * 10 + f));
            if (depth == 4) continue;
            for (int s = 0; s < 4; ++s) next.push_back(folder + "/s" + std::to_string(s));
        }
        level = std::move(next);
    }
}

ScanOptions Options(DirSource& src, int threads, ScanProgress* progress = nullptr) {
    ScanOptions o = DefaultScanOptions();
    o.rules = &PathRules::Posix();
    o.source = &src;
    o.threads = threads;
    o.progress = progress;
    return o;
}

// The count of the tree with one thread and descriptors to spare.
const CountRun& Reference() {
    static const CountRun* one = [] {
        MemoryDirSource src(PathRules::Posix());
        AddTree(src);
        auto* r = new CountRun;
        r->Count({"/w"}, true, Options(src, 1));
        return r;
    }();
    return *one;
}

TEST(DescriptorShortage, TheWalkHoldsNoMoreHandlesThanItsBudgetCountingEveryOne) {
    ASSERT_EQ(Reference().entries.GetCount(), 1u + 340 + 341 * 3);
    struct Case {
        int threads, budget;
    };
    for (const Case c : {Case{8, 8}, Case{16, 12}, Case{3, 4}, Case{1, 2}, Case{16, 40}}) {
        MemoryDirSource src(PathRules::Posix());
        AddTree(src);
        src.SetHandleBudget(c.budget);
        ScanProgress progress;
        CountRun r;
        r.Count({"/w"}, true, Options(src, c.threads, &progress));
        EXPECT_LE(src.PeakOpenHandles(), c.budget) << c.threads << " threads";
        EXPECT_EQ(src.OpenHandles(), 0);
        EXPECT_EQ(r.Order(), Reference().Order()) << c.threads << " threads, budget " << c.budget;
        EXPECT_EQ(progress.unopened, 0u);
    }
}

TEST(DescriptorShortage, FoldersRefusedForLackOfDescriptorsAreOpenedAgain) {
    // The descriptor table holds fewer than the budget promises, as when the rest of the
    // process took descriptors during the count: opens fail until others are closed.
    for (int limit : {2, 3, 4}) {
        for (int threads : {1, 8}) {
            MemoryDirSource src(PathRules::Posix());
            AddTree(src);
            src.SetHandleBudget(64);
            src.SetDescriptorLimit(limit);
            ScanProgress progress;
            CountRun r;
            r.Count({"/w"}, true, Options(src, threads, &progress));
            EXPECT_GT(src.RefusedOpens(), 0) << limit;
            EXPECT_EQ(r.Order(), Reference().Order()) << limit << " open, " << threads;
            EXPECT_EQ(r.Groups(), Reference().Groups()) << limit << " open, " << threads;
            EXPECT_EQ(progress.unopened, 0u);
            EXPECT_EQ(src.OpenHandles(), 0);
        }
    }
}

TEST(DescriptorShortage, AFolderRefusedAFewTimesIsCountedInFull) {
    for (const char* folder : {"/w", "/w/s1", "/w/s2/s3/s0"}) {
        MemoryDirSource src(PathRules::Posix());
        AddTree(src);
        src.SetOutOfDescriptors(folder, 4);
        ScanProgress progress;
        CountRun r;
        r.Count({"/w"}, true, Options(src, 8, &progress));
        EXPECT_EQ(src.RefusedOpens(), 4) << folder;
        EXPECT_EQ(r.Order(), Reference().Order()) << folder;
        EXPECT_EQ(progress.unopened, 0u) << folder;
    }
}

TEST(DescriptorShortage, AFolderThatNeverOpensIsCountedAsUnopened) {
    struct Case {
        const char* folder;
        std::size_t missing;  // entries below it
    };
    for (const Case c : {Case{"/w/s1", 4 + 16 + 64 + 85 * 3}, Case{"/w/s2/s3/s0/s1", 3},
                         Case{"/w", 340 + 341 * 3}}) {
        for (int threads : {1, 8}) {
            MemoryDirSource src(PathRules::Posix());
            AddTree(src);
            src.SetOutOfDescriptors(c.folder, -1);
            ScanProgress progress;
            CountRun r;
            r.Count({"/w"}, true, Options(src, threads, &progress));
            EXPECT_EQ(progress.unopened, 1u) << c.folder;
            // The folder itself is recorded, nothing below it, everything else in full.
            const std::string below = std::string(c.folder) + "/";
            std::vector<std::string> expected;
            for (const std::string& p : Reference().Order())
                if (p.compare(0, below.size(), below) != 0) expected.push_back(p);
            EXPECT_EQ(expected.size(), Reference().Order().size() - c.missing);
            EXPECT_EQ(r.Order(), expected) << c.folder << ", " << threads << " threads";
            EXPECT_EQ(src.OpenHandles(), 0);
        }
    }
}

TEST(DescriptorShortage, UnopenedFoldersAreCountedOnceAndAddedToTheCount) {
    MemoryDirSource src(PathRules::Posix());
    AddTree(src);
    src.SetOutOfDescriptors("/w/s0/s0", -1);
    src.SetOutOfDescriptors("/w/s3", -1);
    ScanProgress progress;
    progress.unopened = 5;  // a count adds to what the caller left there
    CountRun r;
    r.Count({"/w", "/w/s0"}, true, Options(src, 4, &progress));
    EXPECT_EQ(progress.unopened, 5u + 2);  // /w/s0/s0, met by both items, is one folder
}

}  // namespace
