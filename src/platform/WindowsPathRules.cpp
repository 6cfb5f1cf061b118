#include "platform/WindowsPathRules.h"

#include "platform/Mbcs.h"

namespace {

// Whether the bytes of s from position 1 on begin with word, ASCII case ignored.
bool SecondOnEquals(std::string_view s, std::string_view word) {
    return s.size() > 1 && mbcs::EqualsAsciiNoCase(s.substr(1, word.size()), word);
}

// Position of the last separator of its own in s, or npos.
std::size_t LastSeparator(const WindowsPathRules& rules, std::string_view s) {
    const Encoding enc = rules.GetEncoding();
    std::size_t last = std::string_view::npos;
    for (std::size_t i = 0; i < s.size(); i += mbcs::CharLength(s, i, enc))
        if (rules.IsSeparatorAt(s, i)) last = i;
    return last;
}

// Position of the last dot of its own in name (not a trail byte), or npos.
template <Encoding enc>
std::size_t LastDot(std::string_view name) {
    std::size_t dot = std::string_view::npos;
    for (std::size_t i = 0; i < name.size(); i += mbcs::CharLength(name, i, enc))
        if (name[i] == '.') dot = i;
    return dot;
}

}  // namespace

bool WindowsPathRules::IsSeparatorAt(std::string_view s, std::size_t i) const {
    if (i >= s.size() || (s[i] != '\\' && s[i] != '/')) return false;
    return !mbcs::IsTrailByte(s, i, encoding_);
}

PathRules::ItemKind WindowsPathRules::Classify(std::string_view item) const {
    bool letter = mbcs::StartsWithLetter(item, encoding_);
    // A drive root is exactly a letter, a colon and a backslash.
    if (letter && item.size() == 3 && item[1] == ':' && item[2] == '\\') return ItemKind::Root;
    // Anything in or below a drive's Recycled folder is left alone.
    if (letter && SecondOnEquals(item, ":\\Recycled\\")) return ItemKind::Skip;
    return ItemKind::Item;
}

bool WindowsPathRules::MayDescend(std::string_view folderPath) const {
    // Network paths and anything not on a drive letter are recorded but never searched.
    if (!mbcs::StartsWithLetter(folderPath, encoding_)) return false;
    return !SecondOnEquals(folderPath, ":\\Recycled");
}

PatternParts WindowsPathRules::SplitPattern(std::string_view pattern) const {
    PatternParts parts;
    std::size_t sep = LastSeparator(*this, pattern);
    if (sep == std::string_view::npos) {
        parts.last = pattern;
    } else {
        parts.last = pattern.substr(sep + 1);
        std::string_view before = pattern.substr(0, sep);
        // "C:\x" and "\x" search in a root, which keeps its separator.
        bool isRoot = before.empty() || (before.size() == 2 && before[1] == ':');
        parts.root = isRoot ? pattern.substr(0, sep + 1) : before;
    }
    parts.contents = parts.last == "*.*" || parts.last == "*";
    return parts;
}

PathParts WindowsPathRules::SplitPath(std::string_view path) const {
    PathParts parts;
    std::string_view rest = path;
    if (path.size() >= 2 && mbcs::CharLength(path, 0, encoding_) == 1 && path[1] == ':') {
        parts.drive = path.substr(0, 2);
        rest = path.substr(2);
    }
    SplitFolderAndName(
        rest, LastSeparator(*this, rest),
        encoding_ == Encoding::Cp932 ? LastDot<Encoding::Cp932> : LastDot<Encoding::Utf8>, parts);
    return parts;
}

std::string WindowsPathRules::NormalizeItem(std::string_view item, std::string_view cwd) const {
    // Code page 932 items are kept as typed, as the program this follows kept them. The wide
    // walk records what it finds under full paths, so a relative item is joined to cwd; one
    // that starts at a separator (the drive's root, a network path) or names a drive is full.
    const bool full =
        item.empty() || IsSeparatorAt(item, 0) ||
        (mbcs::StartsWithLetter(item, encoding_) && item.size() >= 2 && item[1] == ':');
    if (encoding_ == Encoding::Cp932 || full) return std::string(item);
    if (cwd.empty()) return {};
    while (item.size() >= 2 && item[0] == '.' && IsSeparatorAt(item, 1)) item.remove_prefix(2);
    if (item == ".") return std::string(cwd);
    return JoinPath(cwd, item);
}
