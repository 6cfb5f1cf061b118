#pragma once

#include <string>
#include <string_view>

#include "platform/DocumentProfile.h"

// Profile held in memory only, with the same rules as the settings file: for tests and for
// the command-line counter, which reads and writes no settings file.
class MemoryProfile : public DocumentProfile {
  public:
    // A profile that starts with the settings in initialText (INI text, UTF-8).
    explicit MemoryProfile(std::string initialText = {});

    // False, changing nothing, only when the value cannot be stored (IniDocument::CanStore).
    bool WriteProfileString(std::string_view section, std::string_view key,
                            std::string_view value) override;

    // Always true.
    bool DeleteProfileSection(std::string_view section) override;

    // The whole text the settings file would hold (UTF-8, CR LF line ends, not encoded).
    std::string Text() const;
};
