// The stored size and place of a window, and the stored layout of a list's columns.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "document/ColumnLayout.h"
#include "document/WindowPlacement.h"
#include "platform/MemoryProfile.h"
#include "support/CaseName.h"

namespace {

// Size comes before position because the position's limit depends on the corrected size: with
// width 300 in a work area of 800, x may be at most 500, so 700 becomes 500. Where two limits
// conflict, the lower one wins: in the 150 by 100 area the width ends at the minimum 204 and not
// at 150, and x, whose upper limit would be -54, becomes 0.
TEST(WindowPlacement, CorrectsSizeThenPosition) {
    struct Case {
        int w, h, x, y, workW, workH;
        int ew, eh, ex, ey;
    } cases[] = {
        {234, 288, 64, 64, 800, 600, 234, 288, 64, 64},      // defaults fit
        {100, 50, 10, 10, 800, 600, 204, 122, 10, 10},       // below the minimum size
        {5000, 5000, 0, 0, 800, 600, 800, 600, 0, 0},        // as large as the work area
        {300, 200, -50, -9, 800, 600, 300, 200, 0, 0},       // off the top-left edge
        {300, 200, 700, 500, 800, 600, 300, 200, 500, 400},  // pushed back inside
        {300, 200, 10, 10, 150, 100, 204, 122, 0, 0},        // tiny work area: minimum and 0 win
    };
    for (const Case& c : cases) {
        WindowPlacement p{c.w, c.h, c.x, c.y};
        p.Correct(c.workW, c.workH, 204, 122);
        EXPECT_EQ(p.width, c.ew) << c.w;
        EXPECT_EQ(p.height, c.eh) << c.h;
        EXPECT_EQ(p.x, c.ex) << c.x;
        EXPECT_EQ(p.y, c.ey) << c.y;
    }
}

TEST(WindowPlacement, ReadsWhatIsStoredAndTakesTheRestFromTheDefaults) {
    // Without SizeH and IchiX, these two must come from the defaults, 288 and 64, each on its own
    // and not as a set.
    MemoryProfile profile("[W]\r\nSizeW=300\r\nIchiY=-5\r\n");
    const WindowPlacement defaults{234, 288, 64, 64};
    const WindowPlacement placed = WindowPlacement::Load(profile, "W", defaults, true);
    EXPECT_EQ(placed.width, 300);
    EXPECT_EQ(placed.height, 288);
    EXPECT_EQ(placed.x, 64);
    EXPECT_EQ(placed.y, -5) << "read as stored; Correct pulls it in";
    const WindowPlacement sized = WindowPlacement::Load(profile, "W", defaults, false);
    EXPECT_EQ(sized.y, 64) << "a window without a place of its own reads no IchiY";
}

TEST(WindowPlacement, WritesTheSizeAndOnlyWithItsPlaceThePosition) {
    MemoryProfile profile;
    WindowPlacement{410, 220, 7, 9}.Save(profile, "A", true);
    WindowPlacement{410, 220, 7, 9}.Save(profile, "B", false);
    EXPECT_EQ(profile.GetProfileInt("A", "SizeW", 0), 410);
    EXPECT_EQ(profile.GetProfileInt("A", "SizeH", 0), 220);
    EXPECT_EQ(profile.GetProfileInt("A", "IchiX", 0), 7);
    EXPECT_EQ(profile.GetProfileInt("A", "IchiY", 0), 9);
    EXPECT_EQ(profile.GetProfileInt("B", "SizeW", 0), 410);
    // An absent key gives the -1 passed here, so this shows that the 7 in the placement was not
    // written for B.
    EXPECT_EQ(profile.GetProfileInt("B", "IchiX", -1), -1);
}

constexpr int kWidths[5] = {80, 32, 160, 72, 96};
// This default order is not 0, 1, 2, 3, 4, so a reset that ignored the caller's defaults and
// counted up from 0 would show.
constexpr int kOrder[5] = {1, 0, 2, 3, 4};

struct LayoutCase {
    const char* what;
    const char* lines;  // the section's lines
    std::vector<int> widths;
    std::vector<int> order;
};

class ColumnLayoutLoad : public testing::TestWithParam<LayoutCase> {};

TEST_P(ColumnLayoutLoad, CorrectsWidthsAndResetsABadOrderWhole) {
    const LayoutCase& c = GetParam();
    MemoryProfile profile(std::string("[L]\r\n") + c.lines);
    const ColumnLayout layout = ColumnLayout::Load(profile, "L", kWidths, kOrder, 1000);
    EXPECT_EQ(layout.widths, c.widths);
    EXPECT_EQ(layout.order, c.order);
}

// Widths are corrected one by one, each into 16 to 1000, but one bad entry throws away the whole
// order, even good entries read before it: 4, 3, 5 goes back to 1, 0, 2, 3, 4. A missing entry
// counts with its default, so in the last case the 2 at the front collides with the default 2 in
// third place.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnLayoutLoad,
    testing::Values(
        LayoutCase{"no keys", "", {80, 32, 160, 72, 96}, {1, 0, 2, 3, 4}},
        LayoutCase{"every key good",
                   "CtlColWidth00=16\r\nCtlColWidth04=1000\r\nCtlColIndex00=4\r\n"
                   "CtlColIndex01=3\r\nCtlColIndex02=2\r\nCtlColIndex03=1\r\nCtlColIndex04=0\r\n",
                   {16, 32, 160, 72, 1000},
                   {4, 3, 2, 1, 0}},
        LayoutCase{"widths pulled into sixteen to the screen",
                   "CtlColWidth00=15\r\nCtlColWidth01=-3\r\nCtlColWidth02=1001\r\n",
                   {16, 16, 1000, 72, 96},
                   {1, 0, 2, 3, 4}},
        LayoutCase{"a repeated column resets the order",
                   "CtlColIndex00=0\r\nCtlColIndex01=0\r\n",
                   {80, 32, 160, 72, 96},
                   {1, 0, 2, 3, 4}},
        LayoutCase{"a column past the last resets the order",
                   "CtlColIndex00=4\r\nCtlColIndex01=3\r\nCtlColIndex02=5\r\n",
                   {80, 32, 160, 72, 96},
                   {1, 0, 2, 3, 4}},
        LayoutCase{"a default that repeats a stored column resets the order",
                   "CtlColIndex00=2\r\n",
                   {80, 32, 160, 72, 96},
                   {1, 0, 2, 3, 4}}),
    testsupport::NameFromWhat());

TEST(ColumnLayout, StopsReadingTheOrderAtItsFirstBadEntry) {
    class Counting : public MemoryProfile {
      public:
        using MemoryProfile::MemoryProfile;
        // Notes the key before passing the call on, so keys that the section lacks, such as
        // CtlColWidth00, are listed too.
        int GetProfileInt(std::string_view section, std::string_view key, int def) override {
            read += std::string(key) + " ";
            return MemoryProfile::GetProfileInt(section, key, def);
        }
        std::string read;
    } profile("[L]\r\nCtlColIndex00=0\r\nCtlColIndex01=9\r\n");
    // Spans of length two make a layout of two columns out of the five defaults, so at most two
    // widths and two order entries are asked for.
    ColumnLayout::Load(profile, "L", std::span(kWidths, 2), std::span(kOrder, 2), 1000);
    EXPECT_EQ(profile.read, "CtlColWidth00 CtlColWidth01 CtlColIndex00 CtlColIndex01 ");
}

TEST(ColumnLayout, WritesItsKeysInTheOrderAsked) {
    const ColumnLayout layout{{72, 48}, {1, 0}};
    // Each order gets a fresh profile, so no key has a place already and the text shows the order
    // of writing.
    MemoryProfile apart, together;
    layout.Save(apart, "L", ColumnLayout::Keys::WidthsThenOrder);
    layout.Save(together, "L", ColumnLayout::Keys::ColumnByColumn);
    EXPECT_EQ(apart.Text(),
              "[L]\r\nCtlColWidth00=72\r\nCtlColWidth01=48\r\nCtlColIndex00=1\r\n"
              "CtlColIndex01=0\r\n");
    // The same interleaving as in the document's own settings, where each CtlColWidth is followed
    // by the CtlColIndex of the same number.
    EXPECT_EQ(together.Text(),
              "[L]\r\nCtlColWidth00=72\r\nCtlColIndex00=1\r\nCtlColWidth01=48\r\n"
              "CtlColIndex01=0\r\n");
}

}  // namespace
