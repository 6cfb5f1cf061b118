/*
 * Checks what the end of a document does to the settings file, byte by byte. Each test puts a file
 * into a MemoryFileSystem, opens an IniProfile on it and runs a CQuenlarkDoc in an inner block.
 * The document loads its settings when built and saves them when the block ends, so the checks on
 * the file stand after that block. The file system's switches make reading or writing fail, and
 * its counters show how often the file was touched.
 */
#include <gtest/gtest.h>

#include <string>

#include "document/DocTestSupport.h"
#include "document/QuenlarkDoc.h"
#include "platform/IniProfile.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kScreen = 1024;
const std::string kPath = "/config/Quenlark.ini";

// What another owner and an earlier run left in the file.
const std::string kOtherOwners =
    "[Frame Section]\r\nWidth=640\r\n[Folder Section]\r\nSaikin00=/older\r\nSaikin01=/newer\r\n";

TEST(SettingsFile, AnExitWithAFileThatCannotBeReadLeavesItAsItWas) {
    MemoryFileSystem fs;
    fs.files[kPath] = kOtherOwners;
    fs.unreadable = true;
    IniProfile profile(kPath, fs);
    ASSERT_TRUE(profile.Unreadable());
    {
        CQuenlarkDoc doc(profile, kScreen);
        EXPECT_TRUE(doc.recentFolders.empty());
        doc.AddRecentFolder("/counted");
        doc.SizeUnit = kUnitMegabytes;
    }
    // A write here would put only this run's values where the unread sections stand, so the save
    // at the block's end must not reach the file at all.
    EXPECT_EQ(fs.writes, 0);
    EXPECT_EQ(fs.files[kPath], kOtherOwners);
    // The run kept what it would have saved.
    EXPECT_EQ(profile.GetProfileInt("Quenlark Section", "SizeUnit", 2), 3);
    // The list began empty because the file's two folders could not be read, so the new one is
    // numbered 00 and not 02.
    EXPECT_EQ(profile.GetProfileString("Folder Section", "Saikin00", "-"), "/counted");
}

TEST(SettingsFile, AnExitSavesBothSectionsInOneReadAndOneWrite) {
    MemoryFileSystem fs;
    fs.files[kPath] = kOtherOwners + "[Quenlark Section]\r\nSizeUnit=1\r\nFuture=yes\r\n";
    IniProfile profile(kPath, fs);
    {
        CQuenlarkDoc doc(profile, kScreen);
        doc.AddRecentFolder("/counted");
        doc.CtlColWidth[2] = 90;
        // The load has used the file already; zeroing the counters here leaves just the save at
        // the block's end to be counted.
        fs.reads = 0;
        fs.writes = 0;
    }
    EXPECT_EQ(fs.reads, 1);
    EXPECT_EQ(fs.writes, 1);
    // SizeUnit and the unknown key Future keep their places, and the missing keys follow them. The
    // folder section is deleted and written anew, so it moves from before Quenlark Section to the
    // end.
    EXPECT_EQ(fs.files[kPath],
              "[Frame Section]\r\nWidth=640\r\n"
              "[Quenlark Section]\r\nSizeUnit=1\r\nFuture=yes\r\nSaikinMax=8\r\nCtlOrder=0\r\n"
              "CtlColumn=0\r\nCtlColWidth00=72\r\nCtlColIndex00=0\r\nCtlColWidth01=48\r\n"
              "CtlColIndex01=1\r\nCtlColWidth02=90\r\nCtlColIndex02=2\r\nMaidoClear=0\r\n"
              "SearchSubF=1\r\n"
              "[Folder Section]\r\nSaikin00=/older\r\nSaikin01=/newer\r\nSaikin02=/counted\r\n");
}

TEST(SettingsFile, KeysAnotherInstanceSavedMeanwhileSurviveTheExit) {
    MemoryFileSystem fs;
    fs.files[kPath] = kOtherOwners;
    IniProfile mine(kPath, fs);
    {
        CQuenlarkDoc doc(mine, kScreen);
        doc.SizeUnit = kUnitGigabytes;
        // Meanwhile another instance saves its window and a setting of its own.
        IniProfile other(kPath, fs);
        ASSERT_TRUE(other.WriteProfileString("Frame Section", "Width", "800"));
        ASSERT_TRUE(other.WriteProfileString("Quenlark Section", "MaidoClear", "2"));
        ASSERT_TRUE(other.WriteProfileString("ExtMai Section", "Sort", "1"));
    }
    IniProfile after(kPath, fs);
    // The save brings in just the document's own sections, so the 800 written meanwhile is not
    // turned back into the 640 that the file held at the start.
    EXPECT_EQ(after.GetProfileInt("Frame Section", "Width", 0), 800);
    EXPECT_EQ(after.GetProfileInt("ExtMai Section", "Sort", 0), 1);
    EXPECT_EQ(after.GetProfileInt("Quenlark Section", "SizeUnit", 0), 4);
    // Of a key both wrote, the later exit wins.
    EXPECT_EQ(after.GetProfileInt("Quenlark Section", "MaidoClear", -1), 0);
}

TEST(SettingsFile, AFailedExitSaveIsOneAttemptAndLeavesTheFile) {
    MemoryFileSystem fs;
    fs.files[kPath] = kOtherOwners;
    IniProfile profile(kPath, fs);
    {
        CQuenlarkDoc doc(profile, kScreen);
        doc.SizeUnit = kUnitGigabytes;
        fs.full = true;
        fs.writes = 0;
    }
    EXPECT_EQ(fs.writes, 1);
    EXPECT_EQ(fs.files[kPath], kOtherOwners);
    EXPECT_NE(profile.LastError(), "");
    // The next save that succeeds brings the lost exit along.
    fs.full = false;
    ASSERT_TRUE(profile.WriteProfileString("Frame Section", "Width", "641"));
    // A fresh profile reads the file itself; the old one could answer from the values it kept in
    // memory.
    IniProfile after(kPath, fs);
    EXPECT_EQ(after.GetProfileInt("Quenlark Section", "SizeUnit", 0), 4);
}

TEST(SettingsFile, AnExitKeepsALinuxEditorsUtf8FileAsItWasWritten) {
    MemoryFileSystem fs;
    const std::string other = "[Other]\nText=日本語😀\n";
    fs.files[kPath] = "[Folder Section]\nSaikin00=/home/ユーザー/写真\n\n" + other;
    IniProfile profile(kPath, fs);
    {
        CQuenlarkDoc doc(profile, kScreen);
        ASSERT_EQ(doc.recentFolders.size(), 1u);
        EXPECT_EQ(doc.recentFolders.front(), "/home/ユーザー/写真");
        doc.AddRecentFolder("/tmp");
    }
    // Line ends stay LF and the text stays UTF-8. The folder section goes to the end, and the
    // blank line below it goes with its old place, so [Other] now comes first.
    EXPECT_EQ(fs.files[kPath],
              other +
                  "[Quenlark Section]\nSaikinMax=8\nSizeUnit=2\nCtlOrder=0\nCtlColumn=0\n"
                  "CtlColWidth00=72\nCtlColIndex00=0\nCtlColWidth01=48\nCtlColIndex01=1\n"
                  "CtlColWidth02=72\nCtlColIndex02=2\nMaidoClear=0\nSearchSubF=1\n"
                  "[Folder Section]\nSaikin00=/home/ユーザー/写真\nSaikin01=/tmp\n");
}

TEST(SettingsFile, ASettingsFileWithLinesEndedByALoneCrIsReadAndKeepsItsEnds) {
    MemoryFileSystem fs;
    fs.files[kPath] = "[Quenlark Section]\rSizeUnit=3\r[Folder Section]\rSaikin00=/tmp\r";
    IniProfile profile(kPath, fs);
    {
        CQuenlarkDoc doc(profile, kScreen);
        EXPECT_EQ(doc.SizeUnit, 3);
        ASSERT_EQ(doc.recentFolders.size(), 1u);
        EXPECT_EQ(doc.recentFolders.front(), "/tmp");
    }
    const std::string& written = fs.files[kPath];
    EXPECT_EQ(written.find('\n'), std::string::npos) << written;
    EXPECT_NE(written.find("\rSizeUnit=3\r"), std::string::npos) << written;
    EXPECT_NE(written.find("[Folder Section]\rSaikin00=/tmp\r"), std::string::npos) << written;
}

TEST(SettingsFile, AnExitWithAUtf32FileLeavesItAsItWas) {
    MemoryFileSystem fs;
    // The length is given because a string built from the literal alone would stop at the first
    // zero byte and lose half of the mark.
    std::string utf32("\xFF\xFE\0\0", 4);
    for (char c : std::string("[Quenlark Section]\r\nSizeUnit=3\r\n")) {
        utf32 += c;
        utf32 += std::string(3, '\0');
    }
    fs.files[kPath] = utf32;
    IniProfile profile(kPath, fs);
    EXPECT_TRUE(profile.Unreadable());
    {
        CQuenlarkDoc doc(profile, kScreen);
        // The 2 is the default; the 3 in the file is not picked out of bytes the profile cannot
        // read.
        EXPECT_EQ(doc.SizeUnit, 2);
        doc.AddRecentFolder("/counted");
    }
    EXPECT_EQ(fs.writes, 0);
    EXPECT_EQ(fs.files[kPath], utf32);
}

}  // namespace
