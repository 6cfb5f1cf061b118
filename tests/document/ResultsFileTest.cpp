/*
 * Follows the results list on its way to disk. Compose turns rows, a column order and a size unit
 * into one text; Save encodes it for the reader's language and hands it to a file system,
 * returning a WriteFailure that FailureText puts into words. Unreadable rows or an unusable order
 * must stop a save before anything is written. Contents and encodings are checked in memory, while
 * partial writes, links and FIFOs use real files in a temporary folder. The document's SaveResults
 * is tested on top, since it also remembers the column order.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "document/CsvCells.h"
#include "document/DocTestSupport.h"
#include "document/QuenlarkDoc.h"
#include "document/ResultsFile.h"
#include "engine/Keys.h"
#include "platform/MemoryProfile.h"
#include "platform/PosixFileSystem.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"

using docsupport::FakeRows;

namespace {

// The worked example: in KB the list shows 12 folders, 3 files of 1.20KB and 1,234 files of
// 5,678KB; in the automatic unit the last is 5.54MB. The folders' own size is never shown.
const std::vector<FakeRows::Row> kRowsKB = {
    {std::string(kFolderKey), 12, 4096}, {std::string(kNoExtKey), 3, 1229}, {"txt", 1234, 5814400}};
// The same rows under a second name: only the unit given to Compose differs. Both must stay above
// kComposeCases, which copies the rows while it is initialized, and initialization within a source
// file runs from top to bottom.
const std::vector<FakeRows::Row>& kRowsAuto = kRowsKB;

struct ComposeCase {
    const char* what;
    int sizeUnit;
    // order[i] is the column written at position i, so {2, 0, 1} gives size, extension, count, in
    // the title row and in the rows below it.
    std::array<int, 3> order;
    std::vector<FakeRows::Row> rows;
    const char* expected;
};

class ResultsCompose : public testing::TestWithParam<ComposeCase> {};

TEST_P(ResultsCompose, WritesTheShownCells) {
    const ComposeCase& c = GetParam();
    std::string text;
    // The text is only worth comparing if Compose succeeded, hence ASSERT and not EXPECT.
    ASSERT_TRUE(ResultsFile::Compose(FakeRows(c.order, c.rows), c.sizeUnit, text));
    EXPECT_EQ(text, c.expected);
}

// Every line, the last one too, ends in CRLF, and an empty list still gives the title row.
// Extensions and titles are quoted, counts are not. The sizes sit on edges of the formatting:
// 52429 bytes is just above 0.05MB (52428.8), while one byte less would be cut to 0.04, and
// 1234ull << 30 needs a thousands separator, which is kept only in the quoted automatic cell.
const ComposeCase kComposeCases[] = {
    {"FixedUnit",
     2,
     {0, 1, 2},
     kRowsKB,
     "\"拡張子\",\"数\",\"サイズ(KB)\"\r\n\"<フォルダ>\",12,\r\n\"<なし>\",3,1.20\r\n"
     "\"txt\",1234,5678\r\n"},
    {"AutomaticUnit",
     0,
     {0, 1, 2},
     kRowsAuto,
     "\"拡張子\",\"数\",\"サイズ\"\r\n\"<フォルダ>\",12,\r\n\"<なし>\",3,\"1.20KB\"\r\n"
     "\"txt\",1234,\"5.54MB\"\r\n"},
    {"CountColumnFirst",
     2,
     {1, 0, 2},
     kRowsKB,
     "\"数\",\"拡張子\",\"サイズ(KB)\"\r\n12,\"<フォルダ>\",\r\n3,\"<なし>\",1.20\r\n"
     "1234,\"txt\",5678\r\n"},
    {"SizeColumnFirst",
     2,
     {2, 0, 1},
     kRowsKB,
     "\"サイズ(KB)\",\"拡張子\",\"数\"\r\n,\"<フォルダ>\",12\r\n1.20,\"<なし>\",3\r\n"
     "5678,\"txt\",1234\r\n"},
    {"EmptyList", 3, {0, 1, 2}, {}, "\"拡張子\",\"数\",\"サイズ(MB)\"\r\n"},
    {"AutomaticKeepsSeparatorsInOneCell",
     0,
     {0, 1, 2},
     {{"iso", 1000, 1234ull << 30}},
     "\"拡張子\",\"数\",\"サイズ\"\r\n\"iso\",1000,\"1,234GB\"\r\n"},
    {"GigabytesPlain",
     4,
     {0, 1, 2},
     {{"iso", 1, 1234ull << 30}, {"img", 1, 3ull << 29}},
     "\"拡張子\",\"数\",\"サイズ(GB)\"\r\n\"iso\",1,1234\r\n\"img\",1,1.50\r\n"},
    {"BytesPlain",
     1,
     {0, 1, 2},
     {{"c", 12345678, 1023}},
     "\"拡張子\",\"数\",\"サイズ(B)\"\r\n\"c\",12345678,1023\r\n"},
    {"SmallMegabytes",
     3,
     {0, 1, 2},
     {{"c", 1, 52429}},
     "\"拡張子\",\"数\",\"サイズ(MB)\"\r\n\"c\",1,0.05\r\n"},
    {"CommaInExtensionStaysOneCell",
     2,
     {0, 1, 2},
     {{"b,c", 1, 1024}},
     "\"拡張子\",\"数\",\"サイズ(KB)\"\r\n\"b,c\",1,1.00\r\n"},
    {"QuoteInExtensionIsDoubled",
     2,
     {0, 1, 2},
     {{"a\"b", 1, 1024}, {"x\"", 2, 0}},
     "\"拡張子\",\"数\",\"サイズ(KB)\"\r\n\"a\"\"b\",1,1.00\r\n\"x\"\"\",2,0.00\r\n"},
    {"EmptyExtension",
     2,
     {0, 1, 2},
     {{"", 1, 0}},
     "\"拡張子\",\"数\",\"サイズ(KB)\"\r\n\"\",1,0.00\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Table, ResultsCompose, testing::ValuesIn(kComposeCases),
                         testsupport::NameFromWhat());

struct UnitCase {
    const char* what;
    int unit;
};

// Run once for each size unit, since the folder row has to come out the same in all of them.
class FolderRowInEveryUnit : public testing::TestWithParam<UnitCase> {};

TEST_P(FolderRowInEveryUnit, EndsWithAnEmptySizeCell) {
    std::string text;
    ASSERT_TRUE(ResultsFile::Compose(FakeRows({0, 1, 2}, {{std::string(kFolderKey), 12, 4096}}),
                                     GetParam().unit, text));
    // Skips the title row, whose size title changes with the unit, so that one expected row serves
    // every case. The row ends in a comma: the size cell is there but empty, which keeps the
    // number of cells equal in all rows.
    const std::size_t line = text.find("\r\n") + 2;
    EXPECT_EQ(text.substr(line), "\"<フォルダ>\",12,\r\n");
}

INSTANTIATE_TEST_SUITE_P(Units, FolderRowInEveryUnit,
                         testing::Values(UnitCase{"Automatic", 0}, UnitCase{"Bytes", 1},
                                         UnitCase{"Kilobytes", 2}, UnitCase{"Megabytes", 3},
                                         UnitCase{"Gigabytes", 4}),
                         testsupport::NameFromWhat());

// Shared by the tests of ResultsFile and those of the document, so a case added to kBadOrders runs
// against both.
struct BadOrderCase {
    const char* what;
    std::array<int, 3> order;
    // False makes the rows refuse to be read. That case has the valid order {2, 1, 0}, so the
    // failure can come only from the reading.
    bool readable;
};

class ResultsComposeFails : public testing::TestWithParam<BadOrderCase> {};

// Tries the same rows twice: Compose must refuse them, and Save must report a failure without
// reaching the file system. The count of writes matters beside the contents, because writing the
// old bytes again would leave the contents equal.
TEST_P(ResultsComposeFails, OnAnUnusableColumnOrder) {
    const BadOrderCase& c = GetParam();
    const FakeRows rows(c.order, kRowsKB, c.readable);
    std::string text;
    EXPECT_FALSE(ResultsFile::Compose(rows, 2, text));
    MemoryFileSystem fs;
    fs.files["/r.txt"] = "old";
    // An empty sentence means success, so any text at all counts as a reported failure.
    EXPECT_NE(ResultsFile::Save("/r.txt", rows, 2, fs).Sentence(), "");
    EXPECT_EQ(fs.writes, 0);
    EXPECT_EQ(fs.files["/r.txt"], "old");
}

// Orders the file cannot be written in: none, a column outside the table, or one twice and
// another missing.
const BadOrderCase kBadOrders[] = {
    {"rows cannot be read", {2, 1, 0}, false},
    {"a column past the last", {0, 3, 1}, true},
    {"a negative column", {-1, 0, 1}, true},
    {"the last column past the end", {0, 1, 3}, true},
    {"the first column twice", {0, 0, 2}, true},
    {"the last column twice and the first missing", {2, 1, 2}, true},
};

INSTANTIATE_TEST_SUITE_P(Table, ResultsComposeFails, testing::ValuesIn(kBadOrders),
                         testsupport::NameFromWhat());

TEST(ResultsFileSave, WritesCodePage932WithoutByteOrderMark) {
    MemoryFileSystem fs;
    ASSERT_EQ(ResultsFile::Save("/r.txt", FakeRows({0, 1, 2}, kRowsKB), 2, fs).Sentence(), "");
    // Spelled as bytes because the source text is UTF-8. The file starts with 0x22, the opening
    // quote of the first title, so there is no mark in front. A hex escape takes in every hex
    // digit that follows it, so the next plain character must not be one; here it is a
    // parenthesis, a comma or a backslash.
    const std::string expected =
        "\x22\x8a\x67\x92\xa3\x8e\x71\x22\x2c\x22\x90\x94\x22\x2c"
        "\x22\x83\x54\x83\x43\x83\x59(KB)\x22\r\n"
        "\x22\x3c\x83\x74\x83\x48\x83\x8b\x83\x5f\x3e\x22,12,\r\n"
        "\x22\x3c\x82\xc8\x82\xb5\x3e\x22,3,1.20\r\n"
        "\"txt\",1234,5678\r\n";
    EXPECT_EQ(fs.files["/r.txt"], expected);
}

TEST(ResultsFileSave, FallsBackToUtf8WithByteOrderMarkForTheWholeFile) {
    MemoryFileSystem fs;
    // The second extension is an emoji, which code page 932 cannot hold. That one cell switches
    // the titles and the other rows to UTF-8 too, as a file in two encodings could not be read.
    const FakeRows rows({0, 1, 2}, {{std::string(kNoExtKey), 3, 1229}, {"\xF0\x9F\x98\x80", 1, 0}});
    ASSERT_EQ(ResultsFile::Save("/r.txt", rows, 2, fs).Sentence(), "");
    EXPECT_EQ(fs.files["/r.txt"],
              "\xEF\xBB\xBF\"拡張子\",\"数\",\"サイズ(KB)\"\r\n\"<なし>\",3,1.20\r\n"
              "\"\xF0\x9F\x98\x80\",1,0.00\r\n");
}

// Exactly one write is expected: the save gets as far as the file system, unlike with a bad order,
// and does not try again after the failure.
TEST(ResultsFileSave, AFailedWriteLeavesTheOldFileAndReportsIt) {
    MemoryFileSystem fs;
    fs.files["/r.txt"] = "old bytes";
    fs.full = true;
    EXPECT_NE(ResultsFile::Save("/r.txt", FakeRows({0, 1, 2}, kRowsKB), 2, fs).Sentence(), "");
    EXPECT_EQ(fs.writes, 1);
    EXPECT_EQ(fs.files["/r.txt"], "old bytes");
}

// The real file system on a disk that fills up after a few bytes.
class FullDisk : public PosixFileSystem {
  public:
    explicit FullDisk(std::size_t room) : room_(room) {}

  protected:
    // Behaves as write(2) does near the end of the space: a request that does not fit is shortened
    // to what is left, and only a call with no room at all fails with ENOSPC. With room 20, a
    // request for 100 bytes stores 20 and returns that count, and the next call returns -1. A
    // caller that took the short count for success would leave a cut-off file.
    ssize_t Write(int fd, const void* buffer, std::size_t size) override {
        if (room_ == 0) {
            errno = ENOSPC;
            return -1;
        }
        const std::size_t n = size < room_ ? size : room_;
        room_ -= n;
        return PosixFileSystem::Write(fd, buffer, n);
    }

  private:
    std::size_t room_;
};

// A file that cannot be opened reads as an empty string, so a missing file fails a comparison with
// expected bytes instead of throwing.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Hidden files are listed as well, so a temporary file left behind shows up under any name. The
// order of the entries is unspecified, which does no harm while the tests expect a single name.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    return names;
}

TEST(ResultsFileSave, AFullDiskLeavesTheOldFileAndNoTemporaryFile) {
    TempFolder dir;
    const std::string path = dir / "results.txt";
    std::ofstream(path, std::ios::binary) << "old bytes";
    // The title row alone takes 28 bytes in code page 932, so 20 bytes run out in the middle of
    // it, after some data has already been stored.
    FullDisk fs(20);
    EXPECT_NE(ResultsFile::Save(path, FakeRows({0, 1, 2}, kRowsKB), 2, fs).Sentence(), "");
    EXPECT_EQ(ReadAll(path), "old bytes");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"results.txt"});
}

TEST(ResultsFileSave, ReplacesTheOldFileWhole) {
    TempFolder dir;
    const std::string path = dir / "results.txt";
    // The old file is much longer than the 28 bytes that replace it, so any old bytes left after
    // the new end would be seen. The temporary stream closes, and so flushes, at the end of this
    // statement, before Save runs.
    std::ofstream(path, std::ios::binary) << std::string(500, 'o');
    PosixFileSystem fs;
    ASSERT_EQ(ResultsFile::Save(path, FakeRows({0, 1, 2}, {}), 3, fs).Sentence(), "");
    EXPECT_EQ(ReadAll(path),
              "\x22\x8a\x67\x92\xa3\x8e\x71\x22,\x22\x90\x94\x22,"
              "\x22\x83\x54\x83\x43\x83\x59(MB)\x22\r\n");
}

// The link and its target lie in different folders. A save that put a new file at the link's own
// path would leave the target with its old bytes and turn the link into a regular file; the checks
// below catch both.
TEST(ResultsFileSave, ThroughALinkWritesItsTargetAndKeepsItsMode) {
    TempFolder dir;
    dir.Folder("kept");
    const std::string target = dir / "kept/results.txt";
    std::ofstream(target, std::ios::binary) << "old bytes";
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    const std::string link = dir / "results.txt";
    // A relative target is resolved from the folder that holds the link, not from the working
    // directory of the test.
    ASSERT_EQ(::symlink("kept/results.txt", link.c_str()), 0);
    PosixFileSystem fs;
    ASSERT_EQ(ResultsFile::Save(link, FakeRows({0, 1, 2}, {}), 3, fs).Sentence(), "");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadAll(target),
              "\x22\x8a\x67\x92\xa3\x8e\x71\x22,\x22\x90\x94\x22,"
              "\x22\x83\x54\x83\x43\x83\x59(MB)\x22\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mask drops the file type and keeps the permission bits together with set-user-ID,
    // set-group-ID and sticky, so none of these may be added either.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

struct FailureTextCase {
    const char* what;
    WriteFailure::Kind kind;
    // An errno value, or 0 when the failure did not come from a system call and so no reason line
    // may follow.
    int error;
    const char* expected;  // with {} for the path
};

// GoogleTest finds this overload through the argument's type and prints the label with it. Without
// it, a failing case would be shown as the raw bytes of the struct.
void PrintTo(const FailureTextCase& c, std::ostream* out) {
    *out << c.what;
}

class ResultsFailureText : public testing::TestWithParam<FailureTextCase> {};

// Splits the message at the reason line. The part before it must equal the expected sentence, and
// the reason's own wording is only checked for being free of Latin letters.
TEST_P(ResultsFailureText, IsOneJapaneseSentenceWithThePathAndTheSystemsReason) {
    const FailureTextCase& c = GetParam();
    const std::string path = "/tmp/結果.txt";
    const std::string text = ResultsFile::FailureText({c.kind, path, c.error, {}});
    std::string expected = c.expected;
    expected.replace(expected.find("{}"), 2, path);
    const std::size_t reason = text.find("\n理由: ");
    // Without a reason line, find returns npos and substr then yields the whole text, so this
    // comparison covers both forms.
    EXPECT_EQ(text.substr(0, reason), expected);
    // A reason follows exactly when the system gave one.
    EXPECT_EQ(reason != std::string::npos, c.error != 0) << text;
    // Nothing of it is English, the system's reason neither.
    std::string own = text;
    // The path has Latin letters of its own, in tmp and txt, and must go before the letters are
    // looked for. The cast below is needed because bytes of UTF-8 text can be negative as char,
    // which isalpha does not accept.
    own.erase(own.find(path), path.size());
    for (char ch : own) EXPECT_FALSE(std::isalpha(static_cast<unsigned char>(ch))) << own;
}

using Kind = WriteFailure::Kind;
// NoData and ReadOnly appear with and without an error number: the sentence stays the same and
// only the reason line comes or goes. For MakeFolder and CreateTemporary the path names a folder,
// and the sentence says so.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ResultsFailureText,
    testing::Values(FailureTextCase{"NoData", Kind::NoData, 0,
                                    "「{}」に保存する内容を作れませんでした。"},
                    FailureTextCase{"NoDataForLackOfMemory", Kind::NoData, ENOMEM,
                                    "「{}」に保存する内容を作れませんでした。"},
                    FailureTextCase{"NotAFile", Kind::NotAFile, 0,
                                    "「{}」は通常のファイルではないため、置き換えませんでした。"},
                    FailureTextCase{"ReadOnlyByItsMode", Kind::ReadOnly, 0,
                                    "「{}」は読み取り専用のため、書き込みませんでした。"},
                    FailureTextCase{"ReadOnlyForThisUser", Kind::ReadOnly, EACCES,
                                    "「{}」は読み取り専用のため、書き込みませんでした。"},
                    FailureTextCase{"LinkLoop", Kind::LinkLoop, ELOOP,
                                    "「{}」のシンボリックリンクをたどれませんでした。"},
                    FailureTextCase{"MakeFolder", Kind::MakeFolder, EACCES,
                                    "フォルダ「{}」を作成できませんでした。"},
                    FailureTextCase{"CreateTemporary", Kind::CreateTemporary, EROFS,
                                    "フォルダ「{}」に一時ファイルを作成できませんでした。"},
                    FailureTextCase{"KeepPermissions", Kind::KeepPermissions, EPERM,
                                    "「{}」のアクセス許可を新しいファイルに引き継げませんでした。"},
                    FailureTextCase{"WriteData", Kind::WriteData, ENOSPC,
                                    "「{}」の内容を書き込めませんでした。"},
                    FailureTextCase{"Replace", Kind::Replace, EBUSY,
                                    "「{}」を新しい内容で置き換えられませんでした。"}),
    testsupport::NameFromWhat());

// A file rewritten in place that could not be put back: where its old bytes are is told last.
TEST(ResultsFailureTextTest, NamesWhereTheOldContentsWereKept) {
    // The fourth field is the path of the kept copy. The other tests leave it empty and then
    // expect no line about it.
    const WriteFailure failure{Kind::WriteData, "/tmp/結果.txt", ENOSPC, "/tmp/.quenlark-x"};
    const std::string japanese = ResultsFile::FailureText(failure, CoreTexts::Japanese());
    // A search backwards from position 0 can match only at the very start, so this checks the
    // beginning of the message and leaves the wording of the reason open.
    EXPECT_EQ(japanese.rfind("「/tmp/結果.txt」の内容を書き込めませんでした。\n理由: ", 0), 0u)
        << japanese;
    // Taking the text after the last line break proves that the note comes after the reason and
    // that nothing follows it.
    EXPECT_EQ(japanese.substr(japanese.rfind('\n') + 1),
              "元の内容は「/tmp/.quenlark-x」に残してあります。");
    const std::string english = ResultsFile::FailureText(failure, CoreTexts::English());
    EXPECT_EQ(english.substr(english.rfind('\n') + 1),
              "Its old contents are kept in “/tmp/.quenlark-x”.");
}

struct FailureReasonCase {
    const char* what;
    int error;
    std::string reason;
    std::string chinese;
};

void PrintTo(const FailureReasonCase& c, std::ostream* out) {
    *out << c.what;
}

class ResultsFailureReason : public testing::TestWithParam<FailureReasonCase> {};

// The window speaks Japanese (or Chinese) whatever the process's locale, so the system's reason
// is not taken in the system's (English, under C) words.
TEST_P(ResultsFailureReason, IsWordedInTheWindowsLanguageUnderTheSentence) {
    const FailureReasonCase& c = GetParam();
    // The failure is built by hand and no save is run, so kind and path stay fixed and only the
    // error number changes the message.
    const WriteFailure failure{WriteFailure::Kind::CreateTemporary, "/proc", c.error, {}};
    EXPECT_EQ(
        ResultsFile::FailureText(failure),
        std::string("フォルダ「/proc」に一時ファイルを作成できませんでした。\n理由: ") + c.reason);
    EXPECT_EQ(ResultsFile::FailureText(failure, CoreTexts::SimplifiedChinese()),
              std::string("无法在文件夹“/proc”中创建临时文件。\n原因：") + c.chinese);
}

// EDOM stands for the errors that have no sentence of their own: their number is shown instead.
// The expected text is built from the macro, because errno values differ between platforms.
INSTANTIATE_TEST_SUITE_P(
    Errors, ResultsFailureReason,
    testing::Values(FailureReasonCase{"a folder that is not there, as below /proc", ENOENT,
                                      "ファイルまたはフォルダが見つかりません。",
                                      "找不到文件或文件夹。"},
                    FailureReasonCase{"a folder this user may not write", EACCES,
                                      "アクセスが拒否されました。", "访问被拒绝。"},
                    FailureReasonCase{"a read-only mount", EROFS,
                                      "読み取り専用のファイルシステムです。", "这是只读文件系统。"},
                    FailureReasonCase{"a full disk", ENOSPC, "ディスクの空き領域が足りません。",
                                      "磁盘空间不足。"},
                    FailureReasonCase{"too many open files", EMFILE,
                                      "開いているファイルが多すぎます。", "打开的文件太多。"},
                    FailureReasonCase{"a reason without words of its own", EDOM,
                                      "システムのエラー (番号 " + std::to_string(EDOM) + ")。",
                                      "系统错误（编号 " + std::to_string(EDOM) + "）。"}),
    testsupport::NameFromWhat{});

// A WriteFailure without any field set is the value for success, and it has to give no text at
// all, not a sentence with an empty path.
TEST(ResultsFailureText, IsEmptyForASaveThatSucceeded) {
    EXPECT_EQ(ResultsFile::FailureText({}), "");
}

// Opening a FIFO for writing normally blocks until a reader opens it, so a save that tried would
// hang the test. The kind of the path has to be found out beforehand. Here lstat looks at the
// entry itself, and the listing shows that no temporary file was left beside it.
TEST(ResultsFileSave, OverAFifoFailsAtOnceAndLeavesTheFifo) {
    TempFolder dir;
    const std::string path = dir / "results.txt";
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    PosixFileSystem fs;
    const WriteFailure failure = ResultsFile::Save(path, FakeRows({0, 1, 2}, kRowsKB), 2, fs);
    EXPECT_EQ(failure.kind, WriteFailure::Kind::NotAFile);
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"results.txt"});
}

// Members are constructed in the order of their declaration, so profile has to stay above doc,
// which is given it on construction.
class DocumentSaveResults : public testing::Test {
  protected:
    MemoryProfile profile;
    CQuenlarkDoc doc{profile, 1024};
    MemoryFileSystem fs;
};

// The order {2, 0, 1} is not its own inverse, which would be {1, 2, 0}, so storing positions by
// column instead of columns by position would fail here. The size title has no unit because
// SizeUnit is automatic, which shows that the document's setting reaches the file.
TEST_F(DocumentSaveResults, KeepsTheShownOrderAndWritesInTheSizeUnit) {
    doc.SizeUnit = kUnitAutomatic;
    ASSERT_EQ(doc.SaveResults("/r.txt", FakeRows({2, 0, 1}, {}), fs).Sentence(), "");
    EXPECT_EQ(doc.CtlColIndex[0], 2);
    EXPECT_EQ(doc.CtlColIndex[1], 0);
    EXPECT_EQ(doc.CtlColIndex[2], 1);
    EXPECT_EQ(fs.files["/r.txt"],
              "\x22\x83\x54\x83\x43\x83\x59\x22,"
              "\x22\x8a\x67\x92\xa3\x8e\x71\x22,\x22\x90\x94\x22\r\n");
}

// The base fixture is already a testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class DocumentSaveResultsFails : public DocumentSaveResults,
                                 public testing::WithParamInterface<BadOrderCase> {};

// Neither the file nor the stored order takes an order the file cannot be written in.
TEST_P(DocumentSaveResultsFails, AndAnUnusableOrderChangesNothing) {
    const BadOrderCase& c = GetParam();
    // None of the orders in kBadOrders starts with 1, so even a copy broken off after its first
    // entry would be noticed. The third entry is not set here and must keep the 2 it has from the
    // document's construction.
    doc.CtlColIndex[0] = 1;
    doc.CtlColIndex[1] = 0;
    fs.files["/r.txt"] = "old";
    const WriteFailure failure =
        doc.SaveResults("/r.txt", FakeRows(c.order, kRowsKB, c.readable), fs);
    EXPECT_EQ(failure.kind, WriteFailure::Kind::NoData);
    EXPECT_EQ(doc.CtlColIndex[0], 1);
    EXPECT_EQ(doc.CtlColIndex[1], 0);
    EXPECT_EQ(doc.CtlColIndex[2], 2);
    EXPECT_EQ(fs.writes, 0);
    EXPECT_EQ(fs.files["/r.txt"], "old");
}

INSTANTIATE_TEST_SUITE_P(Table, DocumentSaveResultsFails, testing::ValuesIn(kBadOrders),
                         testsupport::NameFromWhat());

}  // namespace

namespace {

struct EnglishFileCase {
    const char* what;
    std::vector<FakeRows::Row> rows;
    std::string bytes;  // the whole file as written
};

class EnglishResultsFile : public testing::TestWithParam<EnglishFileCase> {};

// An English reader's programs take a file without a mark for UTF-8 or Latin-1, never for code
// page 932: the English file is UTF-8 with a byte-order mark whatever it holds.
TEST_P(EnglishResultsFile, IsUtf8WithAByteOrderMarkWhateverItHolds) {
    MemoryFileSystem fs;
    // The language is an extra last argument. The saves above leave it out and get Japanese titles
    // and code page 932 where the text allows it.
    ASSERT_EQ(ResultsFile::Save("/r.txt", FakeRows({0, 1, 2}, GetParam().rows), 2, fs,
                                CoreTexts::English())
                  .Sentence(),
              "");
    EXPECT_EQ(fs.files["/r.txt"], GetParam().bytes);
}

// Plain ASCII has the same bytes in UTF-8 and in code page 932, so in the first case only the mark
// tells which rule was followed.
INSTANTIATE_TEST_SUITE_P(
    Encodings, EnglishResultsFile,
    testing::Values(
        EnglishFileCase{"AsciiOnly",
                        {{std::string(kFolderKey), 12, 0}, {"txt", 1234, 5814400}},
                        "\xEF\xBB\xBF\"Extension\",\"Count\",\"Size (KB)\"\r\n\"<Folder>\",12,\r\n"
                        "\"txt\",1234,5678\r\n"},
        EnglishFileCase{"JapaneseExtensionInUtf8",
                        {{"データ", 1, 1024}},
                        "\xEF\xBB\xBF\"Extension\",\"Count\",\"Size (KB)\"\r\n\"データ\",1,"
                        "1.00\r\n"},
        // Cyrillic has a code page 932 form, which would be mojibake to every Linux program.
        EnglishFileCase{"CyrillicExtensionInUtf8",
                        {{"док", 1, 1024}},
                        "\xEF\xBB\xBF\"Extension\",\"Count\",\"Size (KB)\"\r\n\"док\",1,"
                        "1.00\r\n"},
        EnglishFileCase{"ExtensionOutsideCodePage932InUtf8",
                        {{"\xC3\xBC", 1, 1024}},
                        "\xEF\xBB\xBF\"Extension\",\"Count\",\"Size (KB)\"\r\n\"\xC3\xBC\",1,"
                        "1.00\r\n"}),
    testsupport::NameFromWhat());

struct EncodeCase {
    const char* what;
    const char* language;  // its code in the table of languages
    std::string text, bytes;
};

class CsvEncoding : public testing::TestWithParam<EncodeCase> {};

// The one rule every comma-separated file of the window and the counter is written by.
TEST_P(CsvEncoding, FollowsTheLanguageOfItsReader) {
    const UiLanguage* language = FindUiLanguage(GetParam().language);
    // Stops the test on a code that is not in the table, since the pointer is dereferenced in the
    // next step.
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(CsvCells::Encode(GetParam().text, *language), GetParam().bytes);
}

// Japanese text gets a mark only when it falls back to UTF-8, while English text gets one even
// when it is empty. The literal for English ASCII is split after the mark because the letter a is
// a hex digit and would otherwise be read as part of the escape before it.
INSTANTIATE_TEST_SUITE_P(
    Languages, CsvEncoding,
    testing::Values(EncodeCase{"Japanese ASCII", "ja", "a,1\r\n", "a,1\r\n"},
                    // データ: 83 66 81 5B 83 5E; д: 84 74
                    EncodeCase{"Japanese kana in code page 932", "ja", "データ",
                               "\x83\x66\x81\x5B\x83\x5E"},
                    EncodeCase{"Japanese Cyrillic in code page 932", "ja", "д", "\x84\x74"},
                    EncodeCase{"Japanese text outside code page 932 in UTF-8", "ja", "\xC3\xBC",
                               "\xEF\xBB\xBF\xC3\xBC"},
                    EncodeCase{"English ASCII", "en", "a,1\r\n",
                               "\xEF\xBB\xBF"
                               "a,1\r\n"},
                    EncodeCase{"English Cyrillic", "en", "д", "\xEF\xBB\xBF\xD0\xB4"},
                    EncodeCase{"English empty", "en", "", "\xEF\xBB\xBF"},
                    // 数据 has code page 932 forms too, which a Chinese reader would never decode.
                    EncodeCase{"Simplified Chinese in UTF-8", "zh_CN", "数据",
                               "\xEF\xBB\xBF\xE6\x95\xB0\xE6\x8D\xAE"}),
    testsupport::NameFromWhat());

}  // namespace

namespace {

struct EnglishFailureCase {
    const char* what;
    WriteFailure::Kind kind;
    int error;
    const char* expected;  // with {} for the path
};

class EnglishFailureText : public testing::TestWithParam<EnglishFailureCase> {};

// The whole message is compared, so with an error number of 0 nothing may follow the sentence.
TEST_P(EnglishFailureText, SaysWhatFailedInEnglishWithThePathAndTheSystemsReason) {
    const EnglishFailureCase& c = GetParam();
    // A path with a placeholder of its own: it is put in as it is.
    const std::string path = "/tmp/%1 結果.txt";
    std::string expected = c.expected;
    expected.replace(expected.find("{}"), 2, path);
    // The English reason is the system's own wording, unlike the Japanese and Chinese ones. It is
    // taken from strerror here too, so the test does not depend on how a C library phrases it.
    if (c.error != 0) expected += "\nReason: " + std::string(std::strerror(c.error));
    EXPECT_EQ(ResultsFile::FailureText({c.kind, path, c.error, {}}, CoreTexts::English()),
              expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EnglishFailureText,
    testing::Values(
        EnglishFailureCase{"NoData", WriteFailure::Kind::NoData, 0,
                           "The contents to save to “{}” could not be made."},
        EnglishFailureCase{"NotAFile", WriteFailure::Kind::NotAFile, 0,
                           "“{}” is not a regular file, so it was not replaced."},
        EnglishFailureCase{"ReadOnly", WriteFailure::Kind::ReadOnly, EACCES,
                           "“{}” is read-only, so it was not written."},
        EnglishFailureCase{"LinkLoop", WriteFailure::Kind::LinkLoop, ELOOP,
                           "The symbolic links of “{}” could not be followed."},
        EnglishFailureCase{"MakeFolder", WriteFailure::Kind::MakeFolder, EACCES,
                           "The folder “{}” could not be made."},
        EnglishFailureCase{"CreateTemporary", WriteFailure::Kind::CreateTemporary, EROFS,
                           "No temporary file could be made in the folder “{}”."},
        EnglishFailureCase{"KeepPermissions", WriteFailure::Kind::KeepPermissions, EPERM,
                           "The permissions of “{}” could not be carried over to the new file."},
        EnglishFailureCase{"WriteData", WriteFailure::Kind::WriteData, ENOSPC,
                           "The contents of “{}” could not be written."},
        EnglishFailureCase{"Replace", WriteFailure::Kind::Replace, EBUSY,
                           "“{}” could not be replaced with the new contents."}),
    testsupport::NameFromWhat());

}  // namespace
