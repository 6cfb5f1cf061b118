// quenlark-count as scripts run it: the real executable on real temporary trees.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <ostream>

#include "cli/CountCommand.h"
#include "cli/ProgressLine.h"
#include "platform/TextCodec.h"
#include "support/CaseName.h"
#include "support/CounterProcess.h"
#include "support/TempFolder.h"

namespace {

using Result = CounterResult;

// Runs the counter on a small known tree and compares its exit status, standard output and
// standard error with text written out in full. SetUp builds two top folders and one subfolder
// holding 4599 bytes in five files, so expected rows can be added up by hand. A test may add files
// below the same tree, passes paths made with the tree object, and may hand RunCounter a working
// folder and a hook for the child process. Changing a size or name in SetUp changes the expected
// text of many tests.
class Counter : public ::testing::Test {
  protected:
    void SetUp() override {
        t.File("a/one.txt", 1000);
        t.File("a/TWO.TXT", 1536);
        t.File("a/s/three.c", 10);
        t.File("a/s/README", 5);
        t.File("b/x.c", 2048);
    }
    TempFolder t;
};

TEST_F(Counter, PrintsTheListAndTheTotals) {
    Result r = RunCounter({t / "a", t / "b"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // Extensions group without regard to case, so one.txt and TWO.TXT share a row: 1000 + 1536 =
    // 2536 bytes, and 2536 / 1024 = 2.476 is cut to 2.47, not rounded. The folder row counts a,
    // a/s and b, has an empty size field, and is left out of the three kinds in the last line.
    EXPECT_EQ(r.out,
              "<フォルダ>\t3\t\n"
              "<なし>\t1\t0.00KB\n"
              "c\t2\t2.00KB\n"
              "txt\t2\t2.47KB\n"
              "3種類\t5ファイル\t4.49KB\n");
}

TEST_F(Counter, OptionsChooseUnitSortAndDepth) {
    struct Case {
        std::vector<std::string> options;
        std::string out;
    };
    // The last line picks its own unit whatever -u says: it stays 4.49KB when the rows are in
    // bytes. With unit 0 each row picks its unit too, so 5 bytes show as 5B and 2058 as 2.00KB.
    // Key 2 puts the largest size first and the folder row last, and -r turns that whole order
    // round. With -s the subfolder is still counted as a folder but not entered, which drops
    // three.c and README and leaves 4584 bytes, cut to 4.47KB.
    const std::vector<Case> cases = {
        {{"-u", "1", "-k", "2"},
         "txt\t2\t2,536B\nc\t2\t2,058B\n<なし>\t1\t5B\n<フォルダ>\t3\t\n3種類\t5ファイル\t4."
         "49KB\n"},
        {{"-u0", "-k2", "-r"},
         "<フォルダ>\t3\t\n<なし>\t1\t5B\nc\t2\t2.00KB\ntxt\t2\t2.47KB\n3種類\t5ファイル\t4."
         "49KB\n"},
        {{"-s", "--unit=3"},
         "<フォルダ>\t3\t\nc\t1\t0.00MB\ntxt\t2\t0.00MB\n2種類\t3ファイル\t4.47KB\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.options;
        args.push_back(t / "a");
        args.push_back(t / "b");
        Result r = RunCounter(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.out) << c.options[0];
    }
}

TEST_F(Counter, AMissingPathIsNamedAndTheRestIsCounted) {
    // The second path is relative, so it is found only because the counter is started in the
    // tree's root. The missing path comes first to show that a failure does not stop the paths
    // after it.
    Result r = RunCounter({t / "nothing", "b"}, t.Path());
    EXPECT_EQ(r.status, 1);
    // The slash binds tighter than the plus, so the path is joined first and then placed in the
    // message.
    EXPECT_EQ(r.err, "quenlark-count: " + t / "nothing" + ": no such file or folder\n");
    EXPECT_EQ(r.out, "<フォルダ>\t1\t\nc\t1\t2.00KB\n1種類\t1ファイル\t2.00KB\n");
}

TEST_F(Counter, UsageErrorsExitTwoWithOneLineAndWhereTheHelpIs) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Values are tested just outside their ranges: 5 where 4 is the highest, 0 where 1 is the
    // lowest. In the last case the unknown letter is a two-byte UTF-8 character, which must be
    // quoted whole and not cut after its first byte.
    const std::vector<Case> cases = {
        {{"-u", "5", "x"}, "option -u takes a number from 0 to 4, not '5'"},
        {{"--bogus", "x"}, "unknown option '--bogus'"},
        {{"-j", "0", "x"}, "option -j takes a number from 1 to 256, not '0'"},
        {{"-k"}, "option -k needs a value"},
        {{"-\xc3\xa9"}, "unknown option '-\xc3\xa9'"},
    };
    for (const Case& c : cases) {
        Result r = RunCounter(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "quenlark-count: " + c.message +
                             "\nTry 'quenlark-count --help' for more information.\n");
    }
    // Asking for help is a success, unlike the usage errors above, and its text goes to standard
    // output.
    Result help = RunCounter({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--entries"), std::string::npos);
    // Only the 15 characters of the program's name and the space after it are compared, so the
    // test holds for whatever follows them.
    EXPECT_EQ(RunCounter({"--version"}).out.substr(0, 15), "quenlark-count ");
}

TEST_F(Counter, NoPathCountsTheWorkingFolder) {
    Result none = RunCounter({"-u", "1"}, t / "a");
    // An explicit dot must give byte for byte what no path gives. The expected text below then
    // pins both: a and a/s are the two folders, and 5 + 10 + 2536 = 2551 bytes come to 2.49KB.
    Result dot = RunCounter({"-u", "1", "."}, t / "a");
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.err, "");
    EXPECT_EQ(none.out, dot.out);
    EXPECT_EQ(none.out,
              "<フォルダ>\t2\t\n<なし>\t1\t5B\nc\t1\t10B\ntxt\t2\t2,536B\n"
              "3種類\t4ファイル\t2.49KB\n");
}

// As du does: each folder that could not be read is named with the system's reason and the
// exit status is 1; the folder counts as empty and everything else is counted. Permission bits
// do not bind root, so the counter runs as nobody.
TEST(CounterUnread, FoldersAreNamedWithTheReasonAndTheStatusIsOne) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the counter as nobody";
    TempFolder t;
    t.File("d/locked/secret.bin", 5000);
    t.File("d/open/fine.txt", 3);
    t.File("d/line\nbreak/x.bin", 7);
    ::chmod(t.Path().c_str(), 0755);
    ::chmod((t / "d/locked").c_str(), 0700);
    ::chmod((t / "d/line\nbreak").c_str(), 0700);
    // The tree belongs to root, so mode 0700 shuts nobody out of two folders, while 0755 on the
    // top folder lets that user reach the rest. Without the latter the whole tree would be out of
    // reach and the test would show nothing about single folders.
    Result r = RunCounter({"-u", "1", t / "d"}, "", [] {
        // The order matters: groups and group id have to be changed while the process is still
        // root, because after setuid it no longer has the right to change them. A failing step
        // makes the hook return false.
        return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
    });
    EXPECT_EQ(r.status, 1);
    // The line break in the folder's name is written as a backslash and an n, so each message
    // stays on one line. The two messages are expected in name order, "line" before "locked".
    EXPECT_EQ(r.err, "quenlark-count: cannot read directory '" + t / "d/line\\nbreak" +
                         "': Permission denied\n"
                         "quenlark-count: cannot read directory '" +
                         t / "d/locked" + "': Permission denied\n");
    // The four folders are d, locked, open and the one with the line break: an unread folder still
    // counts as a folder. The 5000 and 7 bytes inside the closed ones are missing from both the
    // rows and the total.
    EXPECT_EQ(r.out, "<フォルダ>\t4\t\ntxt\t1\t3B\n1種類\t1ファイル\t3B\n");
    // Root reads them all: nothing to name.
    Result asRoot = RunCounter({"-u", "1", t / "d"});
    EXPECT_EQ(asRoot.status, 0);
    EXPECT_EQ(asRoot.err, "");
}

TEST_F(Counter, EntriesAreFiveNulEndedFieldsWithExactPaths) {
    t.File("odd/line\nbreak.LOG", 7);
    t.File("odd/bad\xff.txt", 3);
    Result r = RunCounter({"--entries", t / "odd"});
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Splitting on the zero byte alone is what lets a name hold a line break. The field's end mark
    // is dropped and the next field starts right after it.
    for (std::size_t i = 0; i < r.out.size(); ++i)
        if (r.out[i] == '\0') {
            fields.push_back(r.out.substr(start, i - start));
            start = i + 1;
        }
    // This holds only if the output ends with a zero byte, so no unfinished field is left over.
    ASSERT_EQ(start, r.out.size());
    // Three entries of five fields: the folder and its two files. It has to be an ASSERT, because
    // the loop below reads up to four places past each multiple of five.
    ASSERT_EQ(fields.size(), 15u);
    // Keyed by the fifth field, the path, so the checks do not depend on the order in which a
    // folder's entries are listed. A path that was not printed gives an empty vector and fails the
    // comparison. The third field is left out of the comparison.
    std::map<std::string, std::vector<std::string>> byPath;
    for (std::size_t i = 0; i < fields.size(); i += 5)
        byPath[fields[i + 4]] = {fields[i], fields[i + 1], fields[i + 3]};
    EXPECT_EQ(byPath[t / "odd/line\nbreak.LOG"], (std::vector<std::string>{"f", "7", "log"}));
    EXPECT_EQ(byPath[t / "odd/bad\xff.txt"], (std::vector<std::string>{"f", "3", "txt"}));
    EXPECT_EQ(byPath[t / "odd"], (std::vector<std::string>{"d", "0", "  */1"}));
}

TEST_F(Counter, CsvIsTheResultsFileInCodePage932) {
    Result r = RunCounter({"--csv", "-k", "2", t / "a"});
    EXPECT_EQ(r.status, 0);
    // Rows follow key 2, larger size first: 2536, 10, then 5 bytes, with the folder row last and
    // its size empty. Lines end in a carriage return and a line feed, and unlike the list there is
    // no line of totals.
    EXPECT_EQ(r.out, TextCodec::Encode("\"拡張子\",\"数\",\"サイズ(KB)\"\r\n"
                                       "\"txt\",2,2.47\r\n"
                                       "\"c\",1,0.00\r\n"
                                       "\"<なし>\",1,0.00\r\n"
                                       "\"<フォルダ>\",2,\r\n"));
    // The expected text above comes from the codec itself, so an error there could hide on both
    // sides. These raw bytes, the quote and the two-byte first character of the heading, check the
    // encoding independently.
    EXPECT_EQ(r.out.substr(0, 3), "\"\x8a\x67");  // code page 932, no byte-order mark
}

TEST_F(Counter, RelativePathsInARemovedWorkingFolderNameNothing) {
    const std::string gone = t / "gone";
    t.Folder("gone/sub");
    // -s: were "." taken for the root, this lists the root's entries instead of walking them.
    Result r = RunCounter({"-s", ".", "sub", "..", t / "b"}, gone, [&] {
        return ::rmdir((gone + "/sub").c_str()) == 0 && ::rmdir(gone.c_str()) == 0;
    });
    EXPECT_EQ(r.status, 1);
    const std::string why = ": no such file or folder (the working folder cannot be found)\n";
    EXPECT_EQ(r.err,
              "quenlark-count: ." + why + "quenlark-count: sub" + why + "quenlark-count: .." + why);
    EXPECT_EQ(r.out, "<フォルダ>\t1\t\nc\t1\t2.00KB\n1種類\t1ファイル\t2.00KB\n");
}

TEST_F(Counter, OutputThatCannotBeWrittenFailsForEveryKindOfOutput) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--help"},
                                               {"--version"},
                                               {t / "a"},
                                               {"--csv", t / "a"},
                                               {"--stats", t / "a"},
                                               {"--entries", t / "a"}}) {
        // Every write to /dev/full fails with "no space left", so putting it in place of standard
        // output makes the output fail without filling a disk. Small outputs may sit in a buffer
        // until the end, so this also requires the failure to be noticed when that buffer is
        // flushed.
        Result r = RunCounter(args, "", [] {
            int full = ::open("/dev/full", O_WRONLY);
            return full >= 0 && ::dup2(full, 1) == 1;
        });
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_EQ(r.err, "quenlark-count: cannot write the output: No space left on device\n")
            << args[0];
    }
}

TEST_F(Counter, AValueForAnOptionThatTakesNoneIsAUsageError) {
    // Each pair holds the word as typed and the option as the message must name it. An equals sign
    // with nothing after it counts as a value too, so "--csv=" is refused just like "--reverse=1".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--reverse=1", "--reverse"}, {"--csv=", "--csv"},
        {"--entries=", "--entries"},  {"--no-subfolders=", "--no-subfolders"},
        {"--help=x", "--help"},       {"--version=1", "--version"},
    };
    for (const auto& [word, option] : cases) {
        Result r = RunCounter({word, t / "a"});
        EXPECT_EQ(r.status, 2) << word;
        EXPECT_EQ(r.out, "") << word;
        EXPECT_EQ(r.err, "quenlark-count: option '" + option +
                             "' doesn't allow an argument\nTry 'quenlark-count --help' for more "
                             "information.\n")
            << word;
    }
    // Options that take a value still take it after '='.
    Result r = RunCounter({"--unit=1", "--sort=1", "--threads=3", t / "b"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "<フォルダ>\t1\t\nc\t1\t2,048B\n1種類\t1ファイル\t2.00KB\n");
}

TEST(CountCommand, ControlBytesPrintAsCEscapes) {
    // The zero-byte case gives its length, since a string built from the bare literal would end at
    // that byte. A backslash is doubled so that the shown text can be read back in only one way.
    // Spaces, commas and quotes pass through unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"txt", "txt"},
        {"x\ny", "x\\ny"},
        {"t\tb", "t\\tb"},
        {"c\rr", "c\\rr"},
        {std::string("n\0l", 3), "n\\x00l"},
        {"\x01\x1f", "\\x01\\x1f"},
        {"del\x7f", "del\\x7f"},
        {"back\\slash", "back\\\\slash"},
        {"\\n", "\\\\n"},  // a backslash and an n stay apart from a line break
        {"表", "表"},
        {"\xff\xfe", "\\xff\\xfe"},  // not UTF-8: each byte as \xHH
        {"a b,c\"d", "a b,c\"d"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(CountCommand::EscapeControls(text), shown) << testing::PrintToString(text);
}

// The first member becomes the test's name through NameFromWhat, so it must be unique within the
// suite. The input and the expected text are std::string, which keeps bytes that are not UTF-8 as
// they are.
struct EscapeCase {
    const char* what;
    std::string text, shown;
};

// A failing case is named, not dumped.
void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.what;
}

class TerminalEscape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(TerminalEscape, ShowsWhatATerminalWouldActOnAsAnEscape) {
    EXPECT_EQ(CountCommand::EscapeControls(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    CountCommand, TerminalEscape,
    ::testing::Values(
        EscapeCase{"FirstC1Control",
                   "a\xc2\x80"
                   "b",
                   "a\\u0080b"},
        EscapeCase{"NextLine",
                   "a\xc2\x85"
                   "b",
                   "a\\u0085b"},
        EscapeCase{"ControlSequenceIntroducer",
                   "\xc2\x9b"
                   "31m",
                   "\\u009b31m"},
        EscapeCase{"LastC1Control", "\xc2\x9f", "\\u009f"},
        EscapeCase{"NoBreakSpaceAfterTheC1Controls", "\xc2\xa0", "\xc2\xa0"},
        EscapeCase{"LineSeparator", "p\xe2\x80\xa8q", "p\\u2028q"},
        EscapeCase{"ParagraphSeparator", "p\xe2\x80\xa9q", "p\\u2029q"},
        EscapeCase{"PunctuationBeforeTheSeparators", "\xe2\x80\xa7", "\xe2\x80\xa7"},
        // A right-to-left override makes "txt.exe" read backwards; the isolates
        // and embeddings reorder as surely, and a byte-order mark hides.
        EscapeCase{"RightToLeftOverride",
                   "a\xe2\x80\xae"
                   "exe.txt",
                   "a\\u202eexe.txt"},
        EscapeCase{"FirstEmbedding", "\xe2\x80\xaa", "\\u202a"},
        EscapeCase{"PopDirectionalFormatting", "\xe2\x80\xac", "\\u202c"},
        EscapeCase{"FirstIsolate", "\xe2\x81\xa6", "\\u2066"},
        EscapeCase{"PopDirectionalIsolate", "\xe2\x81\xa9", "\\u2069"},
        EscapeCase{"NarrowNoBreakSpaceAfterTheOverrides", "\xe2\x80\xaf", "\xe2\x80\xaf"},
        EscapeCase{"InvisibleOperatorBeforeTheIsolates", "\xe2\x81\xa5", "\xe2\x81\xa5"},
        EscapeCase{"ByteOrderMark",
                   "\xef\xbb\xbf"
                   "name",
                   "\\ufeffname"},
        EscapeCase{"FourByteCharacter", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        EscapeCase{"LastCodePoint", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
        EscapeCase{"StrayContinuationByte", "a\x80", "a\\x80"},
        EscapeCase{"Latin1Csi",
                   "\x9b"
                   "31m",
                   "\\x9b31m"},
        EscapeCase{"CutSequence", "\xe2\x80", "\\xe2\\x80"},
        EscapeCase{"LeadByteBeforeAscii", "\xc3(", "\\xc3("},
        EscapeCase{"OverlongLineBreak", "\xc0\x8a", "\\xc0\\x8a"},
        EscapeCase{"OverlongNextLine", "\xe0\x82\x85", "\\xe0\\x82\\x85"},
        EscapeCase{"Surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        EscapeCase{"PastTheLastCodePoint", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        EscapeCase{"CodePage932WithABackslashTrailByte", "\x95\x5c", "\\x95\\\\"}),
    testsupport::NameFromWhat());

TEST_F(Counter, ExtensionsWithUnicodeControlsAreEscapedInTheListOnly) {
    // Each extension holds one character that is escaped in the list, and each file has 1024 bytes
    // so that the rows differ only in their names.
    t.File("odd/a.n\xc2\x85l", 1024);
    t.File("odd/b.c\xc2\x9bs", 1024);
    t.File("odd/c.l\xe2\x80\xa8s", 1024);
    t.File("odd/d.p\xe2\x80\xa9s", 1024);
    Result r = RunCounter({t / "odd"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "<フォルダ>\t1\t\n"
              "c\\u009bs\t1\t1.00KB\n"
              "l\\u2028s\t1\t1.00KB\n"
              "n\\u0085l\t1\t1.00KB\n"
              "p\\u2029s\t1\t1.00KB\n"
              "4種類\t4ファイル\t4.00KB\n");
    // The results file must hold the same extensions in their original UTF-8 bytes. Each search
    // includes the quotes and the count of 1, so the whole extension has to match.
    Result csv = RunCounter({"--csv", t / "odd"});
    EXPECT_NE(csv.out.find("\"n\xc2\x85l\",1,"), std::string::npos);
    EXPECT_NE(csv.out.find("\"c\xc2\x9bs\",1,"), std::string::npos);
    EXPECT_NE(csv.out.find("\"l\xe2\x80\xa8s\",1,"), std::string::npos);
    Result entries = RunCounter({"--entries", t / "odd"});
    // The length of 7 is needed because the literal starts and ends with a zero byte. Those two
    // bytes make the search match the complete extension field with the path directly after it.
    EXPECT_NE(entries.out.find(std::string("\0p\xe2\x80\xa9s\0", 7) + t / "odd/d.p\xe2\x80\xa9s"),
              std::string::npos);
}

TEST_F(Counter, AMissingPathIsNamedEscapedOnOneLine) {
    // The name mixes an escape byte, a line break and a two-byte control character. Printed raw,
    // it could colour the terminal or split the message over two lines.
    const std::string typed = t.Path() + "/x\x1b[31mX\nY\xc2\x9bZ";
    Result r = RunCounter({typed, t / "b"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "quenlark-count: " + t.Path() + "/x\\x1b[31mX\\nY\\u009bZ: no such file or folder\n");
    EXPECT_EQ(r.out, "<フォルダ>\t1\t\nc\t1\t2.00KB\n1種類\t1ファイル\t2.00KB\n");
}

// The path is joined to a fresh tree when the test runs, and the reason is the text expected
// between the path and the line's end.
struct ReasonCase {
    const char* what;
    const char* path;  // below the tree's root
    const char* reason;
};

// A failing case is named, not dumped.
void PrintTo(const ReasonCase& c, std::ostream* os) {
    *os << c.what;
}

class UnreachablePath : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(UnreachablePath, IsNamedWithTheSystemsReason) {
    TempFolder t;
    t.File("file.txt", 1);
    t.Folder("locked/in");
    t.Link("loop", "loop");
    // As root the child becomes the unprivileged user, whom the folder's owner keeps out.
    const bool root = ::geteuid() == 0;
    ::chmod(t.Path().c_str(), 0755);
    ::chmod((t / "locked").c_str(), root ? 0700 : 0);
    // The good file given as second path shows that counting goes on after the failure. Root
    // passes mode 0700 and the child gives up its rights, group before user. Any other user owns
    // the folder and is shut out by mode 0 instead. The mode is put back straight after the run,
    // before a skip or a failed check can leave the test.
    Result r = RunCounter({t / GetParam().path, t / "file.txt"}, "",
                          [&] { return !root || (::setgid(65534) == 0 && ::setuid(65534) == 0); });
    ::chmod((t / "locked").c_str(), 0755);
    // The status 127 is taken to mean that the hook failed and the counter never ran. It is
    // accepted as a reason to skip only for root, since otherwise the hook has nothing to do and
    // returns true.
    if (root && r.status == 127) GTEST_SKIP() << "cannot become an unprivileged user here";
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "quenlark-count: " + t / GetParam().path + ": " + GetParam().reason + "\n");
    // No folder was counted, so there is no folder row at all. The row keeps the KB unit and shows
    // 0.00KB for one byte, while the last line picks its own unit and shows 1B.
    EXPECT_EQ(r.out, "txt\t1\t0.00KB\n1種類\t1ファイル\t1B\n");
}

INSTANTIATE_TEST_SUITE_P(
    Counter, UnreachablePath,
    ::testing::Values(ReasonCase{"NothingThere", "none/x", "no such file or folder"},
                      ReasonCase{"AFileOnTheWay", "file.txt/x", "no such file or folder"},
                      ReasonCase{"AFolderThatMayNotBeEntered", "locked/in", "Permission denied"},
                      ReasonCase{"ALinkToItself", "loop", "Too many levels of symbolic links"}),
    testsupport::NameFromWhat());

struct MisreadCase {
    const char* what;
    std::vector<std::string> args;  // then the tree's folder "a"
    std::string message;
};

// A failing case is named, not dumped.
void PrintTo(const MisreadCase& c, std::ostream* os) {
    *os << c.what;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one that Counter already has.
class MisreadOptionWords : public Counter, public ::testing::WithParamInterface<MisreadCase> {};

TEST_P(MisreadOptionWords, AreUsageErrors) {
    // A copy, because the parameter is const and the folder still has to be added. With a valid
    // path at the end, the misread word is the only thing wrong with the command line.
    std::vector<std::string> args = GetParam().args;
    args.push_back(t / "a");
    Result r = RunCounter(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "quenlark-count: " + GetParam().message +
                         "\nTry 'quenlark-count --help' for more information.\n");
}

// A dash inside a group of letters is an unknown letter, not the start of another option, and
// "--=x" is not the "--" that ends the options. Text typed by the user is escaped before it is
// quoted. A shortened name is reported in full: "--rev=1" is refused as "--reverse".
INSTANTIATE_TEST_SUITE_P(
    Counter, MisreadOptionWords,
    ::testing::Values(
        MisreadCase{"DashDashEquals", {"--=x"}, "unknown option '--=x'"},
        MisreadCase{"DashInsideALetterGroup", {"-s-", "-r"}, "unknown option letter '-' in '-s-'"},
        MisreadCase{"DashAfterAValueLetter", {"-r-"}, "unknown option letter '-' in '-r-'"},
        MisreadCase{
            "ControlsInAnUnknownOption", {"--\x1b[31m\n"}, "unknown option '--\\x1b[31m\\n'"},
        MisreadCase{"ControlsInAValue",
                    {"-u", "\x1b[2J"},
                    "option -u takes a number from 0 to 4, not '\\x1b[2J'"},
        MisreadCase{"ValueForAShortenedOption",
                    {"--rev=1"},
                    "option '--reverse' doesn't allow an argument"}),
    testsupport::NameFromWhat());

TEST_F(Counter, PathsAreCountedInTheOrderGivenWithOptionsAnywhere) {
    t.File("one/x.aaa", 1);
    t.File("two/y.bbb", 1);
    // The entries come out in the order they were found, which is the paths' order; an option
    // after a path still counts (-s keeps the count out of the subfolders).
    t.File("two/deeper/z.ccc", 1);
    // Splits the entries at the zero bytes and keeps the fifth field of each group of five, the
    // path, in the order printed.
    auto paths = [](const std::string& entries) {
        std::vector<std::string> fields, found;
        std::size_t start = 0;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i] == '\0') {
                fields.push_back(entries.substr(start, i - start));
                start = i + 1;
            }
        for (std::size_t i = 4; i < fields.size(); i += 5) found.push_back(fields[i]);
        return found;
    };
    // Five entries are expected: two with its subfolder and file, then one with its file. z.ccc is
    // missing because -s keeps the walk out of two/deeper. The first three are in sorted order, as
    // the tests below sort that part before comparing. Had "one" been counted first, its paths
    // would fall among those three and the comparison would fail.
    const std::vector<std::string> twoFirst = {t / "two", t / "two/deeper", t / "two/y.bbb",
                                               t / "one", t / "one/x.aaa"};
    std::vector<std::string> sorted;
    Result r = RunCounter({t / "two", "--entries", t / "one", "-s"});
    EXPECT_EQ(r.status, 0);
    sorted = paths(r.out);
    // A folder's own entries may come in the listing's order; which path comes first may not.
    std::sort(sorted.begin(), sorted.begin() + 3);
    EXPECT_EQ(sorted, twoFirst);
    // With POSIXLY_CORRECT set, getopt normally stops reading options at the first path. The
    // result must stay the same, so options after a path have to be recognised in that environment
    // too.
    r = RunCounter({t / "two", "--entries", t / "one", "-s"}, "",
                   [] { return ::setenv("POSIXLY_CORRECT", "1", 1) == 0; });
    EXPECT_EQ(r.status, 0);
    sorted = paths(r.out);
    std::sort(sorted.begin(), sorted.begin() + 3);
    EXPECT_EQ(sorted, twoFirst);
    // After "--" an option word is a path.
    r = RunCounter({"--entries", "-s", "--", t / "two", "-r", t / "one"}, t.Path());
    // The word -r is looked up in the working folder, where nothing has that name, so it is
    // reported and the status is 1. The paths on either side of it are still counted in order.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "quenlark-count: -r: no such file or folder\n");
    sorted = paths(r.out);
    std::sort(sorted.begin(), sorted.begin() + 3);
    EXPECT_EQ(sorted, twoFirst);
}

TEST_F(Counter, ExtensionsWithControlBytesKeepOneLinePerGroup) {
    t.File("odd/a.x\ny", 1024);
    // The capital letters check that lower-casing and escaping work together: the extension is
    // grouped as t, tab, b and only then shown with \t. A raw tab would add a column to the row,
    // and a raw line break would add a row.
    t.File("odd/b.T\tB", 1024);
    t.File("odd/c.back\\slash", 1024);
    Result r = RunCounter({t / "odd"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "<フォルダ>\t1\t\n"
              "back\\\\slash\t1\t1.00KB\n"
              "t\\tb\t1\t1.00KB\n"
              "x\\ny\t1\t1.00KB\n"
              "3種類\t3ファイル\t3.00KB\n");
    // The results file and the entries keep the exact bytes.
    Result csv = RunCounter({"--csv", t / "odd"});
    EXPECT_NE(csv.out.find("\"x\ny\",1,"), std::string::npos);
    EXPECT_NE(csv.out.find("\"t\tb\",1,"), std::string::npos);
    Result entries = RunCounter({"--entries", t / "odd"});
    // The length of 5 covers both zero bytes, which hold the exact extension between them, line
    // break included.
    EXPECT_NE(entries.out.find(std::string("\0x\ny\0", 5) + t / "odd/a.x\ny"), std::string::npos);
    EXPECT_NE(RunCounter({"--help"}).out.find("C escape"), std::string::npos);
}

TEST(ProgressLine, TextNamesEntriesFoldersAndSeconds) {
    EXPECT_EQ(ProgressLine::Text(0, 0, 0), "counting: 0 entries, 0 folders, 0.0 s");
    // The last argument is in tenths of a second: 123 reads as 12.3 s.
    EXPECT_EQ(ProgressLine::Text(1234567, 8901, 123),
              "counting: 1,234,567 entries, 8,901 folders, 12.3 s");
    // The entry count is above what 32 bits can hold, and 999 is the largest number without a
    // comma. Seconds are not turned into minutes or hours, so 36009 tenths read as 3600.9 s.
    EXPECT_EQ(ProgressLine::Text(5000000000ULL, 999, 36009),
              "counting: 5,000,000,000 entries, 999 folders, 3600.9 s");
}

TEST(ProgressLine, OneEntryAndOneFolderAreSingular) {
    EXPECT_EQ(ProgressLine::Text(1, 1, 5), "counting: 1 entry, 1 folder, 0.5 s");
    // The singular depends on the whole number, not on its last digit: 1,000,001 is still
    // "entries". Zero takes the plural as well.
    EXPECT_EQ(ProgressLine::Text(1000001, 1, 20), "counting: 1,000,001 entries, 1 folder, 2.0 s");
}

TEST_F(Counter, OnATerminalALiveLineIsShownAndErased) {
    // A pseudo-terminal stands in for the screen: the counter writes to one end and the test reads
    // the other. O_NOCTTY keeps it from becoming the controlling terminal of the process that
    // opens it.
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    // Copied into a string at once, because ptsname returns a pointer to storage that a later call
    // may overwrite.
    const std::string terminal = ::ptsname(master);
    // Only standard error is moved to the terminal, and standard output stays captured. Raw mode
    // turns off the terminal's own changes to output, so the bytes read back are the ones written.
    // The settings are in place before descriptor 2 is replaced.
    Result r = RunCounter({t / "a", t / "b"}, "", [&] {
        int slave = ::open(terminal.c_str(), O_RDWR | O_NOCTTY);
        struct termios raw {};
        if (slave < 0 || ::tcgetattr(slave, &raw) != 0) return false;
        ::cfmakeraw(&raw);
        return ::tcsetattr(slave, TCSANOW, &raw) == 0 && ::dup2(slave, 2) == 2;
    });
    std::string shown;
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    char buffer[4096];
    // The master end no longer blocks, so the loop stops once everything written during the run
    // has been read, instead of waiting for more.
    for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;) shown.append(buffer, n);
    ::close(master);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "<フォルダ>\t3\t\n<なし>\t1\t0.00KB\nc\t2\t2.00KB\ntxt\t2\t2.47KB\n"
              "3種類\t5ファイル\t4.49KB\n");
    EXPECT_EQ(r.err, "");
    // Drawn lines, each from the line's start, then blanks over the widest and the cursor
    // back at the start: the terminal is left as it was.
    ASSERT_GE(shown.size(), 2u);
    const std::string first = "\rcounting: 0 entries, 0 folders, 0.0 s";
    EXPECT_EQ(shown.substr(0, first.size()), first);
    ASSERT_EQ(shown.back(), '\r');
    // Looks for the carriage return before the final one. For "\rAB\r  \r", seven characters long,
    // the search starts at index 5 and finds index 3. The blank part is then the 7 - 3 - 2 = 2
    // characters from index 4.
    const std::size_t last = shown.rfind('\r', shown.size() - 2);
    const std::string blank = shown.substr(last + 1, shown.size() - last - 2);
    EXPECT_EQ(blank, std::string(blank.size(), ' '));
    // Steps from one carriage return to the next over the drawn lines before the blanks. Each must
    // start with the same ten characters and be no wider than the blanks, or its tail would stay
    // on the screen. The search cannot run past the end, since there is a carriage return at the
    // last position.
    for (std::size_t at = 0; at < last;) {
        std::size_t next = shown.find('\r', at + 1);
        EXPECT_EQ(shown.compare(at + 1, 10, "counting: "), 0);
        EXPECT_LE(next - at - 1, blank.size());
        at = next;
    }
}

TEST_F(Counter, StatsGiveEachGroupsSpreadOfSizesInTheListsOrder) {
    // 21 logs of 0 to 19 bytes and one sparse 5 GiB file: every percentile at its own rank.
    for (int i = 0; i < 20; ++i) t.File("a/logs/l" + std::to_string(i) + ".log", i);
    t.File("a/logs/big.log", 5 * 1024ll * 1024 * 1024);
    t.File("a/odd.x\ny", 3);
    Result r = RunCounter({"--stats", t / "a", t / "b"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // After the sum come eight sizes in rising order. For the logs, 0, 2, 5, 10, 15 and 18 are the
    // 1st, 3rd, 6th, 11th, 16th and 19th of 21, and the big file fills the last two places. They
    // are sizes of real files, never values in between: with two files, the first four places show
    // the smaller and the rest the larger. The log sum is 190 + 5368709120. Sizes are plain bytes
    // without commas.
    EXPECT_EQ(r.out,
              "<フォルダ>\t4\t\t\t\t\t\t\t\t\t\n"
              "<なし>\t1\t5\t5\t5\t5\t5\t5\t5\t5\t5\n"
              "c\t2\t2058\t10\t10\t10\t10\t2048\t2048\t2048\t2048\n"
              "log\t21\t5368709310\t0\t2\t5\t10\t15\t18\t5368709120\t5368709120\n"
              "txt\t2\t2536\t1000\t1000\t1000\t1000\t1536\t1536\t1536\t1536\n"
              "x\\ny\t1\t3\t3\t3\t3\t3\t3\t3\t3\t3\n");
    // The list's order: larger size first.
    Result bySize = RunCounter({"--stats", "-k", "2", "-s", t / "a/logs", t / "b"});
    // Only a/logs and b are given, so two folders are counted, and the other files of a do not
    // appear.
    EXPECT_EQ(bySize.status, 0);
    EXPECT_EQ(bySize.out,
              "log\t21\t5368709310\t0\t2\t5\t10\t15\t18\t5368709120\t5368709120\n"
              "c\t1\t2048\t2048\t2048\t2048\t2048\t2048\t2048\t2048\t2048\n"
              "<フォルダ>\t2\t\t\t\t\t\t\t\t\t\n");
}

// Three sparse files of the largest size a file can have: their sum passes 2^64, and every
// output that shows it gives it whole. tmpfs takes such sizes where most disks refuse them.
TEST(CounterSums, PastSixtyFourBitsAreExactInEveryOutput) {
    if (!std::filesystem::is_directory("/dev/shm")) GTEST_SKIP() << "no /dev/shm here";
    TempFolder shm("/dev/shm");
    // Creating a file this large can be refused by the file system, and that is a property of the
    // machine, not of the counter. The exception is therefore turned into a skip.
    try {
        for (const char* name : {"a.img", "b.img", "c.img"})
            shm.File(name, std::numeric_limits<off_t>::max());
    } catch (const std::exception& e) {
        GTEST_SKIP() << "/dev/shm takes no file of 2^63 - 1 bytes: " << e.what();
    }
    Result stats = RunCounter({"--stats", shm.Path()});
    EXPECT_EQ(stats.status, 0);
    // 3 x 9223372036854775807 = 27670116110564327421. A sum kept in 64 unsigned bits would wrap
    // round to 9223372036854775805, which looks plausible, so the exact digits are compared.
    EXPECT_EQ(stats.out,
              "<フォルダ>\t1\t\t\t\t\t\t\t\t\t\n"
              "img\t3\t27670116110564327421\t9223372036854775807\t9223372036854775807\t"
              "9223372036854775807\t9223372036854775807\t9223372036854775807\t"
              "9223372036854775807\t9223372036854775807\t9223372036854775807\n");
    Result list = RunCounter({"-u", "1", shm.Path()});
    EXPECT_EQ(list.status, 0);
    // The total is three bytes short of 25,769,803,776GB and is cut down, not rounded up, to
    // 25,769,803,775GB.
    EXPECT_EQ(list.out,
              "<フォルダ>\t1\t\n"
              "img\t3\t27,670,116,110,564,327,421B\n"
              "1種類\t3ファイル\t25,769,803,775GB\n");
    Result csv = RunCounter({"--csv", "-u", "1", shm.Path()});
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(TextCodec::Decode(csv.out),
              "\"拡張子\",\"数\",\"サイズ(B)\"\r\n\"<フォルダ>\",1,\r\n"
              "\"img\",3,27670116110564327421\r\n");
}

// Three such files in each of four folders: every walk worker's own part of the group passes
// 2^64 before the parts are joined, on one thread and on many.
TEST(CounterSums, PastSixtyFourBitsAreExactInEveryWorkersPart) {
    if (!std::filesystem::is_directory("/dev/shm")) GTEST_SKIP() << "no /dev/shm here";
    TempFolder shm("/dev/shm");
    try {
        for (const char* folder : {"p", "q", "r", "s"})
            for (const char* name : {"a.img", "b.img", "c.img"})
                shm.File(std::string(folder) + "/" + name, std::numeric_limits<off_t>::max());
    } catch (const std::exception& e) {
        GTEST_SKIP() << "/dev/shm takes no file of 2^63 - 1 bytes: " << e.what();
    }
    const std::string largest = "9223372036854775807";
    // The eight size columns are equal because all twelve files have the same size.
    std::string sizes;
    for (int i = 0; i < 8; ++i) sizes += "\t" + largest;
    // A single folder already holds three files and so passes 2^64 by itself, however the folders
    // are shared among the threads. The output must be identical for one thread and for sixteen:
    // 12 x 9223372036854775807 bytes, and five folders including the root.
    for (const char* threads : {"1", "16"}) {
        Result stats = RunCounter({"--stats", "-j", threads, shm.Path()});
        EXPECT_EQ(stats.status, 0);
        EXPECT_EQ(stats.out,
                  "<フォルダ>\t5\t\t\t\t\t\t\t\t\t\nimg\t12\t110680464442257309684" + sizes + "\n")
            << "-j " << threads;
        Result list = RunCounter({"-u", "1", "-j", threads, shm.Path()});
        EXPECT_EQ(list.status, 0);
        EXPECT_EQ(list.out,
                  "<フォルダ>\t5\t\n"
                  "img\t12\t110,680,464,442,257,309,684B\n"
                  "1種類\t12ファイル\t103,079,215,103GB\n")
            << "-j " << threads;
        Result csv = RunCounter({"--csv", "-u", "1", "-j", threads, shm.Path()});
        EXPECT_EQ(csv.status, 0);
        EXPECT_EQ(TextCodec::Decode(csv.out),
                  "\"拡張子\",\"数\",\"サイズ(B)\"\r\n\"<フォルダ>\",5,\r\n"
                  "\"img\",12,110680464442257309684\r\n")
            << "-j " << threads;
    }
}

TEST_F(Counter, OnlyOneOutputInsteadOfTheListCanBeAskedFor) {
    // Three pairs cover each combination of the three outputs once.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--stats", "--csv"}, {"--entries", "--stats"}, {"--csv", "--entries"}}) {
        Result r = RunCounter({args[0], args[1], t / "a"});
        EXPECT_EQ(r.status, 2) << args[0] << " " << args[1];
        EXPECT_EQ(r.out, "");
        const std::string first =
            "quenlark-count: only one of --entries, --csv and --stats can be given\n";
        // Only the first line is compared, so the test leaves open what is printed after it.
        EXPECT_EQ(r.err.substr(0, first.size()), first);
    }
    EXPECT_NE(RunCounter({"--help"}).out.find("--stats"), std::string::npos);
}

}  // namespace
