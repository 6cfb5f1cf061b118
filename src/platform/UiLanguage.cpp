#include "platform/UiLanguage.h"

#include <cstdlib>
#include <string_view>

namespace {

enum class Wish { Japanese, English, Other };

// The language of one locale name (language[_territory][.codeset][@modifier]). C and POSIX mean
// "no translation", which is Japanese here.
Wish WishOf(std::string_view name) {
    const std::string_view language = name.substr(0, name.find_first_of("_.@"));
    if (language == "C" || language == "POSIX" || language == "ja") return Wish::Japanese;
    if (language == "en") return Wish::English;
    return Wish::Other;
}

}  // namespace

UiLanguage ChooseUiLanguage(const EnvironmentLookup& env) {
    auto value = [&env](const char* name) -> std::string_view {
        const char* v = env(name);
        return v ? std::string_view(v) : std::string_view();
    };
    if (const std::string_view list = value("LANGUAGE"); !list.empty()) {
        // Each wish in turn; one for a language without a translation gives way to the next,
        // and a list of such wishes only falls back to English, as any foreign language does.
        std::string_view rest = list;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string_view entry = rest.substr(0, colon);
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
            if (entry.empty()) continue;
            switch (WishOf(entry)) {
                case Wish::Japanese:
                    return UiLanguage::Japanese;
                case Wish::English:
                    return UiLanguage::English;
                case Wish::Other:
                    break;
            }
        }
        return UiLanguage::English;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const std::string_view locale = value(name); !locale.empty())
            return WishOf(locale) == Wish::Japanese ? UiLanguage::Japanese : UiLanguage::English;
    return UiLanguage::Japanese;
}

UiLanguage ChooseUiLanguage() {
    return ChooseUiLanguage([](const char* name) { return std::getenv(name); });
}
