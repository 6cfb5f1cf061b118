#pragma once

#include "platform/DirSource.h"

// The real Windows file system. A folder is listed by one FindFirstFileExW pass, which gives
// every entry's size and last-write time with its name, so no entry costs a call of its own.
// Paths go to the system in their \\?\ form, so trees deeper than MAX_PATH list like any
// other. Reparse points (junctions, symbolic links) inside folders are recorded as entries
// and never followed, as the POSIX walk records links. An open handle is the folder's path:
// nothing stays open on the system between listings.
class WindowsDirSource : public DirSource {
  public:
    OpenResult OpenFolder(std::string_view path, DirHandle& out) override;
    OpenResult OpenChild(const DirHandle& parent, std::string_view name, DirHandle& out) override;
    void Close(DirHandle& handle) override;
    bool List(const DirHandle& folder, Listing& out) override;
    bool StatItem(std::string_view path, Listing& out) override;
    bool IsPseudoDevice(std::uint64_t device) override;

    // The process-wide source over the real file system.
    static WindowsDirSource& Real();
};
