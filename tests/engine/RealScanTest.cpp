// The scan under the rules of the system built for over its real file system (the POSIX walk
// or the Windows one): what the two walks must agree on, over real temporary trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "engine/Keys.h"
#include "platform/DirSource.h"
#include "platform/FileSystem.h"
#include "platform/PathRules.h"
#include "support/CountFixture.h"
#include "support/TempFolder.h"

namespace {

// Expected paths are joined by the native rules, so their separators match what the scan records
// on either system.
const PathRules& Rules() {
    return PathRules::Native();
}

TEST(RealScan, NamesAreGroupedByExtensionWithTheirSizes) {
    TempFolder t;
    // The key is the text after the last dot, with ASCII case folded: archive.tar.gz goes to gz,
    // PHOTO.JPG to jpg. A leading dot counts too, so .profile gives profile, and a name without a
    // dot gets kNoExtKey.
    const std::vector<std::tuple<std::string, std::string, int>> cases = {
        {"with blank.txt", "txt", 3}, {"PHOTO.JPG", "jpg", 10},
        {"archive.tar.gz", "gz", 7},  {"Makefile", std::string(kNoExtKey), 1},
        {"表.TXT", "txt", 5},         {"ファイル.日本語", "日本語", 2},
        {"a.b,c", "b,c", 4},          {".profile", "profile", 6}};
    for (const auto& [name, key, size] : cases) t.File("d/" + name, size);
    t.Folder("d/backup.old");
    CountRun r;
    const std::string item = Rules().JoinPath(t.Path(), "d");
    r.Count({item}, true, Native());
    auto groups = r.Groups();
    for (const auto& [name, key, size] : cases) {
        // This must stop the test before groups[key], which would insert an empty group for a
        // missing key.
        ASSERT_TRUE(groups.count(key)) << name;
        const auto& m = groups[key].members;
        EXPECT_NE(std::find(m.begin(), m.end(), Rules().JoinPath(item, name)), m.end())
            << name << " in " << testing::PrintToString(m);
    }
    EXPECT_EQ(groups["txt"].count, 2);
    EXPECT_EQ(groups["txt"].size, 8u);
    EXPECT_EQ(groups["日本語"].size, 2u);
    // Folders share one group whatever their names, so backup.old makes no "old" group. The
    // starting folder is a member as well.
    auto folders = groups[std::string(kFolderKey)].members;
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (std::vector<std::string>{item, Rules().JoinPath(item, "backup.old")}));
    // Totals count files only: 8 here, though the two folders are recorded too.
    EXPECT_EQ(r.totals.count, static_cast<int>(cases.size()));
}

TEST(RealScan, ListingAFolderGivesEveryEntryAndTellsTheLiveCount) {
    TempFolder t;
    constexpr std::size_t kFiles = 3000;
    for (std::size_t f = 0; f < kFiles; ++f) t.File("big/file-number-" + std::to_string(f));
    t.Folder("big/sub");
    DirHandle h;
    ASSERT_EQ(DirSource::Real().OpenFolder(t / "big", h), OpenResult::Opened);
    std::atomic<std::uint64_t> live{0};
    Listing listing;
    // The listing adds to this counter while it runs, so the counter has to outlive the call.
    listing.found = &live;
    ASSERT_TRUE(DirSource::Real().List(h, listing));
    DirSource::Real().Close(h);
    ASSERT_EQ(listing.entries.size(), kFiles + 1);
    // The count is told in batches, so the tail of the 3001 entries may still be untold when List
    // returns.
    EXPECT_GT(live.load(), kFiles - Listing::kTellEvery);
    const auto folders = std::count_if(listing.entries.begin(), listing.entries.end(),
                                       [](const RawEntry& e) { return e.folder; });
    EXPECT_EQ(folders, 1);
}

TEST(RealScan, SizesAbove4GiBAreExact) {
    TempFolder t;
    // That is 5368709127 bytes; cut to 32 bits it would read 1073741831. The odd 7 bytes would
    // expose rounding to blocks.
    const std::uint64_t big = (std::uint64_t{5} << 30) + 7;
    for (const char* name : {"big1.bin", "big2.BIN"}) {
        TempFolder::Write(t / name, "");
        // Sets the length without the test having to write 5 GiB of data.
        std::filesystem::resize_file(t / name, big);
    }
    CountRun r;
    r.Count({t.Path()}, true, Native());
    EXPECT_EQ(r.Groups()["bin"].size, 2 * big);
    EXPECT_EQ(r.totals.size, 2 * big);
}

TEST(RealScan, LastWriteTimesAreSecondsSince1970) {
    TempFolder t;
    t.File("dated.txt", 1);
    // 400 days back, so a time taken from the file's creation just now cannot pass.
    const auto when = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    std::filesystem::last_write_time(t / "dated.txt", when);
    // The epoch of file_clock is up to the library, hence the conversion to system time before
    // taking seconds.
    const auto expected = std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::file_clock::to_sys(when).time_since_epoch())
                              .count();
    CountRun r;
    r.Count({t.Path()}, true, Native());
    const std::int64_t got = r.Entries()[Rules().JoinPath(t.Path(), "dated.txt")].time;
    // One second of slack covers fractions lost in the cast or in the file system's own
    // resolution.
    EXPECT_LE(std::abs(got - expected), 1) << got << " vs " << expected;
}

TEST(RealScan, ATreeDeeperThanTheOldPathLimitCountsCompletely) {
    // Windows once stopped at 260 characters; the walk goes through \\?\ paths and so past it.
    TempFolder t;
    std::string deepest = t / "deep";
    constexpr int kLevels = 40;
    // The levels alone add 350 characters: 10 names of 8 and 30 of 9, slashes included.
    for (int i = 0; i < kLevels; ++i) deepest += "/level-" + std::to_string(i);
    ASSERT_GT(deepest.size(), 300u);
    // No folder has been made yet, so the write has to create the whole chain above bottom.txt.
    ASSERT_FALSE(FileSystem::Real().WriteFileAtomic(deepest + "/bottom.txt", "12345").Failed());
    CountRun r;
    r.Count({t / "deep"}, true, Native());
    // The 40 levels and "deep" itself make 41.
    EXPECT_EQ(r.Groups()[std::string(kFolderKey)].count, kLevels + 1);
    EXPECT_EQ(r.Groups()["txt"].count, 1);
    EXPECT_EQ(r.Groups()["txt"].size, 5u);
}

TEST(RealScan, LinksInsideAreRecordedNotFollowed) {
    TempFolder t;
    t.File("d/real.txt", 5);
    // Lies outside d, so it could enter the count only through the link.
    t.File("elsewhere/far.txt", 9);
    std::error_code error;
    std::filesystem::create_directory_symlink(t / "elsewhere", t / "d/jump", error);
    if (error) GTEST_SKIP() << "this system makes no links here: " << error.message();
    CountRun r;
    r.Count({t / "d"}, true, Native());
    auto e = r.Entries();
    EXPECT_EQ(e.size(), 3u);  // d, real.txt and the link, not what it points at
    const std::string link = Rules().JoinPath(t / "d", "jump");
    ASSERT_TRUE(e.count(link));
    // The link leads to a folder but is recorded as a non-folder entry.
    EXPECT_FALSE(e[link].folder);
}

TEST(RealScan, MissingItemsContributeNothing) {
    TempFolder t;
    t.File("there.txt", 2);
    CountRun r;
    // The missing item comes first, to show that it does not stop the one after it.
    r.Count({t / "not-there", t / "there.txt"}, true, Native());
    EXPECT_EQ(r.totals.count, 1);
    EXPECT_EQ(r.totals.size, 2u);
}

TEST(RealScan, AnItemTellsWhyItIsNotThere) {
    TempFolder t;
    Listing out;
    EXPECT_FALSE(DirSource::Real().StatItem(t / "missing", out));
    // StatItem leaves the reason in errno, which has to be read before another call can change it.
    EXPECT_EQ(errno, ENOENT);
    t.File("file.txt", 4);
    ASSERT_TRUE(DirSource::Real().StatItem(t / "file.txt", out));
    ASSERT_EQ(out.entries.size(), 1u);
    // The entry carries the last part of the path, not the full path that was asked for.
    EXPECT_EQ(out.Name(out.entries[0]), "file.txt");
    EXPECT_EQ(out.entries[0].size, 4u);
    EXPECT_FALSE(out.entries[0].folder);
}

}  // namespace
