#pragma once

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/QuenlarkApp.h"
#include "document/QuenlarkDoc.h"
#include "support/GuiWait.h"
#include "support/ShownTexts.h"
#include "support/TempFolder.h"
#include "view/QuenlarkView.h"
#include "view/ResultsModel.h"

// A whole program run: a settings file in a temporary folder, the application started on
// some arguments, the window shown offscreen.
class AppFixture : public ::testing::Test {
  protected:
    void TearDown() override { app_.reset(); }

    // Writes the settings file (UTF-8, LF line ends are fine for the reader).
    void WriteIni(const std::string& text) { std::ofstream(IniPath()) << text; }
    std::string IniPath() const { return files_ / "Quenlark.ini"; }
    std::string IniText() const { return TempFolder::Read(IniPath()); }

    // Starts the program on args and waits until the start-up count (if any) has shown.
    void Start(std::vector<std::string> args = {}) {
        const bool counts = !args.empty();
        app_ = std::make_unique<CQuenlarkApp>(std::move(args), IniPath());
        ASSERT_TRUE(app_->InitInstance());
        if (choosers_) View().SetChoosers(*choosers_);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
        if (counts) {
            ASSERT_TRUE(WaitUntil([this] { return View().CountsDone() > 0; }));
        }
        Idle();
    }

    // Closes the window the way the close box does, then ends the program.
    void Close() {
        Frame().close();
        app_.reset();
    }

    // Lets the event loop run until it has waited three times, as it does between the user's
    // actions: the window's idle pass runs each time the loop is about to wait. Counted, not
    // timed: a loop that always finds something to do (a loaded machine, wine's messages) may
    // never wait within a few milliseconds, and a command the pass has not yet enabled does
    // nothing. Gives up after ten seconds of a loop that never waits.
    void Idle() {
        int waited = 0;
        const QMetaObject::Connection counting =
            QObject::connect(QAbstractEventDispatcher::instance(),
                             &QAbstractEventDispatcher::aboutToBlock, [&waited] { ++waited; });
        QElapsedTimer clock;
        clock.start();
        while (waited < 3 && clock.elapsed() < 10000) {
            QEventLoop loop;
            QTimer::singleShot(5, &loop, &QEventLoop::quit);
            loop.exec();
        }
        QObject::disconnect(counting);
    }

    CMainFrame& Frame() const { return *app_->Frame(); }
    CQuenlarkView& View() const { return Frame().View(); }
    CQuenlarkDoc& Doc() const { return *app_->Doc(); }

    // Every text the main window shows, its recent folders menu's entries (made afresh) too.
    QStringList ShownInFrame() const {
        QStringList shown = ShownTexts(Frame());
        Frame().RebuildRecentMenu();
        shown << ShownTexts(*Frame().RecentMenu());
        return shown;
    }

    // The rows as shown: the text of each row's cells in logical column order.
    std::vector<std::vector<std::string>> Rows() const {
        std::vector<std::vector<std::string>> rows;
        for (int r = 0; r < View().RowCount(); ++r)
            rows.push_back({View().RowText(r, 0), View().RowText(r, 1), View().RowText(r, 2)});
        return rows;
    }
    std::vector<std::string> Column(int c) const {
        std::vector<std::string> v;
        for (int r = 0; r < View().RowCount(); ++r) v.push_back(View().RowText(r, c));
        return v;
    }

    // Selects the rows whose extension texts are given, and only them, as the user would.
    void Select(std::initializer_list<const char*> keys) {
        View().clearSelection();
        for (int r = 0; r < View().RowCount(); ++r)
            for (const char* k : keys)
                if (View().RowText(r, 0) == k)
                    View().selectionModel()->select(
                        View().model()->index(r, 0),
                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    void Trigger(int command) {
        QAction* a = Frame().Action(command);
        ASSERT_NE(a, nullptr) << command;
        a->trigger();
        Idle();
    }

    TempFolder files_;  // the settings file's folder
    TempFolder tree_;   // what the tests count
    std::unique_ptr<CQuenlarkApp> app_;
    Choosers* choosers_ = nullptr;  // what the window asks instead of the desktop, when set
};
