#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Looks up an environment variable: its value, or null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// The languages the desktop asks for, most wanted first, as locale names
// (language[_territory][.codeset][@modifier]); C and POSIX ask for no translation.
struct LanguageWishes {
    std::vector<std::string> names;
    // Whether the desktop said anything at all: a desktop that names only languages nobody
    // speaks here still gets a foreign language rather than the language of record.
    bool stated = false;
};

// The wishes the way gettext programs read them: the entries of LANGUAGE (a colon-separated
// list) when it is set and not empty, else the first of LC_ALL, LC_MESSAGES, LANG that is set
// and not empty; none when nothing is set.
LanguageWishes DesktopLanguageWishes(const EnvironmentLookup& env);
// The same, with system (when not empty) as the one wish when none of the variables is set: a
// variable set, even to C, is the user's word over the system's own setting.
LanguageWishes DesktopLanguageWishes(const EnvironmentLookup& env, std::string_view system);
// The same from this process's environment and SystemLanguageWish().
LanguageWishes DesktopLanguageWishes();

// The language the system's own setting asks for apart from the environment, as a locale name:
// on Windows the user's display language (GetUserDefaultUILanguage, "ja_JP"); empty on systems
// where the environment is the only setting.
std::string SystemLanguageWish();
