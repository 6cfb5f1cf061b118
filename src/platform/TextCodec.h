#pragma once

#include <string>
#include <string_view>

// The encoding rule of the files the user keeps (settings file, results file). In memory,
// text is UTF-8, or raw bytes where a path is not UTF-8.
class TextCodec {
  public:
    // The bytes to write for text: code page 932 when every character of text has a code
    // page 932 form that reads back as the same character; otherwise a UTF-8 byte-order mark
    // followed by text exactly as it is (bytes that are not UTF-8 included), so nothing is
    // ever lost or replaced.
    static std::string Encode(std::string_view text);

    // The text of bytes read from a file: after a UTF-8 byte-order mark, the rest as it is;
    // after a UTF-16 mark, the rest read as UTF-16 in that byte order (a half of a pair that
    // stands alone becomes its three-byte UTF-8 pattern, so that it is written back; an odd
    // last byte, half a character, is dropped); otherwise bytes converted from code page 932
    // to UTF-8. A byte that does not convert
    // (0x80, 0xA0, 0xFD to 0xFF, a lead byte without a valid trail byte) is kept as it is: the
    // text is then not UTF-8, Encode takes its UTF-8 form and the byte reaches the file again.
    static std::string Decode(std::string_view bytes);

    // How a file's text is laid out in bytes.
    enum class Form {
        Narrow,   // code page 932, or UTF-8 after its mark (the rule of Encode(text))
        Utf16Le,  // UTF-16, low byte first, after the mark FF FE
        Utf16Be,  // UTF-16, high byte first, after the mark FE FF
    };

    // The form of a file's bytes: UTF-16 when they start with one of its marks, else Narrow.
    static Form FormOf(std::string_view bytes);

    // The bytes to write for text in form, so a rewritten file keeps the form it was found in.
    // UTF-16 gets its mark and then text's characters; a half of a UTF-16 pair that stood
    // alone in the file (read as its three-byte UTF-8 pattern) goes back as it was. Text with
    // no UTF-16 form (bytes that are not UTF-8, such as a Linux path's) is written as
    // Encode(text) is, so nothing is ever lost.
    static std::string Encode(std::string_view text, Form form);

    // The UTF-8 byte-order mark.
    static constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
    // The UTF-16 byte-order marks, little-endian and big-endian.
    static constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
    static constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
};
