// Both rule sets: how paths are cut, which items are roots or skipped, where the scan may
// descend, how names are joined, and how POSIX items are normalised.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/PathRules.h"

namespace {

using Kind = PathRules::ItemKind;

// Both helpers return a reference, which lets the join table store &Win() and &Posix() as plain
// pointers. The rule sets must outlive the tests that use them.
const PathRules& Win() {
    return PathRules::Windows();
}
const PathRules& Posix() {
    return PathRules::Posix();
}

const std::string kHyou = "\x95\x5c";  // a kanji whose second byte is a backslash
const std::string kSo = "\x83\x5c";    // katakana so, second byte a backslash too

// Turns a kind into a word so that a failed Classify check prints Root, Skip or Item. The "?" is
// reached only by a value outside the three cases.
const char* KindName(Kind k) {
    switch (k) {
        case Kind::Root:
            return "Root";
        case Kind::Skip:
            return "Skip";
        case Kind::Item:
            return "Item";
    }
    return "?";
}

// One path and its four expected pieces. The drive keeps its colon, the folder its separators and
// the extension its dot; a piece the path lacks is the empty string.
struct SplitRow {
    std::string path;
    std::string drive, dir, base, ext;
};

// The expectations do not stop at the first mismatch, so one run reports all bad rows.
// PrintToString escapes unprintable bytes, which keeps the double-byte paths readable in the
// trace.
void ExpectSplits(const PathRules& rules, const std::vector<SplitRow>& rows) {
    for (const SplitRow& r : rows) {
        SCOPED_TRACE(testing::PrintToString(r.path));
        PathParts p = rules.SplitPath(r.path);
        EXPECT_EQ(p.drive, r.drive);
        EXPECT_EQ(p.dir, r.dir);
        EXPECT_EQ(p.base, r.base);
        EXPECT_EQ(p.ext, r.ext);
        // The pieces follow each other through the whole path; entry texts rely on that.
        std::string joined;
        joined.append(p.drive).append(p.dir).append(p.base).append(p.ext);
        EXPECT_EQ(joined, r.path);
    }
}

TEST(WindowsPathRulesTest, SplitPath) {
    ExpectSplits(Win(), {
                            {"C:\\data\\report.TXT", "C:", "\\data\\", "report", ".TXT"},
                            {"C:\\data\\archive.tar.gz", "C:", "\\data\\", "archive.tar", ".gz"},
                            {"C:\\home\\.profile", "C:", "\\home\\", "", ".profile"},
                            {"C:\\src\\Makefile", "C:", "\\src\\", "Makefile", ""},
                            {"C:\\my.dir\\README", "C:", "\\my.dir\\", "README", ""},
                            {"C:\\data\\name.", "C:", "\\data\\", "name", "."},
                            {"C:\\report.TXT", "C:", "\\", "report", ".TXT"},
                            {"C:report.txt", "C:", "", "report", ".txt"},
                            {"report.TXT", "", "", "report", ".TXT"},
                            {"C:/data/a.txt", "C:", "/data/", "a", ".txt"},
                            {"C:\\a/b\\c.d", "C:", "\\a/b\\", "c", ".d"},
                            {"\\\\server\\share\\f.txt", "", "\\\\server\\share\\", "f", ".txt"},
                            {"C:\\", "C:", "\\", "", ""},
                            // A 0x5C second byte is no separator: the name is kept whole.
                            {"C:\\" + kHyou + "\\a.txt", "C:", "\\" + kHyou + "\\", "a", ".txt"},
                            {"C:\\dir\\" + kHyou + ".txt", "C:", "\\dir\\", kHyou, ".txt"},
                            {"C:\\x" + kHyou, "C:", "\\", "x" + kHyou, ""},
                            {"C:\\a.b\\" + kSo + "c", "C:", "\\a.b\\", kSo + "c", ""},
                            {"C:\\d\\" + kSo + "." + kSo, "C:", "\\d\\", kSo, "." + kSo},
                        });
}

// Here only the forward slash cuts. In /x/a.b\c the name is a.b\c, so the extension is .b\c with
// the backslash inside it, and C:\x.txt is one relative name whose base is C:\x.
TEST(PosixPathRulesTest, SplitPath) {
    ExpectSplits(Posix(),
                 {
                     {"/home/u/report.TXT", "", "/home/u/", "report", ".TXT"},
                     {"/a/archive.tar.gz", "", "/a/", "archive.tar", ".gz"},
                     {"/home/u/.profile", "", "/home/u/", "", ".profile"},
                     {"/src/Makefile", "", "/src/", "Makefile", ""},
                     {"/my.dir/README", "", "/my.dir/", "README", ""},
                     {"/x/name.", "", "/x/", "name", "."},
                     {"/a.txt", "", "/", "a", ".txt"},
                     {"/", "", "/", "", ""},
                     // A backslash is an ordinary character of a name.
                     {"/x/back\\slash.txt", "", "/x/", "back\\slash", ".txt"},
                     {"/x/a.b\\c", "", "/x/", "a", ".b\\c"},
                     {"/x/a\\b.c\\d", "", "/x/", "a\\b", ".c\\d"},
                     // No drives on POSIX.
                     {"C:\\x.txt", "", "", "C:\\x", ".txt"},
                     {"/d/\xe8\xa1\xa8.\xe3\x83\x86", "", "/d/", "\xe8\xa1\xa8", ".\xe3\x83\x86"},
                 });
}

TEST(WindowsPathRulesTest, Classify) {
    struct Row {
        std::string item;
        Kind kind;
    };
    const Row rows[] = {
        {"C:\\", Kind::Root},
        {"c:\\", Kind::Root},
        {"Z:\\", Kind::Root},
        // Exactly a letter, a colon and a backslash.
        {"C:", Kind::Item},
        {"C:\\x", Kind::Item},
        {"C:/", Kind::Item},
        {"C:\\\\", Kind::Item},
        {"1:\\", Kind::Item},
        {"\\:\\", Kind::Item},
        {"\\\\server\\share", Kind::Item},
        {"\\\\server\\share\\", Kind::Item},
        // The Recycled folder of a drive and everything below it is skipped, whatever the
        // letter case; the folder named without its backslash is counted.
        {"C:\\Recycled\\", Kind::Skip},
        {"c:\\recycled\\x", Kind::Skip},
        {"D:\\RECYCLED\\a\\b.txt", Kind::Skip},
        {"C:\\Recycled", Kind::Item},
        {"C:\\RecycledOld\\x", Kind::Item},
        {"C:\\RecycledOld", Kind::Item},
        {"C:\\data\\Recycled\\x", Kind::Item},
        {"1:\\Recycled\\", Kind::Item},
        {"\\:\\Recycled\\", Kind::Item},
        {"C:/Recycled/", Kind::Item},
    };
    for (const Row& r : rows)
        EXPECT_STREQ(KindName(Win().Classify(r.item)), KindName(r.kind))
            << testing::PrintToString(r.item);
}

// A folder called Recycled has no special meaning here and a drive root is an ordinary name, so
// both are plain items.
TEST(PosixPathRulesTest, Classify) {
    EXPECT_EQ(Posix().Classify("/"), Kind::Root);
    EXPECT_EQ(Posix().Classify("/home"), Kind::Item);
    EXPECT_EQ(Posix().Classify("/Recycled/x"), Kind::Item);
    EXPECT_EQ(Posix().Classify("C:\\"), Kind::Item);
}

// The answers differ from Classify: C:\RecycledOld is an Item there, yet it is not entered here.
// C:\Recycle is too short to match, and C:\data\Recycled does not lie in the drive's root. In the
// kHyou row a two-byte character stands before the colon, where a single letter is required.
TEST(WindowsPathRulesTest, MayDescend) {
    struct Row {
        std::string folder;
        bool descend;
    };
    const Row rows[] = {
        {"C:\\data", true},
        {"c:\\data\\sub", true},
        {"C:\\data\\Recycled", true},
        {"C:\\Recycle", true},
        {"C:\\" + kHyou, true},
        // The Recycled folder of a drive's root, and any root folder whose name begins so.
        {"C:\\Recycled", false},
        {"c:\\RECYCLED", false},
        {"C:\\RecycledOld", false},
        // Only drive-letter paths are searched.
        {"\\\\server\\share", false},
        {"\\\\server\\share\\dir", false},
        {"1:\\x", false},
        {kHyou + ":\\x", false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Win().MayDescend(r.folder), r.descend) << testing::PrintToString(r.folder);
}

// The leading slash decides, so the empty string and a drive path are refused just like a relative
// one.
TEST(PosixPathRulesTest, MayDescendOnlyIntoAbsolutePaths) {
    EXPECT_TRUE(Posix().MayDescend("/"));
    EXPECT_TRUE(Posix().MayDescend("/home/u"));
    EXPECT_TRUE(Posix().MayDescend("/Recycled"));
    EXPECT_FALSE(Posix().MayDescend("home/u"));
    EXPECT_FALSE(Posix().MayDescend(""));
    EXPECT_FALSE(Posix().MayDescend("C:\\data"));
}

// What SplitPattern should give: the folder before the last separator, the piece after it, and
// whether that piece stands for everything in the folder. In the rows contents is true just for
// *.* on Windows and * on POSIX.
struct PatternRow {
    std::string pattern;
    std::string root, last;
    bool contents;
};

void ExpectPatterns(const PathRules& rules, const std::vector<PatternRow>& rows) {
    for (const PatternRow& r : rows) {
        SCOPED_TRACE(testing::PrintToString(r.pattern));
        PatternParts p = rules.SplitPattern(r.pattern);
        EXPECT_EQ(p.root, r.root);
        EXPECT_EQ(p.last, r.last);
        EXPECT_EQ(p.contents, r.contents);
    }
}

TEST(WindowsPathRulesTest, SplitPatternKeepsTheSeparatorOfARootOnly) {
    ExpectPatterns(Win(), {
                              {"C:\\*.*", "C:\\", "*.*", true},
                              {"C:\\data", "C:\\", "data", false},
                              {"C:\\data\\*.*", "C:\\data", "*.*", true},
                              {"C:\\data\\a.txt", "C:\\data", "a.txt", false},
                              {"C:\\a\\b\\c", "C:\\a\\b", "c", false},
                              {"\\\\server\\share\\dir", "\\\\server\\share", "dir", false},
                              {"\\x", "\\", "x", false},
                              {"*.*", "", "*.*", true},
                              {"C:\\" + kHyou + "\\*.*", "C:\\" + kHyou, "*.*", true},
                              {"C:\\x" + kHyou, "C:\\", "x" + kHyou, false},
                              {"C:\\a\\" + kSo, "C:\\a", kSo, false},
                          });
}

// Cutting /home without keeping its slash would leave an empty folder, so the root stays /. For
// /home/u there is a folder before the cut, and it gives /home.
TEST(PosixPathRulesTest, SplitPatternKeepsTheSeparatorOfTheRootOnly) {
    ExpectPatterns(Posix(), {
                                {"/*", "/", "*", true},
                                {"/home", "/", "home", false},
                                {"/home/u/*", "/home/u", "*", true},
                                {"/home/u", "/home", "u", false},
                                {"/x/a\\b", "/x", "a\\b", false},
                                {"/x\\y/*", "/x\\y", "*", true},
                            });
}

// The path must equal root, a separator when needs is true, and name. Whether a final 0x5C is a
// separator cannot be told from the byte before it: 95 5C and 95 95 5C both have 0x95 there, yet
// the first is one character and the second is a character followed by a backslash. The root has
// to be read from its start.
TEST(PathRulesJoinTest, OneSeparatorBetweenFolderAndName) {
    struct Row {
        const PathRules* rules;
        std::string root, name, path;
        bool needs;
    };
    const Row rows[] = {
        {&Win(), "C:\\", "a.txt", "C:\\a.txt", false},
        {&Win(), "C:\\data", "a.txt", "C:\\data\\a.txt", true},
        {&Win(), "C:\\data\\", "a.txt", "C:\\data\\a.txt", false},
        {&Win(), "C:/", "a", "C:/a", false},
        {&Win(), "\\\\server\\share", "dir", "\\\\server\\share\\dir", true},
        {&Win(), "", "a", "\\a", true},
        // A folder ending in a double-byte character with a 0x5C second byte still needs one.
        {&Win(), "C:\\" + kHyou, "a.txt", "C:\\" + kHyou + "\\a.txt", true},
        {&Win(), "C:\\x" + kSo, "b", "C:\\x" + kSo + "\\b", true},
        {&Win(), "C:\\" + kHyou + "\\", "a", "C:\\" + kHyou + "\\a", false},
        // 0x95 0x95 is one character, so the 0x5C after it is a backslash of its own.
        {&Win(), "C:\\\x95\x95\\", "a", "C:\\\x95\x95\\a", false},
        {&Posix(), "/", "a", "/a", false},
        {&Posix(), "/home", "a", "/home/a", true},
        {&Posix(), "/home/", "a", "/home/a", false},
        {&Posix(), "/x\\", "a", "/x\\/a", true},
        {&Posix(), "/x" + kHyou, "a", "/x" + kHyou + "/a", true},
        {&Posix(), "/\xe8\xa1\xa8", "a", "/\xe8\xa1\xa8/a", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::PrintToString(r.root) + " + " + r.name);
        EXPECT_EQ(r.rules->NeedsSeparator(r.root), r.needs);
        EXPECT_EQ(r.rules->JoinPath(r.root, r.name), r.path);
    }
}

// The expected results treat . as nothing and let .. drop the name before it: /a/./b/../c takes a,
// then b, drops b and ends as /a/c. From /home/u, ../../../.. drops u and home, then has nothing
// left to drop and gives /. Repeated and trailing slashes vanish.
TEST(PosixPathRulesTest, NormalizeItem) {
    struct Row {
        std::string item, cwd, normal;
    };
    const Row rows[] = {
        {"docs", "/home/u", "/home/u/docs"},
        {"docs/a.txt", "/home/u", "/home/u/docs/a.txt"},
        {".", "/home/u", "/home/u"},
        {"./x/", "/home/u", "/home/u/x"},
        {"..", "/home/u", "/home"},
        {"../..", "/home/u", "/"},
        {"a/b/..", "/home/u", "/home/u/a"},
        {"x", "/", "/x"},
        {"x", "/home/u/", "/home/u/x"},
        {"...", "/home/u", "/home/u/..."},
        {".hidden", "/home/u", "/home/u/.hidden"},
        // ".." above the root stays at the root.
        {"../../../..", "/home/u", "/"},
        {"/..", "/home/u", "/"},
        {"/../a", "/home/u", "/a"},
        // Absolute items ignore the working folder.
        {"/a//b/", "/home/u", "/a/b"},
        {"/a/./b/../c", "/home/u", "/a/c"},
        {"/", "/home/u", "/"},
        {"//", "/home/u", "/"},
        {"///a///", "/home/u", "/a"},
        // Bytes are kept as they are: backslashes, and names that are not UTF-8.
        {"/a/b\\c", "/home/u", "/a/b\\c"},
        {"/\xff\xfe/x\x95\x5c", "/home/u", "/\xff\xfe/x\x95\x5c"},
        {"\xff", "/h\xfe", "/h\xfe/\xff"},
        // Without a working folder a relative item has no base and names nothing; an
        // absolute one needs none.
        {".", "", ""},
        {"x", "", ""},
        {"..", "", ""},
        {"../x", "", ""},
        {"/x/../y", "", "/y"},
        {"/", "", "/"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Posix().NormalizeItem(r.item, r.cwd), r.normal)
            << testing::PrintToString(r.item) << " in " << testing::PrintToString(r.cwd);
}

TEST(WindowsPathRulesTest, NormalizeItemLeavesItemsAsTheyAre) {
    for (std::string item : {"C:\\data\\..\\x", "C:\\", "c:\\Recycled\\", "\\\\server\\share\\"})
        EXPECT_EQ(Win().NormalizeItem(item, "C:\\cwd"), item);
}

}  // namespace
