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
    // otherwise bytes converted from code page 932 to UTF-8. A byte that does not convert
    // (0x80, 0xA0, 0xFD to 0xFF, a lead byte without a valid trail byte) is kept as it is: the
    // text is then not UTF-8, Encode takes its UTF-8 form and the byte reaches the file again.
    static std::string Decode(std::string_view bytes);

    // The UTF-8 byte-order mark.
    static constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
};
