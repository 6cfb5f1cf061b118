// The working folder, and what is said when it cannot be told.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/CurrentFolder.h"
#include "support/TempFolder.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

// Restores the test's working folder however a test leaves it.
class KeepWorkingFolder {
  public:
    KeepWorkingFolder() : path_(std::filesystem::current_path()) {}
    ~KeepWorkingFolder() {
        std::error_code ignored;
        std::filesystem::current_path(path_, ignored);
    }

  private:
    std::filesystem::path path_;
};

TEST(CurrentFolder, IsTheAbsoluteWorkingFolder) {
    KeepWorkingFolder keep;
    TempFolder t;
    std::filesystem::current_path(t.Path());
    EXPECT_EQ(CurrentFolder(), std::filesystem::canonical(t.Path()).string());
}

TEST(CurrentFolder, IsEmptyWhenTheWorkingFolderWasRemoved) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows removes no folder that a process works in";
#else
    KeepWorkingFolder keep;
    char name[] = "/tmp/quenlark-cwd-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    ASSERT_EQ(::chdir(name), 0);
    ASSERT_EQ(::rmdir(name), 0);
    EXPECT_EQ(CurrentFolder(), "");
#endif
}

}  // namespace
