#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ScanOptions.h"

// The live line a long count shows on a terminal: entries found so far, folders listed and
// the seconds gone, redrawn at most ten times a second by a thread of its own and erased when
// the count ends. Where err is not a terminal it shows nothing.
class ProgressLine {
  public:
    // Shows progress (not owned; it must outlive this object) on err when err is a terminal,
    // at once and then every tenth of a second.
    ProgressLine(const ScanProgress& progress, std::FILE* err);

    // Stops redrawing and erases the line.
    ~ProgressLine();

    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // The line's text for the given counts and tenths of a second.
    static std::string Text(std::uint64_t entries, std::uint64_t folders, std::int64_t tenths);

  private:
    void Draw();
    void Redraw();

    const ScanProgress& progress_;
    std::FILE* err_;
    bool shown_ = false;
    std::size_t width_ = 0;  // the widest text drawn, in bytes
    std::chrono::steady_clock::time_point start_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::vector<std::thread> thread_;
};
