/*
 * Answers profile reads from the document in memory. The default serves only an absent key: an
 * empty value reads as an empty text, or as 0.
 */
#include "platform/DocumentProfile.h"

#include <optional>
#include <utility>

DocumentProfile::DocumentProfile(IniDocument doc) : doc_(std::move(doc)) {}

int DocumentProfile::GetProfileInt(std::string_view section, std::string_view key, int def) {
    return doc_.GetInt(section, key, def);
}

std::string DocumentProfile::GetProfileString(std::string_view section, std::string_view key,
                                              std::string_view def) {
    std::optional<std::string> v = doc_.Get(section, key);
    return v ? *v : std::string(def);
}
