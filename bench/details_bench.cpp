// Times the details window over a large count: the fill (with its default sort), a click on
// each column header (forward, then again reversed), and what the window adds to memory per
// row. Entries are synthesized in an in-memory tree, counted into a real document; the window
// runs offscreen and is painted once after each step, so the texts of the shown rows are made.
//
//   details_bench [ROWS...]        default: 100000 1000000
#include <malloc.h>

#include <QApplication>
#include <QHeaderView>
#include <QPixmap>
#include <QTableView>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "details/ExtMaiDlg.h"
#include "details/ExtMaiModel.h"
#include "document/QuenlarkDoc.h"
#include "platform/FreeMemory.h"
#include "platform/MemoryDirSource.h"
#include "platform/MemoryProfile.h"
#include "platform/PathRules.h"
#include "widgets/UiFont.h"

// Every allocation through operator new is counted, so the peak inside a sort (its temporary
// buffer included) is seen, not only what is left afterwards.
namespace {
std::atomic<std::size_t> gLive{0}, gPeak{0};
void Count(std::size_t n) {
    const std::size_t live = gLive.fetch_add(n) + n;
    std::size_t peak = gPeak.load();
    while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
    }
}
void* Allocate(std::size_t n) {
    void* p = std::malloc(n + 16);
    if (!p) return nullptr;
    *static_cast<std::size_t*>(p) = n;
    Count(n);
    return static_cast<char*>(p) + 16;
}
void Free(void* p) {
    if (!p) return;
    char* base = static_cast<char*>(p) - 16;
    gLive.fetch_sub(*reinterpret_cast<std::size_t*>(base));
    std::free(base);
}
}  // namespace

void* operator new(std::size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
void operator delete(void* p) noexcept {
    Free(p);
}
void operator delete[](void* p) noexcept {
    Free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Free(p);
}

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Bytes in use on the C heap (operator new goes there too) and the resident set, in bytes.
std::size_t HeapBytes() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}
std::size_t StatusBytes(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::strtoull(line.c_str() + 6, nullptr, 10) * 1024;
    return 0;
}

const char* const kStems[] = {"main",   "util", "index", "README",  "report", "notes",
                              "IMG",    "DSC",  "track", "invoice", "draft",  "config",
                              "test",   "data", "写真",  "Отчёт",   "résumé", "Screenshot 2023-",
                              "backup", "part"};
const char* const kExts[] = {".jpg",  ".png", ".txt", ".c",   ".h",   ".cpp", ".js", ".json",
                             ".html", ".md",  ".py",  ".pdf", ".mp3", ".gz",  ".o",  ".log",
                             "",      ".JPG", ".TXT", ".css", ".xml", ".zip", ".sh", ".tar.gz"};
const char* const kFolders[] = {"src",   "lib",      "docs", "Photos", "Music",
                                "build", "test",     "data", "2021",   "2022",
                                "2023",  "Projects", "work", "写真",   "v1.2"};

// A tree of about rows entries (files and folders), 1 to 4 levels deep, 10 to 60 files a
// folder, the same for every run.
std::size_t MakeTree(MemoryDirSource& src, std::size_t rows) {
    std::mt19937_64 rng(20240601);
    std::size_t made = 0, folderNo = 0;
    std::vector<std::string> folders{"/bench"};
    src.AddFolder("/bench", 1700000000);
    while (made < rows) {
        const std::string& parent = folders[rng() % folders.size()];
        if (std::count(parent.begin(), parent.end(), '/') > 4) continue;
        std::string folder =
            parent + "/" + kFolders[rng() % std::size(kFolders)] + "_" + std::to_string(folderNo++);
        src.AddFolder(folder, 1600000000 + static_cast<std::int64_t>(rng() % 100000000));
        folders.push_back(folder);
        ++made;
        const std::size_t files = 10 + rng() % 51;
        for (std::size_t f = 0; f < files && made < rows; ++f, ++made) {
            std::string name = std::string(kStems[rng() % std::size(kStems)]) +
                               std::to_string(rng() % 100000) + kExts[rng() % std::size(kExts)];
            src.AddFile(folder + "/" + name, rng() % 50000000,
                        1500000000 + static_cast<std::int64_t>(rng() % 200000000));
        }
    }
    return made;
}

void Paint(QWidget& w) {
    QPixmap pixmap(w.size());
    w.render(&pixmap);
}

void Run(std::size_t wanted) {
    MemoryDirSource src(PathRules::Posix());
    MakeTree(src, wanted);
    MemoryProfile profile;
    CQuenlarkDoc doc(profile, 1920, ScanOptions{&PathRules::Posix(), &src, 8});
    doc.PrepareForCount(true);
    doc.CountFolder("/bench");
    std::vector<CTarget*> groups;
    doc.groups.ForEach([&groups](std::string_view, CTarget* g) { groups.push_back(g); });
    // The bench tree's own root is an entry too.
    const std::size_t rows = doc.Entries().GetCount();

    CExtMaiDlg dlg(doc.Rules(), *doc.listTexts, profile, nullptr);
    dlg.show();
    QApplication::processEvents();
    Paint(dlg);
    // The count's own freed memory is handed back first, so that the resident figures below
    // count what the window adds.
    ReturnFreeMemory();
    const std::size_t heap0 = HeapBytes(), new0 = gLive.load(), rss0 = StatusBytes("VmRSS:");
    gPeak.store(new0);

    auto t0 = Clock::now();
    dlg.RefreshFrom(groups, doc.SizeUnit);
    auto t1 = Clock::now();
    Paint(dlg);
    auto t2 = Clock::now();
    std::printf("rows %zu (%d shown in the list)\n", rows, dlg.Model()->rowCount());
    std::printf("  fill (extension, then name): %.1f ms, first paint %.1f ms\n", Ms(t0, t1),
                Ms(t1, t2));
    const std::size_t heapFilled = HeapBytes(), newFilled = gLive.load(),
                      rssFilled = StatusBytes("VmRSS:");

    QHeaderView* header = dlg.List()->horizontalHeader();
    const char* const names[] = {"name", "extension", "folder", "size", "date"};
    for (int c : {0, 2, 3, 4, 1}) {
        auto a = Clock::now();
        emit header->sectionClicked(c);
        auto b = Clock::now();
        emit header->sectionClicked(c);
        auto d = Clock::now();
        Paint(dlg);
        std::printf("  sort by %-9s %.1f ms, reversed %.1f ms\n", names[c], Ms(a, b), Ms(b, d));
    }
    const std::size_t heap1 = HeapBytes(), new1 = gLive.load(), rss1 = StatusBytes("VmRSS:");
    const double per = static_cast<double>(rows);
    std::printf(
        "  memory per row, filled: %.1f B (operator new), %.1f B (heap), %.1f B (resident)\n",
        (static_cast<double>(newFilled) - static_cast<double>(new0)) / per,
        (static_cast<double>(heapFilled) - static_cast<double>(heap0)) / per,
        (static_cast<double>(rssFilled) - static_cast<double>(rss0)) / per);
    std::printf(
        "  memory per row, after every sort: %.1f B (operator new), %.1f B (heap), "
        "%.1f B (resident)\n",
        (static_cast<double>(new1) - static_cast<double>(new0)) / per,
        (static_cast<double>(heap1) - static_cast<double>(heap0)) / per,
        (static_cast<double>(rss1) - static_cast<double>(rss0)) / per);
    std::printf(
        "  peak per row over fill and sorts: %.1f B (operator new); texts kept for %zu "
        "rows\n",
        (static_cast<double>(gPeak.load()) - static_cast<double>(new0)) / per,
        dlg.Model()->KeptTexts());
    dlg.ClearEntries();
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ApplyUiFont(app);
    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::strtoull(argv[i], nullptr, 10));
    if (sizes.empty()) sizes = {100000, 1000000};
    for (std::size_t n : sizes) Run(n);
    return 0;
}
