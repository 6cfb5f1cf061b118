#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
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
    std::map<std::string, std::string> env;
    std::set<std::string> writable;
    std::set<std::string> existing;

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

struct LocationCase {
    const char* what;
    std::string exe;
    std::map<std::string, std::string> env;
    std::set<std::string> writable;
    std::set<std::string> existing;
    std::string expected;
};

class SettingsLocationTest : public testing::TestWithParam<LocationCase> {};

TEST_P(SettingsLocationTest, FollowsTheRule) {
    const LocationCase& c = GetParam();
    FakeSystem system;
    system.env = c.env;
    system.writable = c.writable;
    system.existing = c.existing;
    EXPECT_EQ(system.FilePath(c.exe), c.expected) << c.what;
}

const std::map<std::string, std::string> kHome = {{"HOME", "/home/u"}};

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
                     "/usr/bin/quenlark",
                     kHome,
                     {},
                     {"/usr/bin/Quenlark.ini"},
                     "/usr/bin/Quenlark.ini"},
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
        LocationCase{"no home either", "/usr/bin/quenlark", {}, {}, {}, "/usr/bin/Quenlark.ini"}),
    testsupport::NameFromWhat());

TEST(SettingsLocationSystemTest, KnowsTheRunningExecutable) {
    std::string exe = ExecutablePath();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe.front(), '/');
    EXPECT_EQ(::access(exe.c_str(), X_OK), 0);
}

TEST(SettingsLocationSystemTest, ChecksTheRealSystem) {
    TempFolder dir;
    const SettingsLocation& system = SettingsLocation::System();
    EXPECT_TRUE(system.CanWriteFolder(dir.Path()));
    EXPECT_FALSE(system.CanWriteFolder(dir / "missing"));
    EXPECT_FALSE(system.Exists(dir / "Quenlark.ini"));
    TempFolder::Write(dir / "Quenlark.ini", "");
    EXPECT_TRUE(system.Exists(dir / "Quenlark.ini"));

    const char* saved = std::getenv("QUENLARK_INI");
    std::string old = saved ? saved : "";
    ::unsetenv("QUENLARK_INI");
    EXPECT_EQ(SettingsFilePath(dir / "quenlark"), dir / "Quenlark.ini");
    ::setenv("QUENLARK_INI", "/elsewhere/q.ini", 1);
    EXPECT_EQ(SettingsFilePath(dir / "quenlark"), "/elsewhere/q.ini");
    if (saved) {
        ::setenv("QUENLARK_INI", old.c_str(), 1);
    } else {
        ::unsetenv("QUENLARK_INI");
    }
}

}  // namespace
