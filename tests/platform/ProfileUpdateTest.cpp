/*
 * Exercises how ProfileUpdate brackets changes to a profile: construction begins an update, and
 * Finish, or else destruction, ends it. UpdateLog records those calls in order and lets a test
 * choose what EndUpdate returns or whether it throws, so whole sequences can be compared.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/MemoryProfile.h"
#include "platform/ProfileUpdate.h"

namespace {

// A profile in memory that logs its updates and ends them with a chosen result.
class UpdateLog : public MemoryProfile {
  public:
    void BeginUpdate() override { log.push_back("begin"); }
    bool EndUpdate() override {
        // The end is logged before the throw, so a test can still see that the call was made.
        log.push_back("end");
        if (throws) throw std::runtime_error("no memory");
        return result;
    }
    std::vector<std::string> log;
    bool result = true;
    bool throws = false;
};

using Log = std::vector<std::string>;

TEST(ProfileUpdateTest, EndsTheUpdateOnceAndKeepsItsResult) {
    UpdateLog profile;
    profile.result = false;
    {
        ProfileUpdate update(profile);
        EXPECT_EQ(profile.log, Log{"begin"});
        EXPECT_FALSE(update.Finish());
        // Flipping the result shows that the second Finish repeats the stored false instead of
        // asking the profile again.
        profile.result = true;
        EXPECT_FALSE(update.Finish());
    }
    EXPECT_EQ(profile.log, (Log{"begin", "end"}));
}

TEST(ProfileUpdateTest, AnUpdateNotFinishedEndsWhenItGoes) {
    UpdateLog profile;
    {
        ProfileUpdate outer(profile);
        { ProfileUpdate inner(profile); }
        EXPECT_EQ(profile.log, (Log{"begin", "begin", "end"}));
    }
    EXPECT_EQ(profile.log, (Log{"begin", "begin", "end", "end"}));
}

TEST(ProfileUpdateTest, AnEndThatThrowsOnTheWayOutIsSwallowed) {
    UpdateLog profile;
    profile.throws = true;
    // The inner braces make the destructor run inside the macro.
    EXPECT_NO_THROW({ ProfileUpdate update(profile); });
    EXPECT_EQ(profile.log, (Log{"begin", "end"}));
}

TEST(ProfileUpdateTest, AProfileWithoutUpdatesWritesAtOnce) {
    MemoryProfile profile;
    ProfileUpdate update(profile);
    EXPECT_TRUE(profile.WriteProfileString("S", "k", "v"));
    EXPECT_EQ(profile.Text(), "[S]\r\nk=v\r\n");
    EXPECT_TRUE(update.Finish());
}

}  // namespace
