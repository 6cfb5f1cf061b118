// The window's --help and --version: found among the words as GNU tools find them, answered in
// the desktop's language, and by the real program in a terminal with no display at all.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <string>
#include <vector>

#include "app/InfoOptions.h"
#include "support/CaseName.h"
#include "support/TranslatedLanguages.h"
#include "support/UiLanguageScope.h"

namespace {

struct FindCase {
    std::string what;
    std::vector<std::string> args;
    InfoOptions::Request expected;
};

class InfoOptionsFind : public testing::TestWithParam<FindCase> {};

TEST_P(InfoOptionsFind, TakesTheWordsBeforeTheEndOfOptions) {
    EXPECT_EQ(InfoOptions::Find(GetParam().args), GetParam().expected);
}

using R = InfoOptions::Request;
INSTANTIATE_TEST_SUITE_P(
    Words, InfoOptionsFind,
    testing::Values(
        FindCase{"nothing", {}, R::kNone}, FindCase{"paths only", {"/tmp", "a"}, R::kNone},
        FindCase{"help", {"--help"}, R::kHelp},
        FindCase{"short help after a path", {"/tmp", "-h"}, R::kHelp},
        FindCase{"version", {"--version"}, R::kVersion},
        FindCase{"help wins over an earlier version", {"--version", "--help"}, R::kHelp},
        FindCase{"after the end of options a path", {"--", "--help"}, R::kNone},
        FindCase{"version before the end of options", {"--version", "--", "-h"}, R::kVersion},
        FindCase{"a longer word is no option", {"--helpful", "--versions"}, R::kNone}),
    testsupport::NameFromWhat());

struct ProgramRun {
    int status;
    QString out, err;
};

// Runs the real program in a session with no window system at all: no display, no Wayland,
// no Qt platform chosen, only the language variables given.
ProgramRun RunWithoutDisplay(const QStringList& args, const QString& language,
                             const QString& outputFile = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE", "LC_ALL",
                             "LC_MESSAGES", "LANG"})
        env.remove(QString::fromLatin1(name));
    if (!language.isEmpty()) env.insert(QStringLiteral("LANGUAGE"), language);
    QProcess program;
    program.setProcessEnvironment(env);
    if (!outputFile.isEmpty()) program.setStandardOutputFile(outputFile);
    program.start(QStringLiteral(QUENLARK_EXE), args);
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished();
        return {-2, {}, QStringLiteral("did not end")};
    }
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromUtf8(program.readAllStandardOutput()),
            QString::fromUtf8(program.readAllStandardError())};
}

// The columns a terminal gives text: two for each wide East Asian character (CJK, kana,
// Hangul, full-width forms), one for any other.
int TerminalColumns(const QString& line) {
    int columns = 0;
    for (QChar c : line) {
        const char16_t u = c.unicode();
        const bool wide = (u >= 0x1100 && u <= 0x115f) || (u >= 0x2e80 && u <= 0xa4cf) ||
                          (u >= 0xac00 && u <= 0xd7a3) || (u >= 0xf900 && u <= 0xfaff) ||
                          (u >= 0xfe30 && u <= 0xfe4f) || (u >= 0xff00 && u <= 0xff60) ||
                          (u >= 0xffe0 && u <= 0xffe6);
        columns += wide ? 2 : 1;
    }
    return columns;
}

struct HelpCase {
    std::string what;
    QString language;  // LANGUAGE; empty: none set
    QString firstLine;
};

class WindowHelp : public testing::TestWithParam<HelpCase> {};

TEST_P(WindowHelp, PrintsInTheDesktopsLanguageWithoutADisplay) {
    const HelpCase& c = GetParam();
    const ProgramRun r = RunWithoutDisplay({QStringLiteral("--help")}, c.language);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    EXPECT_EQ(r.out.section(QLatin1Char('\n'), 0, 0), c.firstLine);
    // The same text the window's translation gives, whole.
    UiLanguageScope scope(c.language.isEmpty() ? std::map<std::string, std::string>{}
                                               : std::map<std::string, std::string>{
                                                     {"LANGUAGE", c.language.toStdString()}});
    EXPECT_EQ(r.out, InfoOptions::Usage());
    EXPECT_TRUE(r.out.contains(QLatin1String("--version")));
    // Every line fits the 80 columns of a terminal, as a command's help does.
    for (const QString& line : r.out.split(QLatin1Char('\n')))
        EXPECT_LE(TerminalColumns(line), 80) << line.toStdString();
    if (!scope.Language().translation.empty()) {
        EXPECT_FALSE(LeftInAnotherLanguage(scope.Language(), r.out)) << r.out.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, WindowHelp,
    testing::Values(HelpCase{"no language set",
                             {},
                             QStringLiteral("使い方: quenlark [Qtのオプション]... [パス]...")},
                    HelpCase{"English", QStringLiteral("en"),
                             QStringLiteral("usage: quenlark [QT-OPTION]... [PATH]...")},
                    HelpCase{"a language without a translation", QStringLiteral("de"),
                             QStringLiteral("usage: quenlark [QT-OPTION]... [PATH]...")},
                    HelpCase{"Simplified Chinese", QStringLiteral("zh_CN"),
                             QStringLiteral("用法: quenlark [Qt选项]... [路径]...")}),
    testsupport::NameFromWhat());

TEST(WindowVersion, PrintsTheVersionWithoutADisplay) {
    for (const testsupport::LanguageRow& row : testsupport::EveryLanguage()) {
        SCOPED_TRACE(row.what);
        // The language of record is the one of a desktop that asks for none.
        const QString language = row.language == &RecordLanguage()
                                     ? QString()
                                     : QString::fromStdString(std::string(row.language->code));
        const ProgramRun r =
            RunWithoutDisplay({QStringLiteral("/tmp"), QStringLiteral("--version")}, language);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, QStringLiteral("quenlark " QUENLARK_VERSION "\n"));
        EXPECT_EQ(r.err, QString());
    }
}

#ifndef _WIN32
// Output that cannot be written is a failure, as for the counter, not a silent success.
TEST(WindowHelpOutput, FailsWhenTheOutputCannotBeWritten) {
    const ProgramRun r = RunWithoutDisplay({QStringLiteral("--help")}, QStringLiteral("en"),
                                           QStringLiteral("/dev/full"));
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.startsWith(QLatin1String("quenlark: cannot write the output: ")))
        << r.err.toStdString();
}
#endif

}  // namespace
