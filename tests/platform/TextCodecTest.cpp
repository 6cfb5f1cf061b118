/*
 * Checks how settings text, held in memory as UTF-8, is turned into file bytes and back. Encode
 * without a form writes code page 932 where the text survives the round trip exactly, and
 * otherwise UTF-8 behind a byte-order mark. FormOf names the encoding of existing bytes, and
 * passing that form to Encode keeps a file in the encoding it was read in. Readable tells which
 * bytes can be read without loss. The tests mostly go both ways, because a text that comes back
 * changed would damage a user's file.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/TextCodec.h"
#include "platform/Utf16Bytes.h"
#include "support/CaseName.h"

using namespace std::literals;

namespace {

const std::string kBom = "\xEF\xBB\xBF";

TEST(TextCodecTest, JapaneseThatFitsIsWrittenInCodePage932AndReadBack) {
    // Full-width katakana, the long vowel mark, kanji with a 0x5C trail byte (表, ソ) and a
    // half-width katakana.
    const std::string text = "クエンラーク表ソｱ";
    // Nine characters in 17 bytes: eight pairs and the single byte B1 for the half-width katakana.
    // The pairs 95 5C and 83 5C end in the code of a backslash, so a converter that looks at
    // single bytes would break them.
    const std::string cp932 =
        "\x83\x4e\x83\x47\x83\x93\x83\x89\x81\x5b\x83\x4e\x95\x5c\x83\x5c\xb1";
    EXPECT_EQ(TextCodec::Encode(text), cp932);
    EXPECT_EQ(TextCodec::Decode(cp932), text);
}

TEST(TextCodecTest, AsciiBackslashAndTildeStayAsTheyAre) {
    const std::string text = "[Folder Section]\r\nSaikin00=C:\\dir\\~x\r\n";
    EXPECT_EQ(TextCodec::Encode(text), text);
    EXPECT_EQ(TextCodec::Decode(text), text);
    // Empty text gives an empty file, without a mark.
    EXPECT_EQ(TextCodec::Encode(""), "");
    EXPECT_EQ(TextCodec::Decode(""), "");
}

// Texts without an exact code page 932 form go out whole as UTF-8 behind a byte-order mark.
struct Utf8Case {
    const char* what;
    std::string text;
};

class TextCodecUtf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(TextCodecUtf8Test, IsWrittenAsUtf8WithAMarkAndReadBackUnchanged) {
    const std::string& text = GetParam().text;
    // Exactly one mark is added and one is taken off again. The row whose text starts with a mark
    // therefore has two in the file, and the second must survive Decode as part of the text.
    EXPECT_EQ(TextCodec::Encode(text), kBom + text);
    EXPECT_EQ(TextCodec::Decode(TextCodec::Encode(text)), text);
}

// The yen sign and the wave dash do have a code page 932 form, but it reads back as another
// character. Being convertible is thus not enough; the text must also come back the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextCodecUtf8Test,
    testing::Values(Utf8Case{"euro sign glibc CP932 has none", "\xE2\x82\xAC"},
                    Utf8Case{"emoji beside Japanese that fits", "フォルダ 😀"},
                    Utf8Case{"yen sign would come back as backslash", "\xC2\xA5"},
                    Utf8Case{"wave dash would come back as fullwidth tilde", "\xE3\x80\x9C"},
                    Utf8Case{"Linux path that is not UTF8", "/home/\xFF\xFE/a.txt"},
                    Utf8Case{"text that itself starts with a mark",
                             std::string("\xEF\xBB\xBF", 3) + "x"},
                    Utf8Case{"Hangul", "\xED\x95\x9C"}),
    testsupport::NameFromWhat());  // Hangul

TEST(TextCodecTest, AMarkMeansTheRestIsTakenAsItIs) {
    EXPECT_EQ(TextCodec::Decode(kBom), "");
    // 83 4E would be one katakana in code page 932. Behind the mark it stays two raw bytes, and so
    // does FF, which is never valid in UTF-8.
    EXPECT_EQ(TextCodec::Decode(kBom + "\x83\x4e\xFF"), "\x83\x4e\xFF");
}

TEST(TextCodecTest, BytesThatDoNotDecodeAreKeptAndReachTheFileAgain) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // The literals are split because a hex escape takes every hex digit that follows: "\x80b"
    // would be read as one oversized escape. In the third row 85 is kept as a raw byte, 40 is read
    // as '@', and 83 4E behind it still decodes to ク.
    for (const Case& c : {
             Case{"a\x80"
                  "b\xA0"
                  "c\xFD\xFE\xFF",
                  "a\x80"
                  "b\xA0"
                  "c\xFD\xFE\xFF"},
             Case{"\x83", "\x83"},  // a lead byte cut off by the end
             Case{"\x85\x40"
                  "\x83\x4e",
                  "\x85@ク"},  // a lead byte with no valid trail
             Case{"\xFF"
                  "\x95\x5c",
                  "\xFF表"},
         }) {
        std::string text = TextCodec::Decode(c.bytes);
        EXPECT_EQ(text, c.text);
        std::string written = TextCodec::Encode(text);
        // The file changes its form but not its text: the lone byte 83 is written as EF BB BF 83,
        // which Decode turns back into 83.
        EXPECT_EQ(written, kBom + c.text);
        EXPECT_EQ(TextCodec::Decode(written), text);
    }
}

class TextCodecUtf16Test : public testing::TestWithParam<ByteOrderCase> {};

TEST_P(TextCodecUtf16Test, ReadsWithTheMarkAndWritesBackTheSameBytes) {
    const bool bigEndian = GetParam().bigEndian;
    // The sv suffix keeps the length of the literal, so the NUL inside does not cut it short; the
    // expected text below uses the s suffix for the same reason.
    const std::string bytes =
        Utf16(u"; メモ\r\n[フォルダ]\r\n最近=/ホーム/😀\r\n\u0000x\r\n"sv, bigEndian);
    EXPECT_EQ(TextCodec::FormOf(bytes),
              bigEndian ? TextCodec::Form::Utf16Be : TextCodec::Form::Utf16Le);
    const std::string text = TextCodec::Decode(bytes);
    EXPECT_EQ(text, "; メモ\r\n[フォルダ]\r\n最近=/ホーム/😀\r\n\0x\r\n"s);
    EXPECT_EQ(TextCodec::Encode(text, TextCodec::FormOf(bytes)), bytes);
}

TEST_P(TextCodecUtf16Test, HalvesOfPairsAreKeptWhereTheyStand) {
    const bool bigEndian = GetParam().bigEndian;
    // A high half alone, a low half alone, and the two in the wrong order.
    const std::u16string units = {u'a', 0xD83D, u'b', 0xDE00, u'c', 0xDE00, 0xD83D};
    const std::string bytes = Utf16(units, bigEndian);
    const std::string text = TextCodec::Decode(bytes);
    // Each half becomes its own three-byte sequence, D83D giving ED A0 BD and DE00 giving ED B8
    // 80. Strict UTF-8 forbids these, but they let the units return to the same places.
    EXPECT_EQ(text,
              "a\xED\xA0\xBD"
              "b\xED\xB8\x80"
              "c\xED\xB8\x80\xED\xA0\xBD");
    EXPECT_EQ(TextCodec::Encode(text, TextCodec::FormOf(bytes)), bytes);
}

TEST_P(TextCodecUtf16Test, AnOddByteAtTheEndIsHalfACharacterAndDropped) {
    const bool bigEndian = GetParam().bigEndian;
    // Nine bytes: the mark, three units of two bytes each, and one left over.
    const std::string bytes = Utf16(u"k=値", bigEndian) + "\x41";
    // So a file of such bytes is never written back.
    EXPECT_FALSE(TextCodec::Readable(bytes));
    EXPECT_TRUE(TextCodec::Readable(Utf16(u"k=値", bigEndian)));
    EXPECT_EQ(TextCodec::Decode(bytes), "k=値");
    // Only eight of the nine bytes come back, which is the loss that Readable warns about.
    EXPECT_EQ(TextCodec::Encode(TextCodec::Decode(bytes), TextCodec::FormOf(bytes)),
              Utf16(u"k=値", bigEndian));
}

TEST_P(TextCodecUtf16Test, TextWithoutAUtf16FormIsWrittenAsWithoutAMark) {
    const TextCodec::Form form =
        GetParam().bigEndian ? TextCodec::Form::Utf16Be : TextCodec::Form::Utf16Le;
    // Bytes of a path that is not UTF-8, and a pair written as two halves (a UTF-16 file
    // would read it back as the one character they make).
    for (const std::string& text :
         {std::string("/home/\xFF"), std::string("\xED\xA0\xBD\xED\xB8\x80"),
          std::string("\xC0\x80")}) {
        // The third text, C0 80, is an overlong spelling of character 0; UTF-16 could only return
        // it as the single byte 00. In such cases the requested form gives way to the one chosen
        // without it.
        EXPECT_EQ(TextCodec::Encode(text, form), TextCodec::Encode(text)) << text;
        EXPECT_EQ(TextCodec::Decode(TextCodec::Encode(text, form)), text) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, TextCodecUtf16Test, testing::ValuesIn(kByteOrders),
                         testsupport::NameFromWhat());

TEST(TextCodecTest, OnlyAUtf16MarkMakesAUtf16File) {
    using Form = TextCodec::Form;
    EXPECT_EQ(TextCodec::FormOf("\xFF\xFE"), Form::Utf16Le);
    EXPECT_EQ(TextCodec::FormOf("\xFE\xFF[S]"), Form::Utf16Be);
    // Half a mark is no mark, so a single FF or FE is treated like other narrow bytes.
    EXPECT_EQ(TextCodec::FormOf("\xFF"), Form::Narrow);
    EXPECT_EQ(TextCodec::FormOf("\xFE"), Form::Narrow);
    // Only the first bytes count: FF FE behind a UTF-8 mark belongs to the text.
    EXPECT_EQ(TextCodec::FormOf(kBom + "\xFF\xFE"), Form::Utf8Bom);
    EXPECT_EQ(TextCodec::FormOf("[S]\r\n"), Form::Narrow);
    EXPECT_EQ(TextCodec::FormOf(""), Form::Narrow);
    EXPECT_EQ(TextCodec::Decode("\xFF\xFE"), "");
    // The mark is written even for empty text, so the file is still recognised as UTF-16 the next
    // time.
    EXPECT_EQ(TextCodec::Encode("", Form::Utf16Be), "\xFE\xFF");
    EXPECT_EQ(TextCodec::Encode("表", Form::Narrow), TextCodec::Encode("表"));
}

struct FormCase {
    const char* what;
    std::string bytes;
    TextCodec::Form form;
    // Independent of the form: bytes can have a recognised form and still be unreadable.
    bool readable;
};

// gtest finds this by argument type, so it must stay in the namespace of FormCase. Without it a
// failing case would be printed as the raw bytes of the struct.
void PrintTo(const FormCase& c, std::ostream* out) {
    *out << c.what;
}

class TextCodecFormTest : public testing::TestWithParam<FormCase> {};

TEST_P(TextCodecFormTest, TellsHowAFileIsEncodedAndWhetherItCanBeRead) {
    const FormCase& c = GetParam();
    EXPECT_EQ(TextCodec::FormOf(c.bytes), c.form);
    EXPECT_EQ(TextCodec::Readable(c.bytes), c.readable);
}

using Form = TextCodec::Form;
// A NUL makes narrow and UTF-8 bytes unreadable, but is allowed as a character in UTF-16. FF FE 00
// 00 is the exception: it starts like UTF-16, yet is the mark of UTF-32, so the form is Utf16Le
// and the file is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextCodecFormTest,
    testing::Values(FormCase{"LinuxEditorsUtf8", "[Other]\nText=日本語😀\n", Form::Utf8, true},
                    FormCase{"PlainAscii", "[S]\r\nk=v\r\n", Form::Narrow, true},
                    FormCase{"Empty", "", Form::Narrow, true},
                    FormCase{"CodePage932", "k=\x95\x5c\x83\x5c", Form::Narrow, true},
                    FormCase{"HalvesOfPairsAreNoUtf8", "k=\xED\xA0\xBD", Form::Narrow, true},
                    FormCase{"OverlongFormsAreNoUtf8", "k=\xC0\x80", Form::Narrow, true},
                    FormCase{"Utf8WithItsMark", "\xEF\xBB\xBFk=表", Form::Utf8Bom, true},
                    FormCase{"Utf16WithANulCharacter", Utf16(u"k=\u0000"sv, false), Form::Utf16Le,
                             true},
                    FormCase{"Utf32LittleEndian", "\xFF\xFE\0\0[\0\0\0"s, Form::Utf16Le, false},
                    FormCase{"Utf32BigEndian", "\0\0\xFE\xFF\0\0\0["s, Form::Narrow, false},
                    FormCase{"Utf16WithoutAMark", "[\0S\0]\0"s, Form::Narrow, false},
                    FormCase{"NulInUtf8WithItsMark", "\xEF\xBB\xBFk=\0"s, Form::Utf8Bom, false}),
    testsupport::NameFromWhat());

TEST(TextCodecTest, Utf8WithoutAMarkIsReadAsItIsAndWrittenBackSo) {
    const std::string bytes = "[Other]\nText=日本語😀\n";
    EXPECT_EQ(TextCodec::Decode(bytes), bytes);
    EXPECT_EQ(TextCodec::Encode(bytes, Form::Utf8), bytes);
    // Bytes that are not UTF-8 (a Linux path's) need the mark to be read back as UTF-8.
    EXPECT_EQ(TextCodec::Encode("/home/\xFF", Form::Utf8), kBom + "/home/\xFF");
    // This character fits code page 932, but the requested form wins and the mark is kept.
    EXPECT_EQ(TextCodec::Encode("表", Form::Utf8Bom), kBom + "表");
}

TEST(TextCodecTest, CodePage932BytesThatWouldReadAsUtf8AreWrittenAsUtf8WithAMark) {
    // Half-width katakana: in code page 932 these are C3 BD, which is UTF-8 for '½'.
    const std::string text = "ﾃｽ";
    // Without the mark the two bytes would be taken for Utf8, and Decode would return one '½' in
    // place of two katakana.
    EXPECT_EQ(TextCodec::Encode(text), kBom + text);
    EXPECT_EQ(TextCodec::Decode(TextCodec::Encode(text)), text);
}

}  // namespace
