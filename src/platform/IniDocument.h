#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextCodec.h"

// An INI text held as its lines, read and changed with the rules of the Win32
// private-profile functions. Lines it does not understand are kept exactly as they are, so
// a rewrite loses nothing of a file that other programs or people have edited.
//
// Lines end at CR LF, LF or a lone CR, as the Windows profile functions read them.
// Rules: "[name]" opens a section (name = text up to the last ']', blanks trimmed); a line
// "key=value" inside a section is a key (key = text before the first '=', blanks trimmed;
// value = text after it, blanks trimmed and one pair of surrounding double quotes removed).
// A line whose first non-blank character is '[' is never a key; a line without '=' is no
// key either. Names match with ASCII letters compared case-insensitively. Of duplicate
// sections only the first is used; of duplicate keys in it, the first. Lines before the
// first section belong to no section and are only carried along.
class IniDocument {
  public:
    // An empty document.
    IniDocument() = default;

    // Parses text in one linear pass; CR LF, LF and a lone CR each end a line. Any bytes are
    // accepted: nothing is rejected, nothing is dropped.
    explicit IniDocument(std::string_view text);

    // Reads a file's bytes in the form TextCodec::FormOf finds, keeping every line's bytes and
    // line end as they are. Nothing when TextCodec::Readable refuses the bytes: such a file
    // must not be written.
    static std::optional<IniDocument> FromFile(std::string_view bytes);

    // The bytes of the file to write: the form it was read in, every line the program did not
    // change byte for byte with its own line end; changed and new lines in that form, new
    // lines ended as the file's first line was (CR LF in a file that had none). When a text
    // does not fit the form, the whole file is written in UTF-8 with a mark (from UTF-16 it is
    // first tried in code page 932), so nothing is lost; only then do unchanged lines that were
    // not ASCII change their bytes (never their text). Nothing when no form holds the text as
    // a file this program reads again (a NUL character of a UTF-16 file beside bytes that are
    // not UTF-8): such a file is not written.
    std::optional<std::string> FileBytes() const;

    // The value under section/key, or nothing when the section or the key is missing.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;

    // The value under section/key read as GetPrivateProfileInt reads it, or def when the key is
    // missing. Blanks are skipped, then an optional sign and the leading decimal digits are
    // taken; no digits reads as 0. Digits beyond 32 bits wrap modulo 2^32 (as Win32 does), so
    // "4294967297" reads as 1 and "2147483648" as -2147483648.
    int GetInt(std::string_view section, std::string_view key, int def) const;

    // Stores value under section/key: an existing key is rewritten in place (its own spelling
    // kept), a new key goes after the last non-blank line of its section, a new section goes at
    // the end. Returns false, changing nothing, when the names or value cannot be stored so that
    // they read back as given (see CanStore).
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    // Removes every section of that name with all its lines. Returns whether one was there.
    bool DeleteSection(std::string_view section);

    // True when section, key and value can be written so that Get gives value back: no line
    // feed, carriage return or NUL byte in any of them, no '=' in the key, and a key whose first
    // non-blank character is not
    // '['. Values with blanks at either end or in double quotes are stored quoted.
    static bool CanStore(std::string_view section, std::string_view key, std::string_view value);

    // Reads an integer from text as GetInt does.
    static int ParseInt(std::string_view text);

    // The whole document as text, each line ended by CR LF (the file's own line ends are kept
    // by FileBytes).
    std::string Text() const;

  private:
    struct Line {
        std::string text;                // the line as text, without its end
        std::string end;                 // "\r\n", "\n", "\r", or "" for a last line without one
        std::optional<std::string> raw;  // its bytes in the file as read, while it is unchanged
    };
    struct Section {
        bool hasHeader = false;   // false only for the lines before the first section
        Line header;              // the header line as it was read or written
        std::string name;         // the name from the header, blanks trimmed
        std::vector<Line> lines;  // every line after the header, as they are
    };

    void Add(Line line);
    Line NewLine(std::string text) const;
    std::optional<std::string> Compose(TextCodec::Form form) const;
    Section* FindSection(std::string_view name);
    const Section* FindSection(std::string_view name) const;

    std::vector<Section> sections_;  // sections_[0] is the headerless part before any section
    TextCodec::Form form_ = TextCodec::Form::Narrow;  // the form the file was read in
    std::string newLineEnd_ = "\r\n";                 // the end of the file's first ended line
};
