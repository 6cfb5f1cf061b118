#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// quenlark-count: counts the given paths as the window would and prints the results list
// and the status-bar totals, the entries, or the results file.
class CountCommand {
  public:
    // The parsed command line.
    struct Options {
        bool subfolders = true;
        int unit = 2;
        int sortColumn = 0;
        bool reversed = false;
        int threads = 0;
        bool entries = false;
        bool csv = false;
        bool help = false;
        bool version = false;
        std::vector<std::string> paths;
    };

    // Parses args (without the program name) into options. Returns an empty text, or a
    // one-line message saying what is wrong.
    static std::string Parse(const std::vector<std::string>& args, Options& options);

    // The usage text.
    static std::string Usage();

    // text with every control byte as a C escape (\n, \t, \r, else \xHH) and a backslash
    // doubled, so that an extension prints on one line and reads back unambiguously.
    static std::string EscapeControls(std::string_view text);

    // Runs the command line args, writing to out and err (and a live line on err while it
    // counts, when err is a terminal). Returns the exit status: 0; 1 when a path did not
    // exist, a folder could not be opened for lack of descriptors, or output failed; 2 on a
    // usage error.
    static int Main(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);
};
