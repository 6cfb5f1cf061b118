#include "engine/EntryMap.h"

#include <cstring>
#include <new>

namespace {
constexpr std::size_t kTextChunk = 1 << 20;
constexpr std::size_t kInitialSlots = 16384;  // a power of two

std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}
}  // namespace

std::uint32_t HashPath(std::string_view path) {
    std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ path.size();
    const char* p = path.data();
    std::size_t n = path.size();
    while (n >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0x100000001b3ULL;
        h ^= h >> 29;
        p += 8;
        n -= 8;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, p, n);
    h = Mix(h ^ tail);
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

EntryBatch::NodeChunk::~NodeChunk() {
    for (std::size_t i = 0; i < used; ++i)
        std::launder(reinterpret_cast<EntryNode*>(storage) + i)->~EntryNode();
}

EntryBatch::~EntryBatch() = default;
EntryBatch::EntryBatch(EntryBatch&&) noexcept = default;
EntryBatch& EntryBatch::operator=(EntryBatch&&) noexcept = default;

char* EntryBatch::PathSpace(std::size_t n) {
    if (text_.empty() || text_.back().capacity - text_.back().used < n) {
        std::size_t cap = n > kTextChunk ? n : kTextChunk;
        Chunk c;
        c.bytes.reset(new char[cap]);
        c.capacity = cap;
        text_.push_back(std::move(c));
    }
    Chunk& c = text_.back();
    char* p = c.bytes.get() + c.used;
    c.used += n;
    return p;
}

EntryNode* EntryBatch::MakeNode(const char* path, std::size_t length, std::int64_t time,
                                std::uint64_t size, bool folder) {
    if (nodes_.empty() || nodes_.back()->used == NodeChunk::kNodes)
        nodes_.push_back(std::make_unique<NodeChunk>());
    NodeChunk& c = *nodes_.back();
    EntryNode* node = new (c.storage + c.used * sizeof(EntryNode))
        EntryNode{CMai(time, size, folder), path, static_cast<std::uint32_t>(length),
                  HashPath(std::string_view(path, length))};
    ++c.used;
    return node;
}

void EntryBatch::Clear() {
    nodes_.clear();
    text_.clear();
}

CEntryMap::CEntryMap() : slots_(kInitialSlots, nullptr) {}

CEntryMap::~CEntryMap() { RemoveAll(); }

std::size_t CEntryMap::Find(std::string_view path, std::uint32_t hash) const {
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const EntryNode* n = slots_[i];
        if (!n || (n->hash == hash && n->Key() == path)) return i;
    }
}

CMai* CEntryMap::Lookup(std::string_view path) const {
    EntryNode* n = slots_[Find(path, HashPath(path))];
    return n ? &n->mai : nullptr;
}

void CEntryMap::Grow() {
    std::vector<EntryNode*> old(slots_.size() * 2, nullptr);
    old.swap(slots_);
    std::size_t mask = slots_.size() - 1;
    for (EntryNode* n : old) {
        if (!n) continue;
        std::size_t i = n->hash & mask;
        while (slots_[i]) i = (i + 1) & mask;
        slots_[i] = n;
    }
}

CMai* CEntryMap::Merge(EntryNode* node) {
    std::size_t i = Find(node->Key(), node->hash);
    if (EntryNode* old = slots_[i]) {
        old->mai.size = node->mai.size;
        old->mai.time = node->mai.time;
        old->mai.folder = node->mai.folder;
        return &old->mai;
    }
    slots_[i] = node;
    // Grow at three quarters full so probe sequences stay short.
    if (++count_ * 4 > slots_.size() * 3) Grow();
    return &node->mai;
}

void CEntryMap::Prefetch(const EntryNode* node) const {
    __builtin_prefetch(&slots_[node->hash & (slots_.size() - 1)]);
}

CMai* CEntryMap::Record(std::string_view path, std::int64_t time, std::uint64_t size,
                        bool folder) {
    std::uint32_t hash = HashPath(path);
    std::size_t i = Find(path, hash);
    if (EntryNode* old = slots_[i]) {
        old->mai.size = size;
        old->mai.time = time;
        old->mai.folder = folder;
        return &old->mai;
    }
    char* text = own_.PathSpace(path.size());
    std::memcpy(text, path.data(), path.size());
    return Merge(own_.MakeNode(text, path.size(), time, size, folder));
}

void CEntryMap::Adopt(EntryBatch&& batch) { batches_.push_back(std::move(batch)); }

void CEntryMap::RemoveAll() {
    slots_.assign(kInitialSlots, nullptr);
    slots_.shrink_to_fit();
    count_ = 0;
    batches_.clear();
    own_.Clear();
}
