#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/ByteTotal.h"
#include "engine/EntryMap.h"
#include "engine/Goukei.h"
#include "engine/GroupMap.h"
#include "engine/ScanOptions.h"
#include "engine/Syuukei.h"
#include "platform/PathRules.h"

// The POSIX rules over source (the real file system when null) with threads scan threads.
inline ScanOptions Posix(int threads = 1, DirSource* source = nullptr) {
    ScanOptions o = DefaultScanOptions();
    o.rules = &PathRules::Posix();
    o.threads = threads;
    if (source) o.source = source;
    return o;
}

// The rules of the system built for over its real file system, with threads scan threads.
inline ScanOptions Native(int threads = 1) {
    ScanOptions o = DefaultScanOptions();
    o.threads = threads;
    return o;
}

// What a count recorded, in comparable form.
struct Recorded {
    bool folder;
    std::uint64_t size;
    std::int64_t time;
    bool operator==(const Recorded&) const = default;
};

// A count over its own maps, for tests.
struct CountRun {
    CGroupMap groups;
    CEntryMap entries;
    CGoukei totals;

    void Count(const StringList& items, bool subfolders, const ScanOptions& options) {
        CSyuukei(groups, entries, options).Count(items, totals, subfolders);
    }

    // Every entry by path.
    std::map<std::string, Recorded> Entries() const {
        std::map<std::string, Recorded> m;
        entries.ForEach([&m](std::string_view key, CMai* e) {
            m[std::string(key)] = Recorded{e->folder != 0, e->size, e->time};
        });
        return m;
    }

    // Every path, in the map's own order.
    std::vector<std::string> Order() const {
        std::vector<std::string> v;
        entries.ForEach([&v](std::string_view key, CMai*) { v.emplace_back(key); });
        return v;
    }

    // Just the paths, sorted.
    std::vector<std::string> Paths() const {
        std::vector<std::string> v;
        for (auto& [k, r] : Entries()) v.push_back(k);
        return v;
    }

    // Group key -> (count, size, entry paths in group order).
    struct Group {
        int count;
        ByteTotal size;
        std::vector<std::string> members;
        bool operator==(const Group&) const = default;
    };
    std::map<std::string, Group> Groups() const {
        std::map<std::string, CMai*> byEntry;
        std::map<const CMai*, std::string> pathOf;
        entries.ForEach([&pathOf](std::string_view key, CMai* e) { pathOf[e] = std::string(key); });
        std::map<std::string, Group> m;
        groups.ForEach([&](std::string_view key, CTarget* g) {
            Group& out = m[std::string(key)];
            out.count = g->count;
            out.size = g->size;
            for (CMai* e : g->entries) out.members.push_back(pathOf[e]);
        });
        return m;
    }
};
