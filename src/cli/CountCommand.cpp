#include "cli/CountCommand.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <utility>

#include "cli/OptionReader.h"
#include "cli/ProgressLine.h"
#include "document/CsvCells.h"
#include "document/GroupOrder.h"
#include "document/QuenlarkDoc.h"
#include "document/ResultsFile.h"
#include "document/ResultsRows.h"
#include "engine/CoreTexts.h"
#include "engine/EntryRecord.h"
#include "engine/Format.h"
#include "engine/GroupStats.h"
#include "engine/Keys.h"
#include "engine/ScanItems.h"
#include "engine/Syuukei.h"
#include "engine/UiLanguage.h"
#include "platform/Console.h"
#include "platform/FreeMemory.h"
#include "platform/LocaleCharset.h"
#include "platform/Mbcs.h"
#include "platform/MemoryProfile.h"
#include "platform/PathRules.h"

namespace {

using SizeBlocks = GroupTally::SizeBlocks;

bool ParseInt(std::string_view text, int low, int high, int& out) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < low || v > high) return false;
    out = v;
    return true;
}

bool Write(std::FILE* out, std::string_view text) {
    return console::Write(out, text);
}

// The character set the user's terminal reads, as the locale says, and so how names and the
// program's own words are shown on it.
struct Terminal {
    std::string charset = localecharset::Name();
    // Where it is not UTF-8, every byte of a name above 0x7F is escaped: the bytes of names
    // are UTF-8 or no text at all, and would read as other characters there.
    bool escapeHighBytes = !localecharset::IsUtf8(charset);

    // language where every word the list and the statistics take from it has a spelling in
    // the terminal's character set, else English, whose words are ASCII.
    const UiLanguage& Speakable(const UiLanguage& language) const {
        if (!escapeHighBytes) return language;
        const CoreTexts& t = *language.texts;
        for (std::string_view word : {t.folderKey, t.noExtKey, t.kindsSuffix, t.filesSuffix,
                                      language.oneKindSuffix, language.oneFileSuffix})
            if (!localecharset::FromUtf8(word, charset)) return UiLanguageOf(CoreTexts::English());
        return language;
    }
    // text (UTF-8, names escaped) as the terminal's character set spells it.
    std::string Spelt(std::string text) const {
        if (!escapeHighBytes) return text;
        std::optional<std::string> spelt = localecharset::FromUtf8(text, charset);
        return spelt ? std::move(*spelt) : std::move(text);
    }
};

// Writes the last of the output and flushes it; on failure says so on err. Returns the exit
// status the output leaves: 0, or 1 when it could not be written.
int Finish(std::FILE* out, std::FILE* err, std::string_view text) {
    if (!Write(out, text) || std::fflush(out) != 0) {
        std::fprintf(err, "quenlark-count: cannot write the output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

}  // namespace

std::string CountCommand::EscapeControls(std::string_view text, bool everyHighByte) {
    static constexpr char kHex[] = "0123456789abcdef";
    auto hex = [&](std::string& to, const char* prefix, char32_t value, int digits) {
        to += prefix;
        for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
            to += kHex[(value >> shift) & 15];
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0x80 && everyHighByte) {
            // A terminal that reads another character set would take the bytes of a UTF-8
            // name for other characters, some of them controls (0x9b, inside "Û", is CSI in
            // ISO 8859): not one of them goes out as it is.
            hex(out, "\\x", b, 2);
            ++i;
            continue;
        }
        if (b >= 0x80) {
            char32_t code = 0;
            const std::size_t length = mbcs::Utf8SequenceAt(text, i, code);
            if (length == 0) {
                // Not UTF-8: the byte alone, which a terminal of another encoding might take
                // for a control (0x9b is CSI in ISO 8859).
                hex(out, "\\x", b, 2);
                ++i;
            } else {
                // C1 controls and the Unicode line and paragraph separators move the cursor,
                // start escape sequences or end a line as surely as the ASCII ones; the
                // bidirectional embeddings, overrides and isolates reorder what follows them,
                // so that a name reads as another, and a byte-order mark hides.
                if (code <= 0x9f || code == 0x2028 || code == 0x2029 ||
                    (code >= 0x202a && code <= 0x202e) || (code >= 0x2066 && code <= 0x2069) ||
                    code == 0xfeff)
                    hex(out, "\\u", code, 4);
                else
                    out.append(text, i, length);
                i += length;
            }
            continue;
        }
        if (b == '\\') {
            out += "\\\\";
        } else if (b == '\n') {
            out += "\\n";
        } else if (b == '\t') {
            out += "\\t";
        } else if (b == '\r') {
            out += "\\r";
        } else if (b < 0x20 || b == 0x7f) {
            hex(out, "\\x", b, 2);
        } else {
            out += static_cast<char>(b);
        }
        ++i;
    }
    return out;
}

std::string CountCommand::KeyText(std::string_view key, const CoreTexts& texts,
                                  bool everyHighByte) {
    // A pseudo-key's text is the program's own, to be spelt in the terminal's character set.
    if (key == kFolderKey || key == kNoExtKey) return std::string(GetKeyText(key, texts));
    return EscapeControls(key, everyHighByte);
}

std::string CountCommand::StatsLines(const std::vector<CTarget*>& groups, const CoreTexts& texts,
                                     bool everyHighByte) {
    SizeBlocks sizes;
    return StatsLines(
        groups, texts,
        [&sizes](const CTarget& g) -> SizeBlocks& {
            sizes.assign(1, GroupSizes(g));
            return sizes;
        },
        everyHighByte);
}

std::string CountCommand::StatsLines(const std::vector<CTarget*>& groups, const CoreTexts& texts,
                                     const std::function<SizeBlocks&(const CTarget&)>& sizesOf,
                                     bool everyHighByte) {
    std::string text;
    for (const CTarget* g : groups) {
        text += KeyText(g->key, texts, everyHighByte);
        if (g->key == kFolderKey) {
            // Folders have no size: their count, and the other nine fields empty.
            text += '\t' + std::to_string(g->count) + std::string(9, '\t') + '\n';
            continue;
        }
        SizeBlocks& sizes = sizesOf(*g);
        const GroupStats s = ComputeGroupStats(sizes);
        // Each group's sizes are needed once; what they held goes back as the lines are made.
        SizeBlocks().swap(sizes);
        text += '\t' + std::to_string(s.files) + '\t' + ByteTotalDigits(s.bytes);
        for (std::uint64_t size : s.sizes) text += '\t' + std::to_string(size);
        text += '\n';
    }
    return text;
}

std::string CountCommand::Usage() {
    return "usage: quenlark-count [OPTIONS] [PATH]...\n"
           "Counts the files below each PATH (the working folder when none is given),\n"
           "grouped by file-name extension.\n"
           "  -s, --no-subfolders   do not descend into subfolders (default: descend)\n"
           "  -u, --unit N          size unit 0 automatic, 1 B, 2 KB (default), 3 MB, 4 GB\n"
           "  -k, --sort N          sort column: 0 extension A to Z (default), 1 count\n"
           "                        largest first, 2 size largest first; equal counts or\n"
           "                        sizes go A to Z by extension\n"
           "  -r, --reverse         reverse the sort (Z to A, smallest first)\n"
           "  -j, --threads N       threads for the scan (default: " +
           std::to_string(DefaultScanThreads()) +
           " here)\n"
           "      --entries         instead of groups, every entry as five NUL-ended fields:\n"
           "                        d or f, size in bytes, last-write time in seconds since\n"
           "                        1970, extension key (\"  */1\" for a folder, \"  */2\" for\n"
           "                        a file without extension), full path\n"
           "      --csv             instead of groups, the results file of the count: the\n"
           "                        bytes that saving the results list would write\n"
           "      --stats           instead of the list, one line per group in its order,\n"
           "                        tab-separated: extension, files, bytes, then the\n"
           "                        minimum, 10th, 25th, 50th, 75th, 90th and 99th\n"
           "                        percentiles and the maximum of the file sizes in\n"
           "                        bytes (nearest rank, exact); the folder group's line\n"
           "                        has its count and empty fields\n"
           "  -h, --help            this text; --version prints the version\n"
           "Long options may be shortened to any prefix that names one option; -- ends the\n"
           "options. In the list and in messages, a control character in a name is shown as\n"
           "a C escape (\\n, \\t, \\r, \\xHH; \\uHHHH for U+0080 to U+009F, U+2028, U+2029,\n"
           "the bidirectional controls U+202A to U+202E and U+2066 to U+2069, and U+FEFF), a\n"
           "byte that is not UTF-8 as \\xHH and a backslash as \\\\; --entries and --csv keep\n"
           "every byte. Where the locale's character set (LC_ALL, LC_CTYPE, LANG) is not\n"
           "UTF-8, every byte of a name above 0x7F is shown as \\xHH, and the list's words\n"
           "are in that set, or in English where they cannot be.\n"
           "The list and --csv speak Japanese when the first of LANGUAGE, LC_ALL,\n"
           "LC_MESSAGES and LANG that is set names Japanese, C or POSIX (or none is set),\n"
           "Simplified Chinese when it names zh_CN, zh_SG or zh, else English.\n"
           "A folder that cannot be read is counted as empty and named on standard error.\n"
           "Exit status: 0 when everything was counted; 1 when a PATH was not found, a\n"
           "folder could not be read or opened, or the output could not be written; 2 on a\n"
           "usage error.\n";
}

std::string CountCommand::Parse(const std::vector<std::string>& args, Options& o) {
    enum : std::size_t {
        kNoSubfolders,
        kUnit,
        kSort,
        kReverse,
        kThreads,
        kEntries,
        kCsv,
        kStats,
        kHelp,
        kVersion
    };
    static const std::vector<OptionReader::Option> kOptions = {
        {"no-subfolders", 's', false},
        {"unit", 'u', true},
        {"sort", 'k', true},
        {"reverse", 'r', false},
        {"threads", 'j', true},
        {"entries", 0, false},
        {"csv", 0, false},
        {"stats", 0, false},
        {"help", 'h', false},
        {"version", 0, false},
    };
    auto number = [](std::string_view spelled, const char* value, Settings::Limits range,
                     int& out) -> std::string {
        if (ParseInt(value, range.low, range.high, out)) return {};
        return "option " + std::string(spelled) + " takes a number from " +
               std::to_string(range.low) + " to " + std::to_string(range.high) + ", not '" + value +
               "'";
    };
    std::string error = OptionReader(kOptions).Read(
        args,
        [&](std::size_t index, std::string_view spelled, const char* value) -> std::string {
            switch (index) {
                case kNoSubfolders:
                    o.settings.SearchSubF = false;
                    break;
                case kUnit: {
                    int unit = o.settings.SizeUnit;
                    std::string wrong = number(spelled, value, Settings::SizeUnitLimits, unit);
                    o.settings.SizeUnit = static_cast<ByteUnit>(unit);
                    return wrong;
                }
                case kSort:
                    return number(spelled, value, Settings::CtlColumnLimits, o.settings.CtlColumn);
                case kReverse:
                    o.settings.CtlOrder = true;
                    break;
                case kThreads:
                    return number(spelled, value, {1, 256}, o.threads);
                case kEntries:
                    o.entries = true;
                    break;
                case kCsv:
                    o.csv = true;
                    break;
                case kStats:
                    o.stats = true;
                    break;
                case kHelp:
                    o.help = true;
                    break;
                case kVersion:
                    o.version = true;
                    break;
            }
            return {};
        },
        [&](const std::string& word) { o.paths.push_back(word); });
    if (!error.empty()) return error;
    if (o.entries + o.csv + o.stats > 1)
        return "only one of --entries, --csv and --stats can be given";
    // No PATH counts the working folder, as du does.
    if (o.paths.empty()) o.paths.push_back(".");
    return {};
}

namespace {

// --entries' records on their way to out, written a megabyte at a time.
class EntriesOut : public EntrySink {
  public:
    explicit EntriesOut(std::FILE* out) : out_(out) {}
    void Write(std::string_view records) override {
        text_ += records;
        if (text_.size() > (1 << 20)) {
            if (!console::Write(out_, text_)) failed_ = true;
            text_.clear();
        }
    }
    // What is left to write, once the walk is over.
    const std::string& Rest() const { return text_; }
    // Whether a write failed.
    bool Failed() const { return failed_; }

  private:
    std::FILE* out_;
    std::string text_;
    bool failed_ = false;
};

// Counts the given paths as the window would, saying on err which could not be counted.
// status becomes 1 when a path or a folder was left out. --entries' records go to out as the
// walk finds them wherever no entry can be found twice.
class CountRun {
  public:
    CountRun(const CountCommand::Options& o, const Terminal& terminal, std::FILE* out,
             std::FILE* err, int& status)
        : scan_(DefaultScanOptions()), given_(MakeScanItems(o.paths, scan_)), entriesOut_(out) {
        const bool escapeHigh = terminal.escapeHighBytes;
        for (const RefusedName& refused : given_.refused) {
            // A missing path and one below a folder that may not be entered are different
            // troubles for the user: name the system's reason unless the path is just absent.
            const int why = refused.error;
            const std::string reason =
                why == ENOENT || why == ENOTDIR ? "no such file or folder" : std::strerror(why);
            Write(err,
                  "quenlark-count: " + CountCommand::EscapeControls(refused.name, escapeHigh) +
                      ": " + reason +
                      (refused.workingFolderGone ? " (the working folder cannot be found)" : "") +
                      "\n");
            status = 1;
        }
        // The counter's options stand in for the settings; its profile lives in memory only,
        // so it reads and writes no settings file.
        scan_.threads = o.threads;
        scan_.progress = &progress_;
        doc_.emplace(profile_, INT_MAX, scan_);
        CQuenlarkDoc& doc = *doc_;
        // The options' settings whole; their MaidoClear is the default, so the count starts
        // from nothing.
        doc.General() = o.settings;
        doc.PrepareForCount(false);
        {
            ProgressLine line(progress_, err);
            if (o.entries) {
                MapLargeBlocksApart();
                CSyuukei count(doc.groups, doc.Entries(), scan_);
                streamed_ = count.StreamEntries(given_.items, doc.SearchSubF, entriesOut_);
            } else {
                // The other outputs need each group's figures, not its entries: where no entry
                // can be found twice, none is kept, and memory does not grow with the tree.
                MapLargeBlocksApart();
                CSyuukei count(doc.groups, doc.Entries(), scan_);
                count.CountGroups(given_.items, doc.totals, doc.SearchSubF,
                                  o.stats ? &sizes_ : nullptr);
            }
        }
        // Named as du names them, with the system's reason; each was counted as empty.
        for (const UnreadFolder& u : progress_.unread) {
            std::fprintf(err, "quenlark-count: cannot read directory '%s': %s\n",
                         CountCommand::EscapeControls(u.path, escapeHigh).c_str(),
                         std::strerror(u.error));
            status = 1;
        }
        if (const std::uint64_t n = progress_.unopened.load()) {
            std::fprintf(err,
                         "quenlark-count: %llu %s could not be opened for lack of file "
                         "descriptors, so %s not counted (raise the limit with ulimit -n)\n",
                         static_cast<unsigned long long>(n), n == 1 ? "folder" : "folders",
                         n == 1 ? "its contents are" : "their contents are");
            status = 1;
        }
    }

    CQuenlarkDoc& Doc() { return *doc_; }

    // Whether --entries' records went out as the walk found them (else they are in the
    // document's entry map), and where they went.
    bool Streamed() const { return streamed_; }
    const EntriesOut& Streaming() const { return entriesOut_; }

    // The groups in the order the options sort them.
    std::vector<CTarget*> Sorted() const {
        return SortedGroups(doc_->groups, doc_->CtlColumn, doc_->CtlOrder);
    }

    // The file sizes of group, for --stats (the count's own list, which may be reordered).
    SizeBlocks& SizesOf(const CTarget& group) {
        if (sizeIndex_.empty()) {
            std::size_t i = 0;
            doc_->groups.ForEach([&](std::string_view, const CTarget* g) { sizeIndex_[g] = i++; });
        }
        return sizes_[sizeIndex_.at(&group)];
    }

  private:
    ScanOptions scan_;
    ScanItems given_;
    MemoryProfile profile_;
    ScanProgress progress_;
    std::optional<CQuenlarkDoc> doc_;
    GroupTally::SizeLists sizes_;  // each group's file sizes, in the group map's order
    std::unordered_map<const CTarget*, std::size_t> sizeIndex_;
    EntriesOut entriesOut_;
    bool streamed_ = false;
};

// --entries: every entry as five NUL-ended fields, the rest of what the walk streamed, or
// where items overlap, the entry map's, written as it goes so that a large count needs no
// second copy in memory. Returns 0, or 1 when the output failed.
int WriteEntries(CountRun& run, std::FILE* out, std::FILE* err) {
    if (run.Streamed()) {
        const int written = Finish(out, err, run.Streaming().Rest());
        return run.Streaming().Failed() ? 1 : written;
    }
    CQuenlarkDoc& doc = run.Doc();
    const PathRules& rules = doc.Rules();
    int status = 0;
    std::string text;
    std::string buffer;
    doc.Entries().ForEach([&](std::string_view key, CMai* e) {
        AppendEntryRecord(text, e->folder != 0, e->size, e->time,
                          ExtensionKey(*e, key, rules, buffer), key, {});
        if (text.size() > (1 << 20)) {
            if (!Write(out, text)) status = 1;
            text.clear();
        }
    });
    return Finish(out, err, text) != 0 ? 1 : status;
}

// --stats: one line of figures per group.
int WriteStats(CountRun& run, const Terminal& terminal, std::FILE* out, std::FILE* err) {
    const UiLanguage& language = terminal.Speakable(ChooseUiLanguage());
    return Finish(out, err,
                  terminal.Spelt(CountCommand::StatsLines(
                      run.Sorted(), *language.texts,
                      [&run](const CTarget& g) -> SizeBlocks& { return run.SizesOf(g); },
                      terminal.escapeHighBytes)));
}

// --csv: the bytes that saving the results list would write, in the desktop's language.
int WriteResultsFile(CountRun& run, std::FILE* out, std::FILE* err) {
    const UiLanguage& language = ChooseUiLanguage();
    const ByteUnit unit = run.Doc().SizeUnit;
    const std::vector<CTarget*> sorted = run.Sorted();
    // The list in the default column order.
    ResultsRows rows{std::array<int, kResultsColumnCount>{}, {sorted.begin(), sorted.end()}};
    for (int i = 0; i < kResultsColumnCount; ++i) (*rows.order)[i] = i;
    std::string utf8;
    ResultsFile::Compose(rows, unit, utf8, *language.texts);
    return Finish(out, err, CsvCells::Encode(utf8, language));
}

// The default output: the results list and the status bar's totals, in the desktop's
// language, as the window shows them.
int WriteList(CountRun& run, const Terminal& terminal, std::FILE* out, std::FILE* err) {
    const UiLanguage& language = terminal.Speakable(ChooseUiLanguage());
    const CoreTexts& texts = *language.texts;
    const CQuenlarkDoc& doc = run.Doc();
    const bool escapeHigh = terminal.escapeHighBytes;
    std::string text;
    for (const CTarget* group : run.Sorted())
        for (int c = 0; c < kResultsColumnCount; ++c) {
            text += c == kExtensionColumn
                        ? CountCommand::KeyText(group->key, texts, escapeHigh)
                        : CountCommand::EscapeControls(
                              kResultsColumns[c].text(*group, doc.SizeUnit, texts), escapeHigh);
            text += c + 1 < kResultsColumnCount ? '\t' : '\n';
        }
    text += std::to_string(doc.totals.kinds);
    text += language.KindsAfter(doc.totals.kinds);
    text += '\t' + FormatCount(doc.totals.count);
    text += language.FilesAfter(doc.totals.count);
    text += '\t' + FormatSize(0, doc.totals.size) + "\n";
    return Finish(out, err, terminal.Spelt(std::move(text)));
}

}  // namespace

int CountCommand::Main(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    const Terminal terminal;
    Options o;
    std::string error = Parse(args, o);
    if (!error.empty()) {
        // The message quotes what was typed, control characters too; one line and a pointer
        // to the help, as GNU tools do, so the message is not lost above the whole usage.
        std::fprintf(err, "quenlark-count: %s\nTry 'quenlark-count --help' for more information.\n",
                     EscapeControls(error, terminal.escapeHighBytes).c_str());
        return 2;
    }
    if (o.help) return Finish(out, err, Usage());
    if (o.version) return Finish(out, err, "quenlark-count " QUENLARK_VERSION "\n");

    int status = 0;
    CountRun run(o, terminal, out, err, status);
    int written = 0;
    if (o.entries)
        written = WriteEntries(run, out, err);
    else if (o.stats)
        written = WriteStats(run, terminal, out, err);
    else if (o.csv)
        written = WriteResultsFile(run, out, err);
    else
        written = WriteList(run, terminal, out, err);
    return written != 0 ? 1 : status;
}
