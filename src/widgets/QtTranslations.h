#pragma once

class QCoreApplication;

// Puts Qt's own texts (the buttons and labels of its file, print and message dialogs) into
// Japanese, as the rest of the program is, whatever the desktop's language. Returns false when
// Qt's Japanese translations are not installed; the dialogs then keep Qt's English.
bool InstallQtTranslations(QCoreApplication& app);
