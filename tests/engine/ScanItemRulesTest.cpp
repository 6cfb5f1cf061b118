// What the scan does with its starting items: relative forms and pseudo file systems.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/MemoryDirSource.h"
#include "platform/PathRules.h"
#include "support/CountFixture.h"
#include "support/SyuukeiSteps.h"
#include "support/TempFolder.h"

namespace {

// Folders on a pseudo file system are recorded but never entered, also when the folder
// whose contents are searched lies on that file system itself.
TEST(ScanItemRules, SubfoldersOfAPseudoFolderAreNotEntered) {
    MemoryDirSource source(PathRules::Posix());
    source.AddFile("/proc/1/status", 10);
    source.AddFile("/proc/uptime", 5);
    source.SetDevice("/proc", 7);
    source.MarkPseudoDevice(7);
    for (int threads : {1, 4}) {
        CountRun run;
        SyuukeiSteps::Scan(CSyuukei(run.groups, run.entries, Posix(threads, &source)), "/proc/*",
                           true);
        const auto entries = run.Entries();
        EXPECT_EQ(entries.count("/proc/1"), 1u) << threads;
        EXPECT_EQ(entries.count("/proc/uptime"), 1u) << threads;
        EXPECT_EQ(entries.count("/proc/1/status"), 0u) << threads;
    }
}

// An item given relative to the working folder must not be recorded under, or descended
// into as, the same name directly below the root: that is another path.
TEST(ScanItemRules, RelativeItemIsNotKeyedBelowTheRoot) {
    TempFolder t;
    const std::string name = "quenlark-relative-" + std::to_string(::getpid());
    t.Folder(name);
    t.File(name + "/a.txt", 3);
    char old[PATH_MAX];
    ASSERT_NE(::getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(::chdir((t / "").c_str()), 0);
    CountRun run;
    ScanOptions o = DefaultScanOptions();
    o.threads = 1;
    run.Count({name}, true, o);
    ASSERT_EQ(::chdir(old), 0);
    const auto entries = run.Entries();
    // Recorded as /<name>, a path that does not exist, with the metadata of another folder.
    EXPECT_EQ(entries.count("/" + name), 0u);
    // Either nothing is counted, or the folder and its file under their real paths.
    if (!entries.empty()) {
        const PathRules& rules = PathRules::Native();
        EXPECT_EQ(entries.count(rules.JoinPath(t.Path(), name)), 1u);
        EXPECT_EQ(entries.count(rules.JoinPath(rules.JoinPath(t.Path(), name), "a.txt")), 1u);
    }
}

}  // namespace
