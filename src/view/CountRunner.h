#pragma once

#include <QObject>
#include <cstdint>
#include <functional>

// Runs the long part of a count command off the window's thread while the command waits for
// it in a local event loop that takes no user input: the window repaints and answers the
// window manager, but no other command, click or key is handled until the count has ended.
class CountRunner : public QObject {
    Q_OBJECT
  public:
    // found, when set, tells the number of entries found so far; it is polled from this thread
    // a few times a second while a count runs.
    explicit CountRunner(std::function<std::uint64_t()> found = {}, QObject* parent = nullptr);

    // Runs work on a worker thread and returns when it has ended; rethrows what it threw. When no
    // thread can be started, runs it here. Must not be called while Busy().
    void Run(const std::function<void()>& work);

    // Whether a count is running (the caller is inside Run).
    bool Busy() const { return busy_; }

    // The interval of the progress signal while a count runs, in milliseconds.
    static constexpr int kProgressMs = 250;

  signals:
    // Entries found so far by the count that is running.
    void progress(quint64 entries);

    // The count has ended and Run is about to return.
    void finished();

  private:
    std::function<std::uint64_t()> found_;
    bool busy_ = false;
};
