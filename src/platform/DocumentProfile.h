#pragma once

#include <string>
#include <string_view>

#include "platform/IniDocument.h"
#include "platform/Profile.h"

// A profile whose reads are answered from the INI document it holds in memory, so every store
// reads a key the same way; where the writes go is the store's own business.
class DocumentProfile : public Profile {
  public:
    int GetProfileInt(std::string_view section, std::string_view key, int def) override;
    std::string GetProfileString(std::string_view section, std::string_view key,
                                 std::string_view def) override;

  protected:
    DocumentProfile() = default;
    // Starts with the settings in doc.
    explicit DocumentProfile(IniDocument doc);

    IniDocument doc_;  // what the reads answer from
};
