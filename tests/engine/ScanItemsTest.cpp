// How the names given to a count become its items.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "engine/ScanItems.h"
#include "platform/CurrentFolder.h"
#include "platform/MemoryDirSource.h"
#include "platform/PathRules.h"
#include "support/TempFolder.h"

namespace {

// Only the pointer to the source is stored, so the source must outlive the options.
ScanOptions Over(MemoryDirSource& source) {
    ScanOptions o;
    o.rules = &PathRules::Posix();
    o.source = &source;
    return o;
}

TEST(ScanItems, NamesBecomeAbsoluteNormalItemsInTheOrderGiven) {
#ifdef _WIN32
    GTEST_SKIP() << "the POSIX rules join names to a POSIX working folder, which Windows has not";
#endif
    const std::string cwd = CurrentFolder();
    ASSERT_FALSE(cwd.empty());
    MemoryDirSource source(PathRules::Posix());
    source.AddFile("/data/b.txt", 1);
    source.AddFile("/data/a/x.txt", 1);
    // Relative names are joined to the real working folder of the process, so the in-memory tree
    // needs a file at that very path.
    source.AddFile(cwd + "/here.txt", 1);
    const ScanItems got =
        MakeScanItems({"/data/b.txt", "here.txt", "/data//a/./", "/data/a/../b.txt"}, Over(source));
    // "/data//a/./" loses its doubled slash, dot and trailing slash; "/data/a/../b.txt" comes out
    // as /data/b.txt again, and the repeat is kept.
    EXPECT_EQ(got.items, (StringList{"/data/b.txt", cwd + "/here.txt", "/data/a", "/data/b.txt"}));
    EXPECT_TRUE(got.refused.empty());
}

TEST(ScanItems, NamesOfNothingAreRefusedWithTheReasonAndTheRestKept) {
    MemoryDirSource source(PathRules::Posix());
    source.AddFile("/data/b.txt", 1);
    // The good name stands between two bad ones, so a refusal must neither end the loop nor shift
    // the others. The empty name is not taken to mean the working folder.
    const ScanItems got = MakeScanItems({"/missing", "/data/b.txt", ""}, Over(source));
    EXPECT_EQ(got.items, (StringList{"/data/b.txt"}));
    ASSERT_EQ(got.refused.size(), 2u);
    EXPECT_EQ(got.refused[0].name, "/missing");
    EXPECT_EQ(got.refused[0].error, ENOENT);
    EXPECT_FALSE(got.refused[0].workingFolderGone);
    EXPECT_EQ(got.refused[1].name, "");
    EXPECT_FALSE(got.refused[1].workingFolderGone) << "an empty name is just nothing";
}

TEST(ScanItems, RelativeNamesInARemovedWorkingFolderAreRefusedAndAbsoluteOnesKept) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows removes no folder that a process works in";
#else
    MemoryDirSource source(PathRules::Posix());
    source.AddFile("/y/c.txt", 1);
    // A handle to the old working folder is the way back, since fchdir needs no path lookup.
    const int back = ::open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(back, 0);
    {
        // The folder is removed at the end of this block, while the process still works in it.
        TempFolder gone;
        ASSERT_EQ(::chdir(gone.Path().c_str()), 0);
    }
    const ScanItems got = MakeScanItems({"x", "/y"}, Over(source));
    // Goes back before the results are checked, so a failed check cannot leave later tests in a
    // removed folder.
    ASSERT_EQ(::fchdir(back), 0);
    ::close(back);
    EXPECT_EQ(got.items, (StringList{"/y"}));
    ASSERT_EQ(got.refused.size(), 1u);
    EXPECT_EQ(got.refused[0].name, "x");
    EXPECT_TRUE(got.refused[0].workingFolderGone);
#endif
}

}  // namespace
