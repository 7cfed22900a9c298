// Testing, installing and opening installed fonts against a private fontconfig:
// the program sees only a fonts folder of the test's own, so what it lists,
// installs and leaves behind can be checked without touching the user's fonts.

#include "app/font_files.h"
#include "app/main_window.h"
#include "app/overview_window.h"
#include "font/font.h"
#include "font/name.h"
#include "install/font_config.h"
#include "install/font_installer.h"
#include "install/font_test_run.h"
#include "install/install_wizard_form.h"
#include "install/installed_fonts.h"
#include "install/installed_fonts_form.h"
#include "install/view_current_form.h"
#include "platform/font_folders.h"
#include "platform/settings.h"
#include "platform/settings_loader.h"
#include "platform/settings_store.h"
#include "platform/user_messages.h"
#include "support/test_paths.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <filesystem>
#include <memory>

namespace {

// Everything the test's processes see of the user: a home, data, cache, config
// and temporary folder of its own and a fontconfig that reads only the private
// fonts folder. Set up before the application starts, so Qt and fontconfig
// never see the real ones.
struct PrivateUser {
    // The temporary root holds everything the test's processes treat as the user's own, and it
    // goes away when this object does, so nothing installed by a test outlives the run.
    QTemporaryDir root;
    QString Path(const QString& name) const { return root.filePath(name); }
    // The fonts and data folders end in a slash because callers append file names straight onto
    // them; the temporary folder does not, so its callers add "/" themselves.
    QString FontsFolder() const { return Path(QStringLiteral("data/fonts/")); }
    QString DataFolder() const { return Path(QStringLiteral("data/Tarnwick/Quillara/")); }
    QString TempFolder() const { return Path(QStringLiteral("tmp")); }

    // Must run before the QApplication exists, because the variables it sets are only read when Qt
    // and fontconfig start; a false return (no temporary root, or no fonts.conf written) makes
    // main exit with 1.
    bool Start() {
        if (!root.isValid())
            return false;
        for (const char* folder :
             {"home", "data/fonts", "data/Tarnwick/Quillara", "cache", "config", "tmp", "work"})
            QDir().mkpath(Path(QString::fromLatin1(folder)));
        QFile conf(Path(QStringLiteral("fonts.conf")));
        if (!conf.open(QIODevice::WriteOnly))
            return false;
        // The fontconfig file names data/fonts as its only <dir> and puts fontconfig's cache under
        // cache/fontconfig, so fc-list and Qt's font database can list only what the tests place
        // there.
        conf.write("<?xml version=\"1.0\"?>\n"
                   "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
                   "  <dir>" +
                   Path(QStringLiteral("data/fonts")).toUtf8() + "</dir>\n  <cachedir>" +
                   Path(QStringLiteral("cache/fontconfig")).toUtf8() +
                   "</cachedir>\n</fontconfig>\n");
        conf.close();
        qputenv("HOME", Path(QStringLiteral("home")).toUtf8());
        // With XDG_DATA_HOME at data, the user fonts folder data/fonts and the program's
        // data/Tarnwick/Quillara folder both fall inside the private root, matching FontsFolder
        // and DataFolder above.
        qputenv("XDG_DATA_HOME", Path(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CACHE_HOME", Path(QStringLiteral("cache")).toUtf8());
        qputenv("XDG_CONFIG_HOME", Path(QStringLiteral("config")).toUtf8());
        // TMPDIR sends temporary files to tmp, the folder the Test checks look into to prove the
        // preview leaves nothing behind.
        qputenv("TMPDIR", TempFolder().toUtf8());
        QFile::setPermissions(Path(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", Path(QStringLiteral("runtime")).toUtf8());
        // FONTCONFIG_FILE is inherited by child processes too, so the fc-list run by FcList reads
        // the same private configuration.
        qputenv("FONTCONFIG_FILE", conf.fileName().toUtf8());
        return true;
    }
};

// Set by main once Start has succeeded and dereferenced by helpers and tests, so these run only
// from that main.
PrivateUser* user = nullptr;

// Hidden and system entries are included (a dangling link counts as a system entry), so a leftover
// dot file or broken link still shows when a folder is expected to be empty.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System |
                                  QDir::Hidden);
}

// Every file below a folder, as paths relative to it.
QStringList FilesBelow(const QString& folder) {
    // The list is sorted after the walk, so two snapshots of the same tree compare equal whatever
    // order the iterator visits entries in.
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

QString FcList() {
    QProcess fcList;
    // The format prints one font file path per line; tests only search the output for a path, so
    // the order of lines does not matter.
    fcList.start(QStringLiteral("fc-list"), {QStringLiteral("--format=%{file}\\n")});
    // Waits up to a minute, long enough for fontconfig to rebuild its private cache after an
    // install; the output is read whether or not the process finished.
    fcList.waitForFinished(60000);
    return QString::fromUtf8(fcList.readAllStandardOutput());
}

// Returns null when the file does not load; every caller checks the result with QVERIFY before
// using it.
std::unique_ptr<qlr::TFTfont> LoadFont(const QString& file) {
    auto font = std::make_unique<qlr::TFTfont>();
    if (!font->LoadFromFile(file.toStdString()))
        return nullptr;
    return font;
}

std::string FamilyOf(const qlr::TFTfont& font) {
    std::string family;
    // Reads name ID 1 (family) in Windows language 1033, US English; the call's result is ignored,
    // so tests compare whatever it leaves in family.
    font.Name->GetMicrosoftName(1, 1033, family);
    return family;
}

// A font file outside the fonts folder with its own full name, so that tests
// do not find each other's installs.
QString MakeNamedFont(const QString& fileName, const std::string& fullName) {
    // The copy is DejaVu Sans loaded, renamed in memory and saved anew; an empty result means
    // either the load or the save failed.
    auto font = LoadFont(QString::fromStdString(qlrtest::SystemFont("DejaVuSans.ttf")));
    if (!font)
        return {};
    // Both the full name (ID 4) and the family (ID 1) take the new name, which is what the install
    // tests pass to InstallWizardInput as the font's name.
    font->Name->SetMicrosoftName(4, 1033, fullName);
    font->Name->SetMicrosoftName(1, 1033, fullName);
    const QString path = user->Path(QStringLiteral("work/")) + fileName;
    // Any file from an earlier run is removed first, so the save writes a fresh file.
    QFile::remove(path);
    return font->SaveToFile(path.toStdString()) ? path : QString();
}

// Presses the wizard's Next until it closes or `pages` presses are made.
void PressNext(TFontInstallWizardForm& wizard, int pages) {
    // `pages` is an upper bound: pressing stops once the wizard is accepted, and a wizard that
    // never accepts simply receives all of them.
    for (int i = 0; i < pages && wizard.result() != QDialog::Accepted; ++i)
        wizard.btnNextClick();
}

} // namespace

class InstallTest : public QObject {
    Q_OBJECT

    qlr::Settings saved_;
    // The in-memory store is put in place for the whole run through scopedStore_, so settings the
    // wizard writes can be read back with ReadSettingString without touching the user's
    // configuration.
    qlr::MemorySettingsStore store_;
    std::unique_ptr<qlr::ScopedSettingsStore> scopedStore_;
    // Records every message shown; tests queue or fix answers on it for the questions the wizard
    // asks.
    qlr::RecordingMessages messages_;
    std::unique_ptr<qlr::ScopedMessages> scopedMessages_;
    // Path of the system's DejaVu Sans, the font every test starts from; initTestCase fails the
    // run when it is missing.
    QString dejaVu_;

private slots:
    void initTestCase() {
        dejaVu_ = QString::fromStdString(qlrtest::SystemFont("DejaVuSans.ttf"));
        // Checked before the settings store and message scope are installed, so a missing font
        // stops the run before any setting is written.
        QVERIFY2(!dejaVu_.isEmpty(), "DejaVuSans.ttf is not installed");
        scopedStore_ = std::make_unique<qlr::ScopedSettingsStore>(store_);
        scopedMessages_ = std::make_unique<qlr::ScopedMessages>(messages_);
        qlr::Settings& s = qlr::CurrentSettings();
        // Point the program's fonts and data folders into the private user, so installs and
        // backups land where the tests can inspect them.
        s.WindowsFontsFolder = user->FontsFolder().toStdString();
        s.UserDataFolder = user->DataFolder().toStdString();
        s.ShowOnStartup = 0;
        // Backups are checked where they are the point: elsewhere they would
        // land beside the system's fonts this test opens.
        s.BackupOriginal = false;
        s.CreateBackup = false;
        // Snapshot taken after every change above; init restores it so one test's settings, such
        // as the last test's fonts folder, do not reach the next.
        saved_ = s;
    }

    void init() {
        qlr::CurrentSettings() = saved_;
        // Assigning a fresh recorder clears the recorded entries and queued answers while keeping
        // the same object, so the message scope still points at it.
        messages_ = qlr::RecordingMessages();
    }

    // -----------------------------------------------------------------------
    // Test

    void testingTwiceUsesTwoFamiliesAndLeavesNothingBehind() {
        auto font = LoadFont(dejaVu_);
        QVERIFY(font);
        font->Untitled = true;
        const std::string family = FamilyOf(*font);
        // What any save does to the tables happens first, so that only what the
        // test itself might leave behind shows.
        font->UpdateBeforeSave();
        const std::vector<uint8_t> before = font->BuildFontImage();
        // Cleared here so the check after both runs shows that testing did not mark the font
        // modified.
        font->Modified = false;

        QStringList shownFamilies;
        // Two runs: the first sets the preview lines and the second expects them back, proving
        // they persist (in qlrpreview.txt) and that each run registers its own family.
        for (int run = 0; run < 2; ++run) {
            QVERIFY(TestFont(nullptr, *font, [&](TViewCurrentForm& view) {
                const QString shown = view.TextEdit()->font().family();
                shownFamilies << shown;
                // While the view is up the test face is one of the application's fonts,
                // under the test name, read from a file in a private folder.
                QVERIFY(shown.startsWith(QStringLiteral("QLR test view")));
                QVERIFY(QFontDatabase::families().contains(shown));
                const QStringList temp = Entries(user->TempFolder());
                // While the view is up, the temporary folder holds exactly one entry: a directory
                // that neither group nor others may read.
                QCOMPARE(temp.size(), 1);
                QVERIFY(QFileInfo(user->TempFolder() + "/" + temp.first()).isDir());
                QCOMPARE(QFileInfo(user->TempFolder() + "/" + temp.first()).permissions() &
                             (QFile::ReadOther | QFile::ReadGroup),
                         QFile::Permissions());
                if (run == 0)
                    view.SetLines({QStringLiteral("fi fl AVA"), QStringLiteral("kept")});
                else
                    QCOMPARE(view.Lines(),
                             QStringList({QStringLiteral("fi fl AVA"), QStringLiteral("kept")}));
            }));
            // A failing QVERIFY inside the callback only returns from the lambda, so the failure
            // is checked again out here to stop the test.
            QVERIFY(!QTest::currentTestFailed());
            QCOMPARE(Entries(user->TempFolder()), QStringList());
            // Once the view closes, the temporary folder is empty and the run's family is no
            // longer known to Qt.
            QVERIFY(!QFontDatabase::families().contains(shownFamilies.last()));
        }
        QVERIFY(shownFamilies[0] != shownFamilies[1]);
        QVERIFY(QFileInfo::exists(user->DataFolder() + "qlrpreview.txt"));

        // The font in memory is the font it was, untitled and unmodified.
        QVERIFY(font->Untitled);
        QVERIFY(!font->Modified);
        QCOMPARE(FamilyOf(*font), family);
        QVERIFY(font->BuildFontImage() == before);
        QVERIFY(messages_.entries.empty());
    }

    void testingAFontWithoutEnglishFamilyShowsItUnderItsOwnName() {
        // SetMicrosoftName adds no record, so the file keeps the font's own
        // family; the view must still show the face under test.
        auto font = LoadFont(dejaVu_);
        QVERIFY(font);
        // Walks backwards from the last record to 1, so deleting a record does not shift the
        // indices still to be visited.
        for (int i = font->Name->GetRecordCount(); i >= 1; --i) {
            const qlr::TOneRec r = font->Name->GetRecord(i);
            if (r.PlatformID == 3 && r.NameID == 1)
                font->Name->DeleteRecord(i);
        }
        bool shownIsTestFace = false;
        QVERIFY(TestFont(nullptr, *font, [&](TViewCurrentForm& view) {
            const QFont f = view.TextEdit()->font();
            // The face counts as shown only if Qt knows the family and QFontInfo resolves the font
            // to that same family rather than a fallback.
            shownIsTestFace = QFontDatabase::families().contains(f.family()) &&
                              QFontInfo(f).family() == f.family();
        }));
        QVERIFY(shownIsTestFace);
    }

    void testRefusesAFontWithoutOS2() {
        auto font = LoadFont(dejaVu_);
        QVERIFY(font);
        // Without an OS/2 table, TestFont refuses: the callback never runs, the old-format message
        // is shown, and no temporary folder is left.
        font->HasOS2 = false;
        bool shown = false;
        QVERIFY(!TestFont(nullptr, *font, [&](TViewCurrentForm&) { shown = true; }));
        QVERIFY(!shown);
        QVERIFY(messages_.Contains("does not support this old TrueType font format"));
        QCOMPARE(Entries(user->TempFolder()), QStringList());
    }

    void testViewAppliesStylesAndPrints() {
        TViewCurrentForm view(nullptr, QStringLiteral("DejaVu Sans"));
        QCOMPARE(view.Lines(), TViewCurrentForm::DefaultLines());
        view.SizeEdit()->setValue(48);
        view.BoldButton()->setChecked(true);
        view.StrikeOutButton()->setChecked(true);
        QFont f = view.TextEdit()->font();
        QCOMPARE(f.pointSize(), 48);
        QVERIFY(f.bold() && f.strikeOut() && !f.italic() && !f.underline());
        view.BoldButton()->setChecked(false);
        QVERIFY(!view.TextEdit()->font().bold());
        // The spin box clamps values outside its range, so asking for 1000 leaves a point size of
        // at most 512.
        view.SizeEdit()->setValue(1000); // beyond the range: the size stays within it
        QVERIFY(view.TextEdit()->font().pointSize() <= 512);

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = user->Path(QStringLiteral("work/test-view.pdf"));
        printer.setOutputFileName(pdf);
        // Printing to a PDF file lets the test check both the document name and that a PDF header
        // was written.
        view.PrintTo(printer);
        QCOMPARE(printer.docName(), QStringLiteral("Quillara -- Testing font"));
        QFile out(pdf);
        QVERIFY(out.open(QIODevice::ReadOnly));
        QVERIFY(out.read(5) == "%PDF-");
    }

    // -----------------------------------------------------------------------
    // Install

    void installCopiesIntoFontsFolderThenFindsItInstalled() {
        const QString source = MakeNamedFont(QStringLiteral("Copied.ttf"), "QLR Copied Test");
        QVERIFY(!source.isEmpty());
        auto font = LoadFont(source);
        QVERIFY(font);
        // The wizard calls this with the destination path whenever it writes the font out.
        const auto save = [&](const std::string& name) { return font->SaveToFile(name); };
        const QString installed = user->FontsFolder() + "Copied.ttf";

        {
            TFontInstallWizardForm wizard(
                nullptr, InstallWizardInput("QLR Copied Test", source.toStdString()), save);
            QVERIFY(!wizard.Model().AlreadyInstalled());
            auto* copy = wizard.findChild<QCheckBox*>(QStringLiteral("cbCopyFontToFontsFolder"));
            // For a font outside the fonts folder the copy option is offered and starts checked,
            // and the info label already names the destination.
            QVERIFY(copy->isEnabled() && copy->isChecked());
            QVERIFY(wizard.findChild<QLabel*>(QStringLiteral("lbWizardInfo"))
                        ->text()
                        .contains(installed));
            PressNext(wizard, 3);
            QCOMPARE(wizard.result(), int(QDialog::Accepted));
        }
        QVERIFY(QFileInfo(installed).isFile());
        // fc-list finding the new path shows fontconfig picked up the install under the private
        // configuration.
        QVERIFY(FcList().contains(installed));
        std::string stored;
        // The chosen copy option is stored as "1" under the default settings.
        QVERIFY(store_.ReadSettingString(qlr::SettingKeys::DefaultSettings, "Copy to Fonts Folder",
                                         stored));
        QCOMPARE(stored, std::string("1"));

        // A second install finds it: page 2 names the current file, which the
        // new version replaces, after the user agreed to overwrite it.
        font->Name->SetMicrosoftName(5, 1033, "Version 2");
        // One queued Yes answers the overwrite question the second install asks.
        messages_.queuedAnswers = {qlr::MessageAnswer::Yes};
        TFontInstallWizardForm again(
            nullptr, InstallWizardInput("QLR Copied Test", source.toStdString()), save);
        QVERIFY(again.Model().AlreadyInstalled());
        again.btnNextClick();
        QCOMPARE(again.Model().Page(), 2);
        const QString text = again.findChild<QLabel*>(QStringLiteral("lbWizardInfo"))->text();
        QVERIFY(text.contains(QStringLiteral("is already installed")));
        QVERIFY(text.contains(installed));
        QVERIFY(text.contains(QStringLiteral("at the same location")));
        QVERIFY(
            !again.findChild<QCheckBox*>(QStringLiteral("cbLaunchWindowsFontFolder"))->isChecked());
        // Up to two more presses finish the wizard from page 2.
        PressNext(again, 2);
        QCOMPARE(again.result(), int(QDialog::Accepted));
        QVERIFY(messages_.Contains("Do you want to overwrite " + installed.toStdString() + "?"));
        auto reread = LoadFont(installed);
        QVERIFY(reread);
        std::string version;
        QVERIFY(reread->Name->GetMicrosoftName(5, 1033, version));
        QCOMPARE(version, std::string("Version 2"));
    }

    void declinedOverwriteKeepsTheInstalledFile() {
        const QString source = MakeNamedFont(QStringLiteral("Declined.ttf"), "QLR Declined");
        QVERIFY(!source.isEmpty());
        const QString installed = user->FontsFolder() + "Declined.ttf";
        // A DejaVu copy already sits under the source's file name in the fonts folder, so the
        // install has a file to overwrite.
        QFile::remove(installed);
        QVERIFY(QFile::copy(dejaVu_, installed));
        auto font = LoadFont(source);
        bool saved = false;
        // The overwrite question is answered No, so the wizard stays on page 3, the save callback
        // is never called and the installed bytes still equal DejaVu's.
        messages_.queuedAnswers = {qlr::MessageAnswer::No};
        TFontInstallWizardForm wizard(
            nullptr, InstallWizardInput("QLR Declined", source.toStdString()),
            [&](const std::string& name) { return saved = font->SaveToFile(name); });
        PressNext(wizard, 4);
        QVERIFY(wizard.result() != QDialog::Accepted);
        QCOMPARE(wizard.Model().Page(), 3);
        QVERIFY(!saved);
        QFile a(installed), b(dejaVu_);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QVERIFY(a.readAll() == b.readAll());
    }

    void installWithoutCopyLinksTheFontIntoTheFontsFolder() {
        const QString source = MakeNamedFont(QStringLiteral("Linked.ttf"), "QLR Linked Test");
        QVERIFY(!source.isEmpty());
        auto font = LoadFont(source);
        // Every question is answered Yes, and openFolder records the folder instead of opening a
        // file manager.
        messages_.AnswerAlways(qlr::MessageAnswer::Yes);
        QString opened;
        TFontInstallWizardForm wizard(
            nullptr, InstallWizardInput("QLR Linked Test", source.toStdString()),
            [&](const std::string& name) { return font->SaveToFile(name); });
        wizard.openFolder = [&](const QString& folder) { opened = folder; };
        auto* copy = wizard.findChild<QCheckBox*>(QStringLiteral("cbCopyFontToFontsFolder"));
        // Clicking toggles the copy option; with it off, the info label names the source file,
        // which a link in the fonts folder will point to.
        copy->click();
        QVERIFY(!wizard.Model().CopyToFontsFolder());
        QVERIFY(wizard.findChild<QLabel*>(QStringLiteral("lbWizardInfo"))->text().contains(source));
        PressNext(wizard, 3);
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        const QString link = user->FontsFolder() + "Linked.ttf";
        // Without copying, the fonts folder gets a symbolic link to the source, fontconfig lists
        // the link, and "0" is stored for the copy option.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).symLinkTarget(), source);
        QVERIFY(FcList().contains(link));
        QVERIFY(!qlr::CurrentSettings().CopyToFontsFolder);
        std::string stored;
        QVERIFY(store_.ReadSettingString(qlr::SettingKeys::DefaultSettings, "Copy to Fonts Folder",
                                         stored));
        QCOMPARE(stored, std::string("0"));

        // Installed again with the copy option on: the link is the installed
        // file, and a real copy takes its place.
        TFontInstallWizardForm copied(
            nullptr, InstallWizardInput("QLR Linked Test", source.toStdString()),
            [&](const std::string& name) { return font->SaveToFile(name); });
        copied.openFolder = [&](const QString& folder) { opened = folder; };
        // Toggling turns copying back on; since the link is what fontconfig lists as installed,
        // page 2 reports that the installed file will be replaced.
        copied.findChild<QCheckBox*>(QStringLiteral("cbCopyFontToFontsFolder"))->click();
        QVERIFY(copied.Model().CopyToFontsFolder());
        copied.btnNextClick();
        QCOMPARE(copied.Model().Page(), 2);
        QVERIFY(copied.Model().ReplacesInstalledFile());
        auto* launch = copied.findChild<QCheckBox*>(QStringLiteral("cbLaunchWindowsFontFolder"));
        QVERIFY(!launch->isChecked());
        // Checking the launch option makes the step to page 3 hand the fonts folder to openFolder.
        launch->click();
        copied.btnNextClick();
        QCOMPARE(copied.Model().Page(), 3);
        QCOMPARE(opened, user->FontsFolder());
        // Two Back presses return to page 1; the wizard is then finished from there.
        copied.btnBackClick();
        QCOMPARE(copied.Model().Page(), 2);
        copied.btnBackClick();
        QCOMPARE(copied.Model().Page(), 1);
        PressNext(copied, 3);
        QCOMPARE(copied.result(), int(QDialog::Accepted));
        // The link has become a real file, and the source it pointed to still exists.
        QVERIFY(!QFileInfo(link).isSymLink());
        QVERIFY(QFileInfo(link).isFile());
        QVERIFY(QFileInfo(source).isFile());
    }

    void copyOptionIsFixedForAFontInTheFontsFolder() {
        const QString inFolder = user->FontsFolder() + "Resident.ttf";
        QFile::remove(inFolder);
        // A font that already lives in the fonts folder cannot be copied there, so the copy option
        // is disabled.
        QVERIFY(QFile::copy(dejaVu_, inFolder));
        TFontInstallWizardForm wizard(nullptr,
                                      InstallWizardInput("QLR Resident", inFolder.toStdString()),
                                      [](const std::string&) { return true; });
        QVERIFY(
            !wizard.findChild<QCheckBox*>(QStringLiteral("cbCopyFontToFontsFolder"))->isEnabled());
    }

    // -----------------------------------------------------------------------
    // Installed Fonts

    void chooserListsDroppedTrueTypeFontsOnly() {
        const QString dropped = user->FontsFolder() + "Dropped.ttf";
        const QString collection = user->FontsFolder() + "Collection.ttc";
        for (const QString& f : {dropped, collection}) {
            QFile::remove(f);
            QVERIFY(QFile::copy(dejaVu_, f));
        }
        // The chooser lists the .ttf dropped into the fonts folder but not the .ttc; nothing is
        // chosen until a line is selected, which then sets the file label.
        TFInstFo chooser;
        QListWidget* list = chooser.List();
        QStringList files;
        for (int i = 0; i < list->count(); ++i)
            files << list->item(i)->data(Qt::UserRole).toString();
        QVERIFY(files.contains(dropped));
        QVERIFY(!files.contains(collection));
        QVERIFY(chooser.ChosenFile().isEmpty());
        list->item(files.indexOf(dropped))->setSelected(true);
        QCOMPARE(chooser.ChosenFile(), dropped);
        QCOMPARE(chooser.FileLabel()->text(), dropped);
        // The collection is removed so it does not appear in later listings of the fonts folder.
        QFile::remove(collection);
    }

    void offeredFontsAreExistingTrueTypeFilesSortedByName() {
        const QString folder = user->Path(QStringLiteral("work/offer/"));
        QDir().mkpath(folder);
        for (const char* name : {"b.ttf", "A.TTF", "c.otf", "d.ttc", "e.ttf", "f.Ttf"}) {
            // Files are created empty: only their existence and names matter to the offer.
            QFile file(folder + QString::fromLatin1(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const auto at = [&](const char* name) { return (folder + name).toStdString(); };
        // Kept are existing .ttf files in any letter case whose format is TrueType or empty; .otf,
        // .ttc, missing files and CFF data are dropped, and the repeated beta entry appears once.
        const std::vector<font_config::TInstalledFont> offered = TrueTypeFontsToOffer({
            {"beta", at("b.ttf"), "TrueType"},
            {"Alpha", at("A.TTF"), "TrueType"},
            {"alpha", at("A.TTF"), "TrueType"},
            {"OpenType", at("c.otf"), "CFF"},
            {"Collection", at("d.ttc"), "TrueType"},
            {"Missing", at("missing.ttf"), "TrueType"},
            {"CFF in a .ttf", at("e.ttf"), "CFF"},
            {"", at("f.Ttf"), ""},
            {"beta", at("b.ttf"), "TrueType"},
        });
        QStringList lines;
        for (const auto& f : offered)
            lines << QString::fromStdString(f.fullName + " " +
                                            std::filesystem::path(f.file).filename().string());
        // "Alpha" and "alpha" share a file yet both stay, an empty full name shows as the file
        // name, and the result is in the order listed.
        QCOMPARE(lines, QStringList({QStringLiteral("Alpha A.TTF"), QStringLiteral("alpha A.TTF"),
                                     QStringLiteral("beta b.ttf"), QStringLiteral("f.Ttf f.Ttf")}));
    }

    void installedFontItemsOpenTheChosenFileOrSayItIsMissing() {
        TQLRMainForm form;
        // The installed-font item is usable with no font open and carries Ctrl+O; Test is not.
        QVERIFY(form.Item(QStringLiteral("FileInstalledFontItem"))->isEnabled());
        QCOMPARE(form.Item(QStringLiteral("FileInstalledFontItem"))->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+O")));
        QVERIFY(!form.Item(QStringLiteral("FontTestItem"))->isEnabled());
        // OK without a line chosen: the empty name is not found.
        QTimer::singleShot(50, [] {
            if (auto* d = qobject_cast<TFInstFo*>(QApplication::activeModalWidget()))
                d->accept();
        });
        form.Item(QStringLiteral("FileInstalledFontItem"))->trigger();
        QVERIFY(messages_.Contains("File not found: "));
        // The empty choice gives a file-not-found message and opens no child window.
        QVERIFY(form.Children().isEmpty());

        QVERIFY(form.OpenFontFile(dejaVu_));
        // After a font is open, each test and install item and button is enabled.
        for (const char* item : {"FontTestItem", "FontInstallItem", "TBButtonTestInstallFont",
                                 "TBButtonPermanentInstallFont"})
            QVERIFY2(form.Item(QString::fromLatin1(item))->isEnabled(), item);
    }

    // -----------------------------------------------------------------------
    // Backups

    void backupsOfFontsInScannedFoldersGoToTheDataFolder_data() {
        // Each row gives a font path and whether its backup belongs in the data folder rather than
        // beside the font.
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("redirected");
        QTest::newRow("scanned folder") << "/usr/share/fonts/F.ttf" << true;
        QTest::newRow("below a scanned folder") << "/usr/share/fonts/truetype/x/F.ttf" << true;
        QTest::newRow("fonts folder") << "/home/u/.local/share/fonts/F.ttf" << true;
        // Matching is by whole path components: fontsx merely starts like fonts and does not
        // count, while a path through ".." that lands in the fonts folder does.
        QTest::newRow("sibling with the same start") << "/usr/share/fontsx/F.ttf" << false;
        QTest::newRow("parent of a scanned folder") << "/usr/share/F.ttf" << false;
        QTest::newRow("elsewhere") << "/home/u/work/F.ttf" << false;
        QTest::newRow("dotted way into a scanned folder")
            << "/usr/share/doc/../fonts/F.ttf" << true;
    }

    void backupsOfFontsInScannedFoldersGoToTheDataFolder() {
        QFETCH(QString, file);
        QFETCH(bool, redirected);
        // One scanned folder has a trailing slash and one does not; the user fonts folder counts
        // as well.
        const std::vector<std::string> scanned = {"/usr/share/fonts", "/opt/fonts/"};
        QCOMPARE(qlr::IsInFontFolders(file.toStdString(), "/home/u/.local/share/fonts/", scanned),
                 redirected);
        const std::string backup =
            OriginalBackupName(file.toStdString(), "/home/u/.local/share/fonts/", "/d/", scanned);
        // Redirected files get their backup as data folder plus stem plus ".~bk", for example
        // /usr/share/fonts/F.ttf gives /d/F.~bk.
        QCOMPARE(backup == "/d/F.~bk", redirected);
    }

    void openingAndSavingAFontOfAScannedFolderWritesNothingThere() {
        // The fonts folder setting points elsewhere: only fontconfig's list of
        // folders says that this one is read for fonts.
        qlr::CurrentSettings().WindowsFontsFolder =
            user->Path(QStringLiteral("elsewhere/")).toStdString();
        qlr::CurrentSettings().BackupOriginal = true;
        qlr::CurrentSettings().CreateBackup = true;
        const QString sub = user->FontsFolder() + "family/";
        QDir().mkpath(sub);
        const QString file = sub + "Scanned.ttf";
        QFile::remove(file);
        QVERIFY(QFile::copy(dejaVu_, file));
        // The copy gets owner read and write only.
        QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        const QStringList before = FilesBelow(user->FontsFolder());

        TQLRMainForm form;
        // The program's scan folders are fontconfig's scanned folders, which is what makes this
        // file count as installed.
        QVERIFY(qlr::FontScanFolders() == font_config::ScannedFolders());
        QVERIFY(form.OpenFontFile(file));
        QVERIFY(form.FileSave());
        // Opening and saving add nothing below the fonts folder; both backup files, .~bk and .~tf,
        // go to the data folder instead.
        QCOMPARE(FilesBelow(user->FontsFolder()), before);
        QVERIFY(QFileInfo::exists(user->DataFolder() + "Scanned.~bk"));
        QVERIFY(QFileInfo::exists(user->DataFolder() + "Scanned.~tf"));
        form.FileCloseAll();
    }
};

int main(int argc, char** argv) {
    // Lives on main's stack for the whole run, so `user` stays valid for every test, and the
    // temporary root is removed when main returns.
    PrivateUser privateUser;
    if (!privateUser.Start())
        return 1;
    user = &privateUser;
    // The QApplication is created only after Start, so Qt reads the private environment from its
    // first moment.
    QApplication app(argc, argv);
    InstallTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "install_qtest.moc"
