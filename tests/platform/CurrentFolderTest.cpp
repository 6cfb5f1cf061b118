// The working folder, and what is said when it cannot be told.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/CurrentFolder.h"

namespace {

// Restores the test's working folder however a test leaves it.
class KeepWorkingFolder {
  public:
    KeepWorkingFolder() : fd_(::open(".", O_RDONLY | O_DIRECTORY)) {}
    ~KeepWorkingFolder() {
        if (fd_ >= 0 && ::fchdir(fd_) == 0) ::close(fd_);
    }

  private:
    int fd_;
};

TEST(CurrentFolder, IsTheAbsoluteWorkingFolder) {
    KeepWorkingFolder keep;
    char name[] = "/tmp/quenlark-cwd-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    ASSERT_EQ(::chdir(name), 0);
    char real[4096];
    ASSERT_NE(::realpath(name, real), nullptr);
    EXPECT_EQ(CurrentFolder(), real);
    ::rmdir(name);
}

TEST(CurrentFolder, IsEmptyWhenTheWorkingFolderWasRemoved) {
    KeepWorkingFolder keep;
    char name[] = "/tmp/quenlark-cwd-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    ASSERT_EQ(::chdir(name), 0);
    ASSERT_EQ(::rmdir(name), 0);
    EXPECT_EQ(CurrentFolder(), "");
}

}  // namespace
