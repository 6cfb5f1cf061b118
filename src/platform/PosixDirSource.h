#pragma once

#include <mutex>
#include <unordered_map>

#include "platform/DirSource.h"

// The real file system: openat/fstatat relative to open folders, so trees deeper than
// PATH_MAX list like any other; symbolic links inside folders are never followed.
class PosixDirSource : public DirSource {
  public:
    OpenResult OpenFolder(std::string_view path, DirHandle& out) override;
    OpenResult OpenChild(const DirHandle& parent, std::string_view name, DirHandle& out) override;
    void Close(DirHandle& handle) override;
    bool List(const DirHandle& folder, Listing& out) override;
    bool StatItem(std::string_view path, Listing& out) override;
    bool IsPseudoDevice(std::uint64_t device) override;
    int HandleBudget() const override;

    // The process-wide source over the real file system.
    static PosixDirSource& Real();

  private:
    std::mutex mountsMutex_;
    bool mountsRead_ = false;
    std::unordered_map<std::uint64_t, bool> pseudo_;
};
