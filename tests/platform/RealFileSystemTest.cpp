// The file system the program writes through on the system it was built for (POSIX or
// Windows), over real temporary folders: what every save relies on, whichever layer does it.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/FileSystem.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"

namespace {

using Kind = WriteFailure::Kind;

FileSystem& Real() {
    return FileSystem::Real();
}

std::string ReadBack(const std::string& path) {
    std::string bytes;
    EXPECT_EQ(Real().ReadFile(path, bytes), FileSystem::ReadResult::Ok) << path;
    return bytes;
}

void MakeReadOnly(const std::string& path) {
    namespace fs = std::filesystem;
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

TEST(RealFileSystemTest, WritesReplacesAndReadsBackLeavingNoTemporaryFile) {
    TempFolder t;
    const std::string path = t / "Quenlark.ini";
    ASSERT_FALSE(Real().WriteFileAtomic(path, "first\r\n").Failed());
    EXPECT_EQ(ReadBack(path), "first\r\n");
    // Bytes of every value, the ones a text mode would change among them.
    const std::string second("\x83\x4e\r\n\n\x1a\0end", 9);
    ASSERT_FALSE(Real().WriteFileAtomic(path, second).Failed());
    EXPECT_EQ(ReadBack(path), second);
    EXPECT_EQ(t.Names(), (std::vector<std::string>{"Quenlark.ini"}));
}

TEST(RealFileSystemTest, TellsAMissingFileFromOneThatCannotBeRead) {
    TempFolder t;
    t.Folder("folder");
    std::string bytes = "left over";
    EXPECT_EQ(Real().ReadFile(t / "missing.ini", bytes), FileSystem::ReadResult::Missing);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(Real().ReadFile(t / "no/such/folder.ini", bytes), FileSystem::ReadResult::Missing);
    EXPECT_EQ(Real().ReadFile(t / "folder", bytes), FileSystem::ReadResult::Unreadable);
}

TEST(RealFileSystemTest, MakesTheFoldersAboveTheFile) {
    TempFolder t;
    const std::string path = t / "a/b/c/settings.ini";
    ASSERT_FALSE(Real().WriteFileAtomic(path, "x").Failed());
    EXPECT_EQ(ReadBack(path), "x");
}

TEST(RealFileSystemTest, AFileInTheWayOfAFolderIsSaidToBeOne) {
    TempFolder t;
    TempFolder::Write(t / "plain", "not a folder");
    const WriteFailure failure = Real().WriteFileAtomic(t / "plain/sub/a.ini", "x");
    EXPECT_TRUE(failure.Failed());
    EXPECT_EQ(failure.error, ENOTDIR) << failure.Sentence();
    EXPECT_EQ(TempFolder::Read(t / "plain"), "not a folder");
}

// The check beforehand must foretell what the write meets, so the window can say it while the
// user is there rather than failing silently at the end.
TEST(RealFileSystemTest, AFileInTheWayOfAFolderIsRefusedBeforehand) {
    TempFolder dir;
    TempFolder::Write(dir / "plain", "not a folder");
    for (const char* name : {"plain/a.ini", "plain/sub/a.ini"}) {
        const WriteFailure check = Real().CheckTarget(dir / name);
        EXPECT_EQ(check.kind, WriteFailure::Kind::CreateTemporary) << name;
        EXPECT_EQ(check.error, ENOTDIR) << name;
        EXPECT_TRUE(Real().WriteFileAtomic(dir / name, "x").Failed()) << name;
    }
}

TEST(RealFileSystemTest, APathLongerThanTheOldLimitOf260IsWrittenAndRead) {
    TempFolder t;
    std::string path = t.Path();
    while (path.size() < 400) path += "/a-folder-name-of-some-length";
    path += "/results.csv";
    ASSERT_FALSE(Real().WriteFileAtomic(path, "deep").Failed()) << path.size();
    EXPECT_EQ(ReadBack(path), "deep");
}

TEST(RealFileSystemTest, AReadOnlyFileIsRefusedAndKeepsItsBytes) {
    TempFolder t;
    const std::string path = t / "kept.csv";
    TempFolder::Write(path, "old");
    MakeReadOnly(path);
    EXPECT_EQ(Real().CheckTarget(path).kind, Kind::ReadOnly);
    const WriteFailure failure = Real().WriteFileAtomic(path, "new");
    EXPECT_EQ(failure.kind, Kind::ReadOnly);
    EXPECT_EQ(ReadBack(path), "old");
    EXPECT_EQ(t.Names(), (std::vector<std::string>{"kept.csv"}));
}

TEST(RealFileSystemTest, AFolderIsNeverReplaced) {
    TempFolder t;
    t.File("folder/inside.txt", 3);
    EXPECT_EQ(Real().CheckTarget(t / "folder").kind, Kind::NotAFile);
    EXPECT_EQ(Real().WriteFileAtomic(t / "folder", "x").kind, Kind::NotAFile);
    EXPECT_EQ(t.Names(), (std::vector<std::string>{"folder"}));
}

struct DeviceCase {
    const char* what;
    const char* name;
};

class DeviceNameWriteTest : public testing::TestWithParam<DeviceCase> {};

// On Windows a write to NUL or COM1 in any folder reaches the device: such a name is refused
// before anything is opened.
TEST_P(DeviceNameWriteTest, IsRefusedAndNothingIsMade) {
#ifndef _WIN32
    GTEST_SKIP() << "device names are ordinary file names outside Windows";
#else
    TempFolder t;
    const std::string path = t / GetParam().name;
    EXPECT_EQ(Real().CheckTarget(path).kind, Kind::NotAFile);
    EXPECT_EQ(Real().WriteFileAtomic(path, "x").kind, Kind::NotAFile);
    EXPECT_TRUE(t.Names().empty());
#endif
}

INSTANTIATE_TEST_SUITE_P(Cases, DeviceNameWriteTest,
                         testing::Values(DeviceCase{"nul", "NUL"},
                                         DeviceCase{"con with an extension", "con.csv"},
                                         DeviceCase{"a serial port", "COM1.ini"}),
                         testsupport::NameFromWhat());

}  // namespace
