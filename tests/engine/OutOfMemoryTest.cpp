// A count that runs out of memory, wherever and on whichever thread that happens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/MemoryDirSource.h"
#include "platform/PathRules.h"
#include "support/AllocationFaults.h"
#include "support/CaseName.h"
#include "support/CountFixture.h"

namespace {

// Enough entries for the parallel merge and regrouping, in folders small and large, with
// extensions enough for many groups.
void MakeTree(MemoryDirSource& src) {
    static const char* const kExt[] = {".txt", ".c", ".h", ".JPG", "", ".tar.gz", ".md", ".o"};
    for (int a = 0; a < 40; ++a)
        for (int f = 0; f < 450; ++f)
            src.AddFile("/t/a" + std::to_string(a) + "/b" + std::to_string(f % 7) + "/f" +
                            std::to_string(f) + kExt[(a + f) % 8] + std::to_string(f % 13),
                        static_cast<std::uint64_t>(f));
    for (int f = 0; f < 3000; ++f) src.AddFile("/t/big/g" + std::to_string(f) + ".dat", 1);
}

struct Case {
    const char* what;
    int threads;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

class CountOutOfMemory : public ::testing::TestWithParam<Case> {
  protected:
    ScanOptions Options() {
        ScanOptions o = DefaultScanOptions();
        o.rules = &PathRules::Posix();
        o.source = &src_;
        o.threads = GetParam().threads;
        return o;
    }
    MemoryDirSource src_{PathRules::Posix()};
};

// What a count that failed must leave: nothing, and no folder left open.
void ExpectEmpty(const CountRun& r, const MemoryDirSource& src, long k) {
    EXPECT_EQ(r.entries.GetCount(), 0u) << "allocation " << k;
    EXPECT_EQ(r.entries.RunCount(), 0u) << "allocation " << k;
    EXPECT_EQ(r.groups.GetCount(), 0u) << "allocation " << k;
    EXPECT_EQ(r.totals.count, 0) << "allocation " << k;
    EXPECT_EQ(r.totals.size, 0u) << "allocation " << k;
    EXPECT_EQ(r.totals.kinds, 0) << "allocation " << k;
    EXPECT_EQ(src.OpenHandles(), 0) << "allocation " << k;
}

TEST_P(CountOutOfMemory, AnyAllocationThatFailsStopsTheCountAndLeavesEmptyMaps) {
    MakeTree(src_);
    CountRun reference;
    reference.Count({"/t"}, true, Options());
    ASSERT_GT(reference.entries.GetCount(), 16384u);

    CountRun measured;
    AllocationFault::Count();
    measured.Count({"/t"}, true, Options());
    const long allocations = AllocationFault::Seen();
    AllocationFault::Off();
    ASSERT_GT(allocations, 100);

    // The first allocations one by one, then points spread over the whole count (the walk,
    // the merge, the regrouping).
    std::vector<long> points;
    for (long k = 0; k < 12; ++k) points.push_back(k);
    for (long i = 1; i <= 60; ++i) points.push_back(allocations * i / 61);
    int failed = 0;
    const StringList items = {"/t"};
    for (long k : points) {
        CountRun r;
        bool threw = false, other = false;
        AllocationFault::FailAfter(k);
        try {
            r.Count(items, true, Options());
        } catch (const std::bad_alloc&) {
            threw = true;
        } catch (...) {
            other = true;
        }
        const bool fired = AllocationFault::Off();
        EXPECT_FALSE(other) << "allocation " << k << " failed as something else";
        if (threw) {
            ++failed;
            EXPECT_TRUE(fired);
            ExpectEmpty(r, src_, k);
            // The emptied maps take the next count as new ones do.
            r.Count({"/t"}, true, Options());
        }
        // A failure the count could get round (a thread it could not start) changes nothing.
        EXPECT_EQ(r.Order(), reference.Order()) << "allocation " << k;
        EXPECT_EQ(r.Groups(), reference.Groups()) << "allocation " << k;
        EXPECT_EQ(r.totals.count, reference.totals.count) << "allocation " << k;
        EXPECT_EQ(r.totals.size, reference.totals.size) << "allocation " << k;
    }
    EXPECT_GT(failed, static_cast<int>(points.size()) / 2);
}

TEST_P(CountOutOfMemory, AFailedCountAddedToEarlierResultsEmptiesThem) {
    MakeTree(src_);
    CountRun reference;
    reference.Count({"/t/big", "/t/a1"}, true, Options());
    const StringList items = {"/t/big", "/t/a1"};
    for (long k : {0L, 5L, 40L, 200L}) {
        CountRun r;
        r.Count({"/t/big"}, true, Options());
        r.groups.RemoveAll();
        bool threw = false;
        AllocationFault::FailAfter(k);
        try {
            // The earlier entries are found again among the new ones and updated in place.
            r.Count(items, true, Options());
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        AllocationFault::Off();
        if (threw) {
            ExpectEmpty(r, src_, k);
        } else {
            EXPECT_EQ(r.Order(), reference.Order()) << "allocation " << k;
            EXPECT_EQ(r.Groups(), reference.Groups()) << "allocation " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, CountOutOfMemory,
                         ::testing::Values(Case{"OneThread", 1}, Case{"FourThreads", 4},
                                           Case{"SixteenThreads", 16}),
                         testsupport::NameFromWhat());

}  // namespace
