// Times the statistics window over a large count: 1,000,000 files of one extension beside
// 100,000 other groups of one file each. The window is opened with its command (the View menu's
// item) for every group and for the large group alone, repainted, and the details list of the
// large group is saved as CSV. Entries are synthesized in an in-memory tree and counted into a
// real document; the windows run offscreen (or on the display QT_QPA_PLATFORM names).
//
//   statswindow_bench [FILES GROUPS]        default: 1000000 100000
#include <QApplication>
#include <QItemSelectionModel>
#include <QPixmap>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "Commands.h"
#include "app/MainFrame.h"
#include "details/ExtMaiDlg.h"
#include "details/ExtMaiModel.h"
#include "document/DetailsCsv.h"
#include "document/QuenlarkDoc.h"
#include "platform/FileSystem.h"
#include "platform/MemoryDirSource.h"
#include "platform/MemoryProfile.h"
#include "platform/PathRules.h"
#include "platform/TextCodec.h"
#include "stats/StatsChart.h"
#include "stats/StatsDlg.h"
#include "stats/StatsModel.h"
#include "view/QuenlarkView.h"
#include "view/ResultsModel.h"
#include "widgets/UiFont.h"

namespace {

using Clock = std::chrono::steady_clock;

template <class F>
double TimeMs(F&& f) {
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// files of extension "dat" in folders of 1,000, sizes spread over every power of two, and groups
// other files, each of an extension of its own.
void MakeTree(MemoryDirSource& src, std::size_t files, std::size_t groups) {
    std::mt19937_64 rng(20261220);
    src.AddFolder("/bench", 1700000000);
    std::string folder;
    for (std::size_t i = 0; i < files; ++i) {
        if (i % 1000 == 0) {
            folder = "/bench/part" + std::to_string(i / 1000);
            src.AddFolder(folder, 1700000000);
        }
        const std::uint64_t size = (rng() % (1ull << 34)) >> (rng() % 35);
        src.AddFile(folder + "/file" + std::to_string(i) + ".dat", size,
                    1600000000 + static_cast<std::int64_t>(rng() % 100000000));
    }
    src.AddFolder("/bench/kinds", 1700000000);
    for (std::size_t g = 0; g < groups; ++g)
        src.AddFile("/bench/kinds/one.k" + std::to_string(g), rng() % 1000000, 1700000000);
}

// Runs the event loop until nothing is left to do, so the windows have painted.
void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ApplyUiFont(app);
    const std::size_t files = argc > 2 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    const std::size_t groups = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 100000;

    MemoryDirSource src(PathRules::Posix());
    MakeTree(src, files, groups);
    MemoryProfile profile;
    ScanOptions scan;
    scan.rules = &PathRules::Posix();
    scan.source = &src;
    scan.threads = 8;
    CQuenlarkDoc doc(profile, 1920, scan);
    CMainFrame frame(doc, profile);
    frame.resize(800, 600);
    frame.show();
    doc.PrepareForCount(true);
    const double countMs = TimeMs([&] { doc.CountFolder("/bench"); });
    CQuenlarkView& view = frame.View();
    view.FillList();
    Settle();
    std::printf("%zu files of one extension, %zu other groups (%zu rows; count %.0f ms)\n", files,
                groups, static_cast<std::size_t>(view.RowCount()), countMs);

    QAction* command = frame.Action(Cmd::kStats);
    // Every group: nothing selected.
    view.clearSelection();
    const double openAll = TimeMs([&] {
        command->trigger();
        Settle();
    });
    CStatsDlg* stats = view.Stats();
    std::printf("  open for every group:   %.1f ms (%d table rows)\n", openAll,
                stats->Model()->rowCount());

    std::vector<double> repaints, windowPaints;
    for (int i = 0; i < 15; ++i) {
        repaints.push_back(TimeMs([&] { stats->Chart()->repaint(); }));
        windowPaints.push_back(TimeMs([&] { stats->repaint(); }));
    }
    std::printf("  repaint, pictures:      %.1f ms (median of 15)\n", Median(repaints));
    std::printf("  repaint, whole window:  %.1f ms (median of 15)\n", Median(windowPaints));

    // The large group alone, the window already open.
    int big = -1;
    for (int r = 0; r < view.RowCount(); ++r)
        if (view.RowText(r, 0) == "dat") big = r;
    view.clearSelection();
    view.selectionModel()->select(view.model()->index(big, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const double openBig = TimeMs([&] {
        command->trigger();
        Settle();
    });
    std::printf("  refill for the large group: %.1f ms\n", openBig);
    repaints.clear();
    for (int i = 0; i < 15; ++i) repaints.push_back(TimeMs([&] { stats->Chart()->repaint(); }));
    std::printf("  repaint, pictures:      %.1f ms (median of 15)\n", Median(repaints));

    // Closed and opened again on the large group: the first opening of the window.
    delete stats;
    Settle();
    const double openFresh = TimeMs([&] {
        command->trigger();
        Settle();
    });
    std::printf("  open for the large group (new window): %.1f ms\n", openFresh);

    // The details list of the large group, saved as CSV.
    view.ShowDetails();
    Settle();
    CExtMaiDlg* details = view.Details();
    const std::string path = "/tmp/quenlark-statswindow-bench.csv";
    WriteFailure failure;
    const double csvMs = TimeMs([&] { failure = details->SaveCsv(path); });
    std::printf("  details CSV, %d rows:   %.1f ms%s\n", details->Model()->rowCount(), csvMs,
                failure.Failed() ? " (FAILED)" : "");
    // Where the time goes: the lines, their encoding, the write.
    std::string text;
    const std::array<int, DetailsCsv::kColumns> order = {0, 1, 2, 3, 4};
    const std::array<std::string, DetailsCsv::kColumns> headers = {"a", "b", "c", "d", "e"};
    const double composeMs = TimeMs([&] {
        DetailsCsv::Compose(details->Model()->Rows(), PathRules::Posix(), order, headers, text);
    });
    std::string bytes;
    const double encodeMs = TimeMs([&] { bytes = TextCodec::Encode(text); });
    const double writeMs = TimeMs([&] { FileSystem::Real().WriteFileAtomic(path, bytes); });
    std::printf("    of which lines %.1f ms, encoding %.1f ms, writing %.1f ms (%.0f MB)\n",
                composeMs, encodeMs, writeMs, static_cast<double>(bytes.size()) / 1e6);
    std::remove(path.c_str());
    return failure.Failed() ? 1 : 0;
}
