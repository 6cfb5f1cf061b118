#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/CoreTexts.h"
#include "platform/LanguageWishes.h"

// One language the program speaks: all that differs by language but the window's translated
// texts, which live in translations/<translation>.ts. The table of them (UiLanguages) is the one
// place a language is declared: the window, the counter, the results file and the build all
// read it.
struct UiLanguage {
    // The locale name the language is known by, as Qt and gettext write it: "ja", "zh_CN".
    std::string_view code;
    // The locale names a desktop's wish chooses it by: a bare language ("en") stands for every
    // territory, a language with its territory ("zh_SG") for that one only; unused ones empty.
    std::string_view answers[4];
    // The lists' words and the results file's failure sentences (alive for the whole run).
    const CoreTexts* texts;
    // The window's compiled translation, translations/<translation>.ts; empty for the texts of
    // record, which are the source texts.
    std::string_view translation;
    // Qt's own translation of its dialogs' buttons and labels, from Qt's translations folder;
    // empty where Qt's built-in English serves.
    std::string_view qtTranslation;
    // The locale whose date and time forms the windows show when the system's locale is C,
    // which has no regional settings to follow; empty: the C locale's own forms.
    std::string_view cDates;
    // Whether the comma-separated files written for this language's reader (the results file,
    // the details and statistics tables, the counter's --csv) are code page 932 whenever every
    // character fits, as the Japanese programs that read them expect; else they are UTF-8 behind
    // a byte-order mark, which spreadsheets read and no other reader takes for code page 932.
    bool csvCodePage932;
    // The window font's families at 9 points, the first one installed drawing; behind the
    // desktop's own font where desktopFont says so.
    std::string_view fontFamilies[8];
    // Whether the windows draw in the desktop's own font at its own size, the families above
    // only filling in the glyphs it lacks: for languages whose letters a CJK face would draw as
    // spaced full-width forms.
    bool desktopFont;
    // Whether this is the language of a desktop that asks only for languages no row answers.
    bool forOthers;
    // The totals' words after exactly one group and one file ("1 type", "1 file"), where the
    // language says one apart from other numbers; empty where it does not (Japanese, Chinese),
    // and the texts' kindsSuffix and filesSuffix follow every number.
    std::string_view oneKindSuffix = {};
    std::string_view oneFileSuffix = {};

    // The words after n groups, or after n files, by the language's rule for one.
    std::string_view KindsAfter(std::int64_t n) const {
        return n == 1 && !oneKindSuffix.empty() ? oneKindSuffix : texts->kindsSuffix;
    }
    std::string_view FilesAfter(std::int64_t n) const {
        return n == 1 && !oneFileSuffix.empty() ? oneFileSuffix : texts->filesSuffix;
    }
};

// Every language, the language of record (Japanese) first.
std::span<const UiLanguage> UiLanguages();
// The language of record, the one of a desktop that asks for none.
const UiLanguage& RecordLanguage();
// The language of code ("en", "zh_CN"), or null.
const UiLanguage* FindUiLanguage(std::string_view code);
// The language whose row holds texts; the language of record for texts no row holds.
const UiLanguage& UiLanguageOf(const CoreTexts& texts);

// The language of the first wish a row answers (its codeset and modifier ignored); when none
// does, the language for others if the desktop stated any wish, else the language of record.
const UiLanguage& ChooseUiLanguage(const LanguageWishes& wishes);
// The same from the environment's variables (see DesktopLanguageWishes).
const UiLanguage& ChooseUiLanguage(const EnvironmentLookup& env);
const UiLanguage& ChooseUiLanguage();
