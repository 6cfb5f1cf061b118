// The live counts a count adds to while it runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/MemoryDirSource.h"
#include "platform/PathRules.h"
#include "support/CaseName.h"
#include "support/CountFixture.h"

namespace {

TEST(ScanProgress, CountsEveryEntryFoundAndEveryFolderListed) {
    MemoryDirSource src(PathRules::Posix());
    for (int a = 0; a < 12; ++a)
        for (int b = 0; b < 5; ++b)
            for (int f = 0; f < 7; ++f)
                src.AddFile("/p/a" + std::to_string(a) + "/b" + std::to_string(b) + "/f" +
                                std::to_string(f) + ".txt",
                            1);
    src.AddFile("/q.txt", 1);
    src.AddFolder("/p/empty");
    struct Case {
        StringList items;
        bool subfolders;
        std::uint64_t entries, folders;
    };
    const std::uint64_t tree = 1 + 13 + 60 + 420;  // /p, its folders, theirs, the files
    const std::vector<Case> cases = {
        {{"/p"}, true, tree, 1 + 13 + 60},
        {{"/p"}, false, 1 + 13, 1},
        {{"/q.txt"}, true, 1, 0},
        // Found twice is counted twice: these are found entries, not distinct ones.
        {{"/p", "/p/a3", "/q.txt"}, true, tree + 1 + 5 + 35 + 1, 1 + 13 + 60 + 1 + 5},
        {{"/nothing"}, true, 0, 0},
    };
    for (const Case& c : cases)
        for (int threads : {1, 3, 16}) {
            ScanOptions o = DefaultScanOptions();
            o.rules = &PathRules::Posix();
            o.source = &src;
            o.threads = threads;
            ScanProgress progress;
            o.progress = &progress;
            CountRun r;
            r.Count(c.items, c.subfolders, o);
            EXPECT_EQ(progress.entries, c.entries) << c.items.front() << ", " << threads;
            EXPECT_EQ(progress.folders, c.folders) << c.items.front() << ", " << threads;
            EXPECT_EQ(progress.unopened, 0u);
        }
}

// An in-memory tree that hands out each folder's entries one at a time, as a slow disk
// would, and notes how far the live count trails the entries listed in that folder so far.
class TricklingSource : public MemoryDirSource {
  public:
    explicit TricklingSource(const std::atomic<std::uint64_t>& live)
        : MemoryDirSource(PathRules::Posix()), live_(live) {}

    bool List(const DirHandle& folder, Listing& out) override {
        Listing all;
        const bool ok = MemoryDirSource::List(folder, all);
        out.Clear();
        const std::uint64_t before = live_.load();
        std::uint64_t worst = 0;
        for (std::size_t i = 0; i < all.entries.size(); ++i) {
            // Other folders' listings only add to the count, never take from it.
            const std::uint64_t shown = live_.load() - before;
            if (shown < i) worst = std::max<std::uint64_t>(worst, i - shown);
            const RawEntry& e = all.entries[i];
            RawEntry& copy = out.Add(all.Name(e));
            copy.folder = e.folder;
            copy.size = e.size;
            copy.time = e.time;
            copy.device = e.device;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        behind_ = std::max(behind_, worst);
        return ok;
    }

    // The most entries of one folder listed but not yet in the live count.
    std::uint64_t MostBehind() {
        std::lock_guard<std::mutex> lock(mutex_);
        return behind_;
    }

  private:
    const std::atomic<std::uint64_t>& live_;
    std::mutex mutex_;
    std::uint64_t behind_ = 0;
};

struct BigFolderCase {
    const char* what;
    int threads;
    int bigFiles;    // files in the one big folder
    int smallTrees;  // small folders beside it, listed by other threads meanwhile
};

void PrintTo(const BigFolderCase& c, std::ostream* os) {
    *os << c.what;
}

class LiveCountInABigFolder : public ::testing::TestWithParam<BigFolderCase> {};

TEST_P(LiveCountInABigFolder, MovesWhileTheFolderIsListed) {
    const BigFolderCase& c = GetParam();
    ScanProgress progress;
    TricklingSource src(progress.entries);
    for (int f = 0; f < c.bigFiles; ++f) src.AddFile("/p/big/f" + std::to_string(f) + ".dat", 1);
    for (int t = 0; t < c.smallTrees; ++t)
        for (int f = 0; f < 20; ++f)
            src.AddFile("/p/s" + std::to_string(t) + "/f" + std::to_string(f) + ".txt", 1);
    ScanOptions o = DefaultScanOptions();
    o.rules = &PathRules::Posix();
    o.source = &src;
    o.threads = c.threads;
    o.progress = &progress;
    CountRun r;
    r.Count({"/p"}, true, o);
    // A few hundred entries behind at most: the count moves with the listing, not per folder.
    EXPECT_LE(src.MostBehind(), 256u);
    // /p itself, its folders, their files.
    const std::uint64_t all = 1 + 1 + c.smallTrees + c.bigFiles + 20 * c.smallTrees;
    EXPECT_EQ(progress.entries, all);
    EXPECT_EQ(progress.folders, 2u + c.smallTrees);
}

INSTANTIATE_TEST_SUITE_P(Cases, LiveCountInABigFolder,
                         ::testing::Values(BigFolderCase{"OneThreadAlone", 1, 20000, 0},
                                           BigFolderCase{"OneThreadBesideOthers", 1, 20000, 30},
                                           BigFolderCase{"SixteenThreadsBesideOthers", 16, 20000,
                                                         30},
                                           BigFolderCase{"JustUnderOneBatch", 4, 255, 3}),
                         testsupport::NameFromWhat());

}  // namespace
