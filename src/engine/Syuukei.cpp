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
    last_ = nullptr;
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
    // The extension lies in the key's last component, so the full paths need not be made.
    entries_.ForEachName([this](std::string_view name, CMai* entry) { AddToGroup(entry, name); });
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
    mbcs::ToLowerInto(ext.substr(1), rules.GetEncoding(), buffer);
    return buffer;
}

void CSyuukei::AddToGroup(CMai* entry, std::string_view path) {
    std::string_view key = ExtensionKey(*entry, path, *options_.rules, lowered_);
    // Neighbouring entries often share an extension; the last group saves most lookups.
    CTarget* g = last_ && last_->key == key ? last_ : groups_.Lookup(key);
    if (g) {
        ++g->count;
        g->size += entry->size;
        g->entries.push_back(entry);
    } else {
        g = groups_.Insert(std::make_unique<CTarget>(key, entry));
    }
    last_ = g;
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
    entries_.ForEachParts([&rules](std::string_view prefix, std::string_view name, CMai* entry) {
        if (prefix.empty())
            MakeEntryTexts(*entry, name, rules);
        else
            MakeEntryTexts(*entry, prefix, name, rules);
    });
}

void MakeEntryTexts(CMai& entry, std::string_view path, const PathRules& rules) {
    PathParts parts = rules.SplitPath(path);
    std::size_t nameStart = parts.drive.size() + parts.dir.size();
    MakeEntryTexts(entry, path.substr(0, nameStart), path.substr(nameStart), rules);
}

void MakeEntryTexts(CMai& entry, std::string_view folderPart, std::string_view name,
                    const PathRules& rules) {
    std::string_view ext = rules.SplitPath(name).ext;
    std::string_view extText = entry.folder ? kFolderKey : ext.empty() ? kNoExtKey : ext.substr(1);
    std::string_view folder = folderPart;
    if (!folder.empty() && folder.back() == rules.Separator()) {
        // The root folder of the POSIX rules is "/" itself, not an empty text.
        if (folder.size() > 1 || rules.Separator() != '/') folder.remove_suffix(1);
    }
    entry.SetPathTexts(name, extText, folder);
}
