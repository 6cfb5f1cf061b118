/*
 * Checks which settings file path is chosen for a given executable path, environment and set of
 * folders. The rule tests run on a fake system that answers from maps and sets, so the POSIX and
 * the Windows rule are both tried without touching the disk or the process's own environment. Each
 * table case is copied into a fresh fake, one of the two rules is called, and the path it returns
 * is compared as plain text. The closing tests ask the real system instead; one of them changes
 * QUENLARK_INI for the whole process and has to put it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "platform/SettingsLocation.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"

namespace {

// A system whose environment, writable folders and existing files the test decides.
class FakeSystem : public SettingsLocation {
  public:
    // A missing key stands for an unset variable, a key with an empty value for one that is set
    // but empty; the cases need both.
    std::map<std::string, std::string> env;
    // Folders are matched as exact text: "/opt/q" covers neither "/opt/q/" nor a folder below it.
    std::set<std::string> writable;
    // Full file paths. A file listed here does not make its folder writable, which is how a
    // read-only folder that already holds a settings file is set up.
    std::set<std::string> existing;
    // Empty unless a test sets it, so in the table cases a missing HOME means that no home is
    // known at all.
    std::optional<std::string> accountHome;

    std::optional<std::string> AccountHome() const override { return accountHome; }
    // Returns nullopt only for an absent key; an empty value is passed on, so treating it as unset
    // is left to the rule under test.
    std::optional<std::string> Environment(const std::string& name) const override {
        auto it = env.find(name);
        if (it == env.end()) return std::nullopt;
        return it->second;
    }
    bool CanWriteFolder(const std::string& folder) const override {
        return writable.count(folder) != 0;
    }
    bool Exists(const std::string& path) const override { return existing.count(path) != 0; }
};

// One row of a rule table, shared by the POSIX and the Windows tests. The rows are filled by
// position, and writable and existing have the same type, so swapping the two still compiles and
// quietly tests something else.
struct LocationCase {
    // Serves as the failure message and as the source of the test's name. gtest needs the names
    // within one suite to be distinct, so two rows should not share a text.
    const char* what;
    // Full path of the program, file name included; the empty string means that the path could not
    // be found out.
    std::string exe;
    std::map<std::string, std::string> env;
    std::set<std::string> writable;
    std::set<std::string> existing;
    // Compared character by character, so separators and letter case count.
    std::string expected;
};

// Holds no state: each case builds its own FakeSystem, so nothing leaks from one row into the
// next.
class SettingsLocationTest : public testing::TestWithParam<LocationCase> {};

TEST_P(SettingsLocationTest, FollowsTheRule) {
    const LocationCase& c = GetParam();
    FakeSystem system;
    system.env = c.env;
    system.writable = c.writable;
    system.existing = c.existing;
    // The account's home is left unset here, which is why the row with an empty environment has to
    // end beside the executable although nothing there is writable.
    EXPECT_EQ(system.PosixFilePath(c.exe), c.expected) << c.what;
}

// The plain environment for rows that are about folders: HOME is set, while QUENLARK_INI and
// XDG_CONFIG_HOME are not.
const std::map<std::string, std::string> kHome = {{"HOME", "/home/u"}};

// Several rows differ from a neighbour in one point only. "/usr/bin" is passed over even when it
// is writable and holds a file, while "/usrdata/q" is used, so the comparison with /usr must end
// at a path separator. "/cfg/" gives "/cfg/quenlark/Quenlark.ini" with a single slash, and the
// relative "cfg" falls back to HOME. With an unknown executable "." is listed as writable, which
// shows that an empty path must not be taken for the current folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLocationTest,
    testing::Values(
        LocationCase{"QUENLARK_INI wins",
                     "/opt/q/quenlark",
                     {{"QUENLARK_INI", "/tmp/t.ini"}, {"HOME", "/home/u"}},
                     {"/opt/q"},
                     {},
                     "/tmp/t.ini"},
        LocationCase{"an empty QUENLARK_INI is not set",
                     "/opt/q/quenlark",
                     {{"QUENLARK_INI", ""}},
                     {"/opt/q"},
                     {},
                     "/opt/q/Quenlark.ini"},
        LocationCase{"beside the executable",
                     "/opt/q/quenlark",
                     kHome,
                     {"/opt/q"},
                     {},
                     "/opt/q/Quenlark.ini"},
        LocationCase{"a file already beside a read-only executable",
                     "/opt/q/quenlark",
                     kHome,
                     {},
                     {"/opt/q/Quenlark.ini"},
                     "/opt/q/Quenlark.ini"},
        // Root may write /usr/bin, but an installed program leaves the package's folders alone.
        LocationCase{"installed and run by root",
                     "/usr/bin/quenlark",
                     {{"HOME", "/root"}},
                     {"/usr/bin"},
                     {},
                     "/root/.config/quenlark/Quenlark.ini"},
        LocationCase{"installed below /usr/local",
                     "/usr/local/bin/quenlark",
                     {{"HOME", "/root"}, {"XDG_CONFIG_HOME", "/root/cfg"}},
                     {"/usr/local/bin"},
                     {},
                     "/root/cfg/quenlark/Quenlark.ini"},
        LocationCase{"a file left in /usr/bin by an earlier version is not used",
                     "/usr/bin/quenlark",
                     kHome,
                     {"/usr/bin"},
                     {"/usr/bin/Quenlark.ini"},
                     "/home/u/.config/quenlark/Quenlark.ini"},
        LocationCase{"a folder whose name only begins like /usr is no installed place",
                     "/usrdata/q/quenlark",
                     kHome,
                     {"/usrdata/q"},
                     {},
                     "/usrdata/q/Quenlark.ini"},
        LocationCase{"read-only folder without a file",
                     "/usr/bin/quenlark",
                     kHome,
                     {},
                     {},
                     "/home/u/.config/quenlark/Quenlark.ini"},
        LocationCase{"XDG_CONFIG_HOME",
                     "/usr/bin/quenlark",
                     {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/cfg/"}},
                     {},
                     {},
                     "/cfg/quenlark/Quenlark.ini"},
        LocationCase{"an empty XDG_CONFIG_HOME is not set",
                     "/usr/bin/quenlark",
                     {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", ""}},
                     {},
                     {},
                     "/home/u/.config/quenlark/Quenlark.ini"},
        LocationCase{"a relative XDG_CONFIG_HOME is ignored",
                     "/usr/bin/quenlark",
                     {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "cfg"}},
                     {},
                     {},
                     "/home/u/.config/quenlark/Quenlark.ini"},
        LocationCase{
            "executable in the root folder", "/quenlark", kHome, {"/"}, {}, "/Quenlark.ini"},
        LocationCase{
            "executable not known", "", kHome, {"."}, {}, "/home/u/.config/quenlark/Quenlark.ini"},
        LocationCase{"no home either", "/opt/q/quenlark", {}, {}, {}, "/opt/q/Quenlark.ini"}),
    testsupport::NameFromWhat());

// The Windows rule: a portable copy keeps its settings beside it; an installed one, under
// Program Files, in the user's roaming application data.
class WindowsSettingsLocationTest : public testing::TestWithParam<LocationCase> {};

// Calls the Windows rule directly, whatever platform the test was built for; the fake supplies the
// Windows variables and the paths are only text.
TEST_P(WindowsSettingsLocationTest, FollowsTheRule) {
    const LocationCase& c = GetParam();
    FakeSystem system;
    system.env = c.env;
    system.writable = c.writable;
    system.existing = c.existing;
    EXPECT_EQ(system.WindowsFilePath(c.exe), c.expected) << c.what;
}

// APPDATA has no trailing backslash here; a separate row adds one to show that it is not doubled
// in the result.
const std::map<std::string, std::string> kWindows = {
    {"APPDATA", "C:\\Users\\u\\AppData\\Roaming"},
    {"ProgramFiles", "C:\\Program Files"},
    {"ProgramFiles(x86)", "C:\\Program Files (x86)"}};

// Returns a copy of kWindows with one variable changed. Indexing both adds and replaces:
// QUENLARK_INI becomes a fourth entry, while APPDATA takes the new value in place of the old one.
// An insert would leave the existing APPDATA untouched.
std::map<std::string, std::string> WindowsWith(std::string name, std::string value) {
    std::map<std::string, std::string> env = kWindows;
    env[std::move(name)] = std::move(value);
    return env;
}

// The installed row has a writable folder and a settings file in it and must still go to APPDATA,
// so being installed is stronger than both. Program Files is compared without regard to letter
// case, but as a whole folder name: "C:\Program Files Portable" counts as a portable place.
// Outside Program Files a read-only folder is used only if it already holds the file. Without
// APPDATA the path beside the executable is the last resort, even under Program Files.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsSettingsLocationTest,
    testing::Values(LocationCase{"portable copy keeps its settings beside it",
                                 "D:\\Tools\\Quenlark\\quenlark.exe",
                                 kWindows,
                                 {"D:\\Tools\\Quenlark"},
                                 {},
                                 "D:\\Tools\\Quenlark\\Quenlark.ini"},
                    LocationCase{"installed under Program Files",
                                 "C:\\Program Files\\Quenlark\\quenlark.exe",
                                 kWindows,
                                 {"C:\\Program Files\\Quenlark"},
                                 {"C:\\Program Files\\Quenlark\\Quenlark.ini"},
                                 "C:\\Users\\u\\AppData\\Roaming\\Quenlark\\Quenlark.ini"},
                    LocationCase{"Program Files in another letter case",
                                 "c:\\PROGRAM FILES\\Quenlark\\quenlark.exe",
                                 kWindows,
                                 {"c:\\PROGRAM FILES\\Quenlark"},
                                 {},
                                 "C:\\Users\\u\\AppData\\Roaming\\Quenlark\\Quenlark.ini"},
                    LocationCase{"the 32 bit Program Files",
                                 "C:\\Program Files (x86)\\Quenlark\\quenlark.exe",
                                 kWindows,
                                 {},
                                 {},
                                 "C:\\Users\\u\\AppData\\Roaming\\Quenlark\\Quenlark.ini"},
                    LocationCase{"a folder that only starts like Program Files",
                                 "C:\\Program Files Portable\\quenlark.exe",
                                 kWindows,
                                 {"C:\\Program Files Portable"},
                                 {},
                                 "C:\\Program Files Portable\\Quenlark.ini"},
                    LocationCase{"read-only folder without a file",
                                 "E:\\quenlark.exe",
                                 kWindows,
                                 {},
                                 {},
                                 "C:\\Users\\u\\AppData\\Roaming\\Quenlark\\Quenlark.ini"},
                    LocationCase{"read-only folder with a file",
                                 "E:\\q\\quenlark.exe",
                                 kWindows,
                                 {},
                                 {"E:\\q\\Quenlark.ini"},
                                 "E:\\q\\Quenlark.ini"},
                    LocationCase{"QUENLARK_INI wins over Program Files",
                                 "C:\\Program Files\\Quenlark\\quenlark.exe",
                                 WindowsWith("QUENLARK_INI", "D:\\mine.ini"),
                                 {},
                                 {},
                                 "D:\\mine.ini"},
                    LocationCase{"APPDATA with a trailing backslash",
                                 "C:\\Program Files\\Quenlark\\quenlark.exe",
                                 WindowsWith("APPDATA", "C:\\Roaming\\"),
                                 {},
                                 {},
                                 "C:\\Roaming\\Quenlark\\Quenlark.ini"},
                    LocationCase{"no APPDATA either",
                                 "C:\\Program Files\\Quenlark\\quenlark.exe",
                                 {{"ProgramFiles", "C:\\Program Files"}},
                                 {},
                                 {},
                                 "C:\\Program Files\\Quenlark\\Quenlark.ini"}),
    testsupport::NameFromWhat());

// Root's HOME may be unset (a service, a bare su): the user database still names root's home.
TEST(SettingsLocationTest, WithoutHomeTheAccountsHomeFolderHoldsTheSettings) {
    // The environment stays empty, so neither HOME nor XDG_CONFIG_HOME can supply the folder.
    FakeSystem system;
    // Writable on purpose: the result then comes from /usr/bin being an installed place and not
    // from a failed write check.
    system.writable = {"/usr/bin"};
    system.accountHome = "/root";
    EXPECT_EQ(system.PosixFilePath("/usr/bin/quenlark"), "/root/.config/quenlark/Quenlark.ini");
}

TEST(SettingsLocationSystemTest, KnowsTheAccountsHomeFolder) {
    const std::optional<std::string> home = SettingsLocation::System().AccountHome();
#ifdef _WIN32
    EXPECT_FALSE(home.has_value()) << "the Windows rule asks for APPDATA instead";
#else
    // Has to stop the test when there is no value, because the next line dereferences the
    // optional.
    ASSERT_TRUE(home.has_value());
    EXPECT_EQ(home->front(), '/');
#endif
}

TEST(SettingsLocationSystemTest, KnowsTheRunningExecutable) {
    std::string exe = ExecutablePath();
    // An empty path would make the two checks below fail as well and hide the real cause.
    ASSERT_FALSE(exe.empty());
    EXPECT_TRUE(std::filesystem::path(exe).is_absolute()) << exe;
    EXPECT_TRUE(std::filesystem::is_regular_file(exe)) << exe;
}

TEST(SettingsLocationSystemTest, ChecksTheRealSystem) {
    TempFolder dir;
    const SettingsLocation& system = SettingsLocation::System();
    EXPECT_TRUE(system.CanWriteFolder(dir.Path()));
    // The folder was never created, so a missing folder has to count as not writable.
    EXPECT_FALSE(system.CanWriteFolder(dir / "missing"));
    EXPECT_FALSE(system.Exists(dir / "Quenlark.ini"));
    // An empty file is enough, since only its existence is asked for. The check before this line
    // must come first to show that the answer changes with the disk.
    TempFolder::Write(dir / "Quenlark.ini", "");
    EXPECT_TRUE(system.Exists(dir / "Quenlark.ini"));

    const char* saved = std::getenv("QUENLARK_INI");
    // Copied before the variable is changed, because unsetenv and setenv may invalidate the text
    // that getenv returned. From here on the pointer itself is only compared with null.
    std::string old = saved ? saved : "";
    ::unsetenv("QUENLARK_INI");
    // With the variable unset the file belongs beside the executable. The executable itself is
    // never created; only its folder matters.
    EXPECT_EQ(SettingsFilePath(dir / "quenlark"), dir / "Quenlark.ini");
    ::setenv("QUENLARK_INI", "/elsewhere/q.ini", 1);
    // Same executable and same folder as before, so the variable alone accounts for the different
    // answer.
    EXPECT_EQ(SettingsFilePath(dir / "quenlark"), "/elsewhere/q.ini");

    // Tells a variable that was unset from one that was set but empty, which the copied string
    // alone cannot do. The checks above do not end the test on failure, so the old state is
    // restored even then.
    if (saved) {
        ::setenv("QUENLARK_INI", old.c_str(), 1);
    } else {
        ::unsetenv("QUENLARK_INI");
    }
}

}  // namespace
