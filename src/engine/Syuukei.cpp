#include "engine/Syuukei.h"

#include <algorithm>
#include <unordered_map>

#include "engine/EntryTexts.h"
#include "engine/FolderWalk.h"
#include "engine/Keys.h"
#include "engine/OnThreads.h"
#include "platform/CurrentFolder.h"
#include "platform/PathRules.h"

CSyuukei::CSyuukei(CGroupMap& groups, CEntryMap& entries, ScanOptions options)
    : groups_(groups), entries_(entries), options_(ResolvedScanOptions(options)) {}

void CSyuukei::Count(const StringList& items, CGoukei& totals, bool subfolders) {
    subfolders_ = subfolders;
    last_ = nullptr;
    try {
        Walk(items);
        Regroup();
        MakeTotals(totals);
    } catch (...) {
        // Cut short (memory ran out): half a walk, a merge or a grouping is worth nothing,
        // and empty maps are at least whole.
        groups_.RemoveAll();
        entries_.RemoveAll();
        totals = CGoukei();
        throw;
    }
}

void CSyuukei::Walk(const StringList& items) {
    const PathRules& rules = *options_.rules;
    FolderWalk walk(entries_, options_, subfolders_);
    // Full paths are keys, so every item is searched in its absolute, normal form.
    const std::string cwd = CurrentFolder();
    for (const std::string& given : items) {
        const std::string item = rules.NormalizeItem(given, cwd);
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

namespace {

// Adds entry to the group of key in groups, making the group for the key's first entry.
// Neighbouring entries often share an extension, so last (the group used before) saves
// most lookups.
void AddToKey(CGroupMap& groups, CTarget*& last, CMai* entry, std::string_view key) {
    CTarget* g = last && last->key == key ? last : groups.Lookup(key);
    if (g) {
        ++g->count;
        g->size += entry->size;
        g->entries.push_back(entry);
    } else {
        g = groups.Insert(std::make_unique<CTarget>(key, entry));
    }
    last = g;
}

}  // namespace

void CSyuukei::AddToGroup(CMai* entry, std::string_view path) {
    AddToKey(groups_, last_, entry, ExtensionKey(*entry, path, *options_.rules, lowered_));
}

void CSyuukei::Regroup() {
    // The extension lies in the key's last component, so the full paths need not be made.
    const std::size_t threads =
        static_cast<std::size_t>(options_.threads > 0 ? options_.threads : DefaultScanThreads());
    const std::size_t runs = entries_.RunCount();
    if (threads == 1 || entries_.GetCount() < 16384) {
        entries_.ForEachName([this](std::string_view name, CMai* e) { AddToGroup(e, name); });
        return;
    }
    // Each thread groups one stretch of the walking order on its own; the stretches are then
    // joined in order, so every group gets its entries, and the map its groups, in the order
    // one pass over all entries gives.
    struct Part {
        std::vector<std::unique_ptr<CTarget>> groups;  // in order of first appearance
    };
    std::vector<Part> parts(threads);
    std::size_t total = 0;
    for (std::size_t r = 0; r < runs; ++r) total += entries_.RunNodes(r);
    const std::vector<std::size_t> cut =
        EvenCuts(runs, threads, total, [this](std::size_t r) { return entries_.RunNodes(r); });
    const PathRules& rules = *options_.rules;
    OnThreads(threads, [&](std::size_t t) {
        CGroupMap local;
        std::string buffer;
        CTarget* last = nullptr;
        entries_.ForEachNameInRuns(cut[t], cut[t + 1], [&](std::string_view name, CMai* e) {
            AddToKey(local, last, e, ExtensionKey(*e, name, rules, buffer));
        });
        parts[t].groups = local.Release();
    });
    // Each group's list is sized once for all its pieces, and every piece is freed as soon as
    // it is joined, so the lists are never held twice over.
    std::unordered_map<std::string, std::size_t> sizes;
    for (const Part& part : parts)
        for (const auto& piece : part.groups) sizes[piece->key] += piece->entries.size();
    for (Part& part : parts) {
        for (std::unique_ptr<CTarget>& piece : part.groups) {
            if (CTarget* g = groups_.Lookup(piece->key)) {
                g->count += piece->count;
                g->size += piece->size;
                g->entries.insert(g->entries.end(), piece->entries.begin(), piece->entries.end());
            } else {
                const std::size_t all = sizes[piece->key];
                g = groups_.Insert(std::move(piece));
                g->entries.reserve(all);
            }
            piece.reset();
        }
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
    const EntryPathTexts texts = SplitEntryTexts(entry.folder != 0, folderPart, name, rules);
    entry.SetPathTexts(texts.name, texts.ext, texts.folder);
}
