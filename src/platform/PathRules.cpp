#include "platform/PathRules.h"

#include "platform/PosixPathRules.h"
#include "platform/WindowsPathRules.h"

bool PathRules::NeedsSeparator(std::string_view root) const {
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

const PathRules& PathRules::Windows() {
    static const WindowsPathRules rules;
    return rules;
}

const PathRules& PathRules::Posix() {
    static const PosixPathRules rules;
    return rules;
}
