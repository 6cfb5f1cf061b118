#include "engine/UiLanguage.h"

#include <cstdlib>

namespace {

// A locale name's language and territory, without its codeset and modifier.
struct LocaleName {
    std::string_view language, territory;
};

LocaleName Split(std::string_view name) {
    name = name.substr(0, name.find_first_of(".@"));
    const std::size_t underscore = name.find('_');
    if (underscore == std::string_view::npos) return {name, {}};
    return {name.substr(0, underscore), name.substr(underscore + 1)};
}

// Whether a row's answer takes the wish: the same language, and the same territory where both
// name one. A bare wish ("zh") takes the first row of its language.
bool Answers(std::string_view answer, std::string_view wish) {
    const LocaleName a = Split(answer), w = Split(wish);
    return !a.language.empty() && a.language == w.language &&
           (a.territory.empty() || w.territory.empty() || a.territory == w.territory);
}

}  // namespace

// Adding a language: a row here (its answers, its CoreTexts, its translation's name) and, after
// the lupdate target has made translations/<translation>.ts, the texts translated there. The
// build reads the translation names from this table's ".translation =" lines.
std::span<const UiLanguage> UiLanguages() {
    static const UiLanguage kLanguages[] = {
        {
            .code = "ja",
            // C and POSIX ask for no translation: the source texts, which are Japanese.
            .answers = {"ja", "C", "POSIX"},
            .texts = &CoreTexts::Japanese(),
            .translation = "",
            .qtTranslation = "qtbase_ja",
            .cDates = "ja_JP",
            .csvCodePage932 = true,
            // IPA P Gothic is the metric match of the dialogs' original font; without it any
            // face with Japanese glyphs beats the default's missing ones.
            .fontFamilies = {"IPAPGothic", "IPA Pゴシック", "IPAGothic", "Noto Sans CJK JP",
                             "VL PGothic", "TakaoPGothic", "Droid Sans Fallback"},
            .desktopFont = false,
            .forOthers = false,
        },
        {
            .code = "en",
            .answers = {"en"},
            .texts = &CoreTexts::English(),
            .translation = "quenlark_en",
            .qtTranslation = "",
            .cDates = "",
            .csvCodePage932 = false,
            // Names of Japanese folders and files are still drawn in a Japanese face.
            .fontFamilies = {"IPAPGothic", "IPA Pゴシック", "IPAGothic", "Noto Sans CJK JP",
                             "VL PGothic", "TakaoPGothic", "Droid Sans Fallback"},
            .desktopFont = true,
            .forOthers = true,
            .oneKindSuffix = " type",
            .oneFileSuffix = " file",
        },
        {
            .code = "zh_CN",
            // Singapore writes Simplified Chinese too; Taiwan and Hong Kong do not.
            .answers = {"zh_CN", "zh_SG"},
            .texts = &CoreTexts::SimplifiedChinese(),
            .translation = "quenlark_zh_CN",
            .qtTranslation = "qtbase_zh_CN",
            .cDates = "zh_CN",
            // Chinese readers take a file without a mark for GB 18030, never for code page 932.
            .csvCodePage932 = false,
            // A Japanese face would draw the Chinese forms of shared characters the Japanese way
            // and borrow the rest from another face.
            .fontFamilies = {"Noto Sans CJK SC", "Source Han Sans SC", "WenQuanYi Micro Hei",
                             "WenQuanYi Zen Hei", "Droid Sans Fallback"},
            // These faces carry proportional Latin, Greek and Cyrillic of their own, and a
            // desktop face first would leave the Han characters to whatever face fontconfig
            // finds, often a Japanese one.
            .desktopFont = false,
            .forOthers = false,
        },
    };
    return kLanguages;
}

const UiLanguage& RecordLanguage() {
    return UiLanguages().front();
}

const UiLanguage* FindUiLanguage(std::string_view code) {
    for (const UiLanguage& l : UiLanguages())
        if (l.code == code) return &l;
    return nullptr;
}

const UiLanguage& UiLanguageOf(const CoreTexts& texts) {
    for (const UiLanguage& l : UiLanguages())
        if (l.texts == &texts) return l;
    return RecordLanguage();
}

const UiLanguage& ChooseUiLanguage(const LanguageWishes& wishes) {
    for (const std::string& wish : wishes.names)
        for (const UiLanguage& l : UiLanguages())
            for (std::string_view answer : l.answers)
                if (Answers(answer, wish)) return l;
    if (wishes.stated)
        for (const UiLanguage& l : UiLanguages())
            if (l.forOthers) return l;
    return RecordLanguage();
}

const UiLanguage& ChooseUiLanguage(const EnvironmentLookup& env) {
    return ChooseUiLanguage(DesktopLanguageWishes(env));
}

const UiLanguage& ChooseUiLanguage() {
    return ChooseUiLanguage(DesktopLanguageWishes());
}
