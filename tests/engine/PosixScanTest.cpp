// The scan under the POSIX rules over real temporary trees.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <tuple>

#include "engine/Keys.h"
#include "platform/MemoryDirSource.h"
#include "platform/PathRules.h"
#include "platform/SystemDirSource.h"
#include "support/AsNobody.h"
#include "support/CaseName.h"
#include "support/CountFixture.h"
#include "support/TempFolder.h"

namespace {

// Runs counts over temporary folders on disk, and over trees in memory where a device, an
// unreadable folder or a handle budget has to be arranged, and compares the result with what the
// tree holds. Items go through the directory source named in the options into a CountRun, whose
// entries, groups and totals are then read back; two tests call the system source directly to
// check its listing. Results must be the same for every thread number tried. Tests that change the
// working folder or the descriptor limit have to put it back, since the whole process shares it.
TEST(PosixScan, NamesAreKeyedByTheirExactBytes) {
    TempFolder t;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"with blank.txt", "txt"},
        {"a,b.csv", "csv"},
        {"say \"hi\".md", "md"},
        {"line\nbreak.log", "log"},
        {"tab\there.c", "c"},
        {".profile", "profile"},
        {"ends.", ""},
        {"Makefile", std::string(kNoExtKey)},
        {"PHOTO.JPG", "jpg"},
        {"archive.tar.gz", "gz"},
        {"bad\xff\xfe.Dat", "dat"},
        {"\xe8\xa1\xa8.TXT", "txt"},
        {"a.b,c", "b,c"},
    };
    for (const auto& [name, key] : cases) t.File("d/" + name, 3);
    t.Folder("d/backup.old");
    CountRun r;
    r.Count({t / "d"}, true, Posix());
    auto groups = r.Groups();
    for (const auto& [name, key] : cases) {
        // Asked before the lookup by index below, which would quietly create an empty group for a
        // missing key.
        ASSERT_TRUE(groups.count(key)) << name;
        const auto& m = groups[key].members;
        EXPECT_NE(std::find(m.begin(), m.end(), t / "d/" + name), m.end()) << name;
    }
    auto folders = groups[std::string(kFolderKey)].members;
    // Sorted because only membership matters here. The item itself is a folder entry beside
    // backup.old.
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (std::vector<std::string>{t / "d", t / "d/backup.old"}));
    EXPECT_EQ(r.totals.count, static_cast<int>(cases.size()));
}

TEST(PosixScan, ListingAFolderTellsTheLiveCountBeforeItEnds) {
    // Listed in several reads of the folder: the live count must not wait for the last.
    TempFolder t;
    constexpr std::size_t kFiles = 3000;
    for (std::size_t f = 0; f < kFiles; ++f) t.File("big/file-number-" + std::to_string(f));
    DirHandle h;
    ASSERT_EQ(DirSource::Real().OpenFolder(t / "big", h), OpenResult::Opened);
    // Starts at 7 rather than 0, so a listing that set the count instead of adding to it would be
    // noticed.
    std::atomic<std::uint64_t> live{7};
    Listing listing;
    listing.found = &live;
    ASSERT_TRUE(DirSource::Real().List(h, listing));
    DirSource::Real().Close(h);
    ASSERT_EQ(listing.entries.size(), kFiles);
    // What a listing has found but not yet told stays below kTellEvery, so the live count may lag
    // behind the 3000 entries by less than that.
    EXPECT_GT(live.load(), 7 + kFiles - Listing::kTellEvery);
    // Hands over the remainder. A second call has nothing left to add, which keeps entries from
    // being counted twice.
    listing.Tell();
    EXPECT_EQ(live.load(), 7 + kFiles);
    listing.Tell();
    EXPECT_EQ(live.load(), 7 + kFiles) << "told twice";
}

TEST(PosixScan, NamesListedFirstGetTheMetadataAListingReads) {
    // Read batch by batch, as the walk's idle workers read a huge folder's; a file removed
    // between the names and their metadata is left out, as a listing leaves it out.
    TempFolder t;
    for (int f = 0; f < 600; ++f) t.File("big/f" + std::to_string(f) + ".txt", f * 3);
    t.Folder("big/sub");
    t.Link("f1.txt", "big/link");
    // The names-first calls are used through SystemDirSource, so this unchecked cast relies on the
    // real source being one.
    SystemDirSource& source = static_cast<SystemDirSource&>(DirSource::Real());
    ASSERT_TRUE(source.ListsNamesFirst());
    DirHandle h;
    ASSERT_EQ(source.OpenFolder(t / "big", h), OpenResult::Opened);
    std::vector<Listing> batches;
    Listing names;
    // Each batch is copied whole, because its entries need the batch itself to give their names.
    names.drain = [&batches](Listing& batch) { batches.push_back(batch); };
    ASSERT_TRUE(source.ListNames(h, names));
    // The last names are still in this listing when the call returns. The callback is cleared
    // first, so the copy added to the batches does not carry a callback that refers to them.
    names.drain = nullptr;
    batches.push_back(names);
    ASSERT_GT(batches.size(), 2u) << "listed in several batches";
    // Removed when its name is already listed but its metadata is not yet read. Reading the
    // metadata then has to drop the entry, not keep one half filled.
    ASSERT_EQ(::unlink((t / "big/f7.txt").c_str()), 0);
    std::map<std::string, RawEntry> read;
    for (Listing& batch : batches) {
        // Fills in the entries of the batch in place, relative to the folder handle, which is why
        // the folder stays open until all batches are done.
        source.StatEntries(h, batch);
        for (const RawEntry& e : batch.entries) read[std::string(batch.Name(e))] = e;
    }
    source.Close(h);
    // A plain listing of the folder as it is now serves as the reference: 599 files, the subfolder
    // and the link, 601 entries.
    Listing whole;
    ASSERT_EQ(source.OpenFolder(t / "big", h), OpenResult::Opened);
    ASSERT_TRUE(source.List(h, whole));
    source.Close(h);
    ASSERT_EQ(read.size(), whole.entries.size());
    EXPECT_EQ(read.count("f7.txt"), 0u);
    for (const RawEntry& e : whole.entries) {
        const std::string name(whole.Name(e));
        ASSERT_EQ(read.count(name), 1u) << name;
        const RawEntry& r = read[name];
        EXPECT_EQ(std::tie(r.folder, r.size, r.time, r.device),
                  std::tie(e.folder, e.size, e.time, e.device))
            << name;
    }
    EXPECT_TRUE(read["sub"].folder);
    // File f5 was made with 5 * 3 = 15 bytes.
    EXPECT_EQ(read["f5.txt"].size, 15u);
    EXPECT_EQ(read["link"].size, std::string("f1.txt").size()) << "the link itself, not followed";
}

TEST(PosixScan, SizesAbove4GiBAreExact) {
    TempFolder t;
    // The 5 is made an off_t before the shift, since 5 << 30 does not fit a 32-bit int. The two
    // files, in one group despite the letter case, make 10737418254 bytes.
    const off_t big = (off_t{5} << 30) + 7;
    t.File("big1.bin", big);
    t.File("big2.BIN", big);
    CountRun r;
    r.Count({t.Path()}, true, Posix());
    EXPECT_EQ(r.Groups()["bin"].size, 2 * static_cast<std::uint64_t>(big));
    EXPECT_EQ(r.totals.size, 2 * static_cast<std::uint64_t>(big));
}

TEST(PosixScan, LinksInsideAreRecordedNotFollowed) {
    TempFolder t;
    t.File("d/real.txt", 5);
    t.Link("..", "d/up");  // a loop back to the root
    t.Link("real.txt", "d/again.txt");
    CountRun r;
    r.Count({t.Path()}, true, Posix());
    auto e = r.Entries();
    EXPECT_EQ(e.size(), 5u);  // root, d, real.txt and the two links
    // The size of a link is the length of its target text, 2 for "..". The time is taken from the
    // entry itself, so only the folder flag and the size are really compared.
    EXPECT_EQ(e[t / "d/up"], (Recorded{false, 2, e[t / "d/up"].time}));
    EXPECT_EQ(e[t / "d/again.txt"].size, std::string("real.txt").size());
}

// Unlike a link met inside a tree, a link given as an item is entered. The paths recorded start
// with the link's name, and the target's own path does not appear.
TEST(PosixScan, AnItemThatIsALinkToAFolderIsSearchedUnderItsOwnPath) {
    TempFolder t;
    t.File("target/in.txt", 4);
    t.Link(t / "target", "alias");
    CountRun r;
    r.Count({t / "alias"}, true, Posix());
    EXPECT_EQ(r.Paths(), (std::vector<std::string>{t / "alias", t / "alias/in.txt"}));
    EXPECT_TRUE(r.Entries()[t / "alias"].folder);
}

TEST(PosixScan, ItemFormsAreNormalisedAndCountedOnce) {
    TempFolder t;
    t.File("d/a.txt", 1);
    t.File("d/s/b.txt", 2);
    std::string cwdBefore(4096, '\0');
    ASSERT_NE(::getcwd(cwdBefore.data(), cwdBefore.size()), nullptr);
    ASSERT_EQ(::chdir(t.Path().c_str()), 0);
    const std::string cwd = t.Path();
    // All four forms must come to the same absolute path: the doubled and the final slash go, "."
    // goes, and "s/.." cancels out.
    StringList items;
    for (const char* form : {"d/", "./d", "d//s/..", "d"})
        items.push_back(PathRules::Posix().NormalizeItem(form, cwd));
    // The items are absolute by now, so the count below no longer depends on the working folder.
    ASSERT_EQ(::chdir(cwdBefore.c_str()), 0);
    for (const std::string& i : items) EXPECT_EQ(i, t / "d");
    CountRun r;
    r.Count(items, true, Posix());
    // The folder is given four times but d, a.txt, s and b.txt are entered once each; two of them
    // are files.
    EXPECT_EQ(r.entries.GetCount(), 4u);
    EXPECT_EQ(r.totals.count, 2);
}

TEST(PosixScan, SubfolderFlagOffStopsBelowTheItem) {
    TempFolder t;
    t.File("d/a.txt");
    t.File("d/s/b.txt");
    CountRun r;
    r.Count({t / "d"}, false, Posix());
    // The subfolder is recorded as an entry of the item, but what lies in it is not.
    EXPECT_EQ(r.Paths(), (std::vector<std::string>{t / "d", t / "d/a.txt", t / "d/s"}));
}

TEST(PosixScan, MissingItemsContributeNothing) {
    TempFolder t;
    t.File("a.txt");
    CountRun r;
    r.Count({t / "nothing", t / "a.txt"}, true, Posix());
    EXPECT_EQ(r.Paths(), (std::vector<std::string>{t / "a.txt"}));
}

TEST(PosixScan, RelativeItemsInARemovedWorkingFolderCountNothing) {
    MemoryDirSource src(PathRules::Posix());
    // These files show where a relative item went: had "." or ".." come to mean the root, /a.txt
    // would be counted, and "x" would bring in /x/b.txt.
    src.AddFile("/a.txt", 1);
    src.AddFile("/x/b.txt", 1);
    src.AddFile("/y/c.txt", 1);
    // A descriptor of the present folder is the way back, as no path lookup is then needed from a
    // working folder that is gone.
    const int back = ::open(".", O_RDONLY | O_DIRECTORY);
    // A writable array, because mkdtemp replaces the X's in place.
    char name[] = "/tmp/quenlark-gone-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    ASSERT_EQ(::chdir(name), 0);
    ASSERT_EQ(::rmdir(name), 0);
    CountRun r;
    r.Count({".", "x", "..", "/y"}, false, Posix(2, &src));
    // Done before the check of the result, so a failed expectation does not leave later tests in
    // the removed folder.
    ASSERT_EQ(::fchdir(back), 0);
    ::close(back);
    EXPECT_EQ(r.Paths(), (std::vector<std::string>{"/y", "/y/c.txt"}));
}

// A source that fails to open one folder or list it, as a folder without permission or
// one removed during the count would.
class FailingSource : public SystemDirSource {
  public:
    // Compared with the child's bare name, so it refuses a folder of that name at any depth.
    std::string refuse;
    // Only opening by way of a parent is refused; items opened by their path take the inherited
    // route.
    OpenResult OpenChild(const DirHandle& parent, std::string_view name, DirHandle& out) override {
        if (name == refuse) return OpenResult::Failed;
        return SystemDirSource::OpenChild(parent, name, out);
    }
};

TEST(PosixScan, AFolderThatCannotBeOpenedIsRecordedAndTheCountGoesOn) {
    TempFolder t;
    t.File("d/locked/secret.txt");
    t.File("d/open/fine.txt");
    FailingSource src;
    src.refuse = "locked";
    CountRun r;
    r.Count({t / "d"}, true, Posix(4, &src));
    // The parent's listing already gave the entry for the locked folder, so it stays, and only its
    // contents are missing.
    EXPECT_EQ(r.Paths(), (std::vector<std::string>{t / "d", t / "d/locked", t / "d/open",
                                                   t / "d/open/fine.txt"}));
}

TEST(PosixScan, UnreadableFolderWithRealPermissions) {
    // Permission bits do not bind root: as root, the count runs as nobody in a child.
    TempFolder t;
    // 5000 bytes against 3, so the total tells at once whether the locked file was counted.
    t.File("d/locked/secret.txt", 5000);
    t.File("d/open/fine.txt", 3);
    ::chmod(t.Path().c_str(), 0755);
    // The outcome is a number because a child process can pass that back, while a failed
    // expectation in it would not reach the parent. The two bits add up: 3 means wrongly counted
    // and not named.
    auto count = [&t]() -> int {
        ScanProgress progress;
        ScanOptions o = Posix(2);
        o.progress = &progress;
        CountRun r;
        r.Count({t / "d"}, true, o);
        // Counted as empty, and named with the system's reason.
        const bool counted =
            r.Paths() == std::vector<std::string>{t / "d", t / "d/locked", t / "d/open",
                                                  t / "d/open/fine.txt"} &&
            r.totals.size == 3;
        const bool named = progress.unread.size() == 1 &&
                           progress.unread[0].path == t / "d/locked" &&
                           progress.unread[0].error == EACCES;
        return (counted ? 0 : 1) | (named ? 0 : 2);
    };
    // Mode 0700 keeps out every user but the owner, root, so nobody is refused. Without root, mode
    // 0 takes the owner's own access away.
    if (::geteuid() == 0) {
        ::chmod((t / "d/locked").c_str(), 0700);
        EXPECT_EQ(AsNobody(count), 0) << "1: counted wrongly, 2: not named, 100: no nobody";
    } else {
        ::chmod((t / "d/locked").c_str(), 0);
        EXPECT_EQ(count(), 0) << "1: counted wrongly, 2: not named";
    }
}

struct UnreadCase {
    std::string what;
    std::vector<std::string> unreadable;  // folders of the tree made unreadable
    StringList items;
    std::vector<std::string> named;  // what the count names, in order
};

class UnreadFolders : public ::testing::TestWithParam<UnreadCase> {};

// Every folder that cannot be read is named once, in path order, with the reason, whatever
// the threads; the rest of the tree is counted.
TEST_P(UnreadFolders, AreNamedOnceInPathOrderWithTheReason) {
    const UnreadCase& c = GetParam();
    for (int threads : {1, 4}) {
        // A new source for each thread number, since marking folders unreadable changes it.
        MemoryDirSource src(PathRules::Posix());
        src.AddFile("/t/a.txt", 1);
        src.AddFile("/t/x/b.txt", 2);
        src.AddFile("/t/x/y/c.txt", 4);
        src.AddFile("/t/z/d.txt", 8);
        src.AddFile("/t/z/w/e.txt", 16);
        for (const std::string& path : c.unreadable) src.SetUnreadable(path);
        ScanProgress progress;
        ScanOptions o = Posix(threads, &src);
        o.progress = &progress;
        CountRun r;
        r.Count(c.items, true, o);
        std::vector<std::string> named;
        for (const UnreadFolder& u : progress.unread) {
            named.push_back(u.path);
            EXPECT_EQ(u.error, EACCES) << u.path;
        }
        // The order is that of the paths, not that in which folders were marked or threads met
        // them: marking /t/z/w and then /t/x still gives /t/x first.
        EXPECT_EQ(named, c.named) << threads << " threads";
        // Each unreadable folder is still an entry of its own.
        for (const std::string& path : c.named) EXPECT_EQ(r.Entries().count(path), 1u) << path;
    }
}

// The case with /t/x and /t/x/y names only the upper folder, because the lower one can be found
// only by listing it. In the last case /t/z is also inside /t, yet the folder below it is named
// once.
INSTANTIATE_TEST_SUITE_P(
    PosixScan, UnreadFolders,
    ::testing::Values(
        UnreadCase{"every folder readable", {}, {"/t"}, {}},
        UnreadCase{"the item itself", {"/t"}, {"/t"}, {"/t"}},
        UnreadCase{"folders at two depths", {"/t/z/w", "/t/x"}, {"/t"}, {"/t/x", "/t/z/w"}},
        UnreadCase{
            "one below an unreadable one is never reached", {"/t/x", "/t/x/y"}, {"/t"}, {"/t/x"}},
        UnreadCase{"reached by two items, named once", {"/t/z/w"}, {"/t", "/t/z"}, {"/t/z/w"}}),
    testsupport::NameFromWhat());

TEST(PosixScan, PseudoFileSystemFoldersAreRecordedNotEntered) {
    MemoryDirSource src(PathRules::Posix());
    src.AddFile("/data/a.txt", 1);
    src.AddFile("/data/proc/1/status", 1);
    // The folder gets a device number of its own, and the mark on that device is what keeps the
    // count out of it.
    src.SetDevice("/data/proc", 7);
    src.MarkPseudoDevice(7);
    CountRun r;
    r.Count({"/data"}, true, Posix(2, &src));
    EXPECT_EQ(r.Paths(), (std::vector<std::string>{"/data", "/data/a.txt", "/data/proc"}));
    // Being named as the item itself does not open the folder either; it is still recorded.
    CountRun item;
    item.Count({"/data/proc"}, true, Posix(1, &src));
    EXPECT_EQ(item.Paths(), (std::vector<std::string>{"/data/proc"}));
}

TEST(PosixScan, RealProcIsNotEntered) {
    struct stat st;
    if (::stat("/proc/self", &st) != 0) GTEST_SKIP() << "no /proc here";
    CountRun r;
    r.Count({"/proc"}, true, Posix());
    EXPECT_EQ(r.Paths(), (std::vector<std::string>{"/proc"}));
}

// The root has no entry, so a flat count holds just its direct children, and /d is listed without
// being entered.
TEST(PosixScan, RootItemIsSearchedButNotRecorded) {
    MemoryDirSource src(PathRules::Posix());
    src.AddFile("/a.txt", 1);
    src.AddFile("/d/b.txt", 1);
    CountRun flat;
    flat.Count({"/"}, false, Posix(1, &src));
    EXPECT_EQ(flat.Paths(), (std::vector<std::string>{"/a.txt", "/d"}));
    CountRun deep;
    deep.Count({"/"}, true, Posix(3, &src));
    EXPECT_EQ(deep.Paths(), (std::vector<std::string>{"/a.txt", "/d", "/d/b.txt"}));
}

// Builds a chain of nested folders with openat, since its paths outgrow PATH_MAX; removes
// it the same way.
class DeepChain {
  public:
    // Works relative to the descriptor of the current level and closes it once the next is open,
    // so neither path length nor descriptors grow with the depth. A text file goes into levels 0,
    // 100, 200 and so on, and one more at the bottom.
    DeepChain(const std::string& root, int depth) : root_(root), depth_(depth) {
        int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY);
        for (int i = 0; i < depth; ++i) {
            ::mkdirat(fd, "dd", 0755);
            if (i % 100 == 0) ::close(::openat(fd, "f.txt", O_CREAT | O_WRONLY, 0644));
            int next = ::openat(fd, "dd", O_RDONLY | O_DIRECTORY);
            ::close(fd);
            fd = next;
        }
        ::close(::openat(fd, "bottom.txt", O_CREAT | O_WRONLY, 0644));
        ::close(fd);
    }
    ~DeepChain() {
        // Cut the chain one level at a time: the level below moves up to the root, so every
        // step is a constant number of calls and one descriptor besides the root's.
        int root = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY);
        ::unlinkat(root, "f.txt", 0);
        // With root/dd/dd, the inner folder moves to root/next, the emptied root/dd is removed and
        // root/next becomes the new root/dd. At the last level there is nothing to move up, so
        // both renames fail and the loop ends.
        for (int level = 0; level < depth_; ++level) {
            int fd = ::openat(root, "dd", O_RDONLY | O_DIRECTORY);
            if (fd < 0) break;
            ::renameat(fd, "dd", root, "next");
            ::unlinkat(fd, "f.txt", 0);
            ::unlinkat(fd, "bottom.txt", 0);
            ::close(fd);
            ::unlinkat(root, "dd", AT_REMOVEDIR);
            ::renameat(root, "next", root, "dd");
        }
        ::close(root);
    }

  private:
    std::string root_;
    int depth_;
};

TEST(PosixScan, TenThousandLevelsCountCompletelyWithFewDescriptors) {
    TempFolder t;
    const int depth = 10000;
    // Declared after the temporary folder and so destroyed before it: the chain is cut away before
    // the folder itself is removed.
    DeepChain chain(t.Path(), depth);
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    struct rlimit tight = old;
    // Only the soft limit is lowered. The hard one stays, so the old value can be set again
    // without special rights.
    tight.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    CountRun r;
    {
        // Lives only while the low limit is in force.
        SystemDirSource src;
        r.Count({t.Path()}, true, Posix(4, &src));
    }
    ::setrlimit(RLIMIT_NOFILE, &old);
    auto groups = r.Groups();
    // Each of the 10000 levels and the item itself.
    EXPECT_EQ(groups[std::string(kFolderKey)].count, depth + 1);
    // 10000 / 100 = 100 files along the chain and the one at the bottom.
    EXPECT_EQ(groups["txt"].count, depth / 100 + 1);
    std::size_t longest = 0;
    r.entries.ForEach([&](std::string_view k, CMai*) { longest = std::max(longest, k.size()); });
    // Each level adds three bytes, "/dd", so the deepest path has about 30000, more than one path
    // handed to the system may have.
    EXPECT_GT(longest, static_cast<std::size_t>(PATH_MAX));
}

TEST(PosixScan, HandleBudgetHoldsOnAWideDeepTree) {
    // Every level has several subfolders, so depth-first listing would want a handle per
    // level; with a small budget the walk reopens through its ancestors instead.
    MemoryDirSource src(PathRules::Posix());
    std::string p = "/w";
    // Each level has three folders with a file each, and the chain goes on in the first: 60 * 3 =
    // 180 files.
    for (int level = 0; level < 60; ++level) {
        for (int s = 0; s < 3; ++s) src.AddFile(p + "/s" + std::to_string(s) + "/f.txt", 1);
        p += "/s0";
    }
    src.SetHandleBudget(8);
    CountRun r;
    r.Count({"/w"}, true, Posix(3, &src));
    EXPECT_EQ(r.Groups()["txt"].count, 60 * 3);
    // The budget of 8, plus two handles for each of the three threads and two more, makes 16, well
    // below one per level.
    EXPECT_LE(src.PeakOpenHandles(), 8 + 3 * 2 + 2);
    EXPECT_EQ(src.OpenHandles(), 0);
}

TEST(PosixScan, ThreadCountDoesNotChangeTheResultOnARealTree) {
    TempFolder t;
    for (int a = 0; a < 30; ++a)
        for (int b = 0; b < 6; ++b)
            for (int f = 0; f < 12; ++f)
                t.File("x" + std::to_string(a) + "/y" + std::to_string(b) + "/n" +
                           std::to_string(f) +
                           (f % 3 == 0   ? ".TXT"
                            : f % 3 == 1 ? ".c"
                                         : ""),
                       a * 10 + f);
    CountRun one;
    // The second item lies inside the first, so its entries are met twice and must be kept once.
    one.Count({t.Path(), t / "x3"}, true, Posix(1));
    // The item, 30 folders, 180 below them and 2160 files: 2371 entries.
    ASSERT_EQ(one.entries.GetCount(), 1u + 30 + 30 * 6 + 30 * 6 * 12);
    for (int threads : {2, 8, 16}) {
        CountRun many;
        many.Count({t.Path(), t / "x3"}, true, Posix(threads));
        // Even the order of the entries must match, not just the set of them.
        EXPECT_EQ(many.Order(), one.Order()) << threads;
        EXPECT_EQ(many.Entries(), one.Entries()) << threads;
        EXPECT_EQ(many.Groups(), one.Groups()) << threads;
        EXPECT_EQ(many.totals.size, one.totals.size);
        EXPECT_EQ(many.totals.kinds, one.totals.kinds);
    }
}

}  // namespace

namespace {

TEST(PosixScan, ThreadCountDoesNotChangeALargeCount) {
    // Large enough for the merge and the regrouping to be split over threads; the second item
    // lies inside the first, so the same paths are met twice.
    MemoryDirSource src(PathRules::Posix());
    // ".jpg" and ".Jpg" share a key, ".tar.gz" gives "gz", and "" and "." give two different keys,
    // so the seven endings make six groups of files.
    const char* exts[] = {".jpg", ".TXT", ".c", "", ".tar.gz", ".Jpg", "."};
    for (int a = 0; a < 40; ++a)
        for (int b = 0; b < 25; ++b)
            for (int f = 0; f < 24; ++f)
                src.AddFile("/big/a" + std::to_string(a) + "/b" + std::to_string(b) + "/f" +
                                std::to_string(f) + exts[(a + b + f) % 7],
                            static_cast<std::uint64_t>(a * 1000 + b * 10 + f), f);
    const StringList items = {"/big", "/big/a7", "/big/a3/b2/f1.jpg"};
    CountRun one;
    one.Count(items, true, Posix(1, &src));
    // 1 + 40 + 1000 + 24000 = 25041 entries. The single-threaded count is checked against the tree
    // here first, since the others are only compared with it.
    ASSERT_EQ(one.entries.GetCount(), 1u + 40 + 40 * 25 + 40 * 25 * 24);
    for (int threads : {2, 5, 16}) {
        CountRun many;
        many.Count(items, true, Posix(threads, &src));
        // Order and groups are compared as well as the sums, because work split over threads could
        // put the right entries in the wrong places and still give equal totals.
        EXPECT_EQ(many.Order(), one.Order()) << threads;
        EXPECT_EQ(many.Groups(), one.Groups()) << threads;
        EXPECT_EQ(many.totals.count, one.totals.count);
        EXPECT_EQ(many.totals.size, one.totals.size);
    }
}

}  // namespace
