/*
 * Maps full paths to entries whose nodes hold only a last component and a pointer to the folder's
 * node. The hash's top bits pick a shard, its low bits a starting slot, and a probe compares the
 * tag, then the hash, then the key. Nodes lie in batches or in the map's own storage and are
 * walked through runs, while the tables hold only their addresses. Nodes may thus be appended
 * first and indexed later, when a look-up, a merge or a recorded path needs the tables. Batches
 * have to stay with the map as long as its runs and slots point into them.
 */
#include "engine/EntryMap.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "engine/OnThreads.h"

namespace {
constexpr std::size_t kChunk = 256 * 1024;
constexpr std::size_t kInitialSlots = 1024;  // a power of two, per shard
}  // namespace

PathHash PathHash::Add(std::string_view text) const {
    PathHash h = *this;
    // Taking the bytes as unsigned gives those above 0x7F the same hash whether or not char is
    // signed. One step per byte means a path can be hashed in pieces: adding "/a", then '/', then
    // "b" ends in the same state as adding "/a/b".
    for (unsigned char c : text) h.state_ = (h.state_ ^ c) * 0x100000001b3ULL;
    return h;
}

PathHash PathHash::Add(char c) const {
    PathHash h = *this;
    h.state_ = (h.state_ ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    return h;
}

std::uint32_t PathHash::Final() const {
    std::uint64_t h = state_;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    // The shift brings high bits down into the part that is kept. The mask then leaves bit 31
    // clear, because a node uses that bit of its hash word as the unmapped mark.
    h ^= h >> 33;
    return static_cast<std::uint32_t>(h) & 0x7fffffffu;
}

std::uint32_t HashPath(std::string_view path) {
    return PathHash().Add(path).Final();
}

void EntryNode::AppendKey(std::string& out) const {
    // Walk up once to find the total length, then fill from the end.
    std::size_t length = 0;
    for (const EntryNode* n = this; n; n = n->parent)
        length += n->Name().size() + (n->Separator() ? 1 : 0);
    // Text already in out stays in front. For "b" with a slash under a node named "/a", the length
    // is 1 + 1 + 2 = 4; "b" is written at the end, then the slash, then "/a".
    std::size_t end = out.size() + length;
    out.resize(end);
    for (const EntryNode* n = this; n; n = n->parent) {
        std::string_view name = n->Name();
        end -= name.size();
        std::memcpy(out.data() + end, name.data(), name.size());
        if (char s = n->Separator()) out[--end] = s;
    }
}

std::string EntryNode::Key() const {
    std::string k;
    AppendKey(k);
    return k;
}

// Compares from the end, so no key has to be built. With path "/a/b" and node "b" under "/a", it
// strips "b", then the slash, then "/a". Only a path used up exactly at the topmost node is equal.
bool EntryNode::KeyEquals(std::string_view path) const {
    for (const EntryNode* n = this; n; n = n->parent) {
        std::string_view name = n->Name();
        if (path.size() < name.size() ||
            std::memcmp(path.data() + path.size() - name.size(), name.data(), name.size()) != 0)
            return false;
        path.remove_suffix(name.size());
        if (char s = n->Separator()) {
            if (path.empty() || path.back() != s) return false;
            path.remove_suffix(1);
        }
    }
    return path.empty();
}

EntryBatch::~EntryBatch() = default;
EntryBatch::EntryBatch(EntryBatch&&) noexcept = default;
EntryBatch& EntryBatch::operator=(EntryBatch&&) noexcept = default;

void EntryBatch::BeginBlock(std::size_t bytes) {
    // Only the last chunk is tried, and the rest of an older one stays unused. MakeNode asks again
    // for each node, but after a call for a whole block there is still room, so the block's nodes
    // stay adjacent.
    if (!chunks_.empty() && chunks_.back().capacity - chunks_.back().used >= bytes) return;
    Chunk c;
    c.capacity = bytes > kChunk ? bytes : kChunk;
    c.bytes.reset(new char[c.capacity]);
    chunks_.push_back(std::move(c));
}

EntryNode* EntryNode::Make(char* at, const EntryNode* parent, char separator, std::string_view name,
                           std::uint32_t hash, std::int64_t time, std::uint64_t size, bool folder) {
    EntryNode* node = new (at) EntryNode{CMai(time, size, folder), parent};
    CMai& m = node->mai;
    m.nodeHash_ = hash;
    // Assigning the flags drops any earlier ones, so the long-name flag has to be added after
    // this.
    m.nodeFlags_ = separator == '/' ? kSlash : separator == '\\' ? kBackslash : 0;
    char* bytes = at + sizeof(EntryNode);
    // A name of exactly 65535 bytes counts as long too, since that value in the length field is
    // the marker. This limit must match the one in Bytes, or Next would step to the wrong address.
    if (name.size() >= kLongLength) {
        m.nodeFlags_ |= kLongName;
        m.nodeLength_ = kLongLength;
        const std::uint32_t length = static_cast<std::uint32_t>(name.size());
        std::memcpy(bytes, &length, sizeof length);
        bytes += sizeof length;
    } else {
        m.nodeLength_ = static_cast<std::uint16_t>(name.size());
    }
    std::memcpy(bytes, name.data(), name.size());
    return node;
}

EntryNode* EntryBatch::MakeNode(const EntryNode* parent, char separator, std::string_view name,
                                std::uint32_t hash, std::int64_t time, std::uint64_t size,
                                bool folder) {
    std::size_t bytes = NodeBytes(name.size());
    BeginBlock(bytes);
    Chunk& c = chunks_.back();
    char* at = c.bytes.get() + c.used;
    // NodeBytes rounds up to a multiple of 4, which keeps the next node 4-aligned: a 5-byte name
    // takes 32 + 8 = 40 bytes.
    c.used += bytes;
    return EntryNode::Make(at, parent, separator, name, hash, time, size, folder);
}

void EntryBatch::Clear() {
    chunks_.clear();
}

CEntryMap::CEntryMap() = default;

void CEntryMap::Open(Shard& shard) {
    if (shard.table.empty()) shard.table.assign(kInitialSlots, 0);
}

CEntryMap::~CEntryMap() {
    RemoveAll();
}

std::size_t CEntryMap::Find(const Shard& shard, std::string_view path, std::uint32_t hash) {
    // The table must not be empty here, so callers open it or test it first. Its size is a power
    // of two, which lets the mask stand in for a remainder. The loop ends because growing at three
    // quarters full leaves free slots.
    const std::size_t mask = shard.table.size() - 1;
    const std::uint64_t tag = Tag(hash);
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        std::uint64_t slot = shard.table[i];
        if (!slot) return i;
        if ((slot & ~((std::uint64_t{1} << 48) - 1)) != tag) continue;
        const EntryNode* n = NodeOf(slot);
        if (n->KeyHash() == hash && n->KeyEquals(path)) return i;
    }
}

std::size_t CEntryMap::Find(const Shard& shard, const EntryNode* parent, char separator,
                            std::string_view name, std::uint32_t hash) {
    const std::size_t mask = shard.table.size() - 1;
    const std::uint64_t tag = Tag(hash);
    std::string key;  // made only when a key of another folder node has the same hash
    bool made = false;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        std::uint64_t slot = shard.table[i];
        if (!slot) return i;
        if ((slot & ~((std::uint64_t{1} << 48) - 1)) != tag) continue;
        const EntryNode* n = NodeOf(slot);
        if (n->KeyHash() != hash) continue;
        // The same folder node, separator and name mean the same key, without reading the folder's
        // path. Failing that, the key may still be equal but split differently: Record stores
        // "/a/b" whole, while a batch may hold "b" under "/a". Only the full comparison below
        // finds that match.
        if (n->parent == parent && n->Separator() == separator && n->Name() == name) return i;
        if (!made) {
            if (parent) parent->AppendKey(key);
            if (separator) key += separator;
            key.append(name);
            made = true;
        }
        if (n->KeyEquals(key)) return i;
    }
}

std::size_t CEntryMap::Find(const Shard& shard, const EntryNode& node) {
    return Find(shard, node.parent, node.Separator(), node.Name(), node.KeyHash());
}

const EntryNode* CEntryMap::FindNode(const EntryNode* parent, char separator, std::string_view name,
                                     std::uint32_t hash) const {
    const Shard& shard = shards_[ShardOf(hash)];
    if (shard.table.empty()) return nullptr;
    // An unused slot is 0, which NodeOf turns into null.
    return NodeOf(shard.table[Find(shard, parent, separator, name, hash)]);
}

CMai* CEntryMap::Lookup(std::string_view path) const {
    // This may fill the tables although the method is const, so threads may share look-ups only
    // after EnsureIndex has run.
    const_cast<CEntryMap*>(this)->EnsureIndex();
    std::uint32_t hash = HashPath(path);
    const Shard& shard = shards_[ShardOf(hash)];
    if (shard.table.empty()) return nullptr;
    std::uint64_t slot = shard.table[Find(shard, path, hash)];
    return slot ? &NodeOf(slot)->mai : nullptr;
}

void CEntryMap::Grow(Shard& shard) {
    std::vector<std::uint64_t> old(shard.table.size() * 2, 0);
    old.swap(shard.table);
    const std::size_t mask = shard.table.size() - 1;
    for (std::uint64_t slot : old) {
        if (!slot) continue;
        // The slot's tag is too short to place it again, so the full hash is read from the node.
        // The keys are known to differ, so the first free slot will do.
        std::size_t i = NodeOf(slot)->KeyHash() & mask;
        while (shard.table[i]) i = (i + 1) & mask;
        shard.table[i] = slot;
    }
}

CMai* CEntryMap::MergeInto(Shard& shard, EntryNode* node) {
    Open(shard);
    std::size_t i = Find(shard, *node);
    if (std::uint64_t slot = shard.table[i]) {
        EntryNode* old = NodeOf(slot);
        // The earlier node keeps its address and its place in the walking order. The newcomer
        // stays in its block, marked, because stepping with Next still has to pass over it.
        old->mai.Refound(node->mai.time, node->mai.size, node->mai.folder != 0);
        node->MarkUnmapped();
        return &old->mai;
    }
    Place(shard, i, node);
    return &node->mai;
}

// The index must be the free slot where a search for this node's key ended. It is stale
// afterwards, as growing moves the slots: a table of 1024 grows with its 769th entry, since 769 *
// 4 = 3076 exceeds 3072.
void CEntryMap::Place(Shard& shard, std::size_t i, EntryNode* node) {
    // User-space addresses take 48 bits on the 64-bit platforms we build for, which leaves
    // the slot's top bits to the tag; an address beyond them must not be cut silently.
    const std::uint64_t address = reinterpret_cast<std::uint64_t>(node);
    if (address >> 48) throw std::runtime_error("an entry lies beyond the 48-bit address space");
    shard.table[i] = address | Tag(node->KeyHash());
    // Grow at three quarters full so probe sequences stay short.
    if (++shard.count * 4 > shard.table.size() * 3) Grow(shard);
}

CMai* CEntryMap::Merge(EntryNode* node) {
    EnsureIndex();
    Shard& shard = shards_[ShardOf(node->KeyHash())];
    std::size_t before = shard.count;
    CMai* entry = MergeInto(shard, node);
    count_ += shard.count - before;
    return entry;
}

void CEntryMap::MergeAll(std::vector<Span>& spans, int threads) {
    EnsureIndex(threads);
    const std::size_t workers = std::clamp<std::size_t>(threads, 1, kShards);
    if (workers == 1) {
        for (Span& span : spans) {
            EntryNode* n = span.first;
            for (std::size_t i = 0; i < span.count; ++i) {
                EntryNode* next = const_cast<EntryNode*>(n->Next());
                Merge(n);
                n = next;
            }
            span.end = n;
            AddRun(span.first, span.count, span.end);
        }
        return;
    }
    // First each worker sorts the nodes of its stretch of spans by shard; then each worker
    // merges its shards' nodes, stretch after stretch, so every key meets its earlier
    // occurrences in span order.
    std::size_t total = 0;
    for (const Span& span : spans) total += span.count;
    // Worker t takes the spans from cut[t] up to cut[t + 1], so the cuts follow the span order.
    const std::vector<std::size_t> cut =
        EvenCuts(spans.size(), workers, total, [&spans](std::size_t i) { return spans[i].count; });
    std::vector<std::vector<std::vector<EntryNode*>>> buckets(
        workers, std::vector<std::vector<EntryNode*>>(kShards));
    auto sortOut = [&](std::size_t t) {
        auto& mine = buckets[t];
        std::size_t nodes = 0;
        for (std::size_t i = cut[t]; i < cut[t + 1]; ++i) nodes += spans[i].count;
        // Reserves an even share plus a quarter of it and 16 more: 6400 nodes give 400 + 100 + 16
        // = 516 per shard.
        for (auto& bucket : mine) bucket.reserve(nodes / kShards + nodes / (4 * kShards) + 16);
        for (std::size_t i = cut[t]; i < cut[t + 1]; ++i) {
            Span& span = spans[i];
            EntryNode* n = span.first;
            for (std::size_t k = 0; k < span.count; ++k) {
                mine[ShardOf(n->KeyHash())].push_back(n);
                n = const_cast<EntryNode*>(n->Next());
            }
            span.end = n;
        }
    };
    std::vector<std::size_t> before(kShards);
    for (std::size_t s = 0; s < kShards; ++s) before[s] = shards_[s].count;
    auto mergeIn = [&](std::size_t t) {
        // With 4 workers, worker 1 settles shards 1, 5, 9 and 13, so no table has two writers.
        // Going through the buckets by sorting worker keeps span order, which decides which of two
        // equal keys stays and which one updates it.
        for (std::size_t s = t; s < kShards; s += workers)
            for (std::size_t from = 0; from < workers; ++from)
                for (EntryNode* n : buckets[from][s]) MergeInto(shards_[s], n);
    };
    OnThreads(workers, sortOut);
    // Must wait until all sorting is done, because each merging worker reads the buckets of every
    // sorting worker.
    OnThreads(workers, mergeIn);
    // MergeInto leaves the shared total alone, so the threads do not contend for it; the growth of
    // each shard is added here.
    for (std::size_t s = 0; s < kShards; ++s) count_ += shards_[s].count - before[s];
    for (const Span& span : spans) AddRun(span.first, span.count, span.end);
}

void CEntryMap::AddRun(const EntryNode* first, std::size_t count, const EntryNode* end) {
    if (count == 0) return;
    if (!end) {
        end = first;
        for (std::size_t i = 0; i < count; ++i) end = end->Next();
    }
    // Nodes that continue the last run in memory and share its folder extend it.
    if (!runs_.empty() && lastEnd_ == first && runs_.back().first->parent == first->parent) {
        // A run has to keep to one folder, since the walks work out the key's prefix once, from
        // the run's first node.
        runs_.back().count += count;
        lastEnd_ = end;
        return;
    }
    runs_.push_back({first, count});
    lastEnd_ = end;
}

CMai* CEntryMap::Record(std::string_view path, std::int64_t time, std::uint64_t size, bool folder) {
    EnsureIndex();
    std::uint32_t hash = HashPath(path);
    Shard& shard = shards_[ShardOf(hash)];
    Open(shard);
    const std::size_t i = Find(shard, path, hash);
    if (std::uint64_t slot = shard.table[i]) {
        NodeOf(slot)->mai.Refound(time, size, folder);
        return &NodeOf(slot)->mai;
    }
    // The whole path becomes the name of a node without a folder. Paths recorded one after another
    // therefore extend a single run while they lie in the same chunk.
    EntryNode* node = own_.MakeNode(nullptr, 0, path, hash, time, size, folder);
    Place(shard, i, node);
    ++count_;
    AddRun(node, 1);
    return &node->mai;
}

void CEntryMap::ReserveRuns(std::size_t more) {
    runs_.reserve(runs_.size() + more);
}

void CEntryMap::AppendNew(const EntryNode* first, std::size_t count, const EntryNode* end) {
    AddRun(first, count, end);
    // Every node given is counted, so none of them may be marked unmapped.
    count_ += count;
    if (count) indexed_ = false;
}

void CEntryMap::EnsureIndex(int threads) {
    if (indexed_) return;
    // Each shard's table is sized once for its nodes, so filling it never grows it.
    std::size_t per[kShards] = {};
    for (const Run& run : runs_) {
        const EntryNode* n = run.first;
        for (std::size_t i = 0; i < run.count; ++i, n = n->Next())
            if (!n->Unmapped()) ++per[ShardOf(n->KeyHash())];
    }
    for (std::size_t s = 0; s < kShards; ++s) {
        // Uses the same limit as Place: 768 nodes fit in 1024 slots, and 769 take 2048. Earlier
        // slots are wiped, as the runs list every entry again.
        std::size_t slots = kInitialSlots;
        while (per[s] * 4 > slots * 3) slots *= 2;
        shards_[s].table.assign(slots, 0);
        shards_[s].count = 0;
    }
    const std::size_t workers = std::clamp<std::size_t>(threads, 1, kShards);
    OnThreads(workers, [&](std::size_t t) {
        for (const Run& run : runs_) {
            const EntryNode* n = run.first;
            for (std::size_t i = 0; i < run.count; ++i, n = n->Next()) {
                if (n->Unmapped()) continue;
                const std::size_t s = ShardOf(n->KeyHash());
                // Each worker walks all the runs but fills only its own shards, so the tables need
                // no locks.
                if (s % workers != t) continue;
                Shard& shard = shards_[s];
                // Keys are distinct already: the slot is the first free one.
                const std::size_t mask = shard.table.size() - 1;
                std::size_t at = n->KeyHash() & mask;
                while (shard.table[at]) at = (at + 1) & mask;
                Place(shard, at, const_cast<EntryNode*>(n));
            }
        }
    });
    // Set last, so that if a table cannot be allocated above, the next call starts over from the
    // runs.
    indexed_ = true;
}

void CEntryMap::Adopt(EntryBatch&& batch) {
    // Moving a batch hands over its chunks without moving their bytes, so parent pointers, runs
    // and slots stay valid.
    batches_.push_back(std::move(batch));
}

std::string_view CEntryMap::Prefix(const EntryNode* first) {
    // The parent is read into a value first: the table's calls take the key by reference, and
    // a reference to a member of the packed node may be misaligned.
    const EntryNode* const parent = first->parent;
    auto it = prefixOf_.find(parent);
    if (it != prefixOf_.end()) return it->second;
    // A deque does not move its strings when it grows at the end, so the views handed out earlier
    // stay valid.
    std::string& p = prefixes_.emplace_back();
    parent->AppendKey(p);
    if (char s = first->Separator()) p += s;
    return prefixOf_[parent] = p;
}

void CEntryMap::RemoveAll() {
    // An entry holds nothing but its texts; while no entry anywhere has any, there is nothing
    // to give back, and a million nodes need not be stepped through one by one.
    if (CMai::AnyTexts())
        for (const Run& run : runs_) {
            const EntryNode* n = run.first;
            // Has to come before the batches are cleared, since the nodes lie in their memory.
            for (std::size_t i = 0; i < run.count; ++i, n = n->Next())
                if (!n->Unmapped()) const_cast<EntryNode*>(n)->~EntryNode();
        }
    runs_.clear();
    runs_.shrink_to_fit();
    lastEnd_ = nullptr;
    // Tables are taken again only when entries come, so emptying the map needs no memory,
    // not even after memory ran out.
    for (Shard& shard : shards_) {
        std::vector<std::uint64_t>().swap(shard.table);
        shard.count = 0;
    }
    count_ = 0;
    // An empty map has nothing left to index, so the next look-up builds no tables.
    indexed_ = true;
    batches_.clear();
    own_.Clear();
    prefixOf_.clear();
    prefixes_.clear();
}

std::size_t EntryBatch::UsedBytes() const {
    std::size_t n = 0;
    for (const Chunk& c : chunks_) n += c.used;
    return n;
}

std::size_t CEntryMap::NodeBytes() const {
    // Counts the bytes used, not the chunks' capacity.
    std::size_t n = own_.UsedBytes();
    for (const EntryBatch& b : batches_) n += b.UsedBytes();
    return n;
}
