#pragma once

#include <string>
#include <vector>

#include "engine/UiLanguage.h"

namespace testsupport {

// A language as a table row, named by its code ("zh_CN").
struct LanguageRow {
    std::string what;
    const UiLanguage* language;  // one of UiLanguages()' rows
};

// Every language that has a translation file, in the table's order: the languages the window
// is translated into and whose translations the tests check.
inline std::vector<LanguageRow> TranslatedLanguages() {
    std::vector<LanguageRow> rows;
    for (const UiLanguage& l : UiLanguages())
        if (!l.translation.empty()) rows.push_back({std::string(l.code), &l});
    return rows;
}

}  // namespace testsupport
