#include "cli/CountCommand.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>

#include "cli/ProgressLine.h"
#include "document/QuenlarkDoc.h"
#include "document/ResultsFile.h"
#include "document/ResultsRows.h"
#include "engine/CoreTexts.h"
#include "engine/Format.h"
#include "engine/GroupCells.h"
#include "engine/GroupOrder.h"
#include "engine/Syuukei.h"
#include "platform/CurrentFolder.h"
#include "platform/MemoryProfile.h"
#include "platform/PathRules.h"
#include "platform/PosixDirSource.h"
#include "platform/TextCodec.h"
#include "platform/UiLanguage.h"

namespace {

bool ParseInt(const std::string& text, int low, int high, int& out) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < low || v > high) return false;
    out = v;
    return true;
}

// The rows of the results list for a sort and a unit, in the default column order.
class ListRows : public ResultsRows {
  public:
    ListRows(std::vector<CTarget*> rows, int unit, const CoreTexts& texts)
        : rows_(std::move(rows)), unit_(unit), texts_(texts) {}
    bool GetColumnOrder(int order[3]) const override {
        for (int i = 0; i < 3; ++i) order[i] = i;
        return true;
    }
    int RowCount() const override { return static_cast<int>(rows_.size()); }
    std::string RowText(int row, int column) const override {
        return GroupCellText(*rows_[static_cast<std::size_t>(row)], column, unit_, texts_);
    }

  private:
    std::vector<CTarget*> rows_;
    int unit_;
    const CoreTexts& texts_;
};

bool Write(std::FILE* out, std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), out) == text.size();
}

// Writes the last of the output and flushes it; on failure says so on err. Returns the exit
// status the output leaves: 0, or 1 when it could not be written.
int Finish(std::FILE* out, std::FILE* err, std::string_view text) {
    if (!Write(out, text) || std::fflush(out) != 0) {
        std::fprintf(err, "quenlark-count: cannot write the output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

// Whether a long option takes no value.
bool TakesNoValue(std::string_view option) {
    for (std::string_view o :
         {"--no-subfolders", "--reverse", "--entries", "--csv", "--help", "--version"})
        if (option == o) return true;
    return false;
}

}  // namespace

std::string CountCommand::EscapeControls(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (b < 0x20 || b == 0x7f) {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::string CountCommand::Usage() {
    return "usage: quenlark-count [OPTIONS] PATH...\n"
           "Counts the files below PATH, grouped by file-name extension.\n"
           "  -s, --no-subfolders   do not descend into subfolders (default: descend)\n"
           "  -u, --unit N          size unit 0 automatic, 1 B, 2 KB (default), 3 MB, 4 GB\n"
           "  -k, --sort N          sort column 0 extension (default), 1 count, 2 size\n"
           "  -r, --reverse         reverse the sort\n"
           "  -j, --threads N       threads for the scan (default: " +
           std::to_string(DefaultScanThreads()) +
           " here)\n"
           "      --entries         instead of groups, every entry as five NUL-ended fields:\n"
           "                        d or f, size in bytes, last-write time in seconds since\n"
           "                        1970, extension key, full path\n"
           "      --csv             instead of groups, the results file of the count: the\n"
           "                        bytes that saving the results list would write\n"
           "  -h, --help            this text; --version prints the version\n"
           "In the list, a control character in an extension is shown as a C escape (\\n,\n"
           "\\t, \\r, or \\xHH) and a backslash as \\\\; --entries and --csv keep every byte.\n"
           "The list and --csv speak Japanese when the first of LANGUAGE, LC_ALL, LC_MESSAGES\n"
           "and LANG that is set names Japanese, C or POSIX (or none is set), else English.\n";
}

std::string CountCommand::Parse(const std::vector<std::string>& args, Options& o) {
    // Spell every option out: "-sr" is "-s -r", "-j4" is "-j 4", "--unit=3" is "--unit 3".
    std::vector<std::string> words;
    bool onlyPaths = false;
    for (const std::string& a : args) {
        if (onlyPaths || a.size() < 2 || a[0] != '-') {
            words.push_back(a);
        } else if (a == "--") {
            onlyPaths = true;
            words.push_back(a);
        } else if (a[1] == '-') {
            std::size_t eq = a.find('=');
            words.push_back(a.substr(0, eq));
            if (eq == std::string::npos) continue;
            if (TakesNoValue(words.back()))
                return "option '" + words.back() + "' doesn't allow an argument";
            words.push_back(a.substr(eq + 1));
        } else {
            for (std::size_t k = 1; k < a.size(); ++k) {
                words.push_back(std::string("-") + a[k]);
                if (a[k] == 'u' || a[k] == 'k' || a[k] == 'j') {
                    if (k + 1 < a.size()) words.push_back(a.substr(k + 1));
                    break;
                }
            }
        }
    }
    onlyPaths = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& a = words[i];
        if (onlyPaths || a.size() < 2 || a[0] != '-') {
            o.paths.push_back(a);
            continue;
        }
        auto value = [&](const char* name, int low, int high, int& out) -> std::string {
            if (i + 1 >= words.size()) return std::string("option ") + name + " needs a value";
            if (!ParseInt(words[++i], low, high, out))
                return std::string("option ") + name + " takes a number from " +
                       std::to_string(low) + " to " + std::to_string(high) + ", not '" + words[i] +
                       "'";
            return {};
        };
        std::string error;
        if (a == "--")
            onlyPaths = true;
        else if (a == "-s" || a == "--no-subfolders")
            o.subfolders = false;
        else if (a == "-r" || a == "--reverse")
            o.reversed = true;
        else if (a == "-u" || a == "--unit")
            error = value(a.c_str(), 0, 4, o.unit);
        else if (a == "-k" || a == "--sort")
            error = value(a.c_str(), 0, 2, o.sortColumn);
        else if (a == "-j" || a == "--threads")
            error = value(a.c_str(), 1, 256, o.threads);
        else if (a == "--entries")
            o.entries = true;
        else if (a == "--csv")
            o.csv = true;
        else if (a == "-h" || a == "--help")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else
            error = "unknown option '" + a + "'";
        if (!error.empty()) return error;
    }
    if (o.entries && o.csv) return "--entries and --csv cannot be used together";
    if (o.paths.empty() && !o.help && !o.version) return "no PATH given";
    return {};
}

int CountCommand::Main(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    Options o;
    std::string error = Parse(args, o);
    if (!error.empty()) {
        std::fprintf(err, "quenlark-count: %s\n%s", error.c_str(), Usage().c_str());
        return 2;
    }
    if (o.help) return Finish(out, err, Usage());
    if (o.version) return Finish(out, err, "quenlark-count " QUENLARK_VERSION "\n");

    int status = 0;
    const PathRules& rules = PathRules::Posix();
    const std::string cwd = CurrentFolder();
    StringList items;
    Listing found;
    for (const std::string& p : o.paths) {
        std::string item = rules.NormalizeItem(p, cwd);
        if (item.empty() || !PosixDirSource::Real().StatItem(item, found)) {
            std::fprintf(err, "quenlark-count: %s: no such file or folder%s\n", p.c_str(),
                         item.empty() && !p.empty() ? " (the working folder cannot be found)" : "");
            status = 1;
            continue;
        }
        items.push_back(std::move(item));
    }

    // The counter's options stand in for the settings; its profile lives in memory only, so
    // it reads and writes no settings file.
    MemoryProfile profile;
    ScanOptions scan = DefaultScanOptions();
    scan.threads = o.threads;
    ScanProgress progress;
    scan.progress = &progress;
    CQuenlarkDoc doc(profile, INT_MAX, scan);
    doc.SizeUnit = o.unit;
    doc.CtlColumn = o.sortColumn;
    doc.CtlOrder = o.reversed;
    doc.SearchSubF = o.subfolders;
    doc.MaidoClear = 0;
    doc.PrepareForCount(false);
    {
        ProgressLine line(progress, err);
        doc.CountItems(items, false);
    }
    if (const std::uint64_t n = progress.unopened.load()) {
        std::fprintf(err,
                     "quenlark-count: %llu %s could not be opened for lack of file descriptors, "
                     "so %s not counted (raise the limit with ulimit -n)\n",
                     static_cast<unsigned long long>(n), n == 1 ? "folder" : "folders",
                     n == 1 ? "its contents are" : "their contents are");
        status = 1;
    }

    std::string text;
    if (o.entries) {
        std::string buffer;
        doc.Entries().ForEach([&](std::string_view key, CMai* e) {
            text += e->folder ? 'd' : 'f';
            text += '\0';
            text += std::to_string(e->size);
            text += '\0';
            text += std::to_string(e->time);
            text += '\0';
            text += ExtensionKey(*e, key, rules, buffer);
            text += '\0';
            text += key;
            text += '\0';
            if (text.size() > (1 << 20)) {
                if (!Write(out, text)) status = 1;
                text.clear();
            }
        });
    } else {
        // The list speaks the desktop's language, as the window does.
        const CoreTexts& texts = CoreTexts::For(ChooseUiLanguage());
        ListRows rows(SortedGroups(doc.groups, doc.CtlColumn, doc.CtlOrder), doc.SizeUnit, texts);
        if (o.csv) {
            std::string utf8;
            ResultsFile::Compose(rows, doc.SizeUnit, utf8, texts);
            text = TextCodec::Encode(utf8);
        } else {
            for (int r = 0; r < rows.RowCount(); ++r)
                text += EscapeControls(rows.RowText(r, 0)) + '\t' + rows.RowText(r, 1) + '\t' +
                        rows.RowText(r, 2) + '\n';
            text += std::to_string(doc.totals.kinds);
            text += texts.kindsSuffix;
            text += '\t' + FormatCount(doc.totals.count);
            text += texts.filesSuffix;
            text += '\t' + FormatSize(0, doc.totals.size) + "\n";
        }
    }
    return Finish(out, err, text) != 0 ? 1 : status;
}
