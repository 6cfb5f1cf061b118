#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The encoding rule of the files the user keeps (settings file, results file). In memory,
// text is UTF-8, or raw bytes where a path is not UTF-8.
class TextCodec {
  public:
    // The bytes to write for text: code page 932 when every character of text has a code
    // page 932 form that reads back as the same character; otherwise a UTF-8 byte-order mark
    // followed by text exactly as it is (bytes that are not UTF-8 included), so nothing is
    // ever lost or replaced.
    static std::string Encode(std::string_view text);

    // The text of bytes read from a file, by the form FormOf finds: after a UTF-8 byte-order
    // mark, the rest as it is; UTF-8 without a mark as it is; after a UTF-16 mark, the rest read
    // as UTF-16 in that byte order (a half of a pair that stands alone becomes its three-byte
    // UTF-8 pattern, so that it is written back; an odd last byte, half a character, is
    // dropped); otherwise bytes converted from code page 932 to UTF-8. A byte that does not
    // convert (0x80, 0xA0, 0xFD to 0xFF, a lead byte without a valid trail byte) is kept as it
    // is: the text is then not UTF-8, Encode takes its UTF-8 form and the byte reaches the file
    // again.
    static std::string Decode(std::string_view bytes);

    // How a file's text is laid out in bytes.
    enum class Form {
        Narrow,   // no mark: code page 932 (written by the rule of Encode(text))
        Utf8,     // no mark, UTF-8 that is not plain ASCII: what Linux editors write
        Utf8Bom,  // UTF-8 after its mark EF BB BF
        Utf16Le,  // UTF-16, low byte first, after the mark FF FE
        Utf16Be,  // UTF-16, high byte first, after the mark FE FF
    };

    // The form of a file's bytes: by its mark; without one, Utf8 when the bytes are UTF-8
    // (strictly: no overlong forms, no halves of pairs) and not all ASCII, else Narrow.
    static Form FormOf(std::string_view bytes);

    // False when the bytes are in an encoding this program cannot read, so a file holding them
    // must never be rewritten: a UTF-32 mark (FF FE 00 00, 00 00 FE FF); after a UTF-16 mark,
    // an odd number of bytes (the last one half a character, which Decode drops); or, in a file
    // without a UTF-16 mark, a NUL byte (UTF-16 or UTF-32 without its mark, or no text at all).
    static bool Readable(std::string_view bytes);

    // The bytes to write for text in form, so a rewritten file keeps the form it was found in.
    // Narrow is Encode(text). UTF-8 with a mark is the mark and text as it is; without one,
    // text as it is when it is strictly UTF-8 and does not start with the mark's bytes, else
    // with the mark (so it reads back as it is). UTF-16
    // gets its mark and then text's characters; a half of a UTF-16 pair that stood alone in
    // the file (read as its three-byte UTF-8 pattern) goes back as it was. Text with no UTF-16
    // form (bytes that are not UTF-8, such as a Linux path's) is written as Encode(text) is, so
    // nothing is ever lost.
    static std::string Encode(std::string_view text, Form form);

    // The mark a file of form starts with (empty for Narrow and Utf8).
    static std::string_view MarkOf(Form form);

    // The texts of lines of a file of form, each given as its bytes without mark or line end,
    // decoded as Decode decodes that form.
    static std::vector<std::string> DecodeLines(const std::vector<std::string_view>& lines,
                                                Form form);

    // The bytes of one line's text in form, without mark or line end; nothing when the text
    // has no form there that reads back as the same text (Narrow: a character without an exact
    // code page 932 form, or bytes that are not UTF-8; Utf8: bytes that are not UTF-8; UTF-16:
    // as for Encode).
    static std::optional<std::string> EncodeLine(std::string_view text, Form form);

    // The UTF-8 byte-order mark.
    static constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
    // The UTF-16 byte-order marks, little-endian and big-endian.
    static constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
    static constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
};
