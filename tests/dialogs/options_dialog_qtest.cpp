// The Preferences dialog: its number boxes, the undo pairs, the association
// choice and what OK stores (and Cancel does not).

#include "controls/spin_button.h"
#include "dialogs/options_dialog.h"
#include "dialogs/options_model.h"
#include "dialogs/options_number_edit.h"
#include "platform/settings.h"
#include "platform/settings_loader.h"
#include "platform/settings_store.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// A store that also lists the names written, in order.
class LoggingStore final : public qlr::SettingsStore {
public:
    // Every call is passed on to this in-memory store, so reads see both writes made through the
    // wrapper and values seeded straight into it; seeding it directly keeps test setup out of the
    // log.
    qlr::MemorySettingsStore values;
    // Points at the test's own list and is set again in init for every test; while it is null,
    // writes are stored but not recorded.
    std::vector<std::string>* log = nullptr;

    // Only WriteValue is wrapped, so the log holds writes alone; checks, reads and clears pass
    // through unrecorded.
    bool KeyExists(std::string_view key) override { return values.KeyExists(key); }
    std::optional<qlr::SettingValue> ReadValue(std::string_view key,
                                               std::string_view name) override {
        return values.ReadValue(key, name);
    }
    bool WriteValue(std::string_view key, std::string_view name,
                    const qlr::SettingValue& value) override {
        // The name is recorded before the write and whatever its outcome, and the key is not
        // recorded, so the same name written under two keys shows up twice with nothing to tell
        // them apart.
        if (log)
            log->push_back(std::string(name));
        return values.WriteValue(key, name, value);
    }
    std::optional<qlr::SettingValues> Values(std::string_view key) override {
        return values.Values(key);
    }
    bool ClearValues(std::string_view key) override { return values.ClearValues(key); }
};

// Builds the item's object name from its index, so index 1 looks for "rgAssociateQLRFilesItem1";
// findChild returns null when no child has that name.
QRadioButton* AssociationItem(QDialog& dialog, int index) {
    return dialog.findChild<QRadioButton*>(QStringLiteral("rgAssociateQLRFilesItem%1").arg(index));
}

} // namespace

// Each test starts from the settings snapshot taken once at start-up, with an empty logging store
// wrapped by a scoped store object, so any store writes the dialog makes land in log_ and can be
// read back from store_.
class OptionsDialogTest : public QObject {
    Q_OBJECT

    qlr::Settings saved_;
    LoggingStore store_;
    // Held through a pointer so that init can build a new one for each test and cleanup can drop
    // it.
    std::unique_ptr<qlr::ScopedSettingsStore> scoped_;
    // Setting names in the order they are written, with "<associate>" or "<restore>" added by the
    // association chooser, which shows where that call falls among the writes.
    std::vector<std::string> log_;
    // One entry for each association chooser call, holding the value it was asked for.
    std::vector<bool> associationCalls_;

    // A dialog whose association is recorded instead of changing the desktop.
    std::unique_ptr<TQLROptionsForm> Open() {
        // The dialog is not shown here; only the tests that need keyboard focus show it
        // themselves.
        auto dialog = std::make_unique<TQLROptionsForm>();
        dialog->Choosers().association = [this](bool associate) {
            associationCalls_.push_back(associate);
            log_.push_back(associate ? "<associate>" : "<restore>");
        };
        return dialog;
    }

private slots:
    // Taken once so that init and cleanup can put the global settings back to the same state
    // around every test.
    void initTestCase() { saved_ = qlr::CurrentSettings(); }
    void init() {
        qlr::CurrentSettings() = saved_;
        // A fresh in-memory store, so values written by one test are never visible to the next.
        store_.values = qlr::MemorySettingsStore();
        store_.log = &log_;
        log_.clear();
        associationCalls_.clear();
        // Built last, after store_ has been emptied and given its log.
        scoped_ = std::make_unique<qlr::ScopedSettingsStore>(store_);
    }
    void cleanup() {
        // The scoped store object is released first, and only then are the global settings put
        // back to the snapshot.
        scoped_.reset();
        qlr::CurrentSettings() = saved_;
    }

    // What leaving a size box makes of its text: letters and other non-whole
    // text bring back the number it held, numbers go to the nearer end.
    void numberBoxes_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The box holds 60, set in numberBoxes, so letters, a fraction and empty text all fall
        // back to 60.
        QTest::newRow("letters in Glyph width") << "edSingleWidth"
                                                << "abc"
                                                << "60";
        QTest::newRow("fraction in Glyph width") << "edSingleWidth"
                                                 << "40.5"
                                                 << "60";
        QTest::newRow("empty Glyph width") << "edSingleWidth"
                                           << ""
                                           << "60";
        QTest::newRow("number in range") << "edSingleWidth"
                                         << "45"
                                         << "45";
        // Going by these two rows, Glyph width runs from 32 to 256: 300 becomes 256 and 3 becomes
        // 32.
        QTest::newRow("above the range") << "edSingleWidth"
                                         << "300"
                                         << "256";
        QTest::newRow("below the range") << "edSingleWidth"
                                         << "3"
                                         << "32";
        QTest::newRow("glyph size range") << "edSamplesSingleSize"
                                          << "200"
                                          << "128";
        // Seven digits are cut down to 32767, the largest value a signed 16-bit number can hold.
        QTest::newRow("undo count at most five digits") << "edMaxCount"
                                                        << "9999999"
                                                        << "32767";
    }

    void numberBoxes() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // Set before Open so that the width box starts at 60, the number that bad text falls back
        // to.
        qlr::CurrentSettings().SingleWidth = 60;
        auto dialog = Open();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        TNumberEdit* edit = dialog->NumberEdit(box);
        QVERIFY(edit);
        // The page holding the box is the edit's grandparent widget; it is made current because a
        // widget on a hidden page cannot take keyboard focus.
        dialog->Pages()->setCurrentWidget(edit->parentWidget()->parentWidget());
        edit->Edit()->setFocus();
        // Focus arrives through the event loop, so the check is retried until it holds.
        QTRY_VERIFY(edit->Edit()->hasFocus());
        // Selecting everything first makes the typed keys replace the old number instead of adding
        // to it.
        edit->Edit()->selectAll();
        QTest::keyClicks(edit->Edit(), typed);
        // Removing focus is what counts as leaving the box; the following wait lets the focus-out
        // event run before the text is checked.
        edit->Edit()->clearFocus();
        QTRY_VERIFY(!edit->Edit()->hasFocus());
        QCOMPARE(edit->Text(), shown);
    }

    // Changes to both undo pairs stay in the dialog: Cancel keeps all four
    // settings and writes nothing; OK stores each pair where it belongs.
    void undoPairs_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("Cancel") << false;
        QTest::newRow("OK") << true;
    }

    void undoPairs() {
        QFETCH(bool, ok);
        qlr::Settings& s = qlr::CurrentSettings();
        // Four different values, so showing or storing one pair in place of the other would be
        // caught.
        s.UndoOptionOverviewMaxCount = 10;
        s.UndoOptionOverviewMaxSize = 100;
        s.UndoOptionSimpleEditMaxCount = 20;
        s.UndoOptionSimpleEditMaxSize = 200;
        auto dialog = Open();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        auto* pair = dialog->findChild<QComboBox*>(QStringLiteral("cbUndoLimit"));
        TNumberEdit* count = dialog->NumberEdit(QStringLiteral("edMaxCount"));
        TNumberEdit* size = dialog->NumberEdit(QStringLiteral("edMaxSize"));
        // The undo boxes sit on the page at index 2.
        dialog->Pages()->setCurrentIndex(2);
        QCOMPARE(pair->currentText(), QStringLiteral("Font glyph overview"));
        QCOMPARE(count->Text(), QStringLiteral("10"));
        count->SetText(QStringLiteral("11"));
        // One click on the up arrow adds 1 to the size, taking 100 to 101.
        size->Arrows()->UpClick(); // 101
        // Switching to the second pair must load its own values, 20 and 200, while the dialog
        // keeps the unsaved 11 and 101 for the first pair.
        pair->setCurrentIndex(1);
        QCOMPARE(count->Text(), QStringLiteral("20"));
        QCOMPARE(size->Text(), QStringLiteral("200"));
        count->SetText(QStringLiteral("21"));
        size->SetText(QStringLiteral("201"));
        // Switching back must show the edits kept for the first pair rather than the values read
        // at opening.
        pair->setCurrentIndex(0);
        QCOMPARE(count->Text(), QStringLiteral("11"));
        QCOMPARE(size->Text(), QStringLiteral("101"));
        pair->setCurrentIndex(1);
        QCOMPARE(count->Text(), QStringLiteral("21"));

        if (ok)
            dialog->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        else
            dialog->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        // Order: overview count, overview size, simple-edit count, simple-edit size.
        const std::vector<int32_t> expected =
            ok ? std::vector<int32_t>{11, 101, 21, 201} : std::vector<int32_t>{10, 100, 20, 200};
        QCOMPARE(
            (std::vector<int32_t>{s.UndoOptionOverviewMaxCount, s.UndoOptionOverviewMaxSize,
                                  s.UndoOptionSimpleEditMaxCount, s.UndoOptionSimpleEditMaxSize}),
            expected);
        if (!ok) {
            // After Cancel nothing at all may reach the store, and the association chooser must
            // not have been called either.
            QVERIFY(log_.empty());
            return;
        }
        // Reading one value back shows that the pairs are stored under the interface key and not
        // the default key.
        int32_t stored = 0;
        QVERIFY(store_.ReadSettingInt(qlr::SettingKeys::InterfaceSettings,
                                      "UndoOptionSimpleEditMaxSize", stored));
        QCOMPARE(stored, 201);
    }

    // OK stores every value in its fixed order, the association right after
    // its flag, and the running settings follow.
    void okStoresInOrder() {
        // The flag starts false and item 0 is then checked, so OK has to turn association on and
        // call the chooser with true.
        qlr::CurrentSettings().AssociateQLRFiles = false;
        auto dialog = Open();
        AssociationItem(*dialog, 0)->setChecked(true);
        dialog->findChild<QLineEdit*>(QStringLiteral("edWindowsFontsFolder"))
            ->setText(QStringLiteral("/home/u/fonts/"));
        // Index 2 is expected back as DeleteCompositeGlyphDepType == 2.
        dialog->findChild<QComboBox*>(QStringLiteral("cbCompositeGlyphDep"))->setCurrentIndex(2);
        // accept() is called directly, so the dialog never needs to be shown.
        dialog->accept();
        // Only names are compared, not keys or values; the "<associate>" marker sits between the
        // flag write and "Create Backup".
        const std::vector<std::string> order = {
            "WindowsFontsFolder",
            "AssociateQLRFiles",
            "<associate>",
            "Create Backup",
            "Backup Original",
            "SingleWidth",
            "SingleHeight",
            "GlyphSize",
            "Use Color",
            "SamplesSingleWidth",
            "SamplesSingleHeight",
            "SamplesGlyphSize",
            "Samples Filename",
            "Redraw while moving",
            "UndoOptionOverviewMaxCount",
            "UndoOptionOverviewMaxSize",
            "UndoOptionSimpleEditMaxCount",
            "UndoOptionSimpleEditMaxSize",
            "DeleteEmptyGlyphType",
            "DeleteEmptyGlyphDepType",
            "DeleteSimpleGlyphType",
            "DeleteSimpleGlyphDepType",
            "DeleteCompositeGlyphType",
            "DeleteCompositeGlyphDepType",
        };
        QCOMPARE(log_, order);
        const qlr::Settings& s = qlr::CurrentSettings();
        QVERIFY(s.AssociateQLRFiles);
        QCOMPARE(s.WindowsFontsFolder, std::string("/home/u/fonts/"));
        QCOMPARE(s.DeleteCompositeGlyphDepType, 2);
        std::string text;
        QVERIFY(
            store_.ReadSettingString(qlr::SettingKeys::DefaultSettings, "AssociateQLRFiles", text));
        // The flag is stored as the text "1", not as a number.
        QCOMPARE(text, std::string("1"));
    }

    // The second association item and what choosing it does.
    void associationChoice_data() {
        QTest::addColumn<bool>("associated");
        QTest::addColumn<QString>("previousCommand"); // empty: nothing stored
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("secondItem");
        QTest::addColumn<QString>("storedFlag"); // after OK; empty: not written
        QTest::addColumn<QList<bool>>("calls");
        // The text the second item falls back to when there is no stored program to restore.
        const QString dont = QString::fromLatin1(options_model::kDontAssociateText);
        // Associated with a stored command: the second item offers to restore the program named by
        // ProgramNameOfCommand, and choosing it writes "0" and calls the chooser with false.
        QTest::newRow("restore from a stored command")
            << true << "\"/opt/Other Viewer/viewer\" %f" << 1 << "Restore settings (viewer)"
            << "0" << QList<bool>{false};
        // Associated but nothing stored: the second item shows the fallback text, and choosing it
        // writes no flag and makes no call, though the running flag still turns false.
        QTest::newRow("restore with nothing stored")
            << true << "" << 1 << dont << "" << QList<bool>{};
        // Not associated: the fallback text is shown even though a command is stored, and choosing
        // the item that is already checked writes "0" without any call.
        QTest::newRow("not associated, previous stored")
            << false << "/usr/bin/eog %U" << 1 << dont << "0" << QList<bool>{};
        QTest::newRow("associate again")
            << false << "/usr/bin/eog %U" << 0 << dont << "1" << QList<bool>{true};
    }

    void associationChoice() {
        QFETCH(bool, associated);
        QFETCH(QString, previousCommand);
        QFETCH(int, choice);
        QFETCH(QString, secondItem);
        QFETCH(QString, storedFlag);
        QFETCH(QList<bool>, calls);
        qlr::Settings& s = qlr::CurrentSettings();
        s.AssociateQLRFiles = associated;
        // Both previous associations are cleared so that only the row's command, if it has one,
        // can name a program.
        s.PreviousTTFAssociation1.reset();
        s.PreviousTTFAssociation2.reset();
        const std::string_view key = qlr::SettingKeys::DefaultSettings;
        // Seeded straight into the in-memory store so the seed does not appear in the log.
        store_.values.WriteSettingString(key, "AssociateQLRFiles", associated ? "1" : "0");
        if (!previousCommand.isEmpty()) {
            s.PreviousTTFAssociation2 = previousCommand.toStdString();
            store_.values.WriteSettingString(key, "PreviousTTFAssociation2",
                                             previousCommand.toStdString());
        }
        auto dialog = Open();
        QCOMPARE(AssociationItem(*dialog, 0)->text(),
                 QString::fromLatin1(options_model::kAssociateText));
        QCOMPARE(AssociationItem(*dialog, 1)->text(), secondItem);
        // The dialog opens with item 0 checked when associated and item 1 otherwise.
        QVERIFY(AssociationItem(*dialog, associated ? 0 : 1)->isChecked());
        AssociationItem(*dialog, choice)->setChecked(true);
        dialog->accept();

        QCOMPARE(QList<bool>(associationCalls_.begin(), associationCalls_.end()), calls);
        QCOMPARE(s.AssociateQLRFiles, choice == 0);
        std::string flag;
        // The result is ignored because every row seeds this value, so the read finds either the
        // seed or the value OK wrote.
        store_.ReadSettingString(key, "AssociateQLRFiles", flag);
        // Writing is checked through the log because a written flag can equal the seeded one.
        const bool written = std::find(log_.begin(), log_.end(), "AssociateQLRFiles") != log_.end();
        QCOMPARE(written, !storedFlag.isEmpty());
        QCOMPARE(QString::fromStdString(flag),
                 storedFlag.isEmpty() ? QString::fromLatin1(associated ? "1" : "0") : storedFlag);
    }

    void programNameOfCommand_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("name");
        // The program name is the last part of the program's path, with quotes, later arguments
        // and directories removed.
        QTest::newRow("quoted path with blanks") << "\"/opt/Other Viewer/viewer\" %f"
                                                 << "viewer";
        QTest::newRow("plain path") << "/usr/bin/eog %U"
                                    << "eog";
        // Backslash separators are handled too, and the ".exe" ending is kept.
        QTest::newRow("windows form") << "C:\\Tools\\viewer.exe \"%1\""
                                      << "viewer.exe";
        // A field code stuck to the name with no blank in between is still cut off.
        QTest::newRow("field code glued on") << "fontview%f"
                                             << "fontview";
        QTest::newRow("bare name") << "gnome-font-viewer"
                                   << "gnome-font-viewer";
        QTest::newRow("empty") << ""
                               << "";
    }

    void programNameOfCommand() {
        QFETCH(QString, command);
        QFETCH(QString, name);
        QCOMPARE(QString::fromStdString(options_model::ProgramNameOfCommand(command.toStdString())),
                 name);
    }

    // The choosers: a folder gets its trailing "/", Cancel keeps the text.
    void choosers() {
        auto dialog = Open();
        auto* folder = dialog->findChild<QLineEdit*>(QStringLiteral("edWindowsFontsFolder"));
        auto* samples = dialog->findChild<QLineEdit*>(QStringLiteral("edSamplesFontFileName"));
        const auto press = [&dialog](const char* name) {
            dialog->findChild<QPushButton*>(QLatin1String(name))->click();
        };
        QString answer = QStringLiteral("/srv/fonts");
        QString seen;
        // Returns answer, captured by reference, so changing answer later changes what the next
        // click receives; seen records the text the chooser was given.
        dialog->Choosers().folder = [&](const QString& current) {
            seen = current;
            return answer;
        };
        folder->setText(QStringLiteral("/old/"));
        press("btnWindowsFontsFolder");
        QCOMPARE(seen, QStringLiteral("/old/"));
        // The returned folder gets a trailing "/" added.
        QCOMPARE(folder->text(), QStringLiteral("/srv/fonts/"));
        answer = QStringLiteral("/srv/other/");
        press("btnWindowsFontsFolder");
        // An answer that already ends in "/" is not given a second one.
        QCOMPARE(folder->text(), QStringLiteral("/srv/other/"));
        answer.clear();
        // An empty answer counts as Cancel and leaves the text as it was.
        press("btnWindowsFontsFolder");
        QCOMPARE(folder->text(), QStringLiteral("/srv/other/"));

        // The file chooser's answer is used as returned, with nothing added to it.
        dialog->Choosers().file = [&](const QString& current) {
            seen = current;
            return answer;
        };
        samples->setText(QStringLiteral("/a/Samples.smp"));
        answer = QStringLiteral("/b/mine.ttf");
        press("btnSamplesFontFileName");
        QCOMPARE(seen, QStringLiteral("/a/Samples.smp"));
        QCOMPARE(samples->text(), QStringLiteral("/b/mine.ttf"));
    }
};

// QTEST_MAIN creates the application object and runs every private slot; the .moc include is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(OptionsDialogTest)
#include "options_dialog_qtest.moc"
