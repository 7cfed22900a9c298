/*
 * Drives each dialog of the application directly as a Qt Test case: it builds the dialog with
 * chosen inputs, changes it through its accessors or its real widgets, then checks what it shows
 * and what it hands back. Tests that ask the user something or store settings first install a
 * RecordingMessages or MemorySettingsStore through a scoped installer, so answers are scripted
 * from queuedAnswers and stored values can be read back from memory. The font tests load
 * DejaVuSans through qlrtest::SystemFont and inspect the font object the dialog was given,
 * including after a rebuild from BuildFontImage. Two small helpers turn a list into its captions
 * and find a tree row by its first column.
 */
#include "app/about_box.h"
#include "app/help_window.h"
#include "app/tip_of_the_day.h"
#include "dialogs/empty_glyph_dialog.h"
#include "dialogs/font_properties_dialog.h"
#include "dialogs/grid_options_dialog.h"
#include "dialogs/insert_dialog.h"
#include "dialogs/new_font_dialog.h"
#include "dialogs/overview_settings_dialog.h"
#include "font/font.h"
#include "font/glyf.h"
#include "platform/settings.h"
#include "platform/settings_loader.h"
#include "platform/settings_store.h"
#include "platform/user_messages.h"
#include "support/sfnt_builder.h"
#include "support/test_paths.h"
#include "undo/undo_store.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Collects the text of every row in row order, so a whole list can be checked with one QCOMPARE
// against a QStringList; an empty list gives an empty QStringList.
QStringList Captions(const QListWidget* list) {
    QStringList captions;
    for (int i = 0; i < list->count(); ++i)
        captions << list->item(i)->text();
    return captions;
}

// Searches column 0 for an exact match and, without MatchRecursive, only among top-level rows; it
// returns nullptr when nothing matches, which lets callers test for a row's absence as well as its
// presence.
QTreeWidgetItem* Row(QTreeWidget* list, const QString& first) {
    const QList<QTreeWidgetItem*> found = list->findItems(first, Qt::MatchExactly, 0);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

// QtTest runs each private slot as one test function, in the order in which they are declared.
class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Built for 100 selected glyphs, the dialog starts in mode 2 with a count of 1.
    void insertLimitsTheCountPerSelectedGlyph() {
        TFormInsert dialog(100);
        QCOMPARE(dialog.Mode(), 2);
        QCOMPARE(dialog.Count(), 1);
        dialog.Counter()->setValue(200);
        dialog.SetMode(3);
        QCOMPARE(dialog.Mode(), 3);
        // After the counter is set to 200, mode 3 lowers the maximum to 2 and the value is clamped
        // to 2; mode 1 raises the maximum to 256 again but the count stays at 2, so a mode switch
        // does not bring back the earlier value.
        QCOMPARE(dialog.Counter()->maximum(), 2);
        QCOMPARE(dialog.Count(), 2);
        dialog.SetMode(1);
        QCOMPARE(dialog.Counter()->maximum(), 256);
        QCOMPARE(dialog.Count(), 2);

        // Typed text never leaves the range, and letters never stay.
        dialog.show();
        // The spin box's inner QLineEdit is used so the keystrokes pass through the same
        // validation as real typing; the dialog is shown first so the key events reach a visible
        // widget.
        QLineEdit* edit = dialog.Counter()->findChild<QLineEdit*>();
        QVERIFY(edit);
        edit->selectAll();
        QTest::keyClicks(edit, "999");
        // With a maximum of 256, "99" is accepted, but the third 9 would make 999, which is out of
        // range, so it is refused and the count stays at 99.
        QCOMPARE(dialog.Count(), 99);
        edit->selectAll();
        QTest::keyClicks(edit, "abc");
        // Tab moves the focus out of the field after letters that were never accepted, and the
        // count keeps its last valid value.
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(dialog.Count(), 99);

        // With 0, 256 or 300 glyphs selected, modes 3 and 4 are disabled, and asking for mode 4
        // leaves the dialog in mode 2.
        for (int selected : {0, 256, 300}) {
            TFormInsert limited(selected);
            QVERIFY(!limited.ModeButton(3)->isEnabled());
            QVERIFY(!limited.ModeButton(4)->isEnabled());
            limited.SetMode(4);
            QCOMPARE(limited.Mode(), 2);
        }
        // With exactly one glyph selected, mode 4 can be chosen and its limit is 256.
        TFormInsert one(1);
        QVERIFY(one.ModeButton(4)->isEnabled());
        one.SetMode(4);
        QCOMPARE(one.Counter()->maximum(), 256);
    }

    // Checks which rows the new font dialog lists, coming from the built-in choices and the
    // template files in the given directories.
    void newFontListsTheBuiltInsAndTemplateFiles() {
        QTemporaryDir shipped, own;
        // When the only directory does not exist, just the two built-in entries remain, the first
        // row is preselected and OK is enabled, so accepting at once gives Symbol.
        TNewTrueTypeFontForm bare(nullptr, {shipped.filePath("missing")});
        QCOMPARE(Captions(bare.List()), QStringList({"Symbol", "Unicode"}));
        QCOMPARE(bare.List()->currentRow(), 0);
        QVERIFY(bare.OkButton()->isEnabled());
        bare.accept();
        QCOMPARE(bare.Choice(), TNewTrueTypeFontForm::TChoice::Symbol);

        // One system font is copied under template names into both directories; Book.ttf exists in
        // both so the test can check which copy is used.
        const QString font = QString::fromStdString(qlrtest::SystemFont("DejaVuSans.ttf"));
        QVERIFY(QFile::copy(font, shipped.filePath("Book.ttf")));
        QVERIFY(QFile::copy(font, own.filePath("Alpha.ttf")));
        QVERIFY(QFile::copy(font, own.filePath("Book.ttf"))); // the shipped one wins
        QImage icon(16, 16, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        // Writing an ICO file depends on an image format plugin, so the icon path is checked only
        // if the save worked.
        const bool iconWritten = icon.save(shipped.filePath("Book.ico"));
        // An empty file that is not a font template; only .ttf files count, so three copies make
        // two entries.
        QFile(shipped.filePath("notes.txt")).open(QIODevice::WriteOnly);

        const auto files = TNewTrueTypeFontForm::ListTemplates({shipped.path(), own.path()});
        // Two results although three .ttf files were copied: Book.ttf from the second directory is
        // dropped because the first directory already gave that caption.
        QCOMPARE(files.size(), 2);
        TNewTrueTypeFontForm dialog(nullptr, {shipped.path(), own.path()});
        // Template files and built-in entries are shown as one list sorted by caption.
        QCOMPARE(Captions(dialog.List()),
                 QStringList({"Alpha.ttf", "Book.ttf", "Symbol", "Unicode"}));
        for (const auto& f : files)
            if (f.caption == "Book.ttf") {
                QCOMPARE(f.path, shipped.filePath("Book.ttf"));
                if (iconWritten)
                    QCOMPARE(f.iconPath, shipped.filePath("Book.ico"));
            }
        // Row 1 is Book.ttf, so accepting gives File with the copy in the shipped directory; row 3
        // is Unicode.
        dialog.List()->setCurrentRow(1);
        dialog.accept();
        QCOMPARE(dialog.Choice(), TNewTrueTypeFontForm::TChoice::File);
        QCOMPARE(dialog.TemplateFile(), shipped.filePath("Book.ttf"));
        dialog.List()->setCurrentRow(3);
        dialog.accept();
        QCOMPARE(dialog.Choice(), TNewTrueTypeFontForm::TChoice::Unicode);
        // Without a selection OK is off.
        dialog.List()->clearSelection();
        // With no row selected, OK is disabled.
        QVERIFY(!dialog.OkButton()->isEnabled());
    }

    // Checks the figures and table list of the font properties dialog, and the removal of a table
    // that is only passed through unchanged.
    void fontInformationListsFiguresAndRemovesPassThroughTables() {
        // Messages are captured instead of shown; queuedAnswers supplies the answer for each
        // question, in order.
        qlr::RecordingMessages messages;
        qlr::ScopedMessages install(messages);
        qlr::TFTfont font;
        QVERIFY(font.LoadFromFile(qlrtest::SystemFont("DejaVuSans.ttf")));
        font.UpdateBeforeSave();
        TFontPropertiesForm dialog(font);
        // The first row is the glyph count, matching the font's own figure.
        QCOMPARE(dialog.Properties()->topLevelItem(0)->text(0), QString("NumGlyphs"));
        QCOMPARE(dialog.Properties()->topLevelItem(0)->text(1),
                 QString::number(font.GetNumGlyphs()));
        // Rows are named both with long descriptions and with plain field names, and the OS/2
        // first character index is taken from the loaded table.
        QVERIFY(Row(dialog.Properties(), "X Minimum for all glyph bounding boxes"));
        QVERIFY(Row(dialog.Properties(), "xMaxExtent"));
        QCOMPARE(Row(dialog.Properties(), "FirstCharIndex")->text(1),
                 QString::number(font.OS2->UsFirstCharIndex));

        // Sorted by tag, as the list compares its rows (whatever the locale);
        // GPOS passes through, cmap is parsed.
        QTreeWidget* tables = dialog.Tables();
        // One row per table tag in the font.
        QCOMPARE(tables->topLevelItemCount(), int(font.TableTags.size()));
        // Each row is compared with the one before it using the tree item's own operator<, so the
        // order is checked the way the list itself sorts.
        for (int i = 1; i < tables->topLevelItemCount(); ++i)
            QVERIFY(!(*tables->topLevelItem(i) < *tables->topLevelItem(i - 1)));
        // Column 3 reads True for a parsed table and False for one that is passed through.
        QCOMPARE(Row(tables, "cmap")->text(3), QString("True"));
        QCOMPARE(Row(tables, "GPOS")->text(3), QString("False"));

        // A parsed table cannot be removed: no question.
        dialog.TableRowActivated(Row(tables, "cmap"));
        QVERIFY(messages.entries.empty());
        const uint16_t tablesBefore = font.NumTables;
        // Answering No leaves the table count unchanged.
        messages.queuedAnswers = {qlr::MessageAnswer::No};
        dialog.TableRowActivated(Row(tables, "GPOS"));
        QCOMPARE(messages.entries.back().text, std::string("Want to remove table GPOS?"));
        QCOMPARE(font.NumTables, tablesBefore);
        // Answering Yes marks the row Del, lowers NumTables by one and sets Modified.
        messages.queuedAnswers = {qlr::MessageAnswer::Yes};
        dialog.TableRowActivated(Row(tables, "GPOS"));
        QCOMPARE(Row(dialog.Tables(), "GPOS")->text(3), QString("Del"));
        QCOMPARE(font.NumTables, uint16_t(tablesBefore - 1));
        QVERIFY(font.Modified);
        // The saved font no longer has it.
        const std::vector<uint8_t> image = font.BuildFontImage();
        qlr::TFTfont reloaded;
        QVERIFY(reloaded.LoadFromMemory(image));
        QCOMPARE(reloaded.FindTable("GPOS"), uint16_t(0));
        QVERIFY(reloaded.FindTable("GSUB") != 0);
        // A removed row asks nothing more.
        const size_t asked = messages.entries.size();
        dialog.TableRowActivated(Row(dialog.Tables(), "GPOS"));
        QCOMPARE(messages.entries.size(), asked);

        // Without an OS/2 table there are no character index rows.
        font.HasOS2 = false;
        // HasOS2 is cleared only while this second dialog is built, and is set again afterwards.
        TFontPropertiesForm noOs2(font);
        QVERIFY(!Row(noOs2.Properties(), "FirstCharIndex"));
        font.HasOS2 = true;
    }

    // The dialog's help button, found by the object name HelpButton, opens a THelpWindow as a
    // child of the dialog, at glyph-commands.html#font-information.
    void fontInformationHelpOpensThePageAboutFontInformation() {
        qlr::TFTfont font;
        QVERIFY(font.LoadFromFile(qlrtest::SystemFont("DejaVuSans.ttf")));
        TFontPropertiesForm dialog(font);
        auto* button = dialog.findChild<QPushButton*>("HelpButton");
        QVERIFY(button);
        button->click();
        auto* help = dialog.findChild<THelpWindow*>();
        QVERIFY(help);
        QCOMPARE(help->CurrentPage(), QString("glyph-commands.html"));
        QCOMPARE(help->Browser()->source().fragment(), QString("font-information"));
        // The anchor exists, so the page opens at the section.
        QVERIFY(help->Browser()->toHtml().contains("font-information"));
    }

    // A glyph operation can drop a table, and the properties dialog and Undo must both show this.
    void tablesDroppedByAGlyphOperationShowAsRemoved() {
        qlr::RecordingMessages messages;
        messages.AnswerAlways(qlr::MessageAnswer::Ok);
        qlr::ScopedMessages install(messages);
        // DejaVuSans with a MATH table, which refers to glyphs by number and
        // cannot be renumbered: deleting a glyph asks and drops it.
        const qlrtest::Bytes image = qlrtest::ReadFile(qlrtest::SystemFont("DejaVuSans.ttf"));
        // At least 12 bytes are needed before the header is read.
        QVERIFY(image.size() > 12);
        std::vector<qlrtest::TableSpec> tables;
        // Bytes 4 and 5 of an sfnt header hold numTables as a big-endian number; for example 0x00
        // and 0x12 give 18 tables.
        const size_t count = (size_t(image[4]) << 8) | image[5];
        // Every table is copied by tag so the font can be rebuilt with one more table.
        for (size_t i = 0; i < count; ++i) {
            const std::string tag = qlrtest::RecordTag(image, i);
            tables.push_back({tag, qlrtest::TableBytes(image, tag)});
        }
        // A MATH table with a short fixed body is added before the font is rebuilt and loaded.
        tables.push_back({"MATH", qlrtest::Bytes{0, 1, 0, 0, 0, 0, 0, 0, 0, 0}});
        qlr::TFTfont font;
        QVERIFY(font.LoadFromMemory(qlrtest::BuildSfnt(tables)));
        // Deleting glyph 40 succeeds because every question is answered Ok.
        font.Glyf->SetSelection(std::vector<int>{40});
        QVERIFY(font.DeleteGlyphs());
        {
            // Built inside a block, this dialog is destroyed before Undo changes the font.
            TFontPropertiesForm dialog(font);
            QCOMPARE(Row(dialog.Tables(), "MATH")->text(3), QString("Del"));
            const size_t asked = messages.entries.size();
            // A row that the glyph operation already marked Del asks nothing when activated.
            dialog.TableRowActivated(Row(dialog.Tables(), "MATH"));
            QCOMPARE(messages.entries.size(), asked);
            // The layout tables are renumbered and kept.
            QCOMPARE(Row(dialog.Tables(), "GPOS")->text(3), QString("False"));
        }
        // Undo brings the table back, and the list says so.
        QVERIFY(font.UndoStore.Undo());
        // A dialog built after the undo shows MATH as passed through again.
        TFontPropertiesForm dialog(font);
        QCOMPARE(Row(dialog.Tables(), "MATH")->text(3), QString("False"));
    }

    // Checks how the overview settings dialog maps stored values to radio button ids and back, and
    // that accepting stores them.
    void overviewSettingsMapItemsToStoredValues() {
        qlr::MemorySettingsStore store;
        qlr::ScopedSettingsStore installStore(store);
        qlr::Settings& s = qlr::CurrentSettings();
        // Settings are global through CurrentSettings, so a copy is kept and put back at the end.
        const qlr::Settings saved = s;
        s.GlyphCaptionType = 3; // Microsoft: the fifth item
        s.GlytphOffsetType = 7; // not a known offset type: nothing chosen
        TOverviewSettingsForm dialog;
        // Stored caption type 3 shows as button id 4, while offset type 7 matches no button, so
        // checkedId is -1.
        QCOMPARE(dialog.CaptionGroup()->checkedId(), 4);
        QCOMPARE(dialog.OffsetGroup()->checkedId(), -1);
        // The mapping is not the identity: button id 3 is stored as 4, while stored 3 was shown as
        // id 4; offset button 0 is stored as 0.
        dialog.CaptionGroup()->button(3)->setChecked(true); // ISO
        dialog.OffsetGroup()->button(0)->setChecked(true);
        // Accepting writes both values into the current settings and into the store under the
        // OverviewWindow section.
        dialog.accept();
        QCOMPARE(s.GlyphCaptionType, 4);
        QCOMPARE(s.GlytphOffsetType, 0);
        int32_t stored = -1;
        QVERIFY(store.ReadSettingInt(qlr::SettingKeys::OverviewWindow, "GlyphCaptionType", stored));
        QCOMPARE(stored, 4);
        QVERIFY(store.ReadSettingInt(qlr::SettingKeys::OverviewWindow, "GlytphOffsetType", stored));
        QCOMPARE(stored, 0);
        s = saved;
    }

    // A distance of 30 sets the slider to 9 with the grid shown and gives 1000; -50 sets the
    // slider to 4 and the result keeps -50.
    void gridOptionsPresetAndResult() {
        TChangeGridDistanceForm dialog(30);
        QCOMPARE(dialog.TrackBar()->value(), 9);
        QVERIFY(dialog.ShowGrid()->isChecked());
        QCOMPARE(dialog.GridDistance(), 1000);
        TChangeGridDistanceForm hidden(-50);
        QCOMPARE(hidden.TrackBar()->value(), 4);
        QCOMPARE(hidden.GridDistance(), -50);
    }

    // The empty glyph dialog starts at choice 0, and SetChoice is read back by Choice.
    void emptyGlyphStartsAtSimple() {
        TEmptyGlyphForm dialog;
        QCOMPARE(dialog.Choice(), 0);
        dialog.SetChoice(1);
        QCOMPARE(dialog.Choice(), 1);
    }

    // Checks the tip order and that the show-on-startup box is saved even when the dialog is
    // rejected.
    void tipOfTheDayShowsTipsInTurnAndStoresTheCheckBox() {
        qlr::MemorySettingsStore store;
        qlr::ScopedSettingsStore installStore(store);
        // Set to 1 so the box starts checked.
        qlr::CurrentSettings().ShowOnStartup = 1;
        // With three tips the dialog opens at the second; two clicks on Next go to the third and
        // then wrap round to the first.
        TTipOfTheDayForm dialog(TTipList(QStringList{"first", "second", "third"}));
        QCOMPARE(dialog.CurrentTip(), QString("second"));
        dialog.NextTipButton()->click();
        dialog.NextTipButton()->click();
        QCOMPARE(dialog.CurrentTip(), QString("first"));
        QVERIFY(dialog.ShowOnStartupBox()->isChecked());
        QVERIFY(dialog.NewVersionButton()->isEnabled());
        dialog.ShowOnStartupBox()->setChecked(false);
        // Rejecting gives no choice but still saves the cleared box, as 0 in the TipOfTheDay
        // section and in the current settings.
        dialog.reject();
        QCOMPARE(dialog.ResultChoice(), TTipOfTheDayForm::Choice::None);
        int32_t show = -1;
        QVERIFY(store.ReadSettingInt(qlr::SettingKeys::TipOfTheDay, "ShowOnStartup", show));
        QCOMPARE(show, 0);
        QCOMPARE(qlr::CurrentSettings().ShowOnStartup, 0);
    }

    void aboutBoxShowsVersionAndSystem() {
        TAboutBox box;
        QCOMPARE(box.windowTitle(), QString("About Quillara"));
        QCOMPARE(box.VersionText(), QString("Version 2.0 (build 2.0.0.1)"));
        QVERIFY(box.CopyrightText().endsWith("Tarnwick"));
        QVERIFY(box.MemoryText().endsWith(" KB"));
    }

    // Every listed help page must load as itself with more than 300 characters of text; on failure
    // the page's file name is printed.
    void helpPagesExistAndCanBeSearched() {
        THelpWindow help;
        for (const THelpWindow::TPage& page : THelpWindow::Pages()) {
            help.ShowPage(page.file);
            QCOMPARE(help.CurrentPage(), page.file);
            QVERIFY2(help.Browser()->toPlainText().size() > 300, qPrintable(page.file));
        }
        // Search returns page file names: this two-word query matches only saving.html, an empty
        // query matches every page and an unknown word matches none.
        QCOMPARE(help.Search("backup .~bk"), QStringList({"saving.html"}));
        QVERIFY(help.Search("Ctrl+click").contains("overview.html"));
        QCOMPARE(help.Search("").size(), THelpWindow::Pages().size());
        QVERIFY(help.Search("nonsenseword").isEmpty());
    }
};

// QTEST_MAIN makes the application object and runs the slots; the .moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(DialogsTest)
#include "dialogs_qtest.moc"
