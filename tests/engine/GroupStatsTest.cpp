// How the sizes of a group spread: nearest-rank percentiles checked against a full sort, and
// the power-of-two histogram of the same sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/ByteTotal.h"
#include "engine/EntryMap.h"
#include "engine/GroupStats.h"
#include "engine/Mai.h"
#include "engine/Target.h"
#include "support/CaseName.h"

namespace {

constexpr std::uint64_t kGiB = 1024ull * 1024 * 1024;

// The nearest-rank percentiles by the book: sort everything, then take the first position k
// (from 1) with k >= p * n / 100, found by counting up.
GroupStats BySorting(std::vector<std::uint64_t> sizes) {
    // The vector came in by value, so sorting leaves the caller's order as it was.
    std::sort(sizes.begin(), sizes.end());
    GroupStats s;
    s.files = sizes.size();
    // The start value sets the type of the running sum. A plain 64-bit zero would wrap for three
    // sizes of 2^63 - 1.
    s.bytes = std::accumulate(sizes.begin(), sizes.end(), ByteTotal{0});
    // With no sizes there is no position to read, and sizes[k - 1] below would run past the end.
    if (sizes.empty()) return s;
    for (std::size_t i = 0; i < kStatsPercents.size(); ++i) {
        // Starting at 1 makes percentile 0 the minimum. For 75 percent of two sizes the target is
        // 150: 1 * 100 is too small, 2 * 100 is enough, so the larger size is taken. Counting up
        // is slow but shares no arithmetic with the code under test.
        std::uint64_t k = 1;
        while (k * 100 < static_cast<std::uint64_t>(kStatsPercents[i]) * s.files) ++k;
        s.sizes[i] = sizes[k - 1];
    }
    return s;
}

struct SizesCase {
    const char* what;
    std::vector<std::uint64_t> sizes;
};

// A failing case is named, not dumped.
void PrintTo(const SizesCase& c, std::ostream* os) {
    *os << c.what << " (" << c.sizes.size() << " sizes)";
}

// n sizes drawn from a fixed seed by draw(engine).
template <class Draw>
std::vector<std::uint64_t> Generated(std::size_t n, unsigned seed, Draw draw) {
    // The standard fixes this engine's output, and the draws use plain integer operations instead
    // of library distributions, so a seed gives the same sizes on each platform.
    std::mt19937_64 engine(seed);
    std::vector<std::uint64_t> sizes(n);
    for (std::uint64_t& s : sizes) s = draw(engine);
    return sizes;
}

// Sizes spread over many orders of magnitude, as a real folder's are.
std::vector<std::uint64_t> Spread(std::size_t n, unsigned seed) {
    return Generated(n, seed, [](std::mt19937_64& e) {
        // Picks a bit width of 0 to 39 first, then a value below 2^bits: width 10 shifts by 54 and
        // leaves 0 to 1023. Width 0 is handled apart because shifting a 64-bit value by 64 is
        // undefined.
        const int bits = static_cast<int>(e() % 40);
        return bits == 0 ? std::uint64_t{0} : e() >> (64 - bits);
    });
}

class Percentiles : public ::testing::TestWithParam<SizesCase> {};

TEST_P(Percentiles, EqualThoseOfAFullSort) {
    // A copy, since ComputeGroupStats reorders the vector it is given and the parameter is needed
    // again below.
    std::vector<std::uint64_t> sizes = GetParam().sizes;
    const GroupStats expected = BySorting(sizes);
    const GroupStats got = ComputeGroupStats(sizes);
    EXPECT_EQ(got.files, expected.files);
    EXPECT_EQ(got.bytes, expected.bytes);
    for (std::size_t i = 0; i < kStatsPercents.size(); ++i)
        EXPECT_EQ(got.sizes[i], expected.sizes[i]) << "percentile " << kStatsPercents[i];
    // Reordered, but every size is still there.
    std::vector<std::uint64_t> before = GetParam().sizes;
    // Both sides are sorted because the order after the call is not promised; only a lost, doubled
    // or changed size makes them differ.
    std::sort(before.begin(), before.end());
    std::sort(sizes.begin(), sizes.end());
    EXPECT_TRUE(sizes == before);
}

// Counts next to 10, 100 and 1000 matter because p * n / 100 is whole at one and just above a
// whole number at the next. Ten percent of 10 sizes is rank 1, of 11 sizes it is 1.1 and so rank
// 2.
INSTANTIATE_TEST_SUITE_P(
    GroupStats, Percentiles,
    ::testing::Values(
        SizesCase{"OneFile", {42}}, SizesCase{"TwoFiles", {900, 7}},
        SizesCase{"TwoEqualFiles", {5, 5}}, SizesCase{"ZeroByteFiles", {0, 0, 0, 0, 0}},
        SizesCase{"ZeroBytesAmongOthers", {0, 3, 0, 1, 0, 2}},
        SizesCase{"ManyTies", Generated(1000, 1, [](auto& e) { return e() % 3; })},
        SizesCase{"SparseFilesOver4GiB",
                  {4 * kGiB + 1, 6 * kGiB, 2 * kGiB - 1, 4 * kGiB, 5 * kGiB, 4 * kGiB - 1,
                   1024 * kGiB, 0, 1}},
        SizesCase{"HundredSizes", Spread(100, 2)}, SizesCase{"HundredAndOneSizes", Spread(101, 3)},
        SizesCase{"NinetyNineSizes", Spread(99, 4)}, SizesCase{"TenSizes", Spread(10, 5)},
        SizesCase{"ElevenSizes", Spread(11, 6)}, SizesCase{"ThousandSizes", Spread(1000, 7)},
        SizesCase{"ThousandAndOneSizes", Spread(1001, 8)},
        SizesCase{"AlreadyAscending",
                  [] {
                      std::vector<std::uint64_t> v(257);
                      std::iota(v.begin(), v.end(), 0);
                      return v;
                  }()},
        SizesCase{"Descending",
                  [] {
                      std::vector<std::uint64_t> v(300);
                      // Filling from the back puts 300 first and 1 last.
                      std::iota(v.rbegin(), v.rend(), 1);
                      return v;
                  }()},
        SizesCase{"LargestSizes", {~std::uint64_t{0} / 2, 1, ~std::uint64_t{0} / 2 - 1}},
        // Their sum passes 2^64.
        SizesCase{"ThreeOfTheLargestFiles",
                  {~std::uint64_t{0} / 2, ~std::uint64_t{0} / 2, ~std::uint64_t{0} / 2}},
        SizesCase{"HundredThousandSizes", Spread(100000, 9)}),
    testsupport::NameFromWhat());

TEST(GroupStats, EveryBoundaryOfEveryPercentileUpToThreeHundredSizes) {
    // Every n crosses a rank boundary of some percentile; distinct sizes make a wrong rank show.
    for (std::size_t n = 1; n <= 300; ++n) {
        std::vector<std::uint64_t> sizes(n);
        // With the sizes 1 to n, the size at rank k is k itself, so a failure prints the wrong
        // rank directly.
        std::iota(sizes.begin(), sizes.end(), 1);
        // Seeding with n gives each length an order of its own that can be repeated when a case
        // fails.
        std::shuffle(sizes.begin(), sizes.end(), std::mt19937_64(n));
        const GroupStats expected = BySorting(sizes);
        const GroupStats got = ComputeGroupStats(sizes);
        for (std::size_t i = 0; i < kStatsPercents.size(); ++i)
            ASSERT_EQ(got.sizes[i], expected.sizes[i])
                << n << " sizes, percentile " << kStatsPercents[i];
    }
}

struct RankCase {
    const char* what;
    int percent;
    // Ranks count from 1, so a caller indexes with rank - 1. Rank 0 stands for an empty list and
    // must not be used as a position.
    std::uint64_t n, rank;
};

void PrintTo(const RankCase& c, std::ostream* os) {
    *os << c.what;
}

class Rank : public ::testing::TestWithParam<RankCase> {};

TEST_P(Rank, IsTheCeilingOfPTimesNOverAHundred) {
    EXPECT_EQ(NearestRank(GetParam().percent, GetParam().n), GetParam().rank);
}

// Fractions round up: 99 percent of 101 is 99.99 and gives 100, 25 percent of 99 is 24.75 and
// gives 25. Percentile 0 would come to 0 and is raised to 1 when there is something to rank. The
// five billion sizes check that neither the count nor its product with the percentage is cut to 32
// bits.
INSTANTIATE_TEST_SUITE_P(
    GroupStats, Rank,
    ::testing::Values(RankCase{"MinimumOfOne", 0, 1, 1}, RankCase{"MaximumOfOne", 100, 1, 1},
                      RankCase{"MinimumOfMany", 0, 1000, 1}, RankCase{"TenthOfTwo", 10, 2, 1},
                      RankCase{"MedianOfTwo", 50, 2, 1}, RankCase{"ThirdQuartileOfTwo", 75, 2, 2},
                      RankCase{"TenthOfHundred", 10, 100, 10},
                      RankCase{"NinetyNinthOfHundred", 99, 100, 99},
                      RankCase{"TenthOfHundredAndOne", 10, 101, 11},
                      RankCase{"MedianOfHundredAndOne", 50, 101, 51},
                      RankCase{"NinetyNinthOfHundredAndOne", 99, 101, 100},
                      RankCase{"TenthOfNinetyNine", 10, 99, 10},
                      RankCase{"FirstQuartileOfNinetyNine", 25, 99, 25},
                      RankCase{"NinetyNinthOfNinetyNine", 99, 99, 99},
                      RankCase{"MaximumOfAMillion", 100, 1000000, 1000000},
                      RankCase{"NinetyNinthOfFiveBillion", 99, 5000000000ull, 4950000000ull},
                      RankCase{"NothingToRank", 50, 0, 0}),
    testsupport::NameFromWhat());

TEST(GroupStats, NoSizesGiveNoFilesAndNoBytes) {
    std::vector<std::uint64_t> none;
    const GroupStats s = ComputeGroupStats(none);
    EXPECT_EQ(s.files, 0u);
    EXPECT_EQ(s.bytes, 0u);
    EXPECT_EQ(s.sizes, (std::array<std::uint64_t, 8>{}));
}

TEST(SizeHistogram, BinsArePowersOfTwoFromZeroBytesUp) {
    // Bin 0 holds zero bytes alone, and bin k holds 2^(k-1) to 2^k - 1. So 2, 3 and 3 share bin 2,
    // 4 and 7 share bin 3, 1023 is the top of bin 10 and 1024 opens bin 11. The list ends at the
    // largest size's bin, and the empty bins between stay in it.
    const std::vector<std::uint64_t> sizes = {0, 1, 2, 3, 4, 7, 8, 0, 1023, 1024, 3};
    const std::vector<SizeBin> bins = SizeHistogram(sizes);
    ASSERT_EQ(bins.size(), 12u);
    const std::vector<std::uint64_t> files = {2, 1, 3, 2, 1, 0, 0, 0, 0, 0, 1, 1};
    for (std::size_t k = 0; k < bins.size(); ++k) {
        EXPECT_EQ(bins[k].files, files[k]) << "bin " << k;
        // Bin 0 is set apart because the formula would shift by -1.
        EXPECT_EQ(bins[k].low, k == 0 ? 0 : std::uint64_t{1} << (k - 1)) << "bin " << k;
        EXPECT_EQ(bins[k].high, k == 0 ? 0 : (std::uint64_t{1} << k) - 1) << "bin " << k;
    }
    EXPECT_TRUE(SizeHistogram({}).empty());
}

TEST(SizeHistogram, TheLargestSizesFallInTheLastBin) {
    const std::vector<SizeBin> bins = SizeHistogram(std::vector<std::uint64_t>{~std::uint64_t{0}});
    // One bin for zero bytes and one for each of the 64 possible bit widths. The top bin's upper
    // end cannot come from 1 << 64, which is undefined, so that bin needs care of its own.
    ASSERT_EQ(bins.size(), 65u);
    EXPECT_EQ(bins[64].low, std::uint64_t{1} << 63);
    EXPECT_EQ(bins[64].high, ~std::uint64_t{0});
    EXPECT_EQ(bins[64].files, 1u);
    EXPECT_EQ(bins[63].files, 0u);
    EXPECT_EQ(bins[63].high, (std::uint64_t{1} << 63) - 1);
}

TEST(SizeHistogram, AgreesWithThePercentilesOfTheSameSizes) {
    std::vector<std::uint64_t> sizes = Spread(5000, 11);
    // Ensures at least one size that does not fit 32 bits, whatever the seed drew.
    sizes.push_back(6 * kGiB);
    const std::vector<SizeBin> bins = SizeHistogram(sizes);
    // This reorders sizes, which does no harm as the histogram is already built and its counts do
    // not depend on order.
    const GroupStats stats = ComputeGroupStats(sizes);
    std::uint64_t files = 0;
    for (const SizeBin& b : bins) files += b.files;
    EXPECT_EQ(files, stats.files);
    // The first bin that holds a file is the minimum's, the last bin is the maximum's, and as
    // many files fall at or below the median's bin as the median's rank says, at least.
    const auto firstFull =
        std::find_if(bins.begin(), bins.end(), [](const SizeBin& b) { return b.files > 0; });
    EXPECT_EQ(firstFull - bins.begin(), SizeBinIndex(stats.sizes.front()));
    EXPECT_EQ(static_cast<int>(bins.size()) - 1, SizeBinIndex(stats.sizes.back()));
    std::uint64_t upToMedian = 0;
    // Index 3 is the median's place among the percentiles, so this must move along if that list
    // changes. The sum can exceed the median's rank because larger sizes may share its bin.
    for (int k = 0; k <= SizeBinIndex(stats.sizes[3]); ++k) upToMedian += bins[k].files;
    EXPECT_GE(upToMedian, NearestRank(50, stats.files));
}

TEST(GroupStats, AGroupsSizesAreItsEntriesSizesInItsOrder) {
    // The first size is above 4 GiB and the second is zero, so a size cut to 32 bits or an entry
    // skipped for being empty would show.
    CMai a{0, 4 * kGiB + 3, false}, b{0, 0, false}, c{0, 17, false};
    CTarget group("txt", &a);
    group.entries.push_back(&b);
    group.entries.push_back(&c);
    EXPECT_EQ(GroupSizes(group), (std::vector<std::uint64_t>{4 * kGiB + 3, 0, 17}));
}

// Entries as the entry map packs them, some at addresses 8 does not divide: their sizes are
// read whole, and with no reference bound to a misaligned field (which the sanitized build
// reports).
TEST(GroupStats, TheSizesOfPackedEntriesAreRead) {
    CEntryMap map;
    std::vector<CMai*> made;
    std::vector<std::uint64_t> sizes;
    // Each path is one character longer than the last, so packed entries come to start at varying
    // offsets from a multiple of 8.
    for (int i = 0; i < 16; ++i) {
        sizes.push_back(4 * kGiB + static_cast<std::uint64_t>(i));
        made.push_back(
            map.Record("/d/" + std::string(static_cast<std::size_t>(i) + 1, 'f') + ".txt", 0,
                       sizes.back(), false));
    }
    // Checks the premise: if all entries happened to be aligned, the comparison below would pass
    // without testing a misaligned read.
    ASSERT_TRUE(std::any_of(made.begin(), made.end(), [](const CMai* m) {
        return reinterpret_cast<std::uintptr_t>(m) % alignof(std::uint64_t) != 0;
    })) << "no entry stands where an 8-byte field would be misaligned";
    CTarget group("txt", made[0]);
    // The constructor has already put the first entry into the group, so the rest start at the
    // second; otherwise its size would appear twice.
    group.entries.insert(group.entries.end(), made.begin() + 1, made.end());
    EXPECT_EQ(GroupSizes(group), sizes);
}

}  // namespace
