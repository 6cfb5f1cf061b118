#include "engine/Syuukei.h"

#include <algorithm>
#include <thread>

#include "engine/FolderWalk.h"
#include "engine/Keys.h"
#include "platform/PathRules.h"
#include "platform/PosixDirSource.h"

int DefaultScanThreads() {
    unsigned n = std::thread::hardware_concurrency();
    // The listing is kernel work that divides well; a few more workers than cores also hide
    // the latency of a cold disk.
    return static_cast<int>(std::clamp(n == 0 ? 4u : n, 4u, 16u));
}

ScanOptions DefaultScanOptions() {
    ScanOptions o;
    o.rules = &PathRules::Posix();
    o.source = &PosixDirSource::Real();
    o.threads = 0;
    return o;
}

CSyuukei::CSyuukei(CGroupMap& groups, CEntryMap& entries, ScanOptions options)
    : groups_(groups), entries_(entries), options_(options) {
    ScanOptions d = DefaultScanOptions();
    if (!options_.rules) options_.rules = d.rules;
    if (!options_.source) options_.source = d.source;
}

void CSyuukei::Count(const StringList& items, CGoukei& totals, bool subfolders) {
    subfolders_ = subfolders;
    const PathRules& rules = *options_.rules;
    FolderWalk walk(entries_, options_, subfolders_);
    for (const std::string& item : items) {
        switch (rules.Classify(item)) {
            case PathRules::ItemKind::Root:
                walk.AddContents(item, subfolders_);
                break;
            case PathRules::ItemKind::Skip:
                break;
            case PathRules::ItemKind::Item:
                walk.AddItem(item, true);
                break;
        }
    }
    walk.Run();
    entries_.ForEach([this](std::string_view key, CMai* entry) { AddToGroup(entry, key); });
    MakeTotals(totals);
}

void CSyuukei::Scan(std::string pattern, bool descend) {
    FolderWalk walk(entries_, options_, subfolders_);
    PatternParts parts = options_.rules->SplitPattern(pattern);
    if (parts.contents)
        walk.AddContents(parts.root, descend);
    else
        walk.AddItem(pattern, descend);
    walk.Run();
}

std::string_view ExtensionKey(const CMai& entry, std::string_view path, const PathRules& rules,
                              std::string& buffer) {
    if (entry.folder) return kFolderKey;
    std::string_view ext = rules.SplitPath(path).ext;
    if (ext.empty()) return kNoExtKey;
    buffer = mbcs::ToLower(ext.substr(1), rules.GetEncoding());
    return buffer;
}

void CSyuukei::AddToGroup(CMai* entry, std::string_view path) {
    std::string lowered;
    std::string_view key = ExtensionKey(*entry, path, *options_.rules, lowered);
    if (CTarget* g = groups_.Lookup(key)) {
        ++g->count;
        g->size += entry->size;
        g->entries.push_back(entry);
    } else {
        groups_.Insert(std::make_unique<CTarget>(key, entry));
    }
}

void CSyuukei::MakeTotals(CGoukei& totals) {
    totals.key.clear();
    totals.count = 0;
    totals.size = 0;
    totals.kinds = 0;
    groups_.ForEach([&totals](std::string_view, const CTarget* g) {
        totals.count += g->count;
        totals.size += g->size;
        ++totals.kinds;
    });
    if (const CTarget* folders = groups_.Lookup(kFolderKey)) {
        totals.count -= folders->count;
        --totals.kinds;
    }
}

void CSyuukei::MakeTexts() {
    const PathRules& rules = *options_.rules;
    entries_.ForEach(
        [&rules](std::string_view key, CMai* entry) { MakeEntryTexts(*entry, key, rules); });
}

void MakeEntryTexts(CMai& entry, std::string_view path, const PathRules& rules) {
    PathParts parts = rules.SplitPath(path);
    std::size_t nameStart = parts.drive.size() + parts.dir.size();
    std::string_view name = path.substr(nameStart);
    std::string_view ext;
    if (entry.folder)
        ext = kFolderKey;
    else if (parts.ext.empty())
        ext = kNoExtKey;
    else
        ext = parts.ext.substr(1);
    std::string_view folder = path.substr(0, nameStart);
    if (!folder.empty() && folder.back() == rules.Separator()) {
        // The root folder of the POSIX rules is "/" itself, not an empty text.
        if (folder.size() > 1 || rules.Separator() != '/') folder.remove_suffix(1);
    }
    entry.SetPathTexts(name, ext, folder);
}
