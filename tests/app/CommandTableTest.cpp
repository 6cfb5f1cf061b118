// The commands table the frame is built from: what the menus and the toolbar name is there, once,
// with what they need to show it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Commands.h"
#include "app/CommandTable.h"

namespace {

TEST(CommandTable, EveryCommandIsListedOnce) {
    std::set<int> ids;
    for (const Command& c : FrameCommands()) {
        EXPECT_TRUE(ids.insert(c.id).second) << c.id << " is listed twice";
        EXPECT_EQ(FindCommand(c.id), &c);
        // A command without a handler is a key taken so that it does nothing: it has no text.
        if (!c.run) {
            EXPECT_EQ(c.text, nullptr) << c.id;
        }
    }
    EXPECT_EQ(FindCommand(Cmd::kRecentFirst), nullptr) << "the recent folders are made at run time";
}

TEST(CommandTable, MenusAndToolbarNameOnlyCommandsWithWhatTheyShow) {
    for (const MenuLayout& menu : FrameMenus()) {
        ASSERT_NE(menu.title, nullptr);
        for (int id : menu.items) {
            if (id == 0 || id == kRecentMenu) continue;
            const Command* c = FindCommand(id);
            ASSERT_NE(c, nullptr) << id;
            EXPECT_NE(c->text, nullptr) << id;
            EXPECT_NE(c->run, nullptr) << id;
        }
    }
    int buttons = 0;
    for (int id : FrameToolBar()) {
        if (id == 0) continue;
        ++buttons;
        const Command* c = FindCommand(id);
        ASSERT_NE(c, nullptr) << id;
        EXPECT_NE(c->icon, nullptr) << id;
        ASSERT_NE(c->prompt, nullptr) << id;
        EXPECT_NE(std::string(c->prompt).find('\n'), std::string::npos)
            << id << ": the prompt holds the tooltip after a line break";
    }
    EXPECT_EQ(buttons, 5);
    for (int id : ListContextMenu()) {
        const Command* c = FindCommand(id);
        ASSERT_NE(c, nullptr) << id;
        EXPECT_NE(c->text, nullptr) << id;
        EXPECT_NE(c->run, nullptr) << id;
    }
}

}  // namespace
