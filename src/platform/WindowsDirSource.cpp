#include <windows.h>

#include <cerrno>
#include <memory>
#include <string>

#include "platform/SystemDirSource.h"
#include "platform/WideText.h"
#include "platform/WindowsNames.h"
#include "platform/WindowsPaths.h"

// The Windows side: a folder is listed by one FindFirstFileExW pass, which gives
// every entry's size and last-write time with its name, so no entry costs a call of its own.
// Paths go to the system in their \\?\ form, so trees deeper than MAX_PATH list like any
// other. Reparse points (junctions, symbolic links) inside folders are recorded as entries
// and never followed, as the POSIX walk records links. An open handle is the folder's path:
// nothing stays open on the system between listings.

namespace {

// 100-nanosecond ticks from 1601 to 1970.
constexpr std::int64_t kEpochTicks = 116444736000000000LL;

std::int64_t UnixSeconds(const FILETIME& t) {
    const std::int64_t ticks = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
    // Floor division, so a time before 1970 stays in its own second.
    const std::int64_t since = ticks - kEpochTicks;
    return since >= 0 ? since / 10000000 : -((-since + 9999999) / 10000000);
}

// A folder, not a junction or a link that points at one: only those are entered.
bool IsPlainFolder(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

void Fill(RawEntry& e, DWORD attributes, DWORD sizeHigh, DWORD sizeLow, const FILETIME& written) {
    e.folder = IsPlainFolder(attributes);
    e.size = e.folder ? 0 : (static_cast<std::uint64_t>(sizeHigh) << 32) | sizeLow;
    e.time = UnixSeconds(written);
    e.device = 0;  // one walk never leaves for a pseudo file system here
}

const std::wstring& PathOf(const DirHandle& handle) {
    return *static_cast<const std::wstring*>(handle.node);
}

OpenResult Open(std::wstring path, bool followLink, DirHandle& out) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return OpenResult::Failed;
    if (!followLink && !IsPlainFolder(attributes)) return OpenResult::Failed;
    out.node = new std::wstring(std::move(path));
    return OpenResult::Opened;
}

}  // namespace

// Nothing is kept between calls.
struct SystemDirSource::State {};

SystemDirSource::SystemDirSource() = default;

SystemDirSource::~SystemDirSource() = default;

DirSource& DirSource::Real() {
    static SystemDirSource source;
    return source;
}

int SystemDirSource::HandleBudget() const {
    // Handles are paths here, not open folders: nothing limits how many are held.
    return DirSource::HandleBudget();
}

OpenResult SystemDirSource::OpenFolder(std::string_view path, DirHandle& out) {
    std::wstring wide = winpaths::Long(path);
    if (wide.empty()) return OpenResult::Failed;
    return Open(std::move(wide), true, out);
}

OpenResult SystemDirSource::OpenChild(const DirHandle& parent, std::string_view name,
                                      DirHandle& out) {
    std::wstring path = PathOf(parent);
    if (!path.ends_with(L'\\')) path += L'\\';
    path += widetext::FromUtf8(name);
    return Open(std::move(path), false, out);
}

void SystemDirSource::Close(DirHandle& handle) {
    delete static_cast<const std::wstring*>(handle.node);
    handle.node = nullptr;
}

bool SystemDirSource::List(const DirHandle& folder, Listing& out) {
    out.Clear();
    std::wstring pattern = PathOf(folder);
    if (!pattern.ends_with(L'\\')) pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW data;
    // The basic form leaves out the short 8.3 names, which cost the file system a look-up of
    // their own; the large fetch asks for the entries in big batches.
    HANDLE find = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                     nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_FILE_NOT_FOUND;
    do {
        const wchar_t* n = data.cFileName;
        if (n[0] == L'.' && (n[1] == 0 || (n[1] == L'.' && n[2] == 0))) continue;
        Fill(out.Add(widetext::ToUtf8(n)), data.dwFileAttributes, data.nFileSizeHigh,
             data.nFileSizeLow, data.ftLastWriteTime);
    } while (::FindNextFileW(find, &data));
    const bool whole = ::GetLastError() == ERROR_NO_MORE_FILES;
    ::FindClose(find);
    return whole;
}

// A Windows listing brings each entry's metadata with its name, so there is nothing to share.
bool SystemDirSource::ListsNamesFirst() const {
    return false;
}

bool SystemDirSource::ListNames(const DirHandle& folder, Listing& out) {
    return List(folder, out);
}

void SystemDirSource::StatEntries(const DirHandle&, Listing&) {}

bool SystemDirSource::StatItem(std::string_view path, Listing& out) {
    out.Clear();
    const std::wstring wide = winpaths::Long(path);
    if (wide.empty()) {
        errno = ENOENT;
        return false;
    }
    // Opened for its attributes only, following a link at the path as the POSIX stat does.
    HANDLE file = ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    BY_HANDLE_FILE_INFORMATION info;
    if (file != INVALID_HANDLE_VALUE) {
        const bool read = ::GetFileInformationByHandle(file, &info) != 0;
        const DWORD error = ::GetLastError();
        ::CloseHandle(file);
        if (!read) {
            errno = winpaths::ErrnoOf(error);
            return false;
        }
        // The end of a link is what is counted, never the link itself.
        info.dwFileAttributes &= ~static_cast<DWORD>(FILE_ATTRIBUTE_REPARSE_POINT);
        Fill(out.Add(winpaths::LastComponent(path)), info.dwFileAttributes, info.nFileSizeHigh,
             info.nFileSizeLow, info.ftLastWriteTime);
        return true;
    }
    const DWORD error = ::GetLastError();
    // A file open elsewhere without sharing can still tell its attributes.
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (error == ERROR_SHARING_VIOLATION &&
        ::GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) {
        Fill(out.Add(winpaths::LastComponent(path)), data.dwFileAttributes, data.nFileSizeHigh,
             data.nFileSizeLow, data.ftLastWriteTime);
        return true;
    }
    errno = winpaths::ErrnoOf(error);
    return false;
}

bool SystemDirSource::IsPseudoDevice(std::uint64_t) {
    return false;
}
