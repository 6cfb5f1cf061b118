#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

// A pipe made at path and read on a thread of its own for as long as the object lives, so that
// a test of something that must never write to it sees what was written instead of hanging.
class FifoReader {
  public:
    explicit FifoReader(std::string path) : path_(std::move(path)) {
        made_ = ::mkfifo(path_.c_str(), 0644) == 0;
        // Open for reading first, so that a writer's open does not wait.
        fd_ = made_ ? ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
        if (fd_ >= 0) thread_ = std::thread([this] { Drain(); });
    }
    ~FifoReader() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    bool Ready() const { return fd_ >= 0; }
    // The bytes read from the pipe so far.
    std::size_t Bytes() const { return bytes_; }

  private:
    void Drain() {
        char buffer[65536];
        while (!stop_) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n > 0)
                bytes_ += static_cast<std::size_t>(n);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::string path_;
    bool made_ = false;
    int fd_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> bytes_{0};
    std::thread thread_;
};
