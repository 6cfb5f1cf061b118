#include "cli/ProgressLine.h"

#include <algorithm>
#include <new>

#include "platform/Console.h"
#include "platform/ThreadStarter.h"

namespace {

// n with a comma between groups of three digits.
std::string Grouped(std::uint64_t n) {
    std::string digits = std::to_string(n);
    for (std::size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, 1, ',');
    return digits;
}

}  // namespace

ProgressLine::ProgressLine(const ScanProgress& progress, std::FILE* err)
    : progress_(progress), err_(err), start_(std::chrono::steady_clock::now()) {
    if (!err_ || !console::IsTerminal(err_)) return;
    shown_ = true;
    Draw();
    // Without a thread of its own the line stays as first drawn until the count ends.
    ThreadStarter::Start(thread_, [this] { Redraw(); });
}

ProgressLine::~ProgressLine() {
    if (!shown_) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : thread_) t.join();
    const std::string blank = '\r' + std::string(width_, ' ') + '\r';
    std::fwrite(blank.data(), 1, blank.size(), err_);
    std::fflush(err_);
}

std::string ProgressLine::Text(std::uint64_t entries, std::uint64_t folders, std::int64_t tenths) {
    // A count of one folder is what a single big folder shows for the whole of its scan.
    return "counting: " + Grouped(entries) + (entries == 1 ? " entry, " : " entries, ") +
           Grouped(folders) + (folders == 1 ? " folder, " : " folders, ") +
           std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

void ProgressLine::Draw() {
    using namespace std::chrono;
    const auto tenths = duration_cast<milliseconds>(steady_clock::now() - start_).count() / 100;
    std::string text = Text(progress_.entries.load(std::memory_order_relaxed),
                            progress_.folders.load(std::memory_order_relaxed), tenths);
    // Blanks cover what a longer earlier text left.
    const std::size_t length = text.size();
    if (length < width_) text.append(width_ - length, ' ');
    width_ = std::max(width_, length);
    text.insert(text.begin(), '\r');
    std::fwrite(text.data(), 1, text.size(), err_);
    std::fflush(err_);
}

void ProgressLine::Redraw() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return stop_; })) {
        // Short of memory the line just waits for the next turn; the count decides the rest.
        try {
            Draw();
        } catch (const std::bad_alloc&) {
        }
    }
}
