#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "document/Settings.h"

class CTarget;
struct CoreTexts;

// quenlark-count: counts the given paths as the window would and prints the results list
// and the status-bar totals, the entries, the results file, or the groups' size statistics.
class CountCommand {
  public:
    // The parsed command line.
    struct Options {
        // --no-subfolders, --unit, --sort and --reverse in SearchSubF, SizeUnit, CtlColumn and
        // CtlOrder; the rest at their defaults.
        Settings settings;
        int threads = 0;
        bool entries = false;
        bool csv = false;
        bool stats = false;
        bool help = false;
        bool version = false;
        std::vector<std::string> paths;
    };

    // Parses args (without the program name) into options, with getopt_long's rules; the
    // paths keep the order given. Returns an empty text, or a one-line message saying what
    // is wrong (quoting the words typed as they are).
    static std::string Parse(const std::vector<std::string>& args, Options& options);

    // The --stats output of groups (owned by the caller), in their order: per group its key
    // text in texts (escaped), files, bytes and the sizes at kStatsPercents, tab-separated, one
    // line each; the folder group's line has its count and empty fields.
    // everyHighByte as EscapeControls takes it.
    static std::string StatsLines(const std::vector<CTarget*>& groups, const CoreTexts& texts,
                                  bool everyHighByte = false);

    // The same with each group's file sizes given by sizesOf, in blocks, rather than read from
    // its entries; the blocks it gives may be reordered.
    static std::string StatsLines(
        const std::vector<CTarget*>& groups, const CoreTexts& texts,
        const std::function<std::vector<std::vector<std::uint64_t>>&(const CTarget&)>& sizesOf,
        bool everyHighByte = false);

    // The usage text.
    static std::string Usage();

    // text as it may be shown on a terminal or in a message: every ASCII control as a C
    // escape (\n, \t, \r, else \xHH), the C1 controls, U+2028, U+2029, the bidirectional
    // controls (U+202A to U+202E, U+2066 to U+2069) and U+FEFF as \uHHHH, a byte that is not
    // part of well-formed UTF-8 as \xHH, and a backslash doubled; so that a name prints on one
    // line, moves no cursor, is not reordered and reads back unambiguously. With everyHighByte,
    // for a terminal whose character set is not UTF-8, every byte above 0x7F is shown as \xHH.
    static std::string EscapeControls(std::string_view text, bool everyHighByte = false);

    // The text the list shows for the group key in texts: a pseudo-key's text as it is, any
    // other key escaped as EscapeControls(key, everyHighByte) escapes it.
    static std::string KeyText(std::string_view key, const CoreTexts& texts, bool everyHighByte);

    // Runs the command line args, writing to out and err (and a live line on err while it
    // counts, when err is a terminal). Returns the exit status: 0; 1 when a path could not
    // be found or reached, a folder could not be read (each is named on err) or opened for
    // lack of descriptors, or output failed; 2 on a usage error.
    static int Main(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);
};
