#pragma once

#include <cstdio>
#include <string>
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

    // Runs the command line args, writing to out and err. Returns the exit status: 0, 1 when a
    // path did not exist or output failed, 2 on a usage error.
    static int Main(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);
};
