#include "engine/FolderWalk.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <thread>

#include "engine/ExtensionKey.h"
#include "engine/MyFileFind.h"
#include "platform/DirSource.h"
#include "platform/PathRules.h"
#include "platform/ThreadStarter.h"

// The new entries of one listed folder in listing order (paths an earlier count mapped are
// updated in place instead), and for each folder among them that is descended into, where it
// stands among them and the results of its own listing.
struct FolderWalk::Result {
    EntryNode* first = nullptr;  // the nodes lie one after the other from here
    std::uint32_t count = 0;
    struct Sub {
        std::uint32_t before;  // new nodes of this listing up to and including the folder's
        Result* result;        // what the folder's own listing found
    };
    std::vector<Sub> subs;
};

// The records of one listed folder while streaming, and the pieces of the folders descended
// into, each written after the folder's own record.
struct FolderWalk::Piece {
    std::string text;
    struct Sub {
        std::size_t at;  // the folder's records go after this many bytes of text
        std::unique_ptr<Piece> piece;
    };
    std::vector<Sub> subs;
    std::atomic<bool> listed{false};  // its text whole, to be written by the writing thread
    std::size_t counted = 0;          // bytes of text counted as waiting
};

// An open folder handle shared by the children that still have to open themselves in it.
struct FolderWalk::Handle {
    DirSource& source;
    DirHandle handle;
    std::atomic<int>* kept = nullptr;  // the walk's count of kept handles, once kept
    Handle(DirSource& s, DirHandle h) : source(s), handle(h) {}
    ~Handle() {
        source.Close(handle);
        if (kept) --*kept;
    }
};

// A listed folder whose subfolders are still to be listed. Its handle is kept while children
// still need it and the handle budget allows; otherwise a child reopens the chain of names
// from the nearest ancestor that still holds one, never a long path.
struct FolderWalk::Folder {
    std::shared_ptr<Folder> parent;
    std::string_view name;
    std::string_view path;    // kept for a starting folder only
    std::uint32_t index = 0;  // as its task's
    std::uint32_t depth = 1;  // folders from the starting one down to this one
    std::string names;        // its children's names, when no entry node holds them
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

// A folder to list. Its full path is never spelled out below the starting points: the
// entries' keys extend the folder's node, and the rules only need the path's first bytes.
struct FolderWalk::Task {
    std::shared_ptr<Folder> parent;      // null: open by path
    std::string_view name;               // in the parent folder
    std::string_view path;               // the full path of a starting folder, else empty
    char head[PathRules::kDescendHead];  // the first bytes of the full path
    std::uint8_t headLength = 0;
    bool separator = true;            // a separator goes between the path and a name
    const EntryNode* node = nullptr;  // the folder's node, which the found entries extend
    PathHash hash;                    // of the full path
    Result* out = nullptr;
    std::uint64_t device = 0;
    bool descend = false;
    std::uint32_t index = 0;  // its place in its folder's listing; a starting folder's number
    std::uint32_t nameAt = 0, nameSize = 0;  // its name in the worker's names, while summing
    Piece* piece = nullptr;                  // where its records go, while streaming

    // Sets head and separator from a starting folder's whole path.
    void SetStart(std::string_view full, const PathRules& rules) {
        headLength = static_cast<std::uint8_t>(std::min(full.size(), sizeof head));
        std::memcpy(head, full.data(), headLength);
        separator = rules.NeedsSeparator(full);
    }
};

// A batch of a huge folder's entries, listed by name, whose metadata an idle worker reads
// while the folder's lister lists on: a walk otherwise waits for one worker to read every
// entry of a folder the writing waits for, the others idle.
struct FolderWalk::StatBatch {
    Listing listing;
    const DirHandle* folder = nullptr;
    Worker* owner = nullptr;        // the folder's lister
    bool taken = false;             // by a worker to read, under the queue's lock
    std::atomic<bool> read{false};  // its metadata read: from then on the lister may free it
};

struct FolderWalk::Worker {
    EntryBatch batch;
    std::size_t listed = 0;  // folders this worker opened and listed
    Listing listing;
    std::deque<Result> results;
    std::vector<Task> children;
    // Folders this worker found and lists next, the next last: a worker goes depth first
    // through its own part without the shared queue, and hands the shallowest of them over
    // only when another worker has nothing to do.
    std::vector<Task> own;
    // Found again: entries of earlier counts, updated when the walk is over.
    struct Update {
        CMai* entry;
        std::int64_t time;
        std::uint64_t size;
        bool folder;
    };
    std::vector<Update> updates;
    std::optional<GroupTally::Part> sums;  // when counting into sums
    GroupTally::Place place;               // of the folder being listed, when counting so
    std::string key;                       // the last extension key made
    const Task* task = nullptr;            // the folder being summed
    std::uint32_t position = 0;            // of its next entry in its listing
    std::string childNames;                // the names of its children found so far
    Piece* piece = nullptr;                // the folder being streamed's records
    std::string prefix;                    // its path and separator, which its keys begin with
    std::vector<UnreadFolder> unread;      // folders this worker could not open or list
    // The batches of the folder being listed that others may read, in listing order, and
    // those read and taken, for the next.
    std::deque<std::unique_ptr<StatBatch>> shared;
    std::vector<std::unique_ptr<StatBatch>> spare;
    std::condition_variable read;  // one of its shared batches is read (under the queue's lock)
    Result* NewResult() { return &results.emplace_back(); }
};

// Handles kept for folders' children never exceed this, however many descriptors are free.
constexpr int kMostKept = 4096;

struct FolderWalk::Queue {
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<Task> tasks;
    std::vector<Task> deferred;     // could not be opened for lack of descriptors
    std::deque<StatBatch*> reads;   // batches waiting for an idle worker to read them
    int busy = 0;                   // workers listing a folder or holding folders of their own
    std::atomic<int> waiting{0};    // workers idle for want of a folder; read without the lock
    std::exception_ptr failure;     // what a worker threw first; the walk stops at it
    std::atomic<bool> stop{false};  // set with failure, for workers busy with their own folders
};

namespace {

// Closes a folder handle that has not been handed on when listing it throws.
struct OpenHandle {
    DirSource& source;
    DirHandle& handle;
    ~OpenHandle() {
        if (handle.IsOpen()) source.Close(handle);
    }
};

// Batches of a folder's entries that a worker lets others read at once, for each thread of
// the walk: enough to keep the idle ones reading while it lists on.
constexpr std::size_t kSharedPerThread = 2;

}  // namespace

FolderWalk::FolderWalk(CEntryMap& entries, const ScanOptions& options, bool subfolders)
    : entries_(entries),
      rules_(*options.rules),
      source_(*options.source),
      threads_(options.threads),
      progress_(options.progress),
      subfolders_(subfolders),
      queue_(std::make_unique<Queue>()) {}

FolderWalk::~FolderWalk() = default;

void FolderWalk::AddContents(std::string_view folderPath, bool descend) {
    starts_.push_back({std::string(folderPath), true, descend, {}});
}

void FolderWalk::AddItem(std::string_view path, bool descend) {
    starts_.push_back({std::string(path), false, descend, {}});
}

std::shared_ptr<FolderWalk::Handle> FolderWalk::Hold(DirHandle h) {
    return std::make_shared<Handle>(source_, h);
}

void FolderWalk::Keep(Folder& folder, const std::shared_ptr<Handle>& handle) {
    std::lock_guard<std::mutex> lock(folder.mutex);
    if (folder.handle || folder.pending == 0 || handle->kept) return;
    if (kept_.fetch_add(1) >= keepBudget_) {
        --kept_;
        return;
    }
    handle->kept = &kept_;
    folder.handle = handle;
}

OpenResult FolderWalk::Reopen(Folder* folder, std::shared_ptr<Handle>& base) {
    std::vector<Folder*> chain;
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
        const OpenResult r = source_.OpenFolder(chain.back()->path, h);
        if (r != OpenResult::Opened) return r;
        base = Hold(h);
        Keep(*chain[--i], base);
    }
    while (i-- > 0) {
        Folder* f = chain[i];
        DirHandle h;
        const OpenResult r = source_.OpenChild(base->handle, f->name, h);
        if (r != OpenResult::Opened) {
            base.reset();
            return r;
        }
        base = Hold(h);
        Keep(*f, base);
    }
    return OpenResult::Opened;
}

OpenResult FolderWalk::OpenTask(Task& task, DirHandle& out) {
    if (!task.parent) return source_.OpenFolder(task.path, out);
    Folder* parent = task.parent.get();
    std::shared_ptr<Handle> base;
    {
        std::lock_guard<std::mutex> lock(parent->mutex);
        base = parent->handle;
    }
    OpenResult r = base ? OpenResult::Opened : Reopen(parent, base);
    if (r == OpenResult::Opened) r = source_.OpenChild(base->handle, task.name, out);
    // The caller names the reason of a failure; closing handles here must not change it.
    const int why = errno;
    base.reset();
    // A child put aside for lack of descriptors still needs its parent.
    if (r == OpenResult::NoDescriptors) return r;
    {
        std::lock_guard<std::mutex> lock(parent->mutex);
        // The last child in frees the parent's descriptor.
        if (--parent->pending == 0) parent->handle.reset();
    }
    errno = why;
    return r;
}

std::string FolderWalk::FullPath(const Task& task) const {
    if (task.node) return task.node->Key();
    if (!task.parent) return std::string(task.path);
    // Counted into sums or streamed, folders have no nodes: the names up to the starting
    // folder's path.
    std::vector<std::string_view> names{task.name};
    const Folder* f = task.parent.get();
    for (; f->parent; f = f->parent.get()) names.push_back(f->name);
    std::string path(f->path);
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (rules_.NeedsSeparator(path)) path += rules_.Separator();
        path += *it;
    }
    return path;
}

void FolderWalk::ListFolder(Worker& w, Task& task) {
    DirHandle h;
    OpenResult opened = OpenTask(task, h);
    if (opened == OpenResult::NoDescriptors && alone_ && kept_ > 0) {
        // The process has fewer descriptors than the handles kept: keep half as many from
        // now on, and try again with none kept.
        keepBudget_ = kept_ / 2;
        CloseKeptHandles(&task, &w.own);
        opened = OpenTask(task, h);
    }
    if (opened == OpenResult::NoDescriptors) {
        std::lock_guard<std::mutex> lock(queue_->mutex);
        queue_->deferred.push_back(std::move(task));
        return;
    }
    // A folder that cannot be read counts as an empty one, but is named, so that a short
    // result is never taken for a whole one.
    if (opened != OpenResult::Opened) {
        w.unread.push_back({FullPath(task), errno});
        if (streamed_) Complete(*task.piece);
        return;
    }
    OpenHandle guard{source_, h};
    // Idle workers may read this folder's entries through h while it is listed; they are done
    // before it closes, whatever the listing throws.
    struct Withdraw {
        FolderWalk& walk;
        Worker& w;
        ~Withdraw() { walk.WithdrawBatches(w); }
    } withdraw{*this, w};
    ++w.listed;
    w.children.clear();
    if (summed_) {
        // The folder's place in walking order, which its entries extend.
        w.place.clear();
        w.place.push_back(task.index);
        for (const Folder* f = task.parent.get(); f; f = f->parent.get())
            w.place.push_back(f->index);
        std::reverse(w.place.begin(), w.place.end());
        w.sums->BeginListing(w.place);
    }
    if (streamed_) {
        w.piece = task.piece;
        w.prefix = FullPath(task);
        if (task.separator) w.prefix += rules_.Separator();
    }
    // Streamed, a folder the writing waits for holds every later one back: its entries' metadata
    // is read by the idle workers while it is listed.
    const bool split = streamed_ && source_.ListsNamesFirst();
    if (lean_) {
        w.task = &task;
        w.position = 0;
        w.childNames.clear();
        // The listing hands its entries over in batches as it goes, so that a huge folder
        // never stands whole in memory; the last batch is taken below.
        if (split)
            w.listing.drain = [this, &w, &h](Listing& batch) { ShareBatch(w, batch, h); };
        else
            w.listing.drain = [this, &w](Listing& batch) { TakeBatch(w, batch); };
    }
    const bool whole = split ? source_.ListNames(h, w.listing) : source_.List(h, w.listing);
    if (!whole) w.unread.push_back({FullPath(task), errno});
    w.listing.drain = nullptr;
    if (split) {
        TakeSharedBatches(w, 0);
        source_.StatEntries(h, w.listing);
    }
    const Listing& listing = w.listing;
    // The listing told the live count most of its entries as they came; the rest now.
    w.listing.Tell();
    if (progress_) progress_->folders.fetch_add(1, std::memory_order_relaxed);
    if (lean_)
        SumEntries(w, w.listing);
    else
        RecordEntries(w, task, listing);
    if (streamed_) Complete(*task.piece);
    std::shared_ptr<Folder> folder;
    if (!w.children.empty()) {
        folder = std::make_shared<Folder>();
        if (lean_) {
            // No node holds the children's names, so the folder they open themselves in does.
            folder->names = std::move(w.childNames);
            w.childNames = std::string();
            const std::string_view names = folder->names;
            for (Task& child : w.children) child.name = names.substr(child.nameAt, child.nameSize);
        }
    }
    w.listing.Release();
    if (!folder) {
        source_.Close(h);
        return;
    }
    folder->parent = task.parent;
    folder->name = task.name;
    folder->index = task.index;
    folder->depth = task.parent ? task.parent->depth + 1 : 1;
    // Only a starting folder is ever reopened by its path; deeper ones go by their names.
    if (!task.parent) folder->path = task.path;
    folder->pending = w.children.size();
    std::shared_ptr<Handle> held = Hold(h);
    h = DirHandle{};
    Keep(*folder, held);
    held.reset();
    // Pushed last-first, so the first subfolder is taken next: depth first keeps few
    // handles open.
    for (auto it = w.children.rbegin(); it != w.children.rend(); ++it) {
        it->parent = folder;
        w.own.push_back(std::move(*it));
    }
}

void FolderWalk::RecordEntries(Worker& w, Task& task, const Listing& listing) {
    Result* out = task.out;
    const char sep = task.separator ? rules_.Separator() : 0;
    const PathHash base = sep ? task.hash.Add(sep) : task.hash;
    std::size_t bytes = 0;
    for (const RawEntry& e : listing.entries) bytes += EntryBatch::NodeBytes(e.nameLength);
    w.batch.BeginBlock(bytes);
    std::uint32_t position = 0;
    for (const RawEntry& e : listing.entries) {
        std::string_view name = listing.Name(e);
        PathHash hash = base.Add(name);
        // A path an earlier count mapped is updated, not made again, so adding a count to
        // the results costs no memory for what they hold already.
        const EntryNode* folderNode =
            probe_ ? entries_.FindNode(task.node, sep, name, hash.Final()) : nullptr;
        if (folderNode) {
            w.updates.push_back({const_cast<CMai*>(&folderNode->mai), e.time, e.size, e.folder});
        } else {
            EntryNode* node =
                w.batch.MakeNode(task.node, sep, name, hash.Final(), e.time, e.size, e.folder);
            if (!out->first) out->first = node;
            ++out->count;
            folderNode = node;
        }
        Task child;
        if (!Descends(task, e, name, position++, child)) continue;
        // The key ends with the name: a view that lives as long as the node.
        std::string_view key = folderNode->Name();
        child.name = key.substr(key.size() - name.size());
        child.node = folderNode;
        child.hash = hash;
        child.out = w.NewResult();
        out->subs.push_back({out->count, child.out});
        w.children.push_back(std::move(child));
    }
}

void FolderWalk::SumEntries(Worker& w, const Listing& listing) {
    const Task& task = *w.task;
    for (const RawEntry& e : listing.entries) {
        std::string_view name = listing.Name(e);
        const std::string_view key = ExtensionKey(e.folder, name, rules_, w.key);
        if (streamed_)
            AppendEntryRecord(w.piece->text, e.folder, e.size, e.time, key, w.prefix, name);
        else
            w.sums->Add(key, e.folder, e.size, w.position);
        Task child;
        if (!Descends(task, e, name, w.position++, child)) continue;
        if (streamed_) {
            // The folder's records go right after its own.
            w.piece->subs.push_back({w.piece->text.size(), std::make_unique<Piece>()});
            child.piece = w.piece->subs.back().piece.get();
        }
        // The batch goes before the folder is done: the name is kept by the worker until the
        // folder takes the children's names over.
        child.nameAt = static_cast<std::uint32_t>(w.childNames.size());
        child.nameSize = static_cast<std::uint32_t>(name.size());
        w.childNames.append(name);
        w.children.push_back(std::move(child));
    }
}

void FolderWalk::TakeBatch(Worker& w, const Listing& batch) {
    SumEntries(w, batch);
    // A huge folder that the writing waits for is written as it is listed, up to its first
    // subfolder, rather than held whole.
    if (streamed_ && w.piece->subs.empty()) Write(w.piece);
}

void FolderWalk::ShareBatch(Worker& w, Listing& batch, const DirHandle& folder) {
    // With no one idle and nothing shared, it is read here, as a listing with its metadata.
    if (w.shared.empty() && queue_->waiting.load(std::memory_order_relaxed) == 0) {
        source_.StatEntries(folder, batch);
        TakeBatch(w, batch);
        return;
    }
    std::unique_ptr<StatBatch> b;
    if (w.spare.empty()) {
        b = std::make_unique<StatBatch>();
    } else {
        b = std::move(w.spare.back());
        w.spare.pop_back();
    }
    // The listing goes on in the spare batch's room.
    b->listing.names.swap(batch.names);
    b->listing.entries.swap(batch.entries);
    b->folder = &folder;
    b->owner = &w;
    b->taken = false;
    b->read.store(false, std::memory_order_relaxed);
    StatBatch* shared = b.get();
    w.shared.push_back(std::move(b));
    {
        std::lock_guard<std::mutex> lock(queue_->mutex);
        try {
            queue_->reads.push_back(shared);
        } catch (...) {
            // Not shared after all: withdrawn unread, and the listing ends in what was thrown.
            shared->taken = true;
            shared->read = true;
            throw;
        }
    }
    queue_->wake.notify_one();
    TakeSharedBatches(w, kSharedPerThread * static_cast<std::size_t>(threads_));
}

void FolderWalk::TakeSharedBatches(Worker& w, std::size_t keep) {
    while (!w.shared.empty()) {
        StatBatch& front = *w.shared.front();
        if (!front.read.load(std::memory_order_acquire)) {
            if (w.shared.size() <= keep) return;
            // Rather than wait, read one no one has taken: the first, else the last.
            StatBatch* mine = nullptr;
            {
                std::unique_lock<std::mutex> lock(queue_->mutex);
                if (!front.taken) mine = &front;
                for (auto it = w.shared.rbegin(); !mine && it != w.shared.rend(); ++it)
                    if (!(*it)->taken) mine = it->get();
                if (mine) {
                    mine->taken = true;
                    queue_->reads.erase(
                        std::find(queue_->reads.begin(), queue_->reads.end(), mine));
                } else {
                    w.read.wait(lock, [&front] { return front.read.load(); });
                }
            }
            if (mine) {
                source_.StatEntries(*mine->folder, mine->listing);
                mine->read.store(true, std::memory_order_release);
            }
            continue;
        }
        TakeBatch(w, front.listing);
        w.spare.push_back(std::move(w.shared.front()));
        w.shared.pop_front();
    }
}

void FolderWalk::WithdrawBatches(Worker& w) {
    if (!w.shared.empty()) {
        std::unique_lock<std::mutex> lock(queue_->mutex);
        for (auto& b : w.shared) {
            if (b->taken) continue;
            b->taken = true;
            queue_->reads.erase(std::find(queue_->reads.begin(), queue_->reads.end(), b.get()));
            b->read = true;
        }
        for (auto& b : w.shared) w.read.wait(lock, [&b] { return b->read.load(); });
    }
    w.shared.clear();
    // A huge folder's room goes with it.
    w.spare.clear();
}

bool FolderWalk::Descends(const Task& task, const RawEntry& e, std::string_view name,
                          std::uint32_t position, Task& child) const {
    if (!e.folder || !task.descend) return false;
    const char sep = task.separator ? rules_.Separator() : 0;
    child.headLength = task.headLength;
    std::memcpy(child.head, task.head, task.headLength);
    std::string_view more[] = {std::string_view(&sep, sep ? 1 : 0), name};
    for (std::string_view piece : more) {
        std::size_t n = std::min(piece.size(), sizeof child.head - child.headLength);
        std::memcpy(child.head + child.headLength, piece.data(), n);
        child.headLength = static_cast<std::uint8_t>(child.headLength + n);
    }
    if (!rules_.MayDescend(std::string_view(child.head, child.headLength))) return false;
    if (e.device != task.device && source_.IsPseudoDevice(e.device)) return false;
    // The path ends with the name, which starts a character of its own, so the name's
    // last byte decides whether a separator follows.
    child.separator = rules_.NeedsSeparator(name);
    child.device = e.device;
    child.descend = subfolders_;
    child.index = position;
    return true;
}

void FolderWalk::Share(Worker& w) {
    const std::size_t have = w.own.size();
    const int idle = queue_->waiting.load(std::memory_order_relaxed);
    // With one worker there is no one to share with; it must also see every folder alive
    // when it closes the kept handles.
    if (alone_ || idle == 0 || have < 2) return;
    // The bottom of the stack is the shallowest, so the most work for the handles it costs;
    // this worker keeps at least its next folder.
    const std::size_t give = have / 2;
    std::size_t wake = 0;
    {
        std::lock_guard<std::mutex> lock(queue_->mutex);
        // Kept in stack order: the shared queue is taken from its back too.
        for (std::size_t i = 0; i < give; ++i) PushTask(std::move(w.own[i]));
        wake = std::min<std::size_t>(give, static_cast<std::size_t>(queue_->waiting.load()));
    }
    w.own.erase(w.own.begin(), w.own.begin() + static_cast<std::ptrdiff_t>(give));
    for (std::size_t i = 0; i < wake; ++i) queue_->wake.notify_one();
}

void FolderWalk::WorkLoop(Worker& w) {
    std::unique_lock<std::mutex> lock(queue_->mutex);
    for (;;) {
        ++queue_->waiting;
        auto ready = [this] {
            return !queue_->reads.empty() || (!queue_->tasks.empty() && !HeldBack()) ||
                   queue_->busy == 0 || queue_->failure;
        };
        if (streamed_) {
            // What the writing frees is not told under this lock: look again now and then.
            while (!ready()) queue_->wake.wait_for(lock, std::chrono::milliseconds(1));
        } else {
            queue_->wake.wait(lock, ready);
        }
        --queue_->waiting;
        if (!queue_->reads.empty()) {
            // The metadata of a batch of a folder another worker lists: it never throws, and
            // its lister waits for it whatever happens.
            StatBatch* b = queue_->reads.front();
            queue_->reads.pop_front();
            b->taken = true;
            lock.unlock();
            source_.StatEntries(*b->folder, b->listing);
            lock.lock();
            // The lister may free the batch as soon as it sees it read, without this lock, so
            // nothing of the batch is touched after the store; the lister itself lives for the
            // whole walk.
            Worker* owner = b->owner;
            b->read.store(true, std::memory_order_release);
            owner->read.notify_one();
            continue;
        }
        if (queue_->failure || queue_->tasks.empty()) return;
        Task task = TakeTask();
        ++queue_->busy;
        lock.unlock();
        // What a worker thread throws would end the process; it is carried to Run instead.
        std::exception_ptr failure;
        try {
            for (;;) {
                ListFolder(w, task);
                task = Task{};
                if (streamed_ && !w.own.empty() &&
                    ahead_.load(std::memory_order_relaxed) > mostWaiting_ / 2) {
                    // Too much is listed ahead of what can be written: every worker turns to
                    // the earliest folders, which are what the writing waits for.
                    std::lock_guard<std::mutex> hold(queue_->mutex);
                    for (Task& t : w.own) PushTask(std::move(t));
                    w.own.clear();
                    queue_->wake.notify_all();
                    break;
                }
                Share(w);
                if (w.own.empty() || queue_->stop.load(std::memory_order_relaxed)) break;
                task = std::move(w.own.back());
                w.own.pop_back();
            }
        } catch (...) {
            failure = std::current_exception();
        }
        task = Task{};
        // Stopped by a failure: the folders left close their handles as they go.
        w.own.clear();
        lock.lock();
        --queue_->busy;
        if (failure) {
            if (!queue_->failure) queue_->failure = failure;
            queue_->stop = true;
            queue_->wake.notify_all();
            return;
        }
        if (queue_->busy == 0 && queue_->tasks.empty()) queue_->wake.notify_all();
    }
}

void FolderWalk::RecordItem(Worker& w, Start& start, std::uint32_t number, Result& out) {
    // The one match of the item, by the platform's search for a path without wildcard.
    CMyFileFind find(source_, rules_);
    if (!find.FindItem(start.path)) return;
    find.FindNextFile();
    if (progress_) progress_->entries.fetch_add(1, std::memory_order_relaxed);
    start.full = find.GetFilePath();
    const std::string_view full = start.full;
    const bool folder = find.IsDirectory();
    PathHash hash = PathHash().Add(full);
    const EntryNode* folderNode =
        probe_ ? entries_.FindNode(nullptr, 0, full, hash.Final()) : nullptr;
    if (folderNode) {
        w.updates.push_back({const_cast<CMai*>(&folderNode->mai), find.GetLastWriteTime(),
                             find.GetLength(), folder});
    } else {
        EntryNode* node = w.batch.MakeNode(nullptr, 0, full, hash.Final(), find.GetLastWriteTime(),
                                           find.GetLength(), folder);
        out.first = node;
        out.count = 1;
        folderNode = node;
    }
    if (!folder || !start.descend || !rules_.MayDescend(full) ||
        source_.IsPseudoDevice(find.GetDevice()))
        return;
    Task child;
    child.name = full;
    child.path = full;  // opened by its path: it has no parent task
    child.SetStart(full, rules_);
    child.node = folderNode;
    child.hash = hash;
    child.out = w.NewResult();
    child.device = find.GetDevice();
    child.descend = subfolders_;
    child.index = number;
    out.subs.push_back({out.count, child.out});
    queue_->tasks.push_back(std::move(child));
}

void FolderWalk::Run() {
    std::vector<Worker> workers(static_cast<std::size_t>(threads_));
    if (progress_)
        for (Worker& w : workers) w.listing.found = &progress_->entries;
    Worker& first = workers.front();
    std::vector<Result*> tops;
    probe_ = entries_.GetCount() > 0;
    // The workers look up what earlier counts mapped.
    if (probe_) entries_.EnsureIndex(threads_);
    for (Start& s : starts_) {
        const auto number = static_cast<std::uint32_t>(tops.size());
        Result* top = first.NewResult();
        tops.push_back(top);
        if (!s.contents) {
            RecordItem(first, s, number, *top);
            continue;
        }
        // The searched folder itself is no entry; a node that is never mapped carries its
        // path for the entries found in it.
        Task task;
        task.path = s.path;
        task.SetStart(s.path, rules_);
        task.hash = PathHash().Add(s.path);
        EntryNode* prefix = first.batch.MakeNode(nullptr, 0, s.path, task.hash.Final(), 0, 0, true);
        prefix->MarkUnmapped();
        task.node = prefix;
        task.out = top;
        task.descend = s.descend;
        task.index = number;
        Listing& one = first.listing;
        if (source_.StatItem(s.path, one) && !one.entries.empty())
            task.device = one.entries.front().device;
        // Searching a pseudo file system's folder lists it, but goes no deeper: its
        // subfolders share its device, so the check made at each mount point would miss them.
        if (source_.IsPseudoDevice(task.device)) task.descend = false;
        queue_->tasks.push_back(std::move(task));
    }
    // Starting points are taken in list order.
    std::reverse(queue_->tasks.begin(), queue_->tasks.end());
    summed_ = tally_ && !probe_ && !Overlapping();
    if (summed_) {
        for (Worker& w : workers) w.sums.emplace(tally_->KeepsSizes());
        // The items themselves were found as entries: the first of each place in walking order.
        const GroupTally::Place none;
        first.sums->BeginListing(none);
        for (std::uint32_t i = 0; i < tops.size(); ++i) {
            const EntryNode* item = tops[i]->first;
            if (starts_[i].contents || !item) continue;
            first.sums->Add(ExtensionKey(item->mai.folder != 0, item->Name(), rules_, first.key),
                            item->mai.folder != 0, item->mai.size, i);
        }
    }
    streamed_ = sink_ && !summed_ && !probe_ && !Overlapping();
    lean_ = summed_ || streamed_;
    if (streamed_) {
        // One piece per starting point: an item's own record, then what is listed in it.
        std::vector<bool> listed(tops.size(), false);
        for (std::uint32_t i = 0; i < tops.size(); ++i) {
            tops_.push_back(std::make_unique<Piece>());
            const EntryNode* item = tops[i]->first;
            if (starts_[i].contents || !item) continue;
            const bool folder = item->mai.folder != 0;
            AppendEntryRecord(tops_[i]->text, folder, item->mai.size, item->mai.time,
                              ExtensionKey(folder, item->Name(), rules_, first.key), item->Key(),
                              {});
        }
        for (Task& task : queue_->tasks) {
            task.piece = tops_[task.index].get();
            listed[task.index] = true;
        }
        for (std::uint32_t i = 0; i < tops.size(); ++i)
            if (!listed[i]) Complete(*tops_[i]);
        OrderTasks();
    }

    // Each worker holds up to two handles of its own at once (a folder and, while it reopens
    // a chain, the folder above), so the workers that list are at most a quarter of the
    // budget and the handles kept for children fill what the workers leave.
    const int budget = std::max(source_.HandleBudget(), 0);
    const int listers = std::clamp(budget / 4, 1, threads_);
    keepBudget_ = std::min(budget - 2 * listers, kMostKept);
    RunWorkers(workers, static_cast<std::size_t>(listers));
    ThrowFailure();
    // Folders put aside for lack of descriptors: first tried again by every worker, now that
    // their own handles are closed; then by the calling thread alone after every kept handle
    // is closed too, for as long as that opens any.
    constexpr int kWaits = 3;
    int waits = 0;
    for (bool alone = false; !queue_->deferred.empty(); alone = true) {
        std::size_t listed = 0;
        for (const Worker& w : workers) listed += w.listed;
        alone_ = alone;
        if (alone) CloseKeptHandles(nullptr, nullptr);
        queue_->tasks = std::move(queue_->deferred);
        queue_->deferred.clear();
        std::reverse(queue_->tasks.begin(), queue_->tasks.end());
        OrderTasks();
        RunWorkers(workers, alone ? 1 : static_cast<std::size_t>(listers));
        ThrowFailure();
        std::size_t after = 0;
        for (const Worker& w : workers) after += w.listed;
        if (alone && after == listed) {
            // Nothing opened even with every other handle closed; the rest of the process
            // may hold the descriptors only for a moment, so wait a little, a few times.
            if (waits == kWaits) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5 << (2 * waits++)));
        }
    }
    if (progress_ && !queue_->deferred.empty()) {
        // Overlapping items reach a folder more than once; it is one folder all the same.
        // Counted into sums, the items do not overlap and the folders have no nodes.
        std::set<std::string> unopened;
        if (!lean_)
            for (const Task& task : queue_->deferred) unopened.insert(task.node->Key());
        progress_->unopened.fetch_add(lean_ ? queue_->deferred.size() : unopened.size(),
                                      std::memory_order_relaxed);
    }
    // Those never opened are written as the empty folders they were counted as.
    if (streamed_)
        for (Task& task : queue_->deferred) Complete(*task.piece);
    queue_->deferred.clear();
    if (progress_) {
        // Overlapping items reach a folder more than once; it is named once all the same.
        std::vector<UnreadFolder> unread;
        for (Worker& w : workers)
            for (UnreadFolder& u : w.unread) unread.push_back(std::move(u));
        std::sort(unread.begin(), unread.end(),
                  [](const UnreadFolder& a, const UnreadFolder& b) { return a.path < b.path; });
        for (UnreadFolder& u : unread)
            if (progress_->unread.empty() || progress_->unread.back().path != u.path)
                progress_->unread.push_back(std::move(u));
    }
    if (summed_) {
        // Nothing is mapped: the nodes of the items and the starting folders go with the
        // workers' batches, and their entries never had texts to free.
        for (Worker& w : workers) tally_->Take(std::move(*w.sums));
        return;
    }
    // Every piece is listed by now, so every record has been written.
    if (streamed_) return;

    for (const Worker& w : workers)
        for (const Worker::Update& u : w.updates) {
            u.entry->Refound(u.time, u.size, u.folder);
        }
    // The map owns every node before any is merged, so a merge cut short by a lack of memory
    // leaves nothing mapped that the map does not own.
    for (Worker& w : workers) entries_.Adopt(std::move(w.batch));
    Merge(tops, !probe_ && !Overlapping());
}

bool FolderWalk::Overlapping() const {
    // Every key a starting point records begins with its path, so two of them can record the
    // same key only when one path begins with the other.
    std::vector<std::string_view> roots;
    for (const Start& s : starts_) {
        if (s.contents)
            roots.push_back(s.path);
        else if (!s.full.empty())
            roots.push_back(s.full);
    }
    std::sort(roots.begin(), roots.end());
    for (std::size_t i = 1; i < roots.size(); ++i)
        if (roots[i].substr(0, roots[i - 1].size()) == roots[i - 1]) return true;
    return false;
}

namespace {

// Whether the queued folder a comes before b in walking order. Neither lies inside the other,
// so the two chains of places part below a common folder (or at the starting points).
template <class Task>
bool Earlier(const Task& a, const Task& b) {
    std::uint32_t ia = a.index, ib = b.index;
    const auto* pa = a.parent.get();
    const auto* pb = b.parent.get();
    std::uint32_t da = pa ? pa->depth : 0, db = pb ? pb->depth : 0;
    for (; da > db; --da, pa = pa->parent.get()) ia = pa->index;
    for (; db > da; --db, pb = pb->parent.get()) ib = pb->index;
    while (pa != pb) {
        ia = pa->index;
        ib = pb->index;
        pa = pa->parent.get();
        pb = pb->parent.get();
    }
    return ia < ib;
}

}  // namespace

void FolderWalk::PushTask(Task&& task) {
    queue_->tasks.push_back(std::move(task));
    if (streamed_)
        std::push_heap(queue_->tasks.begin(), queue_->tasks.end(),
                       [](const Task& a, const Task& b) { return Earlier(b, a); });
}

FolderWalk::Task FolderWalk::TakeTask() {
    if (streamed_)
        std::pop_heap(queue_->tasks.begin(), queue_->tasks.end(),
                      [](const Task& a, const Task& b) { return Earlier(b, a); });
    Task task = std::move(queue_->tasks.back());
    queue_->tasks.pop_back();
    return task;
}

void FolderWalk::OrderTasks() {
    if (streamed_)
        std::make_heap(queue_->tasks.begin(), queue_->tasks.end(),
                       [](const Task& a, const Task& b) { return Earlier(b, a); });
}

// Workers that go on listing while the writing is far behind. They take the earliest folders,
// so the writing catches up; held back to the one worker the writing waits for, the walk went
// on alone, folder by folder, and a count took six times as long.
constexpr int kFewListers = 4;

bool FolderWalk::HeldBack() const {
    // The folder the writing waits for is the earliest not listed, so the top of the heap
    // whenever it is queued: that one is always taken.
    return streamed_ && ahead_.load(std::memory_order_relaxed) > mostWaiting_ &&
           queue_->busy >= kFewListers &&
           queue_->tasks.front().piece != waitedFor_.load(std::memory_order_relaxed);
}

void FolderWalk::Complete(Piece& piece) {
    piece.counted = piece.text.size();
    ahead_.fetch_add(piece.counted, std::memory_order_relaxed);
    piece.listed.store(true, std::memory_order_release);
    Write(nullptr);
}

void FolderWalk::Write(Piece* early) {
    // One thread writes at a time. One that finds another writing leaves what it made ready to
    // that one and lists on: waiting for the writing, which may be a file's, every worker that
    // completed a folder stood still while a megabyte went out. The writer looks again for
    // what was made ready while it wrote before it stops, and once more after.
    made_.fetch_add(1);
    for (;;) {
        if (writer_.exchange(true)) return;
        std::uint64_t seen;
        do {
            seen = made_.load();
            WriteReady();
            // Only the lister of early, which this thread is, may take its text as it grows.
            if (early && !writing_.empty() && writing_.back().piece == early) {
                sink_->Write(early->text);
                early->text.clear();
            }
        } while (made_.load() != seen);
        writer_.store(false);
        if (made_.load() == seen) return;
    }
}

void FolderWalk::WriteReady() {
    for (;;) {
        if (writing_.empty()) {
            if (nextTop_ == tops_.size()) return;
            writing_.push_back({tops_[nextTop_].get(), 0, 0});
        }
        Writing& at = writing_.back();
        Piece& piece = *at.piece;
        // Nothing is written past a folder not yet listed.
        if (!piece.listed.load(std::memory_order_acquire)) {
            waitedFor_.store(&piece, std::memory_order_relaxed);
            return;
        }
        const bool more = at.sub < piece.subs.size();
        const std::size_t upTo = more ? piece.subs[at.sub].at : piece.text.size();
        if (upTo > at.written) {
            sink_->Write(std::string_view(piece.text).substr(at.written, upTo - at.written));
            at.written = upTo;
        }
        if (more) {
            Piece* inside = piece.subs[at.sub++].piece.get();
            writing_.push_back({inside, 0, 0});
            continue;
        }
        // Written whole: what it held goes, and its owner's turn comes again.
        const std::size_t before = ahead_.fetch_sub(piece.counted, std::memory_order_relaxed);
        if (before > mostWaiting_ && before - piece.counted <= mostWaiting_)
            queue_->wake.notify_all();
        writing_.pop_back();
        if (writing_.empty()) {
            tops_[nextTop_++].reset();
        } else {
            Writing& owner = writing_.back();
            owner.piece->subs[owner.sub - 1].piece.reset();
        }
    }
}

void FolderWalk::ThrowFailure() {
    if (!queue_->failure) return;
    // The folders still queued close their handles as they go.
    queue_->tasks.clear();
    queue_->deferred.clear();
    std::rethrow_exception(queue_->failure);
}

void FolderWalk::RunWorkers(std::vector<Worker>& workers, std::size_t count) {
    // A thread the system refuses leaves its worker idle: the others, down to the calling
    // thread alone, take the whole queue, and the results do not depend on how many ran.
    // So is one there is no memory to start: threads already running must still be joined.
    std::vector<std::thread> pool;
    for (std::size_t i = 1; i < count; ++i) {
        bool started = false;
        try {
            started = ThreadStarter::Start(pool, [this, &workers, i] { WorkLoop(workers[i]); });
        } catch (const std::bad_alloc&) {
        }
        if (!started) break;
    }
    WorkLoop(workers.front());
    for (auto& t : pool) t.join();
}

void FolderWalk::CloseKeptHandles(Task* current, std::vector<Task>* own) {
    // With one worker, the only folders alive are those that the tasks waiting, put aside,
    // at hand or held by the worker lead up to.
    auto close = [](Task& task) {
        for (Folder* f = task.parent.get(); f; f = f->parent.get()) {
            std::lock_guard<std::mutex> lock(f->mutex);
            f->handle.reset();
        }
    };
    std::lock_guard<std::mutex> lock(queue_->mutex);
    for (Task& task : queue_->tasks) close(task);
    for (Task& task : queue_->deferred) close(task);
    if (current) close(*current);
    if (own)
        for (Task& task : *own) close(task);
}

void FolderWalk::Merge(const std::vector<Result*>& tops, bool allNew) {
    // Depth first, as a one-thread walk records: a folder's entry, then everything below it,
    // then the folder's next entry. Each stretch of a folder's nodes becomes one span.
    struct Frame {
        const Result* r;
        std::size_t sub;
        std::uint32_t done;  // nodes already in a span
        EntryNode* node;     // the first of them not yet in a span
    };
    std::vector<Frame> stack;
    // Calls span(first, count, end) for every span in order. With walk unset the nodes are not
    // stepped through, so end is not known: good for counting the spans only.
    auto each = [&](bool walk, auto&& span) {
        auto take = [&](Frame& f, std::uint32_t upTo) {
            if (upTo <= f.done) return;
            EntryNode* first = f.node;
            const std::uint32_t n = upTo - f.done;
            if (walk)
                for (; f.done < upTo; ++f.done) f.node = const_cast<EntryNode*>(f.node->Next());
            f.done = upTo;
            span(first, n, f.node);
        };
        for (const Result* top : tops) {
            stack.push_back({top, 0, 0, top->first});
            while (!stack.empty()) {
                Frame& f = stack.back();
                if (f.sub == f.r->subs.size()) {
                    take(f, f.r->count);
                    stack.pop_back();
                    continue;
                }
                // The nodes up to and including the next folder descended into, then its own.
                const Result::Sub& sub = f.r->subs[f.sub++];
                take(f, sub.before);
                stack.push_back({sub.result, 0, 0, sub.result->first});
            }
        }
    };
    if (allNew) {
        // Keys that cannot meet one another nor earlier ones need no merge: the spans go
        // straight into the walking order, which is sized for them first.
        std::size_t count = 0;
        each(false, [&count](EntryNode*, std::uint32_t, EntryNode*) { ++count; });
        entries_.ReserveRuns(count);
        each(true, [this](EntryNode* first, std::uint32_t n, EntryNode* end) {
            entries_.AppendNew(first, n, end);
        });
        return;
    }
    std::vector<CEntryMap::Span> spans;
    each(true, [&spans](EntryNode* first, std::uint32_t n, EntryNode* end) {
        spans.push_back({first, n, end});
    });
    entries_.MergeAll(spans, threads_);
}
