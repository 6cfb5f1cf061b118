#include "engine/Syuukei.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "engine/EntryTexts.h"
#include "engine/FolderWalk.h"
#include "engine/GroupStats.h"
#include "engine/Keys.h"
#include "engine/OnThreads.h"
#include "platform/CurrentFolder.h"
#include "platform/FreeMemory.h"
#include "platform/PathRules.h"

CSyuukei::CSyuukei(CGroupMap& groups, CEntryMap& entries, ScanOptions options)
    : groups_(groups), entries_(entries), options_(ResolvedScanOptions(options)) {}

void CSyuukei::Count(const StringList& items, CGoukei& totals, bool subfolders) {
    CountAll(items, totals, subfolders, false, nullptr);
}

bool CSyuukei::CountGroups(const StringList& items, CGoukei& totals, bool subfolders,
                           GroupTally::SizeLists* sizes) {
    return CountAll(items, totals, subfolders, true, sizes);
}

bool CSyuukei::CountAll(const StringList& items, CGoukei& totals, bool subfolders, bool sums,
                        GroupTally::SizeLists* sizes) {
    subfolders_ = subfolders;
    last_ = nullptr;
    try {
        GroupTally tally(sizes != nullptr);
        const bool summed = Walk(items, sums ? &tally : nullptr);
        // The walk's own lists and buffers are freed by now, on many threads' heaps; their
        // pages go back before the groups are made, so the two are never resident together.
        ReturnFreeMemory();
        if (summed)
            tally.Join(groups_, sizes);
        else
            Regroup();
        if (sizes && !summed) {
            sizes->clear();
            groups_.ForEach([sizes](std::string_view key, const CTarget* g) {
                sizes->emplace_back();
                if (key != kFolderKey) sizes->back().push_back(GroupSizes(*g));
            });
        }
        MakeTotals(totals);
        return summed;
    } catch (...) {
        // Cut short (memory ran out): half a walk, a merge or a grouping is worth nothing,
        // and empty maps are at least whole.
        groups_.RemoveAll();
        entries_.RemoveAll();
        totals = CGoukei();
        if (sizes) sizes->clear();
        throw;
    }
}

bool CSyuukei::StreamEntries(const StringList& items, bool subfolders, EntrySink& sink) {
    subfolders_ = subfolders;
    try {
        return Walk(items, nullptr, &sink);
    } catch (...) {
        entries_.RemoveAll();
        throw;
    }
}

bool CSyuukei::Walk(const StringList& items, GroupTally* tally, EntrySink* sink) {
    const PathRules& rules = *options_.rules;
    FolderWalk walk(entries_, options_, subfolders_);
    if (tally) walk.SumInto(*tally);
    if (sink) walk.StreamInto(*sink);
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
    return walk.Summed() || walk.Streamed();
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

namespace {

// Numbers in order, each stored in as few bytes as the largest so far needs (1, 2 or 4), so
// that the group of every entry costs a byte or two while the groups are counted.
class NarrowNumbers {
  public:
    void Reserve(std::size_t n) { bytes_.reserve(n); }
    void Push(std::uint32_t v) {
        while (width_ < 4 && (v >> (8 * width_)) != 0) Widen();
        for (std::size_t k = 0; k < width_; ++k)
            bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    }
    std::uint32_t operator[](std::size_t i) const {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < width_; ++k)
            v |= static_cast<std::uint32_t>(bytes_[i * width_ + k]) << (8 * k);
        return v;
    }
    void Free() { std::vector<std::uint8_t>().swap(bytes_); }

  private:
    void Widen() {
        const std::size_t n = bytes_.size() / width_;
        const std::size_t wider = width_ * 2;
        std::vector<std::uint8_t> more;
        more.reserve(n * wider);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t v = (*this)[i];
            for (std::size_t k = 0; k < wider; ++k)
                more.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
        }
        bytes_.swap(more);
        width_ = wider;
    }
    std::vector<std::uint8_t> bytes_;
    std::size_t width_ = 1;
};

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
    // Groups are counted first and then filled, so every group's list is made once at its
    // exact size: no list grows by doubling, and none is held twice over.
    std::size_t threads = static_cast<std::size_t>(options_.threads);
    if (entries_.GetCount() < 16384) threads = 1;
    const std::size_t runs = entries_.RunCount();
    std::size_t total = 0;
    for (std::size_t r = 0; r < runs; ++r) total += entries_.RunNodes(r);
    // Each thread takes one stretch of the walking order; the stretches are joined in order,
    // so the groups come in the order of their first entries and each group lists its entries
    // in walking order, as one pass over all entries gives.
    const std::vector<std::size_t> cut =
        EvenCuts(runs, threads, total, [this](std::size_t r) { return entries_.RunNodes(r); });
    struct Part {
        std::deque<std::string> keys;  // the stretch's groups in order of first appearance
        std::unordered_map<std::string_view, std::uint32_t> index;
        std::vector<std::int32_t> counts;
        std::vector<ByteTotal> sizes;
        NarrowNumbers ids;             // each entry's group in the stretch, in walking order
        std::vector<CTarget*> groups;  // each of the stretch's groups in the group map
        std::vector<std::size_t> at;   // where the stretch's next entry of each group goes
    };
    std::vector<Part> parts(threads);
    const PathRules& rules = *options_.rules;
    OnThreads(threads, [&](std::size_t t) {
        Part& part = parts[t];
        std::size_t nodes = 0;
        for (std::size_t r = cut[t]; r < cut[t + 1]; ++r) nodes += entries_.RunNodes(r);
        part.ids.Reserve(nodes);
        std::string buffer;
        std::uint32_t last = 0;
        entries_.ForEachNameInRuns(cut[t], cut[t + 1], [&](std::string_view name, CMai* e) {
            const std::string_view key = ExtensionKey(*e, name, rules, buffer);
            // Neighbouring entries often share an extension, which saves most look-ups.
            std::uint32_t id = last;
            if (part.keys.empty() || part.keys[last] != key) {
                auto it = part.index.find(key);
                if (it == part.index.end()) {
                    id = static_cast<std::uint32_t>(part.keys.size());
                    part.keys.emplace_back(key);
                    part.index.emplace(part.keys.back(), id);
                    part.counts.push_back(0);
                    part.sizes.push_back(0);
                } else {
                    id = it->second;
                }
                last = id;
            }
            ++part.counts[id];
            part.sizes[id] += e->size;
            part.ids.Push(id);
        });
        part.index.clear();
    });
    // The groups, their totals and their lists at full size, then where each stretch's
    // entries of a group start in its list.
    for (Part& part : parts) {
        part.groups.resize(part.keys.size());
        for (std::size_t l = 0; l < part.keys.size(); ++l) {
            CTarget* g = groups_.Lookup(part.keys[l]);
            if (!g) g = groups_.Insert(std::make_unique<CTarget>(part.keys[l]));
            g->count += part.counts[l];
            g->size += part.sizes[l];
            part.groups[l] = g;
        }
    }
    groups_.ForEach([](std::string_view, CTarget* g) {
        g->entries.resize(static_cast<std::size_t>(g->count));
        g->count = 0;  // counted again below as the places are handed out
    });
    for (Part& part : parts) {
        part.at.resize(part.keys.size());
        for (std::size_t l = 0; l < part.keys.size(); ++l) {
            CTarget* g = part.groups[l];
            part.at[l] = static_cast<std::size_t>(g->count);
            g->count += part.counts[l];
        }
        part.keys.clear();
    }
    OnThreads(threads, [&](std::size_t t) {
        Part& part = parts[t];
        std::size_t i = 0;
        entries_.ForEachNameInRuns(cut[t], cut[t + 1], [&](std::string_view, CMai* e) {
            const std::uint32_t id = part.ids[i++];
            part.groups[id]->entries[part.at[id]++] = e;
        });
        part.ids.Free();
    });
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
