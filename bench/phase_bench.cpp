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
#include "engine/Syuukei.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: phase_bench FOLDER [THREADS] [REPEATS]\n");
        return 2;
    }
    ScanOptions o = DefaultScanOptions();
    o.threads = argc > 2 ? std::atoi(argv[2]) : 0;
    int repeats = argc > 3 ? std::atoi(argv[3]) : 5;
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    for (int r = 0; r < repeats; ++r) {
        CEntryMap entries;
        CGroupMap groups;
        CGoukei totals;
        CSyuukei count(groups, entries, o);
        auto t0 = Clock::now();
        {
            FolderWalk walk(entries, o, true);
            walk.AddItem(argv[1], true);
            walk.Run();
        }
        auto t1 = Clock::now();
        entries.ForEach([&count](std::string_view key, CMai* e) { count.AddToGroup(e, key); });
        auto t2 = Clock::now();
        count.MakeTotals(totals);
        auto t3 = Clock::now();
        entries.RemoveAll();
        auto t4 = Clock::now();
        std::printf(
            "walk+merge %.1f ms  group %.1f ms  totals %.2f ms  free %.1f ms  (%zu entries, %d "
            "groups)\n",
            ms(t1 - t0), ms(t2 - t1), ms(t3 - t2), ms(t4 - t3),
            static_cast<std::size_t>(totals.count), static_cast<int>(groups.GetCount()));
    }
    return 0;
}
