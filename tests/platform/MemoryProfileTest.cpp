/*
 * Checks that a MemoryProfile gives back its whole text after edits, comment lines included, and
 * that a refused write leaves it unchanged.
 */
#include <gtest/gtest.h>

#include "platform/MemoryProfile.h"

namespace {

TEST(MemoryProfileTest, StartsFromItsTextAndGivesBackTheWholeText) {
    MemoryProfile p("[A]\nx=1\n; note\n");
    ASSERT_TRUE(p.WriteProfileString("A", "y", "2"));
    ASSERT_TRUE(p.WriteProfileString("B", "z", " 3 "));
    // The LF input comes back with CRLF line ends, and quotes preserve outer spaces.
    EXPECT_EQ(p.Text(), "[A]\r\nx=1\r\n; note\r\ny=2\r\n[B]\r\nz=\" 3 \"\r\n");
    EXPECT_EQ(MemoryProfile().Text(), "");
}

TEST(MemoryProfileTest, RefusesOnlyWhatCannotBeStored) {
    MemoryProfile p("[A]\r\nx=1\r\n");
    EXPECT_FALSE(p.WriteProfileString("A", "k=", "1"));
    EXPECT_TRUE(p.DeleteProfileSection("Missing"));
    EXPECT_EQ(p.Text(), "[A]\r\nx=1\r\n");
}

}  // namespace
