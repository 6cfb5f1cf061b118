#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "document/Settings.h"
#include "engine/ByteUnit.h"
#include "engine/CoreTexts.h"
#include "engine/EntryMap.h"
#include "engine/Goukei.h"
#include "engine/GroupMap.h"
#include "engine/StringList.h"
#include "engine/Syuukei.h"
#include "platform/FileSystem.h"

class PathRules;
class Profile;
class PreviousResultsPrompt;
struct ResultsRows;

// Whether two recent-folder texts name the same entry: ASCII letters compare equal
// regardless of case, every other byte must match exactly.
bool SameRecentFolder(std::string_view a, std::string_view b);

// The one document of a run: the general settings (its Settings base, so doc.SizeUnit) and the
// recent folders (loaded from the profile when constructed, saved when destroyed), the results
// of the counts (entries, groups, totals) and the folder lists that decide what a count or a
// refresh scans.
class CQuenlarkDoc : public Settings {
  public:
    // The profile's section of the general settings.
    static constexpr std::string_view kSettingsSection = "Quenlark Section";
    // The profile's section of the recent folders.
    static constexpr std::string_view kFolderSection = "Folder Section";

    // Loads and corrects the settings and the recent folders from profile (referenced, not
    // owned; it must outlive the document). Widths are clamped to screenWidth, the primary
    // screen's width in pixels. scan says how counts look at the file system.
    CQuenlarkDoc(Profile& profile, int screenWidth, ScanOptions scan = DefaultScanOptions());
    CQuenlarkDoc(const CQuenlarkDoc&) = delete;
    CQuenlarkDoc& operator=(const CQuenlarkDoc&) = delete;

    // Saves the settings and the recent folders to the profile, then frees every record.
    ~CQuenlarkDoc();

    // Writes the settings and the recent folders to the profile now (the destructor's save), as
    // one update of the profile: one rewrite of the file for both sections. Write failures are
    // ignored: the run goes on with the settings in memory.
    void SaveSettings();

    // Installs the prompt that PrepareForCount asks under MaidoClear 2 (not owned; null
    // removes it). Without a prompt, asking behaves as the user cancelling.
    void SetPrompt(PreviousResultsPrompt* prompt) { prompt_ = prompt; }

    // The general settings as one value, for the settings dialog and the counter to take and
    // give back whole.
    Settings& General() { return *this; }
    const Settings& General() const { return *this; }

    // --- recent folders ---

    // Makes path the newest recent folder, replacing an entry equal to it by
    // SameRecentFolder, and trims the list to SaikinMax entries.
    void AddRecentFolder(const std::string& path);

    // Drops the oldest recent folders beyond SaikinMax (all of them when it is not positive).
    void TrimRecentFolders();

    // Returns the recent folder at index (0 = newest) and moves it to the head. Throws
    // std::out_of_range when index names no entry.
    std::string TakeRecentFolder(int index);

    // --- count control ---

    // Decides whether the coming count clears the results or adds to them (clearAll forces
    // clearing; else MaidoClear, asking the prompt under 2 while groups exist) and performs
    // it. Returns 0 to go on, or -1 when the user cancelled: then nothing has changed.
    // A MaidoClear outside 0 to 2 (never loaded, but the member is public) clears like 0.
    // A clear deletes the entries but leaves the groups, which the count then deletes first:
    // nothing may read a group's entries until it has run.
    int PrepareForCount(bool clearAll);

    // Each count below (and FinishRecount) that cannot be done whole (std::bad_alloc when
    // memory runs out) leaves empty results, no folders of the results, and throws on; the
    // settings and the recent folders stay.

    // Counts the folder the user chose and makes it the newest recent folder.
    void CountFolder(const std::string& path);

    // Counts the recent folder at index (0 = newest), moving it to the head. Throws
    // std::out_of_range when index names no entry.
    void CountRecentFolder(int index);

    // Counts paths in order; remember makes each of them the newest recent folder.
    void CountItems(const StringList& paths, bool remember);

    // Refresh, first phase: every folder of the results becomes a new folder again (earlier
    // ones first) and the entries are deleted. The groups still point at them until
    // FinishRecount runs; between the two the window empties its lists, which must not read a
    // group's entries then.
    void BeginRecount();

    // Refresh, second phase: deletes the groups and scans all new folders from nothing.
    void FinishRecount();

    // Clear, first phase: empties both folder lists and deletes the entries. The groups
    // still point at them until FinishClearResults runs.
    void BeginClearResults();

    // Clear, second phase: deletes the groups and zeroes the totals.
    void FinishClearResults();

    // Scans the new folders into the entries (kept entries are not rescanned), regroups
    // every entry and recomputes the totals. The group map must be empty. Cut short, it
    // leaves empty results as the counts above do.
    void ScanNewFolders();

    // Deletes every group and zeroes the totals; entries are kept.
    void ClearGroups();

    // Deletes every entry. Groups then point at deleted entries until ClearGroups runs.
    void DeleteEntries();

    // Derives the name, extension and folder texts of every entry, at most once per scan.
    void UpdateEntryTexts();

    // How counts look at the file system: the rules and the listing source, never null (what
    // the constructor was not given is the default's).
    const ScanOptions& Scan() const { return scan_; }

    // Whether the name, extension and folder texts of the entries are current.
    bool TextsReady() const { return textsReady_; }

    // The path rules the counts use (alive for the whole run): how entry texts are cut.
    const PathRules& Rules() const;

    // The entries of the results, by full path (owned by the document).
    CEntryMap& Entries() { return *entries_; }
    const CEntryMap& Entries() const { return *entries_; }

    // --- results file ---

    // Copies the shown column order into CtlColIndex and writes the results file at path
    // from rows in SizeUnit, its header in listTexts. Returns the failure (kind None on success),
    // on which the old file is left as it was; an order that is missing or does not name every
    // column once is NoData, CtlColIndex left as it was.
    WriteFailure SaveResults(const std::string& path, const ResultsRows& rows,
                             FileSystem& fs = FileSystem::Real());

    // Whether a save to path may write it again without asking for a name: false when the file
    // there is read-only, may not be written by this user, or is no regular file. (Whether it
    // still exists is the caller's question.)
    bool CanSaveAgain(const std::string& path, FileSystem& fs = FileSystem::Real()) const;

    // --- the recent folders; the settings dialog shortens the list directly ---

    StringList recentFolders;  // newest first, at most SaikinMax entries, no two equal

    // The list's headers and key texts, in the interface's language; whoever makes the
    // document chooses them (a program-wide table, not owned). Not a setting: never saved.
    const CoreTexts* listTexts = &CoreTexts::Japanese();

    // --- the results ---

    CGroupMap groups;           // groups of the results by extension key (owned)
    CGoukei totals;             // files, their size and kinds of the results
    StringList earlierFolders;  // paths of earlier counts still in the results, oldest first
    StringList newFolders;      // paths of the latest count; the next scan scans these

  private:
    // Runs count; when it throws, empties the results and their folder lists, and throws on.
    template <class F>
    void Whole(F&& count);
    void LoadRecentFolders();
    void Clear();
    void Add();

    Profile& profile_;
    ScanOptions scan_;
    PreviousResultsPrompt* prompt_ = nullptr;
    std::unique_ptr<CEntryMap> entries_;
    bool textsReady_ = false;
};
