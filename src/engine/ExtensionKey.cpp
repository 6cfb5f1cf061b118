/*
 * Chooses an entry's group key, folding case so that TXT and txt share one.
 */
#include "engine/ExtensionKey.h"

#include "engine/Keys.h"
#include "platform/Mbcs.h"
#include "platform/PathRules.h"

std::string_view ExtensionKey(const CMai& entry, std::string_view path, const PathRules& rules,
                              std::string& buffer) {
    return ExtensionKey(entry.folder != 0, path, rules, buffer);
}

std::string_view ExtensionKey(bool folder, std::string_view path, const PathRules& rules,
                              std::string& buffer) {
    if (folder) return kFolderKey;
    std::string_view ext = rules.SplitPath(path).ext;
    if (ext.empty()) return kNoExtKey;
    // The dot is dropped, so ".TXT" gives "txt"; the returned view is good only while buffer lives
    // unchanged.
    mbcs::ToLowerInto(ext.substr(1), rules.GetEncoding(), buffer);
    return buffer;
}
