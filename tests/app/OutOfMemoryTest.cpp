// The window when memory runs out during a count: it says so, shows no results, goes on, and
// closes with its settings written.
#include <QAbstractItemModel>
#include <QTableView>
#include <thread>

#include "details/ExtMaiDlg.h"
#include "engine/Mai.h"
#include "support/AllocationFaults.h"
#include "support/AppFixture.h"
#include "support/CaseName.h"

namespace {

const char* const kOutOfMemory =
    "メモリが足りないため、集計を中止しました。集計結果は空になっています。";

struct Fault {
    const char* what;
    long skip;         // allocations off the window's thread before the one that fails
    std::size_t size;  // else: the size of the allocation that fails, on any thread
};

void PrintTo(const Fault& f, std::ostream* os) {
    *os << f.what;
}

// 1,237 extensions and the folders, so the results list takes an array of 1,238 pointers, a
// size nothing else asks for.
constexpr int kExtensions = 1237;

class WindowOutOfMemory : public AppFixture, public ::testing::WithParamInterface<Fault> {};

TEST_P(WindowOutOfMemory, SaysSoShowsNothingAndClosesWithItsSettings) {
    for (int i = 0; i < kExtensions; ++i)
        tree_.File("d" + std::to_string(i % 17) + "/f." + std::to_string(i) + "x");
    WriteIni("[Quenlark Section]\nMaidoClear=1\n");
    Start();
    // A first count whose results a failed added count must not leave half there.
    const std::vector<std::string> first = {tree_ / "d3"};
    View().CountDropped(first);
    ASSERT_TRUE(WaitUntil([this] { return View().CountsDone() == 1; }));
    ASSERT_GT(View().RowCount(), 1);

    const Fault& fault = GetParam();
    ModalAnswer warning;
    warning.Arm();
    const std::vector<std::string> all = {tree_.Path()};
    for (long skip = fault.skip;; ++skip) {
        const int before = View().CountsDone();
        if (fault.size)
            AllocationFault::FailSize(fault.size);
        else
            AllocationFault::FailAfter(skip, std::this_thread::get_id());
        View().CountDropped(all);
        ASSERT_TRUE(WaitUntil([&] { return warning.seen || View().CountsDone() > before; }));
        if (warning.seen || WaitUntil([&] { return warning.seen; }, 1000)) break;
        // The allocation that failed was one the count does without (a thread it then did
        // not start), so the count ended whole; the next allocation is the fault to try.
        ASSERT_EQ(fault.size, 0u) << "a failed allocation of that size must stop the count";
        ASSERT_LT(skip, fault.skip + 20) << "no allocation of the count stopped it";
        ASSERT_GT(View().RowCount(), 1);
    }
    EXPECT_TRUE(AllocationFault::Off());
    EXPECT_EQ(warning.text.toStdString(), kOutOfMemory);
    EXPECT_EQ(View().RowCount(), 0);
    EXPECT_EQ(Doc().Entries().GetCount(), 0u);
    EXPECT_EQ(Doc().groups.GetCount(), 0u);
    EXPECT_TRUE(Doc().earlierFolders.empty());

    // The window goes on: the next count is whole.
    const int failed = View().CountsDone();
    View().CountDropped(first);
    ASSERT_TRUE(WaitUntil([&] { return View().CountsDone() == failed + 1; }));
    EXPECT_GT(View().RowCount(), 1);
    Doc().SizeUnit = kUnitGigabytes;
    Close();
    const std::string ini = IniText();
    EXPECT_NE(ini.find("SizeUnit=4"), std::string::npos) << ini;
    // The folder counted last is the newest recent folder (the one whose count ran out
    // may not have found the memory to be remembered).
    // (The file was written with LF line ends, which it keeps.)
    const std::string last = "=" + tree_ / "d3" + "\n";
    ASSERT_NE(ini.find(last), std::string::npos) << ini;
    EXPECT_EQ(ini.find("Saikin", ini.find(last)), std::string::npos) << ini;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WindowOutOfMemory,
    ::testing::Values(Fault{"FirstAllocationOfTheCount", 0, 0}, Fault{"InTheWalk", 20, 0},
                      Fault{"LateInTheCount", 300, 0},
                      Fault{"FillingTheResultsList", 0, (kExtensions + 1) * sizeof(void*)}),
    testsupport::NameFromWhat());

// A group of that many files, so the details rows take an array of as many pointers, a size
// nothing else asks for.
constexpr int kBigGroup = 3001;

class DetailsOutOfMemory : public AppFixture {
  protected:
    void Select(const char* key) {
        View().clearSelection();
        for (int r = 0; r < View().RowCount(); ++r)
            if (View().RowText(r, 0) == key)
                View().selectionModel()->select(
                    View().model()->index(r, 0),
                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    int DetailRows() const {
        return View().Details() ? View().Details()->List()->model()->rowCount() : -1;
    }
};

TEST_F(DetailsOutOfMemory, TheWindowSaysSoStaysEmptyAndTheProgramGoesOn) {
    for (int i = 0; i < kBigGroup; ++i) tree_.File("f" + std::to_string(i) + ".big");
    tree_.File("a.txt");
    Start({tree_.Path()});

    Select("big");
    ModalAnswer warning;
    warning.Arm();
    AllocationFault::FailSize(kBigGroup * sizeof(CMai*));
    View().ShowDetails();
    EXPECT_TRUE(AllocationFault::Off());
    ASSERT_TRUE(WaitUntil([&] { return warning.seen; }));
    EXPECT_EQ(warning.text.toStdString(),
              "メモリが足りないため、詳細を表示できませんでした。詳細の一覧は空になっています。");
    EXPECT_EQ(DetailRows(), 0);

    // The window goes on: the next details are whole, the results list is untouched.
    Select("txt");
    View().ShowDetails();
    EXPECT_EQ(DetailRows(), 1);
    EXPECT_EQ(View().RowCount(), 3);
    Close();
    EXPECT_NE(IniText().find("Saikin00=" + tree_.Path()), std::string::npos) << IniText();
}

}  // namespace
