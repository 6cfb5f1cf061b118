#pragma once

#include <locale.h>

// Whether the system has the locale name for character types (scripts/deps.sh makes the ones
// the tests use that are not UTF-8).
inline bool HasLocale(const char* name) {
    locale_t l = ::newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr));
    if (l == static_cast<locale_t>(nullptr)) return false;
    ::freelocale(l);
    return true;
}
