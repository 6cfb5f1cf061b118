/*
 * Runs counts while the event loop keeps turning, first through CountRunner alone and then through
 * a whole CMainFrame over a folder source held in memory. Run and OnStartupCount return only when
 * the count is over, so where the middle of a count matters a single-shot timer is armed
 * beforehand. The timer's callback stores what it sees in locals, and the checks read them after
 * the blocking call.
 */
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStatusBar>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "app/MainFrame.h"
#include "document/QuenlarkDoc.h"
#include "engine/ScanOptions.h"
#include "platform/MemoryDirSource.h"
#include "platform/MemoryProfile.h"
#include "platform/PathRules.h"
#include "platform/ThreadStarter.h"
#include "support/AppFixture.h"
#include "support/MemoryWindow.h"
#include "view/CountRunner.h"

namespace {

// A listing that takes its time, so a count lasts long enough to act during it.
class SlowSource : public MemoryDirSource {
  public:
    explicit SlowSource(int ms) : MemoryDirSource(PathRules::Posix()), ms_(ms) {}
    // The pause comes once per folder listed, so a count's length grows with the depth and number
    // of folders in the tree.
    bool List(const DirHandle& folder, Listing& out) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms_));
        return MemoryDirSource::List(folder, out);
    }

  private:
    int ms_;
};

}  // namespace

TEST(CountRunnerTest, TimersAndProgressRunWhileTheCountRuns) {
    // The count adds to this while the runner's callback reads it, possibly on another thread, so
    // it has to be atomic.
    std::atomic<std::uint64_t> found{0};
    CountRunner runner([&] { return found.load(); });
    std::vector<quint64> seen;
    QObject::connect(&runner, &CountRunner::progress, [&](quint64 n) { seen.push_back(n); });
    bool timerRan = false;
    bool running = false;
    // Storing running rather than true means that a timer fired outside Run would leave timerRan
    // false.
    QTimer::singleShot(100, [&] { timerRan = running; });
    running = true;
    // Eight steps of 100 ms last about 800 ms, which leaves the 100 ms timer ample room to fire
    // inside the count.
    runner.Run([&] {
        for (int i = 0; i < 8; ++i) {
            found += 1000;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    running = false;
    EXPECT_TRUE(timerRan) << "timers run while the count runs";
    EXPECT_FALSE(runner.Busy());
    ASSERT_FALSE(seen.empty());
    EXPECT_GT(seen.back(), 0u);
    // Equal neighbours pass: progress may repeat a figure but must not fall.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST(CountRunnerTest, AFailureOfTheCountReachesTheCaller) {
    CountRunner runner;
    EXPECT_THROW(runner.Run([] { throw std::runtime_error("no"); }), std::runtime_error);
    // The busy state has to be cleared on the way out of an exception too.
    EXPECT_FALSE(runner.Busy());
}

// A count is started as every other thread is, so a process at its limit on tasks still counts:
// on the window's own thread, as a refused pool thread's part runs on the calling one.
TEST(CountRunnerTest, TheCountRunsOnTheWindowsThreadWhenItsThreadIsRefused) {
    // The destructor sets the starter back to -1 at the end of each pass, so the limit does not
    // reach the tests that follow.
    struct Refusal {
        explicit Refusal(int n) { ThreadStarter::RefuseAfter(n); }
        ~Refusal() { ThreadStarter::RefuseAfter(-1); }
    };
    // With 0 the count's own thread is refused and the work runs on the caller; with 1 that thread
    // is let through, so the two ids differ.
    for (const int allowed : {0, 1}) {
        Refusal refusal(allowed);
        CountRunner runner;
        QSignalSpy finished(&runner, &CountRunner::finished);
        std::thread::id ranOn;
        runner.Run([&] { ranOn = std::this_thread::get_id(); });
        EXPECT_EQ(ranOn == std::this_thread::get_id(), allowed == 0) << allowed << " allowed";
        EXPECT_EQ(finished.count(), 1) << allowed << " allowed";
        EXPECT_FALSE(runner.Busy());
        EXPECT_THROW(runner.Run([] { throw std::runtime_error("no"); }), std::runtime_error)
            << allowed << " allowed: a failure reaches the caller either way";
    }
}

TEST(BusyFrameTest, CloseDuringACountWaitsForItsEndThenClosesInOrder) {
    SlowSource source(150);
    for (int i = 0; i < 4; ++i) source.AddFile("/t/d" + std::to_string(i) + "/a.txt", 10);
    MemoryWindow window(source, 1);
    CMainFrame& frame = window.frame;
    QSignalSpy closed(&frame, &CMainFrame::closed);
    bool closedDuringCount = false;
    // Listing /t alone takes 150 ms and its subfolders come after it, so at 100 ms the count is
    // still under way. The callback looks straight after close(), which must have neither hidden
    // the frame nor sent closed.
    QTimer::singleShot(100, &frame, [&] {
        frame.close();
        closedDuringCount = closed.count() > 0 || !frame.isVisible();
    });
    frame.View().OnStartupCount({"/t"});
    EXPECT_FALSE(closedDuringCount) << "nothing may close under the count";
    // Four folders of one txt file each make two groups: the folders and txt.
    EXPECT_EQ(frame.View().RowCount(), 2) << "the count ended whole";
    ASSERT_TRUE(WaitUntil([&] { return closed.count() == 1; }));
    EXPECT_FALSE(frame.isVisible());
    // The saved width shows that the delayed close still stored the layout; -1 would mean a
    // missing entry.
    EXPECT_EQ(window.profile.GetProfileInt("Frame Section", "SizeW", -1), frame.geometry().width());
}

TEST(BusyFrameTest, TheStatusBarShowsTheEntriesFoundSoFar) {
    SlowSource source(200);
    for (int i = 0; i < 8; ++i) source.AddFile("/t/d" + std::to_string(i) + "/a.txt", 10);
    MemoryWindow window(source, 1);
    CMainFrame& frame = window.frame;
    QString during;
    QTimer::singleShot(CountRunner::kProgressMs * 3, &frame,
                       [&] { during = frame.statusBar()->currentMessage(); });
    frame.View().OnStartupCount({"/t"});
    EXPECT_TRUE(during.startsWith(QStringLiteral("集計中… "))) << during.toStdString();
    EXPECT_TRUE(during.endsWith(QStringLiteral(" 件"))) << during.toStdString();
    // A figure stuck at zero would pass both checks above.
    EXPECT_NE(during, QStringLiteral("集計中… 0 件"));
    EXPECT_TRUE(frame.statusBar()->currentMessage().isEmpty()) << "gone when the count ends";
}
