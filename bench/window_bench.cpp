// The results window's own costs, offscreen.
//
//   window_bench [--groups N]   fills the list with N groups (default 100,000) and sorts it by
//                               each column both ways; prints the median of 5 runs of each
//   window_bench --count PATH   starts the window on PATH as the program does and ends the
//                               process as soon as the rows are shown (time it with hyperfine
//                               against the counter: start to rows shown)
#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "document/QuenlarkDoc.h"
#include "engine/Mai.h"
#include "engine/Target.h"
#include "platform/MemoryProfile.h"
#include "view/CountRunner.h"
#include "view/QuenlarkView.h"
#include "view/ResultsModel.h"
#include "widgets/UiFont.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F>
double TimeMs(F&& f) {
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

int Groups(int n) {
    MemoryProfile profile;
    CQuenlarkDoc doc(profile, 1920);
    // Groups with their own first entry each, keys and sizes spread like real extensions.
    std::mt19937_64 random(1);
    std::vector<std::unique_ptr<CMai>> entries;
    entries.reserve(n);
    for (int i = 0; i < n; ++i) {
        entries.push_back(std::make_unique<CMai>(0, random() % 100000000, false));
        char key[32];
        std::snprintf(key, sizeof key, "%c%05x", 'a' + static_cast<int>(random() % 26),
                      static_cast<unsigned>(random() % 0xfffff));
        std::string k = key + std::to_string(i);
        auto g = std::make_unique<CTarget>(k, entries.back().get());
        g->count = static_cast<std::int32_t>(random() % 5000);
        g->size = random() % (1ull << 40);
        doc.groups.Insert(std::move(g));
    }
    CountRunner runner;
    CQuenlarkView view(doc, profile, runner);
    view.resize(400, 600);
    view.show();
    QCoreApplication::processEvents();

    std::vector<double> fill, clear;
    for (int r = 0; r < 5; ++r) {
        doc.CtlColumn = 0;
        doc.CtlOrder = false;
        clear.push_back(TimeMs([&] { view.ClearList(); }));
        fill.push_back(TimeMs([&] {
            view.FillList();
            view.repaint();
        }));
    }
    std::printf("| groups | %d |\n|---|---:|\n", n);
    std::printf("| ClearList | %.1f ms |\n", Median(clear));
    std::printf("| FillList (sorted by extension, first paint included) | %.1f ms |\n",
                Median(fill));
    const char* names[] = {"extension", "count", "size"};
    for (int column : {0, 1, 2}) {
        for (bool reversed : {false, true}) {
            std::vector<double> sort;
            for (int r = 0; r < 5; ++r) {
                doc.CtlColumn = column == 0 ? 1 : 0;  // a click on another column first
                doc.CtlOrder = false;
                view.Model().Sort(doc.CtlColumn, doc.CtlOrder);
                doc.CtlColumn = column;
                doc.CtlOrder = !reversed;  // so the click below gives the wanted direction
                sort.push_back(TimeMs([&] {
                    view.OnColumnClick(column);
                    view.repaint();
                }));
            }
            std::printf("| sort by %s%s | %.1f ms |\n", names[column], reversed ? ", reversed" : "",
                        Median(sort));
        }
    }
    view.ClearList();
    return 0;
}

Clock::time_point g_start;

double SinceStart() {
    return std::chrono::duration<double, std::milli>(Clock::now() - g_start).count();
}

int Count(const char* path) {
    const bool verbose = std::getenv("QUENLARK_BENCH_VERBOSE") != nullptr;
    if (verbose) std::fprintf(stderr, "application made: %.1f ms\n", SinceStart());
    MemoryProfile profile;  // no settings file is read or written
    CQuenlarkDoc doc(profile, 1920);
    CMainFrame frame(doc, profile);
    frame.show();
    frame.repaint();
    if (verbose) std::fprintf(stderr, "window shown: %.1f ms\n", SinceStart());
    int rows = -1;
    QTimer::singleShot(0, &frame, [&] {
        const auto t0 = Clock::now();
        frame.View().OnStartupCount({path});
        frame.View().repaint();
        rows = frame.View().RowCount();
        QCoreApplication::processEvents();  // the rows reach the screen
        if (verbose)
            std::fprintf(stderr, "count to rows shown: %.1f ms (%.1f ms from the start)\n",
                         std::chrono::duration<double, std::milli>(Clock::now() - t0).count(),
                         SinceStart());
        // The measure ends with the rows on screen: what the program does on its way out
        // afterwards (freeing the entries, the fonts) is not part of it.
        std::fflush(stderr);
        std::_Exit(rows > 0 ? 0 : 1);
    });
    QApplication::exec();
    std::fprintf(stderr, "%d rows\n", rows);
    return rows >= 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    g_start = Clock::now();
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ApplyUiFont(app);
    if (argc == 3 && std::strcmp(argv[1], "--count") == 0) return Count(argv[2]);
    int n = 100000;
    if (argc == 3 && std::strcmp(argv[1], "--groups") == 0) n = std::atoi(argv[2]);
    return Groups(n);
}
