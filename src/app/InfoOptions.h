#pragma once

#include <QString>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// The window's own --help and --version. They are answered before the window system is asked
// for anything, so that they work in a terminal without a display, as every command's do.
class InfoOptions {
  public:
    enum class Request { kNone, kHelp, kVersion };

    // What the words after the program name ask for: --help or -h, else --version, when given
    // before a "--" (after it every word is a path); kNone otherwise.
    static Request Find(const std::vector<std::string>& args);

    // The usage text, in the language of the translation installed.
    static QString Usage();

    // When argv asks for the help or the version, writes it to out in the desktop's language
    // and returns the exit status: 0, or 1 when out could not be written. Otherwise nothing,
    // and the window is for the caller to start. Makes a QCoreApplication of its own for the
    // translations, so it must run before any other application object exists.
    static std::optional<int> Answer(int argc, char** argv, std::FILE* out);
};
