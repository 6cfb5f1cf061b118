#include <gtest/gtest.h>

#include <string>

#include "document/DocTestSupport.h"
#include "document/QuenlarkDoc.h"
#include "platform/IniProfile.h"
#include "platform/TextCodec.h"

using docsupport::FakeFileSystem;

namespace {

constexpr int kScreen = 1024;
const std::string kPath = "/config/Quenlark.ini";

// What another owner and an earlier run left in the file.
const std::string kOtherOwners =
    "[Frame Section]\r\nWidth=640\r\n[Folder Section]\r\nSaikin00=/older\r\nSaikin01=/newer\r\n";

TEST(SettingsFile, AnExitWithAFileThatCannotBeReadLeavesItAsItWas) {
    FakeFileSystem fs;
    fs.files[kPath] = kOtherOwners;
    fs.unreadable = true;
    IniProfile profile(kPath, fs);
    ASSERT_TRUE(profile.Unreadable());
    {
        CQuenlarkDoc doc(profile, kScreen);
        EXPECT_TRUE(doc.recentFolders.empty());
        doc.AddRecentFolder("/counted");
        doc.SizeUnit = 3;
    }
    EXPECT_EQ(fs.writes, 0);
    EXPECT_EQ(fs.files[kPath], kOtherOwners);
    // The run kept what it would have saved.
    EXPECT_EQ(profile.GetProfileInt("Quenlark Section", "SizeUnit", 2), 3);
    EXPECT_EQ(profile.GetProfileString("Folder Section", "Saikin00", "-"), "/counted");
}

}  // namespace
