#pragma once

#include "platform/settings.h"
#include "platform/settings_store.h"

#include <QString>
#include <QStringList>

// The freedesktop.org folders that decide which program opens a file type.
struct XdgLocations {
    QString configHome;     // $XDG_CONFIG_HOME, where the user's mimeapps.list lives
    QStringList configDirs; // $XDG_CONFIG_DIRS
    QString dataHome;       // $XDG_DATA_HOME, whose applications/ takes our desktop entry
    QStringList dataDirs;   // $XDG_DATA_DIRS
    QStringList desktops;   // $XDG_CURRENT_DESKTOP, lower case

    static XdgLocations FromEnvironment();
};

// The desktop id under which the program offers itself.
inline constexpr const char* QuillaraDesktopId = "quillara.desktop";

// Makes the program the user's default for .ttf files (font/ttf), or puts the
// association found before back. Associating writes the desktop entry
// quillara.desktop (Exec: the program with the file, Icon, MimeType font/ttf)
// and sets the user's mimeapps.list default to it; before the first
// association it keeps the previous default's desktop id, command and icon
// as "PreviousTTFAssociation1..3" (values already stored are never replaced).
// Restoring sets the saved id as the default again (no id: the entry goes)
// and writes a desktop entry with the saved command and icon only where no
// entry of that id is installed. Every other line of mimeapps.list stays.
// False when a file could not be written or a saved value is unusable.
bool SetTtfAssociation(bool associate, qlr::SettingsStore& store, qlr::Settings& settings,
                       const QString& programPath, const QString& iconName = "quillara",
                       const XdgLocations& xdg = XdgLocations::FromEnvironment());
