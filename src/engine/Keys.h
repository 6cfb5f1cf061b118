#pragma once

#include <string_view>

// The pseudo extension keys and their display texts.
inline constexpr std::string_view kFolderKey = "  */1";           // every folder entry
inline constexpr std::string_view kNoExtKey = "  */2";            // files without extension
inline constexpr std::string_view kFolderKeyText = "<フォルダ>";  // shown for kFolderKey
inline constexpr std::string_view kNoExtKeyText = "<なし>";       // shown for kNoExtKey
