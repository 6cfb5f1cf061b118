// Counts go on when the system refuses threads: with the threads that could be started, down
// to the calling thread alone, and with the same results.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/OnThreads.h"
#include "platform/MemoryDirSource.h"
#include "platform/PathRules.h"
#include "platform/ThreadStarter.h"
#include "support/CountFixture.h"

namespace {

// Lets n more threads start while it lives, and refuses the rest.
struct RefuseThreadsAfter {
    explicit RefuseThreadsAfter(int n) { ThreadStarter::RefuseAfter(n); }
    ~RefuseThreadsAfter() { ThreadStarter::RefuseAfter(-1); }
};

TEST(RefusedThreads, StartReportsARefusalAndLeavesThePoolAsItWas) {
    RefuseThreadsAfter limit(2);
    std::vector<std::thread> pool;
    std::atomic<int> ran{0};
    EXPECT_TRUE(ThreadStarter::Start(pool, [&ran] { ++ran; }));
    EXPECT_TRUE(ThreadStarter::Start(pool, [&ran] { ++ran; }));
    EXPECT_FALSE(ThreadStarter::Start(pool, [&ran] { ++ran; }));
    EXPECT_EQ(pool.size(), 2u);
    for (auto& t : pool) t.join();
    EXPECT_EQ(ran, 2);
}

TEST(RefusedThreads, OnThreadsRunsEveryPartOnceWhateverIsRefused) {
    for (int allowed : {0, 1, 3, 7, 100}) {
        RefuseThreadsAfter limit(allowed);
        std::vector<std::atomic<int>> runs(8);
        std::vector<std::thread::id> by(8);
        OnThreads(8, [&](std::size_t t) {
            ++runs[t];
            by[t] = std::this_thread::get_id();
        });
        for (std::size_t t = 0; t < runs.size(); ++t) EXPECT_EQ(runs[t], 1) << allowed << " " << t;
        EXPECT_EQ(by[0], std::this_thread::get_id());
        // Parts without a thread of their own run on the calling thread.
        for (std::size_t t = static_cast<std::size_t>(allowed) + 1; t < by.size(); ++t)
            EXPECT_EQ(by[t], std::this_thread::get_id()) << allowed << " " << t;
    }
}

TEST(RefusedThreads, ACountGetsTheOneThreadResultWithWhateverThreadsItGets) {
    // Large enough for the walk, the merge and the regrouping all to want threads; the second
    // item lies inside the first, so paths are met twice.
    MemoryDirSource src(PathRules::Posix());
    const char* exts[] = {".jpg", ".TXT", ".c", "", ".tar.gz"};
    for (int a = 0; a < 30; ++a)
        for (int b = 0; b < 25; ++b)
            for (int f = 0; f < 24; ++f)
                src.AddFile("/big/a" + std::to_string(a) + "/b" + std::to_string(b) + "/f" +
                                std::to_string(f) + exts[(a + b + f) % 5],
                            static_cast<std::uint64_t>(a * 1000 + b * 10 + f), f);
    const StringList items = {"/big", "/big/a7"};
    ScanOptions o = DefaultScanOptions();
    o.rules = &PathRules::Posix();
    o.source = &src;
    o.threads = 1;
    CountRun one;
    one.Count(items, true, o);
    ASSERT_EQ(one.entries.GetCount(), 1u + 30 + 30 * 25 + 30 * 25 * 24);
    for (int allowed : {0, 1, 2, 5, 12}) {
        RefuseThreadsAfter limit(allowed);
        o.threads = 8;
        CountRun many;
        many.Count(items, true, o);
        EXPECT_EQ(many.Order(), one.Order()) << allowed;
        EXPECT_EQ(many.Groups(), one.Groups()) << allowed;
        EXPECT_EQ(many.totals.count, one.totals.count) << allowed;
        EXPECT_EQ(many.totals.size, one.totals.size) << allowed;
        EXPECT_EQ(src.OpenHandles(), 0) << allowed;
    }
}

}  // namespace
