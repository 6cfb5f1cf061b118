// The multibyte helpers: code page 932 trail bytes must never be read as separators, dots or
// letters, and the case-insensitive order must treat a double-byte character as one code.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/Mbcs.h"
#include "support/CaseName.h"

namespace {

using mbcs::CharLength;
using mbcs::CompareNoCase;
using mbcs::EqualNoCase;
using mbcs::IsTrailByte;
using mbcs::StartsWithLetter;

// s lowered into a fresh string (the output buffer starts dirty, so a stale byte would show).
std::string ToLower(std::string_view s, Encoding enc) {
    std::string out = "stale";
    mbcs::ToLowerInto(s, enc, out);
    return out;
}

constexpr Encoding kSjis = Encoding::Cp932;
constexpr Encoding kUtf8 = Encoding::Utf8;

const std::string kHyou = "\x95\x5c";  // a kanji whose second byte is a backslash
const std::string kSo = "\x83\x5c";    // katakana so, second byte a backslash too
const std::string kA = "\x83\x41";     // katakana a, second byte 'A'
const std::string kHalfA = "\xb1";     // half-width katakana a: one byte

int Sign(int v) {
    return (v > 0) - (v < 0);
}

TEST(MbcsCharLength, LeadBytesOfCodePage932) {
    struct Row {
        unsigned char byte;
        std::size_t length;
    };
    // The edges of both lead ranges and the single-byte values around them.
    const Row rows[] = {{'a', 1},  {0x5C, 1}, {0x7F, 1}, {0x80, 1}, {0x81, 2}, {0x9F, 2}, {0xA0, 1},
                        {0xB1, 1}, {0xDF, 1}, {0xE0, 2}, {0xFC, 2}, {0xFD, 1}, {0xFF, 1}};
    for (const Row& r : rows) {
        std::string s{static_cast<char>(r.byte), '\x5c'};
        EXPECT_EQ(CharLength(s, 0, kSjis), r.length) << "byte 0x" << std::hex << int(r.byte);
        EXPECT_EQ(CharLength(s, 0, kUtf8), 1u) << "byte 0x" << std::hex << int(r.byte);
    }
}

TEST(MbcsCharLength, NeverReachesPastTheEnd) {
    EXPECT_EQ(CharLength("\x95", 0, kSjis), 1u);
    EXPECT_EQ(CharLength("a\x95", 1, kSjis), 1u);
    EXPECT_EQ(CharLength(kHyou, 0, kSjis), 2u);
    EXPECT_EQ(CharLength(kSo, 0, kSjis), 2u);
    EXPECT_EQ(CharLength(kHalfA, 0, kSjis), 1u);
}

TEST(MbcsIsTrailByte, FindsSecondBytesByScanningFromTheStart) {
    struct Row {
        std::string text;
        std::size_t index;
        bool trail;
    };
    const Row rows[] = {
        {kHyou, 0, false},
        {kHyou, 1, true},
        {"C:\\" + kHyou + "\\", 4, true},
        {"C:\\" + kHyou + "\\", 5, false},
        {kSo + "\\", 1, true},
        {kSo + "\\", 2, false},
        // A lead-byte value in second position is a trail byte, so the 0x5C after it stands
        // alone; looking only at the byte before would get this wrong.
        {"\x95\x95\x5c", 1, true},
        {"\x95\x95\x5c", 2, false},
        {"\x95\x95\x95\x5c", 3, true},
        {kHalfA + "\\", 1, false},
        {"abc", 1, false},
        {kHyou, 2, false},  // past the end
    };
    for (const Row& r : rows) {
        EXPECT_EQ(IsTrailByte(r.text, r.index, kSjis), r.trail)
            << testing::PrintToString(r.text) << " at " << r.index;
        EXPECT_FALSE(IsTrailByte(r.text, r.index, kUtf8))
            << testing::PrintToString(r.text) << " at " << r.index;
    }
}

TEST(MbcsStartsWithLetter, OnlySingleByteLatinLetters) {
    struct Row {
        std::string text;
        bool letter;
    };
    const Row rows[] = {
        {"C:\\", true}, {"c", true},     {"A", true},  {"Z", true},         {"z", true},
        {"", false},    {"\\", false},   {"1", false}, {"@", false},        {"[", false},
        {"`", false},   {"{", false},    {":", false}, {"\x82\x60", false},  // full-width A
        {kA, false},    {"\x95", false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(StartsWithLetter(r.text, kSjis), r.letter) << testing::PrintToString(r.text);
}

TEST(MbcsAsciiLower, FoldsOnlyTheCapitalLettersOfAscii) {
    for (int c = 0; c < 256; ++c) {
        const char byte = static_cast<char>(c);
        const char expected = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : byte;
        EXPECT_EQ(mbcs::AsciiLower(byte), expected) << c;
        EXPECT_EQ(mbcs::AsciiLower(static_cast<unsigned char>(c)),
                  static_cast<unsigned char>(expected))
            << c;
    }
    // Double-byte codes and code points whose low byte is a capital stay as they are.
    EXPECT_EQ(mbcs::AsciiLower(0x8341u), 0x8341u);
    EXPECT_EQ(mbcs::AsciiLower(U'\uFF21'), U'\uFF21');
    EXPECT_EQ(mbcs::AsciiLower(U'Q'), U'q');
}

struct NoCaseCase {
    const char* what;
    std::string_view a;
    std::string_view b;
    bool equal;
};

class MbcsEqualsNoCase : public testing::TestWithParam<NoCaseCase> {};

TEST_P(MbcsEqualsNoCase, FoldsAsciiLettersOnlyAndComparesWholeTexts) {
    const NoCaseCase& c = GetParam();
    EXPECT_EQ(mbcs::EqualsAsciiNoCase(c.a, c.b), c.equal);
    EXPECT_EQ(mbcs::EqualsAsciiNoCase(c.b, c.a), c.equal);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MbcsEqualsNoCase,
    testing::Values(NoCaseCase{"ASCII letters in other case", "/Home/DATA", "/home/data", true},
                    NoCaseCase{"both empty", "", "", true},
                    NoCaseCase{"one a prefix of the other", "Saikin0", "saikin00", false},
                    NoCaseCase{"letters and the signs beside them", "[", "{", false},
                    NoCaseCase{"accented capitals are not folded", "\xC3\x89", "\xC3\xA9", false},
                    NoCaseCase{"full-width capitals are not folded", "\xEF\xBC\xA1", "\xEF\xBD\x81",
                               false},
                    NoCaseCase{"the same Japanese bytes", "フォルダ", "フォルダ", true}),
    testsupport::NameFromWhat());

TEST(MbcsToLower, LowersSingleByteLettersAndNeverSplitsACharacter) {
    struct Row {
        std::string in, sjis, utf8;
    };
    const Row rows[] = {
        {"TXT", "txt", "txt"},
        {"MiXeD_09.Z", "mixed_09.z", "mixed_09.z"},
        {"", "", ""},
        // The 'A' is the second byte of a double-byte character under code page 932.
        {"\x82\x41", "\x82\x41", "\x82\x61"},
        {kA + "Z", kA + "z", "\x83\x61z"},
        {"X" + kA + "Y", "x" + kA + "y", "x\x83\x61y"},
        // A half-width katakana is one byte, so the letter after it is a character of its own.
        {kHalfA + "A", kHalfA + "a", kHalfA + "a"},
        {"\xe3\x83\x86\xe3\x82\xadST", "\xe3\x83\x86\xe3\x82\xadst", "\xe3\x83\x86\xe3\x82\xadst"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ToLower(r.in, kSjis), r.sjis) << testing::PrintToString(r.in);
        EXPECT_EQ(ToLower(r.in, kUtf8), r.utf8) << testing::PrintToString(r.in);
    }
}

TEST(MbcsCompareNoCase, CodePage932Order) {
    struct Row {
        std::string a, b;
        int sign;
    };
    const Row rows[] = {
        {"abc", "ABC", 0},
        {"TxT", "tXt", 0},
        {"", "", 0},
        {"a", "b", -1},
        {"B", "a", 1},
        // Letters fold to lower case, so '_' (0x5F) comes after 'Z' but before 'a'.
        {"_", "a", -1},
        {"_", "A", -1},
        {"Z", "_", 1},
        {"[", "a", -1},
        // A prefix sorts first.
        {"ab", "abc", -1},
        {"AB", "abc", -1},
        {"", "a", -1},
        {"txt", "txt2", -1},
        // Pseudo keys: two blanks put them before any letter; the folder key first.
        {"  */1", "  */2", -1},
        {"  */2", "a", -1},
        {"  */1", "", 1},
        // One double-byte character is one 16-bit code: 0xB1 < 0x82A0, although 0xB1 > 0x82.
        {kHalfA, "\x82\xa0", -1},
        {"z", kA, -1},
        // The trail byte is not a letter and is never folded.
        {kA, "\x83\x61", -1},
        {kA, kA, 0},
        {kA + "X", kA + "x", 0},
        {kHyou + "a", kHyou + "B", -1},
        // A lone lead byte at the end is a one-byte character, shorter than the full one.
        {"\x95", kHyou, -1},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(Sign(CompareNoCase(r.a, r.b, kSjis)), r.sign)
            << testing::PrintToString(r.a) << " vs " << testing::PrintToString(r.b);
        EXPECT_EQ(Sign(CompareNoCase(r.b, r.a, kSjis)), -r.sign)
            << testing::PrintToString(r.b) << " vs " << testing::PrintToString(r.a);
    }
}

TEST(MbcsCompareNoCase, Utf8ComparesBytesWithLettersFolded) {
    // Under UTF-8 the bytes of "\x83\x41" are two characters, so 'A' folds.
    EXPECT_EQ(CompareNoCase("\x83\x41", "\x83\x61", kUtf8), 0);
    // Byte order: 0xB1 > 0x82.
    EXPECT_GT(CompareNoCase(kHalfA, "\x82\xa0", kUtf8), 0);
    EXPECT_LT(CompareNoCase("_", "A", kUtf8), 0);
    EXPECT_LT(CompareNoCase("TXT", "txt2", kUtf8), 0);
}

TEST(MbcsEqualNoCase, IgnoresLetterCaseOnly) {
    struct Row {
        std::string a, b;
        bool equal;
    };
    const Row rows[] = {
        {"Recycled", "RECYCLED", true},
        {"", "", true},
        {"a", "ab", false},
        {"ab", "a", false},
        {"a_", "A_", true},
        {"_", "\x7f", false},
        {kA + "x", kA + "X", true},
        {kA, "\x83\x61", false},
        {kHyou, kSo, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(EqualNoCase(r.a, r.b, kSjis), r.equal)
            << testing::PrintToString(r.a) << " vs " << testing::PrintToString(r.b);
}

}  // namespace

namespace {

struct SequenceCase {
    const char* what;
    std::string bytes;
    bool surrogates;
    std::size_t length;  // 0: not a sequence
    char32_t code;
};

class Utf8Sequence : public testing::TestWithParam<SequenceCase> {};

TEST_P(Utf8Sequence, IsReadWholeOrNotAtAll) {
    const SequenceCase& c = GetParam();
    char32_t code = 0;
    const std::size_t length = mbcs::Utf8SequenceAt(c.bytes, 0, code, c.surrogates);
    EXPECT_EQ(length, c.length);
    if (c.length != 0) {
        EXPECT_EQ(code, c.code);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Sequence,
    testing::Values(SequenceCase{"two bytes", "\xC3\xA9", false, 2, 0xE9},
                    SequenceCase{"three bytes", "\xE3\x81\x82", false, 3, 0x3042},
                    SequenceCase{"four bytes", "\xF0\x9F\x98\x80", false, 4, 0x1F600},
                    SequenceCase{"ASCII is no sequence", "a", false, 0, 0},
                    SequenceCase{"a stray continuation byte", "\x80", false, 0, 0},
                    SequenceCase{"a cut sequence", "\xE3\x81", false, 0, 0},
                    SequenceCase{"an overlong form", "\xE0\x80\xAF", false, 0, 0},
                    SequenceCase{"past U+10FFFF", "\xF4\x90\x80\x80", false, 0, 0},
                    SequenceCase{"a surrogate refused", "\xED\xA0\x80", false, 0, 0},
                    SequenceCase{"a surrogate taken when asked", "\xED\xA0\x80", true, 3, 0xD800}),
    testsupport::NameFromWhat());

}  // namespace
