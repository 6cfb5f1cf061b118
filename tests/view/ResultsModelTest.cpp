/*
 * Checks that a results model shows a group map's rows in the order SortedGroups gives, and that
 * its cell texts follow the size unit. The order test fills the model from a seeded random map,
 * compares the keys row by row, then sorts away and back to see whether the earlier order leaves a
 * trace. The text test builds three groups by hand, so each expected string can be worked out from
 * its count and size.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "document/GroupOrder.h"
#include "engine/GroupMap.h"
#include "engine/Keys.h"
#include "engine/Mai.h"
#include "view/ResultsModel.h"

namespace {

// A group map with keys that share long prefixes, differ only in letter case or length, and
// hold multibyte text, with many equal counts and sizes, so ties and the fallback are used.
struct Groups {
    CGroupMap map;
    // Owns the CMai objects, since each target gets only a raw pointer. Holding them by unique_ptr
    // keeps those pointers valid when the vector grows.
    std::vector<std::unique_ptr<CMai>> entries;

    explicit Groups(int n, unsigned seed) {
        std::mt19937 random(seed);
        const char* stems[] = {"longprefix", "LongPrefix", "a", "A",  "ab",       "b",
                               "日本語",     "日本",       "z", "Zz", "longprefi"};
        for (const std::string_view pseudo : {kNoExtKey, kFolderKey})
            Add(std::string(pseudo), random);
        for (int i = 0; i < n; ++i) {
            std::string key = stems[random() % std::size(stems)];
            // About half the keys get a suffix from 0 to 19, so 11 stems give at most 11 * 21 =
            // 231 different keys. Draws repeat, hence the Lookup before Add.
            if (random() % 2) key += std::to_string(random() % 20);
            if (!map.Lookup(key)) Add(key, random);
        }
    }
    void Add(const std::string& key, std::mt19937& random) {
        entries.push_back(std::make_unique<CMai>(0, 0, false));
        auto g = std::make_unique<CTarget>(key, entries.back().get());
        g->count = static_cast<std::int32_t>(random() % 4);
        // Sizes are 0, 2^33 or 2^34. Their low 32 bits are all zero, so a comparison cut to 32
        // bits would see only ties.
        g->size = (random() % 3) * (1ull << 33);
        map.Insert(std::move(g));
    }
};

std::vector<std::string> ShownKeys(const ResultsModel& m) {
    std::vector<std::string> keys;
    for (int r = 0; r < m.rowCount(); ++r) keys.push_back(m.Group(r)->key);
    return keys;
}

// keys with ASCII letters in lower case.
std::vector<std::string> Folded(std::vector<std::string> keys) {
    for (std::string& k : keys)
        for (char& c : k)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return keys;
}

}  // namespace

TEST(ResultsModelTest, EverySortMatchesTheGroupOrderIncludingTies) {
    for (unsigned seed : {1u, 2u, 3u}) {
        Groups groups(200, seed);
        ResultsModel model;
        for (int column = 0; column < kResultsColumnCount; ++column) {
            for (bool reversed : {false, true}) {
                model.Fill(groups.map, kUnitKilobytes, column, reversed);
                std::vector<std::string> expected;
                for (CTarget* g : SortedGroups(groups.map, column, reversed))
                    expected.push_back(g->key);
                // The failure text runs its digits together: 201 means column 2, not reversed,
                // seed 1.
                EXPECT_EQ(ShownKeys(model), expected) << column << reversed << seed;
                // Sorting again from another order gives the same rows: ties go by key, so
                // no order depends on the one the rows had before. (Only keys that differ in
                // letter case alone, which a count never makes, are equal for every column.)
                model.Sort((column + 1) % kResultsColumnCount, !reversed);
                model.Sort(column, reversed);
                EXPECT_EQ(Folded(ShownKeys(model)), Folded(expected)) << column << reversed << seed;
            }
        }
    }
}

TEST(ResultsModelTest, TextsFollowTheUnitAndThePseudoKeys) {
    CGroupMap map;
    CMai a(0, 0, true), b(0, 1229, false), c(0, 5814400, false);
    auto folder = std::make_unique<CTarget>(kFolderKey, &a);
    folder->count = 12;
    auto none = std::make_unique<CTarget>(kNoExtKey, &b);
    none->count = 3;
    none->size = 1229;
    auto txt = std::make_unique<CTarget>("txt", &c);
    txt->count = 1234;
    txt->size = 5814400;
    // Inserted in the reverse of the expected row order, so the rows can't match by insertion
    // order alone.
    map.Insert(std::move(txt));
    map.Insert(std::move(none));
    map.Insert(std::move(folder));
    ResultsModel model;
    // Attached before Fill, so the tester also watches the model's change signals; in Fatal mode a
    // broken model rule aborts the run.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.Fill(map, kUnitKilobytes, 0, false);
    ASSERT_EQ(model.rowCount(), 3);
    // 1229 / 1024 is 1.20 and 5814400 / 1024 is 5678.1.
    const char* expected[3][3] = {
        {"<フォルダ>", "12", ""}, {"<なし>", "3", "1.20KB"}, {"txt", "1,234", "5,678KB"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(model.Text(r, c), expected[r][c]) << r << c;
            EXPECT_EQ(model.data(model.index(r, c), Qt::DisplayRole).toString().toStdString(),
                      expected[r][c]);
        }
    EXPECT_EQ(model.data(model.index(0, 0), Qt::TextAlignmentRole).toInt() & Qt::AlignLeft,
              Qt::AlignLeft);
    EXPECT_EQ(model.data(model.index(0, 1), Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
              Qt::AlignRight);
    model.SetSizeUnit(kUnitAutomatic);
    // 5814400 / 1048576 is 5.54504, which rounding would show as 5.55; the expected text cuts the
    // digits off instead.
    EXPECT_EQ(model.Text(2, 2), "5.54MB");
    EXPECT_EQ(model.Text(0, 2), "");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString().toStdString(),
              "サイズ");
    // Unreversed, the count column puts the largest first: 1234 before 12 and 3.
    model.Sort(1, false);
    EXPECT_EQ(model.Text(0, 0), "txt");
    model.Clear();
    EXPECT_EQ(model.rowCount(), 0);
}
