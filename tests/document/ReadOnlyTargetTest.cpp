#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "document/DocTestSupport.h"
#include "document/QuenlarkDoc.h"
#include "platform/IniProfile.h"
#include "platform/MemoryProfile.h"
#include "support/AsNobody.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"

using docsupport::FakeRows;

namespace {

const std::string kOld = "[Frame Section]\r\nWidth=640\r\n[Folder Section]\r\nSaikin00=/a\r\n";

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

enum class Save { SettingsAtExit, ResultsSaveAs };

struct ReadOnlyCase {
    const char* what;
    bool asNobody;  // run by the user nobody, else by root
    mode_t mode;    // of the root-owned file, in a folder anyone may write (0777, not sticky)
    Save save;
};

void PrintTo(const ReadOnlyCase& c, std::ostream* out) {
    *out << c.what;
}

// The save the case names, on the real disk. 0 when it failed and said why the way the
// program tells its user: the profile knows at once that its file will not be written, and
// the results save reports the file as read-only.
int RunSave(const ReadOnlyCase& c, const std::string& path) {
    if (c.save == Save::SettingsAtExit) {
        IniProfile profile(path);
        if (!profile.Unwritable()) return 1;
        {
            CQuenlarkDoc doc(profile, 1024);
            doc.SizeUnit = kUnitGigabytes;
            doc.AddRecentFolder("/counted");
        }
        return profile.GetProfileInt("Quenlark Section", "SizeUnit", 0) == 4 ? 0 : 2;
    }
    MemoryProfile settings;
    CQuenlarkDoc doc(settings, 1024);
    const WriteFailure failure = doc.SaveResults(path, FakeRows({0, 1, 2}, {}));
    return failure.kind == WriteFailure::Kind::ReadOnly ? 0 : 3;
}

class ReadOnlyTargetTest : public testing::TestWithParam<ReadOnlyCase> {};

TEST_P(ReadOnlyTargetTest, IsLeftAsItWasAndTheSaveSaysItFailed) {
    const ReadOnlyCase& c = GetParam();
    if (::geteuid() != 0) GTEST_SKIP() << "the file must belong to root";
    TempFolder dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    const std::string path = dir / "Quenlark.ini";
    std::ofstream(path, std::ios::binary) << kOld;
    ASSERT_EQ(::chown(path.c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    const int status = c.asNobody ? AsNobody([&] { return RunSave(c, path); }) : RunSave(c, path);
    EXPECT_EQ(status, 0) << "1: not known as unwritable, 2: settings lost from memory, "
                            "3: not reported as read-only";
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, 0u);
    EXPECT_EQ(ReadAll(path), kOld);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadOnlyTargetTest,
    testing::Values(
        ReadOnlyCase{"RootExitWithA0444SettingsFile", false, 0444, Save::SettingsAtExit},
        ReadOnlyCase{"RootSaveAsOverA0444File", false, 0444, Save::ResultsSaveAs},
        ReadOnlyCase{"NobodyExitWithRootsA0444SettingsFile", true, 0444, Save::SettingsAtExit},
        ReadOnlyCase{"NobodySaveAsOverRootsA0444File", true, 0444, Save::ResultsSaveAs},
        ReadOnlyCase{"NobodyExitWithRootsA0644SettingsFile", true, 0644, Save::SettingsAtExit},
        ReadOnlyCase{"NobodySaveAsOverRootsA0644File", true, 0644, Save::ResultsSaveAs}),
    testsupport::NameFromWhat());

// A file anyone may write, in a folder only root may write: the rename that replaces it needs
// the folder, so this user can write neither the settings nor the results there.
TEST(ClosedFolderTargetTest, IsKnownBeforehandForTheSettingsAndForCtrlS) {
    if (::geteuid() != 0) GTEST_SKIP() << "the folder must belong to root";
    TempFolder dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string settings = dir / "Quenlark.ini";
    const std::string results = dir / "results.txt";
    for (const std::string& path : {settings, results}) {
        std::ofstream(path, std::ios::binary) << kOld;
        ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    }

    const int status = AsNobody([&] {
        if (!IniProfile(settings).Unwritable()) return 1;
        if (!IniProfile(dir / "Missing.ini").Unwritable()) return 2;
        MemoryProfile memory;
        CQuenlarkDoc doc(memory, 1024);
        return doc.CanSaveAgain(results) ? 3 : 0;
    });
    EXPECT_EQ(status, 0) << "1: the settings file not known as unwritable, 2: nor a new one, "
                            "3: Ctrl+S would not ask again";
    EXPECT_EQ(ReadAll(settings), kOld);
    EXPECT_EQ(ReadAll(results), kOld);
}

}  // namespace
