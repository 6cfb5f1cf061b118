#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QWidget>
#include <memory>

#include "document/QuenlarkDoc.h"
#include "platform/MemoryDirSource.h"
#include "platform/MemoryProfile.h"
#include "platform/PathRules.h"

// What the tests of a window the results list opens stand on: a tree in memory under the
// POSIX rules, the settings store the window keeps its section in, the document that counted
// the tree (made by the test, usually by CountedDoc), the main window that owns the window,
// and the window with its list's model under Qt's model tester. The window goes first, before
// the document and the main window it refers to.
template <class Window>
class OwnedWindowTest : public ::testing::Test {
  protected:
    void TearDown() override {
        tester.reset();
        dlg.reset();
    }

    MemoryDirSource src{PathRules::Posix()};
    MemoryProfile profile;
    std::unique_ptr<CQuenlarkDoc> doc;
    QWidget mainWindow;
    std::unique_ptr<Window> dlg;
    std::unique_ptr<QAbstractItemModelTester> tester;
};
