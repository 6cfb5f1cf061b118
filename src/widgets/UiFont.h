#pragma once

class QApplication;
class QFont;

// The font of every window and dialog: IPA P Gothic at 9 points (the metric match of the
// dialogs' original font), or the desktop's nearest Japanese face when it is not installed.
QFont UiFont();

// Makes UiFont the application's font, so every widget made afterwards uses it.
void ApplyUiFont(QApplication& app);
