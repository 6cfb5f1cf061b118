#include "platform/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <utility>

namespace {

WriteFailure Failure(WriteFailure::Kind kind, std::string path, int error) {
    WriteFailure failure;
    failure.kind = kind;
    failure.path = std::move(path);
    failure.error = error;
    return failure;
}

// The folder part of path ("." when it has none).
std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A name for the temporary file: hidden, beside the target, with a random part.
std::string TemporaryName(const std::string& path) {
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string out = folder + "." + name + ".tmp-";
    for (int i = 0; i < 8; ++i) out += kChars[random() % (sizeof kChars - 1)];
    return out;
}

}  // namespace

WriteFailure FileSystem::CheckTarget(const std::string&) {
    return {};
}

std::string FileSystem::WrittenFile(const std::string& path) {
    return path;
}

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
        return Failure(WriteFailure::Kind::MakeFolder, folder, errno);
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
            failure = Failure(WriteFailure::Kind::ReadOnly, current, EACCES);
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
    failure = Failure(WriteFailure::Kind::LinkLoop, path, ELOOP);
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
    if (!S_ISREG(st.st_mode)) return Failure(WriteFailure::Kind::NotAFile, file, 0);
    // No write bit for anyone is the owner's word that the file stays as it is, even for root.
    if ((st.st_mode & 0222) == 0) return Failure(WriteFailure::Kind::ReadOnly, file, 0);
    // The rename needs only the folder's permission; the file's own must be asked for.
    if (AccessToWrite(file.c_str()) != 0) {
        return Failure(WriteFailure::Kind::ReadOnly, file, errno);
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
    // The new bytes go to a temporary file beside the file, so a folder this user may not
    // write fails every write, however writable the file itself is. Said beforehand, it
    // leaves the caller time to tell the user; a folder not there yet is made at the write.
    const std::string folder = FolderOf(file);
    struct stat st {};
    if (Lstat(folder.c_str(), &st) == 0 && AccessToWrite(folder.c_str()) != 0) {
        return Failure(WriteFailure::Kind::CreateTemporary, folder, errno);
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
    if (fd < 0) return Failure(Kind::CreateTemporary, FolderOf(file), errno);

    // Gives up: closes and removes the temporary file, keeping the reason of the failure.
    auto fail = [&](Kind kind, bool open) {
        WriteFailure f = Failure(kind, file, errno);
        if (open) Close(fd);
        Unlink(temporary.c_str());
        return f;
    };

    if (replacing) {
        // Only root may give the file away; others keep what they can (their own group).
        // The owner goes first, since changing it clears the set-ID bits.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            Fchown(fd, old.st_uid, old.st_gid);
        }
        if (Fchmod(fd, old.st_mode & 07777) != 0) return fail(Kind::KeepPermissions, true);
    }

    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = Write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return fail(Kind::WriteData, true);
        }
        done += static_cast<std::size_t>(n);
    }
    if (Fsync(fd) != 0) return fail(Kind::WriteData, true);
    if (Close(fd) != 0) return fail(Kind::WriteData, false);
    // Looked at again just before the rename: something that took the file's place while the
    // bytes were written (a pipe, a device node) is still never replaced.
    struct stat now {};
    if (Lstat(file.c_str(), &now) == 0 && !S_ISREG(now.st_mode)) {
        errno = 0;
        return fail(Kind::NotAFile, false);
    }
    if (Rename(temporary.c_str(), file.c_str()) != 0) return fail(Kind::Replace, false);

    // Best effort: make the rename itself survive a crash.
    int folder = Open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folder >= 0) {
        Fsync(folder);
        Close(folder);
    }
    return {};
}
