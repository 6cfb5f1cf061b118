// Counts added to earlier results: paths found again are updated where they stand and cost
// no new storage; new paths extend the folders already recorded.
#include <gtest/gtest.h>

#include "platform/MemoryDirSource.h"
#include "platform/PathRules.h"
#include "support/CountFixture.h"

// An entry's size and time are compared as copies: EXPECT_EQ binds its operands to references,
// and a reference to a field of the packed entry may be misaligned.
namespace {

class AddedCount : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int a = 0; a < 6; ++a)
            for (int f = 0; f < 5; ++f)
                src.AddFile("/t/a" + std::to_string(a) + "/f" + std::to_string(f) + ".txt",
                            static_cast<std::uint64_t>(a * 10 + f), 100);
        src.AddFile("/t/top.c", 7, 100);
    }
    ScanOptions Options(int threads) { return ScanOptions{&PathRules::Posix(), &src, threads}; }
    // A count added to run's results: the groups go first, as the document does.
    void Add(CountRun& run, const StringList& items, int threads) {
        run.groups.RemoveAll();
        run.Count(items, true, Options(threads));
    }

    MemoryDirSource src{PathRules::Posix()};
};

TEST_F(AddedCount, TheSameTreeAgainCostsNoStorageAndKeepsTheOrder) {
    for (int threads : {1, 6}) {
        CountRun run;
        run.Count({"/t"}, true, Options(threads));
        const auto order = run.Order();
        const std::size_t bytes = run.entries.NodeBytes();
        Add(run, {"/t"}, threads);
        Add(run, {"/t/a2", "/t"}, threads);
        EXPECT_EQ(run.Order(), order) << threads;
        EXPECT_EQ(run.entries.NodeBytes(), bytes) << threads;
        EXPECT_EQ(run.totals.count, 31);
    }
}

TEST_F(AddedCount, FoundAgainIsUpdatedWhereItStands) {
    CountRun run;
    run.Count({"/t/a1"}, true, Options(1));
    CMai* before = run.entries.Lookup("/t/a1/f3.txt");
    ASSERT_NE(before, nullptr);
    before->SetSizeText("kept");
    src.AddFile("/t/a1/f3.txt", 999, 200);  // changed on disk since
    Add(run, {"/t"}, 4);
    CMai* after = run.entries.Lookup("/t/a1/f3.txt");
    EXPECT_EQ(after, before);
    EXPECT_EQ(std::uint64_t{after->size}, 999u);
    EXPECT_EQ(std::int64_t{after->time}, 200);
    EXPECT_EQ(after->SizeText(), "kept");
    // The first count's entries keep their places; the rest follow in walking order.
    const auto order = run.Order();
    ASSERT_EQ(order.size(), 1u + 5 + 1 + 5 + 25 + 1);
    EXPECT_EQ(order[0], "/t/a1");
    EXPECT_EQ(order[1].substr(0, 7), "/t/a1/f");
    EXPECT_EQ(order[6], "/t");
}

TEST_F(AddedCount, NewPathsBelowAnEarlierItemHaveTheirFullKeys) {
    CountRun run;
    run.Count({"/t/a4"}, false, Options(1));
    src.AddFile("/t/a4/new/deep.md", 3);
    src.AddFile("/t/a4/new.log", 4);
    Add(run, {"/t"}, 3);
    for (const char* path : {"/t/a4/new", "/t/a4/new/deep.md", "/t/a4/new.log", "/t/top.c"})
        EXPECT_NE(run.entries.Lookup(path), nullptr) << path;
    EXPECT_EQ(run.Groups()["md"].members, (std::vector<std::string>{"/t/a4/new/deep.md"}));
    EXPECT_EQ(run.entries.GetCount(), 1u + 6 + 30 + 1 + 2 + 1);
}

TEST_F(AddedCount, ThreadCountDoesNotChangeAddedResults) {
    CountRun one;
    one.Count({"/t/a3", "/t/a0/f1.txt"}, true, Options(1));
    Add(one, {"/t", "/t/a5"}, 1);
    for (int threads : {2, 7}) {
        CountRun many;
        many.Count({"/t/a3", "/t/a0/f1.txt"}, true, Options(threads));
        Add(many, {"/t", "/t/a5"}, threads);
        EXPECT_EQ(many.Order(), one.Order()) << threads;
        EXPECT_EQ(many.Groups(), one.Groups()) << threads;
    }
}

}  // namespace
