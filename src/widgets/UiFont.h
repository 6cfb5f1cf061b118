#pragma once

class QApplication;
class QFont;

// The font of every window and dialog in the interface's language (CurrentUiLanguage): its
// families at 9 points, IPA P Gothic (the metric match of the dialogs' original font) for
// Japanese.
QFont UiFont();

// Makes UiFont the application's font, so every widget made afterwards uses it.
void ApplyUiFont(QApplication& app);
