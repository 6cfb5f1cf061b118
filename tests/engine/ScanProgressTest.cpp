// The live counts a count adds to while it runs.
#include <gtest/gtest.h>

#include "platform/MemoryDirSource.h"
#include "platform/PathRules.h"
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

}  // namespace
