// The device names Windows keeps in every folder: a write to one reaches the device.
#include <gtest/gtest.h>

#include "platform/WindowsNames.h"
#include "support/CaseName.h"

namespace {

// Checks how a device name is told from an ordinary file name, and how the last part is cut from a
// path. The first is a table of bare names with the expected answer, the second a few paths using
// either separator.
struct NameCase {
    const char* what;
    const char* name;
    bool device;
};

class DeviceNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(DeviceNameTest, IsToldFromAFileName) {
    EXPECT_EQ(winpaths::IsDeviceName(GetParam().name), GetParam().device) << GetParam().name;
}

// Case, trailing blanks or dots and everything from the first dot on make no difference:
// "Aux.tar.gz" counts as "Aux". What is left must match whole, so "console.txt" is a file. The
// superscript one is given as its UTF-8 bytes, C2 B9.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceNameTest,
    testing::Values(
        NameCase{"nul", "NUL", true}, NameCase{"lower case con", "con", true},
        NameCase{"with an extension", "nul.txt", true},
        NameCase{"two extensions", "Aux.tar.gz", true}, NameCase{"trailing blank", "PRN ", true},
        NameCase{"trailing dots", "lpt1..", true}, NameCase{"com9", "COM9", true},
        NameCase{"superscript one", "COM\xC2\xB9", true}, NameCase{"console input", "CONIN$", true},
        NameCase{"com0 is a file", "COM0", false}, NameCase{"com10 is a file", "COM10", false},
        NameCase{"longer word", "console.txt", false}, NameCase{"prefix only", "NU", false},
        NameCase{"device name later in the name", "my nul.txt", false},
        NameCase{"ordinary file", "Quenlark.ini", false}, NameCase{"empty", "", false}),
    testsupport::NameFromWhat());

TEST(LastComponentTest, CutsAtEitherSeparator) {
    EXPECT_EQ(winpaths::LastComponent("C:\\dir\\NUL"), "NUL");
    EXPECT_EQ(winpaths::LastComponent("C:/dir/a.txt"), "a.txt");
    EXPECT_EQ(winpaths::LastComponent("C:\\dir/mixed\\b"), "b");
    EXPECT_EQ(winpaths::LastComponent("name"), "name");
    // A path ending in a separator has an empty last part, which the table above expects to be no
    // device.
    EXPECT_EQ(winpaths::LastComponent("C:\\"), "");
}

}  // namespace
