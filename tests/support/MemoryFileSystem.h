#pragma once

#include <cerrno>
#include <map>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

// Files in memory; a write either replaces a file whole or, when full is set, fails and changes
// nothing, as an atomic write on a full disk does. With unreadable set, files that are there
// cannot be read. Counts the reads and writes of whole files.
class MemoryFileSystem : public FileSystem {
  public:
    ReadResult ReadFile(const std::string& path, std::string& out) override {
        ++reads;
        out.clear();
        auto it = files.find(path);
        if (it == files.end()) return ReadResult::Missing;
        if (unreadable) return ReadResult::Unreadable;
        out = it->second;
        return ReadResult::Ok;
    }
    WriteFailure WriteFileAtomic(const std::string& path, std::string_view data) override {
        ++writes;
        if (full) return WriteFailure{WriteFailure::Kind::WriteData, path, ENOSPC, {}};
        files[path] = std::string(data);
        return {};
    }

    std::map<std::string, std::string> files;
    bool full = false;
    bool unreadable = false;
    int reads = 0;
    int writes = 0;
};
