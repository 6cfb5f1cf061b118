#include "platform/IniDocument.h"

#include <cstdint>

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

char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Names compare with blanks around them ignored and ASCII letters folded; other bytes
// (the UTF-8 of Japanese names, raw path bytes) must be equal.
bool SameName(std::string_view a, std::string_view b) {
    a = Trim(a);
    b = Trim(b);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    }
    return true;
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

}  // namespace

IniDocument::IniDocument(std::string_view text) {
    sections_.emplace_back();
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::size_t end = (nl == std::string_view::npos) ? text.size() : nl;
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (std::optional<std::string_view> name = HeaderName(line)) {
            Section s;
            s.hasHeader = true;
            s.header = std::string(line);
            s.name = std::string(*name);
            sections_.push_back(std::move(s));
        } else {
            sections_.back().lines.emplace_back(line);
        }
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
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
    for (const std::string& line : s->lines) {
        std::size_t eq = KeyEquals(line);
        if (eq == std::string::npos) continue;
        std::string_view view(line);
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
    if (section.find('\n') != std::string_view::npos) return false;
    if (key.find('\n') != std::string_view::npos || key.find('=') != std::string_view::npos) {
        return false;
    }
    std::string_view k = Trim(key);
    if (!k.empty() && k.front() == '[') return false;
    return value.find('\n') == std::string_view::npos;
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    if (!CanStore(section, key, value)) return false;
    std::string stored = NeedsQuotes(value) ? "\"" + std::string(value) + "\"" : std::string(value);
    if (sections_.empty()) sections_.emplace_back();

    Section* s = FindSection(section);
    if (s == nullptr) {
        Section added;
        added.hasHeader = true;
        added.header = "[" + std::string(section) + "]";
        added.name = std::string(Trim(section));
        added.lines.push_back(std::string(key) + "=" + stored);
        sections_.push_back(std::move(added));
        return true;
    }
    for (std::string& line : s->lines) {
        std::size_t eq = KeyEquals(line);
        if (eq == std::string::npos) continue;
        if (SameName(std::string_view(line).substr(0, eq), key)) {
            line.resize(eq + 1);
            line += stored;
            return true;
        }
    }
    // Blank lines at the end of a section usually separate it from the next one; keep them
    // after the new key.
    std::size_t at = s->lines.size();
    while (at > 0 && IsBlankLine(s->lines[at - 1])) --at;
    s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at),
                    std::string(key) + "=" + stored);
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
        if (s.hasHeader) size += s.header.size() + 2;
        for (const std::string& line : s.lines) size += line.size() + 2;
    }
    std::string out;
    out.reserve(size);
    for (const Section& s : sections_) {
        if (s.hasHeader) {
            out += s.header;
            out += "\r\n";
        }
        for (const std::string& line : s.lines) {
            out += line;
            out += "\r\n";
        }
    }
    return out;
}

std::size_t IniDocument::LineCount() const {
    std::size_t n = 0;
    for (const Section& s : sections_) n += (s.hasHeader ? 1 : 0) + s.lines.size();
    return n;
}
