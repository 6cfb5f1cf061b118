#pragma once

class QApplication;
class QFont;

// The font of every window and dialog in the interface's language (CurrentUiLanguage): its
// families at 9 points, IPA P Gothic (the metric match of the dialogs' original font) for
// Japanese; for a language that asks for the desktop's font (English), that font at its size
// with the language's families behind it; on Windows ＭＳ Ｐゴシック (that original font) first
// for Japanese, then the system's interface face, before the language's own.
QFont UiFont();

// Makes UiFont the application's font, so every widget made afterwards uses it. Call it after
// the interface's language is installed, and again when it changes.
void ApplyUiFont(QApplication& app);
