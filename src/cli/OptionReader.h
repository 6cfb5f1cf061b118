#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Reads a command line the way GNU tools do, with the C library's getopt_long: short options
// may be grouped (-sr) and take their value attached or as the next word (-j4, -j 4), long
// options take it after '=' or as the next word and may be shortened to any prefix that names
// one option, "--" ends the options. Options and other words may be mixed; the other words
// come out in the order given whatever the environment says (POSIXLY_CORRECT included).
// getopt_long keeps its state in globals, so one reader runs at a time in a process.
class OptionReader {
  public:
    // One option the command knows.
    struct Option {
        const char* longName;  // without the leading "--"
        char shortName;        // 0 for a long option only
        bool takesValue;
    };

    // Called for each option found: its index in the option list, the option as the user
    // spelled it ("-u" or "--unit"), and its value (null for an option without one). Returns
    // an empty text, or a message saying what is wrong with the value, which ends the reading.
    using OnOption =
        std::function<std::string(std::size_t index, std::string_view spelled, const char* value)>;
    // Called for each word that is not an option, in the order given.
    using OnOperand = std::function<void(const std::string& word)>;

    // A reader of the options (the list must outlive the reader).
    explicit OptionReader(const std::vector<Option>& options);

    // Reads args (without the program name), calling the callbacks in the order of the words.
    // Returns an empty text, or a one-line message saying what is wrong (an unknown or
    // ambiguous option, a missing value, a value given to an option that takes none, or what
    // onOption said). The message quotes the user's words as they are: escape it before
    // printing it.
    std::string Read(const std::vector<std::string>& args, const OnOption& onOption,
                     const OnOperand& onOperand) const;

  private:
    const std::vector<Option>& options_;
};
