// Times the phases of one count over a tree: the parallel walk with its merge, the
// regrouping and the totals, so a change to one of them can be measured on its own.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/EntryMap.h"
#include "engine/FolderWalk.h"
#include "engine/Goukei.h"
#include "engine/GroupMap.h"
#include "engine/ScanOptions.h"
#include "engine/Syuukei.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: phase_bench FOLDER [THREADS] [REPEATS]\n");
        return 2;
    }
    ScanOptions o = DefaultScanOptions();
    o.threads = argc > 2 ? std::atoi(argv[2]) : 0;
    // The walk takes its options resolved: 0 threads becomes the default count there.
    o = ResolvedScanOptions(o);
    int repeats = argc > 3 ? std::atoi(argv[3]) : 5;
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    for (int r = 0; r < repeats; ++r) {
        // The walk alone, then a whole count (walk, regrouping and totals) on fresh maps.
        CEntryMap walked;
        auto t0 = Clock::now();
        {
            FolderWalk walk(walked, o, true);
            walk.AddItem(argv[1], true);
            walk.Run();
        }
        auto t1 = Clock::now();
        walked.RemoveAll();
        auto t2 = Clock::now();
        CEntryMap entries;
        CGroupMap groups;
        CGoukei totals;
        auto t3 = Clock::now();
        CSyuukei(groups, entries, o).Count({argv[1]}, totals, true);
        auto t4 = Clock::now();
        const std::size_t bytes = entries.NodeBytes();
        // The same tree added to the results, as a count under MaidoClear 1 does.
        groups.RemoveAll();
        auto t5 = Clock::now();
        CSyuukei(groups, entries, o).Count({argv[1]}, totals, true);
        auto t6 = Clock::now();
        std::printf(
            "walk %.1f ms  count %.1f ms (regroup and totals %.1f ms)  free %.1f ms  "
            "added again %.1f ms  (%zu entries, %zu groups, node bytes %zu then %zu)\n",
            ms(t1 - t0), ms(t4 - t3), ms(t4 - t3) - ms(t1 - t0), ms(t2 - t1), ms(t6 - t5),
            entries.GetCount(), groups.GetCount(), bytes, entries.NodeBytes());
    }
    return 0;
}
