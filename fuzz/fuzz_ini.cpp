// Feeds arbitrary bytes through the settings file's reading and writing and checks that what
// is written reads back, that nothing else moves, and that a file left unchanged goes back byte
// for byte.
//
// Input: up to six fields separated by 0x01 -- the section, key and value to write, a section
// and key to watch, the section to delete -- then the file's bytes. Missing fields take the
// program's own names, so plain INI files make good seeds too.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/IniDocument.h"
#include "platform/TextCodec.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

std::string_view Trim(std::string_view s) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b) {
    a = Trim(a);
    b = Trim(b);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

// GetPrivateProfileInt's reading, done the slow way with a wide integer.
int ReferenceInt(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() &&
           (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\v' || s[i] == '\f')) {
        ++i;
    }
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    unsigned long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        v = (v * 10 + (s[i] - '0')) % 4294967296ull;
    if (negative) v = (4294967296ull - v) % 4294967296ull;
    return static_cast<int>(static_cast<std::uint32_t>(v));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> fields = {"Quenlark Section", "SaikinMax", "5",
                                       "Folder Section",   "Saikin00",  "ExtMai Section"};
    for (std::size_t f = 0; f < fields.size(); ++f) {
        std::size_t sep = input.find('\x01');
        if (sep == std::string_view::npos) break;
        fields[f] = std::string(input.substr(0, sep));
        input.remove_prefix(sep + 1);
    }
    const std::string& section = fields[0];
    const std::string& key = fields[1];
    const std::string& value = fields[2];
    const std::string& watchSection = fields[3];
    const std::string& watchKey = fields[4];
    const std::string& deleted = fields[5];

    // Reading: decoding never loses bytes, and the text survives its own encoding.
    std::string text = TextCodec::Decode(input);
    Check(TextCodec::Decode(TextCodec::Encode(text)) == text);
    using Form = TextCodec::Form;
    for (Form f : {Form::Narrow, Form::Utf8, Form::Utf8Bom, Form::Utf16Le, Form::Utf16Be}) {
        Check(TextCodec::Decode(TextCodec::Encode(text, f)) == text);
    }
    // A file with a mark or in UTF-8 comes back byte for byte in its own form (but for a UTF-16
    // file's odd last byte).
    const Form form = TextCodec::FormOf(input);
    const bool utf16 = form == Form::Utf16Le || form == Form::Utf16Be;
    const std::string_view whole = utf16 ? input.substr(0, input.size() & ~std::size_t{1}) : input;
    if (form != Form::Narrow) Check(TextCodec::Encode(text, form) == whole);
    IniDocument doc(text);
    const std::string normal = doc.Text();
    Check(IniDocument(normal).Text() == normal);

    std::optional<std::string> watched = doc.Get(watchSection, watchKey);
    std::optional<std::string> old = doc.Get(section, key);
    int def = static_cast<int>(size);
    Check(doc.GetInt(section, key, def) == (old ? ReferenceInt(*old) : def));
    Check(IniDocument::ParseInt(value) == ReferenceInt(value));

    // Writing: the key reads back exactly, before and after a rewrite; other keys stay.
    bool stored = doc.Set(section, key, value);
    Check(stored == IniDocument::CanStore(section, key, value));
    if (!stored) Check(doc.Text() == normal);
    bool sameKey = SameName(section, watchSection) && SameName(key, watchKey);
    if (stored) Check(doc.Get(section, key) == value);
    if (!sameKey) Check(doc.Get(watchSection, watchKey) == watched);

    IniDocument reread(TextCodec::Decode(TextCodec::Encode(doc.Text())));
    Check(reread.Text() == doc.Text());
    Check(IniDocument(TextCodec::Decode(TextCodec::Encode(doc.Text(), form))).Text() == doc.Text());
    if (stored) Check(reread.Get(section, key) == value);
    std::optional<std::string> watchedNow = reread.Get(watchSection, watchKey);

    // The file as read: unchanged, every byte goes back; changed, what was written reads back
    // from the bytes written, nothing else moves, and those bytes are a file that reads again.
    if (std::optional<IniDocument> file = IniDocument::FromFile(input)) {
        Check(file->FileBytes() == std::string(whole));
        std::optional<std::string> watchedInFile = file->Get(watchSection, watchKey);
        Check(file->Set(section, key, value) == stored);
        if (std::optional<std::string> written = file->FileBytes()) {
            std::optional<IniDocument> again = IniDocument::FromFile(*written);
            Check(again.has_value());
            if (stored) Check(again->Get(section, key) == value);
            if (!sameKey) Check(again->Get(watchSection, watchKey) == watchedInFile);
            Check(again->FileBytes() == *written);
        }
    } else {
        Check(!TextCodec::Readable(input));
    }

    // Deleting: the section is gone whole, others are untouched.
    reread.DeleteSection(deleted);
    Check(!reread.Get(deleted, key));
    Check(!reread.Get(deleted, watchKey));
    if (!SameName(deleted, watchSection)) Check(reread.Get(watchSection, watchKey) == watchedNow);
    if (stored && !SameName(deleted, section)) Check(reread.Get(section, key) == value);
    Check(IniDocument(reread.Text()).Text() == reread.Text());
    return 0;
}
