// Recent folders the settings file cannot hold.
#include <gtest/gtest.h>

#include <string>

#include "document/DocTestSupport.h"
#include "document/QuenlarkDoc.h"
#include "platform/MemoryProfile.h"

namespace {

// A recent folder whose text the profile cannot hold (a POSIX name may contain a line
// break) must not cost the entries written after it: loading stops at the first gap.
TEST(RecentFoldersStore, UnstorableRecentFolderDoesNotLoseTheNewerOnes) {
    MemoryProfile profile;
    {
        CQuenlarkDoc doc(profile, 1024);
        doc.AddRecentFolder("/old");
        doc.AddRecentFolder("/line\nbreak");
        doc.AddRecentFolder("/newest");
    }
    CQuenlarkDoc again(profile, 1024);
    ASSERT_FALSE(again.recentFolders.empty());
    EXPECT_EQ(again.recentFolders.front(), "/newest");
    EXPECT_EQ(again.recentFolders.back(), "/old");
}

}  // namespace
