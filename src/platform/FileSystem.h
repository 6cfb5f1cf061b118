#pragma once

#include <string>
#include <string_view>

#include "platform/WriteFailure.h"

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
    // holds either its old bytes or all of data. Only a regular file that this user may write
    // is replaced (or a new one made); anything else is refused before a byte is written.
    // Returns a failure whose kind is None on success.
    virtual WriteFailure WriteFileAtomic(const std::string& path, std::string_view data) = 0;

    // What WriteFileAtomic(path) would refuse before writing anything (NotAFile, ReadOnly,
    // LinkLoop), or would fail at for certain (CreateTemporary: a folder this user may not
    // write), or a failure whose kind is None when it may go ahead: path is a file this user
    // may write, or nothing is there yet. This default, for stores without such rules, allows
    // every write.
    virtual WriteFailure CheckTarget(const std::string& path);

    // The file a write of path would replace, so a question about replacing it can name that
    // file: the end of path's symbolic links, or path itself (this default, for stores without
    // links, always answers path).
    virtual std::string WrittenFile(const std::string& path);

    // The process-wide store over the real POSIX calls.
    static FileSystem& Real();
};
