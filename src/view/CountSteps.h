#pragma once

#include <QCoreApplication>
#include <functional>
#include <string>
#include <vector>

#include "engine/ScanOptions.h"

class CQuenlarkDoc;
class CountRunner;
class QWidget;

// The steps every count command of the list takes around its count: empty what is shown and let
// it repaint, count off the window's thread, refill, and tell what could not be done whole.
class CountSteps {
    Q_DECLARE_TR_FUNCTIONS(CountSteps)
  public:
    // What a count empties before it and refills after it: the results list and the windows
    // that show its groups.
    struct Shown {
        std::function<void()> clear;  // empties all that is shown
        std::function<void()> fill;   // refills it from the document; may throw bad_alloc
        // Told after each count the folders it could not read (none after a count cut short).
        std::function<void(const std::vector<UnreadFolder>&)> unread;
    };

    // Steps over doc's results (not owned) counted by runner (not owned); failures are told over
    // the window of owner (not owned). All three must outlive the steps.
    CountSteps(CQuenlarkDoc& doc, CountRunner& runner, QWidget& owner, Shown shown);

    // Whether a count is running.
    bool Busy() const;
    // Empties what is shown under the wait cursor, then lets it repaint.
    void Before();
    // Runs count off this thread (it must touch only the document), refills what is shown and
    // tells a count that was cut short or left folders unread.
    void Run(const std::function<void()>& count);
    // Refills what is shown; false when memory ran out, after Drop.
    bool After();
    // Empties what is shown and the document's results.
    void Drop();

    // The pattern of every command that counts anew: unless a count runs or the previous
    // results prompt cancels, Before, then Run(count). Returns whether the count ran.
    bool CountNew(const std::function<void()>& count);
    // CountNew over paths as the command line gives them (made absolute, names that name
    // nothing skipped); a single path becomes a recent folder.
    void CountPaths(const std::vector<std::string>& paths);

    // How many count commands have ended (their rows shown) since the steps were made.
    int CountsDone() const { return countsDone_; }

  private:
    CQuenlarkDoc& doc_;
    CountRunner& runner_;
    QWidget& owner_;
    Shown shown_;
    int countsDone_ = 0;
};
