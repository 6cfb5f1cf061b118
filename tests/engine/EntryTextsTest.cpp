// The texts the details window derives from an entry's node must be the ones MakeEntryTexts
// derives from the entry's full key, for nodes with a parent (found by a walk) and without
// (the items themselves, and entries recorded by path), under both rule sets.
#include <gtest/gtest.h>

#include <string>

#include "engine/EntryTexts.h"
#include "platform/MemoryDirSource.h"
#include "platform/PathRules.h"
#include "support/CountFixture.h"

namespace {

// Works out the texts of the same entry in two ways and requires them to agree: from its node, and
// from its full key by MakeEntryTexts. Trees are laid out in a MemoryDirSource and counted by a
// CountRun, whose entries are then visited one by one; one test records paths straight into a
// CEntryMap instead. The rule set is passed in with each call and decides where a path is cut.
// Further tests hold the path to open against the key, and check which entries share a folder
// text.
const std::string kHyou = "\x95\x5c";  // a double-byte character ending in 0x5C

// A tree to lay out and the items to count in it. The tree must list exactly the entries the count
// will find, as its size is compared with the number visited; "/" and "C:\" leave no entry of
// their own and so are not listed.
struct Case {
    const char* title;
    const PathRules* rules;
    std::vector<std::pair<std::string, bool>> tree;  // path, folder
    StringList items;
};

void ExpectNodeTextsMatchKeyTexts(const Case& c) {
    SCOPED_TRACE(c.title);
    MemoryDirSource src(*c.rules);
    for (const auto& [path, folder] : c.tree) {
        if (folder)
            src.AddFolder(path, 5);
        else
            src.AddFile(path, 7, 5);
    }
    CountRun run;
    run.Count(c.items, true, ScanOptions{c.rules, &src, 1});
    std::size_t checked = 0;
    run.entries.ForEach([&](std::string_view key, CMai* entry) {
        SCOPED_TRACE(std::string(key));
        // A separate entry with the same values, so that writing the expected texts into it leaves
        // the counted one untouched.
        CMai expected(entry->time, entry->size, entry->folder != 0);
        MakeEntryTexts(expected, key, *c.rules);
        const EntryNode& node = NodeOfEntry(*entry);
        EXPECT_EQ(EntryNameText(node, *c.rules), expected.NameText());
        EXPECT_EQ(EntryExtText(node, *c.rules), expected.ExtText());
        // The text already in the string shows that the folder is added behind it and that nothing
        // is cleared first.
        std::string folder = "unchanged:";
        AppendEntryFolderText(node, *c.rules, folder);
        EXPECT_EQ(folder, "unchanged:" + std::string(expected.FolderText()));
        ++checked;
    });
    // The checks above sit in the callback, so a walk that found nothing would pass without this
    // one.
    EXPECT_EQ(checked, c.tree.size());
}

TEST(EntryTexts, NodeTextsAreTheTextsOfTheFullKey) {
    const PathRules* win = &PathRules::Windows();
    const PathRules* posix = &PathRules::Posix();
    // The names cover an upper-case extension, no dot, a leading dot, a trailing dot, two dots and
    // a folder with a dot. Under the Windows rules, a plain search for the last 0x5C would cut
    // kHyou in half and leave "x" + kHyou with an empty name.
    const Case cases[] = {
        {"posix tree below an item",
         posix,
         {{"/home", true},
          {"/home/u", true},
          {"/home/u/report.TXT", false},
          {"/home/u/Makefile", false},
          {"/home/u/.profile", false},
          {"/home/u/name.", false},
          {"/home/u/arch.tar.gz", false},
          {"/home/u/my.dir", true},
          {"/home/u/my.dir/x", false}},
         {"/home"}},
        {"posix root contents",
         posix,
         {{"/a.txt", false}, {"/etc", true}, {"/etc/b.c", false}},
         {"/"}},
        {"windows drive root and folders",
         win,
         {{"C:\\a.TXT", false},
          {"C:\\Data", true},
          {"C:\\Data\\b.txt", false},
          {"C:\\" + kHyou, true},
          {"C:\\" + kHyou + "\\in.txt", false},
          {"C:\\Data\\x" + kHyou, false}},
         {"C:\\"}},
        {"windows item folder", win, {{"C:\\d", true}, {"C:\\d\\e.JPG", false}}, {"C:\\d"}},
    };
    for (const Case& c : cases) ExpectNodeTextsMatchKeyTexts(c);
}

// Such a node has no parent to supply the folder, so name, extension and folder must all be cut
// out of the one stored string. The map takes both kinds of path, as the rules come in only when a
// text is derived.
TEST(EntryTexts, RecordedEntriesHoldTheirWholeKeyAndStillSplit) {
    CEntryMap map;
    CMai* a = map.Record("/srv/data/report.TXT", 1, 2, false);
    CMai* root = map.Record("/top.md", 1, 2, false);
    CMai* win = map.Record("C:\\report.doc", 1, 2, false);
    const PathRules& posix = PathRules::Posix();
    EXPECT_EQ(EntryNameText(NodeOfEntry(*a), posix), "report.TXT");
    EXPECT_EQ(EntryExtText(NodeOfEntry(*a), posix), "TXT");
    EXPECT_EQ(EntryOpenPath(NodeOfEntry(*a), posix), "/srv/data/report.TXT");
    // The root's folder text is "/" and the path to open does not double it.
    std::string folder;
    AppendEntryFolderText(NodeOfEntry(*root), posix, folder);
    EXPECT_EQ(folder, "/");
    EXPECT_EQ(EntryOpenPath(NodeOfEntry(*root), posix), "/top.md");
    EXPECT_EQ(EntryOpenPath(NodeOfEntry(*win), PathRules::Windows()), "C:\\report.doc");
}

TEST(EntryTexts, OpenPathIsTheKeyForWalkedEntries) {
    MemoryDirSource src(PathRules::Posix());
    // The byte 0xFF never occurs in valid UTF-8, so the path comes back right only if its bytes
    // pass through unchanged.
    src.AddFile("/t/sub/bad\xff name.txt", 1);
    src.AddFile("/t/b", 1);
    CountRun run;
    // The items overlap: /t is named itself and is found again inside "/".
    run.Count({"/t", "/"}, true, ScanOptions{&PathRules::Posix(), &src, 1});
    std::size_t n = 0;
    run.entries.ForEach([&](std::string_view key, CMai* entry) {
        EXPECT_EQ(EntryOpenPath(NodeOfEntry(*entry), PathRules::Posix()), key);
        ++n;
    });
    // These are /t, /t/sub, the file in it and /t/b. The root has no entry, and finding /t twice
    // adds none.
    EXPECT_EQ(n, 4u);
}

TEST(EntryTexts, AnItemAndItsChildrenHaveDifferentFolderOwners) {
    // The item /t holds its whole key and shows "/"; its children show "/t".
    MemoryDirSource src(PathRules::Posix());
    src.AddFile("/t/a", 1);
    src.AddFile("/t/b", 1);
    CountRun run;
    run.Count({"/t"}, true, ScanOptions{&PathRules::Posix(), &src, 1});
    const EntryNode& item = NodeOfEntry(*run.entries.Lookup("/t"));
    const EntryNode& a = NodeOfEntry(*run.entries.Lookup("/t/a"));
    const EntryNode& b = NodeOfEntry(*run.entries.Lookup("/t/b"));
    // The owner stands for the folder text: entries that show different folders must not share
    // one, while two files of the same folder must.
    EXPECT_NE(FolderTextOwner(item), FolderTextOwner(a));
    EXPECT_EQ(FolderTextOwner(a), FolderTextOwner(b));
}

}  // namespace
