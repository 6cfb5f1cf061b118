#pragma once

#include <string>
#include <string_view>

#include "engine/Mai.h"

class PathRules;

// The extension key of entry mapped under path: the folder key, the no-extension key, or the
// extension lower-cased (made in buffer, which the result may view).
std::string_view ExtensionKey(const CMai& entry, std::string_view path, const PathRules& rules,
                              std::string& buffer);

// The same for an entry that is a folder when folder is set, by its path or its name alone.
std::string_view ExtensionKey(bool folder, std::string_view path, const PathRules& rules,
                              std::string& buffer);
