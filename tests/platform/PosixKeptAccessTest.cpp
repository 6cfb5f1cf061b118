#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/PosixFileSystem.h"
#include "support/AsNobody.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"

namespace {

constexpr uid_t kNobody = 65534;
constexpr uid_t kOwner = 5001;  // a user of the group below, not this one
constexpr gid_t kGroup = 100;

// Who may do what with a file, as a test compares it before and after a save.
struct Access {
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    std::string acl;   // the raw system.posix_acl_access attribute, empty when none
    std::string note;  // the user.note attribute
    bool operator==(const Access&) const = default;
};

std::string Attribute(const std::string& path, const char* name) {
    char value[4096];
    const ssize_t n = ::lgetxattr(path.c_str(), name, value, sizeof value);
    return n < 0 ? std::string() : std::string(value, static_cast<std::size_t>(n));
}

Access AccessOf(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {};
    return {st.st_uid, st.st_gid, st.st_mode, Attribute(path, "system.posix_acl_access"),
            Attribute(path, "user.note")};
}

ino_t InodeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

bool Shell(const std::string& command) {
    return std::system((command + " 2>/dev/null").c_str()) == 0;
}

struct AclCase {
    const char* what;
    uid_t owner;         // of the file, who saves it too
    bool folderDefault;  // the folder has a default ACL the file was stripped of
};

class AclKeptTest : public testing::TestWithParam<AclCase> {};

// A save must not change who may read or write the file: a user the ACL lets in keeps access,
// the group gets no write that only the ACL's mask had, and other attributes stay.
TEST_P(AclKeptTest, ARewrittenFileKeepsItsAclAttributesOwnerAndBits) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give the file to another user";
    const AclCase& c = GetParam();
    TempFolder dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    const std::string path = dir / "Quenlark.ini";
    if (c.folderDefault && !Shell("setfacl -d -m u:5003:rwx '" + dir.Path() + "'"))
        GTEST_SKIP() << "setfacl is missing or this file system has no ACLs";
    TempFolder::Write(path, "[Frame Section]\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(::chown(path.c_str(), c.owner, c.owner), 0);
    if (c.folderDefault) {
        ASSERT_TRUE(Shell("setfacl -b '" + path + "'"));
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    } else if (!Shell("setfacl -m u:5002:rw '" + path + "'")) {
        GTEST_SKIP() << "setfacl is missing or this file system has no ACLs";
    }
    if (::lsetxattr(path.c_str(), "user.note", "kept", 4, 0) != 0)
        GTEST_SKIP() << "this file system has no user attributes: " << std::strerror(errno);
    const Access before = AccessOf(path);
    ASSERT_EQ(before.acl.empty(), c.folderDefault);

    const int status = AsUser(c.owner, c.owner, {}, [&] {
        const WriteFailure f =
            PosixFileSystem().WriteFileAtomic(path, "[Frame Section]\r\nA=1\r\n");
        return f.Failed() ? 1 : 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(TempFolder::Read(path), "[Frame Section]\r\nA=1\r\n");
    const Access after = AccessOf(path);
    EXPECT_EQ(after.owner, before.owner);
    EXPECT_EQ(after.group, before.group);
    EXPECT_EQ(after.mode, before.mode) << std::oct << after.mode << " was " << before.mode;
    EXPECT_TRUE(after.acl == before.acl) << "the ACL changed";
    EXPECT_EQ(after.note, "kept");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Quenlark.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    Files, AclKeptTest,
    testing::Values(AclCase{"root's file saved by root", 0, false},
                    AclCase{"nobody's file saved by nobody", kNobody, false},
                    AclCase{"a file without an ACL in a folder with a default ACL", 0, true}),
    testsupport::NameFromWhat{});

struct GroupSaveCase {
    const char* what;
    mode_t folderMode;
    mode_t fileMode;  // of kOwner's file in kGroup
    bool saved;       // false: the save must be refused, nothing changed
};

class GroupMemberSaveTest : public testing::TestWithParam<GroupSaveCase> {};

// A member of the file's group may write it but cannot give a new file its owner: the save
// must rewrite the file itself, which keeps owner, group and bits, or else not happen at all.
TEST_P(GroupMemberSaveTest, KeepsTheOwnerOrIsRefusedWhole) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can act as a member of another's group";
    const GroupSaveCase& c = GetParam();
    TempFolder dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), c.folderMode), 0);
    const std::string path = dir / "Quenlark.ini";
    TempFolder::Write(path, "[Frame Section]\r\nWidth=640\r\n");
    ASSERT_EQ(::chown(path.c_str(), kOwner, kGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), c.fileMode), 0);
    const Access before = AccessOf(path);
    const ino_t inode = InodeOf(path);

    const int status = AsUser(kNobody, kNobody, {kGroup}, [&] {
        PosixFileSystem fs;
        const WriteFailure check = fs.CheckTarget(path);
        const WriteFailure write = fs.WriteFileAtomic(path, "[Frame Section]\r\nWidth=800\r\n");
        if (check.Failed() != write.Failed()) return 1;
        if (write.Failed() != !c.saved) return 2;
        if (write.Failed() && write.kind != WriteFailure::Kind::KeepPermissions) return 3;
        return 0;
    });
    EXPECT_EQ(status, 0) << "1: the check beforehand did not foretell the save, 2: saved or "
                            "refused wrongly, 3: refused for another reason";
    EXPECT_TRUE(AccessOf(path) == before) << "owner, group or bits changed";
    EXPECT_EQ(InodeOf(path), inode);
    EXPECT_EQ(TempFolder::Read(path),
              c.saved ? "[Frame Section]\r\nWidth=800\r\n" : "[Frame Section]\r\nWidth=640\r\n");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Quenlark.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    Files, GroupMemberSaveTest,
    testing::Values(
        GroupSaveCase{"a file of the group in a folder anyone may write", 0777, 0660, true},
        GroupSaveCase{"a file of the group in a sticky folder anyone may write", 01777, 0660, true},
        GroupSaveCase{"a file the group may write but not read", 0777, 0620, false}),
    testsupport::NameFromWhat{});

// The real calls, except that the owner can never be given (as for anyone but root) and the
// rewrite in place fails as planned.
class InPlaceFileSystem : public PosixFileSystem {
  public:
    // What each pwrite() does in turn: a count of bytes it writes before stopping short, or -1
    // for ENOSPC; calls past the plan write in full.
    std::vector<int> plan;

  protected:
    int Fchown(int, uid_t, gid_t) override {
        errno = EPERM;
        return -1;
    }
    ssize_t Pwrite(int fd, const void* buffer, std::size_t size, off_t offset) override {
        if (calls_ >= plan.size()) return PosixFileSystem::Pwrite(fd, buffer, size, offset);
        const int step = plan[calls_++];
        if (step < 0) {
            errno = ENOSPC;
            return -1;
        }
        return PosixFileSystem::Pwrite(fd, buffer, std::min<std::size_t>(size, step), offset);
    }

  private:
    std::size_t calls_ = 0;
};

struct InPlaceCase {
    const char* what;
    std::vector<int> plan;
    const char* content;  // what the file holds after the save
    bool failed;
    bool copyKept;  // the old bytes are left beside the file, and the failure names them
};

class InPlaceWriteTest : public testing::TestWithParam<InPlaceCase> {};

TEST_P(InPlaceWriteTest, LeavesTheOldOrTheNewContentWhole) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file of another user";
    const InPlaceCase& c = GetParam();
    TempFolder dir;
    const std::string path = dir / "Quenlark.ini";
    const std::string old = "[Frame Section]\r\nWidth=640\r\n";
    TempFolder::Write(path, old);
    ASSERT_EQ(::chown(path.c_str(), kOwner, kGroup), 0);
    const ino_t inode = InodeOf(path);
    InPlaceFileSystem fs;
    fs.plan = c.plan;
    const WriteFailure f =
        fs.WriteFileAtomic(path, "[Frame Section]\r\nWidth=800\r\nHeight=600\r\n");
    EXPECT_EQ(f.Failed(), c.failed) << f.Sentence();
    EXPECT_EQ(InodeOf(path), inode);
    EXPECT_EQ(AccessOf(path).owner, kOwner);
    if (c.content) {
        EXPECT_EQ(TempFolder::Read(path), c.content);
    }
    const std::vector<std::string> names = dir.Names();
    if (c.copyKept) {
        ASSERT_EQ(names.size(), 2u);
        ASSERT_FALSE(f.kept.empty());
        EXPECT_EQ(TempFolder::Read(f.kept), old) << "the copy of the old bytes";
        EXPECT_NE(f.Sentence().find(f.kept), std::string::npos) << f.Sentence();
    } else {
        EXPECT_EQ(names, std::vector<std::string>{"Quenlark.ini"});
        EXPECT_EQ(f.kept, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plans, InPlaceWriteTest,
    testing::Values(
        InPlaceCase{"the rewrite succeeds",
                    {},
                    "[Frame Section]\r\nWidth=800\r\nHeight=600\r\n",
                    false,
                    false},
        InPlaceCase{"the rewrite stops after a few bytes and the old ones go back",
                    {5, -1},
                    "[Frame Section]\r\nWidth=640\r\n",
                    true,
                    false},
        InPlaceCase{
            "the rewrite and the putting back both stop", {5, -1, -1}, nullptr, true, true}),
    testsupport::NameFromWhat{});

}  // namespace
