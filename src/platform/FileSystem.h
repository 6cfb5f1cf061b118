#pragma once

#include <string>
#include <string_view>

// The whole-file operations the document needs, behind one interface so tests can fake a
// full disk or a folder that cannot be written.
class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // Reads the whole file at path into out. Returns false (and leaves out empty) when the
    // file does not exist or cannot be read.
    virtual bool ReadFile(const std::string& path, std::string& out) = 0;

    // Writes data to a temporary file in path's folder and renames it over path, so path
    // holds either its old bytes or all of data. Returns an empty text on success, else a
    // sentence naming the failure (for logs; the window shows its own message).
    virtual std::string WriteFileAtomic(const std::string& path, std::string_view data) = 0;

    // The process-wide store over the real POSIX calls.
    static FileSystem& Real();
};
