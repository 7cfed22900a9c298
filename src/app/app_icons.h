#pragma once

#include <QHash>
#include <QIcon>
#include <QString>

class QAction;

namespace app_icons {

// One command's icon: a freedesktop theme name (empty when no theme has a fitting
// one) and our own drawing in the resources (empty when only a theme can offer one).
struct TCommandIcon {
    const char* item;    // object name of the menu item or toolbar button
    const char* theme;   // freedesktop icon name
    const char* bundled; // base name of an SVG under :/icons/
};

// Every command that carries an icon, menu items and toolbar buttons alike.
const QList<TCommandIcon>& CommandIcons();

// The icon of a command: the desktop theme's when it has one, else our own drawing;
// a null icon for a command without one.
QIcon CommandIcon(const QString& itemName);

// The program's own icon: main window, MDI children, dialogs, about box.
QIcon ProgramIcon();

// Gives every listed action its icon; items without an entry stay as they are.
void ApplyCommandIcons(const QHash<QString, QAction*>& items);

} // namespace app_icons
