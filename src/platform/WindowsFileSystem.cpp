#include "platform/WindowsFileSystem.h"

#include <windows.h>

#include <random>
#include <utility>

#include "platform/WideText.h"
#include "platform/WindowsNames.h"
#include "platform/WindowsPaths.h"

namespace {

// The folder part of a \\?\ path (everything before its last backslash).
std::wstring FolderOf(const std::wstring& path) {
    const std::size_t sep = path.rfind(L'\\');
    return sep == std::wstring::npos ? std::wstring() : path.substr(0, sep);
}

// The text a user knows a \\?\ path by: without the prefix.
std::string Shown(const std::wstring& path) {
    if (path.starts_with(L"\\\\?\\UNC\\")) return "\\\\" + widetext::ToUtf8(path.substr(8));
    if (path.starts_with(L"\\\\?\\")) return widetext::ToUtf8(path.substr(4));
    return widetext::ToUtf8(path);
}

// A name for the temporary file beside path, with a random part.
std::wstring TemporaryName(const std::wstring& path) {
    static constexpr wchar_t kChars[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    const std::size_t sep = path.rfind(L'\\');
    std::wstring out = path.substr(0, sep + 1) + L"." + path.substr(sep + 1) + L".tmp-";
    for (int i = 0; i < 8; ++i) out += kChars[random() % (sizeof kChars / sizeof *kChars - 1)];
    return out;
}

// Makes the folders missing above path; the folder that could not be made on failure.
WriteFailure MakeParentFolders(const std::wstring& path) {
    const std::wstring folder = FolderOf(path);
    // A drive's root ("\\?\C:") or a share's is there or not; it is never made.
    if (folder.size() <= 6 || folder.ends_with(L':')) return {};
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    // A file where a folder should be: Windows would call the path missing, which it is not.
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return WriteFailure::Of(WriteFailure::Kind::CreateTemporary, Shown(folder), ENOTDIR);
    if (attributes != INVALID_FILE_ATTRIBUTES) return {};
    WriteFailure failure = MakeParentFolders(folder);
    if (failure.Failed()) return failure;
    if (!::CreateDirectoryW(folder.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
        return WriteFailure::Of(WriteFailure::Kind::MakeFolder, Shown(folder),
                                winpaths::ErrnoOf(::GetLastError()));
    return {};
}

// The end of the link at path in its \\?\ form, or path itself when it cannot be followed.
std::wstring LinkEnd(const std::wstring& path) {
    HANDLE h =
        ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return path;
    std::wstring end(1024, L'\0');
    DWORD n = ::GetFinalPathNameByHandleW(h, end.data(), static_cast<DWORD>(end.size()), 0);
    if (n >= end.size()) {
        end.resize(n + 1);
        n = ::GetFinalPathNameByHandleW(h, end.data(), static_cast<DWORD>(end.size()), 0);
    }
    ::CloseHandle(h);
    if (n == 0 || n >= end.size()) return path;
    end.resize(n);
    return end;
}

}  // namespace

FileSystem& FileSystem::Real() {
    static WindowsFileSystem real;
    return real;
}

FileSystem::ReadResult WindowsFileSystem::ReadFile(const std::string& path, std::string& out) {
    out.clear();
    if (winpaths::IsDeviceName(winpaths::LastComponent(path))) return ReadResult::Unreadable;
    const std::wstring wide = winpaths::Long(path);
    HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                   ? ReadResult::Missing
                   : ReadResult::Unreadable;
    }
    ReadResult result = ReadResult::Ok;
    if (::GetFileType(file) != FILE_TYPE_DISK) result = ReadResult::Unreadable;
    char buffer[65536];
    while (result == ReadResult::Ok) {
        DWORD n = 0;
        if (!::ReadFile(file, buffer, sizeof buffer, &n, nullptr)) {
            result = ReadResult::Unreadable;
            break;
        }
        if (n == 0) break;
        out.append(buffer, n);
    }
    ::CloseHandle(file);
    if (result != ReadResult::Ok) out.clear();
    return result;
}

WriteFailure WindowsFileSystem::Target(const std::string& path, std::wstring& file,
                                       unsigned long& attributes) {
    using Kind = WriteFailure::Kind;
    if (winpaths::IsDeviceName(winpaths::LastComponent(path)))
        return WriteFailure::Of(Kind::NotAFile, path, 0);
    file = winpaths::Long(path);
    if (file.empty()) return WriteFailure::Of(Kind::NotAFile, path, 0);
    attributes = ::GetFileAttributesW(file.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        file = LinkEnd(file);
        attributes = ::GetFileAttributesW(file.c_str());
    }
    if (attributes == INVALID_FILE_ATTRIBUTES) return {};
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        return WriteFailure::Of(Kind::NotAFile, Shown(file), 0);
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return WriteFailure::Of(Kind::ReadOnly, Shown(file), 0);
    return {};
}

WriteFailure WindowsFileSystem::CheckTarget(const std::string& path) {
    std::wstring file;
    unsigned long attributes = INVALID_FILE_ATTRIBUTES;
    WriteFailure failure = Target(path, file, attributes);
    if (failure.Failed() || attributes != INVALID_FILE_ATTRIBUTES) return failure;
    // A file where a folder above the new file should be: nothing can ever be made below it,
    // and said now the user hears it while there rather than at the end. The nearest folder
    // there decides; missing ones are made at the write.
    for (std::wstring folder = FolderOf(file); folder.size() > 6 && !folder.ends_with(L':');
         folder = FolderOf(folder)) {
        const DWORD found = ::GetFileAttributesW(folder.c_str());
        if (found == INVALID_FILE_ATTRIBUTES) continue;
        if (!(found & FILE_ATTRIBUTE_DIRECTORY))
            return WriteFailure::Of(WriteFailure::Kind::CreateTemporary, Shown(folder), ENOTDIR);
        break;
    }
    return {};
}

bool WindowsFileSystem::WriteAll(void* file, std::string_view data, unsigned long& error) {
    std::size_t done = 0;
    while (done < data.size()) {
        // WriteFile takes at most 4 GiB less one at a time.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size() - done, 1u << 30));
        DWORD n = 0;
        if (!::WriteFile(static_cast<HANDLE>(file), data.data() + done, chunk, &n, nullptr) ||
            n == 0) {
            error =
                n == 0 && ::GetLastError() == ERROR_SUCCESS ? ERROR_DISK_FULL : ::GetLastError();
            return false;
        }
        done += n;
    }
    if (!::FlushFileBuffers(static_cast<HANDLE>(file))) {
        error = ::GetLastError();
        return false;
    }
    return true;
}

bool WindowsFileSystem::Replace(const std::wstring& target, const std::wstring& temporary,
                                bool replacing, unsigned long& error) {
    if (replacing && ::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                    REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
        return true;
    if (replacing) error = ::GetLastError();
    // A new file, or a file system where the file cannot be replaced in place (FAT, some
    // network shares): a rename that waits until the disk has it.
    if (::MoveFileExW(temporary.c_str(), target.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    if (!replacing) error = ::GetLastError();
    return false;
}

WriteFailure WindowsFileSystem::WriteFileAtomic(const std::string& path, std::string_view data) {
    using Kind = WriteFailure::Kind;
    std::wstring file;
    unsigned long attributes = INVALID_FILE_ATTRIBUTES;
    WriteFailure failure = Target(path, file, attributes);
    if (failure.Failed()) return failure;
    const bool replacing = attributes != INVALID_FILE_ATTRIBUTES;
    failure = MakeParentFolders(file);
    if (failure.Failed()) return failure;

    std::wstring temporary;
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = TemporaryName(file);
        handle = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (handle == INVALID_HANDLE_VALUE)
        return WriteFailure::Of(Kind::CreateTemporary, Shown(FolderOf(file)),
                                winpaths::ErrnoOf(::GetLastError()));

    unsigned long error = 0;
    const bool written = WriteAll(handle, data, error);
    if (!::CloseHandle(handle) && written) error = ::GetLastError();
    if (!written || error != 0) {
        ::DeleteFileW(temporary.c_str());
        return WriteFailure::Of(Kind::WriteData, Shown(file), winpaths::ErrnoOf(error));
    }
    if (!Replace(file, temporary, replacing, error)) {
        ::DeleteFileW(temporary.c_str());
        return WriteFailure::Of(Kind::Replace, Shown(file), winpaths::ErrnoOf(error));
    }
    return {};
}
