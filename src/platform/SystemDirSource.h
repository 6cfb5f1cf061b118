#pragma once

#include <memory>

#include "platform/DirSource.h"

// The folders of the system the program is built for, its members defined by the one of
// PosixDirSource.cpp and WindowsDirSource.cpp the build compiles. Neither follows a link inside
// a folder: a link is recorded as an entry, as every walk records it. DirSource::Real() is the
// process-wide one.
class SystemDirSource : public DirSource {
  public:
    SystemDirSource();
    ~SystemDirSource() override;

    OpenResult OpenFolder(std::string_view path, DirHandle& out) override;
    OpenResult OpenChild(const DirHandle& parent, std::string_view name, DirHandle& out) override;
    void Close(DirHandle& handle) override;
    bool List(const DirHandle& folder, Listing& out) override;
    bool ListsNamesFirst() const override;
    bool ListNames(const DirHandle& folder, Listing& out) override;
    void StatEntries(const DirHandle& folder, Listing& batch) override;
    bool StatItem(std::string_view path, Listing& out) override;
    bool IsPseudoDevice(std::uint64_t device) override;
    int HandleBudget() const override;

  private:
    // What the system's side keeps between calls (owned; its .cpp says what).
    struct State;
    std::unique_ptr<State> state_;
};
