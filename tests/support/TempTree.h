#pragma once

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

// A temporary folder tree for tests, removed with everything in it when the object goes.
class TempTree {
  public:
    TempTree() {
        char name[] = "/tmp/quenlark-test-XXXXXX";
        if (!::mkdtemp(name)) throw std::runtime_error("mkdtemp failed");
        root_ = name;
    }
    ~TempTree() { Remove(root_); }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& Root() const { return root_; }
    std::string Path(const std::string& rel) const { return root_ + "/" + rel; }

    // Makes a folder (and the folders above it) below the root.
    void Folder(const std::string& rel) const {
        std::string p = root_;
        std::size_t i = 0;
        while (i <= rel.size()) {
            std::size_t j = rel.find('/', i);
            if (j == std::string::npos) j = rel.size();
            p += "/" + rel.substr(i, j - i);
            ::mkdir(p.c_str(), 0755);
            i = j + 1;
        }
    }

    // Makes a file of size bytes (sparse beyond its first bytes) below the root.
    void File(const std::string& rel, off_t size = 0) const {
        std::size_t slash = rel.rfind('/');
        if (slash != std::string::npos) Folder(rel.substr(0, slash));
        int fd = ::open(Path(rel).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) throw std::runtime_error("cannot create " + rel);
        if (size > 0 && ::ftruncate(fd, size) != 0) {
            ::close(fd);
            throw std::runtime_error("cannot size " + rel);
        }
        ::close(fd);
    }

    // Makes a symbolic link at rel pointing at target.
    void Link(const std::string& target, const std::string& rel) const {
        if (::symlink(target.c_str(), Path(rel).c_str()) != 0)
            throw std::runtime_error("cannot link " + rel);
    }

  private:
    static void Remove(const std::string& root) {
        ::nftw(
            root.c_str(),
            [](const char* p, const struct stat*, int, struct FTW*) {
                ::chmod(p, 0755);
                return ::remove(p) == 0 ? 0 : 0;
            },
            64, FTW_DEPTH | FTW_PHYS);
    }
    std::string root_;
};
