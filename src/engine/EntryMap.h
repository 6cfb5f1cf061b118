#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Mai.h"

// The running hash of a path's bytes, so a child's hash follows from its folder's.
class PathHash {
  public:
    // The hash of the empty text.
    PathHash() = default;
    // The hash of this text followed by text.
    PathHash Add(std::string_view text) const;
    // The hash of this text followed by c.
    PathHash Add(char c) const;
    // The 31-bit hash the entry map stores.
    std::uint32_t Final() const;

  private:
    std::uint64_t state_ = 0xcbf29ce484222325ULL;
};

// The hash of a full path as the entry map uses it.
std::uint32_t HashPath(std::string_view path);

// An entry as the map stores it. Its key is its folder's key, a separator where one is
// needed, and its own name, whose bytes follow the node in memory; a node without a folder
// holds its whole key as its name. So a path costs the map only its last component. The
// node's own fields (name length, separator kind, hash) fill the bytes the entry leaves
// after its folder flag, so a node is 32 bytes and its name.
#pragma pack(push, 4)
struct EntryNode {
    CMai mai;
    const EntryNode* parent;  // the node of the folder this key extends, or null

    static constexpr std::uint8_t kSlash = 1;
    static constexpr std::uint8_t kBackslash = 2;
    static constexpr std::uint8_t kSeparatorMask = 3;
    // The name is too long for the length field: its length is in the 4 bytes before it.
    static constexpr std::uint8_t kLongName = 4;
    static constexpr std::uint16_t kLongLength = 0xFFFF;
    // In the hash word, which the map marks while other threads read the flags.
    static constexpr std::uint32_t kUnmapped = 1u << 31;

    // The last component of the key (or the whole key without a parent).
    std::string_view Name() const {
        const char* at = reinterpret_cast<const char*>(this + 1);
        if (!(mai.nodeFlags_ & kLongName)) return {at, mai.nodeLength_};
        std::uint32_t length;
        std::memcpy(&length, at, sizeof length);
        return {at + sizeof length, length};
    }
    // The separator between the folder's key and the name, or 0 for none.
    char Separator() const {
        const std::uint8_t s = mai.nodeFlags_ & kSeparatorMask;
        return s == kSlash ? '/' : s == kBackslash ? '\\' : 0;
    }
    // Whether the node is not in the map (its path was mapped already, or it only carries a
    // prefix for others).
    bool Unmapped() const { return (mai.nodeHash_ & kUnmapped) != 0; }
    // Takes the node out of walking: its path was mapped already, or it is no entry.
    void MarkUnmapped() { mai.nodeHash_ |= kUnmapped; }
    // HashPath of the whole key.
    std::uint32_t KeyHash() const { return mai.nodeHash_ & ~kUnmapped; }
    // Appends the whole key to out.
    void AppendKey(std::string& out) const;
    // The whole key.
    std::string Key() const;
    // Whether the whole key equals path, byte for byte.
    bool KeyEquals(std::string_view path) const;
    // The bytes a node with a name of nameLength takes.
    static std::size_t Bytes(std::size_t nameLength) {
        if (nameLength >= kLongLength) nameLength += sizeof(std::uint32_t);
        return sizeof(EntryNode) + ((nameLength + 3) & ~std::size_t{3});
    }
    // The bytes the node takes, its name included, so nodes can be stepped through.
    std::size_t Footprint() const { return Bytes(Name().size()); }
    // The node that follows this one in its block.
    const EntryNode* Next() const {
        return reinterpret_cast<const EntryNode*>(reinterpret_cast<const char*>(this) +
                                                  Footprint());
    }
    // Makes a node at at (Bytes(name.size()) bytes, 4-aligned) holding a new entry.
    static EntryNode* Make(char* at, const EntryNode* parent, char separator, std::string_view name,
                           std::uint32_t hash, std::int64_t time, std::uint64_t size, bool folder);
};
#pragma pack(pop)
static_assert(sizeof(EntryNode) == 32, "a node's fields fill the entry's spare bytes");

// Storage for entry nodes, filled by one thread and then handed to the entry map, which
// keeps it for as long as the entries live. Nothing in it ever moves.
class EntryBatch {
  public:
    EntryBatch() = default;
    EntryBatch(EntryBatch&&) noexcept;
    EntryBatch& operator=(EntryBatch&&) noexcept;
    ~EntryBatch();

    // The bytes a node with a name of nameLength takes.
    static std::size_t NodeBytes(std::size_t nameLength) { return EntryNode::Bytes(nameLength); }

    // Makes room for bytes of nodes in one block, so the nodes made next lie one after the
    // other and can be stepped through with Next().
    void BeginBlock(std::size_t bytes);

    // A new node (not yet in any map) after the last one made: name is copied, separator is
    // '/', '\\' or 0, hash is HashPath of the whole key.
    EntryNode* MakeNode(const EntryNode* parent, char separator, std::string_view name,
                        std::uint32_t hash, std::int64_t time, std::uint64_t size, bool folder);

    // Frees all storage. The nodes' entries must have been destroyed by their map.
    void Clear();

    // The bytes taken by the nodes made so far.
    std::size_t UsedBytes() const;

  private:
    struct Chunk {
        std::unique_ptr<char[]> bytes;
        std::size_t used = 0, capacity = 0;
    };
    std::vector<Chunk> chunks_;
};

// Full path to entry. The map owns its entries; keys are compared byte for byte. One probe
// sequence per lookup, open addressing that doubles as it fills. Walking gives the entries
// in the order they were first mapped.
class CEntryMap {
  public:
    CEntryMap();
    CEntryMap(const CEntryMap&) = delete;
    CEntryMap& operator=(const CEntryMap&) = delete;
    ~CEntryMap();

    // The entry under path, or null. The first look-up after a count that AppendNew recorded
    // makes the path table (see EnsureIndex), which may throw std::bad_alloc.
    CMai* Lookup(std::string_view path) const;

    // The mapped node whose key is parent's key (none when null), separator (0 for none) and
    // name, hash being HashPath of that key; null when there is none. Safe from several
    // threads while nothing is merged or recorded, once EnsureIndex has run.
    const EntryNode* FindNode(const EntryNode* parent, char separator, std::string_view name,
                              std::uint32_t hash) const;

    // Records a found path: updates the mapped entry in place (size, time, folder flag; texts
    // kept), or inserts a new one. Returns the entry.
    CMai* Record(std::string_view path, std::int64_t time, std::uint64_t size, bool folder);

    // Maps a node made in a batch, or, when its key is mapped already, updates that entry from
    // it and marks the node unmapped. Returns the entry kept. Follow with AddRun.
    CMai* Merge(EntryNode* node);

    // count nodes lying one after the other from first; end is the node after them, or null
    // while not known.
    struct Span {
        EntryNode* first;
        std::size_t count;
        const EntryNode* end;
    };

    // Merges the nodes of spans in their order and appends them to the walking order, as
    // Merge and AddRun of each in turn would, on up to threads threads: the nodes are sorted
    // by the part of the table their key falls in, and each part is settled by one thread
    // in span order, so the outcome is the same for every thread count.
    void MergeAll(std::vector<Span>& spans, int threads);

    // Appends count nodes lying one after the other from first (end: the node after them) as
    // entries whose keys are new: distinct from one another and from every key in the map (a
    // first count from one starting point, or from starting points none of which lies inside
    // another). Their keys go into the path table only when a look-up or merge needs it, so
    // such a count costs no table and no merge.
    void AppendNew(const EntryNode* first, std::size_t count, const EntryNode* end);
    // Makes room for more runs of the walking order (each span appended may start one), so
    // a count's runs are held once, at their size.
    void ReserveRuns(std::size_t more);

    // Puts every entry that AppendNew added into the path table, on up to threads threads; a
    // no-op when they are all there. FindNode needs it done first.
    void EnsureIndex(int threads = 1);

    // Appends count merged nodes, lying one after the other from first, to the walking order
    // (unmapped ones are skipped when walking). end, when given, is the node after them.
    void AddRun(const EntryNode* first, std::size_t count, const EntryNode* end = nullptr);

    // Takes over a batch whose nodes were merged.
    void Adopt(EntryBatch&& batch);

    // Number of entries.
    std::size_t GetCount() const { return count_; }

    // The bytes taken by the nodes the map holds, mapped or not (what a count costs).
    std::size_t NodeBytes() const;

    // Calls f(key, entry) for every entry in walking order; key is valid during the call.
    template <class F>
    void ForEach(F&& f) const {
        std::string key;
        for (const Run& run : runs_) {
            key.clear();
            if (run.first->parent) {
                run.first->parent->AppendKey(key);
                if (char s = run.first->Separator()) key += s;
            }
            const std::size_t prefix = key.size();
            const EntryNode* n = run.first;
            for (std::size_t i = 0; i < run.count; ++i, n = n->Next()) {
                if (n->Unmapped()) continue;
                key.resize(prefix);
                key.append(n->Name());
                f(std::string_view(key), const_cast<CMai*>(&n->mai));
            }
        }
    }

    // Calls f(name, entry) for every entry in walking order, with only the key's last
    // component (or the whole key of an entry that has no folder): enough for its extension.
    template <class F>
    void ForEachName(F&& f) const {
        ForEachNameInRuns(0, runs_.size(), f);
    }

    // The walking order is cut into runs; the number of runs, and the nodes of run i (some
    // may be unmapped), so that stretches of it can be walked apart.
    std::size_t RunCount() const { return runs_.size(); }
    std::size_t RunNodes(std::size_t i) const { return runs_[i].count; }
    // The first node of run i; the run's others follow it through Next().
    const EntryNode* RunFirst(std::size_t i) const { return runs_[i].first; }

    // ForEachName over runs from to to (exclusive), in walking order.
    template <class F>
    void ForEachNameInRuns(std::size_t from, std::size_t to, F&& f) const {
        for (std::size_t r = from; r < to; ++r) {
            const EntryNode* n = runs_[r].first;
            for (std::size_t i = 0; i < runs_[r].count; ++i, n = n->Next())
                if (!n->Unmapped()) f(n->Name(), const_cast<CMai*>(&n->mai));
        }
    }

    // Calls f(prefix, name, entry) for every entry: the key is prefix followed by name, and
    // both texts stay valid until RemoveAll (the prefixes are kept once per folder).
    template <class F>
    void ForEachParts(F&& f) {
        std::string_view none;
        for (const Run& run : runs_) {
            std::string_view prefix = run.first->parent ? Prefix(run.first) : none;
            const EntryNode* n = run.first;
            for (std::size_t i = 0; i < run.count; ++i, n = n->Next())
                if (!n->Unmapped()) f(prefix, n->Name(), const_cast<CMai*>(&n->mai));
        }
    }

    // Deletes every entry and empties the map; takes no memory, so it cannot fail.
    void RemoveAll();

  private:
    struct Run {
        const EntryNode* first;
        std::size_t count;
    };
    // The table is cut into shards by the top bits of the hash; a slot holds a node's
    // address with a tag of its hash in the bits above 48, so most probes never touch a node.
    static constexpr int kShardBits = 4;
    static constexpr std::size_t kShards = std::size_t{1} << kShardBits;
    struct Shard {
        std::vector<std::uint64_t> table;
        std::size_t count = 0;
    };
    static std::size_t ShardOf(std::uint32_t hash) { return hash >> (31 - kShardBits); }
    static std::uint64_t Tag(std::uint32_t hash) {
        return static_cast<std::uint64_t>((hash * 0x9E3779B1u) >> 16) << 48;
    }
    static EntryNode* NodeOf(std::uint64_t slot) {
        return reinterpret_cast<EntryNode*>(slot & ((std::uint64_t{1} << 48) - 1));
    }
    // Gives a shard its first slots; a shard has none until an entry comes.
    static void Open(Shard& shard);
    static void Grow(Shard& shard);
    static std::size_t Find(const Shard& shard, std::string_view path, std::uint32_t hash);
    static std::size_t Find(const Shard& shard, const EntryNode& node);
    static std::size_t Find(const Shard& shard, const EntryNode* parent, char separator,
                            std::string_view name, std::uint32_t hash);
    static CMai* MergeInto(Shard& shard, EntryNode* node);
    static void Place(Shard& shard, std::size_t slot, EntryNode* node);
    std::string_view Prefix(const EntryNode* first);

    Shard shards_[kShards];
    std::size_t count_ = 0;
    bool indexed_ = true;  // every entry is in the path table
    std::vector<Run> runs_;
    const EntryNode* lastEnd_ = nullptr;  // the node after the last run's last
    std::vector<EntryBatch> batches_;
    EntryBatch own_;
    std::deque<std::string> prefixes_;
    std::unordered_map<const EntryNode*, std::string_view> prefixOf_;
};
