#pragma once

#include <QString>
#include <vector>

// The main window's menu bar as data: one row per item, in menu order.
struct MenuItemSpec {
    const char* name;     // object name of the QAction / QMenu
    const char* parent;   // object name of the menu it sits in; empty for the menu bar
    const char* caption;  // with '&' accelerators
    const char* shortcut; // QKeySequence text, may be empty
    const char* hint;     // status-bar hint, may be empty
    bool separatorBefore; // a separator precedes the item
    bool isMenu;          // a submenu (or a top-level menu)
};

const std::vector<MenuItemSpec>& MainMenuItems();

// The name of the separator that precedes an item, when it needs one of its own
// (some separators are shown or hidden together with their item).
QString SeparatorNameBefore(const QString& itemName);
