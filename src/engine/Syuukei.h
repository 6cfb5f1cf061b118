#pragma once

#include <string>
#include <string_view>

#include "engine/EntryMap.h"
#include "engine/EntryRecord.h"
#include "engine/ExtensionKey.h"
#include "engine/Goukei.h"
#include "engine/GroupMap.h"
#include "engine/GroupTally.h"
#include "engine/ScanOptions.h"
#include "engine/StringList.h"

// The engine's context for one run over the document's two maps; owns nothing.
class CSyuukei {
  public:
    // A context over the maps (referenced, not owned) with the given rules and source.
    CSyuukei(CGroupMap& groups, CEntryMap& entries, ScanOptions options = DefaultScanOptions());

    // Scans every item in list order into the entry map, then regroups all entries and
    // recomputes totals. The group map must be empty. Reports nothing. When the count cannot
    // be done whole (std::bad_alloc when memory runs out, thrown from whichever thread ran
    // out), both maps are emptied, totals zeroed, and the exception is thrown on.
    void Count(const StringList& items, CGoukei& totals, bool subfolders);

    // Counts items as Count does, but into sums of the groups wherever no entry can be found
    // twice (the entry map is empty and no item lies inside another once found): each group
    // then has its count and size and no entries, and the entry map stays empty, so the count
    // costs memory by its groups rather than its entries. sizes, when given, gets the files'
    // sizes of each group in the group map's order. Where an entry may be found twice it counts
    // as Count does, and sizes comes from the entries. Returns whether it kept no entries.
    bool CountGroups(const StringList& items, CGoukei& totals, bool subfolders,
                     GroupTally::SizeLists* sizes);

    // Writes every entry's record to sink as the walk finds it, in the order Count would map
    // the entries, and keeps none, wherever no entry can be found twice (the entry map is empty
    // and no item lies inside another once found); the group map is left as it was. Where an
    // entry may be found twice it maps the entries as Count does, writes nothing and returns
    // false, and the caller writes them from the map. When memory runs out the entry map is
    // emptied and std::bad_alloc thrown on; what was written stays written.
    bool StreamEntries(const StringList& items, bool subfolders, EntrySink& sink);

    // Derives name, extension and folder text of every entry from its key.
    void MakeTexts();

  private:
    // The count's steps, which the tests also drive one at a time.
    friend class SyuukeiSteps;

    // Records the matches of one search pattern and descends into the folders among them
    // when descend is set (deeper levels by the stored subfolder flag).
    void Scan(std::string pattern, bool descend);

    // Adds entry (mapped under path) to the group of its extension key, making the group
    // when it is the key's first entry.
    void AddToGroup(CMai* entry, std::string_view path);

    // Fills totals from the group map: files, their size, and kinds without the folders.
    void MakeTotals(CGoukei& totals);

    // Count and CountGroups: into sums when sums is set and the items allow it.
    bool CountAll(const StringList& items, CGoukei& totals, bool subfolders, bool sums,
                  GroupTally::SizeLists* sizes);

    // Walks every item in list order into the entry map, or into tally or sink when given
    // and the items allow it; returns whether it counted into the tally or wrote to the sink.
    bool Walk(const StringList& items, GroupTally* tally, EntrySink* sink = nullptr);

    // Adds every entry to its group, as AddToGroup over the entries in walking order does.
    void Regroup();

    CGroupMap& groups_;
    CEntryMap& entries_;
    ScanOptions options_;
    bool subfolders_ = true;
    CTarget* last_ = nullptr;  // the group AddToGroup used last
    std::string lowered_;      // the last extension key made
};

// Derives entry's name, extension and folder text from its full path by rules (views into
// path, which must outlive the entry's texts).
void MakeEntryTexts(CMai& entry, std::string_view path, const PathRules& rules);

// The same for a key given in two parts: folderPart (the drive and folder with their last
// separator) and name; the texts view into both.
void MakeEntryTexts(CMai& entry, std::string_view folderPart, std::string_view name,
                    const PathRules& rules);
