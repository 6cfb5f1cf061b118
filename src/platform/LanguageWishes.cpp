#include "platform/LanguageWishes.h"

#include <cstdlib>
#include <string_view>

LanguageWishes DesktopLanguageWishes(const EnvironmentLookup& env) {
    auto value = [&env](const char* name) -> std::string_view {
        const char* v = env(name);
        return v ? std::string_view(v) : std::string_view();
    };
    LanguageWishes wishes;
    if (std::string_view rest = value("LANGUAGE"); !rest.empty()) {
        wishes.stated = true;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string_view entry = rest.substr(0, colon);
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
            if (!entry.empty()) wishes.names.emplace_back(entry);
        }
        return wishes;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const std::string_view locale = value(name); !locale.empty()) {
            wishes.stated = true;
            wishes.names.emplace_back(locale);
            return wishes;
        }
    }
    return wishes;
}

LanguageWishes DesktopLanguageWishes() {
    return DesktopLanguageWishes([](const char* name) { return std::getenv(name); });
}
