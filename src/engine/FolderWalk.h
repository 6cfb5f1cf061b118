#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EntryMap.h"
#include "engine/EntryRecord.h"
#include "engine/GroupTally.h"
#include "engine/ScanOptions.h"
#include "platform/DirSource.h"

// One scan over several starting points, run on a pool of threads. Folders are listed in
// parallel, each relative to its open parent, and their entries are then recorded into the
// entry map in exactly the order a one-thread, depth-first walk records them, so the map
// comes out the same for every thread count.
class FolderWalk {
  public:
    // A walk that records into entries (not owned) by options (resolved, as
    // ResolvedScanOptions gives them; not owned either); folders found below the
    // starting points are descended into when subfolders is set.
    FolderWalk(CEntryMap& entries, const ScanOptions& options, bool subfolders);
    ~FolderWalk();
    FolderWalk(const FolderWalk&) = delete;
    FolderWalk& operator=(const FolderWalk&) = delete;

    // Queues the contents of the folder at folderPath (the folder itself is not recorded);
    // folders among them are descended into when descend is set.
    void AddContents(std::string_view folderPath, bool descend);

    // Queues the one item at path: recorded, and when it is a folder and descend is set, its
    // contents by the subfolder flag.
    void AddItem(std::string_view path, bool descend);

    // Counts into tally instead of the entry map: each worker adds what it finds to a part of
    // its own, which Run hands to tally, and no entry is kept. Only where no entry can be found
    // twice: when the map is empty and no starting point lies inside another once found, else
    // the walk records into the map as ever; Summed() tells which it did.
    void SumInto(GroupTally& tally) { tally_ = &tally; }

    // Whether Run counted into the tally rather than the entry map.
    bool Summed() const { return summed_; }

    // Writes the record of every entry to sink as the walk goes, in the order the entry map
    // would hold them, and keeps no entry: the records of folders listed ahead of the first
    // one not yet written wait in memory; past half of mostWaiting bytes of them the workers
    // turn to the earliest folders, past mostWaiting all but a few of those with later
    // folders only wait.
    // Only where no entry can be found twice, as for SumInto; Streamed() tells whether it did.
    void StreamInto(EntrySink& sink, std::size_t mostWaiting = std::size_t{16} << 20) {
        sink_ = &sink;
        mostWaiting_ = mostWaiting;
    }

    // Whether Run wrote the records to the sink rather than the entry map.
    bool Streamed() const { return streamed_; }

    // Runs every queued search and records all entries found, in queue order. A folder that
    // cannot be opened for lack of descriptors is tried again once the walk's other handles
    // are closed; those that still cannot be are added to the options' unopened count.
    // What any thread of the walk throws (std::bad_alloc when memory runs out) stops the walk,
    // closes its handles and is thrown here; the entry map must then be emptied.
    void Run();

  private:
    struct Result;
    struct Piece;
    struct Folder;
    struct Task;
    struct Worker;
    struct Handle;
    struct StatBatch;
    struct Start {
        std::string path;
        bool contents;
        bool descend;
        std::string full;  // an item's full path, once found
    };

    void ListFolder(Worker& w, Task& task);
    // The full path of task's folder, as its entries' keys begin.
    std::string FullPath(const Task& task) const;
    // The entries of task's listing into the entry map, and its subfolders to list.
    void RecordEntries(Worker& w, Task& task, const Listing& listing);
    // A batch of the entries of the folder w sums into its sums, and its subfolders to list.
    void SumEntries(Worker& w, const Listing& listing);
    // A batch of a huge folder's entries, taken as it is listed (and written, when the writing
    // waits for it) rather than held whole.
    void TakeBatch(Worker& w, const Listing& batch);
    // A batch that ListNames listed in folder: its metadata read by an idle worker while w
    // lists on, or by w when none is idle.
    void ShareBatch(Worker& w, Listing& batch, const DirHandle& folder);
    // Takes w's shared batches in listing order until at most keep are left, reading those no
    // one has taken itself.
    void TakeSharedBatches(Worker& w, std::size_t keep);
    // Takes back w's batches no one has taken, and waits for those being read.
    void WithdrawBatches(Worker& w);
    // Whether the entry e named name, at position in task's listing, is a folder to descend
    // into; child is then the task that lists it, but for its name and what records it.
    bool Descends(const Task& task, const RawEntry& e, std::string_view name,
                  std::uint32_t position, Task& child) const;
    OpenResult OpenTask(Task& task, DirHandle& out);
    OpenResult Reopen(Folder* folder, std::shared_ptr<Handle>& base);
    std::shared_ptr<Handle> Hold(DirHandle h);
    void Keep(Folder& folder, const std::shared_ptr<Handle>& handle);
    void RecordItem(Worker& w, Start& start, std::uint32_t number, Result& out);
    // Hands the shallowest half of w's own folders to the shared queue when a worker is idle.
    void Share(Worker& w);
    void WorkLoop(Worker& w);
    void RunWorkers(std::vector<Worker>& workers, std::size_t count);
    void CloseKeptHandles(Task* current, std::vector<Task>* own);
    void ThrowFailure();
    void Merge(const std::vector<Result*>& tops, bool allNew);
    bool Overlapping() const;
    // The shared queue: a stack, or while streaming, a heap whose top is the earliest folder.
    void PushTask(Task&& task);
    Task TakeTask();
    void OrderTasks();
    // Marks piece listed and writes every record that no unlisted folder comes before.
    void Complete(Piece& piece);
    // Writes, unless another thread is writing, every record that no unlisted folder comes
    // before, and what early, listed by this thread, has so far when the writing waits for it.
    void Write(Piece* early);
    // The writing thread's step of Write.
    void WriteReady();
    // Whether the writing is so far behind that the queue's top must wait (under its lock).
    bool HeldBack() const;

    CEntryMap& entries_;
    const PathRules& rules_;
    DirSource& source_;
    int threads_;
    ScanProgress* progress_;
    bool subfolders_;
    std::deque<Start> starts_;
    std::atomic<int> keepBudget_{0};  // handles that may be kept for folders' children at once
    bool alone_ = false;              // the calling thread alone walks what was put aside
    std::atomic<int> kept_{0};        // handles kept now
    bool probe_ = false;              // the map holds entries of earlier counts
    GroupTally* tally_ = nullptr;     // asked to count into it
    bool summed_ = false;             // counting into it
    EntrySink* sink_ = nullptr;       // asked to stream into it
    bool streamed_ = false;           // streaming into it
    bool lean_ = false;               // summed or streamed: no entry nodes below the items

    // What is written next while streaming: the top pieces in order, each depth first.
    struct Writing {
        Piece* piece;
        std::size_t sub;      // the next of its folders to go into
        std::size_t written;  // bytes of its text written
    };
    std::atomic<bool> writer_{false};     // a thread is writing
    std::atomic<std::uint64_t> made_{0};  // times records were made ready to write
    std::vector<std::unique_ptr<Piece>> tops_;
    std::size_t nextTop_ = 0;
    std::vector<Writing> writing_;
    std::size_t mostWaiting_ = 0;
    std::atomic<std::size_t> ahead_{0};       // bytes of listed records not yet written
    std::atomic<Piece*> waitedFor_{nullptr};  // the piece the writing waits for

    struct Queue;
    std::unique_ptr<Queue> queue_;
};
