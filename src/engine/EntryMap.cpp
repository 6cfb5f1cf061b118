#include "engine/EntryMap.h"

#include <cstring>
#include <new>

namespace {
constexpr std::size_t kChunk = 256 * 1024;
constexpr std::size_t kInitialSlots = 16384;  // a power of two
}  // namespace

PathHash PathHash::Add(std::string_view text) const {
    PathHash h = *this;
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
    h ^= h >> 33;
    return static_cast<std::uint32_t>(h);
}

std::uint32_t HashPath(std::string_view path) {
    return PathHash().Add(path).Final();
}

void EntryNode::AppendKey(std::string& out) const {
    // Walk up once to find the total length, then fill from the end.
    std::size_t length = 0;
    for (const EntryNode* n = this; n; n = n->parent)
        length += n->Name().size() + (n->Separator() ? 1 : 0);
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
    if (!chunks_.empty() && chunks_.back().capacity - chunks_.back().used >= bytes) return;
    Chunk c;
    c.capacity = bytes > kChunk ? bytes : kChunk;
    c.bytes.reset(new char[c.capacity]);
    chunks_.push_back(std::move(c));
}

EntryNode* EntryBatch::MakeNode(const EntryNode* parent, char separator, std::string_view name,
                                std::uint32_t hash, std::int64_t time, std::uint64_t size,
                                bool folder) {
    std::size_t bytes = NodeBytes(name.size());
    BeginBlock(bytes);
    Chunk& c = chunks_.back();
    char* at = c.bytes.get() + c.used;
    c.used += bytes;
    std::uint32_t bits = static_cast<std::uint32_t>(name.size()) & EntryNode::kLengthMask;
    if (separator == '/') bits |= EntryNode::kSlash;
    if (separator == '\\') bits |= EntryNode::kBackslash;
    EntryNode* node = new (at) EntryNode{CMai(time, size, folder), parent, hash, bits};
    std::memcpy(at + sizeof(EntryNode), name.data(), name.size());
    return node;
}

void EntryBatch::Clear() {
    chunks_.clear();
}

CEntryMap::CEntryMap() : slots_(kInitialSlots, nullptr) {}

CEntryMap::~CEntryMap() {
    RemoveAll();
}

std::size_t CEntryMap::Find(std::string_view path, std::uint32_t hash) const {
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const EntryNode* n = slots_[i];
        if (!n || (n->hash == hash && n->KeyEquals(path))) return i;
    }
}

std::size_t CEntryMap::Find(const EntryNode& node) const {
    std::size_t mask = slots_.size() - 1;
    std::string key;  // made only when another key has the same hash
    for (std::size_t i = node.hash & mask;; i = (i + 1) & mask) {
        const EntryNode* n = slots_[i];
        if (!n) return i;
        if (n->hash != node.hash) continue;
        if (key.empty()) node.AppendKey(key);
        if (n->KeyEquals(key)) return i;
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
    std::size_t i = Find(*node);
    if (EntryNode* old = slots_[i]) {
        old->mai.size = node->mai.size;
        old->mai.time = node->mai.time;
        old->mai.folder = node->mai.folder;
        node->bits |= EntryNode::kUnmapped;
        return &old->mai;
    }
    slots_[i] = node;
    // Grow at three quarters full so probe sequences stay short.
    if (++count_ * 4 > slots_.size() * 3) Grow();
    return &node->mai;
}

void CEntryMap::AddRun(const EntryNode* first, std::size_t count) {
    if (count == 0) return;
    const EntryNode* end = first;
    for (std::size_t i = 0; i < count; ++i) end = end->Next();
    // Nodes that continue the last run in memory and share its folder extend it.
    if (!runs_.empty() && runs_.back().end == first &&
        runs_.back().first->parent == first->parent) {
        runs_.back().count += count;
        runs_.back().end = end;
        return;
    }
    runs_.push_back({first, count, end});
}

void CEntryMap::Prefetch(const EntryNode* node) const {
    __builtin_prefetch(&slots_[node->hash & (slots_.size() - 1)]);
}

CMai* CEntryMap::Record(std::string_view path, std::int64_t time, std::uint64_t size, bool folder) {
    std::uint32_t hash = HashPath(path);
    if (EntryNode* old = slots_[Find(path, hash)]) {
        old->mai.size = size;
        old->mai.time = time;
        old->mai.folder = folder;
        return &old->mai;
    }
    EntryNode* node = own_.MakeNode(nullptr, 0, path, hash, time, size, folder);
    CMai* entry = Merge(node);
    AddRun(node, 1);
    return entry;
}

void CEntryMap::Adopt(EntryBatch&& batch) {
    batches_.push_back(std::move(batch));
}

std::string_view CEntryMap::Prefix(const EntryNode* first) {
    auto it = prefixOf_.find(first->parent);
    if (it != prefixOf_.end()) return it->second;
    std::string& p = prefixes_.emplace_back();
    first->parent->AppendKey(p);
    if (char s = first->Separator()) p += s;
    return prefixOf_[first->parent] = p;
}

void CEntryMap::RemoveAll() {
    for (const Run& run : runs_) {
        const EntryNode* n = run.first;
        for (std::size_t i = 0; i < run.count; ++i, n = n->Next())
            if (!n->Unmapped()) const_cast<EntryNode*>(n)->~EntryNode();
    }
    runs_.clear();
    runs_.shrink_to_fit();
    slots_.assign(kInitialSlots, nullptr);
    slots_.shrink_to_fit();
    count_ = 0;
    batches_.clear();
    own_.Clear();
    prefixOf_.clear();
    prefixes_.clear();
}
