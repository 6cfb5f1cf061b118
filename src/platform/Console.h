#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The counter's side of the console: its arguments and its output text, UTF-8 inside.
namespace console {

// Writes text (UTF-8) to out: on a Windows console as wide characters (WriteConsoleW), since
// the console's code page need not hold every character; anywhere else (a terminal, a pipe, a
// file) as the bytes themselves. True when all of it was written.
bool Write(std::FILE* out, std::string_view text);

// Whether out is a terminal (on Windows: a console).
bool IsTerminal(std::FILE* out);

// The arguments after the program name, as UTF-8. On Windows they are read again from the
// wide command line, since argv holds them in the ANSI code page, which cannot spell every
// file name; elsewhere they are argv's bytes.
std::vector<std::string> Arguments(int argc, char** argv);

// Makes out write its bytes as they are, so output piped or written to a file is the same
// on every system (Windows' text mode would turn every "\n" into "\r\n").
void WriteBytesAsTheyAre(std::FILE* out);

}  // namespace console
