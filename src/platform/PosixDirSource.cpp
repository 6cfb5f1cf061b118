#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <unordered_map>

#include "platform/SystemDirSource.h"

// The POSIX side: openat/fstatat relative to open folders, so trees deeper than PATH_MAX list
// like any other.

namespace {

constexpr int kDirFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

void Fill(RawEntry& e, const struct stat& st) {
    e.folder = S_ISDIR(st.st_mode);
    e.size = e.folder ? 0 : static_cast<std::uint64_t>(st.st_size);
    e.time = static_cast<std::int64_t>(st.st_mtime);
    e.device = static_cast<std::uint64_t>(st.st_dev);
}

// Whether a failed call failed for lack of descriptors, in the process or in the system.
bool OutOfDescriptors(int error) {
    return error == EMFILE || error == ENFILE;
}

// Opens the folder that holds the last component of an absolute path too long for the
// kernel, one component at a time, following links as a path lookup would. Returns -1 on
// failure, with errno saying why.
int OpenParentStepwise(std::string_view path, std::string_view& last) {
    std::size_t end = path.find_last_of('/');
    if (end == std::string_view::npos) {
        errno = ENOENT;
        return -1;
    }
    last = path.substr(end + 1);
    int fd = ::open("/", kDirFlags);
    std::size_t i = 1;
    while (fd >= 0 && i < end) {
        std::size_t j = path.find('/', i);
        if (j == std::string_view::npos || j > end) j = end;
        std::string part(path.substr(i, j - i));
        if (!part.empty()) {
            int next = ::openat(fd, part.c_str(), kDirFlags);
            int error = errno;
            ::close(fd);
            errno = error;
            fd = next;
        }
        i = j + 1;
    }
    return fd;
}

// How many descriptors below limit the process has open, or -1 when that cannot be read.
long OpenDescriptorsBelow(rlim_t limit) {
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir) return OutOfDescriptors(errno) ? static_cast<long>(limit) : -1;
    const int own = ::dirfd(dir);
    long n = 0;
    while (const struct dirent* e = ::readdir(dir)) {
        char* end = nullptr;
        const unsigned long fd = std::strtoul(e->d_name, &end, 10);
        if (end == e->d_name || *end != 0 || static_cast<int>(fd) == own) continue;
        if (fd < limit) ++n;
    }
    ::closedir(dir);
    return n;
}

// The file system types whose folders a count records but never enters.
bool IsPseudoType(std::string_view type) {
    static constexpr std::string_view kTypes[] = {"proc",       "sysfs",   "devtmpfs", "devpts",
                                                  "cgroup",     "cgroup2", "tracefs",  "debugfs",
                                                  "securityfs", "pstore",  "bpf",      "configfs"};
    return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

}  // namespace

int SystemDirSource::HandleBudget() const {
    struct rlimit lim {};
    rlim_t soft = 1 << 20;
    if (::getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY) soft = lim.rlim_cur;
    long used = OpenDescriptorsBelow(soft);
    if (used < 0) {
        // Without /proc, ask each descriptor number; only a small table is worth asking.
        used = 0;
        const int ask = static_cast<int>(std::min<rlim_t>(soft, 1 << 16));
        for (int fd = 0; fd < ask; ++fd)
            if (::fcntl(fd, F_GETFD) != -1) ++used;
    }
    const long left = std::max(0L, static_cast<long>(std::min<rlim_t>(soft, 1 << 20)) - used);
    // An eighth of what is left stays free for the rest of the process.
    return static_cast<int>(left - left / 8);
}

// Which devices hold pseudo file systems, read once from the mount table.
struct SystemDirSource::State {
    std::mutex mountsMutex;
    bool mountsRead = false;
    std::unordered_map<std::uint64_t, bool> pseudo;
};

SystemDirSource::SystemDirSource() : state_(std::make_unique<State>()) {}

SystemDirSource::~SystemDirSource() = default;

DirSource& DirSource::Real() {
    static SystemDirSource source;
    return source;
}

OpenResult SystemDirSource::OpenFolder(std::string_view path, DirHandle& out) {
    std::string p(path);
    int fd = ::open(p.c_str(), kDirFlags);
    if (fd < 0 && errno == ENAMETOOLONG) {
        std::string_view last;
        int parent = OpenParentStepwise(path, last);
        if (parent >= 0) {
            fd = ::openat(parent, std::string(last).c_str(), kDirFlags);
            int error = errno;
            ::close(parent);
            errno = error;
        }
    }
    if (fd < 0) return OutOfDescriptors(errno) ? OpenResult::NoDescriptors : OpenResult::Failed;
    out.fd = fd;
    return OpenResult::Opened;
}

OpenResult SystemDirSource::OpenChild(const DirHandle& parent, std::string_view name,
                                      DirHandle& out) {
    int fd = ::openat(parent.fd, std::string(name).c_str(), kDirFlags | O_NOFOLLOW);
    if (fd < 0) return OutOfDescriptors(errno) ? OpenResult::NoDescriptors : OpenResult::Failed;
    out.fd = fd;
    return OpenResult::Opened;
}

void SystemDirSource::Close(DirHandle& handle) {
    if (handle.fd >= 0) ::close(handle.fd);
    handle.fd = -1;
}

namespace {

// Lists folder into out, each entry's metadata read as it comes when stat is set.
bool ListFolder(const DirHandle& folder, Listing& out, bool stat) {
    out.Clear();
    alignas(8) static thread_local char buffer[64 * 1024];
    for (;;) {
#ifdef SYS_getdents64
        long n = ::syscall(SYS_getdents64, folder.fd, buffer, sizeof buffer);
#else
#error "a directory listing call is needed"
#endif
        if (n < 0) return false;
        if (n == 0) return true;
        for (long off = 0; off < n;) {
            // struct linux_dirent64: ino, off, reclen, type, name
            const char* rec = buffer + off;
            unsigned short reclen;
            std::memcpy(&reclen, rec + 16, sizeof reclen);
            const char* name = rec + 19;
            off += reclen;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
            if (!stat) {
                out.Add(name);
                continue;
            }
            struct stat st;
            if (::fstatat(folder.fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            Fill(out.Add(name), st);
        }
    }
}

}  // namespace

bool SystemDirSource::List(const DirHandle& folder, Listing& out) {
    return ListFolder(folder, out, true);
}

bool SystemDirSource::ListsNamesFirst() const {
    return true;
}

bool SystemDirSource::ListNames(const DirHandle& folder, Listing& out) {
    return ListFolder(folder, out, false);
}

void SystemDirSource::StatEntries(const DirHandle& folder, Listing& batch) {
    // A listing's names stand one after the other with no NUL between them, so each is copied
    // out for the call; an entry that cannot be read (gone since it was listed) is left out.
    std::string name;
    std::size_t kept = 0;
    for (RawEntry& e : batch.entries) {
        name.assign(batch.Name(e));
        struct stat st;
        if (::fstatat(folder.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        Fill(e, st);
        batch.entries[kept++] = e;
    }
    batch.entries.resize(kept);
}

bool SystemDirSource::StatItem(std::string_view path, Listing& out) {
    out.Clear();
    std::string p(path);
    struct stat st;
    if (::stat(p.c_str(), &st) != 0) {
        if (errno != ENAMETOOLONG) return false;
        std::string_view last;
        int parent = OpenParentStepwise(path, last);
        if (parent < 0) return false;
        int rc = ::fstatat(parent, std::string(last).c_str(), &st, 0);
        int error = errno;
        ::close(parent);
        errno = error;
        if (rc != 0) return false;
    }
    std::size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    Fill(out.Add(name), st);
    return true;
}

bool SystemDirSource::IsPseudoDevice(std::uint64_t device) {
    std::lock_guard<std::mutex> lock(state_->mountsMutex);
    if (!state_->mountsRead) {
        std::ifstream in("/proc/self/mountinfo");
        // Read again next time when it could not be opened now (descriptors may be short).
        state_->mountsRead = in.is_open();
        std::string line;
        while (std::getline(in, line)) {
            // id parent major:minor root mountpoint options ... - type source options
            std::istringstream fields(line);
            std::string id, parent, devField;
            fields >> id >> parent >> devField;
            std::size_t dash = line.find(" - ");
            if (dash == std::string::npos) continue;
            std::istringstream rest(line.substr(dash + 3));
            std::string type;
            rest >> type;
            unsigned major = 0, minor = 0;
            if (std::sscanf(devField.c_str(), "%u:%u", &major, &minor) != 2) continue;
            bool& p = state_->pseudo[static_cast<std::uint64_t>(makedev(major, minor))];
            p = p || IsPseudoType(type);
        }
    }
    auto it = state_->pseudo.find(device);
    return it != state_->pseudo.end() && it->second;
}
