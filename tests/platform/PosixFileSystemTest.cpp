#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "TempFolder.h"
#include "platform/PosixFileSystem.h"

namespace {

// The real calls, with one of them made to fail the way a full disk, a folder that cannot be
// written or a refused rename fails.
class FailingFileSystem : public PosixFileSystem {
  public:
    enum class Step { None, Open, Write, Fsync, Close, Rename };

    Step failAt = Step::None;
    int failErrno = EIO;
    std::size_t writeBudget = static_cast<std::size_t>(-1);  // bytes written before ENOSPC
    std::size_t maxChunk = static_cast<std::size_t>(-1);     // the most one write() takes
    int interruptions = 0;                                   // write() calls that give EINTR
    int closes = 0;

  protected:
    int Open(const char* path, int flags, mode_t mode) override {
        if (failAt == Step::Open && (flags & O_CREAT)) return Fail();
        return PosixFileSystem::Open(path, flags, mode);
    }
    ssize_t Write(int fd, const void* buffer, std::size_t size) override {
        if (failAt == Step::Write) return Fail();
        if (interruptions > 0) {
            --interruptions;
            errno = EINTR;
            return -1;
        }
        if (writeBudget == 0) {
            errno = ENOSPC;
            return -1;
        }
        size = std::min({size, writeBudget, maxChunk});
        ssize_t n = PosixFileSystem::Write(fd, buffer, size);
        if (n > 0 && writeBudget != static_cast<std::size_t>(-1)) writeBudget -= n;
        return n;
    }
    int Fsync(int fd) override {
        return failAt == Step::Fsync ? Fail() : PosixFileSystem::Fsync(fd);
    }
    int Close(int fd) override {
        ++closes;
        if (failAt == Step::Close) {
            PosixFileSystem::Close(fd);
            return Fail();
        }
        return PosixFileSystem::Close(fd);
    }
    int Rename(const char* from, const char* to) override {
        return failAt == Step::Rename ? Fail() : PosixFileSystem::Rename(from, to);
    }

  private:
    int Fail() {
        errno = failErrno;
        return -1;
    }
};

TEST(PosixFileSystemTest, WritesReplacesAndReadsBackLeavingNoTemporaryFile) {
    TempFolder dir;
    PosixFileSystem fs;
    const std::string path = dir / "Quenlark.ini";
    EXPECT_EQ(fs.WriteFileAtomic(path, "first"), "");
    EXPECT_EQ(fs.WriteFileAtomic(path, std::string("second\0bytes", 12)), "");
    std::string out = "stale";
    ASSERT_TRUE(fs.ReadFile(path, out));
    EXPECT_EQ(out, std::string("second\0bytes", 12));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Quenlark.ini"});
    EXPECT_EQ(fs.WriteFileAtomic(path, ""), "");
    ASSERT_TRUE(fs.ReadFile(path, out));
    EXPECT_EQ(out, "");
}

TEST(PosixFileSystemTest, NewFileGetsMode0644LessTheUmask) {
    TempFolder dir;
    PosixFileSystem fs;
    mode_t old = ::umask(027);
    std::string result = fs.WriteFileAtomic(dir / "a.ini", "x");
    ::umask(old);
    ASSERT_EQ(result, "");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "a.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(PosixFileSystemTest, ReadingWhatIsNotThereOrNotAFileGivesFalseAndNothing) {
    TempFolder dir;
    PosixFileSystem fs;
    std::string out = "stale";
    EXPECT_FALSE(fs.ReadFile(dir / "missing.ini", out));
    EXPECT_EQ(out, "");
    out = "stale";
    EXPECT_FALSE(fs.ReadFile(dir.Path(), out));
    EXPECT_EQ(out, "");
}

TEST(PosixFileSystemTest, PartialAndInterruptedWritesStillWriteEverything) {
    TempFolder dir;
    FailingFileSystem fs;
    fs.maxChunk = 1000;
    fs.interruptions = 3;
    std::string data(5 * 1000 * 1000 + 7, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 31 + i / 977);
    ASSERT_EQ(fs.WriteFileAtomic(dir / "big", data), "");
    EXPECT_EQ(TempFolder::Read(dir / "big"), data);
}

struct FailureCase {
    const char* what;
    FailingFileSystem::Step step;
    int error;
    std::size_t writeBudget;
};

class PosixFileSystemFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(PosixFileSystemFailureTest, LeavesTheOldFileByteIdenticalAndNoTemporary) {
    const FailureCase& c = GetParam();
    TempFolder dir;
    const std::string path = dir / "Quenlark.ini";
    const std::string old = "[Quenlark Section]\r\nSaikinMax=8\r\n";
    TempFolder::Write(path, old);

    FailingFileSystem fs;
    fs.failAt = c.step;
    fs.failErrno = c.error;
    fs.writeBudget = c.writeBudget;
    std::string message = fs.WriteFileAtomic(path, std::string(100000, 'n'));

    EXPECT_NE(message.find(std::strerror(c.error)), std::string::npos) << c.what << ": " << message;
    EXPECT_EQ(TempFolder::Read(path), old) << c.what;
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Quenlark.ini"}) << c.what;
}

TEST_P(PosixFileSystemFailureTest, CreatesNoFileWhereThereWasNone) {
    const FailureCase& c = GetParam();
    TempFolder dir;
    FailingFileSystem fs;
    fs.failAt = c.step;
    fs.failErrno = c.error;
    fs.writeBudget = c.writeBudget;
    EXPECT_NE(fs.WriteFileAtomic(dir / "new.ini", std::string(100000, 'n')), "") << c.what;
    EXPECT_TRUE(dir.Names().empty()) << c.what;
}

using Step = FailingFileSystem::Step;
INSTANTIATE_TEST_SUITE_P(
    Cases, PosixFileSystemFailureTest,
    testing::Values(FailureCase{"full disk after some bytes", Step::None, ENOSPC, 4096},
                    FailureCase{"full disk at once", Step::None, ENOSPC, 0},
                    FailureCase{"folder cannot be written", Step::Open, EACCES, size_t(-1)},
                    FailureCase{"read-only file system", Step::Open, EROFS, size_t(-1)},
                    FailureCase{"write error", Step::Write, EIO, size_t(-1)},
                    FailureCase{"flush fails", Step::Fsync, EIO, size_t(-1)},
                    FailureCase{"close fails", Step::Close, EDQUOT, size_t(-1)},
                    FailureCase{"rename refused", Step::Rename, EPERM, size_t(-1)}));

TEST(PosixFileSystemTest, TheTemporaryIsClosedOnceWhenAWriteFails) {
    TempFolder dir;
    FailingFileSystem fs;
    fs.failAt = Step::Write;
    EXPECT_NE(fs.WriteFileAtomic(dir / "a", "data"), "");
    EXPECT_EQ(fs.closes, 1);
}

TEST(PosixFileSystemTest, MakesMissingFoldersAboveTheFile) {
    TempFolder dir;
    PosixFileSystem fs;
    const std::string path = dir / "config/quenlark/Quenlark.ini";
    ASSERT_EQ(fs.WriteFileAtomic(path, "x"), "");
    EXPECT_EQ(TempFolder::Read(path), "x");
}

TEST(PosixFileSystemTest, AFileInTheWayOfAFolderIsAClearFailure) {
    TempFolder dir;
    TempFolder::Write(dir / "plain", "not a folder");
    std::string message = FileSystem::Real().WriteFileAtomic(dir / "plain/sub/a.ini", "x");
    EXPECT_NE(message.find(std::strerror(ENOTDIR)), std::string::npos) << message;
    EXPECT_EQ(TempFolder::Read(dir / "plain"), "not a folder");
}

TEST(PosixFileSystemTest, RealIsOneSharedPosixStore) {
    EXPECT_EQ(&FileSystem::Real(), &FileSystem::Real());
    EXPECT_NE(dynamic_cast<PosixFileSystem*>(&FileSystem::Real()), nullptr);
}

}  // namespace
