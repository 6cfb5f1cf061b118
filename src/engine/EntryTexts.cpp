#include "engine/EntryTexts.h"

#include <cstddef>

#include "engine/EntryMap.h"
#include "engine/Keys.h"
#include "engine/Mai.h"
#include "platform/PathRules.h"

EntryPathTexts SplitEntryTexts(bool isFolder, std::string_view folderPart, std::string_view name,
                               const PathRules& rules) {
    std::string_view ext = rules.SplitPath(name).ext;
    EntryPathTexts texts;
    texts.name = name;
    texts.ext = isFolder ? kFolderKey : ext.empty() ? kNoExtKey : ext.substr(1);
    texts.folder = folderPart;
    if (!texts.folder.empty() && texts.folder.back() == rules.Separator()) {
        // The root folder of the POSIX rules is "/" itself, not an empty text.
        if (texts.folder.size() > 1 || rules.Separator() != '/') texts.folder.remove_suffix(1);
    }
    return texts;
}

const EntryNode& NodeOfEntry(const CMai& entry) {
    // The map makes every entry as the first member of its node, so both share an address.
    return *reinterpret_cast<const EntryNode*>(&entry);
}

namespace {

// Where the name starts in the key of a node without parent (its whole key).
std::size_t NameStart(std::string_view key, const PathRules& rules) {
    PathParts parts = rules.SplitPath(key);
    return parts.drive.size() + parts.dir.size();
}

}  // namespace

std::string_view EntryNameText(const EntryNode& node, const PathRules& rules) {
    std::string_view name = node.Name();
    return node.parent ? name : name.substr(NameStart(name, rules));
}

std::string_view EntryExtText(const EntryNode& node, const PathRules& rules) {
    if (node.mai.folder) return kFolderKey;
    return SplitEntryTexts(false, {}, EntryNameText(node, rules), rules).ext;
}

void AppendEntryFolderText(const EntryNode& node, const PathRules& rules, std::string& out) {
    std::string_view name = node.Name();
    if (!node.parent) {
        out.append(
            SplitEntryTexts(node.mai.folder != 0, name.substr(0, NameStart(name, rules)), {}, rules)
                .folder);
        return;
    }
    // The folder part is the parent's key and the separator; only a separator at its end goes.
    std::string part;
    node.parent->AppendKey(part);
    if (char s = node.Separator()) part += s;
    out.append(SplitEntryTexts(node.mai.folder != 0, part, {}, rules).folder);
}

std::uintptr_t FolderTextOwner(const EntryNode& node) {
    if (node.parent) return reinterpret_cast<std::uintptr_t>(node.parent);
    return reinterpret_cast<std::uintptr_t>(&node) | 1;
}

std::string EntryOpenPath(const EntryNode& node, const PathRules& rules) {
    std::string path;
    AppendEntryFolderText(node, rules, path);
    if (rules.NeedsSeparator(path)) path += rules.Separator();
    path.append(EntryNameText(node, rules));
    return path;
}
