#pragma once

#include <string>
#include <string_view>

// The whole-file operations the document needs, behind one interface so tests can fake a
// full disk or a folder that cannot be written.
class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // What a read of a whole file found.
    enum class ReadResult {
        Ok,          // the file's bytes are in out
        Missing,     // nothing is at path: a write would create the file
        Unreadable,  // something is at path but its bytes could not be read (no permission, an
                     // I/O error, a folder or another kind of thing that is not a file)
    };

    // Reads the whole file at path into out (left empty unless the result is Ok). Callers that
    // rewrite the file must tell Missing from Unreadable: only a missing file may be made anew.
    virtual ReadResult ReadFile(const std::string& path, std::string& out) = 0;

    // Writes data to a temporary file in path's folder and renames it over path, so path
    // holds either its old bytes or all of data. Returns an empty text on success, else a
    // sentence naming the failure (for logs; the window shows its own message).
    virtual std::string WriteFileAtomic(const std::string& path, std::string_view data) = 0;

    // The process-wide store over the real POSIX calls.
    static FileSystem& Real();
};
