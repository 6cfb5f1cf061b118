#include "platform/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <utility>
#include <vector>

namespace {

// The folder part of path ("." when it has none).
std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Extended attributes (an ACL among them) as name and value.
using Attributes = std::vector<std::pair<std::string, std::string>>;

// Reads every extended attribute through list (the names, as listxattr gives them) and get (one
// value, as getxattr gives it). False, errno set, when they cannot all be read; a file system
// without extended attributes has none.
template <class List, class Get>
bool ReadAttributes(List list, Get get, Attributes& out) {
    out.clear();
    std::string names;
    for (;;) {
        const ssize_t size = list(nullptr, 0);
        if (size < 0) return errno == ENOTSUP;
        names.assign(static_cast<std::size_t>(size), '\0');
        const ssize_t n = list(names.data(), names.size());
        if (n < 0 && errno == ERANGE) continue;  // one was added meanwhile
        if (n < 0) return false;
        names.resize(static_cast<std::size_t>(n));
        break;
    }
    for (std::size_t at = 0; at < names.size();) {
        const std::string name(names.c_str() + at);
        at += name.size() + 1;
        if (name.empty()) continue;
        std::string value;
        ssize_t n = -1;
        do {
            const ssize_t size = get(name.c_str(), nullptr, 0);
            if (size < 0) break;
            value.assign(static_cast<std::size_t>(size), '\0');
            n = get(name.c_str(), value.data(), value.size());
        } while (n < 0 && errno == ERANGE);
        if (n < 0 && errno == ENODATA) continue;  // removed meanwhile
        if (n < 0) return false;
        value.resize(static_cast<std::size_t>(n));
        out.emplace_back(name, std::move(value));
    }
    return true;
}

const std::string* ValueOf(const Attributes& attributes, const std::string& name) {
    for (const auto& [n, v] : attributes)
        if (n == name) return &v;
    return nullptr;
}

// A name for the temporary file beside path: hidden, short and random. Its length is fixed,
// so it fits the file system's limit on one name (NAME_MAX, mostly 255 bytes) however long
// path's own name is.
std::string TemporaryName(const std::string& path) {
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    const std::size_t slash = path.rfind('/');
    std::string out = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    out += ".quenlark-";
    for (int i = 0; i < 12; ++i) out += kChars[random() % (sizeof kChars - 1)];
    return out;
}

}  // namespace

FileSystem& FileSystem::Real() {
    static PosixFileSystem real;
    return real;
}

int PosixFileSystem::Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
ssize_t PosixFileSystem::Read(int fd, void* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}
ssize_t PosixFileSystem::Write(int fd, const void* buffer, std::size_t size) {
    return ::write(fd, buffer, size);
}
int PosixFileSystem::Fsync(int fd) {
    return ::fsync(fd);
}
int PosixFileSystem::Close(int fd) {
    return ::close(fd);
}
int PosixFileSystem::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int PosixFileSystem::RenameSwapping(const char* from, const char* to, bool exchange) {
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, exchange ? RENAME_EXCHANGE : RENAME_NOREPLACE);
}
int PosixFileSystem::Unlink(const char* path) {
    return ::unlink(path);
}
int PosixFileSystem::Mkdir(const char* path, mode_t mode) {
    return ::mkdir(path, mode);
}
int PosixFileSystem::Fstat(int fd, struct stat* st) {
    return ::fstat(fd, st);
}
int PosixFileSystem::Lstat(const char* path, struct stat* st) {
    return ::lstat(path, st);
}
ssize_t PosixFileSystem::ReadLink(const char* path, char* buffer, std::size_t size) {
    return ::readlink(path, buffer, size);
}
int PosixFileSystem::Fchmod(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}
int PosixFileSystem::Fchown(int fd, uid_t owner, gid_t group) {
    return ::fchown(fd, owner, group);
}
ssize_t PosixFileSystem::Pwrite(int fd, const void* buffer, std::size_t size, off_t offset) {
    return ::pwrite(fd, buffer, size, offset);
}
int PosixFileSystem::Ftruncate(int fd, off_t size) {
    return ::ftruncate(fd, size);
}
int PosixFileSystem::SetAttribute(int fd, const char* name, const void* value, std::size_t size) {
    return ::fsetxattr(fd, name, value, size, 0);
}
int PosixFileSystem::AccessToWrite(const char* path) {
    return ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS);
}

FileSystem::ReadResult PosixFileSystem::ReadFile(const std::string& path, std::string& out) {
    out.clear();
    int fd = Open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
    if (fd < 0) {
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Unreadable;
    }
    struct stat st {};
    if (Fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Close(fd);
        return ReadResult::Unreadable;
    }
    char buffer[65536];
    ReadResult result = ReadResult::Ok;
    for (;;) {
        ssize_t n = Read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result = ReadResult::Unreadable;
            break;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    Close(fd);
    if (result != ReadResult::Ok) out.clear();
    return result;
}

WriteFailure PosixFileSystem::MakeParentFolders(const std::string& path) {
    std::string folder = FolderOf(path);
    struct stat st {};
    if (folder == "/" || folder == ".") return {};
    // Only a folder that is not there is made; any other trouble shows when the file is opened.
    if (::stat(folder.c_str(), &st) == 0 || errno != ENOENT) return {};
    WriteFailure failure = MakeParentFolders(folder);
    if (failure.Failed()) return failure;
    if (Mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        return WriteFailure::Of(WriteFailure::Kind::MakeFolder, folder, errno);
    }
    return {};
}

std::string PosixFileSystem::FollowLinks(const std::string& path, WriteFailure& failure,
                                         struct stat& st) {
    // The kernel's own limit on links followed in one lookup.
    constexpr int kMaxLinks = 40;
    std::string current = path;
    for (int followed = 0; followed <= kMaxLinks; ++followed) {
        // Whatever is wrong with a path that cannot be looked at shows when it is written.
        if (Lstat(current.c_str(), &st) != 0) {
            st = {};
            return current;
        }
        if (!S_ISLNK(st.st_mode)) return current;
        // The links are followed here, not by the kernel, so its guard against links planted
        // in /tmp and the like (fs.protected_symlinks) must be kept here: in a sticky folder
        // that anyone may write, a link is followed only when it is this user's own or the
        // folder owner's. Anyone else's could point root's save at any file of the system.
        if (!MayFollow(current, st)) {
            st = {};
            failure = WriteFailure::Of(WriteFailure::Kind::ReadOnly, current, EACCES);
            return {};
        }
        std::string target(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 256, '\0');
        ssize_t n = 0;
        for (;;) {
            n = ReadLink(current.c_str(), target.data(), target.size());
            if (n < 0 || static_cast<std::size_t>(n) < target.size()) break;
            target.resize(target.size() * 2);  // the link grew, or its size was not told
        }
        // A link that vanished or cannot be read: writing its name is all that is left, and
        // what is there now is what the write meets.
        if (n < 0) {
            if (Lstat(current.c_str(), &st) != 0) st = {};
            return current;
        }
        target.resize(static_cast<std::size_t>(n));
        if (target.empty() || target.front() != '/') {
            std::string folder = FolderOf(current);
            target = (folder == "/" ? folder : folder + "/") + target;
        }
        current = std::move(target);
    }
    st = {};
    failure = WriteFailure::Of(WriteFailure::Kind::LinkLoop, path, ELOOP);
    return {};
}

bool PosixFileSystem::MayFollow(const std::string& link, const struct stat& linkStat) {
    if (linkStat.st_uid == ::geteuid()) return true;
    struct stat folder {};
    // A folder that cannot be looked at cannot be told to be safe.
    if (Lstat(FolderOf(link).c_str(), &folder) != 0) return false;
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || folder.st_uid == linkStat.st_uid;
}

std::string PosixFileSystem::WrittenFile(const std::string& path) {
    WriteFailure failure;
    struct stat found {};
    std::string file = FollowLinks(path, failure, found);
    return failure.Failed() ? path : file;
}

WriteFailure PosixFileSystem::Refusal(const std::string& file, const struct stat& st) {
    // Nothing there is a new file to make; a path that cannot be looked at shows its trouble
    // when the temporary file is made beside it.
    if (st.st_mode == 0) return {};
    if (!S_ISREG(st.st_mode)) return WriteFailure::Of(WriteFailure::Kind::NotAFile, file, 0);
    // No write bit for anyone is the owner's word that the file stays as it is, even for root.
    if ((st.st_mode & 0222) == 0) return WriteFailure::Of(WriteFailure::Kind::ReadOnly, file, 0);
    // The rename needs only the folder's permission; the file's own must be asked for.
    if (AccessToWrite(file.c_str()) != 0) {
        return WriteFailure::Of(WriteFailure::Kind::ReadOnly, file, errno);
    }
    return {};
}

WriteFailure PosixFileSystem::CheckTarget(const std::string& path) {
    WriteFailure failure;
    struct stat found {};
    const std::string file = FollowLinks(path, failure, found);
    if (failure.Failed()) return failure;
    failure = Refusal(file, found);
    if (failure.Failed()) return failure;
    // Another user's file (for anyone but root, who may give it back its owner) is rewritten
    // in place, its old bytes kept aside meanwhile, so it must be readable as well.
    if (S_ISREG(found.st_mode) && ::geteuid() != 0 && found.st_uid != ::geteuid() &&
        ::faccessat(AT_FDCWD, file.c_str(), R_OK | W_OK, AT_EACCESS) != 0) {
        return WriteFailure::Of(WriteFailure::Kind::KeepPermissions, file, errno);
    }
    // The new bytes go to a temporary file beside the file, so a folder this user may not
    // write fails every write, however writable the file itself is. Said beforehand, it
    // leaves the caller time to tell the user; a folder not there yet is made at the write.
    const std::string folder = FolderOf(file);
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) {
        // A file where the folder should be: nothing can ever be made in it.
        if (!S_ISDIR(st.st_mode))
            return WriteFailure::Of(WriteFailure::Kind::CreateTemporary, folder, ENOTDIR);
        if (AccessToWrite(folder.c_str()) != 0)
            return WriteFailure::Of(WriteFailure::Kind::CreateTemporary, folder, errno);
    } else if (errno == ENOTDIR) {
        return WriteFailure::Of(WriteFailure::Kind::CreateTemporary, folder, ENOTDIR);
    }
    return {};
}

WriteFailure PosixFileSystem::WriteFileAtomic(const std::string& path, std::string_view data) {
    using Kind = WriteFailure::Kind;
    WriteFailure failure;
    // Looked up once, while the links are followed: a file there is a regular one (anything
    // else is refused), and a file there has its folder, so making the folders leaves it as it
    // was found.
    struct stat old {};
    const std::string file = FollowLinks(path, failure, old);
    if (failure.Failed()) return failure;
    failure = Refusal(file, old);
    if (failure.Failed()) return failure;
    const bool replacing = S_ISREG(old.st_mode);
    failure = MakeParentFolders(file);
    if (failure.Failed()) return failure;

    // A new file is made with 0666, so the umask (and a default ACL) gives it the mode any new
    // file gets. A replacement starts private and then takes the old file's bits, so its bytes
    // are never readable by more people than the old file's were.
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryName(file);
        fd = Open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                  replacing ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return WriteFailure::Of(Kind::CreateTemporary, FolderOf(file), errno);

    // Gives up: closes and removes the temporary file, keeping the reason of the failure.
    auto fail = [&](Kind kind, bool open) {
        WriteFailure f = WriteFailure::Of(kind, file, errno);
        if (open) Close(fd);
        Unlink(temporary.c_str());
        return f;
    };

    if (replacing) {
        switch (KeepAccess(fd, file, old)) {
            case Kept::All:
                break;
            case Kept::NotAll:
                return WriteInPlace(file, old, fd, temporary, data);
            case Kept::ModeFailed:
                return fail(Kind::KeepPermissions, true);
        }
    }

    if (!WriteAll(fd, data)) return fail(Kind::WriteData, true);
    if (Fsync(fd) != 0) return fail(Kind::WriteData, true);
    if (Close(fd) != 0) return fail(Kind::WriteData, false);
    failure = Place(temporary, file);
    if (failure.Failed()) return failure;

    // Best effort: make the rename itself survive a crash.
    int folder = Open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folder >= 0) {
        Fsync(folder);
        Close(folder);
    }
    return {};
}

bool PosixFileSystem::WriteAll(int fd, std::string_view data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = Write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool PosixFileSystem::WriteAllAt(int fd, std::string_view data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = Pwrite(fd, data.data() + done, data.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return Ftruncate(fd, static_cast<off_t>(data.size())) == 0 && Fsync(fd) == 0;
}

bool PosixFileSystem::CopyAttributes(const std::string& file, int fd) {
    Attributes wanted, had;
    const char* from = file.c_str();
    const bool read =
        ReadAttributes(
            [from](char* list, std::size_t size) { return ::llistxattr(from, list, size); },
            [from](const char* name, void* value, std::size_t size) {
                return ::lgetxattr(from, name, value, size);
            },
            wanted) &&
        ReadAttributes([fd](char* list, std::size_t size) { return ::flistxattr(fd, list, size); },
                       [fd](const char* name, void* value, std::size_t size) {
                           return ::fgetxattr(fd, name, value, size);
                       },
                       had);
    if (!read) return false;
    for (const auto& [name, value] : wanted) {
        // What the new file already has (a label the system gave it) is not set again: setting
        // it may need a privilege that keeping it does not.
        if (const std::string* now = ValueOf(had, name); now && *now == value) continue;
        if (SetAttribute(fd, name.c_str(), value.data(), value.size()) != 0) return false;
    }
    // What the folder's default ACL gave the new file and the old one did not have would let
    // other people in (or keep them out) where the old file did not.
    for (const auto& [name, value] : had) {
        if (!ValueOf(wanted, name) && ::fremovexattr(fd, name.c_str()) != 0 && errno != ENODATA)
            return false;
    }
    return true;
}

PosixFileSystem::Kept PosixFileSystem::KeepAccess(int fd, const std::string& file,
                                                  const struct stat& old) {
    struct stat now {};
    if (Fstat(fd, &now) != 0) return Kept::NotAll;
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
        // Only root may give a file away; anyone may give it a group they are in. Where the
        // owner cannot be given the group alone is still tried, though the file is then written
        // in place all the same: kept whole or not at all.
        if (Fchown(fd, old.st_uid, old.st_gid) != 0) Fchown(fd, static_cast<uid_t>(-1), old.st_gid);
        if (Fstat(fd, &now) != 0 || now.st_uid != old.st_uid || now.st_gid != old.st_gid)
            return Kept::NotAll;
    }
    if (!CopyAttributes(file, fd)) return Kept::NotAll;
    // The bits last: an ACL set above may have changed them, and the owner's change clears
    // the set-ID bits. The old file's group bits are its ACL's mask where it has one, and the
    // ACL copied above holds that same mask, so setting them changes nothing of the ACL.
    if (Fchmod(fd, old.st_mode & 07777) != 0) return Kept::ModeFailed;
    // A set-group-ID bit for a group this user is not in is dropped without a word.
    if (Fstat(fd, &now) != 0 || (now.st_mode & 07777) != (old.st_mode & 07777)) return Kept::NotAll;
    return Kept::All;
}

// The file keeps its own inode when its replacement could not be given what says who owns,
// reads and writes it: its bytes are rewritten where they are. Unlike a rename, a rewrite in
// place can be torn by a full disk, an I/O error or a crash, so before the first of its bytes
// changes, the old bytes are read into memory and written and flushed to the temporary file
// beside it (made private), where they outlive a crash; and the room the new bytes need is
// reserved where the file system can, so that a full disk shows before anything changed. A
// rewrite that still fails gets the old bytes written back from memory (into room the file had)
// and the copy removed; only when that fails too is the copy left, and the failure names it.
WriteFailure PosixFileSystem::WriteInPlace(const std::string& file, const struct stat& old,
                                           int copy, const std::string& copyName,
                                           std::string_view data) {
    using Kind = WriteFailure::Kind;
    int fd = -1;
    auto giveUp = [&](Kind kind, int error) {
        if (fd >= 0) Close(fd);
        Close(copy);
        Unlink(copyName.c_str());
        return WriteFailure::Of(kind, file, error);
    };
    // Never through a link or into a pipe that took the file's place meanwhile: only the very
    // file that was looked at is written.
    fd = Open(file.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) return giveUp(Kind::KeepPermissions, errno);
    struct stat st {};
    if (Fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_ino != old.st_ino ||
        st.st_dev != old.st_dev)
        return giveUp(Kind::NotAFile, 0);
    std::string previous;
    char buffer[65536];
    for (;;) {
        const ssize_t n = Read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return giveUp(Kind::KeepPermissions, errno);
        if (n == 0) break;
        previous.append(buffer, static_cast<std::size_t>(n));
    }
    if (Fchmod(copy, 0600) != 0 || !WriteAll(copy, previous) || Fsync(copy) != 0)
        return giveUp(Kind::WriteData, errno);
    if (data.size() > previous.size() &&
        ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(data.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS)
        return giveUp(Kind::WriteData, errno);
    if (WriteAllAt(fd, data)) {
        Close(fd);
        Close(copy);
        Unlink(copyName.c_str());
        return {};
    }
    const int error = errno;
    if (WriteAllAt(fd, previous)) return giveUp(Kind::WriteData, error);
    Close(fd);
    Close(copy);
    WriteFailure failure = WriteFailure::Of(Kind::WriteData, file, error);
    failure.kept = copyName;
    return failure;
}

WriteFailure PosixFileSystem::Place(const std::string& temporary, const std::string& file) {
    using Kind = WriteFailure::Kind;
    auto fail = [&](Kind kind, int error) {
        Unlink(temporary.c_str());
        return WriteFailure::Of(kind, file, error);
    };
    // Whatever took the file's place while the bytes were written (a pipe, a device node) is
    // never replaced. A look followed by a rename leaves a moment in which anyone who may write
    // the folder can still put a pipe there, and the rename would replace it all the same; so
    // the new file is swapped with what is there in one step (RENAME_EXCHANGE), what came out
    // is looked at, and anything but a regular file is swapped back. Where there was nothing,
    // the rename must not replace what appeared meanwhile (RENAME_NOREPLACE).
    struct stat now {};
    for (int attempt = 0; attempt < 3; ++attempt) {
        const bool there = Lstat(file.c_str(), &now) == 0;
        if (there && !S_ISREG(now.st_mode)) return fail(Kind::NotAFile, 0);
        if (RenameSwapping(temporary.c_str(), file.c_str(), there) == 0) {
            if (!there) return {};
            struct stat out {};
            if (Lstat(temporary.c_str(), &out) == 0 && S_ISREG(out.st_mode)) {
                Unlink(temporary.c_str());  // the old file, now under the temporary name
                return {};
            }
            if (RenameSwapping(temporary.c_str(), file.c_str(), true) != 0) {
                // What came out cannot go back: it stays under the temporary name, which the
                // failure names, and the new bytes are in the file.
                WriteFailure stuck = WriteFailure::Of(Kind::Replace, file, errno);
                stuck.kept = temporary;
                return stuck;
            }
            return fail(Kind::NotAFile, 0);
        }
        // The file went, or came, between the look and the swap: look again.
        if (errno == ENOENT || errno == EEXIST) continue;
        // A file system (or a kernel) that cannot swap: only the plain rename is left.
        if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) break;
        return fail(Kind::Replace, errno);
    }
    if (Lstat(file.c_str(), &now) == 0 && !S_ISREG(now.st_mode)) return fail(Kind::NotAFile, 0);
    if (Rename(temporary.c_str(), file.c_str()) != 0) return fail(Kind::Replace, errno);
    return {};
}
