/*
 * Checks how the twelve general settings are read, corrected and saved, without a file. A document
 * on a MemoryProfile loads and corrects its settings when built and saves them uncorrected when
 * destroyed. To compare settings, Stored saves them through a RecordingProfile and turns the log
 * into a map of key to text, while DefaultsWith builds the expected map from the defaults and a
 * few changes. Tests of the order of calls read such a log directly; whether a check stands inside
 * the document's block or after it decides if it sees the save.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "document/DocTestSupport.h"
#include "document/QuenlarkDoc.h"
#include "platform/MemoryProfile.h"
#include "support/CaseName.h"

using docsupport::RecordingProfile;

namespace {

constexpr int kScreen = 1024;

// Every general setting as the file holds it once saved: key to value.
std::map<std::string, std::string> Stored(const Settings& settings) {
    MemoryProfile inner;
    RecordingProfile profile(inner);
    settings.Save(profile, CQuenlarkDoc::kSettingsSection);
    const std::string prefix = "put " + std::string(CQuenlarkDoc::kSettingsSection) + "/";
    std::map<std::string, std::string> values;
    for (const std::string& line : profile.log) {
        // With position 0, rfind can match at the start alone, so this passes over lines of other
        // calls or sections.
        if (line.rfind(prefix, 0) != 0) continue;
        const std::size_t equals = line.find('=');
        // The first equals sign ends the key: "put Quenlark Section/SizeUnit=2" gives SizeUnit and
        // 2.
        values[line.substr(prefix.size(), equals - prefix.size())] = line.substr(equals + 1);
    }
    return values;
}

using Changes = std::vector<std::pair<std::string, std::string>>;

// Every setting at its default but those changed, as stored.
std::map<std::string, std::string> DefaultsWith(const Changes& changed) {
    std::map<std::string, std::string> values = Stored(Settings());
    for (const auto& [key, value] : changed) {
        // A misspelled key would otherwise be added and show up just as a map mismatch.
        // ASSERT_TRUE cannot stand here, since it returns without a value and this function
        // returns a map.
        EXPECT_TRUE(values.count(key)) << key << " is no key of the settings";
        values[key] = value;
    }
    return values;
}

// One row of the load table: the file's lines, the screen width that caps the columns, and the
// outcome as text in the form Save writes, so a stored CtlOrder=7 is listed as 1.
struct LoadCase {
    const char* what;
    const char* lines;  // the lines of "Quenlark Section"
    int screen;
    Changes changed;  // the settings that differ from their defaults once loaded
};

class SettingsLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(SettingsLoad, CorrectsEachValue) {
    const LoadCase& c = GetParam();
    MemoryProfile profile(std::string("[Quenlark Section]\r\n") + c.lines);
    CQuenlarkDoc doc(profile, c.screen);
    // The whole map is compared, so a correction that also alters a neighbouring setting fails the
    // case.
    EXPECT_EQ(Stored(doc), DefaultsWith(c.changed));
}

// Two kinds of correction occur. A width is pulled to the nearer bound, 16 or the screen, and a
// SaikinMax above 16 becomes 16; a negative SaikinMax and a SizeUnit, CtlColumn or MaidoClear out
// of range go back to the default. The column order must hold 0, 1 and 2 once each, with defaults
// standing in for missing keys, or all three entries are reset: 0, 5, 1 becomes 0, 1, 2. The flags
// CtlOrder and SearchSubF take a non-zero number as 1.
const LoadCase kLoadCases[] = {
    {"NoKeys", "", kScreen, {}},
    {"AllInRange",
     "SaikinMax=16\r\nSizeUnit=4\r\nCtlOrder=1\r\nCtlColumn=2\r\n"
     "CtlColWidth00=16\r\nCtlColWidth01=1024\r\nCtlColWidth02=300\r\n"
     "CtlColIndex00=2\r\nCtlColIndex01=0\r\nCtlColIndex02=1\r\nMaidoClear=2\r\nSearchSubF=0\r\n",
     kScreen,
     {{"SaikinMax", "16"},
      {"SizeUnit", "4"},
      {"CtlOrder", "1"},
      {"CtlColumn", "2"},
      {"CtlColWidth00", "16"},
      {"CtlColWidth01", "1024"},
      {"CtlColWidth02", "300"},
      {"CtlColIndex00", "2"},
      {"CtlColIndex01", "0"},
      {"CtlColIndex02", "1"},
      {"MaidoClear", "2"},
      {"SearchSubF", "0"}}},
    {"SaikinMaxNegative", "SaikinMax=-3\r\n", kScreen, {}},
    {"SaikinMaxMinusOne", "SaikinMax=-1\r\n", kScreen, {}},
    {"SaikinMaxAbove", "SaikinMax=40\r\n", kScreen, {{"SaikinMax", "16"}}},
    {"SaikinMaxSeventeen", "SaikinMax=17\r\n", kScreen, {{"SaikinMax", "16"}}},
    {"SaikinMaxZero", "SaikinMax=0\r\n", kScreen, {{"SaikinMax", "0"}}},
    {"SizeUnitAbove", "SizeUnit=5\r\n", kScreen, {}},
    {"SizeUnitNegative", "SizeUnit=-1\r\n", kScreen, {}},
    {"SizeUnitZero", "SizeUnit=0\r\n", kScreen, {{"SizeUnit", "0"}}},
    {"CtlOrderAnyNonZero", "CtlOrder=7\r\n", kScreen, {{"CtlOrder", "1"}}},
    {"CtlOrderNegative", "CtlOrder=-2\r\n", kScreen, {{"CtlOrder", "1"}}},
    {"CtlColumnAbove", "CtlColumn=3\r\n", kScreen, {}},
    {"CtlColumnNegative", "CtlColumn=-1\r\n", kScreen, {}},
    {"WidthZero", "CtlColWidth01=0\r\n", kScreen, {{"CtlColWidth01", "16"}}},
    {"WidthFifteenAndNegative",
     "CtlColWidth00=15\r\nCtlColWidth02=-5\r\n",
     kScreen,
     {{"CtlColWidth00", "16"}, {"CtlColWidth02", "16"}}},
    {"WidthAboveScreen",
     "CtlColWidth00=1025\r\nCtlColWidth02=99999\r\n",
     kScreen,
     {{"CtlColWidth00", "1024"}, {"CtlColWidth02", "1024"}}},
    // The floor comes first, so a screen narrower than 16 pixels wins.
    {"ScreenNarrowerThanFloor",
     "CtlColWidth01=0\r\n",
     10,
     {{"CtlColWidth00", "10"}, {"CtlColWidth01", "10"}, {"CtlColWidth02", "10"}}},
    {"OrderSwappedStays",
     "CtlColIndex00=1\r\nCtlColIndex01=0\r\nCtlColIndex02=2\r\n",
     kScreen,
     {{"CtlColIndex00", "1"}, {"CtlColIndex01", "0"}}},
    {"OrderFirstTwoOnly",
     "CtlColIndex00=1\r\nCtlColIndex01=0\r\n",
     kScreen,
     {{"CtlColIndex00", "1"}, {"CtlColIndex01", "0"}}},
    {"OrderRepeated", "CtlColIndex00=2\r\nCtlColIndex01=2\r\nCtlColIndex02=0\r\n", kScreen, {}},
    {"OrderOutOfRange", "CtlColIndex00=0\r\nCtlColIndex01=5\r\nCtlColIndex02=1\r\n", kScreen, {}},
    {"OrderNegative", "CtlColIndex00=-1\r\n", kScreen, {}},
    // 2 with the defaults 1 and 2 after it repeats 2.
    {"OrderFirstOnlyRepeatsDefault", "CtlColIndex00=2\r\n", kScreen, {}},
    {"OrderLastRepeatsFirst",
     "CtlColIndex00=1\r\nCtlColIndex01=2\r\nCtlColIndex02=1\r\n",
     kScreen,
     {}},
    {"MaidoClearAbove", "MaidoClear=3\r\n", kScreen, {}},
    {"MaidoClearNegative", "MaidoClear=-1\r\n", kScreen, {}},
    {"MaidoClearAsk", "MaidoClear=2\r\n", kScreen, {{"MaidoClear", "2"}}},
    {"SearchSubFOff", "SearchSubF=0\r\n", kScreen, {{"SearchSubF", "0"}}},
    {"SearchSubFAnyNonZero", "SearchSubF=9\r\n", kScreen, {}},
};

INSTANTIATE_TEST_SUITE_P(Table, SettingsLoad, testing::ValuesIn(kLoadCases),
                         testsupport::NameFromWhat());

// The one place the defaults are written out: every other test compares against them.
TEST(Settings, TheDefaultsOfAFirstStart) {
    const std::map<std::string, std::string> expected = {
        {"SaikinMax", "8"},      {"SizeUnit", "2"},       {"CtlOrder", "0"},
        {"CtlColumn", "0"},      {"CtlColWidth00", "72"}, {"CtlColWidth01", "48"},
        {"CtlColWidth02", "72"}, {"CtlColIndex00", "0"},  {"CtlColIndex01", "1"},
        {"CtlColIndex02", "2"},  {"MaidoClear", "0"},     {"SearchSubF", "1"},
    };
    EXPECT_EQ(Stored(Settings()), expected);
    MemoryProfile empty;
    // A profile without any section must load to the same values as Settings built directly, so
    // the fallbacks used on loading and the initial values cannot drift apart.
    EXPECT_EQ(Stored(CQuenlarkDoc(empty, kScreen)), expected);
}

TEST(Settings, NamesInOtherLetterCaseAreFound) {
    MemoryProfile profile(
        "[quenlark SECTION]\r\nsaikinmax=3\r\nSIZEUNIT=0\r\nctlcolindex00=2\r\n"
        "CTLCOLINDEX01=1\r\nCtlColIndex02=0\r\n");
    CQuenlarkDoc doc(profile, kScreen);
    // Stored writes the settings into a fresh profile, so the keys come out in Save's own spelling
    // whatever the file used.
    EXPECT_EQ(Stored(doc), DefaultsWith({{"SaikinMax", "3"},
                                         {"SizeUnit", "0"},
                                         {"CtlColIndex00", "2"},
                                         {"CtlColIndex01", "1"},
                                         {"CtlColIndex02", "0"}}));
}

TEST(Settings, ReadsKeysInOrderAndStopsTheOrderArrayAtTheFirstBadEntry) {
    MemoryProfile inner("[Quenlark Section]\r\nCtlColIndex00=0\r\nCtlColIndex01=5\r\n");
    RecordingProfile profile(inner);
    {
        CQuenlarkDoc doc(profile, kScreen);
        // CtlColIndex02 is not asked for: 5 is no column, so the order is reset whatever follows.
        // The folder list is read after all settings, and with no folder stored its first key is
        // asked for twice.
        const std::vector<std::string> expected = {
            "int Quenlark Section/SaikinMax",     "int Quenlark Section/SizeUnit",
            "int Quenlark Section/CtlOrder",      "int Quenlark Section/CtlColumn",
            "int Quenlark Section/CtlColWidth00", "int Quenlark Section/CtlColWidth01",
            "int Quenlark Section/CtlColWidth02", "int Quenlark Section/CtlColIndex00",
            "int Quenlark Section/CtlColIndex01", "int Quenlark Section/MaidoClear",
            "int Quenlark Section/SearchSubF",    "str Folder Section/Saikin00",
            "str Folder Section/Saikin00",
        };
        // Checked inside the block, because the document's destructor adds its own writes to the
        // log.
        EXPECT_EQ(profile.log, expected);
        profile.log.clear();
    }
}

TEST(Settings, DestructionWritesEveryKeyInOrderThenTheFolders) {
    MemoryProfile inner("[Quenlark Section]\r\nCtlOrder=7\r\n");
    RecordingProfile profile(inner);
    {
        CQuenlarkDoc doc(profile, kScreen);
        doc.AddRecentFolder("/old");
        doc.AddRecentFolder("/new");
        doc.CtlColWidth[1] = 0;  // a column dragged to nothing
        // Drops the reads made while loading and leaves the log to the destructor.
        profile.log.clear();
    }
    // The width goes out as 0 because corrections belong to loading, while the stored CtlOrder=7
    // was already turned into 1 on the way in. The folder section is deleted before its keys are
    // put, so a list that has grown shorter leaves no old numbers behind. The begin and end lines
    // hold all writes together, which lets a file profile save them in one go.
    const std::vector<std::string> expected = {
        "begin",
        "put Quenlark Section/SaikinMax=8",
        "put Quenlark Section/SizeUnit=2",
        "put Quenlark Section/CtlOrder=1",
        "put Quenlark Section/CtlColumn=0",
        "put Quenlark Section/CtlColWidth00=72",
        "put Quenlark Section/CtlColIndex00=0",
        "put Quenlark Section/CtlColWidth01=0",
        "put Quenlark Section/CtlColIndex01=1",
        "put Quenlark Section/CtlColWidth02=72",
        "put Quenlark Section/CtlColIndex02=2",
        "put Quenlark Section/MaidoClear=0",
        "put Quenlark Section/SearchSubF=1",
        "del Folder Section",
        "put Folder Section/Saikin00=/old",
        "put Folder Section/Saikin01=/new",
        "end",
    };
    EXPECT_EQ(profile.log, expected);
}

TEST(Settings, SavedValuesReadBackCorrectedOnce) {
    MemoryProfile profile;
    {
        CQuenlarkDoc doc(profile, kScreen);
        doc.SaikinMax = 3;
        doc.SizeUnit = kUnitAutomatic;
        doc.CtlOrder = true;
        doc.CtlColumn = 2;
        doc.CtlColWidth[0] = 100;
        doc.CtlColWidth[1] = 0;  // written as 0, read back as the floor
        // Wider than the screen, so it comes back as 1024.
        doc.CtlColWidth[2] = 2000;
        doc.CtlColIndex[0] = 2;
        doc.CtlColIndex[1] = 0;
        doc.CtlColIndex[2] = 1;
        doc.MaidoClear = 1;
        doc.SearchSubF = false;
    }
    // The text "missing" is what an absent key would give, so this shows a stored 0 and not a
    // default.
    EXPECT_EQ(profile.GetProfileString("Quenlark Section", "CtlColWidth01", "missing"), "0");
    CQuenlarkDoc again(profile, kScreen);
    EXPECT_EQ(Stored(again), DefaultsWith({{"SaikinMax", "3"},
                                           {"SizeUnit", "0"},
                                           {"CtlOrder", "1"},
                                           {"CtlColumn", "2"},
                                           {"CtlColWidth00", "100"},
                                           {"CtlColWidth01", "16"},
                                           {"CtlColWidth02", "1024"},
                                           {"CtlColIndex00", "2"},
                                           {"CtlColIndex01", "0"},
                                           {"CtlColIndex02", "1"},
                                           {"MaidoClear", "1"},
                                           {"SearchSubF", "0"}}));
}

TEST(Settings, FirstExitWritesAllTwelveKeysIntoAnEmptyFile) {
    MemoryProfile profile;
    { CQuenlarkDoc doc(profile, kScreen); }
    for (const char* key : {"SaikinMax", "SizeUnit", "CtlOrder", "CtlColumn", "CtlColWidth00",
                            "CtlColWidth01", "CtlColWidth02", "CtlColIndex00", "CtlColIndex01",
                            "CtlColIndex02", "MaidoClear", "SearchSubF"})
        EXPECT_NE(profile.GetProfileString("Quenlark Section", key, "missing"), "missing") << key;
    // Nothing was changed in the first document, yet its end stored the defaults; loading them
    // again must not correct any of them.
    CQuenlarkDoc again(profile, kScreen);
    EXPECT_EQ(Stored(again), Stored(Settings()));
}

}  // namespace
