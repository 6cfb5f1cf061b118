/*
 * Answers directory calls from a tree of nodes held in memory. The Add and Set calls build and
 * mark the tree: Split cuts a path into a root key and names, and Make or Find walks them node by
 * node. An open points the handle at a node and counts it, listings read that node's children, and
 * Close gives the count back. The counters are atomic but the tree and the settings are not, so
 * setup must be finished before several threads use it.
 */
#include "platform/MemoryDirSource.h"

#include <cerrno>

#include "platform/PathRules.h"

struct MemoryDirSource::Node {
    std::string name;
    bool folder = true;
    bool unreadable = false;
    bool gone = false;                     // listed by name, its metadata unreadable
    std::atomic<int> outOfDescriptors{0};  // opens still to refuse; negative: every one
    std::uint64_t size = 0;
    std::int64_t time = 0;
    std::uint64_t device = 0;
    std::vector<std::unique_ptr<Node>> children;
};

namespace {

// The root key and the names below it of a full path.
struct Components {
    // Empty under POSIX, "C:" for a drive path, "\\srv\share" for a share path.
    std::string root;
    std::vector<std::string_view> names;
    bool ok = false;
};

Components Split(const PathRules& rules, std::string_view path) {
    Components c;
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    Encoding enc = rules.GetEncoding();
    for (std::size_t i = 0; i <= path.size();) {
        if (i == path.size() || rules.IsSeparatorAt(path, i)) {
            // Empty parts are dropped: "/a//b/" gives the names a and b.
            if (i > start) parts.push_back(path.substr(start, i - start));
            start = i + 1;
            if (i == path.size()) break;
            ++i;
        } else {
            // Steps over a whole character, so a trail byte equal to the separator does not cut a
            // name.
            i += mbcs::CharLength(path, i, enc);
        }
    }
    if (rules.Separator() == '/') {
        if (path.empty() || path[0] != '/') return c;
        c.names = parts;
    } else if (path.size() >= 2 && rules.IsSeparatorAt(path, 0) && rules.IsSeparatorAt(path, 1)) {
        // Server and share together make the root: "\\srv\share\a" leaves the one name a, and
        // "\\srv" alone is refused.
        if (parts.size() < 2) return c;
        c.root = "\\\\" + std::string(parts[0]) + "\\" + std::string(parts[1]);
        c.names.assign(parts.begin() + 2, parts.end());
    } else {
        // "C:\a" passes; "\a" and "C:a" are refused, as their first part is not two bytes ending
        // in a colon.
        if (parts.empty() || parts[0].size() != 2 || parts[0][1] != ':') return c;
        c.root = std::string(parts[0]);
        c.names.assign(parts.begin() + 1, parts.end());
    }
    c.ok = true;
    return c;
}

}  // namespace

MemoryDirSource::MemoryDirSource(const PathRules& rules) : rules_(rules) {}
// Defined here because destroying roots_ needs the complete Node, which the header only declares.
MemoryDirSource::~MemoryDirSource() = default;

MemoryDirSource::Node* MemoryDirSource::Child(const Node* parent, std::string_view name) const {
    for (const auto& c : parent->children) {
        bool same = rules_.Separator() == '/'
                        ? c->name == name
                        : mbcs::EqualNoCase(c->name, name, rules_.GetEncoding());
        if (same) return c.get();
    }
    return nullptr;
}

MemoryDirSource::Node* MemoryDirSource::Root(const std::string& name, bool create) const {
    for (auto& r : roots_)
        if (mbcs::EqualNoCase(r->name, name, rules_.GetEncoding())) return r.get();
    if (!create) return nullptr;
    roots_.push_back(std::make_unique<Node>());
    roots_.back()->name = name;
    return roots_.back().get();
}

MemoryDirSource::Node* MemoryDirSource::Find(std::string_view path) const {
    Components c = Split(rules_, path);
    if (!c.ok) return nullptr;
    Node* node = Root(c.root, false);
    for (std::size_t i = 0; node && i < c.names.size(); ++i) {
        // A path that runs through a file finds nothing, so Open reports it as ENOENT.
        if (!node->folder) return nullptr;
        node = Child(node, c.names[i]);
    }
    return node;
}

MemoryDirSource::Node* MemoryDirSource::Make(std::string_view path, bool folder) {
    Components c = Split(rules_, path);
    if (!c.ok) return nullptr;
    Node* node = Root(c.root, true);
    for (std::size_t i = 0; i < c.names.size(); ++i) {
        Node* next = Child(node, c.names[i]);
        if (!next) {
            node->children.push_back(std::make_unique<Node>());
            next = node->children.back().get();
            next->name = std::string(c.names[i]);
            // A folder added below a mount point after SetDevice still lands on its device.
            next->device = node->device;
        }
        node = next;
    }
    // Only the last component takes the requested kind; adding an existing path again changes its
    // node in place.
    node->folder = folder;
    return node;
}

bool MemoryDirSource::AddFolder(std::string_view path, std::int64_t time) {
    Node* n = Make(path, true);
    if (n) n->time = time;
    return n != nullptr;
}

bool MemoryDirSource::AddFile(std::string_view path, std::uint64_t size, std::int64_t time) {
    Node* n = Make(path, false);
    if (!n) return false;
    n->size = size;
    n->time = time;
    return true;
}

void MemoryDirSource::SetUnreadable(std::string_view path) {
    if (Node* n = Find(path)) n->unreadable = true;
}

void MemoryDirSource::SetGone(std::string_view path) {
    if (Node* n = Find(path)) n->gone = true;
}

// Overwrites the devices of nested mount points too, so an outer folder must be set before the
// inner ones.
void MemoryDirSource::SetDevice(std::string_view path, std::uint64_t device) {
    Node* n = Find(path);
    if (!n) return;
    // Everything below a mount point is on its device too.
    std::vector<Node*> stack{n};
    while (!stack.empty()) {
        Node* x = stack.back();
        stack.pop_back();
        x->device = device;
        for (auto& c : x->children) stack.push_back(c.get());
    }
}

void MemoryDirSource::SetOutOfDescriptors(std::string_view path, int times) {
    if (Node* n = Find(path)) n->outOfDescriptors = times < 0 ? -1 : times;
}

OpenResult MemoryDirSource::Open(Node* node, DirHandle& out) {
    // The reasons the real file system gives for each.
    if (!node || !node->folder || node->unreadable) {
        errno = !node ? ENOENT : !node->folder ? ENOTDIR : EACCES;
        return OpenResult::Failed;
    }
    // Takes one refusal if some are left: with 2 set, two opens are refused and the third goes on.
    // A lost exchange reloads times, so each refusal serves one open; a negative value skips the
    // loop and is not used up. Opens that failed above take none.
    int times = node->outOfDescriptors.load();
    while (times > 0 && !node->outOfDescriptors.compare_exchange_weak(times, times - 1)) {
    }
    if (times != 0) {
        ++refused_;
        return OpenResult::NoDescriptors;
    }
    // Check and increment are one atomic step, so two threads cannot both take the last handle
    // under the limit. With a limit of 2, opens pass at 0 and 1 and are refused at 2.
    int now = open_.load();
    do {
        if (now >= limit_) {
            ++refused_;
            return OpenResult::NoDescriptors;
        }
    } while (!open_.compare_exchange_weak(now, now + 1));
    ++now;
    // The handle only borrows the node. Nodes are held by unique_ptr and not removed, so the
    // pointer stays good while the tree lives, even when more children are added.
    out.node = node;
    int peak = peak_.load();
    while (now > peak && !peak_.compare_exchange_weak(peak, now)) {
    }
    return OpenResult::Opened;
}

OpenResult MemoryDirSource::OpenFolder(std::string_view path, DirHandle& out) {
    return Open(Find(path), out);
}

OpenResult MemoryDirSource::OpenChild(const DirHandle& parent, std::string_view name,
                                      DirHandle& out) {
    const Node* p = static_cast<const Node*>(parent.node);
    if (!p) errno = EBADF;
    return p ? Open(Child(p, name), out) : OpenResult::Failed;
}

void MemoryDirSource::Close(DirHandle& handle) {
    // Clearing the node below makes a second Close of the same handle count nothing.
    if (handle.node) --open_;
    handle.node = nullptr;
}

bool MemoryDirSource::List(const DirHandle& folder, Listing& out) {
    out.Clear();
    const Node* p = static_cast<const Node*>(folder.node);
    if (!p) {
        errno = EBADF;
        return false;
    }
    for (const auto& c : p->children)
        if (!c->gone) AddEntry(*c, out);
    return true;
}

bool MemoryDirSource::ListNames(const DirHandle& folder, Listing& out) {
    if (!namesFirst_) return List(folder, out);
    out.Clear();
    const Node* p = static_cast<const Node*>(folder.node);
    if (!p) {
        errno = EBADF;
        return false;
    }
    for (const auto& c : p->children) out.Add(c->name);
    return true;
}

void MemoryDirSource::StatEntries(const DirHandle& folder, Listing& batch) {
    if (!namesFirst_) return;
    const Node* p = static_cast<const Node*>(folder.node);
    std::size_t kept = 0;
    for (RawEntry& e : batch.entries) {
        const Node* c = Child(p, batch.Name(e));
        if (!c || c->gone) continue;
        Fill(*c, e);
        // Packs the kept entries to the front in the same pass; kept cannot overtake the entry
        // being read. Of a, b and c with b gone, c moves to the second place and the size becomes
        // 2.
        batch.entries[kept++] = e;
    }
    batch.entries.resize(kept);
}

bool MemoryDirSource::StatItem(std::string_view path, Listing& out) {
    out.Clear();
    // A root alone is no item: the platform's search finds nothing for "C:\".
    Components c = Split(rules_, path);
    // Set ahead so that both failing returns below report it.
    errno = ENOENT;
    if (!c.ok || (c.names.empty() && rules_.Separator() != '/')) return false;
    const Node* n = Find(path);
    if (!n) return false;
    AddEntry(*n, out);
    return true;
}

void MemoryDirSource::AddEntry(const Node& node, Listing& out) {
    Fill(node, out.Add(node.name));
}

void MemoryDirSource::Fill(const Node& node, RawEntry& e) {
    e.folder = node.folder;
    e.size = node.folder ? 0 : node.size;
    e.time = node.time;
    e.device = node.device;
}
