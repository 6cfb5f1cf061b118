#pragma once

#include "platform/PathRules.h"

// One root "/", '/' as the only separator, UTF-8 (or any) bytes. Every absolute folder may
// be descended into; the source decides about pseudo file systems.
class PosixPathRules : public PathRules {
  public:
    Encoding GetEncoding() const override { return Encoding::Utf8; }
    char Separator() const override { return '/'; }
    bool IsSeparatorAt(std::string_view s, std::size_t i) const override {
        return i < s.size() && s[i] == '/';
    }
    ItemKind Classify(std::string_view item) const override;
    bool MayDescend(std::string_view folderPath) const override;
    PatternParts SplitPattern(std::string_view pattern) const override;
    PathParts SplitPath(std::string_view path) const override;
    std::string NormalizeItem(std::string_view item, std::string_view cwd) const override;
};
