// The scan under the Windows rules, over an in-memory volume: drive roots, the Recycled
// folder, network paths, and the 0x5C second byte of a double-byte name.
#include <gtest/gtest.h>

#include "engine/MyFileFind.h"
#include "platform/MemoryDirSource.h"
#include "platform/PathRules.h"
#include "support/CountFixture.h"

namespace {

// The second byte equals a backslash, so code that looks at bytes and not characters takes the end
// of this name for a separator.
const std::string kHyou = "\x95\x5c";  // a double-byte character ending in 0x5C

// One in-memory volume serves every test here, and `run` holds the outcome of the latest `Count`,
// so a test can look at entries, totals and groups after the paths come back.
class WindowsScan : public ::testing::Test {
  protected:
    // Only files are added; the folders on their way turn up as entries of their own in the
    // expected lists. The second argument is the size and the third the time, as the check of
    // `b.txt` with 1000 and 3 shows.
    void SetUp() override {
        src.AddFile("C:\\a.txt", 10, 1);
        src.AddFile("C:\\Data\\report.TXT", 100, 2);
        src.AddFile("C:\\Data\\b.txt", 1000, 3);
        src.AddFile("C:\\Data\\sub\\x.c", 5, 4);
        src.AddFile("C:\\Recycled\\junk.txt", 7);
        src.AddFile("C:\\RecycledOld\\y.txt", 7);
        src.AddFile("C:\\data2\\Recycled\\z.txt", 9);
        src.AddFile("C:\\" + kHyou + "\\in.txt", 11);
        src.AddFile("\\\\server\\share\\dir\\f.txt", 13);
        src.AddFile("D:\\photos\\a.jpg", 20);
        src.AddFile("D:\\photos\\2020\\b.jpg", 30);
    }
    // Each call starts a fresh `CountRun`, so nothing carries over from one case to the next.
    // Replacing `run` also drops the previous results, so what a test wants to compare must be
    // copied first.
    std::vector<std::string> Count(const StringList& items, bool subfolders, int threads = 1) {
        run = std::make_unique<CountRun>();
        ScanOptions o{&PathRules::Windows(), &src, threads};
        run->Count(items, subfolders, o);
        return run->Paths();
    }
    // The lists in the tests are written in reading order, while `Paths()` is compared in byte
    // order, where capitals come before small letters: `C:\RecycledOld` sorts before `C:\data2`.
    static std::vector<std::string> Sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }

    MemoryDirSource src{PathRules::Windows()};
    std::unique_ptr<CountRun> run;
};

struct ScanCase {
    const char* name;
    StringList items;
    bool subfolders;
    std::vector<std::string> expected;
};

// A drive root is not an entry itself, but a folder given as an item is. With subfolders,
// `C:\Recycled` and `C:\RecycledOld` are both recorded without their files, while
// `C:\data2\Recycled` is searched and gives `z.txt`: the exclusion holds for paths that begin at
// the drive root.
TEST_F(WindowsScan, RecordsWhatTheRulesSay) {
    const std::string hyouFolder = "C:\\" + kHyou;
    const std::vector<ScanCase> cases = {
        {"drive root without subfolders",
         {"C:\\"},
         false,
         {"C:\\a.txt", "C:\\Data", "C:\\Recycled", "C:\\RecycledOld", "C:\\data2", hyouFolder}},
        {"drive root with subfolders",
         {"C:\\"},
         true,
         {"C:\\a.txt", "C:\\Data", "C:\\Data\\report.TXT", "C:\\Data\\b.txt", "C:\\Data\\sub",
          "C:\\Data\\sub\\x.c", "C:\\Recycled", "C:\\RecycledOld", "C:\\data2",
          "C:\\data2\\Recycled", "C:\\data2\\Recycled\\z.txt", hyouFolder,
          hyouFolder + "\\in.txt"}},
        {"folder without subfolders",
         {"D:\\photos"},
         false,
         {"D:\\photos", "D:\\photos\\a.jpg", "D:\\photos\\2020"}},
        {"folder with subfolders",
         {"D:\\photos"},
         true,
         {"D:\\photos", "D:\\photos\\a.jpg", "D:\\photos\\2020", "D:\\photos\\2020\\b.jpg"}},
        {"a single file", {"D:\\photos\\a.jpg"}, true, {"D:\\photos\\a.jpg"}},
        {"inside the Recycled folder", {"C:\\Recycled\\", "c:\\recycled\\x"}, true, {}},
        {"the Recycled folder itself", {"C:\\Recycled"}, true, {"C:\\Recycled"}},
        {"a missing item does not stop the others",
         {"Z:\\nothing", "D:\\photos\\a.jpg"},
         true,
         {"D:\\photos\\a.jpg"}},
        {"a network folder is recorded, not searched",
         {"\\\\server\\share\\dir"},
         true,
         {"\\\\server\\share\\dir"}},
        {"a trailing backslash matches nothing", {"D:\\photos\\"}, true, {}},
    };
    for (const ScanCase& c : cases) {
        EXPECT_EQ(Count(c.items, c.subfolders), Sorted(c.expected)) << c.name;
    }
}

// The four entries are `photos`, `a.jpg`, `2020` and `b.jpg`; `totals.count` is 2 because folders
// do not count as files. A second pass over the same folder must raise neither number.
TEST_F(WindowsScan, SameFolderTwiceRecordsEveryPathOnce) {
    auto once = Count({"D:\\photos"}, true);
    auto twice = Count({"D:\\photos", "D:\\photos"}, true);
    EXPECT_EQ(once, twice);
    EXPECT_EQ(run->entries.GetCount(), 4u);
    EXPECT_EQ(run->totals.count, 2);
}

// One `CountRun` is used for both counts, so the entries of the first are still there when the
// second adds its own. Four paths per spelling make eight, since entry paths are compared with
// their letter case.
TEST_F(WindowsScan, PathsInOtherLetterCaseAreOtherEntries) {
    CountRun r;
    ScanOptions o{&PathRules::Windows(), &src, 1};
    r.Count({"C:\\Data"}, false, o);
    r.groups.RemoveAll();
    r.Count({"c:\\data"}, false, o);
    // The platform's search spells the found name as stored; the root keeps the item's case.
    EXPECT_EQ(r.Paths(),
              Sorted({"C:\\Data", "C:\\Data\\b.txt", "C:\\Data\\report.TXT", "C:\\Data\\sub",
                      "c:\\Data", "c:\\Data\\b.txt", "c:\\Data\\report.TXT", "c:\\Data\\sub"}));
}

// A folder is recorded with size and time 0, even though `sub` holds a file of 5 bytes with time
// 4.
TEST_F(WindowsScan, EntryRecordsSizeTimeAndFolderFlag) {
    Count({"C:\\Data"}, true);
    auto e = run->Entries();
    EXPECT_EQ(e["C:\\Data\\b.txt"], (Recorded{false, 1000, 3}));
    EXPECT_EQ(e["C:\\Data\\sub"], (Recorded{true, 0, 0}));
}

// Drive E gets 40 folders with 3 subfolders each and 1200 files in all, which gives several
// threads work to share. Both the order of the entries and the groups must match the run with one
// thread, so threads may not record results in the order in which they happen to finish.
TEST_F(WindowsScan, ThreadCountDoesNotChangeTheResult) {
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 30; ++j)
            src.AddFile("E:\\t\\d" + std::to_string(i) + "\\s" + std::to_string(j % 3) + "\\f" +
                            std::to_string(j) + (j % 2 ? ".a" : ".B"),
                        static_cast<std::uint64_t>(i * 100 + j), j);
    // The single-threaded run is the reference; its order and groups are copied here because the
    // loop's `Count` replaces `run`.
    Count({"E:\\", "C:\\", "D:\\photos"}, true, 1);
    auto order1 = run->Order();
    auto groups1 = run->Groups();
    for (int threads : {2, 3, 8}) {
        Count({"E:\\", "C:\\", "D:\\photos"}, true, threads);
        EXPECT_EQ(run->Order(), order1) << threads << " threads";
        EXPECT_EQ(run->Groups(), groups1) << threads << " threads";
    }
}

// `FindFile` opens the search and `FindNextFile` loads the match that `GetFilePath` then
// describes, so the calls must come in this order. `CMyFileFind` keeps the backslash between the
// folder and `in.txt`, where `FileFind` takes the trailing 0x5C for one and adds none.
TEST(WindowsFilePath, TrailByteAtTheRootsEndIsNotASeparator) {
    MemoryDirSource src(PathRules::Windows());
    const std::string folder = "C:\\" + kHyou;
    src.AddFile(folder + "\\in.txt", 1);
    CMyFileFind mine(src, PathRules::Windows());
    ASSERT_TRUE(mine.FindFile(folder + "\\*.*"));
    mine.FindNextFile();
    EXPECT_EQ(mine.GetFilePath(), folder + "\\in.txt");
    // The platform's own composition would lose the separator here.
    FileFind plain(src, PathRules::Windows());
    ASSERT_TRUE(plain.FindFile(folder + "\\*.*"));
    plain.FindNextFile();
    EXPECT_EQ(plain.GetFilePath(), folder + "in.txt");
}

// One finder runs three searches in turn. Under `C:\` the path gets no second backslash, a pattern
// without wildcards finds the folder itself, and a deeper folder gets one backslash before the
// name.
TEST(WindowsFilePath, RootAndFolderPatterns) {
    MemoryDirSource src(PathRules::Windows());
    src.AddFile("C:\\data\\a.txt", 1);
    CMyFileFind f(src, PathRules::Windows());
    ASSERT_TRUE(f.FindFile("C:\\*.*"));
    f.FindNextFile();
    EXPECT_EQ(f.GetFilePath(), "C:\\data");
    ASSERT_TRUE(f.FindFile("C:\\data"));
    f.FindNextFile();
    EXPECT_EQ(f.GetFilePath(), "C:\\data");
    EXPECT_TRUE(f.IsDirectory());
    ASSERT_TRUE(f.FindFile("C:\\data\\*.*"));
    EXPECT_FALSE(f.FindNextFile());  // the only match: nothing follows it
    EXPECT_EQ(f.GetFilePath(), "C:\\data\\a.txt");
}

}  // namespace
