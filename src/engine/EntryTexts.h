#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CMai;
class PathRules;
struct EntryNode;

// The name, extension and folder texts of one entry, as the details window shows them.
struct EntryPathTexts {
    std::string_view name;    // the file or folder name with its extension
    std::string_view ext;     // the extension without its dot in its own case, or a pseudo key
    std::string_view folder;  // the folder holding the entry, without a trailing separator
};

// The texts of an entry whose key is folderPart (drive and folder with their last separator,
// or empty) followed by name; the texts view into both or into a program-wide constant.
EntryPathTexts SplitEntryTexts(bool isFolder, std::string_view folderPart, std::string_view name,
                               const PathRules& rules);

// The node of an entry that an entry map holds (every entry of a group is one): the entry is
// the node's first member. Only for entries of an entry map.
const EntryNode& NodeOfEntry(const CMai& entry);

// The name text of an entry of an entry map, derived from its node each time: a view into
// the node, which lives as long as the entry.
std::string_view EntryNameText(const EntryNode& node, const PathRules& rules);

// The extension text of an entry of an entry map (a view into the node or a constant).
std::string_view EntryExtText(const EntryNode& node, const PathRules& rules);

// Appends the folder text of an entry of an entry map to out. Entries with the same parent
// node share it (see FolderTextOwner).
void AppendEntryFolderText(const EntryNode& node, const PathRules& rules, std::string& out);

// A number that decides the folder text: entries with the same number have the same folder
// text. It is the parent's address for a node that has one; a node without parent, whose
// folder text is cut from its own key, has its own address with the lowest bit set, so it is
// never taken for the folder its children are in.
std::uintptr_t FolderTextOwner(const EntryNode& node);

// The full path of an entry of an entry map as the details window opens it: its folder text,
// a separator unless the folder text ends in one (the POSIX root "/"), and its name.
std::string EntryOpenPath(const EntryNode& node, const PathRules& rules);
