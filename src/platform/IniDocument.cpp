#include "platform/IniDocument.h"

#include <cstdint>

#include "platform/Mbcs.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

bool IsBlankLine(std::string_view line) {
    return Trim(line).empty();
}

// Names compare with blanks around them ignored and ASCII letters folded; other bytes
// (the UTF-8 of Japanese names, raw path bytes) must be equal.
bool SameName(std::string_view a, std::string_view b) {
    return mbcs::EqualsAsciiNoCase(Trim(a), Trim(b));
}

// The section name of a header line, or nothing when the line is not a header.
std::optional<std::string_view> HeaderName(std::string_view line) {
    std::string_view t = Trim(line);
    if (t.empty() || t.front() != '[') return std::nullopt;
    std::size_t close = t.rfind(']');
    if (close == std::string_view::npos || close == 0) return std::nullopt;
    return Trim(t.substr(1, close - 1));
}

// Where the '=' of a key line is, or npos when the line is no key.
std::size_t KeyEquals(std::string_view line) {
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return eq;
    std::string_view t = Trim(line);
    if (!t.empty() && t.front() == '[') return std::string_view::npos;
    return eq;
}

std::string ReadValue(std::string_view raw) {
    std::string_view v = Trim(raw);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return std::string(v);
}

bool NeedsQuotes(std::string_view value) {
    if (Trim(value).size() != value.size()) return true;
    return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

// Calls line(content, end) for each line of text, in order; ends are CR LF, LF or a lone CR.
template <typename F>
void ForEachLine(std::string_view text, F line) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t at = text.find_first_of("\r\n", pos);
        if (at == std::string_view::npos) {
            line(text.substr(pos), std::string_view());
            return;
        }
        const std::size_t endSize =
            text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
        line(text.substr(pos, at - pos), text.substr(at, endSize));
        pos = at + endSize;
    }
}

// The same for UTF-16 units (two bytes each, an odd last byte left out): contents are the
// units' bytes, ends given as text.
template <typename F>
void ForEachUtf16Line(std::string_view units, bool bigEndian, F line) {
    auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(units[2 * i]);
        const auto b = static_cast<unsigned char>(units[2 * i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    const std::size_t count = units.size() / 2;
    std::size_t start = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int u = unit(i);
        if (u != '\r' && u != '\n') continue;
        const bool crlf = u == '\r' && i + 1 < count && unit(i + 1) == '\n';
        line(units.substr(2 * start, 2 * (i - start)), crlf ? "\r\n" : u == '\r' ? "\r" : "\n");
        if (crlf) ++i;
        start = i + 1;
    }
    if (start < count) line(units.substr(2 * start, 2 * (count - start)), "");
}

}  // namespace

void IniDocument::Add(Line line) {
    if (std::optional<std::string_view> name = HeaderName(line.text)) {
        Section s;
        s.hasHeader = true;
        s.name = std::string(*name);
        s.header = std::move(line);
        sections_.push_back(std::move(s));
    } else {
        sections_.back().lines.push_back(std::move(line));
    }
}

IniDocument::IniDocument(std::string_view text) {
    sections_.emplace_back();
    bool ended = false;
    ForEachLine(text, [&](std::string_view content, std::string_view end) {
        if (!ended && !end.empty()) {
            newLineEnd_ = std::string(end);
            ended = true;
        }
        Add(Line{std::string(content), std::string(end), std::nullopt});
    });
}

std::optional<IniDocument> IniDocument::FromFile(std::string_view bytes) {
    using Form = TextCodec::Form;
    if (!TextCodec::Readable(bytes)) return std::nullopt;
    IniDocument doc;
    doc.sections_.emplace_back();
    doc.form_ = TextCodec::FormOf(bytes);
    const std::string_view body = bytes.substr(TextCodec::MarkOf(doc.form_).size());
    std::vector<std::string_view> contents;
    std::vector<std::string_view> ends;
    auto collect = [&](std::string_view content, std::string_view end) {
        contents.push_back(content);
        ends.push_back(end);
    };
    if (doc.form_ == Form::Utf16Le || doc.form_ == Form::Utf16Be) {
        ForEachUtf16Line(body, doc.form_ == Form::Utf16Be, collect);
    } else {
        ForEachLine(body, collect);
    }
    std::vector<std::string> texts = TextCodec::DecodeLines(contents, doc.form_);
    bool ended = false;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        if (!ended && !ends[i].empty()) {
            doc.newLineEnd_ = std::string(ends[i]);
            ended = true;
        }
        doc.Add(Line{std::move(texts[i]), std::string(ends[i]), std::string(contents[i])});
    }
    return doc;
}

std::optional<std::string> IniDocument::Compose(TextCodec::Form form) const {
    using Form = TextCodec::Form;
    const bool sameForm = form == form_;
    const bool utf16 = form == Form::Utf16Le || form == Form::Utf16Be;
    const Line* last = nullptr;
    for (const Section& s : sections_) {
        if (s.hasHeader) last = &s.header;
        if (!s.lines.empty()) last = &s.lines.back();
    }
    std::string out(TextCodec::MarkOf(form));
    auto put = [&](const Line& line) {
        if (sameForm && line.raw) {
            out += *line.raw;
        } else {
            std::optional<std::string> bytes = TextCodec::EncodeLine(line.text, form);
            if (!bytes) return false;
            out += *bytes;
        }
        // A last line without an end gets one only when a line now follows it.
        const std::string& end = line.end.empty() && &line != last ? newLineEnd_ : line.end;
        // Line ends are ASCII, the same bytes in every form but UTF-16.
        out += utf16 ? *TextCodec::EncodeLine(end, form) : end;
        return true;
    };
    for (const Section& s : sections_) {
        if (s.hasHeader && !put(s.header)) return std::nullopt;
        for (const Line& line : s.lines)
            if (!put(line)) return std::nullopt;
    }
    // The bytes must read back in the form they were written in (a file of code page 932 whose
    // every byte beyond ASCII happens to make UTF-8 would not).
    const Form read = TextCodec::FormOf(out);
    if (read != form &&
        !(form == Form::Utf8 && read == Form::Narrow && TextCodec::Decode(out) == out)) {
        return std::nullopt;
    }
    // Nor may they make a file this program would refuse to read again.
    if (!TextCodec::Readable(out)) return std::nullopt;
    return out;
}

std::optional<std::string> IniDocument::FileBytes() const {
    using Form = TextCodec::Form;
    if (std::optional<std::string> out = Compose(form_)) return out;
    if (form_ == Form::Utf16Le || form_ == Form::Utf16Be) {
        if (std::optional<std::string> out = Compose(Form::Narrow)) return out;
    }
    // Takes any text: bytes that are not UTF-8 go as they are, behind the mark.
    return Compose(Form::Utf8Bom);
}

IniDocument::Line IniDocument::NewLine(std::string text) const {
    return Line{std::move(text), newLineEnd_, std::nullopt};
}

IniDocument::Section* IniDocument::FindSection(std::string_view name) {
    for (Section& s : sections_) {
        if (s.hasHeader && SameName(s.name, name)) return &s;
    }
    return nullptr;
}

const IniDocument::Section* IniDocument::FindSection(std::string_view name) const {
    for (const Section& s : sections_) {
        if (s.hasHeader && SameName(s.name, name)) return &s;
    }
    return nullptr;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(section);
    if (s == nullptr) return std::nullopt;
    for (const Line& line : s->lines) {
        std::size_t eq = KeyEquals(line.text);
        if (eq == std::string::npos) continue;
        std::string_view view(line.text);
        if (SameName(view.substr(0, eq), key)) return ReadValue(view.substr(eq + 1));
    }
    return std::nullopt;
}

int IniDocument::ParseInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Unsigned arithmetic wraps modulo 2^32, which is the overflow rule we promise.
    std::uint32_t value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
        ++i;
    }
    if (negative) value = 0u - value;
    return static_cast<int>(value);
}

int IniDocument::GetInt(std::string_view section, std::string_view key, int def) const {
    std::optional<std::string> v = Get(section, key);
    return v ? ParseInt(*v) : def;
}

bool IniDocument::CanStore(std::string_view section, std::string_view key, std::string_view value) {
    // A carriage return ends a line as a line feed does; a NUL byte would make the file one
    // that is not text (and the profile functions take C strings, so they never wrote one).
    constexpr std::string_view kEnds("\r\n\0", 3);
    if (section.find_first_of(kEnds) != std::string_view::npos) return false;
    if (key.find_first_of(kEnds) != std::string_view::npos ||
        key.find('=') != std::string_view::npos) {
        return false;
    }
    std::string_view k = Trim(key);
    if (!k.empty() && k.front() == '[') return false;
    return value.find_first_of(kEnds) == std::string_view::npos;
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    if (!CanStore(section, key, value)) return false;
    std::string stored = NeedsQuotes(value) ? "\"" + std::string(value) + "\"" : std::string(value);
    if (sections_.empty()) sections_.emplace_back();

    Section* s = FindSection(section);
    if (s == nullptr) {
        Section added;
        added.hasHeader = true;
        added.header = NewLine("[" + std::string(section) + "]");
        added.name = std::string(Trim(section));
        added.lines.push_back(NewLine(std::string(key) + "=" + stored));
        sections_.push_back(std::move(added));
        return true;
    }
    for (Line& line : s->lines) {
        std::size_t eq = KeyEquals(line.text);
        if (eq == std::string::npos) continue;
        if (SameName(std::string_view(line.text).substr(0, eq), key)) {
            std::string text = line.text.substr(0, eq + 1) + stored;
            // Rewriting a value with itself leaves the line's bytes as they were.
            if (text != line.text) {
                line.text = std::move(text);
                line.raw.reset();
            }
            return true;
        }
    }
    // Blank lines at the end of a section usually separate it from the next one; keep them
    // after the new key.
    std::size_t at = s->lines.size();
    while (at > 0 && IsBlankLine(s->lines[at - 1].text)) --at;
    s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at),
                    NewLine(std::string(key) + "=" + stored));
    return true;
}

bool IniDocument::DeleteSection(std::string_view section) {
    std::size_t before = sections_.size();
    std::erase_if(sections_,
                  [&](const Section& s) { return s.hasHeader && SameName(s.name, section); });
    return sections_.size() != before;
}

std::string IniDocument::Text() const {
    std::size_t size = 0;
    for (const Section& s : sections_) {
        if (s.hasHeader) size += s.header.text.size() + 2;
        for (const Line& line : s.lines) size += line.text.size() + 2;
    }
    std::string out;
    out.reserve(size);
    for (const Section& s : sections_) {
        if (s.hasHeader) {
            out += s.header.text;
            out += "\r\n";
        }
        for (const Line& line : s.lines) {
            out += line.text;
            out += "\r\n";
        }
    }
    return out;
}
