/*
 * Checks how many processors the program counts as usable, from the parsing of one quota text up
 * to the answer for the running process. The first table feeds cpu.max texts to the parser, the
 * second builds a tree of control groups in a temporary folder and looks for the tightest quota,
 * and the last test pins the process to a few processors and compares the count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/UsableProcessors.h"
#include "support/CaseName.h"
#include "support/PinnedProcessors.h"
#include "support/TempFolder.h"

namespace {

struct QuotaCase {
    const char* what;
    // The quota and then the period, in the same unit; "max" as the quota means no limit.
    const char* cpuMax;
    // 0 means that no limit could be derived, not that there are no processors.
    int processors;
};

class QuotaTest : public testing::TestWithParam<QuotaCase> {};

TEST_P(QuotaTest, GrantsWholeProcessorsRoundedUp) {
    // Rounds up: 150000 / 100000 is 1.5 and counts as 2, and 10000 / 100000 is 0.1 and counts as
    // 1, so a valid quota never ends as 0.
    EXPECT_EQ(ProcessorsOfQuota(GetParam().cpuMax), GetParam().processors);
}

INSTANTIATE_TEST_SUITE_P(
    UsableProcessors, QuotaTest,
    testing::Values(QuotaCase{"no limit", "max 100000\n", 0},
                    QuotaCase{"two processors exactly", "200000 100000\n", 2},
                    QuotaCase{"one and a half counts as two", "150000 100000\n", 2},
                    QuotaCase{"a tenth counts as one", "10000 100000\n", 1},
                    QuotaCase{"another period", "300000 50000", 6},
                    QuotaCase{"no newline at the end", "100000 100000", 1},
                    QuotaCase{"an empty file", "", 0}, QuotaCase{"one number", "100000\n", 0},
                    QuotaCase{"not numbers", "lots 100000\n", 0},
                    QuotaCase{"a zero period", "100000 0\n", 0},
                    QuotaCase{"a negative quota", "-1 100000\n", 0}),
    testsupport::NameFromWhat());

struct GroupCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // cpu.max below the root
    // Text in the format of /proc/self/cgroup. Only the line starting with "0::" names the group
    // in the unified hierarchy.
    const char* selfCgroup;
    int processors;
};

class CgroupQuotaTest : public testing::TestWithParam<GroupCase> {};

TEST_P(CgroupQuotaTest, TakesTheTightestQuotaOnTheWayUp) {
    TempFolder root;
    for (const auto& [folder, text] : GetParam().files) {
        // The folder has to exist first, since opening a file for writing does not create it.
        root.Folder(folder);
        TempFolder::Write(root / (folder + "/cpu.max"), text);
    }
    root.Folder("a/b/c");
    // With 1 processor granted at a and 4 at a/b, the result is 1: a group is bound by the limits
    // above it too.
    EXPECT_EQ(CgroupProcessorQuota(root.Path(), GetParam().selfCgroup), GetParam().processors);
}

// Without a "0::" line the answer is 0, even where the root or the named group has a quota.
INSTANTIATE_TEST_SUITE_P(
    UsableProcessors, CgroupQuotaTest,
    testing::Values(GroupCase{"no file anywhere", {}, "0::/a/b/c\n", 0},
                    GroupCase{"its own group", {{"a/b/c", "300000 100000\n"}}, "0::/a/b/c\n", 3},
                    GroupCase{"a group above it", {{"a", "250000 100000\n"}}, "0::/a/b/c\n", 3},
                    GroupCase{"the root of a container",
                              {{".", "200000 100000\n"}, {"a", "max 100000\n"}},
                              "0::/a/b/c\n",
                              2},
                    GroupCase{"the tighter of two",
                              {{"a", "100000 100000\n"}, {"a/b", "400000 100000\n"}},
                              "0::/a/b/c\n",
                              1},
                    GroupCase{"only unlimited groups",
                              {{"a/b/c", "max 100000\n"}, {"a", "max 100000\n"}},
                              "0::/a/b/c\n",
                              0},
                    GroupCase{"the unified line among the older hierarchies",
                              {{"a/b", "500000 100000\n"}},
                              "12:cpu,cpuacct:/x\n0::/a/b\n3:memory:/y\n",
                              5},
                    GroupCase{"the older hierarchies only",
                              {{"a/b", "500000 100000\n"}},
                              "12:cpu,cpuacct:/a/b\n",
                              0},
                    GroupCase{"the root group itself", {{".", "700000 100000\n"}}, "0::/\n", 7},
                    GroupCase{"an empty text", {{".", "700000 100000\n"}}, "", 0}),
    testsupport::NameFromWhat());

TEST(UsableProcessors, FollowsTheAffinityOfTheProcess) {
    const int available = PinnedProcessors::Available();
    ASSERT_GT(available, 0);
    // A quota of the control group may grant fewer processors than the affinity holds, and
    // then limits the pinned counts too.
    const int unpinned = UsableProcessors();
    EXPECT_GE(unpinned, 1);
    EXPECT_LE(unpinned, available);
    for (const int count : {1, 2, 3}) {
        // Pinning to more processors than the process may use cannot work, so small machines run
        // fewer rounds.
        if (count > available) break;
        PinnedProcessors pinned(count);
        ASSERT_TRUE(pinned.Ok());
        // If a quota allows 2 of 8 processors, pinning to 3 must still give 2.
        EXPECT_EQ(UsableProcessors(), std::min(count, unpinned)) << count << " pinned";
    }
}

}  // namespace
