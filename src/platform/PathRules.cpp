/*
 * Joins and cuts paths in the ways the rule sets share, and hands out one constant object for each
 * set. What differs comes from the virtual separator methods or the caller's lastDot.
 */
#include "platform/PathRules.h"

#include "platform/PosixPathRules.h"
#include "platform/WindowsPathRules.h"

bool PathRules::NeedsSeparator(std::string_view root) const {
    // Keeps root.size() - 1 below from wrapping around. An empty root thus gets a separator: ""
    // and "a" join to "/a" under POSIX.
    if (root.empty()) return true;
    return !IsSeparatorAt(root, root.size() - 1);
}

std::string PathRules::JoinPath(std::string_view root, std::string_view name) const {
    std::string path;
    path.reserve(root.size() + 1 + name.size());
    path.append(root);
    if (NeedsSeparator(root)) path.push_back(Separator());
    path.append(name);
    return path;
}

void PathRules::SplitFolderAndName(std::string_view rest, std::size_t sep,
                                   std::size_t (*lastDot)(std::string_view name),
                                   PathParts& parts) {
    // For "\a\b.txt" with sep 2, dir is "\a\", base "b" and ext ".txt".
    const std::size_t nameStart = sep == std::string_view::npos ? 0 : sep + 1;
    parts.dir = rest.substr(0, nameStart);
    const std::string_view name = rest.substr(nameStart);
    const std::size_t dot = lastDot(name);
    if (dot == std::string_view::npos) {
        // ext is not touched here, so the caller must pass parts with it empty.
        parts.base = name;
    } else {
        parts.base = name.substr(0, dot);
        parts.ext = name.substr(dot);
    }
}

const PathRules& PathRules::Windows() {
    static const WindowsPathRules rules;
    return rules;
}

const PathRules& PathRules::WindowsUtf8() {
    static const WindowsPathRules rules(Encoding::Utf8);
    return rules;
}

const PathRules& PathRules::Native() {
#ifdef _WIN32
    return WindowsUtf8();
#else
    return Posix();
#endif
}

const PathRules& PathRules::Posix() {
    static const PosixPathRules rules;
    return rules;
}
