#pragma once

#include <sys/stat.h>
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
    // Reads the whole file. Missing when the path or a folder on it does not exist (ENOENT,
    // ENOTDIR; a dangling link too); Unreadable on any other failure, and for anything that is
    // not a regular file (a folder, a pipe: opened without waiting, never read).
    ReadResult ReadFile(const std::string& path, std::string& out) override;

    // When path is a symbolic link, the file written is the end of its chain of links (a
    // dangling link's target is made), and every link stays as it is. A link in a sticky folder
    // that anyone may write is followed only when its owner is this user or the folder's owner
    // (as the kernel's fs.protected_symlinks rules); anyone else's is refused as ReadOnly with
    // EACCES, the failure an open through it would meet, and nothing is written. What is there
    // must be a regular file this user may open to write and that has a write bit (the
    // counterpart of the read-only attribute, which binds root too); a folder, device, pipe or
    // socket, or a file that may not be written, is refused (CheckTarget) and nothing is
    // touched. Creates a temporary file beside that file, writes all of data, flushes it to the
    // disk, closes it and renames it over the file. The file keeps its permission bits, owner,
    // group, extended attributes and ACL; a new file gets the mode a new file gets from the
    // umask (0666 less it). Where the replacement cannot be given all of them (another user's
    // file saved by a member of its group, an attribute this user may not set), the file is
    // rewritten in place instead, its old bytes kept beside it until the new ones are on the
    // disk (see WriteInPlace); a file this user may then not read is refused (KeepPermissions)
    // before anything changes. Folders missing above the file are created first (mode 0755
    // less the umask), since the settings file may live in a folder of its own that nothing has
    // made yet. On any failure the temporary file is removed and the file keeps its old bytes.
    // A hard-linked file is replaced by a new one under this name (its other names keep the old
    // bytes), unless it is rewritten in place.
    WriteFailure WriteFileAtomic(const std::string& path, std::string_view data) override;

    // The refusal WriteFileAtomic would give, looked at with lstat and access checks only, so a
    // pipe is never opened and nothing waits; also CreateTemporary (path: the folder) when the
    // file's folder exists and this user may not write it, and KeepPermissions when the file is
    // another user's (so it would be rewritten in place) and this user may not read it.
    WriteFailure CheckTarget(const std::string& path) override;

    // The end of path's chain of links, as WriteFileAtomic follows it; path itself when it is no
    // link or the chain may not or cannot be followed.
    std::string WrittenFile(const std::string& path) override;

  protected:
    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Read(int fd, void* buffer, std::size_t size);
    virtual ssize_t Write(int fd, const void* buffer, std::size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    // renameat2 of from to to, swapping the two (RENAME_EXCHANGE) when exchange is set, else
    // never replacing what is at to (RENAME_NOREPLACE).
    virtual int RenameSwapping(const char* from, const char* to, bool exchange);
    virtual int Unlink(const char* path);
    virtual int Mkdir(const char* path, mode_t mode);
    virtual int Fstat(int fd, struct stat* st);
    virtual int Lstat(const char* path, struct stat* st);
    virtual ssize_t ReadLink(const char* path, char* buffer, std::size_t size);
    virtual int Fchmod(int fd, mode_t mode);
    virtual int Fchown(int fd, uid_t owner, gid_t group);
    virtual ssize_t Pwrite(int fd, const void* buffer, std::size_t size, off_t offset);
    virtual int Ftruncate(int fd, off_t size);
    // Sets one extended attribute of fd (fsetxattr, no flags).
    virtual int SetAttribute(int fd, const char* name, const void* value, std::size_t size);
    // Whether this user (by the effective IDs) may open path to write: 0, or -1 with errno.
    virtual int AccessToWrite(const char* path);

  private:
    // The file a write of path replaces: path, or the end of its chain of symbolic links.
    // found receives what that file was looked up as, its mode 0 when nothing is there.
    // failure is set when the chain cannot be followed (a loop).
    std::string FollowLinks(const std::string& path, WriteFailure& failure, struct stat& found);

    // Whether a write may go on through the symbolic link found at link (linkStat: its lstat).
    bool MayFollow(const std::string& link, const struct stat& linkStat);

    // Why file (links already followed, found as FollowLinks found it) may not be replaced, or
    // no failure.
    WriteFailure Refusal(const std::string& file, const struct stat& found);

    // How much of who may own, read and write the old file a replacement was given.
    enum class Kept {
        All,         // owner, group, extended attributes (the ACL too) and permission bits
        NotAll,      // something this user may not give: the file is written in place instead
        ModeFailed,  // the permission bits could not be set (errno)
    };

    // Gives the temporary file fd the owner, group, extended attributes and permission bits of
    // old, the regular file at file.
    Kept KeepAccess(int fd, const std::string& file, const struct stat& old);

    // Gives fd every extended attribute of file and no other; false when one cannot be read,
    // given or taken away.
    bool CopyAttributes(const std::string& file, int fd);

    // Rewrites the regular file at file (old: its lstat) with data in place, the temporary file
    // copy (open, named copyName, closed and removed here unless the failure names it kept)
    // holding its old bytes meanwhile.
    WriteFailure WriteInPlace(const std::string& file, const struct stat& old, int copy,
                              const std::string& copyName, std::string_view data);

    // Puts the written and closed temporary file at file's name, so that only a regular file
    // (or nothing) is ever replaced; removes the temporary file unless the failure names it.
    WriteFailure Place(const std::string& temporary, const std::string& file);

    // Writes all of data to fd where it stands; false with errno on failure.
    bool WriteAll(int fd, std::string_view data);
    // Makes fd's whole content data from its start, then flushes it; false with errno.
    bool WriteAllAt(int fd, std::string_view data);

    // Creates the folders missing above path.
    WriteFailure MakeParentFolders(const std::string& path);
};
