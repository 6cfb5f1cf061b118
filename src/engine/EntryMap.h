#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Mai.h"

// An entry together with its key, as the map stores it.
struct EntryNode {
    CMai mai;
    const char* key;
    std::uint32_t keyLength;
    std::uint32_t hash;
    std::string_view Key() const { return {key, keyLength}; }
};

// The hash of a full path as the entry map uses it.
std::uint32_t HashPath(std::string_view path);

// Storage for entries and their path bytes, filled by one thread and then handed to the
// entry map, which keeps it for as long as the entries live. Nothing in it ever moves.
class EntryBatch {
public:
    EntryBatch() = default;
    EntryBatch(EntryBatch&&) noexcept;
    EntryBatch& operator=(EntryBatch&&) noexcept;
    ~EntryBatch();

    // Room for n path bytes that stays put; fill it, then pass it to MakeNode.
    char* PathSpace(std::size_t n);

    // A new node over path bytes obtained from PathSpace (not yet in any map).
    EntryNode* MakeNode(const char* path, std::size_t length, std::int64_t time,
                        std::uint64_t size, bool folder);

    // Destroys every node made here and frees all storage.
    void Clear();

private:
    struct Chunk {
        std::unique_ptr<char[]> bytes;
        std::size_t used = 0, capacity = 0;
    };
    struct NodeChunk {
        static constexpr std::size_t kNodes = 4096;
        alignas(EntryNode) unsigned char storage[kNodes * sizeof(EntryNode)];
        std::size_t used = 0;
        ~NodeChunk();
    };
    std::vector<Chunk> text_;
    std::vector<std::unique_ptr<NodeChunk>> nodes_;
};

// Full path to entry. The map owns its entries and their keys; keys are compared byte for
// byte. One probe sequence per lookup, open addressing that doubles as it fills.
class CEntryMap {
public:
    CEntryMap();
    CEntryMap(const CEntryMap&) = delete;
    CEntryMap& operator=(const CEntryMap&) = delete;
    ~CEntryMap();

    // The entry under path, or null.
    CMai* Lookup(std::string_view path) const;

    // Records a found path: updates the mapped entry in place (size, time, folder flag, texts
    // kept), or inserts a new one. Returns the entry.
    CMai* Record(std::string_view path, std::int64_t time, std::uint64_t size, bool folder);

    // Like Record for a node made in a batch: maps the node, or, when its path is mapped
    // already, updates that entry from it and leaves the node unused. Returns the entry kept.
    CMai* Merge(EntryNode* node);

    // Hints that node will be merged soon, so its slot can be fetched ahead.
    void Prefetch(const EntryNode* node) const;

    // Takes over the storage of nodes already merged.
    void Adopt(EntryBatch&& batch);

    // Number of entries.
    std::size_t GetCount() const { return count_; }

    // Calls f(key, entry) for every entry in the map's own order, which is the same for the
    // same sequence of records.
    template <class F>
    void ForEach(F&& f) const {
        for (EntryNode* n : slots_)
            if (n) f(n->Key(), &n->mai);
    }

    // Deletes every entry and empties the map.
    void RemoveAll();

private:
    void Grow();
    std::size_t Find(std::string_view path, std::uint32_t hash) const;

    std::vector<EntryNode*> slots_;
    std::size_t count_ = 0;
    std::vector<EntryBatch> batches_;
    EntryBatch own_;
};
