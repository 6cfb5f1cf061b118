#include "document/QuenlarkDoc.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "document/CsvCells.h"
#include "document/PreviousResultsPrompt.h"
#include "document/ResultsColumns.h"
#include "document/ResultsFile.h"
#include "document/ResultsRows.h"
#include "platform/IniDocument.h"
#include "platform/Mbcs.h"
#include "platform/Profile.h"
#include "platform/ProfileUpdate.h"

namespace {

// The recent-folder keys run Saikin00 to Saikin15, oldest first: one per folder the list may
// keep.
constexpr int kMaxRecentKeys = Settings::SaikinMaxLimits.high;

// The default that tells a missing recent-folder key from a present one holding "".
constexpr std::string_view kMissingKey = "unique13579Quenlark";

}  // namespace

bool SameRecentFolder(std::string_view a, std::string_view b) {
    return mbcs::EqualsAsciiNoCase(a, b);
}

CQuenlarkDoc::CQuenlarkDoc(Profile& profile, int screenWidth, ScanOptions scan)
    : profile_(profile), scan_(ResolvedScanOptions(scan)), entries_(std::make_unique<CEntryMap>()) {
    Settings::Load(profile_, kSettingsSection, screenWidth);
    LoadRecentFolders();
    PrepareForCount(true);
    ClearGroups();
    textsReady_ = false;
}

CQuenlarkDoc::~CQuenlarkDoc() {
    // A profile that throws must not take the program down on its way out; the settings are
    // lost as they would be with an unwritable file.
    try {
        SaveSettings();
    } catch (...) {
    }
    recentFolders.clear();
    PrepareForCount(true);
    ClearGroups();
    DeleteEntries();
    entries_.reset();
}

void CQuenlarkDoc::LoadRecentFolders() {
    for (int i = 0; i < kMaxRecentKeys; ++i) {
        const std::string key = NumberedKey("Saikin", i);
        // A missing key gives each default back; a present one gives its text both times.
        const std::string text = profile_.GetProfileString(kFolderSection, key, "");
        const std::string probe = profile_.GetProfileString(kFolderSection, key, kMissingKey);
        if (text != probe) break;
        AddRecentFolder(text);
    }
}

void CQuenlarkDoc::SaveSettings() {
    // Both sections reach the file in one rewrite, not one per key.
    ProfileUpdate update(profile_);
    Settings::Save(profile_, kSettingsSection);

    // Rewritten from nothing, so keys that loading skipped do not survive.
    profile_.DeleteProfileSection(kFolderSection);
    // A text the file cannot hold (a line break in a folder name) is left out rather than
    // written as a gap, at which loading would stop and lose every newer folder.
    int n = 0;
    for (auto it = recentFolders.rbegin(); it != recentFolders.rend(); ++it) {
        const std::string key = NumberedKey("Saikin", n);
        if (!IniDocument::CanStore(kFolderSection, key, *it)) continue;
        profile_.WriteProfileString(kFolderSection, key, *it);
        ++n;
    }
    update.Finish();
}

void CQuenlarkDoc::AddRecentFolder(const std::string& path) {
    for (auto it = recentFolders.begin(); it != recentFolders.end(); ++it) {
        if (SameRecentFolder(*it, path)) {
            recentFolders.erase(it);
            break;
        }
    }
    recentFolders.push_front(path);
    TrimRecentFolders();
}

void CQuenlarkDoc::TrimRecentFolders() {
    while (!recentFolders.empty() && static_cast<long long>(recentFolders.size()) > SaikinMax)
        recentFolders.pop_back();
}

std::string CQuenlarkDoc::TakeRecentFolder(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= recentFolders.size())
        throw std::out_of_range("no recent folder at index " + std::to_string(index));
    auto it = std::next(recentFolders.begin(), index);
    std::string path = *it;
    // Moved, not copied: the list keeps its length and needs no trimming.
    recentFolders.splice(recentFolders.begin(), recentFolders, it);
    return path;
}

void CQuenlarkDoc::Clear() {
    newFolders.clear();
    earlierFolders.clear();
    DeleteEntries();
}

void CQuenlarkDoc::Add() {
    earlierFolders.splice(earlierFolders.end(), newFolders);
}

int CQuenlarkDoc::PrepareForCount(bool clearAll) {
    if (clearAll || (MaidoClear != 1 && MaidoClear != 2)) {
        Clear();
        return 0;
    }
    if (MaidoClear == 1 || groups.GetCount() == 0) {
        Add();
        return 0;
    }
    const int answer = prompt_ ? prompt_->Ask() : 0;
    if (answer == PreviousResultsPrompt::kClear) {
        Clear();
        return 0;
    }
    if (answer == PreviousResultsPrompt::kAdd) {
        Add();
        return 0;
    }
    return -1;
}

void CQuenlarkDoc::CountFolder(const std::string& path) {
    Whole([&] {
        ClearGroups();
        AddRecentFolder(path);
        newFolders.push_back(path);
        ScanNewFolders();
    });
}

void CQuenlarkDoc::CountRecentFolder(int index) {
    // A bad index is no count: nothing has changed when it is refused.
    if (index < 0 || static_cast<std::size_t>(index) >= recentFolders.size())
        TakeRecentFolder(index);
    Whole([&] {
        ClearGroups();
        newFolders.push_back(TakeRecentFolder(index));
        ScanNewFolders();
    });
}

void CQuenlarkDoc::CountItems(const StringList& paths, bool remember) {
    Whole([&] {
        ClearGroups();
        for (const std::string& path : paths) {
            if (remember) AddRecentFolder(path);
            newFolders.push_back(path);
        }
        ScanNewFolders();
    });
}

template <class F>
void CQuenlarkDoc::Whole(F&& count) {
    try {
        count();
    } catch (...) {
        // Cut short (memory ran out): no results rather than results that are half made; no
        // refresh or added count may build on folders whose entries are gone.
        newFolders.clear();
        earlierFolders.clear();
        ClearGroups();
        DeleteEntries();
        textsReady_ = false;
        throw;
    }
}

void CQuenlarkDoc::BeginRecount() {
    newFolders.splice(newFolders.begin(), earlierFolders);
    DeleteEntries();
}

void CQuenlarkDoc::FinishRecount() {
    Whole([&] {
        ClearGroups();
        ScanNewFolders();
    });
}

void CQuenlarkDoc::BeginClearResults() {
    Clear();
}

void CQuenlarkDoc::FinishClearResults() {
    ClearGroups();
}

void CQuenlarkDoc::ScanNewFolders() {
    Whole([&] {
        textsReady_ = false;
        CSyuukei context(groups, *entries_, scan_);
        context.Count(newFolders, totals, SearchSubF);
    });
}

void CQuenlarkDoc::ClearGroups() {
    groups.RemoveAll();
    totals.key.clear();
    totals.entries.clear();
    totals.count = 0;
    totals.size = 0;
    totals.kinds = 0;
}

void CQuenlarkDoc::DeleteEntries() {
    entries_->RemoveAll();
}

void CQuenlarkDoc::UpdateEntryTexts() {
    if (!textsReady_) {
        CSyuukei context(groups, *entries_, scan_);
        context.MakeTexts();
    }
    textsReady_ = true;
}

const PathRules& CQuenlarkDoc::Rules() const {
    return *scan_.rules;
}

WriteFailure CQuenlarkDoc::SaveResults(const std::string& path, const ResultsRows& rows,
                                       FileSystem& fs) {
    // An order the file refuses is not kept either: the settings would store it.
    if (!rows.order || !IsResultsColumnOrder(*rows.order)) return CsvCells::NoData(path);
    std::copy(rows.order->begin(), rows.order->end(), CtlColIndex);
    return ResultsFile::Save(path, rows, SizeUnit, fs, *listTexts);
}

bool CQuenlarkDoc::CanSaveAgain(const std::string& path, FileSystem& fs) const {
    return !fs.CheckTarget(path).Failed();
}
