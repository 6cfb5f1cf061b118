// The order of the results list: extension A to Z with the pseudo keys first, larger count
// first, larger size first; reversed negates; equal counts and sizes go A to Z by extension.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "document/GroupOrder.h"
#include "engine/Keys.h"
#include "engine/Mai.h"

namespace {

constexpr std::uint64_t kGiB = 1024ull * 1024 * 1024;

int Sign(int v) {
    return (v > 0) - (v < 0);
}

class GroupOrder : public ::testing::Test {
  protected:
    // A group under key with the given count and size, owned by the map.
    CTarget* Add(std::string_view key, std::int32_t count = 1, std::uint64_t size = 0) {
        CTarget* g = map.Insert(std::make_unique<CTarget>(key, &dummy));
        g->count = count;
        g->size = size;
        return g;
    }
    std::vector<std::string> Keys(int column, bool reversed,
                                  Encoding encoding = Encoding::Utf8) const {
        std::vector<std::string> keys;
        for (const CTarget* g : SortedGroups(map, column, reversed, encoding))
            keys.push_back(g->key);
        return keys;
    }

    static inline CMai dummy{0, 0, false};
    CGroupMap map;
};

TEST_F(GroupOrder, ExtensionColumnPutsThePseudoKeysFirst) {
    for (const char* key : {"txt", "  */2", "C", "a", "  */1", "B", "_x", "zip", "c2"}) Add(key);
    const std::vector<std::string> ascending = {
        std::string(kFolderKey), std::string(kNoExtKey), "_x", "a", "B", "C", "c2", "txt", "zip"};
    EXPECT_EQ(Keys(0, false), ascending);
    const std::vector<std::string> descending(ascending.rbegin(), ascending.rend());
    EXPECT_EQ(Keys(0, true), descending);
}

TEST_F(GroupOrder, ExtensionColumnComparesADoubleByteCharacterAsOneCode) {
    const std::string halfA = "\xb1", hiraganaA = "\x82\xa0", kataA = "\x83\x41";
    for (const std::string& key : {kataA, hiraganaA, std::string("z"), halfA}) Add(key);
    EXPECT_EQ(Keys(0, false, Encoding::Cp932),
              (std::vector<std::string>{"z", halfA, hiraganaA, kataA}));
}

TEST(CompareGroupsTest, ExtensionColumnIgnoresLetterCase) {
    CMai e(0, 0, false);
    struct Row {
        std::string a, b;
        int sign;
    };
    const Row rows[] = {
        {"TXT", "txt", 0},  {"jpg", "JPEG", 1}, {"jpeg", "jpg", -1},    {"_", "a", -1},
        {"_", "A", -1},     {"Z", "_", 1},      {"  */1", "  */2", -1}, {"  */2", "0", -1},
        {"  */1", "!", -1}, {"", "a", -1},      {"gz", "g", 1},
    };
    for (const Row& r : rows) {
        CTarget a(r.a, &e), b(r.b, &e);
        // Count and size must not matter for this column.
        a.count = 1;
        b.count = 100;
        b.size = 5 * kGiB;
        SCOPED_TRACE(r.a + " vs " + r.b);
        EXPECT_EQ(Sign(CompareGroups(a, b, 0, false)), r.sign);
        EXPECT_EQ(Sign(CompareGroups(b, a, 0, false)), -r.sign);
        EXPECT_EQ(Sign(CompareGroups(a, b, 0, true)), -r.sign);
    }
}

TEST(CompareGroupsTest, CountColumnPutsLargerCountsFirst) {
    CMai e(0, 0, false);
    CTarget many("a", &e), few("b", &e), same("c", &e);
    many.count = 5;
    few.count = 3;
    same.count = 5;
    // Sizes and keys must not matter for this column.
    few.size = 100;
    EXPECT_LT(CompareGroups(many, few, 1, false), 0);
    EXPECT_GT(CompareGroups(few, many, 1, false), 0);
    EXPECT_GT(CompareGroups(many, few, 1, true), 0);
    EXPECT_LT(CompareGroups(few, many, 1, true), 0);
    // Equal counts: "a" before "c", whichever way the column goes.
    for (bool reversed : {false, true}) {
        EXPECT_LT(CompareGroups(many, same, 1, reversed), 0) << reversed;
        EXPECT_GT(CompareGroups(same, many, 1, reversed), 0) << reversed;
    }

    // The widest difference a count can make does not overflow.
    many.count = std::numeric_limits<std::int32_t>::max();
    few.count = 0;
    EXPECT_LT(CompareGroups(many, few, 1, false), 0);
    EXPECT_GT(CompareGroups(few, many, 1, false), 0);
    EXPECT_GT(CompareGroups(many, few, 1, true), 0);
}

TEST(CompareGroupsTest, SizeColumnPutsLargerSizesFirstByTheFull64Bits) {
    CMai e(0, 0, false);
    struct Row {
        std::uint64_t larger, smaller;
    };
    const Row rows[] = {
        {2, 1},
        {1ull << 32, 1},  // the low halves alone would say 0 < 1
        {5 * kGiB, 4 * kGiB + 7},
        {(1ull << 63) + 1, 1ull << 63},
        {std::numeric_limits<std::uint64_t>::max(), 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.larger) + " vs " + std::to_string(r.smaller));
        // The smaller one has the larger count, so a count comparison would fail here.
        CTarget big("a", &e), small("b", &e);
        big.size = r.larger;
        small.size = r.smaller;
        small.count = 10;
        EXPECT_EQ(CompareGroups(big, small, 2, false), -1);
        EXPECT_EQ(CompareGroups(small, big, 2, false), 1);
        EXPECT_EQ(CompareGroups(big, small, 2, true), 1);
        EXPECT_EQ(CompareGroups(small, big, 2, true), -1);
        // Equal sizes: "a" before "b", whichever way the column goes.
        small.size = r.larger;
        EXPECT_EQ(CompareGroups(big, small, 2, false), -1);
        EXPECT_EQ(CompareGroups(big, small, 2, true), -1);
    }
}

TEST(CompareGroupsTest, OtherColumnsCompareEqual) {
    CMai e(0, 0, false);
    CTarget a("aaa", &e), b("zzz", &e);
    a.count = 1;
    b.count = 9;
    a.size = 1;
    b.size = 9 * kGiB;
    for (int column : {3, 4, -1, 99}) {
        EXPECT_EQ(CompareGroups(a, b, column, false), 0) << column;
        EXPECT_EQ(CompareGroups(a, b, column, true), 0) << column;
    }
}

TEST_F(GroupOrder, EqualCountsAndSizesGoAToZWhateverTheMapsOrder) {
    Add("t", 2, 10);
    Add("s", 5, 10);
    Add("u", 7, 20);
    Add("q", 5, 10);
    Add("r", 2, 30);
    Add("p", 2, 10);
    EXPECT_EQ(Keys(1, false), (std::vector<std::string>{"u", "q", "s", "p", "r", "t"}));
    EXPECT_EQ(Keys(1, true), (std::vector<std::string>{"p", "r", "t", "q", "s", "u"}));
    EXPECT_EQ(Keys(2, false), (std::vector<std::string>{"r", "u", "p", "q", "s", "t"}));
    EXPECT_EQ(Keys(2, true), (std::vector<std::string>{"p", "q", "s", "t", "u", "r"}));
    // A column that sorts nothing keeps the map's order.
    std::vector<std::string> mapOrder;
    map.ForEach([&mapOrder](std::string_view key, const CTarget*) { mapOrder.emplace_back(key); });
    EXPECT_EQ(Keys(3, false), mapOrder);
    EXPECT_EQ(Keys(3, true), mapOrder);
}

TEST_F(GroupOrder, KeysEqualButForLetterCaseKeepTheMapsOrder) {
    Add("Txt");
    Add("a");
    Add("TXT");
    Add("txt");
    EXPECT_EQ(Keys(0, false), (std::vector<std::string>{"a", "Txt", "TXT", "txt"}));
    EXPECT_EQ(Keys(0, true), (std::vector<std::string>{"Txt", "TXT", "txt", "a"}));
}

TEST_F(GroupOrder, EmptyMapGivesNoRows) {
    EXPECT_TRUE(SortedGroups(map, 0, false).empty());
    EXPECT_TRUE(SortedGroups(map, 2, true).empty());
}

}  // namespace
