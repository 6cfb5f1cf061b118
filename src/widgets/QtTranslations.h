#pragma once

#include "engine/UiLanguage.h"

class QCoreApplication;

// Puts Qt's own texts (the buttons and labels of its file, print and message dialogs) into
// Japanese, as the rest of the program is, whatever the desktop's language. Returns false when
// Qt's Japanese translations are not installed; the dialogs then keep Qt's English.
bool InstallQtTranslations(QCoreApplication& app);

// Makes language the interface's language: installs the program's translation of it (none for
// the language of record, whose texts are the source texts) and Qt's own where the language has
// one; removes what an earlier call installed. Returns false when a translation it needs is
// missing (the texts then stay in the source language, or Qt's English).
bool InstallUiLanguage(QCoreApplication& app, const UiLanguage& language);

// The language the last InstallUiLanguage installed; the language of record before any.
const UiLanguage& CurrentUiLanguage();
