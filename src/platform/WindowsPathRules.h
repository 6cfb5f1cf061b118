#pragma once

#include "platform/PathRules.h"

// Drive letters, '\\' and '/' as separators, the Recycled folder of a drive's root, network
// paths that are recorded but never searched. Texts are code page 932 bytes as the narrow
// Windows calls give them, or UTF-8 where the walk converts the wide names itself.
class WindowsPathRules : public PathRules {
  public:
    explicit WindowsPathRules(Encoding encoding = Encoding::Cp932) : encoding_(encoding) {}
    Encoding GetEncoding() const override { return encoding_; }
    char Separator() const override { return '\\'; }
    bool IsSeparatorAt(std::string_view s, std::size_t i) const override;
    ItemKind Classify(std::string_view item) const override;
    bool MayDescend(std::string_view folderPath) const override;
    PatternParts SplitPattern(std::string_view pattern) const override;
    PathParts SplitPath(std::string_view path) const override;
    std::string NormalizeItem(std::string_view item, std::string_view cwd) const override;

  private:
    Encoding encoding_;
};
