/*
 * Checks the table that describes the columns of the results list: a column's title, its text for
 * the list and its cell for the comma-separated file. A cell case builds a CTarget from plain
 * figures and runs it through every entry of kResultsColumns, so the shown and the stored form of
 * one value are compared side by side. The size unit is passed along as a number, where 0 picks a
 * unit for each value and 1 to 4 stand for bytes, KB, MB and GB. Column orders are checked apart
 * from the cells, as lists that must name every column exactly once.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "document/ResultsColumns.h"
#include "engine/CoreTexts.h"
#include "engine/Keys.h"
#include "engine/Mai.h"
#include "engine/Target.h"
#include "support/CaseName.h"

namespace {

// One group's three cells in one unit and language: as the list shows them and as the results
// file holds them.
struct CellsCase {
    const char* what;
    // For ordinary files the key is the extension and is shown as it is. The keys for folders and
    // for files without extension are replaced by words of the chosen language, such as <Folder>
    // and <None>.
    std::string key;
    std::int32_t count;
    // In bytes. Hundredths are cut off, not rounded: 5814400 / 1048576 is about 5.54504, which
    // shows as 5.54MB and not 5.55MB.
    std::uint64_t size;
    std::int32_t unit;
    bool english;
    // Both arrays are indexed by column number, in the order extension, count, size.
    const char* texts[kResultsColumnCount];
    const char* csv[kResultsColumnCount];
};

class ResultsColumnCells : public testing::TestWithParam<CellsCase> {};

TEST_P(ResultsColumnCells, ShowAndStoreTheGroupsFigures) {
    const CellsCase& c = GetParam();
    CTarget group(c.key);
    group.count = c.count;
    group.size = c.size;
    const CoreTexts& texts = c.english ? CoreTexts::English() : CoreTexts::Japanese();
    for (int column = 0; column < kResultsColumnCount; ++column) {
        EXPECT_EQ(kResultsColumns[column].text(group, c.unit, texts), c.texts[column]) << column;
        // The string is not empty at the start because csv has to append to the row built so far;
        // assigning to it instead would lose "before," and fail the comparison.
        std::string cell = "before,";
        kResultsColumns[column].csv(cell, group, c.unit, texts);
        EXPECT_EQ(cell, std::string("before,") + c.csv[column]) << column;
    }
}

// Counts and sizes in a fixed unit are stored as bare numbers, so 5,678KB becomes 5678. With unit
// 0 the unit can differ from row to row, so it stays in the cell and the cell is quoted.
INSTANTIATE_TEST_SUITE_P(
    Table, ResultsColumnCells,
    testing::Values(CellsCase{"kilobytes",
                              "txt",
                              1234,
                              5814400,
                              2,
                              false,
                              {"txt", "1,234", "5,678KB"},
                              {"\"txt\"", "1234", "5678"}},
                    CellsCase{"automatic unit keeps the unit in a quoted cell",
                              "txt",
                              1234,
                              5814400,
                              0,
                              false,
                              {"txt", "1,234", "5.54MB"},
                              {"\"txt\"", "1234", "\"5.54MB\""}},
                    CellsCase{"bytes drop their separators",
                              "c",
                              12345678,
                              1234567,
                              1,
                              false,
                              {"c", "12,345,678", "1,234,567B"},
                              {"\"c\"", "12345678", "1234567"}},
                    CellsCase{"gigabytes keep their hundredths",
                              "iso",
                              1,
                              3ull << 29,
                              4,
                              false,
                              {"iso", "1", "1.50GB"},
                              {"\"iso\"", "1", "1.50"}},
                    CellsCase{"folders have no size even when their entries do",
                              std::string(kFolderKey),
                              12,
                              4096,
                              2,
                              false,
                              {"<フォルダ>", "12", ""},
                              {"\"<フォルダ>\"", "12", ""}},
                    CellsCase{"english folder group",
                              std::string(kFolderKey),
                              1234,
                              0,
                              2,
                              true,
                              {"<Folder>", "1,234", ""},
                              {"\"<Folder>\"", "1234", ""}},
                    CellsCase{"english files without extension",
                              std::string(kNoExtKey),
                              3,
                              1229,
                              2,
                              true,
                              {"<None>", "3", "1.20KB"},
                              {"\"<None>\"", "3", "1.20"}},
                    CellsCase{"a quote in the extension is doubled in the file only",
                              "a\"b",
                              1,
                              0,
                              3,
                              false,
                              {"a\"b", "1", "0.00MB"},
                              {"\"a\"\"b\"", "1", "0.00"}}),
    testsupport::NameFromWhat());

// Only the size title depends on the unit: 2 adds (KB) and 3 adds (MB). Unit 0 adds nothing,
// because the cells then carry their own units.
TEST(ResultsColumns, TitlesFollowTheLanguageAndTheUnit) {
    const CoreTexts& ja = CoreTexts::Japanese();
    const CoreTexts& en = CoreTexts::English();
    EXPECT_EQ(kResultsColumns[kExtensionColumn].title(2, ja), "拡張子");
    EXPECT_EQ(kResultsColumns[kCountColumn].title(2, ja), "数");
    EXPECT_EQ(kResultsColumns[kSizeColumn].title(2, ja), "サイズ(KB)");
    EXPECT_EQ(kResultsColumns[kSizeColumn].title(0, ja), "サイズ");
    EXPECT_EQ(kResultsColumns[kExtensionColumn].title(2, en), "Extension");
    EXPECT_EQ(kResultsColumns[kCountColumn].title(2, en), "Count");
    EXPECT_EQ(kResultsColumns[kSizeColumn].title(3, en), "Size (MB)");
}

struct OrderCase {
    const char* what;
    // A vector rather than a fixed array, so that lists that are too short or too long can be
    // tried as well.
    std::vector<int> order;
    bool valid;
};

class ResultsColumnOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(ResultsColumnOrder, NamesEveryColumnOnce) {
    EXPECT_EQ(IsResultsColumnOrder(GetParam().order), GetParam().valid);
}

// {0, 1, 1} has the right length and holds only valid numbers, so nothing but the repeat gives it
// away. {0, 1, 2, 0} names every column and must still be refused.
INSTANTIATE_TEST_SUITE_P(Table, ResultsColumnOrder,
                         testing::Values(OrderCase{"logical order", {0, 1, 2}, true},
                                         OrderCase{"moved columns", {2, 0, 1}, true},
                                         OrderCase{"a column twice", {0, 1, 1}, false},
                                         OrderCase{"a column past the last", {0, 1, 3}, false},
                                         OrderCase{"a negative column", {-1, 0, 1}, false},
                                         OrderCase{"a column missing", {0, 1}, false},
                                         OrderCase{"a column too many", {0, 1, 2, 0}, false}),
                         testsupport::NameFromWhat());

}  // namespace
