#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DirSource.h"

class PathRules;

// An in-memory tree of folders and files for tests, addressed by full paths under the given
// rules. Under the Windows rules names match without regard to ASCII case, as on a Windows
// volume, and the names listed keep the case they were added in.
class MemoryDirSource : public DirSource {
  public:
    explicit MemoryDirSource(const PathRules& rules);
    ~MemoryDirSource() override;

    // Adds a folder (and any missing folders above it). Returns false for a path whose root
    // cannot be told.
    bool AddFolder(std::string_view path, std::int64_t time = 0);

    // Adds a file (and any missing folders above it).
    bool AddFile(std::string_view path, std::uint64_t size, std::int64_t time = 0);

    // Makes a folder fail to open, as one without permission would (errno EACCES).
    void SetUnreadable(std::string_view path);

    // Makes ListNames list names only and leave the metadata to StatEntries, as the real file
    // system's source does (default: ListNames reads it as List does).
    void SetListsNamesFirst(bool namesFirst) { namesFirst_ = namesFirst; }

    // Makes an entry's metadata unreadable, as for a file removed after it was listed: List and
    // StatEntries leave it out, ListNames still names it.
    void SetGone(std::string_view path);

    // Puts a folder on a device number (for the pseudo file system rule).
    void SetDevice(std::string_view path, std::uint64_t device);

    // Marks a device as a pseudo file system.
    void MarkPseudoDevice(std::uint64_t device) { pseudo_.insert(device); }

    // Handles opened and not yet closed, and the most open at once so far.
    int OpenHandles() const { return open_; }
    int PeakOpenHandles() const { return peak_; }

    // Limits HandleBudget (default: unlimited).
    void SetHandleBudget(int budget) { budget_ = budget; }

    // Makes every open fail for lack of descriptors while limit handles are open, as a full
    // descriptor table would (default: no limit), whatever HandleBudget says.
    void SetDescriptorLimit(int limit) { limit_ = limit; }

    // Makes the next times opens of a folder fail for lack of descriptors (negative: every
    // one), as when the rest of the process holds them just then.
    void SetOutOfDescriptors(std::string_view path, int times);

    // Opens that failed for lack of descriptors so far.
    int RefusedOpens() const { return refused_; }

    OpenResult OpenFolder(std::string_view path, DirHandle& out) override;
    OpenResult OpenChild(const DirHandle& parent, std::string_view name, DirHandle& out) override;
    void Close(DirHandle& handle) override;
    bool List(const DirHandle& folder, Listing& out) override;
    bool ListsNamesFirst() const override { return namesFirst_; }
    bool ListNames(const DirHandle& folder, Listing& out) override;
    void StatEntries(const DirHandle& folder, Listing& batch) override;
    bool StatItem(std::string_view path, Listing& out) override;
    bool IsPseudoDevice(std::uint64_t device) override { return pseudo_.count(device) != 0; }
    int HandleBudget() const override { return budget_; }

  private:
    struct Node;
    Node* Root(const std::string& name, bool create) const;
    Node* Find(std::string_view path) const;
    Node* Make(std::string_view path, bool folder);
    Node* Child(const Node* parent, std::string_view name) const;
    OpenResult Open(Node* node, DirHandle& out);
    // Adds node to out as a listing or a stat shows it: a folder's size is 0.
    static void AddEntry(const Node& node, Listing& out);
    // Sets e's metadata from node's.
    static void Fill(const Node& node, RawEntry& e);

    const PathRules& rules_;
    mutable std::vector<std::unique_ptr<Node>> roots_;
    std::set<std::uint64_t> pseudo_;
    std::atomic<int> open_{0}, peak_{0}, refused_{0};
    int budget_ = 1 << 20;
    bool namesFirst_ = false;
    int limit_ = 1 << 30;
};
