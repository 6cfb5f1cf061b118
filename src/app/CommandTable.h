#pragma once

#include <QKeyCombination>
#include <span>

class CMainFrame;

// When the frame's idle pass enables a command.
enum class EnableRule {
    Always,   // never touched by the pass
    Results,  // while the document holds results (new or earlier folders)
    Groups,   // while the list has at least one group
};

// One command of the main frame: the action that menus, toolbar and keys share is made from it.
struct Command {
    int id;  // the command number (res/Commands.h)
    // The menu text with its access key, the source text of its translations (context
    // CMainFrame); null for a key-only command.
    const char* text;
    QKeyCombination keys[2];   // its shortcuts; an empty combination ends the list
    const char* icon;          // the toolbar picture's resource path, or null
    const char* prompt;        // "prompt\ntooltip" (translated as text is), or null
    void (*run)(CMainFrame&);  // what it does; null for a key that must do nothing
    EnableRule enable;         // when it is enabled
    bool checkable;            // whether the menu shows a check mark
};

// Every command of the main frame, in no particular order; the menus and the toolbar name them.
std::span<const Command> FrameCommands();
// The command of id, or null.
const Command* FindCommand(int id);

// The menus' and the toolbar's layouts: command ids, 0 for a separator, kRecentMenu for the
// recent-folders submenu.
inline constexpr int kRecentMenu = -1;
struct MenuLayout {
    const char* title;           // the menu's text with its access key (translated as text is)
    std::span<const int> items;  // its entries, top to bottom
};
// The menu bar, left to right.
std::span<const MenuLayout> FrameMenus();
// The toolbar's buttons, left to right.
std::span<const int> FrameToolBar();
// The results list's context menu, top to bottom.
std::span<const int> ListContextMenu();
