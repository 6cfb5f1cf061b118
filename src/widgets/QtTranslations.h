#pragma once

#include "platform/UiLanguage.h"

class QCoreApplication;

// Puts Qt's own texts (the buttons and labels of its file, print and message dialogs) into
// Japanese, as the rest of the program is, whatever the desktop's language. Returns false when
// Qt's Japanese translations are not installed; the dialogs then keep Qt's English.
bool InstallQtTranslations(QCoreApplication& app);

// Makes language the interface's language: installs the program's translation of it (none for
// Japanese, whose texts are the source texts) and, for Japanese only, Qt's own; removes what an
// earlier call installed. Returns false when a translation it needs is missing (the texts then
// stay in the source language, or Qt's English).
bool InstallUiLanguage(QCoreApplication& app, UiLanguage language);

// The language the last InstallUiLanguage installed; Japanese before any.
UiLanguage CurrentUiLanguage();
