// quenlark-count on a crowded machine: too few threads or descriptors for the process.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/UsableProcessors.h"
#include "support/CounterProcess.h"
#include "support/PinnedProcessors.h"
#include "support/TempFolder.h"

namespace {

#ifdef QUENLARK_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
// The sanitizers' runtime takes terabytes of address space for its shadow memory and a pipe
// for each check of memory it may not be able to read: under those limits it is the runtime
// that fails, not the counter.
constexpr const char* kSanitizerNeedsRoom =
    "the sanitizers' runtime cannot work under this limit itself";

// A tree of 18,000 files in 400 folders, readable by everyone: enough work for every thread
// to start and for the merge and the regrouping to be split.
class ResourceLimit : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        tree_ = new TempFolder;
        for (int a = 0; a < 40; ++a)
            for (int b = 0; b < 10; ++b)
                for (int f = 0; f < 45; ++f)
                    tree_->File("a" + std::to_string(a) + "/b" + std::to_string(b) + "/f" +
                                    std::to_string(f) + (f % 3 ? ".txt" : ".c"),
                                f);
        ::chmod(tree_->Path().c_str(), 0755);
    }
    static void TearDownTestSuite() {
        delete tree_;
        tree_ = nullptr;
    }
    static TempFolder* tree_;
};
TempFolder* ResourceLimit::tree_ = nullptr;

TEST_F(ResourceLimit, RefusedThreadsGiveTheOneThreadCount) {
    // Root's tasks are not limited, so as root the child becomes the unprivileged user first.
    const bool root = ::geteuid() == 0;
    CounterResult one = RunCounter({"--entries", "-j", "1", tree_->Path()});
    ASSERT_EQ(one.status, 0);
    for (rlim_t tasks : {1, 3, 6}) {
        CounterResult r = RunCounter({"--entries", "-j", "16", tree_->Path()}, "", [&] {
            if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return false;
            // The leak check stops the process's threads from a thread of its own, which the
            // limit refuses; the other checks stay on.
            if (kSanitized) {
                const char* asan = std::getenv("ASAN_OPTIONS");
                const std::string options = std::string(asan ? asan : "") + ":detect_leaks=0";
                ::setenv("ASAN_OPTIONS", options.c_str(), 1);
            }
            struct rlimit lim {
                tasks, tasks
            };
            return ::setrlimit(RLIMIT_NPROC, &lim) == 0;
        });
        if (root && r.status == 127) GTEST_SKIP() << "cannot become an unprivileged user here";
        EXPECT_EQ(r.status, 0) << tasks << " tasks: " << r.err;
        EXPECT_EQ(r.err, "") << tasks;
        EXPECT_TRUE(r.out == one.out) << tasks << " tasks: the entries differ";
    }
}

// In the child: every descriptor above the standard three closed, and at most limit open.
bool LimitDescriptors(rlim_t limit) {
    ::close_range(3, ~0U, 0);
    struct rlimit lim {};
    if (::getrlimit(RLIMIT_NOFILE, &lim) != 0) return false;
    lim.rlim_cur = limit;
    return ::setrlimit(RLIMIT_NOFILE, &lim) == 0;
}

TEST_F(ResourceLimit, FewDescriptorsGiveTheOneThreadCount) {
    if (kSanitized) GTEST_SKIP() << kSanitizerNeedsRoom;
    CounterResult one = RunCounter({"--entries", "-j", "1", tree_->Path()});
    ASSERT_EQ(one.status, 0);
    for (rlim_t limit : {5, 8, 16, 20, 24, 40}) {
        for (const char* threads : {"0", "64"}) {
            std::vector<std::string> args = {"--entries", tree_->Path()};
            if (std::string(threads) != "0") args.insert(args.begin(), {"-j", threads});
            CounterResult r = RunCounter(args, "", [&] { return LimitDescriptors(limit); });
            EXPECT_EQ(r.status, 0) << limit << " descriptors, -j " << threads << ": " << r.err;
            EXPECT_EQ(r.err, "") << limit;
            EXPECT_TRUE(r.out == one.out)
                << limit << " descriptors, -j " << threads << ": the entries differ";
        }
    }
}

TEST_F(ResourceLimit, FoldersThatCannotBeOpenedAreReportedNotLeftOutQuietly) {
    if (kSanitized) GTEST_SKIP() << kSanitizerNeedsRoom;
    // One descriptor beyond the standard three: the starting folder opens, but a subfolder
    // needs its parent's descriptor and its own at once.
    CounterResult r =
        RunCounter({tree_->Path(), *tree_ / "a1"}, "", [] { return LimitDescriptors(4); });
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "quenlark-count: 50 folders could not be opened for lack of file descriptors, so "
              "their contents are not counted (raise the limit with ulimit -n)\n");
    // What could be opened is counted: the top's folders, and a1's when a1 is the item.
    EXPECT_EQ(r.out, "<フォルダ>\t51\t\n0種類\t0ファイル\t0B\n");
}

// In the child: at most bytes of address space, as ulimit -v gives.
bool LimitMemory(rlim_t bytes) {
    struct rlimit lim {
        bytes, bytes
    };
    return ::setrlimit(RLIMIT_AS, &lim) == 0;
}

TEST_F(ResourceLimit, RunningOutOfMemorySaysSoAndExitsWithOne) {
    if (kSanitized) GTEST_SKIP() << kSanitizerNeedsRoom;
    constexpr rlim_t kMiB = 1024 * 1024;
    // The least address space in which the counter starts at all, whatever this machine's
    // libraries take.
    rlim_t least = 0;
    for (rlim_t mib = 2; mib <= 64 && !least; ++mib)
        if (RunCounter({"--version"}, "", [&] { return LimitMemory(mib * kMiB); }).status == 0)
            least = mib * kMiB;
    ASSERT_NE(least, 0u) << "the counter does not start in 64 MiB";

    const std::string kOutOfMemory =
        "quenlark-count: out of memory: the count was stopped before it ended\n";
    for (const char* threads : {"1", "16"}) {
        const std::vector<std::string> args = {"--entries", "-j", threads, tree_->Path()};
        CounterResult whole = RunCounter(args);
        ASSERT_EQ(whole.status, 0) << whole.err;
        int stopped = 0, done = 0;
        for (rlim_t limit = least; limit <= least + 48 * kMiB; limit += 2 * kMiB) {
            CounterResult r = RunCounter(args, "", [&] { return LimitMemory(limit); });
            const std::string where = std::string("-j ") + threads + ", " +
                                      std::to_string(limit / kMiB) + " MiB: " + r.err;
            if (r.status == 1) {
                ++stopped;
                EXPECT_EQ(r.err, kOutOfMemory) << where;
                EXPECT_EQ(r.out, "") << where;
            } else {
                ++done;
                EXPECT_EQ(r.status, 0) << where;
                EXPECT_EQ(r.err, "") << where;
                EXPECT_TRUE(r.out == whole.out) << where << "the entries differ";
            }
        }
        // The least limit is too little for the count; the most is enough.
        EXPECT_GT(stopped, 0) << threads;
        EXPECT_GT(done, 0) << threads;
    }
}

// Pinned to a few processors (taskset, a container's set of processors), the counter's default
// follows them within its bounds, and its usage names the figure it will use.
TEST(CounterProcessors, TheUsageNamesTheThreadsOfTheProcessorsItMayUse) {
    const int available = PinnedProcessors::Available();
    // A quota of the control group may grant fewer than the affinity, pinned or not.
    const int granted = UsableProcessors();
    for (const int pinned : {1, 2, 10, 12}) {
        if (pinned > available) continue;
        CounterResult r;
        {
            PinnedProcessors pin(pinned);
            ASSERT_TRUE(pin.Ok());
            r = RunCounter({"--help"});
        }
        const int threads = std::clamp(std::min(pinned, granted), 8, 16);
        EXPECT_NE(r.out.find("(default: " + std::to_string(threads) + " here)"), std::string::npos)
            << pinned << " processors:\n"
            << r.out;
    }
}

}  // namespace
