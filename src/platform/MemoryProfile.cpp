/*
 * Builds the profile on an IniDocument made from the initial text and passes writes, section
 * deletions and the text request straight to that document.
 */
#include "platform/MemoryProfile.h"

MemoryProfile::MemoryProfile(std::string initialText) : DocumentProfile(IniDocument(initialText)) {}

bool MemoryProfile::WriteProfileString(std::string_view section, std::string_view key,
                                       std::string_view value) {
    return doc_.Set(section, key, value);
}

bool MemoryProfile::DeleteProfileSection(std::string_view section) {
    doc_.DeleteSection(section);
    return true;
}

std::string MemoryProfile::Text() const {
    return doc_.Text();
}
