#include <gtest/gtest.h>

#include <string>

#include "platform/TextCodec.h"

namespace {

const std::string kBom = "\xEF\xBB\xBF";

TEST(TextCodecTest, JapaneseThatFitsIsWrittenInCodePage932AndReadBack) {
    // Full-width katakana, the long vowel mark, kanji with a 0x5C trail byte (表, ソ) and a
    // half-width katakana.
    const std::string text = "クエンラーク表ソｱ";
    const std::string cp932 =
        "\x83\x4e\x83\x47\x83\x93\x83\x89\x81\x5b\x83\x4e\x95\x5c\x83\x5c\xb1";
    EXPECT_EQ(TextCodec::Encode(text), cp932);
    EXPECT_EQ(TextCodec::Decode(cp932), text);
}

TEST(TextCodecTest, AsciiBackslashAndTildeStayAsTheyAre) {
    const std::string text = "[Folder Section]\r\nSaikin00=C:\\dir\\~x\r\n";
    EXPECT_EQ(TextCodec::Encode(text), text);
    EXPECT_EQ(TextCodec::Decode(text), text);
    EXPECT_EQ(TextCodec::Encode(""), "");
    EXPECT_EQ(TextCodec::Decode(""), "");
}

// Texts without an exact code page 932 form go out whole as UTF-8 behind a byte-order mark.
class TextCodecUtf8Test : public testing::TestWithParam<std::string> {};

TEST_P(TextCodecUtf8Test, IsWrittenAsUtf8WithAMarkAndReadBackUnchanged) {
    const std::string text = GetParam();
    EXPECT_EQ(TextCodec::Encode(text), kBom + text);
    EXPECT_EQ(TextCodec::Decode(TextCodec::Encode(text)), text);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextCodecUtf8Test,
                         testing::Values("\xE2\x82\xAC",  // the euro sign: glibc's CP932 has none
                                         "フォルダ 😀",    // an emoji beside Japanese that fits
                                         "\xC2\xA5",      // the yen sign would come back as '\'
                                         "\xE3\x80\x9C",  // the wave dash would come back as '～'
                                         "/home/\xFF\xFE/a.txt",  // a Linux path that is not UTF-8
                                         std::string("\xEF\xBB\xBF", 3) +
                                             "x",           // text that itself starts with a mark
                                         "\xED\x95\x9C"));  // Hangul

TEST(TextCodecTest, AMarkMeansTheRestIsTakenAsItIs) {
    EXPECT_EQ(TextCodec::Decode(kBom), "");
    EXPECT_EQ(TextCodec::Decode(kBom + "\x83\x4e\xFF"), "\x83\x4e\xFF");
}

TEST(TextCodecTest, BytesThatDoNotDecodeAreKeptAndReachTheFileAgain) {
    struct Case {
        std::string bytes;
        std::string text;
    };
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
        EXPECT_EQ(written, kBom + c.text);
        EXPECT_EQ(TextCodec::Decode(written), text);
    }
}

}  // namespace
