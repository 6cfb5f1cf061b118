// Streaming the entries of a walk: the records come out in the entry map's order of a count
// that keeps them, byte for byte, on any number of threads and however little may wait to be
// written, and no entry is kept; where an entry could be found twice nothing is streamed.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>

#include "engine/EntryRecord.h"
#include "engine/ExtensionKey.h"
#include "engine/FolderWalk.h"
#include "platform/MemoryDirSource.h"
#include "platform/PathRules.h"
#include "support/CaseName.h"
#include "support/CountFixture.h"

namespace {

// 4,000 files in folders up to six deep, with their times, and two folders listed in several
// batches: one with subfolders all through it, one flat.
void FillTree(MemoryDirSource& source) {
    std::uint32_t seed = 987;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFF;
    };
    for (int i = 0; i < 4000; ++i) {
        std::string path = "/t";
        const int depth = static_cast<int>(next() % 6);
        for (int d = 0; d < depth; ++d)
            path += "/" + std::string(1, static_cast<char>('a' + next() % 3));
        static const char* const kExts[] = {".txt", ".C", "", ".tar.gz", ".", ".jpg"};
        source.AddFile(path + "/f" + std::to_string(i) + kExts[next() % 6], next() * 7u + i,
                       1700000000 + static_cast<std::int64_t>(next()));
    }
    for (int i = 0; i < 3000; ++i) {
        const std::string sub = i % 101 == 0 ? "s" + std::to_string(i) + "/" : "";
        source.AddFile("/t/b/wide/" + sub + "g" + std::to_string(i) + ".w" + std::to_string(i % 5),
                       static_cast<std::uint64_t>(i));
    }
    for (int i = 0; i < 2500; ++i)
        source.AddFile("/t/c/flat/h" + std::to_string(i) + ".log", static_cast<std::uint64_t>(i));
    source.AddFolder("/t/empty", 5);
    source.AddFile("/t/a/item.txt", 77, 9);
}

// Records as they come, and whether two threads ever wrote at once; a slow one gives the
// other threads time to complete folders while it writes, as a file may.
class Collect : public EntrySink {
  public:
    explicit Collect(bool slow) : slow_(slow) {}
    void Write(std::string_view records) override {
        if (inside_.exchange(true)) overlapped = true;
        text.append(records);
        if (slow_)
            for (int i = 0; i < 200; ++i) std::this_thread::yield();
        inside_ = false;
    }
    std::string text;
    bool overlapped = false;

  private:
    bool slow_;
    std::atomic<bool> inside_{false};
};

struct StreamCase {
    const char* what;
    StringList items;
    bool subfolders;
    int threads;
    std::size_t mostWaiting;  // bytes of records that may wait to be written
    bool streamed;
    const char* unreadable = nullptr;  // a folder that cannot be opened
    int outOfDescriptors = 0;          // opens of /t/b refused for lack of descriptors
    // Folders listed by name first, their entries' metadata read in batches by idle workers,
    // as over the real file system.
    bool namesFirst = false;
    const char* gone = nullptr;  // a file whose metadata cannot be read once it is listed
    bool slowSink = false;       // the records are written slowly
};

void PrintTo(const StreamCase& c, std::ostream* os) {
    *os << c.what;
}

class StreamEntries : public testing::TestWithParam<StreamCase> {};

TEST_P(StreamEntries, WritesTheRecordsOfACountThatKeepsItsEntries) {
    const StreamCase& c = GetParam();
    MemoryDirSource source(PathRules::Posix());
    FillTree(source);
    if (c.unreadable) source.SetUnreadable(c.unreadable);
    if (c.gone) source.SetGone(c.gone);

    CountRun kept;
    kept.Count(c.items, c.subfolders, Posix(1, &source));
    std::string expected, buffer;
    kept.entries.ForEach([&](std::string_view key, CMai* e) {
        AppendEntryRecord(expected, e->folder != 0, e->size, e->time,
                          ExtensionKey(*e, key, PathRules::Posix(), buffer), key, {});
    });
    ASSERT_FALSE(expected.empty());

    if (c.outOfDescriptors) source.SetOutOfDescriptors("/t/b", c.outOfDescriptors);
    source.SetListsNamesFirst(c.namesFirst);
    CEntryMap entries;
    const ScanOptions options = ResolvedScanOptions(Posix(c.threads, &source));
    FolderWalk walk(entries, options, c.subfolders);
    for (const std::string& item : c.items) walk.AddItem(item, true);
    Collect sink(c.slowSink);
    walk.StreamInto(sink, c.mostWaiting);
    walk.Run();

    EXPECT_EQ(walk.Streamed(), c.streamed);
    EXPECT_FALSE(sink.overlapped) << "two threads wrote at once";
    if (c.streamed) {
        EXPECT_EQ(entries.GetCount(), 0u) << "no entry is kept";
        EXPECT_TRUE(sink.text == expected) << "the records differ from the kept count's";
    } else {
        EXPECT_EQ(sink.text, "");
        std::vector<std::string> order;
        entries.ForEach([&order](std::string_view key, CMai*) { order.emplace_back(key); });
        EXPECT_EQ(order, kept.Order()) << "the entries are mapped instead";
    }
    EXPECT_EQ(source.OpenHandles(), 0);
}

constexpr std::size_t kMiB = std::size_t{1} << 20;

INSTANTIATE_TEST_SUITE_P(
    Items, StreamEntries,
    testing::Values(
        StreamCase{"one folder on one thread", {"/t"}, true, 1, 16 * kMiB, true},
        StreamCase{"one folder on sixteen threads", {"/t"}, true, 16, 16 * kMiB, true},
        // Every folder's records wait, so the workers keep turning to the earliest folders
        // and waiting for the writing.
        StreamCase{"sixteen threads with no room to wait", {"/t"}, true, 16, 1, true},
        StreamCase{"eight threads with room for a few folders", {"/t"}, true, 8, 4096, true},
        StreamCase{"items in the order given, a file among them",
                   {"/t/c", "/t/a/item.txt", "/t/b", "/t/a/a"},
                   true,
                   8,
                   512,
                   true},
        StreamCase{"no subfolders", {"/t", "/t/b"}, false, 4, 16 * kMiB, false},
        StreamCase{"a folder inside another", {"/t", "/t/b"}, true, 4, 16 * kMiB, false},
        StreamCase{"a folder that cannot be read", {"/t"}, true, 16, 256, true, "/t/b/wide"},
        StreamCase{"a folder opened again for lack of descriptors",
                   {"/t"},
                   true,
                   16,
                   256,
                   true,
                   nullptr,
                   2},
        StreamCase{"a name that is there and one that is not",
                   {"/nothing", "/t/c"},
                   true,
                   4,
                   16 * kMiB,
                   true},
        StreamCase{
            "names first on sixteen threads", {"/t"}, true, 16, 16 * kMiB, true, nullptr, 0, true},
        // The workers wait for the writing, so they read the huge folders' batches.
        StreamCase{"names first with no room to wait", {"/t"}, true, 16, 1, true, nullptr, 0, true},
        StreamCase{"names first on one thread", {"/t"}, true, 1, 4096, true, nullptr, 0, true},
        StreamCase{"names first, a file gone before it is read",
                   {"/t"},
                   true,
                   16,
                   256,
                   true,
                   nullptr,
                   0,
                   true,
                   "/t/b/wide/g1500.w0"},
        StreamCase{"sixteen threads and a slow writing",
                   {"/t"},
                   true,
                   16,
                   4096,
                   true,
                   nullptr,
                   0,
                   true,
                   nullptr,
                   true},
        StreamCase{"names first, a folder that cannot be read and one opened again",
                   {"/t"},
                   true,
                   16,
                   1,
                   true,
                   "/t/c/flat",
                   2,
                   true}),
    testsupport::NameFromWhat());

}  // namespace
