#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/UiLanguage.h"

namespace testsupport {

// A language as a table row, named by its code ("zh_CN").
struct LanguageRow {
    std::string what;
    const UiLanguage* language;  // one of UiLanguages()' rows
};

// Every language of the table, in its order, the language of record first: the languages a
// test that runs once in each language runs in.
inline std::vector<LanguageRow> EveryLanguage() {
    std::vector<LanguageRow> rows;
    for (const UiLanguage& l : UiLanguages()) rows.push_back({std::string(l.code), &l});
    return rows;
}

// Every language that has a translation file, in the table's order: the languages the window
// is translated into and whose translations the tests check.
inline std::vector<LanguageRow> TranslatedLanguages() {
    std::vector<LanguageRow> rows;
    for (const LanguageRow& row : EveryLanguage())
        if (!row.language->translation.empty()) rows.push_back(row);
    return rows;
}

// The locale variables of a session in language (for UiLanguageScope): none for the language
// of record, which a desktop that asks for nothing gets; its code as the locale's name for the
// others.
inline std::map<std::string, std::string> SessionOf(const UiLanguage& language) {
    if (&language == &RecordLanguage()) return {};
    return {{"LANG", std::string(language.code) + ".UTF-8"}};
}

}  // namespace testsupport
