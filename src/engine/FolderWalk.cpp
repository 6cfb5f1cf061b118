#include "engine/FolderWalk.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/DirSource.h"
#include "platform/PathRules.h"

// The entries of one listed folder in listing order, and for each folder among them that is
// descended into, the index of its entry and the results of its own listing.
struct FolderWalk::Result {
    std::vector<EntryNode*> nodes;
    std::vector<std::pair<std::uint32_t, Result*>> subs;
};

// An open folder handle shared by the children that still have to open themselves in it.
struct FolderWalk::Handle {
    DirSource& source;
    DirHandle handle;
    std::atomic<int>& held;
    Handle(DirSource& s, DirHandle h, std::atomic<int>& count) : source(s), handle(h), held(count) {
        ++held;
    }
    ~Handle() {
        source.Close(handle);
        --held;
    }
};

// A listed folder whose subfolders are still to be listed. Its handle is kept while children
// still need it and the handle budget allows; otherwise a child reopens the chain of names
// from the nearest ancestor that still holds one, never a long path.
struct FolderWalk::Folder {
    std::shared_ptr<Folder> parent;
    std::string_view name;
    std::string_view path;
    std::mutex mutex;
    std::shared_ptr<Handle> handle;
    std::size_t pending = 0;

    // A deep chain of folders would otherwise be freed by one nested destructor per level.
    ~Folder() {
        std::shared_ptr<Folder> up = std::move(parent);
        while (up && up.use_count() == 1) {
            std::shared_ptr<Folder> next = std::move(up->parent);
            up = std::move(next);
        }
    }
};

struct FolderWalk::Task {
    std::shared_ptr<Folder> parent;  // null: open by path
    std::string_view name;
    std::string_view path;
    Result* out = nullptr;
    std::uint64_t device = 0;
    bool descend = false;
};

struct FolderWalk::Worker {
    EntryBatch batch;
    Listing listing;
    std::deque<Result> results;
    std::vector<Task> children;
    Result* NewResult() { return &results.emplace_back(); }
};

struct FolderWalk::Queue {
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<Task> tasks;
    int busy = 0;
};

FolderWalk::FolderWalk(CEntryMap& entries, const ScanOptions& options, bool subfolders)
    : entries_(entries),
      rules_(*options.rules),
      source_(*options.source),
      threads_(options.threads > 0 ? options.threads : DefaultScanThreads()),
      subfolders_(subfolders),
      queue_(std::make_unique<Queue>()) {}

FolderWalk::~FolderWalk() = default;

void FolderWalk::AddContents(std::string_view folderPath, bool descend) {
    starts_.push_back({std::string(folderPath), true, descend});
}

void FolderWalk::AddItem(std::string_view path, bool descend) {
    starts_.push_back({std::string(path), false, descend});
}

std::shared_ptr<FolderWalk::Handle> FolderWalk::Hold(DirHandle h) {
    return std::make_shared<Handle>(source_, h, held_);
}

std::shared_ptr<FolderWalk::Handle> FolderWalk::Reopen(Folder* folder) {
    std::vector<Folder*> chain;
    std::shared_ptr<Handle> base;
    for (Folder* a = folder; a; a = a->parent.get()) {
        {
            std::lock_guard<std::mutex> lock(a->mutex);
            base = a->handle;
        }
        if (base) break;
        chain.push_back(a);
    }
    std::size_t i = chain.size();
    if (!base) {
        // The starting folder itself: its path is the one the user gave.
        DirHandle h;
        if (!source_.OpenFolder(chain.back()->path, h)) return nullptr;
        base = Hold(h);
        --i;
        Folder* top = chain[i];
        std::lock_guard<std::mutex> lock(top->mutex);
        if (!top->handle && top->pending > 0 && held_ <= source_.HandleBudget()) top->handle = base;
    }
    while (i-- > 0) {
        Folder* f = chain[i];
        DirHandle h;
        if (!source_.OpenChild(base->handle, f->name, h)) return nullptr;
        base = Hold(h);
        std::lock_guard<std::mutex> lock(f->mutex);
        if (!f->handle && f->pending > 0 && held_ <= source_.HandleBudget()) f->handle = base;
    }
    return base;
}

bool FolderWalk::OpenTask(Task& task, DirHandle& out) {
    if (!task.parent) return source_.OpenFolder(task.path, out);
    Folder* parent = task.parent.get();
    std::shared_ptr<Handle> base;
    {
        std::lock_guard<std::mutex> lock(parent->mutex);
        base = parent->handle;
    }
    if (!base) base = Reopen(parent);
    bool ok = base && source_.OpenChild(base->handle, task.name, out);
    base.reset();
    std::lock_guard<std::mutex> lock(parent->mutex);
    // The last child in frees the parent's descriptor.
    if (--parent->pending == 0) parent->handle.reset();
    return ok;
}

void FolderWalk::ListFolder(Worker& w, Task& task) {
    DirHandle h;
    if (!OpenTask(task, h)) return;
    source_.List(h, w.listing);
    const Listing& listing = w.listing;
    Result* out = task.out;
    out->nodes.reserve(listing.entries.size());
    const bool sep = rules_.NeedsSeparator(task.path);
    w.children.clear();
    for (const RawEntry& e : listing.entries) {
        std::string_view name = listing.Name(e);
        std::size_t length = task.path.size() + (sep ? 1 : 0) + name.size();
        char* p = w.batch.PathSpace(length);
        std::memcpy(p, task.path.data(), task.path.size());
        if (sep) p[task.path.size()] = rules_.Separator();
        std::memcpy(p + length - name.size(), name.data(), name.size());
        out->nodes.push_back(w.batch.MakeNode(p, length, e.time, e.size, e.folder));
        if (!e.folder || !task.descend) continue;
        std::string_view path(p, length);
        if (!rules_.MayDescend(path)) continue;
        if (e.device != task.device && source_.IsPseudoDevice(e.device)) continue;
        Task child;
        child.name = std::string_view(p + length - name.size(), name.size());
        child.path = path;
        child.out = w.NewResult();
        child.device = e.device;
        child.descend = subfolders_;
        out->subs.emplace_back(static_cast<std::uint32_t>(out->nodes.size() - 1), child.out);
        w.children.push_back(std::move(child));
    }
    if (w.children.empty()) {
        source_.Close(h);
        return;
    }
    auto folder = std::make_shared<Folder>();
    folder->parent = task.parent;
    folder->name = task.name;
    folder->path = task.path;
    folder->pending = w.children.size();
    if (held_ < source_.HandleBudget())
        folder->handle = Hold(h);
    else
        source_.Close(h);
    // Pushed last-first, so the first subfolder is taken next: depth first keeps few
    // handles open.
    std::lock_guard<std::mutex> lock(queue_->mutex);
    for (auto it = w.children.rbegin(); it != w.children.rend(); ++it) {
        it->parent = folder;
        queue_->tasks.push_back(std::move(*it));
    }
    queue_->wake.notify_all();
}

void FolderWalk::WorkLoop(Worker& w) {
    std::unique_lock<std::mutex> lock(queue_->mutex);
    for (;;) {
        queue_->wake.wait(lock, [this] { return !queue_->tasks.empty() || queue_->busy == 0; });
        if (queue_->tasks.empty()) return;
        Task task = std::move(queue_->tasks.back());
        queue_->tasks.pop_back();
        ++queue_->busy;
        lock.unlock();
        ListFolder(w, task);
        task = Task{};
        lock.lock();
        if (--queue_->busy == 0 && queue_->tasks.empty()) queue_->wake.notify_all();
    }
}

void FolderWalk::RecordItem(Worker& w, const Start& start, Result& out) {
    // A pattern whose last component is empty ("D:\photos\") names nothing.
    PatternParts parts = rules_.SplitPattern(start.path);
    Listing& one = w.listing;
    if (parts.last.empty() || !source_.StatItem(start.path, one) || one.entries.empty()) return;
    const RawEntry& e = one.entries.front();
    std::string full = rules_.JoinPath(parts.root, one.Name(e));
    char* p = w.batch.PathSpace(full.size());
    std::memcpy(p, full.data(), full.size());
    out.nodes.push_back(w.batch.MakeNode(p, full.size(), e.time, e.size, e.folder));
    std::string_view path(p, full.size());
    if (!e.folder || !start.descend || !rules_.MayDescend(path) || source_.IsPseudoDevice(e.device))
        return;
    Task child;
    child.name = path;
    child.path = path;
    child.out = w.NewResult();
    child.device = e.device;
    child.descend = subfolders_;
    out.subs.emplace_back(0u, child.out);
    queue_->tasks.push_back(std::move(child));
}

void FolderWalk::Run() {
    std::vector<Worker> workers(static_cast<std::size_t>(threads_));
    Worker& first = workers.front();
    std::vector<Result*> tops;
    for (const Start& s : starts_) {
        Result* top = first.NewResult();
        tops.push_back(top);
        if (!s.contents) {
            RecordItem(first, s, *top);
            continue;
        }
        Task task;
        task.path = s.path;
        task.out = top;
        task.descend = s.descend;
        Listing& one = first.listing;
        if (source_.StatItem(s.path, one) && !one.entries.empty())
            task.device = one.entries.front().device;
        queue_->tasks.push_back(std::move(task));
    }
    // Starting points are taken in list order.
    std::reverse(queue_->tasks.begin(), queue_->tasks.end());

    std::vector<std::thread> pool;
    for (std::size_t i = 1; i < workers.size(); ++i)
        pool.emplace_back([this, &workers, i] { WorkLoop(workers[i]); });
    WorkLoop(first);
    for (auto& t : pool) t.join();

    Merge(tops);
    for (Worker& w : workers) entries_.Adopt(std::move(w.batch));
}

void FolderWalk::Merge(const std::vector<Result*>& tops) {
    struct Frame {
        const Result* r;
        std::size_t node, sub;
    };
    std::vector<Frame> stack;
    for (const Result* top : tops) {
        stack.push_back({top, 0, 0});
        while (!stack.empty()) {
            Frame& f = stack.back();
            if (f.node == f.r->nodes.size()) {
                stack.pop_back();
                continue;
            }
            if (f.node + 8 < f.r->nodes.size()) entries_.Prefetch(f.r->nodes[f.node + 8]);
            entries_.Merge(f.r->nodes[f.node]);
            if (f.sub < f.r->subs.size() && f.r->subs[f.sub].first == f.node) {
                const Result* child = f.r->subs[f.sub].second;
                ++f.sub;
                ++f.node;
                stack.push_back({child, 0, 0});
                continue;
            }
            ++f.node;
        }
    }
}
