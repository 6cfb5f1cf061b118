#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A fresh folder below the system's temporary folder for one test, removed with everything in
// it (even what the test made unreadable) when the object goes.
class TempFolder {
  public:
    TempFolder() : TempFolder(std::filesystem::temp_directory_path().string()) {}
    // A fresh folder below the folder below (which must exist), for a test that needs a
    // file system of its own kind there.
    explicit TempFolder(const std::string& below) {
        std::string pattern = (std::filesystem::path(below) / "quenlark-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        MakeRemovable(path_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's absolute path, without a trailing slash.
    const std::string& Path() const { return path_; }
    // The absolute path of relative below the folder.
    std::string operator/(std::string_view relative) const {
        return path_ + "/" + std::string(relative);
    }

    // The same path spelt with the system's separator, as the walk joins names and the windows
    // show paths.
    std::string Native(std::string_view relative) const {
        std::string path = *this / relative;
#ifdef _WIN32
        for (char& c : path)
            if (c == '/') c = '\\';
#endif
        return path;
    }

    // The path of a UTF-8 text, as the file system calls take it (on Windows they would read
    // a plain string in the ANSI code page).
    static std::filesystem::path Fs(std::string_view utf8) {
        return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
    }

    // Makes the folder relative and the folders above it.
    void Folder(std::string_view relative) const {
        std::error_code ignored;
        std::filesystem::create_directories(Fs(*this / relative), ignored);
    }

    // Makes the file relative (and its folders) of size bytes, sparse beyond its first block.
    void File(std::string_view relative, std::int64_t size = 0) const {
        const std::string path = *this / relative;
        std::error_code ignored;
        std::filesystem::create_directories(Fs(path).parent_path(), ignored);
        {
            std::ofstream out(Fs(path), std::ios::binary | std::ios::trunc);
            if (!out) throw std::runtime_error("cannot create " + path);
        }
        std::error_code error;
        if (size != 0)
            std::filesystem::resize_file(Fs(path), static_cast<std::uintmax_t>(size), error);
        if (error) throw std::runtime_error("cannot size " + path);
    }

    // Makes a symbolic link at relative pointing at target.
    void Link(const std::string& target, std::string_view relative) const {
        std::error_code error;
        std::filesystem::create_symlink(Fs(target), Fs(*this / relative), error);
        if (error) throw std::runtime_error("cannot link " + std::string(relative));
    }

    // The names directly in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(Fs(path_))) {
            const std::u8string name = e.path().filename().u8string();
            names.emplace_back(name.begin(), name.end());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Writes bytes as the whole file at path.
    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream out(Fs(path), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // The whole file at path; empty when it cannot be read.
    static std::string Read(const std::string& path) {
        std::ifstream in(Fs(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

  private:
    // Tests take permissions away to provoke errors; give them back so everything can go.
    static void MakeRemovable(const std::filesystem::path& folder) {
        std::error_code ignored;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::error_code ec;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (it->is_directory(ec) && !it->is_symlink(ec)) MakeRemovable(it->path());
        }
    }

    std::string path_;
};
