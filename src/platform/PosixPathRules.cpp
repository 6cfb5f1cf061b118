/*
 * Works on POSIX paths purely as text, without asking the file system. Classify and MayDescend
 * look only at a leading or lone '/', while the two split methods cut at the last '/'.
 * NormalizeItem rebuilds an absolute path from its components.
 */
#include "platform/PosixPathRules.h"

#include <vector>

PathRules::ItemKind PosixPathRules::Classify(std::string_view item) const {
    if (item.empty()) return ItemKind::Skip;
    return item == "/" ? ItemKind::Root : ItemKind::Item;
}

bool PosixPathRules::MayDescend(std::string_view folderPath) const {
    return !folderPath.empty() && folderPath[0] == '/';
}

PatternParts PosixPathRules::SplitPattern(std::string_view pattern) const {
    PatternParts parts;
    std::size_t sep = pattern.rfind('/');
    if (sep == std::string_view::npos) {
        parts.last = pattern;
    } else {
        parts.last = pattern.substr(sep + 1);
        parts.root = sep == 0 ? pattern.substr(0, 1) : pattern.substr(0, sep);
    }
    parts.contents = parts.last == "*";
    return parts;
}

PathParts PosixPathRules::SplitPath(std::string_view path) const {
    PathParts parts;
    SplitFolderAndName(
        path, path.rfind('/'), [](std::string_view name) { return name.rfind('.'); }, parts);
    return parts;
}

std::string PosixPathRules::NormalizeItem(std::string_view item, std::string_view cwd) const {
    std::vector<std::string_view> parts;
    auto push = [&parts](std::string_view text) {
        std::size_t i = 0;
        while (i <= text.size()) {
            std::size_t j = text.find('/', i);
            if (j == std::string_view::npos) j = text.size();
            std::string_view c = text.substr(i, j - i);
            // A ".." with nothing left to remove is dropped, so "/../a" gives "/a".
            if (c == "..") {
                if (!parts.empty()) parts.pop_back();
            } else if (!c.empty() && c != ".") {
                parts.push_back(c);
            }
            i = j + 1;
        }
    };
    if (item.empty()) return {};
    if (item[0] != '/') {
        // Without its base a relative item names nothing, least of all the root.
        if (cwd.empty()) return {};
        push(cwd);
    }
    // Pushed after cwd so that its ".." can climb: "/a/b" with "../c" gives "/a/c".
    push(item);
    std::string out;
    for (std::string_view p : parts) {
        out += '/';
        out += p;
    }
    return out.empty() ? std::string("/") : out;
}
