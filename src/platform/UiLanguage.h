#pragma once

#include <functional>

// The languages the program speaks. Japanese is the language of record: its texts are the
// source texts, so it needs no translation.
enum class UiLanguage { Japanese, English };

// Looks up an environment variable: its value, or null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// The interface's language from the desktop's settings, the way gettext programs choose: the
// first of LANGUAGE (a colon-separated list of wishes), LC_ALL, LC_MESSAGES, LANG that is set
// and not empty. Japanese for a Japanese wish, for C, C.UTF-8 and POSIX, or when nothing is set;
// English for any other language, whether or not that locale is installed.
UiLanguage ChooseUiLanguage(const EnvironmentLookup& env);
// The same from this process's environment.
UiLanguage ChooseUiLanguage();
