#include "engine/FolderTree.h"

#include <algorithm>
#include <new>

#include "engine/ExtensionColours.h"
#include "engine/Syuukei.h"
#include "platform/PathRules.h"

namespace {

constexpr std::uint32_t kNoNode = 0xFFFFFFFFu;

bool Stopped(const std::atomic<bool>* stop) {
    return stop && stop->load(std::memory_order_relaxed);
}

// The folder entries by the hash of their keys, open addressing over their numbers, so a
// child finds its folder with one probe sequence and no text made.
class FolderTable {
  public:
    FolderTable(const std::vector<const EntryNode*>& nodes, std::size_t folders) : nodes_(nodes) {
        std::size_t capacity = 16;
        while (capacity < folders * 2) capacity *= 2;
        slots_.assign(capacity, kNoNode);
        for (std::uint32_t i = 0; i < nodes.size(); ++i)
            if (nodes[i]->mai.folder) {
                std::size_t s = nodes[i]->KeyHash() & (slots_.size() - 1);
                while (slots_[s] != kNoNode) s = (s + 1) & (slots_.size() - 1);
                slots_[s] = i;
            }
    }
    // The number of the folder entry that is node itself, or kNoNode.
    std::uint32_t Same(const EntryNode* node) const {
        return Probe(node->KeyHash(), [node](const EntryNode* n) { return n == node; });
    }
    // The number of the folder entry whose key is key (hash its HashPath), or kNoNode.
    std::uint32_t Keyed(std::string_view key, std::uint32_t hash) const {
        return Probe(hash, [key](const EntryNode* n) { return n->KeyEquals(key); });
    }

  private:
    template <class Match>
    std::uint32_t Probe(std::uint32_t hash, Match match) const {
        for (std::size_t s = hash & (slots_.size() - 1); slots_[s] != kNoNode;
             s = (s + 1) & (slots_.size() - 1)) {
            const EntryNode* n = nodes_[slots_[s]];
            if (n->KeyHash() == hash && match(n)) return slots_[s];
        }
        return kNoNode;
    }
    const std::vector<const EntryNode*>& nodes_;
    std::vector<std::uint32_t> slots_;
};

// The folder part of a key that has no folder node: up to its last separator. A key of the
// POSIX rules has '/', one of the Windows rules '\\' (whose trail-byte trap does not matter
// here: a wrong cut finds no folder entry, and the entry is then a counted item).
std::string_view FolderPart(std::string_view key) {
    std::size_t cut = key.find_last_of('/');
    if (cut == std::string_view::npos) cut = key.find_last_of('\\');
    if (cut == std::string_view::npos || cut == 0) return {};
    return key.substr(0, cut);
}

}  // namespace

void FolderTree::Clear() {
    nodes_ = {};
    link_ = {};
    size_ = {};
}

bool FolderTree::Build(const CEntryMap& entries, const PathRules& rules,
                       const ExtensionColours& colours, const std::atomic<bool>* stop) {
    Clear();
    // The entries in walking order; old numbers are places in this list.
    std::vector<const EntryNode*> old;
    old.reserve(entries.GetCount());
    std::size_t folders = 0;
    for (std::size_t r = 0; r < entries.RunCount(); ++r) {
        const EntryNode* n = entries.RunFirst(r);
        for (std::size_t k = 0; k < entries.RunNodes(r); ++k, n = n->Next())
            if (!n->Unmapped()) {
                old.push_back(n);
                folders += n->mai.folder;
            }
    }
    const std::size_t count = old.size();
    if (count + 2 > kFirstMask) throw std::bad_alloc();
    if (Stopped(stop)) return false;

    // Each entry's folder by old number (kNoNode: a counted item, a child of the root). The
    // nodes of one listing share their parent node, so a parent is looked up once per run.
    std::vector<std::uint32_t> parent(count, kNoNode);
    {
        const FolderTable table(old, folders);
        const EntryNode* lastParent = nullptr;
        std::uint32_t lastFolder = kNoNode;
        std::string key;
        for (std::size_t i = 0; i < count; ++i) {
            const EntryNode* p = old[i]->parent;
            if (!p) {
                key.clear();
                old[i]->AppendKey(key);
                const std::string_view folder = FolderPart(key);
                parent[i] = folder.empty() ? kNoNode : table.Keyed(folder, HashPath(folder));
                continue;
            }
            if (p != lastParent) {
                lastParent = p;
                lastFolder = p->Unmapped() ? kNoNode : table.Same(p);
                if (lastFolder == kNoNode) {
                    // A node whose key was mapped before by another node, or one that only
                    // carries a prefix: its key finds the entry, if there is one.
                    key = p->Key();
                    lastFolder = table.Keyed(key, p->KeyHash());
                }
            }
            parent[i] = lastFolder;
            if ((i & 0xFFFF) == 0 && Stopped(stop)) return false;
        }
    }

    // The children of each old number (the root last, at count), in walking order.
    std::vector<std::uint32_t> start(count + 2, 0);
    for (std::uint32_t p : parent) ++start[(p == kNoNode ? count : p) + 1];
    for (std::size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    std::vector<std::uint32_t> children(count);
    {
        std::vector<std::uint32_t> at(start.begin(), start.end() - 1);
        for (std::uint32_t i = 0; i < count; ++i)
            children[at[parent[i] == kNoNode ? count : parent[i]]++] = i;
    }
    parent = {};
    if (Stopped(stop)) return false;

    // Sizes below every node: breadth first from the root, then back up. Three sparse files
    // of the largest size already pass 2^64, and a folder's sum that wrapped would be laid out
    // as a sliver and sorted behind smaller siblings; the sums live only while the tree is
    // built, so they take 128 bits and the tree keeps its float.
    std::vector<ByteTotal> bytes(count + 1, 0);
    std::vector<std::uint32_t> order;
    order.reserve(count + 1);
    order.push_back(static_cast<std::uint32_t>(count));
    for (std::size_t k = 0; k < order.size(); ++k)
        for (std::uint32_t c = start[order[k]]; c < start[order[k] + 1]; ++c)
            order.push_back(children[c]);
    for (std::size_t k = order.size(); k-- > 0;) {
        const std::uint32_t i = order[k];
        if (i < count && !old[i]->mai.folder) {
            bytes[i] = old[i]->mai.size;
        } else {
            ByteTotal sum = 0;
            for (std::uint32_t c = start[i]; c < start[i + 1]; ++c) sum += bytes[children[c]];
            bytes[i] = sum;
        }
    }
    // Orphans of a cycle cannot happen (a folder's key is shorter than its children's), so
    // every entry was reached.
    if (Stopped(stop)) return false;
    for (std::size_t i = 0; i <= count; ++i)
        std::sort(children.begin() + start[i], children.begin() + start[i + 1],
                  [&bytes](std::uint32_t a, std::uint32_t b) {
                      return bytes[a] != bytes[b] ? bytes[a] > bytes[b] : a < b;
                  });
    if (Stopped(stop)) return false;

    // Breadth first again over the sorted children: the final numbers.
    order.clear();
    order.push_back(static_cast<std::uint32_t>(count));
    nodes_.resize(count + 1);
    link_.resize(count + 2);
    size_.resize(count + 1);
    std::string buffer;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::uint32_t i = order[k];
        link_[k] = static_cast<std::uint32_t>(order.size());
        for (std::uint32_t c = start[i]; c < start[i + 1]; ++c) order.push_back(children[c]);
        size_[k] = static_cast<float>(ByteTotalAsDouble(bytes[i]));
        if (i == count) {
            nodes_[k] = nullptr;
            link_[k] |= std::uint32_t{ExtensionColours::kNone} << kColourShift;
            continue;
        }
        nodes_[k] = old[i];
        const std::uint8_t colour =
            colours.IndexOf(ExtensionKey(old[i]->mai, old[i]->Name(), rules, buffer));
        link_[k] |= std::uint32_t{colour} << kColourShift;
        if ((k & 0xFFFF) == 0 && Stopped(stop)) {
            Clear();
            return false;
        }
    }
    link_[count + 1] = static_cast<std::uint32_t>(count + 1);
    return true;
}

ByteTotal FolderTree::ExactSize(std::uint32_t i) const {
    if (!IsFolder(i)) return nodes_[i]->mai.size;
    ByteTotal sum = 0;
    std::vector<std::uint32_t> stack{i};
    while (!stack.empty()) {
        const std::uint32_t n = stack.back();
        stack.pop_back();
        for (std::uint32_t c = First(n); c < End(n); ++c) {
            if (IsFolder(c))
                stack.push_back(c);
            else
                sum += nodes_[c]->mai.size;
        }
    }
    return sum;
}

std::uint32_t FolderTree::Parent(std::uint32_t i) const {
    if (i == kRoot) return kRoot;
    // First() grows with the node number, so the parent is the last node whose children
    // start at or before i.
    std::uint32_t lo = 0, hi = i;  // the parent's number is below i
    while (hi - lo > 1) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        if (First(mid) <= i)
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

bool FolderTree::Holds(std::uint32_t a, std::uint32_t d) const {
    while (d != a && d != kRoot) d = Parent(d);
    return d == a;
}

std::string FolderTree::Path(std::uint32_t i) const {
    return i == kRoot ? std::string() : nodes_[i]->Key();
}

std::uint32_t FolderTree::Find(const CMai* entry) const {
    for (std::uint32_t i = 1; i < Count(); ++i)
        if (&nodes_[i]->mai == entry) return i;
    return Count();
}

std::size_t FolderTree::Bytes() const {
    return nodes_.capacity() * sizeof(nodes_[0]) + link_.capacity() * sizeof(link_[0]) +
           size_.capacity() * sizeof(size_[0]);
}
