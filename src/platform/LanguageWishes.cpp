/*
 * Gathers locale names from the environment and turns to the system's own setting only when no
 * variable said anything. The overloads build on one another: the one without arguments hands
 * getenv and SystemLanguageWish to the second, which calls the first and reads stated to decide on
 * the fallback.
 */
#include "platform/LanguageWishes.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <cstdlib>
#include <string_view>

LanguageWishes DesktopLanguageWishes(const EnvironmentLookup& env) {
    // Unset and set but empty both come out as an empty view, so the callers below need one test
    // for the two.
    auto value = [&env](const char* name) -> std::string_view {
        const char* v = env(name);
        return v ? std::string_view(v) : std::string_view();
    };
    LanguageWishes wishes;
    if (std::string_view rest = value("LANGUAGE"); !rest.empty()) {
        // Set before the entries are read: a LANGUAGE of ":" gives no names, yet it still counts
        // as stated and keeps LC_ALL and the rest from being asked.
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

LanguageWishes DesktopLanguageWishes(const EnvironmentLookup& env, std::string_view system) {
    LanguageWishes wishes = DesktopLanguageWishes(env);
    if (!wishes.stated && !system.empty()) {
        wishes.stated = true;
        wishes.names.emplace_back(system);
    }
    return wishes;
}

LanguageWishes DesktopLanguageWishes() {
    return DesktopLanguageWishes([](const char* name) { return std::getenv(name); },
                                 SystemLanguageWish());
}

std::string SystemLanguageWish() {
#ifdef _WIN32
    const LCID locale = MAKELCID(::GetUserDefaultUILanguage(), SORT_DEFAULT);
    char language[16] = {};
    char territory[16] = {};
    if (::GetLocaleInfoA(locale, LOCALE_SISO639LANGNAME, language, sizeof language) <= 0) return {};
    std::string name(language);
    // The territory is optional: without it the bare language is returned.
    if (::GetLocaleInfoA(locale, LOCALE_SISO3166CTRYNAME, territory, sizeof territory) > 0)
        name += std::string("_") + territory;
    return name;
#else
    return {};
#endif
}
