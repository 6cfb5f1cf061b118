// Names between the UTF-16 units Windows gives and the UTF-8 the engine holds.
#include <gtest/gtest.h>

#include <string>

#include "platform/WideText.h"
#include "support/CaseName.h"

namespace {

// Checks the conversion between wide units and UTF-8 from a table whose rows must hold in both
// directions, so nothing may be lost on the way there or back. Bytes that are not UTF-8 are
// checked apart, through FromUtf8 alone.
struct WideCase {
    const char* what;
    std::wstring units;
    std::string utf8;
};

class WideTextTest : public testing::TestWithParam<WideCase> {};

TEST_P(WideTextTest, GoesToUtf8AndBackUnchanged) {
    const WideCase& c = GetParam();
    EXPECT_EQ(widetext::ToUtf8(c.units), c.utf8);
    EXPECT_EQ(widetext::FromUtf8(c.utf8), c.units);
}

// A pair joins into one character: 0xD83D gives 0x3D << 10 = 0xF400, 0xDE00 adds 0x200, and with
// 0x10000 that is U+1F600. A half without its partner is encoded by itself in three bytes, 0xD83D
// as ED A0 BD.
INSTANTIATE_TEST_SUITE_P(
    Cases, WideTextTest,
    testing::Values(
        WideCase{"ascii", L"readme.txt", "readme.txt"}, WideCase{"empty", L"", ""},
        WideCase{"two byte forms", std::wstring{0x00E9, 0x00DF}, "\xC3\xA9\xC3\x9F"},
        WideCase{"Japanese", std::wstring{0x8868, 0x30BD, 0x002E, 0x0074}, "表ソ.t"},
        WideCase{"a pair is one four byte character", std::wstring{0xD83D, 0xDE00}, "😀"},
        WideCase{"a lone high half keeps its own pattern", std::wstring{0x0061, 0xD83D, 0x0062},
                 "a\xED\xA0\xBD"
                 "b"},
        WideCase{"a lone low half at the end", std::wstring{0xDE00}, "\xED\xB8\x80"},
        WideCase{"two high halves do not pair", std::wstring{0xD83D, 0xD83D},
                 "\xED\xA0\xBD\xED\xA0\xBD"}),
    testsupport::NameFromWhat());

TEST(WideTextTest, BytesThatAreNotUtf8BecomeUnitsOfTheirOwnValue) {
    // The literal is split because a hex escape takes every hex digit after it, and b is one.
    EXPECT_EQ(widetext::FromUtf8("a\xFF\x83"
                                 "b"),
              (std::wstring{L'a', 0xFF, 0x83, L'b'}));
    // A sequence cut off by the end of the text is no character either.
    EXPECT_EQ(widetext::FromUtf8("\xE8\xA1"), (std::wstring{0xE8, 0xA1}));
}

}  // namespace
