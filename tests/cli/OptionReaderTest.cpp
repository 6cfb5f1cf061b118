// The command line as the counter reads it: what each word becomes, in order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "cli/OptionReader.h"
#include "support/CaseName.h"

namespace {

// Options of this test alone: "reverse" and "reveal" share their first four letters.
const std::vector<OptionReader::Option> kOptions = {
    {"unit", 'u', true},
    {"reverse", 'r', false},
    {"reveal", 0, false},
    {"subfolders", 's', false},
};

// What the words of args came to: each option as "-name" or "-name=value", each other word
// in brackets, then "!" and the message when reading stopped at an error.
std::string Events(const std::vector<std::string>& args) {
    // Both callbacks append to this one string in the order they are called, so a single
    // comparison checks the order of options and words as well as their content.
    std::string events;
    auto add = [&](const std::string& e) { events += (events.empty() ? "" : " ") + e; };
    // Read returns the message it stopped with, and an empty string means that it got to the end
    // of args.
    std::string error = OptionReader(kOptions).Read(
        args,
        [&](std::size_t index, std::string_view spelled, const char* value) -> std::string {
            // A null value means that the option came without one, while an empty value is a real
            // one: "--unit=" gives "-unit=(--unit)", with the equals sign kept. The spelling in
            // parentheses shows whether the letter or the long name was used, and a shortened long
            // name arrives completed.
            add(std::string("-") + kOptions[index].longName +
                (value ? "=" + std::string(value) : "") + "(" + std::string(spelled) + ")");
            // The empty string tells Read to go on. Any other text would end the reading, which
            // AnErrorFromTheCallerEndsTheReading relies on.
            return {};
        },
        [&](const std::string& word) { add("[" + word + "]"); });
    // The message goes behind what was already handed over, so {"p", "-u"} gives "[p] ! option -u
    // needs a value".
    if (!error.empty()) add("! " + error);
    return events;
}

// One command line and the exact text Events must make of it; what also serves as the printed form
// of a failing case.
struct ReadCase {
    const char* what;
    std::vector<std::string> args;
    std::string events;
};

// A failing case is named, not dumped.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.what;
}

class Read : public ::testing::TestWithParam<ReadCase> {};

TEST_P(Read, GivesTheOptionsAndWordsInOrder) {
    EXPECT_EQ(Events(GetParam().args), GetParam().events);
}

// In "-su3" the s takes no value, so reading goes on within the word; u takes one, so the rest,
// "3", belongs to it. "--rever" fits reverse alone and is accepted, while "--reve" fits reveal too
// and is refused. A value is taken as it stands, even when it looks like an option, as in {"-u",
// "-r"}.
INSTANTIATE_TEST_SUITE_P(
    OptionReader, Read,
    ::testing::Values(
        ReadCase{"GroupedLetters", {"-sr", "p"}, "-subfolders(-s) -reverse(-r) [p]"},
        ReadCase{"ValueAttachedToItsLetter", {"-su3"}, "-subfolders(-s) -unit=3(-u)"},
        ReadCase{"ValueAsTheNextWord", {"-u", "3"}, "-unit=3(-u)"},
        ReadCase{"LongValueAfterEquals", {"--unit=3"}, "-unit=3(--unit)"},
        ReadCase{"LongValueAsTheNextWord", {"--unit", "3"}, "-unit=3(--unit)"},
        ReadCase{"EmptyValueAfterEquals", {"--unit="}, "-unit=(--unit)"},
        ReadCase{"ValueThatLooksLikeAnOption", {"-u", "-r"}, "-unit=-r(-u)"},
        ReadCase{"LongNameShortened", {"--rever", "--un=1"}, "-reverse(--reverse) -unit=1(--unit)"},
        ReadCase{
            "WordsKeepTheirOrderAmongOptions", {"b", "-r", "a", "c"}, "[b] -reverse(-r) [a] [c]"},
        ReadCase{"DoubleDashEndsTheOptions", {"x", "--", "-s", "--", "y"}, "[x] [-s] [--] [y]"},
        ReadCase{"LoneDashAndEmptyWordAreWords", {"-", ""}, "[-] []"},
        ReadCase{"DashDashEqualsNamesNoOption", {"--=x", "p"}, "! unknown option '--=x'"},
        ReadCase{"DashInsideALetterGroup",
                 {"-s-", "-r", "p"},
                 "-subfolders(-s) ! unknown option letter '-' in '-s-'"},
        ReadCase{"UnknownLetter", {"-x"}, "! unknown option '-x'"},
        ReadCase{"ColonIsNoLetter", {"-:"}, "! unknown option '-:'"},
        // getopt_long reads bytes; the message names the character typed.
        ReadCase{"UnknownLetterOutsideAscii", {"-\xc3\xa9"}, "! unknown option '-\xc3\xa9'"},
        ReadCase{"UnknownLetterOutsideAsciiInAGroup",
                 {"-s\xe3\x81\x82r"},
                 "-subfolders(-s) ! unknown option letter '\xe3\x81\x82' in '-s\xe3\x81\x82r'"},
        ReadCase{"ByteThatIsNoCharacter",
                 {"-s\xff"},
                 "-subfolders(-s) ! unknown option letter "
                 "'\xff' in '-s\xff'"},
        ReadCase{"UnknownLongName", {"--bogus=1", "p"}, "! unknown option '--bogus'"},
        ReadCase{
            "AmbiguousPrefix", {"--reve"}, "! option '--reve' is ambiguous (--reverse, --reveal)"},
        ReadCase{"ValueForAnOptionWithout",
                 {"--rever=1"},
                 "! option '--reverse' doesn't allow an argument"},
        ReadCase{"ValueForALongOnlyOptionWithout",
                 {"--reveal="},
                 "! option '--reveal' doesn't allow an argument"},
        ReadCase{"MissingValueOfALetter", {"p", "-u"}, "[p] ! option -u needs a value"},
        ReadCase{"MissingValueOfALongName", {"--unit"}, "! option --unit needs a value"}),
    testsupport::NameFromWhat());

TEST(OptionReader, ReadingAfterAnErrorInsideALetterGroupStartsAfresh) {
    // getopt_long keeps its place in a letter group between calls; a reading that stopped
    // there must not go on with the old words.
    EXPECT_EQ(Events({"-sxr", "p"}), "-subfolders(-s) ! unknown option letter 'x' in '-sxr'");
    // The first reading stopped at x with the r of the same word still unread. A place kept from
    // there would show up here as something other than the plain -u.
    EXPECT_EQ(Events({"-u", "2"}), "-unit=2(-u)");
}

TEST(OptionReader, OptionsAfterWordsCountEvenWhenPosixOrderIsAskedFor) {
    ::setenv("POSIXLY_CORRECT", "1", 1);
    // With this variable set, getopt_long by itself would stop at the first word that is no
    // option, here "b", and "-r" would come out as a word. The result is stored so that the
    // variable can be removed again before the check.
    const std::string events = Events({"b", "-r", "a"});
    ::unsetenv("POSIXLY_CORRECT");
    EXPECT_EQ(events, "[b] -reverse(-r) [a]");
}

TEST(OptionReader, AnErrorFromTheCallerEndsTheReading) {
    std::vector<std::string> seen;
    // Index 0 is unit in kOptions, so the callback refuses "-u" with "-u not 9", and Read must
    // hand that text back unchanged.
    std::string error = OptionReader(kOptions).Read(
        {"a", "-u", "9", "b", "-r"},
        [&](std::size_t index, std::string_view spelled, const char* value) -> std::string {
            seen.push_back(kOptions[index].longName);
            return index == 0 ? std::string(spelled) + " not " + value : std::string();
        },
        [&](const std::string& word) { seen.push_back(word); });
    EXPECT_EQ(error, "-u not 9");
    // "a" came before the refusal and stays. "9" is missing because it was the value of -u, and
    // "b" and "-r" because nothing is handed over after the refusal.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "unit"}));
}

}  // namespace
