// What the statistics window draws, worked out without Qt: the share bars (largest twenty and
// the rest), the axis labels of the size histogram, and bars and bins taken from the same groups.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "engine/Keys.h"
#include "engine/Mai.h"
#include "engine/ShareBars.h"
#include "engine/SizeBins.h"
#include "engine/StatsTable.h"
#include "engine/Target.h"
#include "support/CaseName.h"

namespace {

// Groups with entries of the given sizes, owning both.
class Groups {
  public:
    // The group is made from its first entry, which gives it its starting count and size; later
    // entries are added by hand to the list, the count and the sum. So {10, 20} ends as 2 files
    // and 30 bytes. The sizes must not be empty, or a null pointer is stored and returned.
    const CTarget* Add(std::string_view key, const std::vector<std::uint64_t>& sizes,
                       bool folders = false) {
        std::unique_ptr<CTarget> g;
        for (std::uint64_t s : sizes) {
            entries_.push_back(std::make_unique<CMai>(0, s, folders));
            CMai* e = entries_.back().get();
            if (!g) {
                g = std::make_unique<CTarget>(key, e);
                continue;
            }
            g->entries.push_back(e);
            ++g->count;
            g->size += s;
        }
        groups_.push_back(std::move(g));
        all_.push_back(groups_.back().get());
        return all_.back();
    }
    const std::vector<const CTarget*>& All() const { return all_; }

  private:
    // Groups point at entries and callers at groups, so both are held by unique_ptr: a growing
    // vector moves the pointers, not the objects. Declared first, the entries are destroyed after
    // the groups that refer to them.
    std::vector<std::unique_ptr<CMai>> entries_;
    std::vector<std::unique_ptr<CTarget>> groups_;
    std::vector<const CTarget*> all_;
};

// Reduces the bars to their keys in order, so one comparison checks both which groups are shown
// and their rank.
std::vector<std::string> KeysOf(const ShareBars& share) {
    std::vector<std::string> keys;
    for (const ShareBar& b : share.bars) keys.push_back(b.rest ? "*rest" : b.key);
    return keys;
}

}  // namespace

// The totals show that folders are left out: 30 + 30 + 502 + 28 = 590 bytes, and 2 + 1 + 3 + 4 =
// 10 files where the five folders would make 15. At 30 bytes each, c precedes txt though added
// later. The kNoExtKey group is last by size and first by count, so the two measures need
// different orders.
TEST(ShareBars, LargestFirstTiesInKeyOrderFoldersLeftOut) {
    Groups g;
    g.Add(std::string(kFolderKey), {0, 0, 0, 0, 0}, true);
    g.Add("txt", {10, 20});     // 30 bytes, 2 files
    g.Add("c", {30});           // 30 bytes, 1 file
    g.Add("png", {500, 1, 1});  // 502 bytes, 3 files
    g.Add(std::string(kNoExtKey), {7, 7, 7, 7});
    const ShareBars bySize = ShareBars::Make(g.All(), ShareMeasure::Size);
    EXPECT_EQ(KeysOf(bySize),
              (std::vector<std::string>{"png", "c", "txt", std::string(kNoExtKey)}));
    EXPECT_EQ(bySize.total, 590u);
    const ShareBars byCount = ShareBars::Make(g.All(), ShareMeasure::Count);
    EXPECT_EQ(KeysOf(byCount),
              (std::vector<std::string>{std::string(kNoExtKey), "png", "txt", "c"}));
    EXPECT_EQ(byCount.total, 10u);
}

struct TopCase {
    const char* what;
    int groups;
    std::size_t wantBars;
    std::size_t wantRestGroups;  // 0: no bar of the rest
};

class ShareBarsTop : public ::testing::TestWithParam<TopCase> {};

TEST_P(ShareBarsTop, TwentyBarsAndOneForTheRest) {
    const TopCase& c = GetParam();
    Groups g;
    // Group i holds one file of (i + 1) * 100 bytes: the later, the larger.
    for (int i = 0; i < c.groups; ++i)
        g.Add("e" + std::to_string(i), {100 * static_cast<std::uint64_t>(i + 1)});
    const ShareBars share = ShareBars::Make(g.All(), ShareMeasure::Size);
    ASSERT_EQ(share.bars.size(), c.wantBars);
    // The sum 100 + 200 + ... over the groups: 21 of them give 100 * 21 * 22 / 2 = 23100. The
    // 100ull makes the product 64 bits wide, as 100000 groups reach about 10^12 before the
    // halving.
    const std::uint64_t all = 100ull * static_cast<std::uint64_t>(c.groups) * (c.groups + 1) / 2;
    EXPECT_EQ(share.total, all);
    std::uint64_t sum = 0;
    for (const ShareBar& b : share.bars) sum += b.value;
    EXPECT_EQ(sum, all) << "the bars together are the whole";
    if (c.groups > 0) {
        EXPECT_EQ(share.bars.front().key, "e" + std::to_string(c.groups - 1));
    }
    // No groups means no bars, and back() may not be called on an empty vector, so emptiness is
    // tested first.
    const bool rest = !share.bars.empty() && share.bars.back().rest;
    EXPECT_EQ(rest, c.wantRestGroups > 0);
    if (rest) {
        EXPECT_EQ(share.bars.back().groups, c.wantRestGroups);
        // The rest is the smallest groups: e0 .. e(rest-1).
        const std::uint64_t n = c.wantRestGroups;
        // The same sum over the n smallest groups: 100 for 21 groups, where only e0 is left over.
        EXPECT_EQ(share.bars.back().value, 100 * n * (n + 1) / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, ShareBarsTop,
                         ::testing::Values(TopCase{"none", 0, 0, 0}, TopCase{"one", 1, 1, 0},
                                           TopCase{"twenty", 20, 20, 0},
                                           TopCase{"twentyOne", 21, 21, 1},
                                           TopCase{"hundredThousand", 100000, 21, 99980}),
                         testsupport::NameFromWhat());

struct PercentCase {
    const char* what;
    ByteTotal part, total;
    const char* want;
};

class SharePercent : public ::testing::TestWithParam<PercentCase> {};

TEST_P(SharePercent, OneDecimalCutNeverRounded) {
    const PercentCase& c = GetParam();
    EXPECT_EQ(ShareBars::PercentText(c.part, c.total), c.want);
}

// Cutting shows in 2 of 3, which rounding would make 66.7%, and in 999 of 1000000, 0.0999%, which
// would become 0.1%. A total of zero must give 0.0% without a division. In the larger cases a
// plain part * 1000 overflows: 9 * 10^18 does so in 64 bits, and a third of the largest ByteTotal
// even in that type.
INSTANTIATE_TEST_SUITE_P(
    Cases, SharePercent,
    ::testing::Values(PercentCase{"whole", 5, 5, "100.0%"}, PercentCase{"nothing", 0, 5, "0.0%"},
                      PercentCase{"emptyTotal", 0, 0, "0.0%"},
                      PercentCase{"twoThirdsCut", 2, 3, "66.6%"},
                      PercentCase{"justBelowATenth", 999, 1000000, "0.0%"},
                      PercentCase{"petabytes", 9'000'000'000'000'000'000ull,
                                  18'000'000'000'000'000'000ull, "50.0%"},
                      // Sums past 2^64, as three of the largest files make.
                      PercentCase{"pastSixtyFourBits", ByteTotal{0x7FFFFFFFFFFFFFFFull} * 2,
                                  ByteTotal{0x7FFFFFFFFFFFFFFFull} * 3, "66.6%"},
                      PercentCase{"largestSum", ~ByteTotal{0} / 3, ~ByteTotal{0}, "33.3%"}),
    testsupport::NameFromWhat());

struct EdgeCase {
    const char* what;
    int bin;
    const char* want;
};

class SizeBinEdges : public ::testing::TestWithParam<EdgeCase> {};

// Bin 0 is for empty files, and bin b from 1 on begins at 2^(b-1) bytes: bin 10 at 512B, bin 11 at
// 1024 bytes, told as 1KB.
TEST_P(SizeBinEdges, LowerEdgeInTheLargestWholeUnit) {
    EXPECT_EQ(SizeBins::EdgeText(GetParam().bin), GetParam().want);
}

// GB is the last unit, so bin 43 begins at 2^42 bytes, 4096GB. Number 65 asks for the upper edge
// of bin 64, 2^64 bytes or 2^34 GB, one more than 64 bits can hold.
INSTANTIATE_TEST_SUITE_P(
    Bins, SizeBinEdges,
    ::testing::Values(EdgeCase{"empty", 0, "0B"}, EdgeCase{"oneByte", 1, "1B"},
                      EdgeCase{"twoBytes", 2, "2B"}, EdgeCase{"halfKilobyte", 10, "512B"},
                      EdgeCase{"kilobyte", 11, "1KB"}, EdgeCase{"halfMegabyte", 20, "512KB"},
                      EdgeCase{"megabyte", 21, "1MB"}, EdgeCase{"gigabyte", 31, "1GB"},
                      EdgeCase{"beyondGigabytes", 43, "4096GB"},
                      EdgeCase{"topBinUpperEdge", 65, "17179869184GB"}),
    testsupport::NameFromWhat());

TEST(StatsTable, BarsAndBinsOfTheSameGroupsAgree) {
    // Sizes spread over every power of two up to 20 GiB, zero included, in seven groups, each
    // with one file of the largest size.
    std::mt19937_64 rng(7);
    Groups g;
    g.Add(std::string(kFolderKey), {0, 0, 0}, true);
    for (int k = 0; k < 7; ++k) {
        std::vector<std::uint64_t> sizes(50 + 30 * static_cast<std::size_t>(k));
        // About one size in five is set to zero. The others are drawn below 20 GiB and shifted
        // right by 0 to 35 bits, as a plain draw would give almost only sizes of gigabytes.
        for (std::uint64_t& s : sizes)
            s = rng() % 5 == 0 ? 0 : (rng() % (5ull << 32)) >> (rng() % 36);
        // The remainder above stays below 5 * 2^32, so this is the group's strict maximum. It lies
        // between 2^34 and 2^35, hence in bin 35.
        sizes.push_back(5ull << 32);
        g.Add("k" + std::to_string(k), sizes);
    }
    const StatsTable t = StatsTable::Make(g.All());
    const ShareBars share = ShareBars::Make(g.All(), ShareMeasure::Count);
    ASSERT_EQ(t.rows.size(), 8u);
    EXPECT_FALSE(t.rows[0].sized) << "folders have no sizes";
    // Six series, the groups the share bars rank first by size, each with one bin per power of
    // two.
    const ShareBars bySize = ShareBars::Make(g.All(), ShareMeasure::Size);
    // Fatal on a mismatch, as the loop uses s to index the size bars too. Seven groups have sizes,
    // so the smallest of them gets no series.
    ASSERT_EQ(t.series.size(), StatsTable::kMaxSeries);
    for (std::size_t s = 0; s < t.series.size(); ++s) {
        const StatsTable::Series& series = t.series[s];
        const StatsTable::Row& row = t.rows[series.row];
        EXPECT_EQ(series.group->key, bySize.bars[s].key);
        EXPECT_EQ(row.group, series.group);
        std::uint64_t files = 0;
        for (std::size_t b = 0; b < series.bins.size(); ++b) {
            files += series.bins[b].files;
            EXPECT_EQ(SizeBins::EdgeText(static_cast<int>(b)),
                      b == 0 ? "0B" : SizeBins::PowerText(static_cast<int>(b) - 1));
        }
        // The histogram counts what the count bar and the table count; its last bin holds the
        // maximum the table shows.
        EXPECT_EQ(files, static_cast<std::uint64_t>(row.count));
        // The series follow the ranking by size and these bars that by count, so the bar is found
        // by key, not by s.
        const auto bar = std::find_if(share.bars.begin(), share.bars.end(), [&](const ShareBar& b) {
            return b.key == series.group->key;
        });
        ASSERT_NE(bar, share.bars.end());
        EXPECT_EQ(bar->value, files);
        EXPECT_EQ(row.figures.back(), 5ull << 32);
        EXPECT_LE(series.bins.back().low, row.figures.back());
        EXPECT_GE(series.bins.back().high, row.figures.back());
        EXPECT_GT(series.bins.back().files, 0u);
    }
}
