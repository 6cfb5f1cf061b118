#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

// FileSystem over the POSIX calls. Every system call goes through a protected virtual method
// so that tests can make one of them fail (a full disk, a folder that cannot be written, a
// rename that is refused) without touching the real disk's permissions. The methods return
// what the system call returns and report failures in errno.
class PosixFileSystem : public FileSystem {
  public:
    // Reads the whole file; false (out empty) when it is missing, not a file, or unreadable.
    bool ReadFile(const std::string& path, std::string& out) override;

    // Creates a temporary file beside path (mode 0644 less the umask), writes all of data,
    // flushes it to the disk, closes it and renames it over path. Folders missing above path
    // are created first (mode 0755 less the umask), since the settings file may live in a
    // folder of its own that nothing has made yet. On any failure the temporary file is
    // removed and path keeps its old bytes; the result is an English sentence with the
    // system's reason, or empty on success.
    std::string WriteFileAtomic(const std::string& path, std::string_view data) override;

  protected:
    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Read(int fd, void* buffer, std::size_t size);
    virtual ssize_t Write(int fd, const void* buffer, std::size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Unlink(const char* path);
    virtual int Mkdir(const char* path, mode_t mode);

  private:
    // Creates the folders missing above path; returns an empty text or the failure sentence.
    std::string MakeParentFolders(const std::string& path);
};
