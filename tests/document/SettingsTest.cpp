#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/DocTestSupport.h"
#include "document/QuenlarkDoc.h"
#include "platform/MemoryProfile.h"

using docsupport::RecordingProfile;

namespace {

constexpr int kScreen = 1024;

// The twelve settings in one line: SaikinMax SizeUnit CtlOrder CtlColumn widths order
// MaidoClear SearchSubF.
std::string Describe(const CQuenlarkDoc& d) {
    auto three = [](const int v[3]) {
        return std::to_string(v[0]) + "," + std::to_string(v[1]) + "," + std::to_string(v[2]);
    };
    return std::to_string(d.SaikinMax) + " " + std::to_string(d.SizeUnit) + " " +
           (d.CtlOrder ? "1" : "0") + " " + std::to_string(d.CtlColumn) + " " +
           three(d.CtlColWidth) + " " + three(d.CtlColIndex) + " " + std::to_string(d.MaidoClear) +
           " " + (d.SearchSubF ? "1" : "0");
}

const char* const kDefaults = "8 2 0 0 72,48,72 0,1,2 0 1";

struct LoadCase {
    const char* name;
    const char* lines;  // the lines of "Quenlark Section"
    int screen;
    const char* expected;
};

class SettingsLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(SettingsLoad, CorrectsEachValue) {
    const LoadCase& c = GetParam();
    MemoryProfile profile(std::string("[Quenlark Section]\r\n") + c.lines);
    CQuenlarkDoc doc(profile, c.screen);
    EXPECT_EQ(Describe(doc), c.expected);
}

const LoadCase kLoadCases[] = {
    {"NoKeys", "", kScreen, kDefaults},
    {"AllInRange",
     "SaikinMax=16\r\nSizeUnit=4\r\nCtlOrder=1\r\nCtlColumn=2\r\n"
     "CtlColWidth00=16\r\nCtlColWidth01=1024\r\nCtlColWidth02=300\r\n"
     "CtlColIndex00=2\r\nCtlColIndex01=0\r\nCtlColIndex02=1\r\nMaidoClear=2\r\nSearchSubF=0\r\n",
     kScreen, "16 4 1 2 16,1024,300 2,0,1 2 0"},
    {"SaikinMaxNegative", "SaikinMax=-3\r\n", kScreen, "8 2 0 0 72,48,72 0,1,2 0 1"},
    {"SaikinMaxMinusOne", "SaikinMax=-1\r\n", kScreen, "8 2 0 0 72,48,72 0,1,2 0 1"},
    {"SaikinMaxAbove", "SaikinMax=40\r\n", kScreen, "16 2 0 0 72,48,72 0,1,2 0 1"},
    {"SaikinMaxSeventeen", "SaikinMax=17\r\n", kScreen, "16 2 0 0 72,48,72 0,1,2 0 1"},
    {"SaikinMaxZero", "SaikinMax=0\r\n", kScreen, "0 2 0 0 72,48,72 0,1,2 0 1"},
    {"SizeUnitAbove", "SizeUnit=5\r\n", kScreen, kDefaults},
    {"SizeUnitNegative", "SizeUnit=-1\r\n", kScreen, kDefaults},
    {"SizeUnitZero", "SizeUnit=0\r\n", kScreen, "8 0 0 0 72,48,72 0,1,2 0 1"},
    {"CtlOrderAnyNonZero", "CtlOrder=7\r\n", kScreen, "8 2 1 0 72,48,72 0,1,2 0 1"},
    {"CtlOrderNegative", "CtlOrder=-2\r\n", kScreen, "8 2 1 0 72,48,72 0,1,2 0 1"},
    {"CtlColumnAbove", "CtlColumn=3\r\n", kScreen, kDefaults},
    {"CtlColumnNegative", "CtlColumn=-1\r\n", kScreen, kDefaults},
    {"WidthZero", "CtlColWidth01=0\r\n", kScreen, "8 2 0 0 72,16,72 0,1,2 0 1"},
    {"WidthFifteenAndNegative", "CtlColWidth00=15\r\nCtlColWidth02=-5\r\n", kScreen,
     "8 2 0 0 16,48,16 0,1,2 0 1"},
    {"WidthAboveScreen", "CtlColWidth00=1025\r\nCtlColWidth02=99999\r\n", kScreen,
     "8 2 0 0 1024,48,1024 0,1,2 0 1"},
    // The floor comes first, so a screen narrower than 16 pixels wins.
    {"ScreenNarrowerThanFloor", "CtlColWidth01=0\r\n", 10, "8 2 0 0 10,10,10 0,1,2 0 1"},
    {"OrderSwappedStays", "CtlColIndex00=1\r\nCtlColIndex01=0\r\nCtlColIndex02=2\r\n", kScreen,
     "8 2 0 0 72,48,72 1,0,2 0 1"},
    {"OrderFirstTwoOnly", "CtlColIndex00=1\r\nCtlColIndex01=0\r\n", kScreen,
     "8 2 0 0 72,48,72 1,0,2 0 1"},
    {"OrderRepeated", "CtlColIndex00=2\r\nCtlColIndex01=2\r\nCtlColIndex02=0\r\n", kScreen,
     kDefaults},
    {"OrderOutOfRange", "CtlColIndex00=0\r\nCtlColIndex01=5\r\nCtlColIndex02=1\r\n", kScreen,
     kDefaults},
    {"OrderNegative", "CtlColIndex00=-1\r\n", kScreen, kDefaults},
    // 2 with the defaults 1 and 2 after it repeats 2.
    {"OrderFirstOnlyRepeatsDefault", "CtlColIndex00=2\r\n", kScreen, kDefaults},
    {"OrderLastRepeatsFirst", "CtlColIndex00=1\r\nCtlColIndex01=2\r\nCtlColIndex02=1\r\n", kScreen,
     kDefaults},
    {"MaidoClearAbove", "MaidoClear=3\r\n", kScreen, kDefaults},
    {"MaidoClearNegative", "MaidoClear=-1\r\n", kScreen, kDefaults},
    {"MaidoClearAsk", "MaidoClear=2\r\n", kScreen, "8 2 0 0 72,48,72 0,1,2 2 1"},
    {"SearchSubFOff", "SearchSubF=0\r\n", kScreen, "8 2 0 0 72,48,72 0,1,2 0 0"},
    {"SearchSubFAnyNonZero", "SearchSubF=9\r\n", kScreen, kDefaults},
};

INSTANTIATE_TEST_SUITE_P(Table, SettingsLoad, testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Settings, NamesInOtherLetterCaseAreFound) {
    MemoryProfile profile(
        "[quenlark SECTION]\r\nsaikinmax=3\r\nSIZEUNIT=0\r\nctlcolindex00=2\r\n"
        "CTLCOLINDEX01=1\r\nCtlColIndex02=0\r\n");
    CQuenlarkDoc doc(profile, kScreen);
    EXPECT_EQ(Describe(doc), "3 0 0 0 72,48,72 2,1,0 0 1");
}

TEST(Settings, ReadsKeysInOrderAndStopsTheOrderArrayAtTheFirstBadEntry) {
    MemoryProfile inner("[Quenlark Section]\r\nCtlColIndex00=0\r\nCtlColIndex01=5\r\n");
    RecordingProfile profile(inner);
    {
        CQuenlarkDoc doc(profile, kScreen);
        const std::vector<std::string> expected = {
            "int Quenlark Section/SaikinMax",     "int Quenlark Section/SizeUnit",
            "int Quenlark Section/CtlOrder",      "int Quenlark Section/CtlColumn",
            "int Quenlark Section/CtlColWidth00", "int Quenlark Section/CtlColWidth01",
            "int Quenlark Section/CtlColWidth02", "int Quenlark Section/CtlColIndex00",
            "int Quenlark Section/CtlColIndex01", "int Quenlark Section/MaidoClear",
            "int Quenlark Section/SearchSubF",    "str Folder Section/Saikin00",
            "str Folder Section/Saikin00",
        };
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
        profile.log.clear();
    }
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
        doc.CtlColWidth[2] = 2000;
        doc.CtlColIndex[0] = 2;
        doc.CtlColIndex[1] = 0;
        doc.CtlColIndex[2] = 1;
        doc.MaidoClear = 1;
        doc.SearchSubF = false;
    }
    EXPECT_EQ(profile.GetProfileString("Quenlark Section", "CtlColWidth01", "missing"), "0");
    CQuenlarkDoc again(profile, kScreen);
    EXPECT_EQ(Describe(again), "3 0 1 2 100,16,1024 2,0,1 1 0");
}

TEST(Settings, FirstExitWritesAllTwelveKeysIntoAnEmptyFile) {
    MemoryProfile profile;
    { CQuenlarkDoc doc(profile, kScreen); }
    for (const char* key : {"SaikinMax", "SizeUnit", "CtlOrder", "CtlColumn", "CtlColWidth00",
                            "CtlColWidth01", "CtlColWidth02", "CtlColIndex00", "CtlColIndex01",
                            "CtlColIndex02", "MaidoClear", "SearchSubF"})
        EXPECT_NE(profile.GetProfileString("Quenlark Section", key, "missing"), "missing") << key;
    CQuenlarkDoc again(profile, kScreen);
    EXPECT_EQ(Describe(again), kDefaults);
}

}  // namespace
