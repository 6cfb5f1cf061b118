/*
 * Checks, as root, whether a save through a symbolic link reaches the link's target or is refused,
 * depending on the folder's mode and on who owns the folder and the link. Each case puts a secret
 * file in a private folder and a link to it in a shared one, then calls CheckTarget and
 * WriteFileAtomic on the link's path. Both results must match the outcome the case expects, and
 * the listings of the two folders must show no leftover files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/PosixFileSystem.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"

namespace {

constexpr uid_t kNobody = 65534;

// The names directly in folder, sorted.
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    // The iterator's order is unspecified, so the sort is what makes a comparison with a fixed
    // list reliable.
    std::sort(names.begin(), names.end());
    return names;
}

struct PlantedLinkCase {
    const char* what;
    mode_t folderMode;  // of the folder holding the link
    uid_t folderOwner;  // of that folder
    uid_t linkOwner;    // of the link, which points at root's private file
    bool followed;      // whether the kernel would follow it for root
};

class PlantedLinkTest : public testing::TestWithParam<PlantedLinkCase> {};

// Root saving to a name in a shared folder must not be steered into a private file by a link
// another user made there, just as root's own open through that link would be refused.
TEST_P(PlantedLinkTest, IsFollowedOnlyWhereTheKernelWouldFollowIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make links owned by another user";
    const PlantedLinkCase& c = GetParam();
    TempFolder dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    dir.Folder("private");
    ASSERT_EQ(::chmod((dir / "private").c_str(), 0700), 0);
    const std::string secret = dir / "private/secret.conf";
    TempFolder::Write(secret, "secret=1\n");
    ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
    dir.Folder("shared");
    const std::string shared = dir / "shared";
    ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
    const std::string link = dir / "shared/Quenlark.ini";
    dir.Link(secret, "shared/Quenlark.ini");
    // lchown changes the link itself; chown would follow it and hand root's secret file to
    // linkOwner, spoiling the case.
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);

    PosixFileSystem fs;
    const WriteFailure check = fs.CheckTarget(link);
    const WriteFailure write = fs.WriteFileAtomic(link, "[Frame Section]\r\n");
    struct stat st {};
    // stat would follow the link and report a regular file even with the link intact.
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link itself is never replaced";
    if (c.followed) {
        EXPECT_FALSE(check.Failed()) << check.Sentence();
        EXPECT_FALSE(write.Failed()) << write.Sentence();
        EXPECT_EQ(TempFolder::Read(secret), "[Frame Section]\r\n");
        EXPECT_EQ(fs.WrittenFile(link), secret);
    } else {
        for (const WriteFailure* f : {&check, &write}) {
            EXPECT_EQ(f->kind, WriteFailure::Kind::ReadOnly) << f->Sentence();
            EXPECT_EQ(f->error, EACCES);
            EXPECT_EQ(f->path, link);
        }
        EXPECT_EQ(TempFolder::Read(secret), "secret=1\n");
        EXPECT_EQ(fs.WrittenFile(link), link) << "the question names no file that is not written";
    }
    EXPECT_EQ(NamesIn(shared), std::vector<std::string>{"Quenlark.ini"});
    EXPECT_EQ(NamesIn(dir / "private"), std::vector<std::string>{"secret.conf"});
}

// Refusal takes three things at once: a sticky folder, write permission for others, and a link
// owned by neither root nor the folder's owner. The first case has them all (01777, folder owner
// 0, link owner 65534); each later one lacks one, as 01770 lacks the others' write bit.
INSTANTIATE_TEST_SUITE_P(
    Links, PlantedLinkTest,
    testing::Values(
        PlantedLinkCase{"another user's link in a sticky folder anyone may write", 01777, 0,
                        kNobody, false},
        PlantedLinkCase{"root's own link in a sticky folder anyone may write", 01777, 0, 0, true},
        PlantedLinkCase{"the folder owner's link in a sticky folder anyone may write", 01777,
                        kNobody, kNobody, true},
        PlantedLinkCase{"another user's link in a folder anyone may write, not sticky", 0777, 0,
                        kNobody, true},
        PlantedLinkCase{"another user's link in a sticky folder only its group may write", 01770, 0,
                        kNobody, true}),
    testsupport::NameFromWhat{});

}  // namespace
