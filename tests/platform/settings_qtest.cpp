/*
 * Runs Qt tests of the INI-backed settings store, window placement, start-up loading and the
 * font/ttf default association, all against folders under one temporary root. main points
 * XDG_CONFIG_HOME, XDG_DATA_HOME and http_proxy into that root before QApplication starts. The
 * organisation and application names it sets decide the default store's file name. Each
 * association test builds a TemporaryDesktop, which redirects the XDG variables again for its own
 * lifetime and supplies the store, the Settings and the files those calls read and write.
 */
#include "platform/desktop_association.h"
#include "platform/qt/program_settings.h"
#include "platform/qt/qsettings_store.h"
#include "platform/qt/ttf_association.h"
#include "platform/qt/window_placement_qt.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <map>

namespace {

QString ReadFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as a null QString rather than failing the test.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void WriteFile(const QString& path, const QString& text) {
    // Parent folders are created first, because the desktop paths written here sit several levels
    // deep in a fresh temporary folder. On failure QVERIFY returns only from this helper, so the
    // calling test carries on.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

std::string Stored(qlr::SettingsStore& store, const char* name) {
    // The sentinel stays when the setting is absent, which tells a missing value apart from one
    // stored as an empty string.
    std::string value = "<missing>";
    store.ReadSettingString(qlr::SettingKeys::DefaultSettings, name, value);
    return value;
}

// A desktop of its own in a temporary folder: the XDG variables point into
// it for the life of the object and are put back afterwards.
class TemporaryDesktop {
    QTemporaryDir dir_; // first: everything below lives in it
    // Holds each variable's value from before the object changed it, or nullopt when it was unset,
    // so the destructor can restore exactly that state.
    std::map<std::string, std::optional<QByteArray>> saved_;

public:
    TemporaryDesktop() {
        Point("XDG_CONFIG_HOME", "config");
        Point("XDG_DATA_HOME", "data");
        Point("XDG_CONFIG_DIRS", "etc-xdg");
        Point("XDG_DATA_DIRS", "usr-share");
        // A null folder unsets the variable rather than pointing it anywhere.
        Point("XDG_CURRENT_DESKTOP", QString());
    }
    ~TemporaryDesktop() {
        for (const auto& [name, value] : saved_)
            value ? qputenv(name.c_str(), *value) : qunsetenv(name.c_str());
    }
    QString Path(const QString& relative) const { return dir_.filePath(relative); }
    void Write(const QString& relative, const QString& text) const {
        WriteFile(Path(relative), text);
    }
    QString Read(const QString& relative) const { return ReadFile(Path(relative)); }

    // The settings file of this desktop's user.
    QSettingsStore store{Path("Quillara.ini")};
    // Starts default-constructed; SetTtfAssociation records the previous values here as well as in
    // the store.
    qlr::Settings settings;

    // A font viewer installed system-wide and named default by the system.
    void InstallFontViewer() const {
        // The entry goes under XDG_DATA_DIRS, where system-wide applications live, not under the
        // user's data folder.
        Write("usr-share/applications/org.gnome.font-viewer.desktop",
              "[Desktop Entry]\nName=Fonts\nExec=gnome-font-viewer %u\n"
              "Icon=org.gnome.font-viewer\nMimeType=font/ttf;\n");
        // The system list names a missing entry first. The tests expect the viewer's id to be
        // recorded as the previous default, so the association code must skip the missing one.
        Write("etc-xdg/mimeapps.list",
              "[Default Applications]\nfont/ttf=missing.desktop;org.gnome.font-viewer.desktop;\n");
    }

private:
    void Point(const char* name, const QString& folder) {
        // A variable that was set, even to an empty value, is saved as a value; only an unset one
        // is saved as nullopt.
        saved_[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                       : std::optional<QByteArray>();
        if (folder.isNull())
            qunsetenv(name);
        else
            qputenv(name, Path(folder).toLocal8Bit());
    }
};

// The user's list under XDG_CONFIG_HOME, which associating rewrites and restoring edits back.
const QString userList = QStringLiteral("config/mimeapps.list");
// Besides the font/ttf default, this list holds an added association and another type's default.
// The tests check that both survive every rewrite.
const QString userListBefore = QStringLiteral("[Added Associations]\n"
                                              "font/ttf=org.gnome.font-viewer.desktop;\n"
                                              "\n"
                                              "[Default Applications]\n"
                                              "text/plain=org.gnome.TextEditor.desktop\n");

// The ids the user's list gives as font/ttf defaults.
std::vector<std::string> UserDefault(const TemporaryDesktop& desk) {
    return qlr::MimeDefaultApplications(desk.Read(userList).toStdString(), "font/ttf");
}

} // namespace

class SettingsQtTest : public QObject {
    Q_OBJECT
public:
    // root is main's temporary folder, which XDG_CONFIG_HOME and XDG_DATA_HOME point into.
    explicit SettingsQtTest(QString root) : root_(std::move(root)) {}

private slots:
    void theUserFileLivesUnderTheConfigHome() {
        QSettingsStore store;
        // A store built without a path uses the config home, then the organisation name set in
        // main, then the application name with .ini.
        QCOMPARE(store.FileName(), root_ + "/config/Tarnwick/Quillara.ini");
    }

    void textsAndIntegersComeBackAsTheyWereWritten() {
        QTemporaryDir dir;
        const QString file = dir.filePath("q.ini");
        // Along with empty, padded, multi-line and non-ASCII texts, the list holds texts shaped
        // like numbers or like the stored integer form, plus characters INI files treat specially.
        // All of them must come back as texts.
        const std::vector<std::string> texts = {"",
                                                "1",
                                                "52",
                                                "hello, world",
                                                "@at the start",
                                                "dword:00000034",
                                                "sz:x",
                                                "\xC3\xBCn\xC3\xAF code \xE2\x9C\x93",
                                                "  padded  ",
                                                "a=b;c\\d",
                                                "two\nlines"};
        // The extremes check that the full int32 range survives the stored text form.
        const std::vector<int32_t> numbers = {0, 52, -1, INT32_MIN, INT32_MAX};
        {
            // The store lives only in this block, so it is destroyed, and its writes reach the
            // file, before the copy is made.
            QSettingsStore store(file);
            for (size_t i = 0; i < texts.size(); ++i)
                QVERIFY(store.WriteSettingString("2.0\\Texts", "T" + std::to_string(i), texts[i]));
            for (size_t i = 0; i < numbers.size(); ++i)
                QVERIFY(store.WriteSettingInt("2.0\\Numbers", "N" + std::to_string(i), numbers[i]));
        }
        // Read a copy: a file QSettings has not seen comes from the disk.
        const QString copy = dir.filePath("copy.ini");
        QVERIFY(QFile::copy(file, copy));
        QSettingsStore store(copy);
        for (size_t i = 0; i < texts.size(); ++i) {
            std::string text;
            int32_t number = 0;
            QVERIFY(store.ReadSettingString("2.0\\Texts", "T" + std::to_string(i), text));
            QCOMPARE(text, texts[i]);
            // A text never reads as an integer, not even the one shaped like a stored integer.
            QVERIFY(!store.ReadSettingInt("2.0\\Texts", "T" + std::to_string(i), number));
        }
        for (size_t i = 0; i < numbers.size(); ++i) {
            std::string text;
            int32_t number = 0;
            QVERIFY(store.ReadSettingInt("2.0\\Numbers", "N" + std::to_string(i), number));
            QCOMPARE(number, numbers[i]);
            // Likewise, an integer never reads as a text.
            QVERIFY(!store.ReadSettingString("2.0\\Numbers", "N" + std::to_string(i), text));
        }
        std::string untouched = "x";
        // A missing name and a name holding '/' both fail without touching the output.
        QVERIFY(!store.ReadSettingString("2.0\\Texts", "Missing", untouched));
        QVERIFY(!store.ReadSettingString("2.0\\Texts", "a/b", untouched));
        // QSettings uses '/' to separate groups, so such a name is refused for writing too.
        QVERIFY(!store.WriteSettingString("2.0\\Texts", "a/b", "escapes its group"));
        QCOMPARE(untouched, std::string("x"));
    }

    void keysAreGroupPathsOfTheIniFile() {
        QTemporaryDir dir;
        const QString file = dir.filePath("q.ini");
        {
            QSettingsStore store(file);
            QVERIFY(store.WriteSettingInt("2.0\\Interface Settings", "SingleWidth", 52));
            QVERIFY(store.WriteSettingString("2.0\\Default Settings", "Create Backup", "1"));
        }
        // Plain QSettings sees each backslash of the key as a group level, so the value sits at
        // 2.0/Interface Settings/SingleWidth.
        QSettings raw(file, QSettings::IniFormat);
        // Integers are stored as dword: followed by eight hex digits. 52 is 0x34, which gives
        // dword:00000034.
        QCOMPARE(raw.value("2.0/Interface Settings/SingleWidth").toString(),
                 QStringLiteral("dword:00000034"));
        QCOMPARE(raw.value("2.0/Default Settings/Create Backup").toString(), QStringLiteral("1"));
        // The file holds the value unquoted, written as name=value.
        QVERIFY(ReadFile(file).contains("SingleWidth=dword:00000034"));
    }

    void listsKeepTheirOrderAndReplaceEveryOlderValue() {
        QTemporaryDir dir;
        QSettingsStore store(dir.filePath("q.ini"));
        const std::string key = "2.0\\Closed Font Files";
        // Twelve entries produce File_10 and File_11, which sort before File_2 as text. An equal
        // list therefore shows that reading does not order the names as plain text.
        std::vector<std::string> twelve;
        for (int i = 0; i < 12; ++i)
            twelve.push_back("/fonts/f" + std::to_string(i) + ".ttf");
        QVERIFY(store.WriteSettingList(key, "File_", twelve));
        std::vector<std::string> list;
        QVERIFY(store.ReadSettingList(key, "File_", list));
        QCOMPARE(list, twelve);

        // Other is not a list entry, yet the second list write removes it as well, leaving only
        // the three new values under the key.
        QVERIFY(store.WriteSettingString(key, "Other", "x"));
        QVERIFY(store.WriteSettingList(key, "File_", {"/a.ttf", "/b.ttf", "/c.ttf"}));
        const std::optional<qlr::SettingValues> values = store.Values(key);
        QVERIFY(values);
        QCOMPARE(values->size(), size_t(3));
        list.clear();
        QVERIFY(store.ReadSettingList(key, "File_", list));
        QCOMPARE(list, (std::vector<std::string>{"/a.ttf", "/b.ttf", "/c.ttf"}));
        // A key that was never written yields false.
        QVERIFY(!store.ReadSettingList("2.0\\Nothing Here", "File_", list));
    }

    void aFileThatCannotBeWrittenRefusesWrites() {
        // Nothing can be created under /proc, so the file can never be written and each writer
        // must report failure.
        QSettingsStore store(QStringLiteral("/proc/quillara-no-such-folder/q.ini"));
        QVERIFY(!store.WriteSettingString("2.0\\A", "T", "x"));
        QVERIFY(!store.WriteSettingInt("2.0\\A", "N", 1));
        QVERIFY(!store.WriteSettingList("2.0\\A", "File_", {"a"}));
    }

    // Loading from an empty store fills Settings from this process's environment. The fonts and
    // user data folders come from under XDG_DATA_HOME, the proxy comes from the http_proxy set in
    // main, and the sizes take their defaults.
    void loadingAtStartUsesThisDesktopsFolders() {
        QTemporaryDir dir;
        QSettingsStore store(dir.filePath("q.ini"));
        qlr::Settings settings;
        LoadProgramSettings(store, settings);
        QCOMPARE(QString::fromStdString(settings.WindowsFontsFolder), root_ + "/data/fonts/");
        QCOMPARE(QString::fromStdString(settings.UserDataFolder),
                 root_ + "/data/Tarnwick/Quillara/");
        // Loading creates the user data folder on disk, not only its path.
        QVERIFY(QFileInfo(root_ + "/data/Tarnwick/Quillara").isDir());
        QVERIFY(QString::fromStdString(settings.SamplesFilename).endsWith("/Samples.smp"));
        QCOMPARE(settings.ProxyServer, std::string("proxy.test"));
        QCOMPARE(settings.ProxyPort, 3128);
        QVERIFY(settings.ProxyUse);
        QCOMPARE(settings.SingleWidth, 52);
        // The fonts folder and LatestVersion are also written back to the store at load.
        std::string fonts;
        QVERIFY(store.ReadSettingString(qlr::SettingKeys::DefaultSettings, "WindowsFontsFolder",
                                        fonts));
        QCOMPARE(fonts, settings.WindowsFontsFolder);
        int32_t latest = 0;
        QVERIFY(store.ReadSettingInt(qlr::SettingKeys::LiveUpdate, "LatestVersion", latest));
        QCOMPARE(latest, settings.LatestVersion);
    }

    void aWindowComesBackWhereItWas() {
        QTemporaryDir dir;
        QSettingsStore store(dir.filePath("q.ini"));
        QWidget before;
        before.move(100, 120);
        before.resize(300, 200);
        before.show();
        // The stored text is a visible flag, a maximised flag, then position and size, as the
        // check below spells out. The position is read back from the widget itself, since the
        // window system may not place it where asked.
        QVERIFY(SaveWindowPlacement(before, store, "2.0\\Main Window", "Position", true));
        std::string text;
        QVERIFY(store.ReadSettingString("2.0\\Main Window", "Position", text));
        QCOMPARE(QString::fromStdString(text),
                 QStringLiteral("1,0,%1,%2,300,200").arg(before.x()).arg(before.y()));

        QWidget after;
        LoadWindowPlacement(after, store, "2.0\\Main Window", "Position", true);
        QVERIFY(after.isVisible());
        QCOMPARE(after.pos(), before.pos());
        QCOMPARE(after.size(), QSize(300, 200));
    }

    void storedPlacementsAreAppliedFieldByField() {
        struct Case {
            const char* stored; // nullptr: nothing stored
            bool visible;
            bool maximised;
            QSize size;
        };
        // Where a field is missing or unreadable, the form keeps that part of its size (111 by 99)
        // and is still shown. An invalid QSize skips the size check, since a maximised size
        // depends on the screen.
        const Case cases[] = {
            {nullptr, true, false, QSize(111, 99)},
            {"0,0,10,20,320,240", false, false, QSize(320, 240)},
            {"1,0,10,20,x,240", true, false, QSize(111, 240)},
            {"1,1", true, true, QSize()},
            {"not a placement", true, false, QSize(111, 99)},
        };
        for (const Case& c : cases) {
            // Each row gets its own folder, so a placement stored by one row never reaches the
            // next.
            QTemporaryDir dir;
            QSettingsStore store(dir.filePath("q.ini"));
            if (c.stored)
                store.WriteSettingString("2.0\\Main Window", "Position", c.stored);
            QWidget form;
            form.resize(111, 99);
            LoadWindowPlacement(form, store, "2.0\\Main Window", "Position", true);
            QVERIFY2(form.isVisible() == c.visible, c.stored);
            QVERIFY2(form.isMaximized() == c.maximised, c.stored);
            if (c.size.isValid())
                QCOMPARE(form.size(), c.size);
        }
    }

    // Associating records the system default's id, Exec line and Icon as PreviousTTFAssociation1
    // to 3. It then makes the program's own entry the user's only font/ttf default and writes that
    // entry under XDG_DATA_HOME/applications.
    void associatingKeepsThePreviousDefaultOnlyOnce() {
        TemporaryDesktop desk;
        desk.InstallFontViewer();
        desk.Write(userList, userListBefore);

        QVERIFY(SetTtfAssociation(true, desk.store, desk.settings, "/opt/q/bin/quillara"));
        QCOMPARE(Stored(desk.store, "PreviousTTFAssociation1"),
                 std::string("org.gnome.font-viewer.desktop"));
        QCOMPARE(Stored(desk.store, "PreviousTTFAssociation2"),
                 std::string("gnome-font-viewer %u"));
        QCOMPARE(Stored(desk.store, "PreviousTTFAssociation3"),
                 std::string("org.gnome.font-viewer"));
        QCOMPARE(desk.settings.PreviousTTFAssociation2,
                 std::optional<std::string>("gnome-font-viewer %u"));
        QCOMPARE(UserDefault(desk), std::vector<std::string>{"quillara.desktop"});
        const QString list = desk.Read(userList);
        // The section before the defaults is kept exactly, blank line included.
        QVERIFY(
            list.startsWith("[Added Associations]\nfont/ttf=org.gnome.font-viewer.desktop;\n\n"));
        QVERIFY(list.contains("text/plain=org.gnome.TextEditor.desktop\n"));
        const std::string entry = desk.Read("data/applications/quillara.desktop").toStdString();
        // The program path is quoted in Exec and followed by %f.
        QCOMPARE(qlr::DesktopEntryValue(entry, "Exec"),
                 std::optional<std::string>("\"/opt/q/bin/quillara\" %f"));
        QCOMPARE(qlr::DesktopEntryValue(entry, "MimeType"),
                 std::optional<std::string>("font/ttf;"));
        QCOMPARE(qlr::DesktopEntryValue(entry, "Icon"), std::optional<std::string>("quillara"));

        // The system changes its mind and the program moves; associating again
        // updates the entry but keeps what was found the first time.
        desk.Write("usr-share/applications/other.desktop",
                   "[Desktop Entry]\nExec=other %f\nIcon=other\n");
        desk.Write("etc-xdg/mimeapps.list", "[Default Applications]\nfont/ttf=other.desktop;\n");
        QVERIFY(SetTtfAssociation(true, desk.store, desk.settings, "/usr/bin/quillara"));
        QCOMPARE(Stored(desk.store, "PreviousTTFAssociation1"),
                 std::string("org.gnome.font-viewer.desktop"));
        QCOMPARE(Stored(desk.store, "PreviousTTFAssociation2"),
                 std::string("gnome-font-viewer %u"));
        QCOMPARE(qlr::DesktopEntryValue(
                     desk.Read("data/applications/quillara.desktop").toStdString(), "Exec"),
                 std::optional<std::string>("\"/usr/bin/quillara\" %f"));
    }

    void restoringPutsThePreviousDefaultBack() {
        TemporaryDesktop desk;
        desk.InstallFontViewer();
        desk.Write(userList, userListBefore);
        QVERIFY(SetTtfAssociation(true, desk.store, desk.settings, "/opt/q/bin/quillara"));

        // Restoring writes the recorded id back as the user's default and keeps the other type's
        // default.
        QVERIFY(SetTtfAssociation(false, desk.store, desk.settings, "/opt/q/bin/quillara"));
        QCOMPARE(UserDefault(desk), std::vector<std::string>{"org.gnome.font-viewer.desktop"});
        QVERIFY(desk.Read(userList).contains("text/plain=org.gnome.TextEditor.desktop\n"));
        // The installed entry is the system's: it is left alone, not shadowed.
        QVERIFY(!QFile::exists(desk.Path("data/applications/org.gnome.font-viewer.desktop")));
        QCOMPARE(Stored(desk.store, "PreviousTTFAssociation1"),
                 std::string("org.gnome.font-viewer.desktop"));
    }

    void restoringRecreatesAnEntryThatIsGone() {
        TemporaryDesktop desk;
        desk.InstallFontViewer();
        QVERIFY(SetTtfAssociation(true, desk.store, desk.settings, "/opt/q/bin/quillara"));
        // Removing the system entry after associating leaves only the saved Exec and Icon to
        // rebuild it from.
        QVERIFY(QFile::remove(desk.Path("usr-share/applications/org.gnome.font-viewer.desktop")));

        // Restoring then writes a user-level entry from those saved values, so the restored
        // default has a file behind it.
        QVERIFY(SetTtfAssociation(false, desk.store, desk.settings, "/opt/q/bin/quillara"));
        QCOMPARE(UserDefault(desk), std::vector<std::string>{"org.gnome.font-viewer.desktop"});
        const std::string entry =
            desk.Read("data/applications/org.gnome.font-viewer.desktop").toStdString();
        QCOMPARE(qlr::DesktopEntryValue(entry, "Exec"),
                 std::optional<std::string>("gnome-font-viewer %u"));
        QCOMPARE(qlr::DesktopEntryValue(entry, "Icon"),
                 std::optional<std::string>("org.gnome.font-viewer"));
    }

    void withoutAPreviousDefaultRestoringRemovesTheEntry() {
        TemporaryDesktop desk;
        // With no font viewer installed, all three previous values are stored as empty texts,
        // present rather than missing. The program path, which contains a space, is quoted whole
        // in Exec.
        QVERIFY(SetTtfAssociation(true, desk.store, desk.settings, "/opt/My Apps/quillara"));
        for (const char* name :
             {"PreviousTTFAssociation1", "PreviousTTFAssociation2", "PreviousTTFAssociation3"}) {
            QVERIFY(desk.store.HasSetting(qlr::SettingKeys::DefaultSettings, name));
            QCOMPARE(Stored(desk.store, name), std::string());
        }
        QCOMPARE(qlr::DesktopEntryValue(
                     desk.Read("data/applications/quillara.desktop").toStdString(), "Exec"),
                 std::optional<std::string>("\"/opt/My Apps/quillara\" %f"));

        // Restoring an empty previous id leaves no font/ttf default, though the user list keeps
        // its Default Applications section.
        QVERIFY(SetTtfAssociation(false, desk.store, desk.settings, "/opt/My Apps/quillara"));
        QVERIFY(UserDefault(desk).empty());
        QVERIFY(desk.Read(userList).contains("[Default Applications]"));
    }

    void unusableSavedValuesAreRefused() {
        struct Case {
            const char* id;
            const char* command;
        };
        // One id climbs out of the applications folder. The other id and the command each carry a
        // newline that would add lines to a list or an entry.
        const Case cases[] = {
            {"../../autostart/evil.desktop", "evil"},
            {"evil.desktop\n[Desktop Entry]", "evil"},
            {"fine.desktop", "evil\nX-Injected=1"},
        };
        for (const Case& c : cases) {
            TemporaryDesktop desk;
            desk.Write(userList, userListBefore);
            const std::string_view key = qlr::SettingKeys::DefaultSettings;
            desk.store.WriteSettingString(key, "PreviousTTFAssociation1", c.id);
            desk.store.WriteSettingString(key, "PreviousTTFAssociation2", c.command);
            // Each row is refused: restoring fails, the user list is left unchanged and no
            // applications folder is created.
            QVERIFY(!SetTtfAssociation(false, desk.store, desk.settings, "/usr/bin/quillara"));
            QCOMPARE(desk.Read(userList), userListBefore);
            QVERIFY(!QFileInfo::exists(desk.Path("data/applications")));
        }
    }

private:
    QString root_;
};

int main(int argc, char** argv) {
    // Everything the program finds through the XDG variables lands in a
    // temporary folder; they are set before Qt looks at any of them.
    QTemporaryDir root;
    // The XDG folders must point inside this root, so nothing runs without it.
    if (!root.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", (root.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root.path() + "/data").toLocal8Bit());
    // loadingAtStartUsesThisDesktopsFolders expects its proxy from this variable. The upper-case
    // one is removed so the surrounding environment cannot supply a different proxy.
    qputenv("http_proxy", "http://proxy.test:3128/");
    qunsetenv("HTTP_PROXY");
    QApplication app(argc, argv);
    // The names are set before any test runs, because the default store's file name is built from
    // them.
    QCoreApplication::setOrganizationName("Tarnwick");
    QCoreApplication::setApplicationName("Quillara");
    // The test keeps the root's path, and root outlives qExec, so the folder exists for every
    // test.
    SettingsQtTest test(root.path());
    return QTest::qExec(&test, argc, argv);
}

#include "settings_qtest.moc"
