#include "cli/OptionReader.h"

#include <getopt.h>

#include "platform/Mbcs.h"

namespace {

// getopt_long's value of an option without a short name: past every byte, so that it can
// never be taken for an option letter.
constexpr int kFirstLongOnly = 256;

// The letter of word (a group of short options) that getopt_long found unknown as the byte
// letter: the whole character when that byte starts a UTF-8 sequence there, since getopt_long
// reads bytes and "-é" would otherwise be named by the first half of its letter. Every option
// letter is ASCII, so the first such byte after the dash is the one that stopped the reading.
std::string LetterAt(const std::string& word, int letter) {
    letter &= 0xff;  // optopt holds the letter as a char, which may be signed
    const std::string one(1, static_cast<char>(letter));
    if (letter < 0x80) return one;
    const std::size_t at = word.find(static_cast<char>(letter), 1);
    if (at == std::string::npos) return one;
    char32_t code = 0;
    const std::size_t length = mbcs::Utf8SequenceAt(word, at, code);
    return length ? word.substr(at, length) : one;
}

}  // namespace

OptionReader::OptionReader(const std::vector<Option>& options) : options_(options) {}

std::string OptionReader::Read(const std::vector<std::string>& args, const OnOption& onOption,
                               const OnOperand& onOperand) const {
    // '-': every other word comes back where it stands (as 1), so that nothing is reordered
    // and options after a path still count; ':': a missing value comes back as ':' and no
    // message is printed, since the caller words and prints every message itself.
    std::string letters = "-:";
    std::vector<option> table;
    for (std::size_t i = 0; i < options_.size(); ++i) {
        const Option& o = options_[i];
        const int val = o.shortName ? static_cast<unsigned char>(o.shortName)
                                    : kFirstLongOnly + static_cast<int>(i);
        table.push_back({o.longName, o.takesValue ? required_argument : no_argument, nullptr, val});
        if (o.shortName) {
            letters += o.shortName;
            if (o.takesValue) letters += ':';
        }
    }
    table.push_back({nullptr, 0, nullptr, 0});
    auto indexOf = [&](int val) -> std::size_t {
        if (val >= kFirstLongOnly) return static_cast<std::size_t>(val - kFirstLongOnly);
        for (std::size_t i = 0; i < options_.size(); ++i)
            if (static_cast<unsigned char>(options_[i].shortName) == val) return i;
        return options_.size();
    };

    // getopt_long wants writable words and a program name first.
    std::vector<std::string> words;
    words.reserve(args.size() + 1);
    words.emplace_back("quenlark-count");
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    optind = 0;  // 0, not 1: getopt_long then starts afresh and reads the mode in letters again
    opterr = 0;
    for (;;) {
        // The word being read: getopt_long moves optind past a group of short options only
        // after its last letter.
        const int at = optind == 0 ? 1 : optind;
        const int c = getopt_long(argc, argv.data(), letters.c_str(), table.data(), nullptr);
        if (c == -1) break;
        if (c == 1) {
            onOperand(optarg);
            continue;
        }
        const std::string word = argv[at];
        const bool isLong = word.size() > 2 && word.compare(0, 2, "--") == 0;
        if (c == '?' && optopt == 0) {
            // A long name that is no option's, or the start of several options' names.
            const std::string name = word.substr(2, word.find('=') - 2);
            std::string could;
            int starts = 0;
            for (const Option& o : options_)
                if (!name.empty() && std::string_view(o.longName).starts_with(name)) {
                    could += std::string(starts++ ? ", --" : "--") + o.longName;
                }
            if (starts > 1) return "option '--" + name + "' is ambiguous (" + could + ")";
            return "unknown option '" + (name.empty() ? word : "--" + name) + "'";
        }
        const std::size_t index = indexOf(c == '?' || c == ':' ? optopt : c);
        if (index >= options_.size()) {
            // A letter that is no option's (optopt holds it).
            const std::string letter = LetterAt(word, optopt);
            if (word.size() == 1 + letter.size()) return "unknown option '-" + letter + "'";
            return "unknown option letter '" + letter + "' in '" + word + "'";
        }
        const Option& o = options_[index];
        const std::string spelled =
            isLong ? std::string("--") + o.longName : std::string("-") + o.shortName;
        if (c == '?') return "option '" + spelled + "' doesn't allow an argument";
        if (c == ':') return "option " + spelled + " needs a value";
        std::string error = onOption(index, spelled, o.takesValue ? optarg : nullptr);
        if (!error.empty()) return error;
    }
    for (int i = optind; i < argc; ++i) onOperand(argv[static_cast<std::size_t>(i)]);
    return {};
}
