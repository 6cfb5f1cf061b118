#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/DirSource.h"

class PathRules;

// The search of one pattern: the matches of one folder's contents, or the one item a path
// names, made current one at a time. Reusable: every Find call starts a new search.
class FileFind {
  public:
    // A search over source under rules (neither owned).
    FileFind(DirSource& source, const PathRules& rules) : source_(source), rules_(rules) {}
    virtual ~FileFind() { Close(); }
    FileFind(const FileFind&) = delete;
    FileFind& operator=(const FileFind&) = delete;

    // Starts a search for a pattern: "folder\*.*" (or "folder/*") lists folder, anything else
    // names one item. Returns whether anything matched.
    bool FindFile(std::string_view pattern);

    // Lists the folder at folderPath. Returns whether anything matched.
    bool FindContents(std::string_view folderPath);

    // Finds exactly the item at path. Returns whether it exists.
    bool FindItem(std::string_view path);

    // Makes the next match current; returns whether another match follows it.
    bool FindNextFile();

    // The current match.
    bool IsDots() const;
    bool IsDirectory() const { return Current().folder; }
    std::uint64_t GetLength() const { return Current().size; }
    std::int64_t GetLastWriteTime() const { return Current().time; }
    std::uint64_t GetDevice() const { return Current().device; }
    std::string_view GetFileName() const { return listing_.Name(Current()); }

    // The folder searched in, as the pattern gave it.
    std::string_view GetRoot() const { return root_; }

    // The current match's full path: the root, a separator unless the root's last byte is
    // one, and the name.
    virtual std::string GetFilePath() const;

    // Ends the search and closes its folder.
    void Close();

  protected:
    const RawEntry& Current() const { return listing_.entries[current_]; }

    DirSource& source_;
    const PathRules& rules_;
    std::string root_;
    Listing listing_;
    DirHandle handle_;
    std::size_t next_ = 0, current_ = 0;
};
