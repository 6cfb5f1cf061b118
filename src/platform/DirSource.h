#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// An open folder of a DirSource: a descriptor for the real POSIX file system, a node for the
// in-memory tree or for the folder's path on Windows. Closed through the source that opened it.
struct DirHandle {
    int fd = -1;
    const void* node = nullptr;
    bool IsOpen() const { return fd >= 0 || node != nullptr; }
};

// One listed entry; its name lives in the Listing's name buffer.
struct RawEntry {
    std::uint32_t nameOffset = 0;
    std::uint32_t nameLength = 0;
    bool folder = false;
    std::uint64_t size = 0;    // bytes (0 for folders)
    std::int64_t time = 0;     // last-write time, seconds since 1970 UTC
    std::uint64_t device = 0;  // the file system the entry lives on
};

// The entries of one folder (or the one entry of an item), reused from folder to folder.
struct Listing {
    // Entries are told to the live count in batches of this many while a folder is listed:
    // often enough to move inside a huge folder, rarely enough that threads sharing the
    // counter never wait on each other.
    static constexpr std::size_t kTellEvery = 256;

    std::string names;
    std::vector<RawEntry> entries;
    // Entries handed to drain at once: few, since every walk worker keeps a listing of this
    // many for the whole walk (at 1,024 the fifteen workers' listings took a megabyte).
    static constexpr std::size_t kDrainEvery = 256;
    // When set, called with the listing each time it holds kDrainEvery entries, which are then
    // dropped: a caller that takes the entries as they come holds a few of a huge folder at a
    // time rather than all of it. The entries of the last batch stay in the listing.
    std::function<void(Listing&)> drain;
    // The live count the entries added are told to (not owned); null tells no one.
    std::atomic<std::uint64_t>* found = nullptr;
    std::size_t told = 0;  // entries of this listing already told to found

    std::string_view Name(const RawEntry& e) const {
        return {names.data() + e.nameOffset, e.nameLength};
    }
    void Clear() {
        names.clear();
        entries.clear();
        told = 0;
    }
    // Appends an entry named name and returns it for its metadata; every kTellEvery entries
    // are told to found as they come.
    RawEntry& Add(std::string_view name);
    // Empties the listing and, when it has grown beyond a few thousand entries, gives its
    // room back, so that one huge folder does not keep its buffers for the rest of a walk.
    void Release() {
        constexpr std::size_t kKept = 4096;
        if (entries.capacity() > kKept) std::vector<RawEntry>().swap(entries);
        if (names.capacity() > kKept * 16) std::string().swap(names);
        Clear();
    }
    // Tells found the entries added since it was last told, so that it holds them all.
    void Tell() {
        if (found && entries.size() > told)
            found->fetch_add(entries.size() - told, std::memory_order_relaxed);
        told = entries.size();
    }
};

// What an attempt to open a folder came to.
enum class OpenResult {
    Opened,         // the handle is open
    Failed,         // missing, not a folder, no access: there is nothing to list; errno says why
    NoDescriptors,  // the process or the system has no descriptor free: worth trying again
};

// Where a scan lists folders: the real file system (POSIX or Windows) or an in-memory tree.
class DirSource {
  public:
    virtual ~DirSource() = default;

    // The process-wide source over the real file system of the system built for.
    static DirSource& Real();

    // Opens the folder at a full path (a link at the path itself is followed) into out.
    virtual OpenResult OpenFolder(std::string_view path, DirHandle& out) = 0;

    // Opens the folder name inside parent into out without following a link.
    virtual OpenResult OpenChild(const DirHandle& parent, std::string_view name,
                                 DirHandle& out) = 0;

    // Closes a handle opened here; the handle is left closed.
    virtual void Close(DirHandle& handle) = 0;

    // Replaces out with every entry of folder except "." and "..", with metadata read without
    // following links; entries whose metadata cannot be read are left out. False when the
    // folder cannot be read at all (out then holds what could be read; errno says why).
    virtual bool List(const DirHandle& folder, Listing& out) = 0;

    // Whether ListNames leaves the entries' metadata for StatEntries to read, so that several
    // threads may read a huge folder's between them; false: ListNames reads it as List does.
    virtual bool ListsNamesFirst() const { return false; }

    // As List, but where ListsNamesFirst the entries come with their names only, until
    // StatEntries reads the rest of each batch (none is left out here for its metadata).
    virtual bool ListNames(const DirHandle& folder, Listing& out) { return List(folder, out); }

    // Reads the metadata of the entries of batch, which ListNames of folder listed, as List
    // reads it, and leaves out those whose metadata cannot be read. Several threads may read
    // batches of one folder at once while it is still being listed.
    virtual void StatEntries(const DirHandle& folder, Listing& batch) {
        (void)folder;
        (void)batch;
    }

    // Replaces out with the one entry at path (a link at the path is followed; the name is
    // the path's last component as the file system spells it). False when there is none;
    // errno then says why (ENOENT or ENOTDIR when nothing is there, EACCES when a folder on
    // the way may not be entered).
    virtual bool StatItem(std::string_view path, Listing& out) = 0;

    // Whether folders on this device belong to a pseudo file system (proc, sysfs, ...).
    virtual bool IsPseudoDevice(std::uint64_t device) = 0;

    // How many handles a walk that starts now may hold open at once, all of them counted:
    // what the process has left, less a share kept free for its other work.
    virtual int HandleBudget() const { return 1 << 20; }
};
