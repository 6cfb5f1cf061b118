/*
 * Runs PosixFileSystem on real files in temporary folders and checks that a save either puts the
 * complete new bytes in place or leaves what was there, with no temporary file behind. Subclasses
 * override the protected system-call steps, so a save started through WriteFileAtomic passes
 * through them and meets an error, a short write or a target swapped at a chosen moment. A forced
 * error travels through errno into the WriteFailure the test reads. The tests then inspect the
 * disk with their own stat, lstat and readlink helpers. The umask belongs to the whole process, so
 * tests that change it restore it before asserting, and tests that need root skip themselves
 * otherwise.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/PosixFileSystem.h"
#include "support/AsNobody.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"

namespace {

// The real calls, with one of them made to fail the way a full disk, a folder that cannot be
// written or a refused rename fails.
class FailingFileSystem : public PosixFileSystem {
  public:
    // OpenToRead and Open both act inside Open(), told apart by the flags. None leaves the steps
    // real, so that writeBudget alone can cause the failure.
    enum class Step { None, OpenToRead, Read, Open, Chmod, Write, Fsync, Close, Rename };

    // Applies to each call of the chosen step, not just the first, so a retry fails too.
    Step failAt = Step::None;
    // What a test gets when it sets failAt alone.
    int failErrno = EIO;
    // The largest size_t stands for no limit, and Write() does not count it down.
    std::size_t writeBudget = static_cast<std::size_t>(-1);  // bytes written before ENOSPC
    std::size_t maxChunk = static_cast<std::size_t>(-1);     // the most one write() takes
    // Write() counts this down, so a writer that retries after EINTR gets through in the end.
    int interruptions = 0;                                   // write() calls that give EINTR
    // Counts calls that are made to fail as well.
    int closes = 0;

  protected:
    int Open(const char* path, int flags, mode_t mode) override {
        if (failAt == Step::Open && (flags & O_CREAT)) return Fail();
        // O_RDONLY has no bit of its own on Linux, where it is 0, so the access mode is masked out
        // and compared; testing for a set bit would never match.
        if (failAt == Step::OpenToRead && (flags & O_ACCMODE) == O_RDONLY) return Fail();
        return PosixFileSystem::Open(path, flags, mode);
    }
    ssize_t Read(int fd, void* buffer, std::size_t size) override {
        return failAt == Step::Read ? Fail() : PosixFileSystem::Read(fd, buffer, size);
    }
    // The order decides which error wins: a forced failure first, then interruptions, then the
    // used-up budget. With a budget of 4096 and a request of 100000, the first call writes 4096
    // bytes and the next gives ENOSPC, the way a disk fills up in the middle of a file.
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
        // Subtracts n and not size, because the real write may take less than asked. Since size
        // was cut to the budget, the subtraction cannot go below zero.
        if (n > 0 && writeBudget != static_cast<std::size_t>(-1)) writeBudget -= n;
        return n;
    }
    int Fsync(int fd) override {
        return failAt == Step::Fsync ? Fail() : PosixFileSystem::Fsync(fd);
    }
    int Close(int fd) override {
        ++closes;
        // The descriptor is really closed before the error is reported, so the test leaks none.
        // Fail() comes last so that the real close cannot overwrite its errno.
        if (failAt == Step::Close) {
            PosixFileSystem::Close(fd);
            return Fail();
        }
        return PosixFileSystem::Close(fd);
    }
    int Fchmod(int fd, mode_t mode) override {
        return failAt == Step::Chmod ? Fail() : PosixFileSystem::Fchmod(fd, mode);
    }
    int Rename(const char* from, const char* to) override {
        return failAt == Step::Rename ? Fail() : PosixFileSystem::Rename(from, to);
    }
    // Step::Rename blocks this call and the plain Rename() alike; otherwise a writer that falls
    // back from one to the other would succeed in the "rename refused" case.
    int RenameSwapping(const char* from, const char* to, bool exchange) override {
        return failAt == Step::Rename ? Fail()
                                      : PosixFileSystem::RenameSwapping(from, to, exchange);
    }

  private:
    // Reports an error as the system calls do, by errno and -1. The tests look for the strerror
    // text of this errno in the failure sentence.
    int Fail() {
        errno = failErrno;
        return -1;
    }
};

TEST(PosixFileSystemTest, WritesReplacesAndReadsBackLeavingNoTemporaryFile) {
    TempFolder dir;
    PosixFileSystem fs;
    const std::string path = dir / "Quenlark.ini";
    EXPECT_EQ(fs.WriteFileAtomic(path, "first").Sentence(), "");
    // The length is given because the text holds a NUL: 6 bytes, the NUL and 5 more make 12.
    // Without it the string would end after "second".
    EXPECT_EQ(fs.WriteFileAtomic(path, std::string("second\0bytes", 12)).Sentence(), "");
    // Starts with old content to show that ReadFile replaces the string and does not append to it.
    std::string out = "stale";
    ASSERT_EQ(fs.ReadFile(path, out), FileSystem::ReadResult::Ok);
    EXPECT_EQ(out, std::string("second\0bytes", 12));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Quenlark.ini"});
    EXPECT_EQ(fs.WriteFileAtomic(path, "").Sentence(), "");
    // An empty file is read as Ok with no bytes, which differs from a missing one.
    ASSERT_EQ(fs.ReadFile(path, out), FileSystem::ReadResult::Ok);
    EXPECT_EQ(out, "");
}

TEST(PosixFileSystemTest, NewFileUnderUmask027IsReadableByTheGroupOnly) {
    TempFolder dir;
    PosixFileSystem fs;
    // The mask is put back before the first assertion, because a failing ASSERT returns at once
    // and would leave 027 set for the tests that follow.
    mode_t old = ::umask(027);
    std::string result = fs.WriteFileAtomic(dir / "a.ini", "x").Sentence();
    ::umask(old);
    ASSERT_EQ(result, "");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "a.ini").c_str(), &st), 0);
    // 0666 without the bits of 027 is 0640: the group loses writing, others lose everything.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// The mode bits of what path names, links followed; -1 when it is not there.
int ModeOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return -1;
    // 07777 and not 0777, so that the set-group-ID bit of the 02640 case is seen.
    return static_cast<int>(st.st_mode & 07777);
}

// The text of the symbolic link at path, or "" when path is no link.
std::string LinkText(const std::string& path) {
    char buffer[4096];
    ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
    // readlink() adds no terminating NUL, so the length has to come from n.
    return n < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(n));
}

// The names in folder, sorted.
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        names.push_back(e.path().filename().string());
    }
    // A directory iterator gives names in no particular order, and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

// Sets the umask for the life of the object.
class ScopedUmask {
  public:
    // umask() returns the previous mask, so one call both sets the new one and saves the old one.
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }
    // A copy would restore the mask a second time, possibly after someone else had changed it.
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

  private:
    mode_t old_;
};

// A permission mode as a table row.
struct ModeCase {
    const char* what;
    // The umask in NewFileModeTest, the file's own mode in ExistingFileModeTest.
    mode_t mode;
};

class NewFileModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(NewFileModeTest, IsWhatTheUmaskLeavesOfReadAndWriteForAll) {
    TempFolder dir;
    PosixFileSystem fs;
    std::string result;
    {
        // The inner block ends the mask before the checks, so an early return from an ASSERT
        // cannot carry it further.
        ScopedUmask mask(GetParam().mode);
        result = fs.WriteFileAtomic(dir / "a.ini", "x").Sentence();
    }
    ASSERT_EQ(result, "");
    // With umask 022 this is 0644 and with 077 it is 0600. No execute bit is expected, even under
    // umask 000.
    EXPECT_EQ(ModeOf(dir / "a.ini"), static_cast<int>(0666 & ~GetParam().mode));
}

INSTANTIATE_TEST_SUITE_P(Umasks, NewFileModeTest,
                         testing::Values(ModeCase{"umask 000", 0}, ModeCase{"umask 002", 002},
                                         ModeCase{"umask 022", 022}, ModeCase{"umask 027", 027},
                                         ModeCase{"umask 077", 077}),
                         testsupport::NameFromWhat());

class ExistingFileModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(ExistingFileModeTest, IsKeptWhateverTheUmask) {
    TempFolder dir;
    const std::string path = dir / "Quenlark.ini";
    TempFolder::Write(path, "old");
    // chmod() is not subject to the umask, so the file has exactly the mode of the row.
    ASSERT_EQ(::chmod(path.c_str(), GetParam().mode), 0);
    PosixFileSystem fs;
    std::string result;
    {
        // This mask would cut 0666 down to 0644 if the new file's mode came from creating it
        // alone, so the 0666 row shows that the old mode is put back.
        ScopedUmask mask(022);
        result = fs.WriteFileAtomic(path, "new").Sentence();
    }
    ASSERT_EQ(result, "");
    EXPECT_EQ(ModeOf(path), static_cast<int>(GetParam().mode));
    EXPECT_EQ(TempFolder::Read(path), "new");
}

// A private file, a shared one, one only its owner may write, and one with the set-group-ID
// bit. (A file nobody may write is not replaced at all: see RefusedTargetTest.)
INSTANTIATE_TEST_SUITE_P(Modes, ExistingFileModeTest,
                         testing::Values(ModeCase{"mode 0600", 0600}, ModeCase{"mode 0666", 0666},
                                         ModeCase{"mode 0640", 0640}, ModeCase{"mode 0200", 0200},
                                         ModeCase{"mode 0751", 0751},
                                         ModeCase{"mode 02640", 02640}),
                         testsupport::NameFromWhat());

TEST(PosixFileSystemTest, RootKeepsTheOwnerAndGroupOfTheFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    TempFolder dir;
    const std::string path = dir / "Quenlark.ini";
    TempFolder::Write(path, "old");
    // A file newly made by root would belong to root, so finding these ids afterwards proves they
    // were carried over to the replacement.
    ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
    ASSERT_EQ(PosixFileSystem().WriteFileAtomic(path, "new").Sentence(), "");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
}

// The link and its target lie in different folders. A rename onto the link's own path would turn
// it into a plain file and leave the target old; listing both folders shows that no temporary
// stayed in either.
TEST(PosixFileSystemTest, ALinkIsKeptAndItsTargetWrittenWithItsMode) {
    TempFolder home;
    TempFolder dots;
    const std::string target = dots / "Quenlark.ini";
    TempFolder::Write(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    const std::string link = home / "Quenlark.ini";
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);

    ASSERT_EQ(PosixFileSystem().WriteFileAtomic(link, "new").Sentence(), "");
    EXPECT_EQ(LinkText(link), target);
    EXPECT_EQ(TempFolder::Read(target), "new");
    EXPECT_EQ(ModeOf(target), 0600);
    EXPECT_EQ(home.Names(), std::vector<std::string>{"Quenlark.ini"});
    EXPECT_EQ(dots.Names(), std::vector<std::string>{"Quenlark.ini"});
}

// Each link text counts from the folder that holds that link: ../b/second is taken from a and
// leads to b/second, and real.ini is taken from b. Resolving the second link from a would look for
// a/real.ini, which does not exist.
TEST(PosixFileSystemTest, AChainOfRelativeLinksLeadsToTheFileWritten) {
    TempFolder dir;
    ASSERT_EQ(::mkdir((dir / "a").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir / "b").c_str(), 0755), 0);
    TempFolder::Write(dir / "b/real.ini", "old");
    ASSERT_EQ(::chmod((dir / "b/real.ini").c_str(), 0640), 0);
    // a/Quenlark.ini -> ../b/second -> real.ini (relative to b)
    ASSERT_EQ(::symlink("real.ini", (dir / "b/second").c_str()), 0);
    ASSERT_EQ(::symlink("../b/second", (dir / "a/Quenlark.ini").c_str()), 0);

    ASSERT_EQ(PosixFileSystem().WriteFileAtomic(dir / "a/Quenlark.ini", "new").Sentence(), "");
    EXPECT_EQ(LinkText(dir / "a/Quenlark.ini"), "../b/second");
    EXPECT_EQ(LinkText(dir / "b/second"), "real.ini");
    EXPECT_EQ(TempFolder::Read(dir / "b/real.ini"), "new");
    EXPECT_EQ(ModeOf(dir / "b/real.ini"), 0640);
    std::vector<std::string> names = {"real.ini", "second"};
    EXPECT_EQ(NamesIn(dir / "b"), names);
}

// The folder later does not exist either, so the save has to make both folder and file. With no
// old mode to keep, umask 027 leaves 0640.
TEST(PosixFileSystemTest, ADanglingLinkGetsItsTargetMade) {
    TempFolder dir;
    ASSERT_EQ(::symlink("later/Quenlark.ini", (dir / "Quenlark.ini").c_str()), 0);
    std::string result;
    {
        ScopedUmask mask(027);
        result = PosixFileSystem().WriteFileAtomic(dir / "Quenlark.ini", "made").Sentence();
    }
    ASSERT_EQ(result, "");
    EXPECT_EQ(LinkText(dir / "Quenlark.ini"), "later/Quenlark.ini");
    EXPECT_EQ(TempFolder::Read(dir / "later/Quenlark.ini"), "made");
    EXPECT_EQ(ModeOf(dir / "later/Quenlark.ini"), 0640);
}

TEST(PosixFileSystemTest, ALoopOfLinksIsAClearFailureThatChangesNothing) {
    TempFolder dir;
    ASSERT_EQ(::symlink("b", (dir / "a").c_str()), 0);
    ASSERT_EQ(::symlink("a", (dir / "b").c_str()), 0);
    std::string message = PosixFileSystem().WriteFileAtomic(dir / "a", "x").Sentence();
    // The text of ELOOP shows that the loop itself was recognised and that following links came to
    // an end.
    EXPECT_NE(message.find(std::strerror(ELOOP)), std::string::npos) << message;
    EXPECT_EQ(LinkText(dir / "a"), "b");
    EXPECT_EQ(LinkText(dir / "b"), "a");
    std::vector<std::string> names = {"a", "b"};
    EXPECT_EQ(dir.Names(), names);
}

using ReadResult = FileSystem::ReadResult;

struct ReadCase {
    const char* what;
    const char* name;  // what is read, below a folder holding a file "file", a folder "folder",
                       // a pipe "pipe" and a dangling link "dangling"
    ReadResult result;
};

class PosixReadTest : public testing::TestWithParam<ReadCase> {};

// A name below a plain file counts as Missing, since nothing can exist there, while a folder or a
// pipe is present but gives no bytes. Opening a pipe without a writer normally blocks, so a reader
// that simply opened it would hang this test.
TEST_P(PosixReadTest, TellsWhatIsMissingFromWhatCannotBeRead) {
    const ReadCase& c = GetParam();
    TempFolder dir;
    TempFolder::Write(dir / "file", "bytes");
    ASSERT_EQ(::mkdir((dir / "folder").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("nowhere", (dir / "dangling").c_str()), 0);
    PosixFileSystem fs;
    std::string out = "stale";
    EXPECT_EQ(fs.ReadFile(dir / c.name, out), c.result) << c.what;
    // The stale text must be gone after a failure too, so a caller cannot mistake old content for
    // the file's.
    EXPECT_EQ(out, c.result == ReadResult::Ok ? "bytes" : "") << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PosixReadTest,
    testing::Values(ReadCase{"a file", "file", ReadResult::Ok},
                    ReadCase{"nothing there", "missing.ini", ReadResult::Missing},
                    ReadCase{"a missing folder", "nowhere/Quenlark.ini", ReadResult::Missing},
                    ReadCase{"a file in the way", "file/Quenlark.ini", ReadResult::Missing},
                    ReadCase{"a dangling link", "dangling", ReadResult::Missing},
                    ReadCase{"a folder", "folder", ReadResult::Unreadable},
                    ReadCase{"a pipe nobody writes", "pipe", ReadResult::Unreadable}),
    testsupport::NameFromWhat());

struct FailedReadCase {
    const char* what;
    FailingFileSystem::Step step;
    // Becomes failErrno, the errno the chosen step reports.
    int error;
};

class PosixFailedReadTest : public testing::TestWithParam<FailedReadCase> {};

// The file exists in each case, so the errors must not be taken for absence. Two rows fail on
// opening; the disk error comes after a successful open, from Read().
TEST_P(PosixFailedReadTest, OfAFileThatIsThereIsUnreadable) {
    const FailedReadCase& c = GetParam();
    TempFolder dir;
    TempFolder::Write(dir / "Quenlark.ini", "bytes");
    FailingFileSystem fs;
    fs.failAt = c.step;
    fs.failErrno = c.error;
    std::string out = "stale";
    EXPECT_EQ(fs.ReadFile(dir / "Quenlark.ini", out), ReadResult::Unreadable) << c.what;
    EXPECT_EQ(out, "") << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PosixFailedReadTest,
    testing::Values(
        FailedReadCase{"permission denied", FailingFileSystem::Step::OpenToRead, EACCES},
        FailedReadCase{"too many open files", FailingFileSystem::Step::OpenToRead, EMFILE},
        FailedReadCase{"disk error", FailingFileSystem::Step::Read, EIO}),
    testsupport::NameFromWhat());

TEST(PosixFileSystemTest, AFileOnlyItsOwnerMayWriteIsUnreadable) {
    // Permission bits do not stop root from reading, so the open would succeed.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads a file of mode 0200";
    TempFolder dir;
    TempFolder::Write(dir / "Quenlark.ini", "bytes");
    ASSERT_EQ(::chmod((dir / "Quenlark.ini").c_str(), 0200), 0);
    std::string out;
    EXPECT_EQ(PosixFileSystem().ReadFile(dir / "Quenlark.ini", out), ReadResult::Unreadable);
}

// With at most 1000 bytes a call, 5,000,007 bytes need at least 5001 successful writes, on top of
// the three interrupted ones. The writer has to go on from the byte where the last call stopped.
TEST(PosixFileSystemTest, PartialAndInterruptedWritesStillWriteEverything) {
    TempFolder dir;
    FailingFileSystem fs;
    fs.maxChunk = 1000;
    fs.interruptions = 3;
    std::string data(5 * 1000 * 1000 + 7, '\0');
    // The term i / 977 shifts the pattern, which would otherwise repeat every 256 bytes, so that a
    // piece written at the wrong offset is likely to show.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 31 + i / 977);
    ASSERT_EQ(fs.WriteFileAtomic(dir / "big", data).Sentence(), "");
    EXPECT_EQ(TempFolder::Read(dir / "big"), data);
}

struct FailureCase {
    const char* what;
    FailingFileSystem::Step step;
    // Serves twice: as the errno to force and as the error whose text is expected. In the
    // full-disk rows the step is None and Write() itself sets ENOSPC, so the value here has to
    // match it.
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
    // 100000 bytes are more than the budget of 4096, so that row runs out in the middle of the
    // data.
    std::string message = fs.WriteFileAtomic(path, std::string(100000, 'n')).Sentence();

    EXPECT_NE(message.find(std::strerror(c.error)), std::string::npos) << c.what << ": " << message;
    EXPECT_EQ(TempFolder::Read(path), old) << c.what;
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Quenlark.ini"}) << c.what;
}

// The same failures with no earlier file: neither the final name nor a temporary may appear.
TEST_P(PosixFileSystemFailureTest, CreatesNoFileWhereThereWasNone) {
    const FailureCase& c = GetParam();
    TempFolder dir;
    FailingFileSystem fs;
    fs.failAt = c.step;
    fs.failErrno = c.error;
    fs.writeBudget = c.writeBudget;
    EXPECT_NE(fs.WriteFileAtomic(dir / "new.ini", std::string(100000, 'n')).Sentence(), "")
        << c.what;
    EXPECT_TRUE(dir.Names().empty()) << c.what;
}

using Step = FailingFileSystem::Step;
// size_t(-1) switches the budget off, so those rows fail by their step alone. The rename row uses
// EPERM, while NoSwapTest uses EINVAL, for which the save is expected to go on with a plain
// rename.
INSTANTIATE_TEST_SUITE_P(
    Cases, PosixFileSystemFailureTest,
    testing::Values(FailureCase{"full disk after some bytes", Step::None, ENOSPC, 4096},
                    FailureCase{"full disk at once", Step::None, ENOSPC, 0},
                    FailureCase{"folder cannot be written", Step::Open, EACCES, size_t(-1)},
                    FailureCase{"read-only file system", Step::Open, EROFS, size_t(-1)},
                    FailureCase{"write error", Step::Write, EIO, size_t(-1)},
                    FailureCase{"flush fails", Step::Fsync, EIO, size_t(-1)},
                    FailureCase{"close fails", Step::Close, EDQUOT, size_t(-1)},
                    FailureCase{"rename refused", Step::Rename, EPERM, size_t(-1)}),
    testsupport::NameFromWhat());

// Keeping the old bytes counts for more than saving: if 0640 cannot be given to the new file, the
// save fails before anything is replaced. This stands outside the FailureCase table because a new
// file has no old mode to keep.
TEST(PosixFileSystemTest, AModeThatCannotBeKeptLeavesTheOldFile) {
    TempFolder dir;
    const std::string path = dir / "Quenlark.ini";
    TempFolder::Write(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    FailingFileSystem fs;
    fs.failAt = Step::Chmod;
    fs.failErrno = EPERM;
    std::string message = fs.WriteFileAtomic(path, "new").Sentence();
    EXPECT_NE(message.find(std::strerror(EPERM)), std::string::npos) << message;
    EXPECT_EQ(TempFolder::Read(path), "old");
    EXPECT_EQ(ModeOf(path), 0640);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Quenlark.ini"});
}

TEST(PosixFileSystemTest, TheTemporaryIsClosedOnceWhenAWriteFails) {
    TempFolder dir;
    FailingFileSystem fs;
    fs.failAt = Step::Write;
    EXPECT_NE(fs.WriteFileAtomic(dir / "a", "data").Sentence(), "");
    // A second close of the same number could hit a descriptor that has been reused since. The
    // counter covers the whole save, so any other Close() before the failure would show here as
    // well.
    EXPECT_EQ(fs.closes, 1);
}

TEST(PosixFileSystemTest, MakesMissingFoldersAboveTheFile) {
    TempFolder dir;
    PosixFileSystem fs;
    // Two levels are missing, so making just the last folder would not be enough.
    const std::string path = dir / "config/quenlark/Quenlark.ini";
    ASSERT_EQ(fs.WriteFileAtomic(path, "x").Sentence(), "");
    EXPECT_EQ(TempFolder::Read(path), "x");
}

// Reading below a plain file gives Missing, but writing there has to fail with ENOTDIR, and the
// file in the way must not be removed to make room.
TEST(PosixFileSystemTest, AFileInTheWayOfAFolderIsAClearFailure) {
    TempFolder dir;
    TempFolder::Write(dir / "plain", "not a folder");
    std::string message =
        FileSystem::Real().WriteFileAtomic(dir / "plain/sub/a.ini", "x").Sentence();
    EXPECT_NE(message.find(std::strerror(ENOTDIR)), std::string::npos) << message;
    EXPECT_EQ(TempFolder::Read(dir / "plain"), "not a folder");
}

// What a test needs to see that a thing was left alone: its kind, identity, mode and device.
struct Identity {
    mode_t mode = 0;
    // A file put in place by a rename has another inode, even when its mode and bytes are the
    // same.
    ino_t inode = 0;
    // Filled from st_rdev, the device a node stands for, not the one that holds it.
    dev_t device = 0;
    bool operator==(const Identity&) const = default;
};

Identity IdentityOf(const std::string& path) {
    struct stat st {};
    // lstat() looks at the thing itself and does not follow a link. A missing path gives all
    // zeros, which no existing thing matches, because its mode holds type bits.
    if (::lstat(path.c_str(), &st) != 0) return {};
    return {st.st_mode, st.st_ino, st.st_rdev};
}

// A listening socket bound at path, closed and left in place when the object goes.
class BoundSocket {
  public:
    explicit BoundSocket(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The path must fit together with its NUL, hence >= and not >. When it does not, bound_
        // stays false and the test stops at its check of Bound().
        if (path.size() >= sizeof address.sun_path) return;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        // bind() creates the socket file in the folder; no listen() is needed for that.
        bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    // Closing does not remove the file. If socket() failed, fd_ is -1, bind() fails too and this
    // close changes nothing.
    ~BoundSocket() { ::close(fd_); }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;
    bool Bound() const { return bound_; }

  private:
    int fd_;
    bool bound_ = false;
};

enum class Thing { Fifo, Socket, CharDevice, BlockDevice, Folder, ReadOnlyFile, NoWriteBitFile };

struct RefusedCase {
    const char* what;
    Thing thing;
    bool throughLink;  // the path written is a symbolic link to the thing
    WriteFailure::Kind kind;
};

// GoogleTest finds this by its name and prints the case with it, instead of the raw bytes of the
// struct.
void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.what;
}

class RefusedTargetTest : public testing::TestWithParam<RefusedCase> {};

// The two file modes lack write bits for everyone. The rows also run as root, whom the kernel
// would let write, so the refusal has to come from the mode and not from a failed call. Opening a
// FIFO for writing normally waits for a reader, so a writer that tried it would hang here.
TEST_P(RefusedTargetTest, IsNeitherReplacedNorOpenedAndTheSaveFails) {
    const RefusedCase& c = GetParam();
    TempFolder dir;
    const std::string thing = dir / "thing";
    // Declared outside the switch so that the socket stays open during the save.
    std::unique_ptr<BoundSocket> socket;
    switch (c.thing) {
        case Thing::Fifo:
            ASSERT_EQ(::mkfifo(thing.c_str(), 0666), 0);
            break;
        case Thing::Socket:
            socket = std::make_unique<BoundSocket>(thing);
            ASSERT_TRUE(socket->Bound());
            break;
        case Thing::CharDevice:
        case Thing::BlockDevice: {
            // Twins of /dev/null and /dev/loop0: made here, so nothing real is at stake.
            const mode_t type = c.thing == Thing::CharDevice ? S_IFCHR : S_IFBLK;
            const dev_t device = c.thing == Thing::CharDevice ? makedev(1, 3) : makedev(7, 0);
            // Making device nodes needs privileges. The skip leaves the test at once, before any
            // check.
            if (::mknod(thing.c_str(), type | 0666, device) != 0) {
                GTEST_SKIP() << "device nodes cannot be made here: " << std::strerror(errno);
            }
            break;
        }
        case Thing::Folder:
            ASSERT_EQ(::mkdir(thing.c_str(), 0777), 0);
            break;
        case Thing::ReadOnlyFile:
        case Thing::NoWriteBitFile:
            TempFolder::Write(thing, "kept bytes");
            // The mode is set after the bytes are written, because afterwards an ordinary user
            // could not write them.
            ASSERT_EQ(::chmod(thing.c_str(), c.thing == Thing::ReadOnlyFile ? 0444 : 0555), 0);
            break;
    }
    std::string path = thing;
    if (c.throughLink) {
        path = dir / "link";
        ASSERT_EQ(::symlink("thing", path.c_str()), 0);
    }
    // Taken after the link is made, so that the link belongs to the expected names.
    const std::vector<std::string> names = dir.Names();
    const Identity before = IdentityOf(thing);

    PosixFileSystem fs;
    // The check beforehand must give the same kind as the save, so a caller can rely on it to
    // refuse early.
    EXPECT_EQ(fs.CheckTarget(path).kind, c.kind);
    const WriteFailure failure = fs.WriteFileAtomic(path, "[Quenlark Section]\r\n");
    EXPECT_EQ(failure.kind, c.kind) << failure.Sentence();
    // Also for a link the failure names the thing it leads to, not dir/link.
    EXPECT_EQ(failure.path, thing);
    EXPECT_NE(failure.Sentence().find(thing), std::string::npos) << failure.Sentence();
    EXPECT_TRUE(IdentityOf(thing) == before) << "the thing was replaced";
    EXPECT_EQ(dir.Names(), names) << "a temporary file was left";
    if (c.thing == Thing::ReadOnlyFile || c.thing == Thing::NoWriteBitFile) {
        EXPECT_EQ(TempFolder::Read(thing), "kept bytes");
    }
    if (c.throughLink) {
        EXPECT_EQ(LinkText(path), "thing");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedTargetTest,
    testing::Values(
        RefusedCase{"a FIFO", Thing::Fifo, false, WriteFailure::Kind::NotAFile},
        RefusedCase{"a link to a FIFO", Thing::Fifo, true, WriteFailure::Kind::NotAFile},
        RefusedCase{"a socket", Thing::Socket, false, WriteFailure::Kind::NotAFile},
        RefusedCase{"a character device", Thing::CharDevice, false, WriteFailure::Kind::NotAFile},
        RefusedCase{"a link to a character device", Thing::CharDevice, true,
                    WriteFailure::Kind::NotAFile},
        RefusedCase{"a block device", Thing::BlockDevice, false, WriteFailure::Kind::NotAFile},
        RefusedCase{"a folder", Thing::Folder, false, WriteFailure::Kind::NotAFile},
        RefusedCase{"a file of mode 0444", Thing::ReadOnlyFile, false,
                    WriteFailure::Kind::ReadOnly},
        RefusedCase{"a link to a file of mode 0444", Thing::ReadOnlyFile, true,
                    WriteFailure::Kind::ReadOnly},
        RefusedCase{"a file of mode 0555", Thing::NoWriteBitFile, false,
                    WriteFailure::Kind::ReadOnly}),
    testsupport::NameFromWhat());

// Missing files, dangling links and missing folders pass the check because a save creates what is
// needed, as the tests above show.
TEST(PosixFileSystemTest, WhatMayBeWrittenIsNotRefusedBeforehand) {
    TempFolder dir;
    TempFolder::Write(dir / "file", "x");
    ASSERT_EQ(::symlink("nowhere", (dir / "dangling").c_str()), 0);
    PosixFileSystem fs;
    EXPECT_FALSE(fs.CheckTarget(dir / "file").Failed());
    EXPECT_FALSE(fs.CheckTarget(dir / "missing.txt").Failed());
    EXPECT_FALSE(fs.CheckTarget(dir / "dangling").Failed());
    EXPECT_FALSE(fs.CheckTarget(dir / "new/folder/file").Failed());
}

// The real calls, with a file that takes another's place while the bytes are written.
class SwappingFileSystem : public PosixFileSystem {
  public:
    std::string swap;  // made a FIFO once the temporary file is flushed
  protected:
    int Fsync(int fd) override {
        // Acts once: swap is cleared, so a later flush in the same save leaves the path alone.
        if (!swap.empty()) {
            ::unlink(swap.c_str());
            ::mkfifo(swap.c_str(), 0644);
            swap.clear();
        }
        return PosixFileSystem::Fsync(fd);
    }
};

TEST(PosixFileSystemTest, AFifoThatTookTheFilesPlaceMeanwhileIsNotReplaced) {
    TempFolder dir;
    const std::string path = dir / "results.txt";
    TempFolder::Write(path, "old");
    SwappingFileSystem fs;
    fs.swap = path;
    // When the save began, results.txt was a regular file, so a check made then is out of date.
    // The path has to be looked at again after the flush.
    EXPECT_EQ(fs.WriteFileAtomic(path, "new").kind, WriteFailure::Kind::NotAFile);
    EXPECT_TRUE(S_ISFIFO(IdentityOf(path).mode));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"results.txt"});
}

// The real calls, with a pipe put in the file's place just after the writer last looked at it,
// the moment a look followed by a rename leaves open.
class LateFifoFileSystem : public PosixFileSystem {
  public:
    std::string target;       // made a pipe after the first look once the bytes are flushed
    bool cannotSwap = false;  // renameat2's flags fail as on a file system without them

  protected:
    int Fsync(int fd) override {
        // Arms the trap on a flush, so looks taken before the bytes are written pass unharmed.
        // With an empty target it stays off, which is how NoSwapTest uses the class.
        armed_ = !target.empty();
        return PosixFileSystem::Fsync(fd);
    }
    int Lstat(const char* path, struct stat* st) override {
        // The look is taken before the swap, so the caller is told of the old regular file while a
        // pipe already stands there. Disarming first lets the next look see the pipe. The path
        // must be spelled exactly like target for this to happen.
        const int result = PosixFileSystem::Lstat(path, st);
        if (armed_ && path == target) {
            armed_ = false;
            ::unlink(path);
            ::mkfifo(path, 0644);
        }
        return result;
    }
    int RenameSwapping(const char* from, const char* to, bool exchange) override {
        if (cannotSwap) {
            // EINVAL is what renameat2() gives when the file system does not support the flag.
            errno = EINVAL;
            return -1;
        }
        return PosixFileSystem::RenameSwapping(from, to, exchange);
    }

  private:
    bool armed_ = false;
};

// No look beforehand can catch this, however late it is taken. An exchanging rename leaves the
// displaced pipe reachable under the other name, from where it can be recognised and put back.
TEST(PosixFileSystemTest, APipePutInTheFilesPlaceAfterTheLastLookIsNotReplaced) {
    TempFolder dir;
    const std::string path = dir / "results.txt";
    TempFolder::Write(path, "old");
    LateFifoFileSystem fs;
    fs.target = path;
    const WriteFailure failure = fs.WriteFileAtomic(path, "new");
    EXPECT_EQ(failure.kind, WriteFailure::Kind::NotAFile) << failure.Sentence();
    EXPECT_TRUE(S_ISFIFO(IdentityOf(path).mode)) << "the pipe was replaced";
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"results.txt"});
}

struct NoSwapCase {
    const char* what;
    // Covers both forms of the swapping rename: exchanging with a file that is there, and placing
    // a new one.
    bool fileThere;
};

class NoSwapTest : public testing::TestWithParam<NoSwapCase> {};

// RenameSwapping() fails on each call here, so a successful save has to have gone through the
// plain Rename().
TEST_P(NoSwapTest, TheSaveStillHappensByARename) {
    TempFolder dir;
    const std::string path = dir / "Quenlark.ini";
    if (GetParam().fileThere) TempFolder::Write(path, "old");
    LateFifoFileSystem fs;
    fs.cannotSwap = true;
    EXPECT_EQ(fs.WriteFileAtomic(path, "new").Sentence(), "");
    EXPECT_EQ(TempFolder::Read(path), "new");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Quenlark.ini"});
}

INSTANTIATE_TEST_SUITE_P(FileSystems, NoSwapTest,
                         testing::Values(NoSwapCase{"a file to replace", true},
                                         NoSwapCase{"a new file", false}),
                         testsupport::NameFromWhat{});

struct LongNameCase {
    const char* what;
    std::string name;  // of the file, in bytes
};

class LongNameTest : public testing::TestWithParam<LongNameCase> {};

// The temporary file's name must fit the limit on one name whatever the file's own length.
TEST_P(LongNameTest, IsSavedAndReplaced) {
    TempFolder dir;
    const std::string path = dir / GetParam().name;
    PosixFileSystem fs;
    EXPECT_FALSE(fs.CheckTarget(path).Failed());
    // The first save creates the file and the second replaces it, so both ways are tried with the
    // long name.
    EXPECT_EQ(fs.WriteFileAtomic(path, "first").Sentence(), "");
    EXPECT_EQ(fs.WriteFileAtomic(path, "second").Sentence(), "");
    EXPECT_EQ(TempFolder::Read(path), "second");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{GetParam().name});
}

std::string Repeated(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// In UTF-8 these characters take 3 bytes each, so the names have 81 * 3 + 4 = 247, 251 + 4 = 255
// and 85 * 3 = 255 bytes. Linux file systems commonly allow 255 bytes for one name, so the last
// two leave no room for a suffix and the first leaves 8 bytes.
INSTANTIATE_TEST_SUITE_P(
    Names, LongNameTest,
    testing::Values(LongNameCase{"81 Japanese characters and .txt", Repeated("結", 81) + ".txt"},
                    LongNameCase{"255 bytes", Repeated("x", 251) + ".csv"},
                    LongNameCase{"85 Japanese characters", Repeated("果", 85)}),
    testsupport::NameFromWhat{});

struct OtherUserCase {
    const char* what;
    mode_t mode;  // of a root-owned file in a folder anyone may write (0777, no sticky bit)
};

void PrintTo(const OtherUserCase& c, std::ostream* out) {
    *out << c.what;
}

class OtherUsersFileTest : public testing::TestWithParam<OtherUserCase> {};

// Replacing a file by a rename needs write permission on the folder, not on the file, so the
// kernel would allow it here. The refusal has to come from looking at the file. Mode 0644 does
// have a write bit, but it belongs to root, so checking for any write bit is not enough.
TEST_P(OtherUsersFileTest, IsNotReplacedThoughTheFolderMayBeWritten) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can act as another user";
    const OtherUserCase& c = GetParam();
    TempFolder dir;
    // The other user must be able to enter the folder and create files in it; otherwise the folder
    // would be the reason for the refusal, as in ClosedFolderTest.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    const std::string path = dir / "Quenlark.ini";
    TempFolder::Write(path, "[Frame Section]\r\nWidth=640\r\n");
    ASSERT_EQ(::chown(path.c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    const Identity before = IdentityOf(path);

    // The body reports by number, and the message below explains the numbers: 0 means refused both
    // times and as read-only.
    const int status = AsNobody([&] {
        PosixFileSystem fs;
        if (!fs.CheckTarget(path).Failed()) return 1;
        const WriteFailure failure = fs.WriteFileAtomic(path, "replaced");
        return failure.kind == WriteFailure::Kind::ReadOnly ? 0 : 2;
    });
    EXPECT_EQ(status, 0) << "1: not refused beforehand, 2: not refused as read-only";
    EXPECT_TRUE(IdentityOf(path) == before);
    EXPECT_EQ(TempFolder::Read(path), "[Frame Section]\r\nWidth=640\r\n");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Quenlark.ini"});
}

INSTANTIATE_TEST_SUITE_P(Modes, OtherUsersFileTest,
                         testing::Values(OtherUserCase{"read_only_for_all", 0444},
                                         OtherUserCase{"writable_by_root_only", 0644}),
                         testsupport::NameFromWhat());

struct ClosedFolderCase {
    const char* what;
    bool fileThere;  // a root-owned file of mode 0666 is there, else nothing yet
};

void PrintTo(const ClosedFolderCase& c, std::ostream* out) {
    *out << c.what;
}

class ClosedFolderTest : public testing::TestWithParam<ClosedFolderCase> {};

// The temporary file cannot be made in a folder this user may not write, so the write would
// fail at its end; the check beforehand must say so, naming the folder.
TEST_P(ClosedFolderTest, IsRefusedBeforehandAndTheWriteFailsAlike) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can act as another user";
    const ClosedFolderCase& c = GetParam();
    TempFolder dir;
    // Others may enter and list the folder but not create in it, so the file can be reached and
    // just the temporary cannot be made.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string path = dir / "Quenlark.ini";
    if (c.fileThere) {
        TempFolder::Write(path, "[Frame Section]\r\nWidth=640\r\n");
        // The file itself is open to everyone, which leaves the folder as the one reason to
        // refuse.
        ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    }
    const std::vector<std::string> names = dir.Names();

    const int status = AsNobody([&] {
        PosixFileSystem fs;
        const WriteFailure check = fs.CheckTarget(path);
        if (check.kind != WriteFailure::Kind::CreateTemporary) return 1;
        // The failure must name the folder and not the file, with the errno that creating a file
        // there would give.
        if (check.path != dir.Path() || check.error != EACCES) return 2;
        const WriteFailure failure = fs.WriteFileAtomic(path, "replaced");
        return failure.kind == WriteFailure::Kind::CreateTemporary ? 0 : 3;
    });
    EXPECT_EQ(status, 0) << "1: not refused beforehand, 2: not the folder's refusal, "
                            "3: the write failed otherwise";
    EXPECT_EQ(dir.Names(), names);
    if (c.fileThere) {
        EXPECT_EQ(TempFolder::Read(path), "[Frame Section]\r\nWidth=640\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosedFolderTest,
                         testing::Values(ClosedFolderCase{"a file anyone may write", true},
                                         ClosedFolderCase{"no file yet", false}),
                         testsupport::NameFromWhat{});

TEST(PosixFileSystemTest, AHardLinkedFileIsReplacedWholeAndItsOtherNameKeepsTheOldBytes) {
    // Writing in place would keep the link but could leave a half-written file behind a crash
    // or a full disk; the rename never does.
    TempFolder dir;
    const std::string path = dir / "Quenlark.ini";
    TempFolder::Write(path, "old");
    // Gives the same inode a second name. The save then moves a new inode to Quenlark.ini, while
    // other.ini goes on naming the old one.
    ASSERT_EQ(::link(path.c_str(), (dir / "other.ini").c_str()), 0);
    ASSERT_FALSE(PosixFileSystem().WriteFileAtomic(path, "new").Failed());
    EXPECT_EQ(TempFolder::Read(path), "new");
    EXPECT_EQ(TempFolder::Read(dir / "other.ini"), "old");
    std::vector<std::string> names = {"Quenlark.ini", "other.ini"};
    EXPECT_EQ(dir.Names(), names);
}

TEST(PosixFileSystemTest, RealIsOneSharedPosixStore) {
    EXPECT_EQ(&FileSystem::Real(), &FileSystem::Real());
    // The pointer form of dynamic_cast gives null when the type differs, so a wrong store fails
    // the check and does not throw.
    EXPECT_NE(dynamic_cast<PosixFileSystem*>(&FileSystem::Real()), nullptr);
}

}  // namespace
