/*
 * Pins down how the number box turns text into an int and how its text relates to its position. A
 * table of texts goes through the static ParseNumber; the other tests drive one box through
 * setNumber, setText and steps. The text may hold anything, while the position stays within the
 * range that is set first.
 */
#include <gtest/gtest.h>

#include <QString>

#include "dialogs/UpDownEdit.h"
#include "support/CaseName.h"

namespace {

struct ParseCase {
    const char* what;
    const char* text;
    bool ok;
    int value;
};

class DialogUpDownEditParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DialogUpDownEditParse, ReadsIntegersAsTheDialogDataExchangeDoes) {
    const ParseCase& c = GetParam();
    // A value that no row expects, so a failed parse that still writes to its output shows up. The
    // value column is ignored for rows with ok false.
    int value = -12345;
    EXPECT_EQ(UpDownEdit::ParseNumber(QString::fromUtf8(c.text), &value), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : -12345) << c.text;
}

// The smallest int is spelled as a subtraction because 2147483648 does not fit an int before the
// minus is applied.
INSTANTIATE_TEST_SUITE_P(
    Texts, DialogUpDownEditParse,
    ::testing::Values(
        ParseCase{"digit", "5", true, 5}, ParseCase{"blanks and tabs around", " \t5\t ", true, 5},
        ParseCase{"minus zero", "-0", true, 0}, ParseCase{"plus sign", "+16", true, 16},
        ParseCase{"negative", "-17", true, -17},
        ParseCase{"largest int", "2147483647", true, 2147483647},
        ParseCase{"smallest int", "-2147483648", true, -2147483647 - 1},
        ParseCase{"one above the largest", "2147483648", false, 0},
        ParseCase{"one below the smallest", "-2147483649", false, 0},
        ParseCase{"empty", "", false, 0}, ParseCase{"only blanks", "   ", false, 0},
        ParseCase{"only a minus", "-", false, 0},
        ParseCase{"blank after the sign", "+ 5", false, 0},
        ParseCase{"letter after digits", "5x", false, 0},
        ParseCase{"blank between digits", "1 2", false, 0},
        ParseCase{"hexadecimal", "0x10", false, 0}, ParseCase{"fullwidth digits", "１６", false, 0},
        ParseCase{"line end after digits", "5\n", false, 0}),
    testsupport::NameFromWhat());

TEST(DialogUpDownEdit, SetNumberShowsTheValueAndPullsThePositionIntoTheRange) {
    UpDownEdit box;
    box.setRange(0, 16);
    box.setNumber(20);
    EXPECT_EQ(box.text(), QStringLiteral("20")) << "shown as given; the dialog judges it";
    EXPECT_EQ(box.position(), 16);
    box.setNumber(-3);
    EXPECT_EQ(box.position(), 0);
    box.setText(QStringLiteral("7"));
    EXPECT_EQ(box.position(), 7);
    // The 7 came in through setText and so was never a written position; the fallback is the 0
    // that setNumber(-3) left after clamping.
    box.setText(QStringLiteral("junk"));
    EXPECT_EQ(box.position(), 0) << "a text that is no number leaves the last written position";
}

TEST(DialogUpDownEdit, StepsStopAtTheEndsAndLeaveTheTextAloneThere) {
    UpDownEdit box;
    box.setRange(0, 16);
    box.setNumber(15);
    box.stepBy(5);
    EXPECT_EQ(box.text(), QStringLiteral("16"));
    // The position falls back to the 16 that the last step wrote, so stepUp has nowhere to go, and
    // stepBy(-20) below gets 16 - 20 = -4 and stops at 0.
    box.setText(QStringLiteral("abc"));
    box.stepUp();
    EXPECT_EQ(box.text(), QStringLiteral("abc")) << "no step from the end, so nothing is written";
    box.stepBy(-20);
    EXPECT_EQ(box.text(), QStringLiteral("0"));
    box.setText(QStringLiteral(" 3"));
    box.stepDown();
    EXPECT_EQ(box.text(), QStringLiteral("2")) << "a number in range, blanks and all, is the start";
}

}  // namespace
