/*
 * Switches the user's default application for font/ttf through the freedesktop.org mimeapps.list
 * files. SetTtfAssociation calls Associate or Restore. Associate first records the current
 * default, searched across every list and installed desktop entry, then writes the program's own
 * entry and makes it the default. Restore puts the recorded id back, recreating its entry only
 * where none is installed. Every change of the default goes through SetMimeDefault, which edits
 * only the user's own list.
 */
#include "platform/qt/ttf_association.h"

#include "platform/desktop_association.h"
#include "platform/settings_loader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <array>

namespace {

constexpr std::string_view ttfMimeType = "font/ttf";
constexpr std::array<const char*, 3> previousNames = {
    "PreviousTTFAssociation1", "PreviousTTFAssociation2", "PreviousTTFAssociation3"};

std::string ReadText(const QString& path) {
    QFile file(path);
    // A missing or unreadable file gives empty text, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

bool WriteText(const QString& path, const std::string& text) {
    // The folder is created first. QSaveFile writes to a temporary file and only commit replaces
    // the target, so a failed write leaves the old file whole.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.data(), static_cast<qint64>(text.size()));
    return file.commit();
}

QStringList DataFolders(const XdgLocations& xdg) {
    // The user's home data folder comes first, ahead of the system ones.
    return QStringList{xdg.dataHome} + xdg.dataDirs;
}

// Where an installed desktop entry of that id lives, or empty.
QString InstalledDesktopFile(const XdgLocations& xdg, const std::string& id) {
    // An id that IsUsableDesktopId refuses is never joined into a path.
    if (!qlr::IsUsableDesktopId(id))
        return {};
    for (const QString& folder : DataFolders(xdg)) {
        const QString path = folder + QStringLiteral("/applications/") + QString::fromStdString(id);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

// Every mimeapps.list that can name a default, strongest first.
QStringList MimeappsLists(const XdgLocations& xdg) {
    // The search order is user config, system config, then each data folder's applications/.
    // Within a folder, the <desktop>-mimeapps.list files come before the plain mimeapps.list.
    QStringList folders = QStringList{xdg.configHome} + xdg.configDirs;
    for (const QString& data : DataFolders(xdg))
        folders << data + QStringLiteral("/applications");
    QStringList lists;
    for (const QString& folder : folders) {
        for (const QString& desktop : xdg.desktops)
            lists << folder + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list");
        lists << folder + QStringLiteral("/mimeapps.list");
    }
    return lists;
}

struct CurrentDefault {
    std::string id;
    QString desktopFile; // empty when the id names nothing installed
};

// The first installed application the lists name as default; failing that,
// the first one named at all.
CurrentDefault FindCurrentDefault(const XdgLocations& xdg) {
    CurrentDefault firstNamed;
    for (const QString& list : MimeappsLists(xdg)) {
        for (const std::string& id : qlr::MimeDefaultApplications(ReadText(list), ttfMimeType)) {
            const QString installed = InstalledDesktopFile(xdg, id);
            // An id naming no installed entry is only remembered if it is the first one named, and
            // the search goes on for one that is installed.
            if (!installed.isEmpty())
                return {id, installed};
            if (firstNamed.id.empty())
                firstNamed.id = id;
        }
    }
    return firstNamed;
}

std::optional<std::string>& PreviousSetting(qlr::Settings& settings, size_t index) {
    switch (index) {
    case 0:
        return settings.PreviousTTFAssociation1;
    case 1:
        return settings.PreviousTTFAssociation2;
    // Any index past 1 falls through to the third setting.
    default:
        return settings.PreviousTTFAssociation3;
    }
}

// Keeps the association found now, where nothing was kept before.
void KeepPreviousAssociation(qlr::SettingsStore& store, qlr::Settings& settings,
                             const XdgLocations& xdg) {
    const std::string_view key = qlr::SettingKeys::DefaultSettings;
    // Once the first name is stored, the previous default has already been kept. Later
    // associations, which would now find the program's own entry, record nothing.
    if (store.HasSetting(key, previousNames[0]))
        return;
    const CurrentDefault current = FindCurrentDefault(xdg);
    // With no installed entry the text is empty, so Exec and Icon are kept as empty strings.
    const std::string desktopEntry =
        current.desktopFile.isEmpty() ? std::string() : ReadText(current.desktopFile);
    const std::array<std::string, 3> found = {
        current.id, qlr::DesktopEntryValue(desktopEntry, "Exec").value_or(""),
        qlr::DesktopEntryValue(desktopEntry, "Icon").value_or("")};
    for (size_t i = 0; i < found.size(); ++i) {
        if (store.HasSetting(key, previousNames[i]))
            continue;
        // Each name is written only if absent, and Settings is updated only when the write
        // succeeded, so memory and file agree.
        if (store.WriteSettingString(key, previousNames[i], found[i]))
            PreviousSetting(settings, i) = found[i];
    }
}

bool SetMimeDefault(const XdgLocations& xdg, const std::string& id) {
    const QString list = xdg.configHome + QStringLiteral("/mimeapps.list");
    const std::string before = ReadText(list);
    const std::string after = qlr::WithMimeDefaultApplication(before, ttfMimeType, id);
    // An unchanged list is not rewritten and still counts as success.
    return after == before || WriteText(list, after);
}

bool Associate(qlr::SettingsStore& store, qlr::Settings& settings, const QString& programPath,
               const QString& iconName, const XdgLocations& xdg) {
    // The previous default must be read before the program's own entry and default are written;
    // otherwise the search would find the program itself.
    KeepPreviousAssociation(store, settings, xdg);
    const std::optional<std::string> exec = qlr::DesktopExecForFile(programPath.toStdString());
    const std::string icon = iconName.toStdString();
    // A path that gives no Exec line, or an icon name spanning lines, fails before any file is
    // written.
    if (!exec || !qlr::IsSingleLineValue(icon))
        return false;
    const QString entry = xdg.dataHome + QStringLiteral("/applications/") + QuillaraDesktopId;
    if (!WriteText(entry, qlr::DesktopEntryFile("Quillara", *exec, icon, ttfMimeType)))
        return false;
    return SetMimeDefault(xdg, QuillaraDesktopId);
}

bool Restore(qlr::SettingsStore& store, const XdgLocations& xdg) {
    std::array<std::string, 3> saved;
    for (size_t i = 0; i < saved.size(); ++i)
        store.ReadSettingString(qlr::SettingKeys::DefaultSettings, previousNames[i], saved[i]);
    const auto& [id, command, icon] = saved;
    // No saved id means no previous default was found, so the default entry is taken out rather
    // than set.
    if (id.empty())
        return SetMimeDefault(xdg, {});
    // The saved values come from a file the user can edit: they name a file
    // and fill lines of others, so they must be plain.
    if (!qlr::IsUsableDesktopId(id) || !qlr::IsSingleLineValue(command) ||
        !qlr::IsSingleLineValue(icon))
        return false;
    // A desktop entry is written only when no entry of that id is installed and a command was
    // saved; an installed one is used as it is.
    if (InstalledDesktopFile(xdg, id).isEmpty() && !command.empty()) {
        // The entry's name is the id without ".desktop", so "viewer.desktop" gives "viewer".
        const std::string name = id.substr(0, id.size() - std::string_view(".desktop").size());
        const QString entry =
            xdg.dataHome + QStringLiteral("/applications/") + QString::fromStdString(id);
        if (!WriteText(entry, qlr::DesktopEntryFile(name, command, icon, ttfMimeType)))
            return false;
    }
    return SetMimeDefault(xdg, id);
}

} // namespace

XdgLocations XdgLocations::FromEnvironment() {
    XdgLocations xdg;
    QStringList config = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    xdg.configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // standardLocations includes the writable folder. Removing it keeps configDirs and dataDirs to
    // the other folders, so no folder is searched twice.
    config.removeAll(xdg.configHome);
    xdg.configDirs = config;
    QStringList data = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    xdg.dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    data.removeAll(xdg.dataHome);
    xdg.dataDirs = data;
    const QString desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    // Names with a slash are skipped, because each becomes part of a file name in MimeappsLists.
    for (const QString& desktop : desktops.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (!desktop.contains(QLatin1Char('/')))
            xdg.desktops << desktop.toLower();
    return xdg;
}

bool SetTtfAssociation(bool associate, qlr::SettingsStore& store, qlr::Settings& settings,
                       const QString& programPath, const QString& iconName,
                       const XdgLocations& xdg) {
    // Without both home folders there is nowhere to write, so nothing is read or changed.
    if (xdg.configHome.isEmpty() || xdg.dataHome.isEmpty())
        return false;
    return associate ? Associate(store, settings, programPath, iconName, xdg) : Restore(store, xdg);
}
