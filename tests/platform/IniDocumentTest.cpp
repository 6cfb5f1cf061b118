/*
 * Checks how ini text is parsed, looked up, changed and written out again by `IniDocument`, with
 * no file involved. Two tables drive `Get` and `GetInt`, each on a fresh document; the tests after
 * them change a document through `Set` and `DeleteSection` and compare its whole `Text()`. Since
 * `Text()` ends lines with CR LF, expected strings differ from inputs written with LF alone. Where
 * a stored value must survive, the output is parsed into a second document and read from there.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/IniDocument.h"
#include "support/CaseName.h"

namespace {

// `expected` without a value means that the key is not found, which differs from an empty string
// for a key with nothing after its equals sign. `what` becomes the test's name and its failure
// message.
struct ReadCase {
    const char* what;
    std::string text;
    std::string section;
    std::string key;
    std::optional<std::string> expected;
};

class IniReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, FindsTheValueWin32Finds) {
    const ReadCase& c = GetParam();
    IniDocument doc(c.text);
    EXPECT_EQ(doc.Get(c.section, c.key), c.expected) << c.what;
}

const std::optional<std::string> kMissing = std::nullopt;

// Blanks around a value go first, then one pair of quotes: `""a b ""` between blanks becomes `"a b
// "`, with the inner blank kept. Only the first section of a name is searched, so a key that
// stands only in its duplicate is missing. The last case gives its lengths, 10 and 3, because a
// plain literal would end at the NUL byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniReadTest,
    testing::Values(
        ReadCase{"empty file", "", "S", "k", kMissing},
        ReadCase{"no sections at all", "k=1\r\nj=2\r\n", "S", "k", kMissing},
        ReadCase{"lines before the first section belong to none", "k=1\n[S]\nj=2\n", "S", "k",
                 kMissing},
        ReadCase{"CR LF line ends", "[S]\r\nk=v\r\n", "S", "k", "v"},
        ReadCase{"LF line ends", "[S]\nk=v\n", "S", "k", "v"},
        ReadCase{"no line end at the end", "[S]\nk=v", "S", "k", "v"},
        ReadCase{"CR CR LF", "[S]\r\nk=v\r\r\n", "S", "k", "v"},
        ReadCase{"mixed letter case of names", "[quenlark SECTION]\nSAIKINmax=3\n",
                 "Quenlark Section", "SaikinMax", "3"},
        ReadCase{"blanks around names and value", "  [ S ]  \n \t k  =  v w \t\n", "S", "k", "v w"},
        ReadCase{"the first of duplicate sections wins", "[S]\nk=1\n[T]\n[s]\nk=2\n", "S", "k",
                 "1"},
        ReadCase{"a duplicate section is not searched", "[S]\nk=1\n[S]\nj=2\n", "S", "j", kMissing},
        ReadCase{"the first of duplicate keys wins", "[S]\nk=1\nK=2\n", "S", "k", "1"},
        ReadCase{"a line without an equals sign is no key", "[S]\nk\nk=2\n", "S", "k", "2"},
        ReadCase{"only a line without an equals sign", "[S]\nk\n", "S", "k", kMissing},
        ReadCase{"same key in other sections", "[A]\nk=1\n[B]\nk=2\n[C]\nk=3\n", "B", "k", "2"},
        ReadCase{"empty value", "[S]\nk=\n", "S", "k", ""},
        ReadCase{"an equals sign inside the value", "[S]\nk=a=b\n", "S", "k", "a=b"},
        ReadCase{"one pair of quotes is removed", "[S]\nk= \"\"a b \"\" \n", "S", "k", "\"a b \""},
        ReadCase{"a lone quote stays", "[S]\nk=\"\n", "S", "k", "\""},
        ReadCase{"an open bracket line without a close is no key", "[S]\n[x=1\n", "S", "[x",
                 kMissing},
        ReadCase{"text after the header's close bracket", "[S] ; note\nk=1\n", "S", "k", "1"},
        ReadCase{"the last close bracket ends the name", "[a]b]\nk=1\n", "a]b", "k", "1"},
        ReadCase{"empty section name", "[]\nk=1\n", "", "k", "1"},
        ReadCase{"Japanese names", "[フォルダ]\nキー=値\n", "フォルダ", "キー", "値"},
        ReadCase{"non-ASCII bytes are not folded", "[É]\nk=1\n", "é", "k", kMissing},
        ReadCase{"a NUL byte is just a byte", std::string("[S]\nk=a\0b\n", 10), "S", "k",
                 std::string("a\0b", 3)}),
    testsupport::NameFromWhat());

// The default 77 is not the result of any number in the table, so a result of 77 shows that the
// key was missing and not that its text was read.
struct IntCase {
    const char* what;
    std::string text;  // the file's text; the key is S/k
    int expected;      // with default 77
};

class IniIntTest : public testing::TestWithParam<IntCase> {};

TEST_P(IniIntTest, ReadsLikeGetPrivateProfileInt) {
    const IntCase& c = GetParam();
    EXPECT_EQ(IniDocument(c.text).GetInt("S", "k", 77), c.expected) << c.text;
}

// Digits wrap modulo 2^32 and the result is taken as a signed 32-bit number. For eleven nines,
// 99999999999 less 23 times 4294967296 leaves 1215752191. For -2147483649 the digits become
// 2147483649, whose negation wraps to 2147483647. The smallest int is written as `-2147483647 - 1`
// because 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniIntTest,
    testing::Values(IntCase{"missing key gives the default", "[S]\n", 77},
                    IntCase{"plain number", "[S]\nk=12\n", 12},
                    IntCase{"blanks before a minus", "[S]\nk=  -5\n", -5},
                    IntCase{"plus sign", "[S]\nk=+7\n", 7},
                    IntCase{"digits before letters", "[S]\nk=12abc\n", 12},
                    IntCase{"a decimal point ends the number", "[S]\nk=3.9\n", 3},
                    // Present but not a number: 0, not the default.
                    IntCase{"letters are zero", "[S]\nk=abc\n", 0},
                    IntCase{"empty value is zero", "[S]\nk=\n", 0},
                    IntCase{"no hexadecimal", "[S]\nk=0x10\n", 0},
                    IntCase{"a blank after the minus", "[S]\nk=- 5\n", 0},
                    IntCase{"two minuses", "[S]\nk=--5\n", 0},
                    IntCase{"quotes are removed", "[S]\nk=\"42\"\n", 42},
                    IntCase{"largest int", "[S]\nk=2147483647\n", 2147483647},
                    IntCase{"smallest int", "[S]\nk=-2147483648\n", -2147483647 - 1},
                    // Beyond 32 bits the digits wrap modulo 2^32.
                    IntCase{"one above the largest wraps", "[S]\nk=2147483648\n", -2147483647 - 1},
                    IntCase{"two to the 32nd plus one wraps to one", "[S]\nk=4294967297\n", 1},
                    IntCase{"one below the smallest wraps", "[S]\nk=-2147483649\n", 2147483647},
                    IntCase{"eleven nines wrap", "[S]\nk=99999999999\n", 1215752191},
                    IntCase{"many leading zeros", "[S]\nk=000000000000000000000000000000008\n", 8}),
    testsupport::NameFromWhat());

// How many lines the document holds: its text ends each of them with CR LF.
std::size_t LinesOf(const IniDocument& doc) {
    const std::string text = doc.Text();
    std::size_t lines = 0;
    // The search goes on two bytes further, past the pair just counted.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2))
        ++lines;
    return lines;
}

// Names match in any letter case, yet the file's own spelling, indent and blank before the equals
// sign stay: `  SIZEunit = 3 ` becomes `  SIZEunit =1`. Only what follows the equals sign is
// replaced, and the line that is no key stays as it was.
TEST(IniDocumentTest, RewritesAnExistingKeyInPlaceAndKeepsEveryOtherLine) {
    IniDocument doc(
        "; kept comment\n[Quenlark Section]\n  SIZEunit = 3 \njunk line\n"
        "SaikinMax=8\n\n[Other]\nx=y\n");
    ASSERT_TRUE(doc.Set("quenlark section", "SizeUnit", "1"));
    EXPECT_EQ(doc.Text(),
              "; kept comment\r\n[Quenlark Section]\r\n  SIZEunit =1\r\njunk line\r\n"
              "SaikinMax=8\r\n\r\n[Other]\r\nx=y\r\n");
}

// A comment counts as a line of the section, so `new=2` goes below `; note`. The two blank lines
// stay between the sections instead of cutting the new key off from its neighbours.
TEST(IniDocumentTest, AddsANewKeyAfterTheLastLineOfItsSectionBeforeBlankLines) {
    IniDocument doc("[A]\r\na=1\r\n; note\r\n\r\n\r\n[B]\r\nb=1\r\n");
    ASSERT_TRUE(doc.Set("A", "new", "2"));
    EXPECT_EQ(doc.Text(), "[A]\r\na=1\r\n; note\r\nnew=2\r\n\r\n\r\n[B]\r\nb=1\r\n");
}

// The new header goes directly after the last line, with no blank line added. The second `Set`
// must find the section the first one made, or there would be two headers.
TEST(IniDocumentTest, AddsANewSectionAtTheEndOfTheFile) {
    IniDocument doc("[A]\r\na=1\r\n\r\n");
    ASSERT_TRUE(doc.Set("Folder Section", "Saikin00", "/home"));
    ASSERT_TRUE(doc.Set("Folder Section", "Saikin01", "/tmp"));
    EXPECT_EQ(doc.Text(),
              "[A]\r\na=1\r\n\r\n[Folder Section]\r\nSaikin00=/home\r\nSaikin01=/tmp\r\n");
}

// `Set` changes the same line that `Get` reads, the first match in the first section; otherwise a
// value just written would not be the one read back.
TEST(IniDocumentTest, WritesIntoTheFirstOfDuplicateSectionsAndKeys) {
    IniDocument doc("[S]\nk=1\nk=2\n[S]\nk=3\n");
    ASSERT_TRUE(doc.Set("s", "K", "9"));
    EXPECT_EQ(doc.Text(), "[S]\r\nk=9\r\nk=2\r\n[S]\r\nk=3\r\n");
    EXPECT_EQ(doc.Get("S", "k"), "9");
}

// Unlike `Get` and `Set`, deletion goes through every section of the name. Removing only the first
// would bring the second one's `Saikin01` to light. Comments and blank lines up to the next header
// go too, and the result is false once there is nothing left to delete.
TEST(IniDocumentTest, DeletesEverySectionOfTheNameWithAllItsLines) {
    IniDocument doc(
        "top\n[Keep]\na=1\n[Folder Section]\nSaikin00=x\n; c\n\n[keep2]\nb=2\n"
        "[FOLDER section]\nSaikin01=y\n");
    EXPECT_TRUE(doc.DeleteSection("folder section"));
    EXPECT_EQ(doc.Text(), "top\r\n[Keep]\r\na=1\r\n[keep2]\r\nb=2\r\n");
    EXPECT_FALSE(doc.Get("Folder Section", "Saikin01"));
    EXPECT_FALSE(doc.DeleteSection("Folder Section"));
}

// The third `Set` reaches the first section through other letter case, so it replaces the 1 by 3
// and adds no new section or key.
TEST(IniDocumentTest, KeysWithTheSameNameInOtherSectionsStayApart) {
    IniDocument doc;
    ASSERT_TRUE(doc.Set("A", "k", "1"));
    ASSERT_TRUE(doc.Set("B", "k", "2"));
    ASSERT_TRUE(doc.Set("a", "K", "3"));
    EXPECT_EQ(doc.Get("A", "k"), "3");
    EXPECT_EQ(doc.Get("B", "k"), "2");
    doc.DeleteSection("A");
    EXPECT_EQ(doc.Get("B", "k"), "2");
    EXPECT_FALSE(doc.Get("A", "k"));
}

// Reading strips outer blanks and one pair of quotes, so values that have these themselves must be
// written in a form that survives it. Each value overwrites the one before in the same document,
// which also shows that nothing of the old value is left behind.
TEST(IniDocumentTest, EveryStorableValueReadsBackExactlyAlsoAfterARewrite) {
    const std::vector<std::string> values = {
        "",     "plain",  " lead", "trail ",       "\tboth\t",       "\"quoted\"", "\"",
        "\"\"", "\"half", "a=b",   "C:\\path\\ソ", "/home/\xff\xfe", " \" "};
    IniDocument doc("[S]\nk=old\n");
    for (const std::string& v : values) {
        ASSERT_TRUE(doc.Set("S", "k", v));
        ASSERT_TRUE(doc.Set("New", "k", v));
        EXPECT_EQ(doc.Get("S", "k"), v);
        // Parsing the output again tests the text itself, not just what the document remembers.
        IniDocument again(doc.Text());
        EXPECT_EQ(again.Get("S", "k"), v);
        EXPECT_EQ(again.Get("New", "k"), v);
    }
}

// `CanStore` and `Set` must agree, and a refusal must leave the text untouched. A line end would
// split the entry, a key `a=b` would be cut at its first equals sign, and `  [x]` would be read as
// a header once its blanks are skipped.
TEST(IniDocumentTest, RefusesWhatCouldNotReadBackAndChangesNothing) {
    const std::string text = "[S]\r\nk=1\r\n";
    struct Bad {
        std::string section, key, value;
    };
    for (const Bad& b : {Bad{"S", "k", "two\nlines"}, Bad{"S", "a=b", "1"}, Bad{"S", "  [x]", "1"},
                         Bad{"S", "k\n", "1"}, Bad{"S\n", "k", "1"},
                         // A carriage return alone ends a line too.
                         Bad{"S", "k", "a\rb"}, Bad{"S", "k\r", "1"}, Bad{"S\r", "k", "1"},
                         // A NUL byte would make a file that is not text.
                         Bad{"S", "k", std::string("nul\0byte", 8)}}) {
        IniDocument doc(text);
        EXPECT_FALSE(IniDocument::CanStore(b.section, b.key, b.value));
        EXPECT_FALSE(doc.Set(b.section, b.key, b.value));
        EXPECT_EQ(doc.Text(), text);
    }
}

// A last line without an end gets one. Empty text has no lines and stays empty, while a single LF
// is one empty line.
TEST(IniDocumentTest, WritesCrLfForEveryLineWhateverTheInputHad) {
    IniDocument doc("a\nb\r\nc");
    EXPECT_EQ(doc.Text(), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(IniDocument("").Text(), "");
    EXPECT_EQ(IniDocument("\n").Text(), "\r\n");
}

// The fixed seed gives the same bytes in every run, NUL bytes included. The text is taken before
// `Set` so that the rest can be compared exactly, and parsing the output once more must change
// nothing.
TEST(IniDocumentTest, BinaryGarbageParsesAndSurvivesARewrite) {
    std::mt19937 random(1234);
    std::string garbage(1 << 20, '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    IniDocument doc(garbage);
    std::string text = doc.Text();
    ASSERT_TRUE(doc.Set("Quenlark Section", "SaikinMax", "8"));
    // The garbage is carried along line by line; only our section follows it.
    EXPECT_EQ(doc.Text(), text + "[Quenlark Section]\r\nSaikinMax=8\r\n");
    EXPECT_EQ(IniDocument(doc.Text()).Text(), doc.Text());
}

TEST(IniDocumentTest, AVeryLargeFileIsReadWhole) {
    // About 5 MB: many sections of many keys, then one key at the very end.
    std::string text;
    // Each of the 3000 sections has a header and 100 keys, so 101 lines, and the last two lines
    // bring the total to 303002.
    for (int s = 0; s < 3000; ++s) {
        text += "[Section" + std::to_string(s) + "]\n";
        for (int k = 0; k < 100; ++k) text += "Key" + std::to_string(k) + "=value value\n";
    }
    text += "[Last]\nk=end";
    // Guards the test itself: if the generated text became shorter, the checks below would no
    // longer cover a large file.
    ASSERT_GT(text.size(), 5u * 1000 * 1000);
    IniDocument doc(text);
    EXPECT_EQ(LinesOf(doc), 3000u * 101 + 2);
    EXPECT_EQ(doc.Get("last", "K"), "end");
    EXPECT_EQ(doc.Get("Section2999", "Key99"), "value value");
    ASSERT_TRUE(doc.Set("Section0", "Key0", "changed"));
    EXPECT_EQ(IniDocument(doc.Text()).Get("Section0", "Key0"), "changed");
}

// The value has 5,000,000 characters and no line end after it, so a limit on line length or a
// split of long lines would show in the size or the line count.
TEST(IniDocumentTest, AHugeSingleLineIsOneLine) {
    std::string text = "[S]\nk=" + std::string(5 * 1000 * 1000, 'x');
    IniDocument doc(text);
    EXPECT_EQ(LinesOf(doc), 2u);
    EXPECT_EQ(doc.Get("S", "k")->size(), 5u * 1000 * 1000);
}

}  // namespace
