// Times the size statistics of one group of a million files, as quenlark-count --stats
// computes them: the sizes gathered from the group's entries, the percentiles picked by
// selection, and the histogram; the full sort they replace is timed beside them, and so are
// the whole --stats lines of many groups.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cli/CountCommand.h"
#include "engine/CoreTexts.h"
#include "engine/GroupStats.h"
#include "engine/Mai.h"
#include "engine/Target.h"

namespace {

// Sizes spread over many orders of magnitude (0 bytes to a few GiB), from a fixed seed.
std::vector<std::uint64_t> SpreadSizes(std::size_t n) {
    std::mt19937_64 engine(20261220);
    std::vector<std::uint64_t> sizes(n);
    for (std::uint64_t& s : sizes) {
        const int bits = static_cast<int>(engine() % 34);
        s = bits == 0 ? 0 : engine() >> (64 - bits);
    }
    return sizes;
}

// A group of n file entries, allocated one by one and in shuffled order as a count leaves
// them, so that gathering their sizes walks scattered memory.
struct OneGroup {
    explicit OneGroup(std::size_t n) {
        const std::vector<std::uint64_t> sizes = SpreadSizes(n);
        for (std::uint64_t s : sizes) owned.push_back(std::make_unique<CMai>(0, s, false));
        std::vector<CMai*> order;
        for (const auto& e : owned) order.push_back(e.get());
        std::shuffle(order.begin(), order.end(), std::mt19937_64(7));
        group = std::make_unique<CTarget>("log", order.front());
        group->entries = order;
    }
    std::vector<std::unique_ptr<CMai>> owned;
    std::unique_ptr<CTarget> group;
};

void GroupStatsFromTheEntries(benchmark::State& state) {
    OneGroup g(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::uint64_t> sizes = GroupSizes(*g.group);
        benchmark::DoNotOptimize(ComputeGroupStats(sizes));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// What --stats adds to a count, in full: the lines of one group of a million files and of
// 100,000 groups of one file each.
void StatsLinesOfAMillionFilesAndManyGroups(benchmark::State& state) {
    OneGroup big(1000000);
    std::vector<std::unique_ptr<CMai>> small;
    std::vector<std::unique_ptr<CTarget>> groups;
    std::vector<CTarget*> order{big.group.get()};
    for (int i = 0; i < 100000; ++i) {
        small.push_back(std::make_unique<CMai>(0, static_cast<std::uint64_t>(i) * 13, false));
        groups.push_back(std::make_unique<CTarget>("e" + std::to_string(i), small.back().get()));
        order.push_back(groups.back().get());
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(CountCommand::StatsLines(order, CoreTexts::Japanese()));
}

void PercentilesBySelection(benchmark::State& state) {
    const std::vector<std::uint64_t> sizes = SpreadSizes(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::uint64_t> copy = sizes;
        benchmark::DoNotOptimize(ComputeGroupStats(copy));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void PercentilesByFullSort(benchmark::State& state) {
    const std::vector<std::uint64_t> sizes = SpreadSizes(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::uint64_t> copy = sizes;
        std::sort(copy.begin(), copy.end());
        std::uint64_t picked = 0;
        for (int p : kStatsPercents) picked += copy[NearestRank(p, copy.size()) - 1];
        benchmark::DoNotOptimize(picked);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Histogram(benchmark::State& state) {
    const std::vector<std::uint64_t> sizes = SpreadSizes(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(SizeHistogram(sizes));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(GroupStatsFromTheEntries)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(StatsLinesOfAMillionFilesAndManyGroups)->Unit(benchmark::kMillisecond);
BENCHMARK(PercentilesBySelection)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(PercentilesByFullSort)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(Histogram)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
