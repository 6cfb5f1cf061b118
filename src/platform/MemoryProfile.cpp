#include "platform/MemoryProfile.h"

#include <optional>

MemoryProfile::MemoryProfile(std::string initialText) : doc_(initialText) {}

int MemoryProfile::GetProfileInt(std::string_view section, std::string_view key, int def) {
    return doc_.GetInt(section, key, def);
}

std::string MemoryProfile::GetProfileString(std::string_view section, std::string_view key,
                                            std::string_view def) {
    std::optional<std::string> v = doc_.Get(section, key);
    return v ? *v : std::string(def);
}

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
