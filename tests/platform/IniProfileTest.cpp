/*
 * Checks the settings store from reading its file to writing it back, mostly over an in-memory
 * file system that can be made full or unreadable and counts its reads and writes. An `IniProfile`
 * reads its file when made and answers from memory after that. A write, or the end of the
 * outermost update, reads the file again, puts the changed keys into it and replaces it only if
 * something differs. Once the file could not be read, the profile keeps its changes in memory and
 * writes no more. Tests that need real modes, folders or disk errors use a temporary folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "platform/IniProfile.h"
#include "platform/MemoryProfile.h"
#include "platform/PosixFileSystem.h"
#include "platform/TextCodec.h"
#include "platform/Utf16Bytes.h"
#include "support/CaseName.h"
#include "support/MemoryFileSystem.h"
#include "support/TempFolder.h"

namespace {

// For most tests this is only a key into `MemoryFileSystem::files`; nothing is created on disk
// under it.
const std::string kPath = "/settings/Quenlark.ini";

// A kind of profile: the settings file or one in memory.
struct KindCase {
    const char* what;
    // True makes an `IniProfile` over the in-memory file system, false a `MemoryProfile`.
    bool ini;
};

// The rules every profile keeps, run on both kinds.
class ProfileRulesTest : public testing::TestWithParam<KindCase> {
  protected:
    // A `MemoryProfile` takes the text as it is, while an `IniProfile` needs it as the bytes of a
    // file. Empty text creates no file at all, so that kind then starts from a missing one.
    std::unique_ptr<Profile> Make(const std::string& text) {
        if (!GetParam().ini) return std::make_unique<MemoryProfile>(text);
        if (!text.empty()) fs_.files[kPath] = TextCodec::Encode(text);
        return std::make_unique<IniProfile>(kPath, fs_);
    }
    // The `IniProfile` from `Make` goes on using this, so it must outlive the profile; the test's
    // local pointer is gone before the fixture is.
    MemoryFileSystem fs_;
};

// A missing key gives the default, but a key that is there counts even if its value is useless:
// `bad=x` reads as 0 and not 8, and `empty=` as an empty string. The odd default string could not
// be mistaken for a stored value.
TEST_P(ProfileRulesTest, MissingKeysGiveTheDefaultAndPresentOnesTheirValue) {
    auto p = Make("[quenlark section]\r\nSIZEUNIT=3\r\nbad=x\r\nempty=\r\n");
    EXPECT_EQ(p->GetProfileInt("Quenlark Section", "SizeUnit", 2), 3);
    EXPECT_EQ(p->GetProfileInt("Quenlark Section", "SaikinMax", 8), 8);
    EXPECT_EQ(p->GetProfileInt("Quenlark Section", "bad", 8), 0);
    EXPECT_EQ(p->GetProfileString("Quenlark Section", "empty", "unique13579Quenlark"), "");
    EXPECT_EQ(p->GetProfileString("Folder Section", "Saikin00", "unique13579Quenlark"),
              "unique13579Quenlark");
}

// The section is written again after its deletion and must then hold the new key only. `Saikin00`
// in `[Other]` has the same name and must not be touched by either step.
TEST_P(ProfileRulesTest, WritesReadBackAndDeletingASectionRemovesAllItsKeys) {
    auto p = Make("[Folder Section]\r\nSaikin00=/a\r\nSaikin01=/b\r\n[Other]\r\nSaikin00=/o\r\n");
    EXPECT_TRUE(p->DeleteProfileSection("FOLDER SECTION"));
    EXPECT_EQ(p->GetProfileString("Folder Section", "Saikin01", "-"), "-");
    EXPECT_TRUE(p->WriteProfileString("Folder Section", "Saikin00", "/フォルダ"));
    EXPECT_TRUE(p->WriteProfileString("Quenlark Section", "SaikinMax", "-3"));
    EXPECT_EQ(p->GetProfileString("folder section", "saikin00", "-"), "/フォルダ");
    EXPECT_EQ(p->GetProfileInt("Quenlark Section", "SaikinMax", 8), -3);
    EXPECT_EQ(p->GetProfileString("Other", "Saikin00", "-"), "/o");
}

// A refused value is not kept in memory either, unlike a storable one whose write to disk fails.
TEST_P(ProfileRulesTest, AValueThatCannotBeStoredIsRefused) {
    auto p = Make("");
    EXPECT_FALSE(p->WriteProfileString("S", "k", "two\nlines"));
    EXPECT_EQ(p->GetProfileString("S", "k", "-"), "-");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProfileRulesTest,
                         testing::Values(KindCase{"MemoryProfile", false},
                                         KindCase{"IniProfile", true}),
                         testsupport::NameFromWhat());

// A missing file is a normal start and not an unreadable one, so writing stays allowed. Making the
// profile and reading from it must not create the file.
TEST(IniProfileTest, AMissingFileReadsEmptyAndTheFirstWriteCreatesIt) {
    MemoryFileSystem fs;
    IniProfile p(kPath, fs);
    EXPECT_EQ(p.GetProfileInt("Quenlark Section", "SaikinMax", 8), 8);
    EXPECT_FALSE(p.Unreadable());
    EXPECT_EQ(fs.writes, 0);
    ASSERT_TRUE(p.WriteProfileString("Quenlark Section", "SaikinMax", "8"));
    ASSERT_TRUE(p.WriteProfileString("Quenlark Section", "SizeUnit", "2"));
    EXPECT_EQ(fs.files[kPath], "[Quenlark Section]\r\nSaikinMax=8\r\nSizeUnit=2\r\n");
}

// Changing the file behind the profile shows where reads come from: the answer stays 1 because
// they use the copy taken at the start.
TEST(IniProfileTest, ReadsTheFileOnceWhenMade) {
    MemoryFileSystem fs;
    fs.files[kPath] = "[S]\nk=1\n";
    IniProfile p(kPath, fs);
    fs.files[kPath] = "[S]\nk=2\n";
    EXPECT_EQ(p.GetProfileInt("S", "k", 0), 1);
}

// The whole file is replaced on a write, so comments, blank lines and foreign keys such as
// `Future` must be carried over from what was read.
TEST(IniProfileTest, KeysItDoesNotKnowSurviveARewrite) {
    MemoryFileSystem fs;
    fs.files[kPath] =
        "; written by hand\n[Quenlark Section]\nSaikinMax=4\nFuture=yes\n\n[Plugin]\nx=1\n";
    IniProfile p(kPath, fs);
    ASSERT_TRUE(p.WriteProfileString("Quenlark Section", "SaikinMax", "5"));
    // The file keeps its own line ends.
    EXPECT_EQ(fs.files[kPath],
              "; written by hand\n[Quenlark Section]\nSaikinMax=5\nFuture=yes\n\n[Plugin]\nx=1\n");
}

// Each instance puts only the keys it wrote itself onto the file as it is at that moment.
// `SaikinMax` goes from 8 to 3 to 5, while `SizeUnit` and `Width` stay, though the second instance
// has never read them. Writing out its whole memory would have dropped both.
TEST(IniProfileTest, OfTwoInstancesTheLaterWriterWinsKeyByKey) {
    MemoryFileSystem fs;
    fs.files[kPath] = "[Quenlark Section]\r\nSaikinMax=8\r\n";
    IniProfile first(kPath, fs);
    IniProfile second(kPath, fs);
    // The first instance exits...
    ASSERT_TRUE(first.WriteProfileString("Quenlark Section", "SaikinMax", "3"));
    ASSERT_TRUE(first.WriteProfileString("Quenlark Section", "SizeUnit", "1"));
    ASSERT_TRUE(first.WriteProfileString("Frame Section", "Width", "640"));
    // ...then the second, which never saw those keys.
    ASSERT_TRUE(second.WriteProfileString("Quenlark Section", "SaikinMax", "5"));
    ASSERT_TRUE(second.WriteProfileString("ExtMai Section", "Sort", "2"));

    IniProfile after(kPath, fs);
    EXPECT_EQ(after.GetProfileInt("Quenlark Section", "SaikinMax", 0), 5);
    EXPECT_EQ(after.GetProfileInt("Quenlark Section", "SizeUnit", 0), 1);
    EXPECT_EQ(after.GetProfileInt("Frame Section", "Width", 0), 640);
    EXPECT_EQ(after.GetProfileInt("ExtMai Section", "Sort", 0), 2);
}

// A failed write returns false but the run goes on with the new value.
TEST(IniProfileTest, AFailedWriteKeepsTheValueInMemoryAndTheNextWriteBringsItAlong) {
    MemoryFileSystem fs;
    const std::string old = "[S]\r\na=old\r\n";
    fs.files[kPath] = old;
    IniProfile p(kPath, fs);
    fs.full = true;
    EXPECT_FALSE(p.WriteProfileString("S", "a", "new"));
    // There is no section `T` to delete; the call fails because the unsaved `a=new` has to be
    // written along with it and the disk is still full.
    EXPECT_FALSE(p.DeleteProfileSection("T"));
    EXPECT_NE(p.LastError(), "");
    EXPECT_EQ(p.GetProfileString("S", "a", ""), "new");
    EXPECT_EQ(fs.files[kPath], old);

    fs.full = false;
    // One later write carries both keys to disk, and its success clears the error text.
    ASSERT_TRUE(p.WriteProfileString("S", "b", "2"));
    EXPECT_EQ(p.LastError(), "");
    EXPECT_EQ(fs.files[kPath], "[S]\r\na=new\r\nb=2\r\n");
}

// Setting a value to what it already is, or deleting a section that is not there, succeeds without
// replacing the file. The last write shows that the counter does move for a real change.
TEST(IniProfileTest, AWriteThatChangesNothingLeavesTheFileAlone) {
    MemoryFileSystem fs;
    fs.files[kPath] = "[S]\r\nk=1\r\n";
    IniProfile p(kPath, fs);
    ASSERT_TRUE(p.WriteProfileString("S", "k", "1"));
    ASSERT_TRUE(p.DeleteProfileSection("Missing"));
    EXPECT_EQ(fs.writes, 0);
    ASSERT_TRUE(p.WriteProfileString("S", "k", "2"));
    EXPECT_EQ(fs.writes, 1);
}

// Tests of files that must not be touched compare against this text byte for byte. It has a
// `Folder Section`, so a deletion that did reach the file would show.
const std::string kKept = "[Frame Section]\r\nWidth=640\r\n[Folder Section]\r\nSaikin00=/a\r\n";

// Reads give defaults because nothing was loaded. The writes return false but still change the
// copy in memory.
TEST(IniProfileTest, AFileThatCannotBeReadWhenMadeIsNeverWritten) {
    MemoryFileSystem fs;
    fs.files[kPath] = kKept;
    fs.unreadable = true;
    IniProfile p(kPath, fs);
    EXPECT_TRUE(p.Unreadable());
    EXPECT_EQ(p.GetProfileString("Folder Section", "Saikin00", "-"), "-");
    EXPECT_FALSE(p.WriteProfileString("Quenlark Section", "SaikinMax", "4"));
    EXPECT_FALSE(p.DeleteProfileSection("Folder Section"));
    EXPECT_NE(p.LastError(), "");
    // The run goes on with its settings in memory.
    EXPECT_EQ(p.GetProfileInt("Quenlark Section", "SaikinMax", 8), 4);
    // Even once the file can be read again: what this run would write was made without it.
    fs.unreadable = false;
    EXPECT_FALSE(p.WriteProfileString("Quenlark Section", "SizeUnit", "1"));
    EXPECT_EQ(fs.writes, 0);
    EXPECT_EQ(fs.files[kPath], kKept);
}

// Here the first read works and the one before the write fails. The profile still has `/a` from
// the start and adds its own 4 in memory, but it cannot know what the file holds by now, so it
// must not replace it. The state stays even after the file can be read again.
TEST(IniProfileTest, AFileThatCannotBeReadAgainBeforeAWriteIsNotReplaced) {
    MemoryFileSystem fs;
    fs.files[kPath] = kKept;
    IniProfile p(kPath, fs);
    EXPECT_FALSE(p.Unreadable());
    fs.unreadable = true;
    EXPECT_FALSE(p.WriteProfileString("Quenlark Section", "SaikinMax", "4"));
    EXPECT_TRUE(p.Unreadable());
    fs.unreadable = false;
    EXPECT_FALSE(p.WriteProfileString("Quenlark Section", "SizeUnit", "1"));
    EXPECT_EQ(p.GetProfileInt("Quenlark Section", "SaikinMax", 8), 4);
    EXPECT_EQ(p.GetProfileString("Folder Section", "Saikin00", "-"), "/a");
    EXPECT_EQ(fs.writes, 0);
    EXPECT_EQ(fs.files[kPath], kKept);
}

// The real store, counting the writes it is asked for.
class CountingPosixFileSystem : public PosixFileSystem {
  public:
    int writes = 0;
    int failReadsWith = 0;  // an errno that every read() gives, or 0

    // Counted before the call goes on, so an attempt that fails counts as well.
    WriteFailure WriteFileAtomic(const std::string& path, std::string_view data) override {
        ++writes;
        return PosixFileSystem::WriteFileAtomic(path, data);
    }

  protected:
    // Acts like the system call on failure, with -1 and `errno` set, so the error goes through the
    // base class's own handling. With 0 the real read is used.
    ssize_t Read(int fd, void* buffer, std::size_t size) override {
        if (failReadsWith == 0) return PosixFileSystem::Read(fd, buffer, size);
        errno = failReadsWith;
        return -1;
    }
};

// The path exists but is no file that could be read. Treating it as missing would lead to a write
// over it.
TEST(IniProfileTest, AFolderWhereTheFileShouldBeIsLeftAlone) {
    TempFolder dir;
    const std::string path = dir / "Quenlark.ini";
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    CountingPosixFileSystem fs;
    IniProfile p(path, fs);
    EXPECT_TRUE(p.Unreadable());
    EXPECT_FALSE(p.WriteProfileString("Quenlark Section", "SaikinMax", "4"));
    EXPECT_EQ(fs.writes, 0);
    struct stat st {};
    // `lstat` does not follow links, so a link to some folder in its place would not pass as the
    // folder itself.
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

// A file that exists but gives a read error must not pass for an empty one, or the next write
// would replace the user's settings with a single key.
TEST(IniProfileTest, AFileWithADiskErrorKeepsItsBytesAndMode) {
    TempFolder dir;
    const std::string path = dir / "Quenlark.ini";
    TempFolder::Write(path, kKept);
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    CountingPosixFileSystem fs;
    fs.failReadsWith = EIO;
    {
        IniProfile p(path, fs);
        EXPECT_TRUE(p.Unreadable());
        EXPECT_FALSE(p.WriteProfileString("Quenlark Section", "SaikinMax", "4"));
    }
    EXPECT_EQ(fs.writes, 0);
    EXPECT_EQ(TempFolder::Read(path), kKept);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type. A file put in place of the old
    // one could come with another mode even if its bytes were the same.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// Mode 0200 lets the owner write but not read, so a write could succeed where the merge with the
// old content cannot. Root passes permission checks, which would make the file readable and the
// test pointless.
TEST(IniProfileTest, AFileOnlyItsOwnerMayWriteIsNotReplaced) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads a file of mode 0200";
    TempFolder dir;
    const std::string path = dir / "Quenlark.ini";
    TempFolder::Write(path, kKept);
    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
    {
        IniProfile p(path);
        EXPECT_TRUE(p.Unreadable());
        EXPECT_FALSE(p.WriteProfileString("Quenlark Section", "SaikinMax", "4"));
    }
    // The mode must be opened up again before the test can read the file for its comparison.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(TempFolder::Read(path), kKept);
}

// Updates nest: the inner `EndUpdate` returns true and saves nothing, and only the outermost one
// goes to disk. Changes are then applied in the order they were made, so `[Folder Section]`,
// deleted and written anew, ends up behind `[Quenlark Section]`.
TEST(IniProfileTest, AnUpdateHoldsWritesAndItsEndSavesThemInOneReadAndOneWrite) {
    MemoryFileSystem fs;
    fs.files[kPath] = "[Folder Section]\r\nSaikin00=/old\r\n[Plugin]\r\nx=1\r\n";
    IniProfile p(kPath, fs);
    // Leaves out the read done by the constructor, so that the counter shows only what the update
    // does.
    fs.reads = 0;
    p.BeginUpdate();
    EXPECT_TRUE(p.WriteProfileString("Quenlark Section", "SaikinMax", "4"));
    p.BeginUpdate();  // an owner's save inside the document's
    EXPECT_TRUE(p.DeleteProfileSection("Folder Section"));
    EXPECT_TRUE(p.WriteProfileString("Folder Section", "Saikin00", "/new"));
    EXPECT_TRUE(p.EndUpdate());
    // Held, yet read back.
    EXPECT_EQ(p.GetProfileString("Folder Section", "Saikin00", "-"), "/new");
    EXPECT_EQ(p.GetProfileInt("Quenlark Section", "SaikinMax", 8), 4);
    // A value that cannot be stored is refused at once even inside an update, and the outer
    // `EndUpdate` still succeeds with the rest.
    EXPECT_FALSE(p.WriteProfileString("S", "k", "two\nlines"));
    EXPECT_EQ(fs.reads, 0);
    EXPECT_EQ(fs.writes, 0);
    EXPECT_TRUE(p.EndUpdate());
    EXPECT_EQ(fs.reads, 1);
    EXPECT_EQ(fs.writes, 1);
    EXPECT_EQ(fs.files[kPath],
              "[Plugin]\r\nx=1\r\n[Quenlark Section]\r\nSaikinMax=4\r\n"
              "[Folder Section]\r\nSaikin00=/new\r\n");
    // Without an update, writes go out one by one again.
    ASSERT_TRUE(p.WriteProfileString("Quenlark Section", "SaikinMax", "5"));
    EXPECT_EQ(fs.writes, 2);
}

// The file is read for the merge at the end of the update and not at its start. So the second
// instance finds 3 where it first read 8, puts its own 5 there and keeps the `Width` that appeared
// in between.
TEST(IniProfileTest, AnUpdateMergesKeyByKeyWithWhatIsOnDiskAtItsEnd) {
    MemoryFileSystem fs;
    fs.files[kPath] = "[Quenlark Section]\r\nSaikinMax=8\r\n";
    IniProfile first(kPath, fs);
    IniProfile second(kPath, fs);
    second.BeginUpdate();
    ASSERT_TRUE(second.WriteProfileString("Quenlark Section", "SaikinMax", "5"));
    ASSERT_TRUE(second.WriteProfileString("ExtMai Section", "Sort", "2"));
    // The first instance exits while the second one's update is open...
    ASSERT_TRUE(first.WriteProfileString("Quenlark Section", "SaikinMax", "3"));
    ASSERT_TRUE(first.WriteProfileString("Frame Section", "Width", "640"));
    // ...and the second one's end comes later, so its keys win.
    ASSERT_TRUE(second.EndUpdate());
    IniProfile after(kPath, fs);
    EXPECT_EQ(after.GetProfileInt("Quenlark Section", "SaikinMax", 0), 5);
    EXPECT_EQ(after.GetProfileInt("Frame Section", "Width", 0), 640);
    EXPECT_EQ(after.GetProfileInt("ExtMai Section", "Sort", 0), 2);
}

// Writes inside an update return true since they do not touch the disk yet, so a full disk shows
// only in the result of `EndUpdate`. The held change is not dropped: the next plain write saves
// `a` and `b` together.
TEST(IniProfileTest, AnUpdateThatCannotBeSavedKeepsItsChangesForTheNextWrite) {
    MemoryFileSystem fs;
    fs.files[kPath] = "[S]\r\na=old\r\n";
    IniProfile p(kPath, fs);
    p.BeginUpdate();
    EXPECT_TRUE(p.WriteProfileString("S", "a", "new"));
    fs.full = true;
    EXPECT_FALSE(p.EndUpdate());
    EXPECT_NE(p.LastError(), "");
    EXPECT_EQ(fs.files[kPath], "[S]\r\na=old\r\n");
    fs.full = false;
    ASSERT_TRUE(p.WriteProfileString("S", "b", "2"));
    EXPECT_EQ(fs.files[kPath], "[S]\r\na=new\r\nb=2\r\n");
}

// The first write still succeeds because nothing has tried the file since it was loaded. The
// failing read at the end marks it unreadable, and from then on writes are held in memory only and
// report false.
TEST(IniProfileTest, AnUpdateOfAnUnreadableFileWritesNothing) {
    MemoryFileSystem fs;
    fs.files[kPath] = kKept;
    IniProfile p(kPath, fs);
    p.BeginUpdate();
    EXPECT_TRUE(p.WriteProfileString("Quenlark Section", "SaikinMax", "4"));
    fs.unreadable = true;
    EXPECT_FALSE(p.EndUpdate());
    EXPECT_TRUE(p.Unreadable());
    // Known now, so writes inside the next update say so at once.
    p.BeginUpdate();
    EXPECT_FALSE(p.WriteProfileString("Quenlark Section", "SizeUnit", "1"));
    EXPECT_FALSE(p.EndUpdate());
    EXPECT_EQ(fs.writes, 0);
    EXPECT_EQ(fs.files[kPath], kKept);
}

// The first update holds no change and does not even read. The second has to read the file once to
// find that `k` is 1 already, so the total is one read and no write.
TEST(IniProfileTest, AnUpdateWithNothingToSaveTouchesNothing) {
    MemoryFileSystem fs;
    fs.files[kPath] = "[S]\r\nk=1\r\n";
    IniProfile p(kPath, fs);
    fs.reads = 0;
    p.BeginUpdate();
    EXPECT_TRUE(p.EndUpdate());
    EXPECT_TRUE(p.EndUpdate());  // one too many does nothing
    p.BeginUpdate();
    EXPECT_TRUE(p.WriteProfileString("S", "k", "1"));
    EXPECT_TRUE(p.EndUpdate());
    EXPECT_EQ(fs.reads, 1);
    EXPECT_EQ(fs.writes, 0);
}

// The first write fits code page 932, where the character is the two bytes 0x95 0x5C. The byte
// 0xFF in the second value does not, so the whole file changes to UTF-8 with a mark, the older
// line included, while 0xFF itself stays a raw byte. The new profile shows that both values can be
// read back.
TEST(IniProfileTest, TheFileIsCodePage932WhenAllFitsElseUtf8WithAMark) {
    MemoryFileSystem fs;
    IniProfile p(kPath, fs);
    ASSERT_TRUE(p.WriteProfileString("Folder Section", "Saikin00", "表"));
    EXPECT_EQ(fs.files[kPath], "[Folder Section]\r\nSaikin00=\x95\x5c\r\n");
    ASSERT_TRUE(p.WriteProfileString("Folder Section", "Saikin01", "/home/\xFF"));
    EXPECT_EQ(fs.files[kPath],
              "\xEF\xBB\xBF[Folder Section]\r\nSaikin00=表\r\nSaikin01=/home/\xFF\r\n");
    IniProfile again(kPath, fs);
    EXPECT_EQ(again.GetProfileString("Folder Section", "Saikin00", ""), "表");
    EXPECT_EQ(again.GetProfileString("Folder Section", "Saikin01", ""), "/home/\xFF");
}

// The mark settles the encoding, so the file is read as UTF-8 and the mark does not become part of
// the first header.
TEST(IniProfileTest, ReadsAFileWithAMarkAndLfLineEnds) {
    MemoryFileSystem fs;
    fs.files[kPath] = "\xEF\xBB\xBF[Folder Section]\nSaikin00=/tmp/😀\n";
    IniProfile p(kPath, fs);
    EXPECT_EQ(p.GetProfileString("Folder Section", "Saikin00", ""), "/tmp/😀");
}

class IniProfileUtf16Test : public testing::TestWithParam<ByteOrderCase> {};

// The new section has a Japanese name, key and value, so added lines must be encoded like the old
// ones, in the same byte order and behind the same mark. Lines in another encoding would spoil the
// file for every reader.
TEST_P(IniProfileUtf16Test, IsReadAndWrittenBackInItsOwnByteOrder) {
    const bool bigEndian = GetParam().bigEndian;
    MemoryFileSystem fs;
    fs.files[kPath] = Utf16(
        u"; 手で書いた\r\n[Quenlark Section]\r\nSaikinMax=4\r\n未来=はい\r\n\r\n"
        u"[Folder Section]\r\nSaikin00=/ホーム/写真\r\n",
        bigEndian);
    IniProfile p(kPath, fs);
    EXPECT_EQ(p.GetProfileInt("Quenlark Section", "SaikinMax", 8), 4);
    EXPECT_EQ(p.GetProfileString("Quenlark Section", "未来", "-"), "はい");
    EXPECT_EQ(p.GetProfileString("Folder Section", "Saikin00", "-"), "/ホーム/写真");

    ASSERT_TRUE(p.WriteProfileString("Quenlark Section", "SaikinMax", "5"));
    ASSERT_TRUE(p.WriteProfileString("表示", "列", "幅"));
    EXPECT_EQ(fs.files[kPath],
              Utf16(u"; 手で書いた\r\n[Quenlark Section]\r\nSaikinMax=5\r\n未来=はい\r\n\r\n"
                    u"[Folder Section]\r\nSaikin00=/ホーム/写真\r\n[表示]\r\n列=幅\r\n",
                    bigEndian));
}

// Half a character at the end cannot be written back, and a rewrite would lose that byte: the
// file is unreadable to this program and stays byte for byte as it is.
TEST_P(IniProfileUtf16Test, AnOddByteAtTheEndLeavesTheFileUnwritten) {
    const bool bigEndian = GetParam().bigEndian;
    MemoryFileSystem fs;
    // UTF-16 units take two bytes each, so this one more byte makes the length odd. It has the
    // value of a line feed but is only half a unit here.
    const std::string old = Utf16(u"[S]\r\nk=値\r\n", bigEndian) + "\x0A";
    fs.files[kPath] = old;
    IniProfile p(kPath, fs);
    EXPECT_TRUE(p.Unreadable());
    EXPECT_FALSE(p.WriteProfileString("S", "n", "1"));
    EXPECT_EQ(p.GetProfileString("S", "n", "-"), "1") << "the run keeps it in memory";
    EXPECT_EQ(fs.files[kPath], old);
    EXPECT_EQ(fs.writes, 0);
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, IniProfileUtf16Test, testing::ValuesIn(kByteOrders),
                         testsupport::NameFromWhat());

TEST(IniProfileTest, ABinaryFileIsCarriedAlong) {
    std::mt19937 random(99);
    // Any byte but NUL, which no text file of ours holds (see the file that is not text below).
    std::string garbage(1 << 20, '\0');
    // The remainder is 0 to 254, so adding 1 gives 1 to 255 and never NUL.
    for (char& c : garbage) c = static_cast<char>(1 + random() % 255);
    MemoryFileSystem fs;
    fs.files[kPath] = garbage;
    IniProfile p(kPath, fs);
    EXPECT_EQ(p.GetProfileInt("Quenlark Section", "SaikinMax", 8), 8);
    ASSERT_TRUE(p.WriteProfileString("Quenlark Section", "SaikinMax", "8"));
    // Byte for byte, then our section with the garbage's first line end.
    const std::size_t first = garbage.find_first_of("\r\n");
    ASSERT_NE(first, std::string::npos);
    // New lines take the first line end found in the file. CR LF must be tried first, or its CR
    // would be taken for a line end of its own.
    const std::string end =
        garbage.compare(first, 2, "\r\n") == 0 ? "\r\n" : garbage.substr(first, 1);
    // If the garbage stops in the middle of a line, that line must be ended first, or the new
    // header would be glued to it and not be read as one.
    const bool ended = garbage.back() == '\r' || garbage.back() == '\n';
    // A plain comparison of the strings keeps a failure short; `EXPECT_EQ` would print about a
    // megabyte of random bytes.
    EXPECT_TRUE(fs.files[kPath] ==
                garbage + (ended ? "" : end) + "[Quenlark Section]" + end + "SaikinMax=8" + end);
}

// Neither `config` nor `quenlark` exists in the fresh folder, so the first write has to make both.
// The profile is gone before the file is compared, and a new one then finds the key in other
// letter case.
TEST(IniProfileTest, WritesTheRealFileAndMakesItsFolder) {
    TempFolder dir;
    const std::string path = dir / "config/quenlark/Quenlark.ini";
    {
        IniProfile p(path);
        EXPECT_EQ(p.GetProfileInt("Quenlark Section", "SaikinMax", 8), 8);
        ASSERT_TRUE(p.WriteProfileString("Quenlark Section", "SaikinMax", "12"));
    }
    EXPECT_EQ(TempFolder::Read(path), "[Quenlark Section]\r\nSaikinMax=12\r\n");
    IniProfile again(path);
    EXPECT_EQ(again.GetProfileInt("quenlark section", "saikinmax", 8), 12);
}

// Without a mark the bytes are still valid UTF-8 and are read as such, not as code page 932. The
// rewrite adds no mark, keeps LF, and writes the new value in UTF-8 too, as one file cannot mix
// encodings. `Saikin01` goes into its own section and not to the end.
TEST(IniProfileTest, ALinuxEditorsUtf8FileIsReadAsUtf8AndKeepsItsBytes) {
    MemoryFileSystem fs;
    const std::string other = "[Other]\nText=日本語😀\n";
    fs.files[kPath] = "[Folder Section]\nSaikin00=/home/ユーザー/写真\n" + other;
    IniProfile p(kPath, fs);
    EXPECT_EQ(p.GetProfileString("Folder Section", "Saikin00", "-"), "/home/ユーザー/写真");
    EXPECT_EQ(p.GetProfileString("Other", "Text", "-"), "日本語😀");
    ASSERT_TRUE(p.WriteProfileString("Quenlark Section", "SizeUnit", "3"));
    ASSERT_TRUE(p.WriteProfileString("Folder Section", "Saikin01", "/tmp/表"));
    EXPECT_EQ(fs.files[kPath],
              "[Folder Section]\nSaikin00=/home/ユーザー/写真\nSaikin01=/tmp/表\n" + other +
                  "[Quenlark Section]\nSizeUnit=3\n");
}

// Untouched lines are copied as bytes and not encoded anew from the decoded text. Reading still
// decodes them, so `Kanji` gives the character, and only the new lines are encoded, the last one
// to 0x95 0x5C.
TEST(IniProfileTest, LinesItDoesNotChangeInACodePage932FileGoBackByteForByte) {
    MemoryFileSystem fs;
    // 0xED 0x40 and 0xFA 0x5C are one character (纊) with two codes, and 0xFF is no
    // character at all: neither would survive a round trip through text.
    const std::string other = "[Other]\r\nKanji=\xED\x40\r\nByte=\xFF\r\n";
    fs.files[kPath] = other + "[Quenlark Section]\r\nSizeUnit=1\r\n";
    IniProfile p(kPath, fs);
    EXPECT_EQ(p.GetProfileString("Other", "Kanji", "-"), "纊");
    ASSERT_TRUE(p.WriteProfileString("Quenlark Section", "SizeUnit", "3"));
    ASSERT_TRUE(p.WriteProfileString("Folder Section", "Saikin00", "/表"));
    EXPECT_EQ(fs.files[kPath], other +
                                   "[Quenlark Section]\r\nSizeUnit=3\r\n"
                                   "[Folder Section]\r\nSaikin00=/\x95\x5c\r\n");
}

struct LineEndCase {
    const char* what;
    std::string end;
};

// GoogleTest finds this overload through the argument's type when it prints a parameter. Without
// it, it would show the raw bytes of the struct.
void PrintTo(const LineEndCase& c, std::ostream* out) {
    *out << c.what;
}

class IniProfileLineEndTest : public testing::TestWithParam<LineEndCase> {};

// A new key and a new section both take the file's own line end. A lone CR must also split lines,
// or the whole file would be one line and neither value would be found.
TEST_P(IniProfileLineEndTest, EndsEveryLineAndIsWrittenBack) {
    const std::string& e = GetParam().end;
    MemoryFileSystem fs;
    fs.files[kPath] =
        "[Quenlark Section]" + e + "SizeUnit=3" + e + "[Folder Section]" + e + "Saikin00=/tmp" + e;
    IniProfile p(kPath, fs);
    EXPECT_EQ(p.GetProfileInt("Quenlark Section", "SizeUnit", 2), 3);
    EXPECT_EQ(p.GetProfileString("Folder Section", "Saikin00", "-"), "/tmp");
    ASSERT_TRUE(p.WriteProfileString("Quenlark Section", "SaikinMax", "4"));
    ASSERT_TRUE(p.WriteProfileString("Frame Section", "SizeW", "300"));
    EXPECT_EQ(fs.files[kPath], "[Quenlark Section]" + e + "SizeUnit=3" + e + "SaikinMax=4" + e +
                                   "[Folder Section]" + e + "Saikin00=/tmp" + e +
                                   "[Frame Section]" + e + "SizeW=300" + e);
}

INSTANTIATE_TEST_SUITE_P(Ends, IniProfileLineEndTest,
                         testing::Values(LineEndCase{"CrLf", "\r\n"}, LineEndCase{"Lf", "\n"},
                                         LineEndCase{"LoneCr", "\r"}),
                         testsupport::NameFromWhat());

// The untouched lines keep CR LF, LF and CR as they stand. `c=3` had no end and gets one because a
// line now follows it; that end and the one after `d=4` are CR LF, like the first in the file.
TEST(IniProfileTest, EachLineKeepsItsOwnEndAndALastLineWithoutOneGetsOneWhenFollowed) {
    MemoryFileSystem fs;
    fs.files[kPath] = "[A]\r\na=1\nb=2\r[B]\nc=3";
    IniProfile p(kPath, fs);
    ASSERT_TRUE(p.WriteProfileString("B", "d", "4"));
    EXPECT_EQ(fs.files[kPath], "[A]\r\na=1\nb=2\r[B]\nc=3\r\nd=4\r\n");
}

// `bytes` is the raw content of the file, not decoded text, and may hold NUL bytes.
struct UnreadableEncodingCase {
    const char* what;
    std::string bytes;
};

void PrintTo(const UnreadableEncodingCase& c, std::ostream* out) {
    *out << c.what;
}

class IniProfileEncodingTest : public testing::TestWithParam<UnreadableEncodingCase> {};

// The default 2 comes back before the write since nothing was loaded, and 3 after it from memory,
// while the file keeps its bytes.
TEST_P(IniProfileEncodingTest, AFileItCannotReadIsNeverWritten) {
    const std::string& bytes = GetParam().bytes;
    MemoryFileSystem fs;
    fs.files[kPath] = bytes;
    IniProfile p(kPath, fs);
    EXPECT_TRUE(p.Unreadable());
    EXPECT_EQ(p.GetProfileInt("Quenlark Section", "SizeUnit", 2), 2);
    EXPECT_FALSE(p.WriteProfileString("Quenlark Section", "SizeUnit", "3"));
    EXPECT_EQ(p.GetProfileInt("Quenlark Section", "SizeUnit", 2), 3);
    EXPECT_EQ(fs.writes, 0);
    EXPECT_EQ(fs.files[kPath], bytes);
}

// UTF-32 of "[Quenlark Section]\r\nSizeUnit=3\r\n", in one byte order, after its mark.
std::string Utf32(bool bigEndian) {
    // The lengths are given because the marks hold NUL bytes: without a length, the big-endian one
    // would come out empty and the other would lose its last two bytes.
    std::string out = bigEndian ? std::string("\0\0\xFE\xFF", 4) : std::string("\xFF\xFE\0\0", 4);
    for (char c : std::string("[Quenlark Section]\r\nSizeUnit=3\r\n")) {
        // The text is plain ASCII, so each character is its own code followed by three zero bytes.
        // Reversed, this is the big-endian form: `[` is 5B 00 00 00 in one order and 00 00 00 5B
        // in the other.
        const std::string unit = {c, '\0', '\0', '\0'};
        out += bigEndian ? std::string(unit.rbegin(), unit.rend()) : unit;
    }
    return out;
}

// The little-endian UTF-32 mark begins with the UTF-16 one, FF FE, so it must not be taken for
// that. `substr(2)` cuts off the UTF-16 mark that the helper puts in front. The last literal is
// split after `\x7F` because the E that follows would be read as another hex digit, and its length
// of 10 keeps the NUL bytes at the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniProfileEncodingTest,
    testing::Values(UnreadableEncodingCase{"Utf32LittleEndian", Utf32(false)},
                    UnreadableEncodingCase{"Utf32BigEndian", Utf32(true)},
                    UnreadableEncodingCase{
                        "Utf16WithoutAMark",
                        Utf16(u"[Quenlark Section]\r\nSizeUnit=3\r\n", false).substr(2)},
                    UnreadableEncodingCase{"NotTextAtAll", std::string("\x7F"
                                                                       "ELF\x02\x01\x01\0\0\0",
                                                                       10)}),
    testsupport::NameFromWhat());

}  // namespace
