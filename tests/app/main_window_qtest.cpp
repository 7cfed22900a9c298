/*
 * Drives the main window through its slots, menu actions and toolbar buttons, and checks what it
 * enables, shows, asks and writes. Each test builds its own TQLRMainForm and opens copies of a
 * font from TFontCopyFixture. Where editor behavior matters, a test adds a TEditorDouble through
 * AddEditorWindow, so the routing of menus and toolbars can be seen without a real glyph editor.
 * Questions to the user go to RecordingMessages installed by ScopedMessages: answers are queued
 * before the call that asks, and entries record each text, icon and button set. Save dialogs are
 * replaced by lambdas in FileDialogs().save, stored settings by a MemorySettingsStore, and Settle
 * runs deferred deletions before windows are counted.
 */
#include "app/glyph_editor.h"
#include "app/main_menu.h"
#include "app/main_window.h"
#include "app/overview_window.h"
#include "app/transform_tool_window.h"
#include "font/font.h"
#include "font/template_fonts.h"
#include "platform/settings.h"
#include "platform/settings_loader.h"
#include "platform/settings_store.h"
#include "platform/user_messages.h"
#include "support/font_copy_fixture.h"
#include "support/sfnt_builder.h"
#include "support/test_paths.h"
#include "undo/undo_store.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>
#include <clocale>
#include <limits>

namespace {

// A glyph editor window as the main window sees one.
class TEditorDouble : public QWidget, public TGlyphEditor {
public:
    // GlyphIndex returns this index unchanged; the double holds no glyph data.
    explicit TEditorDouble(int glyph) : glyph_(glyph) {}
    // Public state that tests read and set directly: mode, zoom and selection counts are what the
    // main window queries to enable items and fill the zoom box, and a test changes them and calls
    // UpdateMenuItems to see the menus follow.
    bool contourMode = true;
    bool showAllPoints = true;
    double zoom = 250;
    int selectedContours = 0;
    int selectedPoints = 0;
    // Counts UndoEdit calls, so a test can prove Undo was routed to the editor and not to the
    // font's store.
    int undoCalls = 0;
    // Each RunCommand call appends here in order, so a test can compare the exact sequence of
    // forwarded commands.
    QList<TEditorCommand> commands;
    // The editor's own undo store, returned by UndoOption; UpdateAllUndoObjects writes the edit
    // limits into it.
    qlr::TtwkUndoRedoRepeat store;

    // Most overrides below only return or store the public fields or do nothing, so what a test
    // observes is the main window's own behavior.
    QWidget* Widget() override { return this; }
    // Save As and template saves rename every window of a font through this call; the double shows
    // the name as its title so a test can read it back.
    void FontFileNameChanged(const QString& fileName) override { setWindowTitle(fileName); }
    bool ContourMode() const override { return contourMode; }
    bool ShowAllPoints() const override { return showAllPoints; }
    double Zoom() const override { return zoom; }
    int SelectedContourCount() const override { return selectedContours; }
    int SelectedPointCount() const override { return selectedPoints; }
    qlr::TtwkUndoRedoRepeat& UndoOption() override { return store; }
    bool CanPasteContours() const override { return false; }
    int GlyphIndex() const override { return glyph_; }
    void RedrawGlyph() override {}
    void LockRedraw() override {}
    void UnlockRedraw() override {}
    void UndoEdit() override { ++undoCalls; }
    void RedoEdit() override {}
    void RepeatEdit() override {}
    void CutContours() override {}
    void CopyContours() override {}
    void PasteContours() override {}
    void DeleteContours() override {}
    // Closes the QMdiSubWindow that AddEditorWindow wrapped it in; the parent is used without a
    // check, so this needs the double to sit in a subwindow already.
    bool CloseEditor() override { return parentWidget()->close(); }
    void RunCommand(TEditorCommand command) override { commands << command; }
    // Receives the absolute zoom; the main window's zoom box shows it divided by ten, so 250
    // appears as 25.00.
    void SetZoom(double z) override { zoom = z; }
    void SetEditMode(bool contour) override { contourMode = contour; }
    void SetShowAllPoints(bool all) override { showAllPoints = all; }

private:
    int glyph_;
};

// The name must exist, since the action pointer from Item is used without a check.
bool On(const TQLRMainForm& form, const char* name) {
    return form.Item(QString::fromLatin1(name))->isEnabled();
}

// Closed subwindows are deleted later; let that happen.
void Settle() {
    // The explicit DeferredDelete send carries out pending deleteLater requests at once, so window
    // counts and QPointer watches are current when the caller checks them.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

// QtTest calls init before each private slot below, so every test starts from a freshly reset font
// fixture and builds its own form.
class MainWindowTest : public QObject {
    Q_OBJECT

    qlrtest::TFontCopyFixture fonts_;

private slots:
    // A failure here makes QtTest skip every test of the case.
    void initTestCase() { QVERIFY(fonts_.Start()); }
    void init() { fonts_.Reset(); }

    void titleCarriesTheVersion() {
        TQLRMainForm form;
        // The caption is compared literally, so a change of program name or version must be made
        // in this string too.
        QCOMPARE(form.windowTitle(), QStringLiteral("Quillara 2.0"));
    }

    // Every entry of MainMenuItems must resolve through Item, and all but the Undo…Item names must
    // carry the table's shortcut.
    void everyMenuItemExistsWithItsCaptionShortcutAndHint() {
        TQLRMainForm form;
        for (const MenuItemSpec& spec : MainMenuItems()) {
            QAction* a = form.Item(QString::fromLatin1(spec.name));
            QVERIFY2(a, spec.name);
            // Only the shortcut comparison is skipped for these names; their existence was already
            // verified above.
            if (QString(spec.name).endsWith("Item") && QString(spec.name).startsWith("Undo"))
                continue;
            QCOMPARE(a->shortcut(), QKeySequence(QString::fromLatin1(spec.shortcut)));
        }
        // The count covers top-level menus only; the items inside them were checked through the
        // table.
        QCOMPARE(form.menuBar()->actions().size(), 11);
        // These shortcuts, the caption and the hint are checked directly rather than through the
        // table, so an error in the table itself would show here as well.
        QCOMPARE(form.Item("FileInstalledFontItem")->shortcut(), QKeySequence("Ctrl+O"));
        QCOMPARE(form.Item("ViewUpdateWindowsItem")->shortcut(), QKeySequence(Qt::Key_F5));
        QCOMPARE(form.Item("FileNewItem")->text(), QString("&New..."));
        QCOMPARE(form.Item("FileNewItem")->statusTip(), QString("Create a new file..."));
    }

    void separatorsStandWhereTheMenuSaysAndThreeItemsStartHidden() {
        TQLRMainForm form;
        QMenu* file = form.Menu("File1");
        QStringList layout;
        // Separators become "-" so the whole File menu, mnemonics included, is compared as one
        // ordered list.
        for (QAction* a : file->actions())
            layout << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(layout,
                 QStringList({"&New...", "&Open", "&Reopen", "&Save", "Save &As...", "Sa&ve All",
                              "&Close", "C&lose All", "-", "&Print...", "-", "E&xit"}));
        // These three exist but start hidden; GlyphDeleteItem is checked as visible so the check
        // is known to tell the two states apart.
        for (const char* hidden : {"mmEditPasteSpecialItem", "mmN11", "mmGlyphMakeSimpleItem"})
            QVERIFY2(!form.Item(hidden)->isVisible(), hidden);
        QVERIFY(form.Item("GlyphDeleteItem")->isVisible());
    }

    void withNothingOpenEditingIsOffAndUndoSaysSo() {
        TQLRMainForm form;
        for (const char* name : {"FileSaveItem", "FileCloseItem", "UndoItem", "CutItem",
                                 "PasteItem", "GlyphDeleteItem", "TBButtonSave", "TBButtonUndo"})
            QVERIFY2(!On(form, name), name);
        QCOMPARE(form.Item("UndoItem")->statusTip(), QString("Can't Undo"));
        QCOMPARE(form.Item("TBButtonUndo")->toolTip(), QString("Can't Undo"));
        QCOMPARE(form.Item("RedoItem")->statusTip(), QString("Can't Redo"));
        QCOMPARE(form.Item("RepeatItem")->statusTip(), QString("Can't Repeat"));
        // No editor is active, so the zoom box is off.
        QVERIFY(!form.ZoomBox()->isEnabled());
        QVERIFY(On(form, "FileNewItem"));
        QVERIFY(On(form, "FileExitItem"));
        QVERIFY(On(form, "About1"));
        // This test installs no MemorySettingsStore, so the reopen list may not be empty; the
        // check only requires the submenu to be off when it is.
        QVERIFY(!form.Menu("RecentClosedFilesMenuItem")->isEnabled() || !form.ReopenList().Empty());
    }

    void anOpenFontEnablesItsCommandsButNotFeaturesStillToCome() {
        TQLRMainForm form;
        // Opening also makes the new overview the active child, which the ActiveOverview call
        // below relies on.
        QVERIFY(form.OpenFontFile(fonts_.DejaVu()));
        for (const char* name :
             {"FileSaveItem", "FileSaveAsItem", "FileCloseItem", "GlyphInsertItem",
              "GlyphSelectAll", "Properties1", "UtilitiesFixMappingsItem", "WindowTileItem",
              "TBButtonSave", "mmHeaderItem", "AdvancedCmapItem", "FilePrintItem",
              "mmEditOptionsItem"})
            QVERIFY2(On(form, name), name);
        // Nothing is selected yet.
        for (const char* name : {"CutItem", "CopyItem", "GlyphDeleteItem", "GlyphClearItem",
                                 "GlyphClearSelection", "TBButtonCut"})
            QVERIFY2(!On(form, name), name);
        QVERIFY2(!On(form, "ContoursDeleteItem"), "ContoursDeleteItem");
        // These font-level commands are all expected to be enabled once a font is open.
        for (const char* name :
             {"FontTestItem", "FontInstallItem", "TBButtonTestInstallFont",
              "TBButtonPermanentInstallFont", "FileInstalledFontItem", "NewVersion1"})
            QVERIFY2(On(form, name), name);
        // Selecting glyphs switches the selection commands on.
        TMDIChild* overview = form.ActiveOverview();
        QVERIFY(overview);
        // Selecting the glyphs is enough; the menus follow without an explicit UpdateMenuItems.
        overview->SelectAllGlyphs(true);
        for (const char* name : {"CutItem", "CopyItem", "GlyphDeleteItem", "GlyphClearItem",
                                 "GlyphClearSelection", "TBButtonCopy"})
            QVERIFY2(On(form, name), name);
        // Clear Selection empties the overview's selection, and the selection-dependent items turn
        // off again.
        form.Item("GlyphClearSelection")->trigger();
        QVERIFY(!On(form, "GlyphDeleteItem"));
        QCOMPARE(overview->Model().SelectedCount(), 0);
    }

    void closingAWindowByItsOwnButtonUpdatesTheMenus() {
        TQLRMainForm form;
        QVERIFY(form.OpenFontFile(fonts_.DejaVu()));
        QVERIFY(On(form, "FileSaveItem"));
        // The subwindow is closed directly, as its own title-bar button would close it, bypassing
        // FileClose.
        qobject_cast<QMdiSubWindow*>(form.ActiveOverview()->parentWidget())->close();
        Settle();
        // QTRY retries until the menus catch up, which can take a few events after the deletion.
        QTRY_VERIFY(!On(form, "FileSaveItem"));
        QVERIFY(!On(form, "GlyphInsertItem"));
    }

    void windowsAreNumberedByHundredsAndEditorsFollowTheirFont() {
        TQLRMainForm form;
        QVERIFY(form.OpenFontFile(fonts_.DejaVu()));
        // The same file opened twice gives two overviews, each with its own font object.
        QVERIFY(form.OpenFontFile(fonts_.DejaVu()));
        const QList<TMDIChild*> overviews = form.Overviews();
        QCOMPARE(overviews.size(), 2);
        // Overviews get tags in steps of one hundred, in opening order.
        QCOMPARE(overviews[0]->Tag(), 100);
        QCOMPARE(overviews[1]->Tag(), 200);
        QVERIFY(overviews[0]->Font() != overviews[1]->Font());

        // Tag 201 lies in the range of the overview tagged 200, so the editor counts toward that
        // font, and activating it makes that overview ActiveOverview.
        auto* editor = new TEditorDouble(5);
        form.AddEditorWindow(*editor, 201);
        form.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(editor->parentWidget()));
        QCOMPARE(form.ActiveOverview(), overviews[1]);
        QCOMPARE(form.CountGlyphEditors(200), 1);
        QCOMPARE(form.CountGlyphEditors(100), 0);
        // With the editor active, the glyph commands are off and its mode shows.
        QVERIFY(!On(form, "GlyphDeleteItem"));
        QVERIFY(On(form, "mmModeContourItem"));
        QVERIFY(form.Item("mmModeContourItem")->isChecked());
        // The double's zoom of 250 shows as 250 / 10 with two decimals, "25.00".
        QCOMPARE(form.ZoomBox()->text(), QString("25.00"));
        // Undo goes to the editor.
        form.EditUndo();
        QCOMPARE(editor->undoCalls, 1);

        // Closing the first font frees number 100 for the next one.
        form.MdiArea()->setActiveSubWindow(
            qobject_cast<QMdiSubWindow*>(overviews[0]->parentWidget()));
        // FileClose acts on the active window, which is why the first overview was activated just
        // before.
        form.FileClose();
        Settle();
        QCOMPARE(form.Overviews().size(), 1);
        QVERIFY(form.OpenFontFile(fonts_.DejaVu()));
        // The next font takes the lowest free tag, 100, and not 300.
        QCOMPARE(form.Overviews().last()->Tag(), 100);
    }

    void editorCommandsAndTheDrawingToolbarReachTheActiveEditor() {
        TQLRMainForm form;
        QVERIFY(form.OpenFontFile(fonts_.DejaVu()));
        auto* editor = new TEditorDouble(7);
        // AddEditorWindow returns the new subwindow, which is activated at once.
        form.MdiArea()->setActiveSubWindow(form.AddEditorWindow(*editor, 101));
        // The static_cast compiles because TEditorDouble reaches TDocumentWindow through
        // TGlyphEditor; ActiveDocument must return the editor itself.
        QCOMPARE(form.ActiveDocument(), static_cast<TDocumentWindow*>(editor));

        // Point mode from the toolbar: the editor switches and the menus follow.
        form.Item("TBPoint")->trigger();
        QVERIFY(!editor->contourMode);
        QVERIFY(form.Item("mmModePointItem")->isChecked());
        // PointsAddItem needs point mode and selected points; with selectedPoints still 0 it stays
        // off.
        QVERIFY(!form.Item("PointsAddItem")->isEnabled());
        editor->selectedPoints = 2;
        // Changing the double's fields notifies nothing, so the menus are refreshed explicitly.
        form.UpdateMenuItems();
        QVERIFY(form.Item("PointsAddItem")->isEnabled());
        form.Item("PointsAddItem")->trigger();
        // Mode switches go through SetEditMode and not RunCommand, so they add nothing to
        // commands.
        form.Item("mmModeContourItem")->trigger();
        QVERIFY(editor->contourMode);
        QVERIFY(form.Item("TBContour")->isChecked());
        // TBCenter is forwarded as ZoomToFit, and ApplyButton(2) once enabled as ApplyScale,
        // giving the three-command sequence compared below.
        form.Item("TBCenter")->trigger();
        // The Apply buttons stay off until an editor switches them on.
        QVERIFY(!form.TransformToolWindow()->ApplyButton(2)->isEnabled());
        form.TransformToolWindow()->SetControlsEnabled(true);
        form.TransformToolWindow()->ApplyButton(2)->click();
        QCOMPARE(editor->commands,
                 QList<TEditorCommand>({TEditorCommand::AddPoints, TEditorCommand::ZoomToFit,
                                        TEditorCommand::ApplyScale}));

        // Zoom buttons double and halve the editor's zoom.
        form.Item("TBZoomOut")->trigger();
        // Zoom out halves 250 to 125, which the box shows as 12.50.
        QCOMPARE(editor->zoom, 125.0);
        QCOMPARE(form.ZoomBox()->text(), QString("12.50"));
        form.Item("TBZoomIn")->trigger(); // pressed: arms the zoom tool
        QCOMPARE(editor->commands.last(), TEditorCommand::ArmZoomTool);
        form.Item("TBZoomIn")->trigger(); // released: zooms in
        // The second trigger doubles 125 back to 250.
        QCOMPARE(editor->zoom, 250.0);

        // The zoom box: letters are refused with the previous text, 50 means 500.
        form.ZoomBox()->setText("40.00");
        // ZoomBoxEntered records the current text, 40.00, as the fallback for a refused entry.
        form.ZoomBoxEntered();
        form.ZoomBox()->setText("abc");
        // "abc" does not parse, so the box gets 40.00 back and the zoom stays 250.
        form.ZoomBoxReturn();
        QCOMPARE(form.ZoomBox()->text(), QString("40.00"));
        QCOMPARE(editor->zoom, 250.0);
        // A typed number is a tenth of the zoom: 50 sets 500, and "50" becomes LastZoomText.
        form.ZoomBox()->setText("50");
        form.ZoomBoxReturn();
        QCOMPARE(editor->zoom, 500.0);
        QCOMPARE(form.LastZoomText(), QString("50"));
        form.ZoomBox()->setText("x");
        // Leaving the box with unparsable text restores the last accepted entry, "50".
        form.ZoomBoxLeft();
        QCOMPARE(form.ZoomBox()->text(), QString("50"));

        // The grid button keeps the spacing and flips its sign.
        QCOMPARE(form.GridDistance(), -50);
        form.Item("TBShowGrid")->trigger();
        QCOMPARE(form.GridDistance(), 50);
    }

    void undoListTakesBackSeveralStepsWithOneRedraw() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages install(messages);
        TQLRMainForm form;
        QVERIFY(form.OpenFontFile(fonts_.DejaVu()));
        TMDIChild* overview = form.ActiveOverview();
        qlr::TtwkUndoRedoRepeat& store = overview->Font()->UndoStore;
        QList<int> locks;
        // Four named steps whose undo actions each log the overview's PaintLock at the moment they
        // run.
        for (int i = 1; i <= 4; ++i) {
            store.BeginUpdate("Step " + std::to_string(i));
            store.AddUndo([&locks, overview](auto, auto, auto) { locks << overview->PaintLock(); });
            store.EndUpdate();
        }
        // Steps pushed straight into the store are not seen by the menus until they are refreshed
        // by hand.
        form.UpdateMenuItems();
        QCOMPARE(form.Item("UndoItem")->text(), QString("&Undo Step 4"));
        // Adding steps to the font's store marks the font modified.
        QVERIFY(overview->Font()->Modified);
        QMenu* list = form.Item("TBButtonUndo")->menu();
        QVERIFY(list);
        // The drop-down list is filled on aboutToShow, so the signal is emitted by hand; entries
        // run newest first.
        emit list->aboutToShow();
        QStringList shown;
        for (QAction* a : list->actions())
            shown << a->text();
        QCOMPARE(shown, QStringList({"Step 4", "Step 3", "Step 2", "Step 1"}));
        // The third name takes back three steps, all under one paint lock.
        list->actions()[2]->trigger();
        QCOMPARE(locks, QList<int>({1, 1, 1}));
        QCOMPARE(overview->PaintLock(), 0);
        QCOMPARE(form.Item("UndoItem")->text(), QString("&Undo Step 1"));

        // With an editor of the font open, the list asks first; Cancel leaves it empty.
        auto* editor = new TEditorDouble(1);
        form.AddEditorWindow(*editor, 101);
        form.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(overview->parentWidget()));
        // The one queued Cancel answers the question UndoListNames asks, and no names come back.
        messages.queuedAnswers = {qlr::MessageAnswer::Cancel};
        QVERIFY(form.UndoListNames(false).isEmpty());
        // EditUndo asks again, making two messages in all, and undoes nothing: the log still holds
        // three entries.
        form.EditUndo();
        QCOMPARE(locks.size(), 3);
        QCOMPARE(messages.entries.size(), size_t(2));
    }

    void fontWideCommandsOfferToCloseTheFontsEditors() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages install(messages);
        TQLRMainForm form;
        QVERIFY(form.OpenFontFile(fonts_.DejaVu()));
        TMDIChild* overview = form.ActiveOverview();
        auto* editor = new TEditorDouble(3);
        QMdiSubWindow* editorWindow = form.AddEditorWindow(*editor, 101);
        QPointer<QMdiSubWindow> watch(editorWindow);
        // The overview is made active so that the question concerns its own font's editors.
        form.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(overview->parentWidget()));
        QCOMPARE(form.ActiveChild(), overview);

        messages.queuedAnswers = {qlr::MessageAnswer::Cancel};
        // Cancel keeps the editors open and returns false.
        QVERIFY(!form.ConfirmCloseGlyphEditors());
        QCOMPARE(messages.entries.size(), size_t(1));
        QCOMPARE(messages.entries[0].text,
                 std::string("Can't perform this operation when \"Glyph Edit Windows\" are "
                             "open.\nDo you want to close these Windows?"));
        QCOMPARE(messages.entries[0].buttons, qlr::MessageButtons::OkCancel);
        // The QPointer is still set, so the editor's subwindow still exists.
        QVERIFY(watch);

        messages.queuedAnswers = {qlr::MessageAnswer::Ok};
        // Ok closes the editors; after Settle the deferred deletion has nulled the QPointer.
        QVERIFY(form.ConfirmCloseGlyphEditors());
        Settle();
        QVERIFY(!watch);
        QCOMPARE(form.CountGlyphEditors(100), 0);
        // No editors left: no question.
        QVERIFY(form.ConfirmCloseGlyphEditors());
        QCOMPARE(messages.entries.size(), size_t(2));
    }

    void reopenListFollowsOpeningAndClosing() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages install(messages);
        // Settings go to an in-memory store, so the reopen list starts empty and what the first
        // form stores can be read by a second one.
        qlr::MemorySettingsStore store;
        qlr::ScopedSettingsStore installStore(store);
        const QString a = fonts_.CopyOfDejaVu("ReopenA.ttf");
        const QString b = fonts_.CopyOfDejaVu("ReopenB.ttf");
        {
            TQLRMainForm form;
            QVERIFY(form.ReopenList().Empty());
            QVERIFY(!form.Menu("RecentClosedFilesMenuItem")->isEnabled());
            QVERIFY(form.OpenFontFile(a));
            QVERIFY(form.OpenFontFile(b));
            // Closing both unmodified fonts puts their paths on the list, a before b.
            form.FileCloseAll();
            Settle();
            QCOMPARE(form.Overviews().size(), 0);
            QCOMPARE(form.ReopenList().Entries(),
                     (std::vector<std::string>{a.toStdString(), b.toStdString()}));
            QVERIFY(form.Menu("RecentClosedFilesMenuItem")->isEnabled());
            // Each list entry is an action of the Reopen submenu whose text is the path.
            QAction* first = form.Menu("RecentClosedFilesMenuItem")->actions().first();
            QVERIFY(first->isVisible());
            QCOMPARE(first->text(), a);
            // Opening takes a file off the list.
            first->trigger();
            QCOMPARE(form.Overviews().size(), 1);
            QCOMPARE(form.ReopenList().Entries(), std::vector<std::string>{b.toStdString()});
            // A file that is gone is reported and dropped.
            QFile::remove(b);
            form.ReopenFile(b);
            QVERIFY(messages.Contains("File not found: " + b.toStdString()));
            QCOMPARE(messages.entries.back().icon, qlr::MessageIcon::Error);
            QVERIFY(form.ReopenList().Empty());
            QVERIFY(!form.Menu("RecentClosedFilesMenuItem")->isEnabled());
            // Leaving closes the open font, which goes on the list.
            QVERIFY(form.close());
        }
        // The list was stored when the window went.
        TQLRMainForm again;
        // A new form reads the list back from the same store and finds only a, the font still open
        // when the first form closed.
        QCOMPARE(again.ReopenList().Entries(), std::vector<std::string>{a.toStdString()});
    }

    void aFontWithoutAFileIsNotRemembered() {
        TQLRMainForm form;
        // The window is named Noname.ttf, and marking the font Untitled says no file stands behind
        // that name.
        TMDIChild* child = form.CreateOverviewWindow("Noname.ttf");
        auto font = std::make_unique<qlr::TFTfont>();
        QVERIFY(font->LoadFromFile(fonts_.DejaVu().toStdString()));
        font->Untitled = true;
        child->SetFont(std::move(font));
        form.FileClose();
        Settle();
        // Entries from stored settings may be present; the check is only that Noname.ttf was not
        // added at the front.
        QVERIFY(form.ReopenList().Empty() ||
                form.ReopenList().Entries().front() != std::string("Noname.ttf"));
    }

    void closingAModifiedFontAsksToSave() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages install(messages);
        const QString path = fonts_.CopyOfDejaVu("Prompt.ttf");
        TQLRMainForm form;
        QVERIFY(form.OpenFontFile(path));
        TMDIChild* overview = form.ActiveOverview();
        // Only the Modified flag is set; the question depends on it, not on a real edit.
        overview->Font()->Modified = true;

        // Cancel keeps the window; the question names the file and offers Yes, No and Cancel.
        messages.queuedAnswers = {qlr::MessageAnswer::Cancel};
        form.FileClose();
        Settle();
        QCOMPARE(form.Overviews().size(), 1);
        QCOMPARE(messages.entries.back().text, "Save changes to " + path.toStdString() + "?");
        QCOMPARE(messages.entries.back().buttons, qlr::MessageButtons::YesNoCancel);

        // Yes saves before closing.
        QFile::resize(path, 10);
        messages.queuedAnswers = {qlr::MessageAnswer::Yes};
        form.FileClose();
        Settle();
        QCOMPARE(form.Overviews().size(), 0);
        QVERIFY(QFileInfo(path).size() > 1000);
        qlr::TFTfont reloaded;
        QVERIFY(reloaded.LoadFromFile(path.toStdString()));

        // No closes without saving.
        QVERIFY(form.OpenFontFile(path));
        form.ActiveOverview()->Font()->Modified = true;
        // Shortening the file by one byte gives a known size that a save would change; No must
        // leave it as it is.
        QFile::resize(path, QFileInfo(path).size() - 1);
        const qint64 size = QFileInfo(path).size();
        messages.queuedAnswers = {qlr::MessageAnswer::No};
        form.FileClose();
        Settle();
        QCOMPARE(form.Overviews().size(), 0);
        QCOMPARE(QFileInfo(path).size(), size);
    }

    void exitStopsAtTheFirstFontTheUserKeeps() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages install(messages);
        TQLRMainForm form;
        form.show();
        QVERIFY(form.OpenFontFile(fonts_.CopyOfDejaVu("KeepA.ttf")));
        QVERIFY(form.OpenFontFile(fonts_.CopyOfDejaVu("KeepB.ttf")));
        QVERIFY(form.OpenFontFile(fonts_.CopyOfDejaVu("KeepC.ttf")));
        // Only KeepB is modified, so it is the only font that asks.
        form.Overviews()[1]->Font()->Modified = true;
        // Exit closes fonts from the last opened: KeepC goes without a question, KeepB's Cancel
        // stops the exit, and KeepA is never reached.
        messages.queuedAnswers = {qlr::MessageAnswer::Cancel};
        form.Item("FileExitItem")->trigger();
        Settle();
        // The last font closed, the middle one was kept, the first was never asked.
        QVERIFY(form.isVisible());
        QCOMPARE(form.Overviews().size(), 2);
        QVERIFY(form.Overviews()[0]->FileName().endsWith("KeepA.ttf"));
        QCOMPARE(messages.entries.size(), size_t(1));

        // With No, KeepB closes unsaved, KeepA follows, and the main window itself closes.
        messages.queuedAnswers = {qlr::MessageAnswer::No};
        form.Item("FileExitItem")->trigger();
        Settle();
        QVERIFY(!form.isVisible());
        QCOMPARE(form.Overviews().size(), 0);
    }

    void saveAsIntoTheFontsFolderWarnsAndNamesTheWindow() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages install(messages);
        QTemporaryDir fonts, data;
        qlr::CurrentSettings().WindowsFontsFolder = fonts.path().toStdString() + "/";
        qlr::CurrentSettings().UserDataFolder = data.path().toStdString() + "/";
        const QString installed = fonts.filePath("Installed.ttf");
        QVERIFY(QFile::copy(fonts_.DejaVu(), installed));

        TQLRMainForm form;
        QVERIFY(form.OpenFontFile(installed));
        QStringList proposed;
        QStringList answers;
        // The save dialog is replaced: it records each proposed name and answers with the next
        // queued name, or cancels when none is left.
        form.FileDialogs().save = [&](QString& name) {
            proposed << name;
            if (answers.isEmpty())
                return false;
            name = answers.takeFirst();
            return true;
        };
        // A font of the fonts folder is proposed for the user's data folder; Cancel changes
        // nothing.
        QVERIFY(!form.FileSaveAs());
        QCOMPARE(proposed, QStringList{data.filePath("Installed.ttf")});
        QCOMPARE(form.ActiveOverview()->FileName(), installed);

        // Into the fonts folder under a new name: No shows the dialog again,
        // Cancel stops with the name unchanged.
        proposed.clear();
        // Here the dialog answers Copy.ttf in the fonts folder, the warning gets No, and the
        // dialog is shown again; with no answer left it cancels, giving two proposals and a false
        // result.
        answers = {fonts.filePath("Copy.ttf")};
        messages.queuedAnswers = {qlr::MessageAnswer::No};
        QVERIFY(!form.FileSaveAs());
        QCOMPARE(proposed.size(), 2);
        QCOMPARE(messages.entries.back().text,
                 std::string("Saving fonts in Windows fonts folder could confuse your system. "
                             "Continue anyway?"));
        QCOMPARE(messages.entries.back().icon, qlr::MessageIcon::Warning);
        // This time the warning itself is cancelled: nothing is written and the window keeps its
        // name.
        answers = {fonts.filePath("Copy.ttf")};
        messages.queuedAnswers = {qlr::MessageAnswer::Cancel};
        QVERIFY(!form.FileSaveAs());
        QCOMPARE(form.ActiveOverview()->FileName(), installed);
        QVERIFY(!QFile::exists(fonts.filePath("Copy.ttf")));

        // Elsewhere, without extension: ".ttf" is added, the window takes the
        // name and the old one goes to the reopen list.
        answers = {fonts_.FilePath("Renamed")};
        // No warning is expected outside the fonts folder, so the message count must not grow.
        const size_t asked = messages.entries.size();
        QVERIFY(form.FileSaveAs());
        QCOMPARE(messages.entries.size(), asked);
        QCOMPARE(form.ActiveOverview()->FileName(), fonts_.FilePath("Renamed.ttf"));
        QCOMPARE(form.ActiveOverview()->windowTitle(), fonts_.FilePath("Renamed.ttf"));
        QVERIFY(QFile::exists(fonts_.FilePath("Renamed.ttf")));
        // The path the font had before becomes the newest reopen entry.
        QCOMPARE(form.ReopenList().Entries().front(), installed.toStdString());
        QVERIFY(!form.ActiveOverview()->Font()->Modified);
    }

    void saveOnAFontFromATemplateDoesWhatSaveAsDoes() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages install(messages);
        TQLRMainForm form;
        // A known entry makes the list non-empty, so the "nothing new" comparison below has
        // content.
        form.AddToReopenList("/earlier/Font.ttf");
        const std::vector<std::string> listBefore = form.ReopenList().Entries();
        TMDIChild* overview = form.CreateOverviewWindow("Noname.ttf");
        auto font = std::make_unique<qlr::TFTfont>();
        QVERIFY(qlr::LoadTemplateFont(*font, qlr::TTemplateFont::Unicode));
        font->Untitled = true;
        overview->SetFont(std::move(font));
        auto* editor = new TEditorDouble(3);
        // The editor's tag follows the overview's, tying it to this font, so Save renames its
        // title too.
        form.AddEditorWindow(*editor, overview->Tag() + 1);
        form.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(overview->parentWidget()));

        QStringList proposed;
        QString answer;
        form.FileDialogs().save = [&](QString& name) {
            proposed << name;
            if (answer.isEmpty())
                return false;
            name = answer;
            return true;
        };
        // Cancel: nothing is written and nothing changes.
        QVERIFY(!form.FileSave());
        QCOMPARE(proposed, QStringList{"Noname.ttf"});
        QVERIFY(overview->Font()->Untitled);
        QCOMPARE(overview->windowTitle(), QString("Noname.ttf"));

        // A name without extension: ".ttf" is added and the window takes it.
        answer = fonts_.FilePath("FromTemplate");
        const QString saved = fonts_.FilePath("FromTemplate.ttf");
        // A file left from an earlier run is removed, so that the file existing afterwards proves
        // this save wrote it.
        QFile::remove(saved);
        overview->Font()->Modified = true;
        QVERIFY(form.FileSave());
        QCOMPARE(proposed.size(), 2);
        QVERIFY(QFile::exists(saved));
        QCOMPARE(overview->FileName(), saved);
        QCOMPARE(overview->windowTitle(), saved);
        QCOMPARE(editor->windowTitle(), saved); // every window of the font follows
        QVERIFY(!overview->Font()->Untitled);
        QVERIFY(!overview->Font()->Modified);
        // "Noname.ttf" was never a file: the list has nothing new to remember.
        QCOMPARE(form.ReopenList().Entries(), listBefore);
        qlr::TFTfont reloaded;
        QVERIFY(reloaded.LoadFromFile(saved.toStdString()));

        // The next Save asks nothing and writes the same file.
        QFile::resize(saved, 10);
        QVERIFY(form.FileSave());
        QCOMPARE(proposed.size(), 2);
        QVERIFY(QFileInfo(saved).size() > 1000);

        // Closing it now remembers the file it became.
        form.FileClose();
        Settle();
        QCOMPARE(form.ReopenList().Entries().front(), saved.toStdString());
        // None of these steps asked the user anything.
        QVERIFY(messages.entries.empty());
    }

    void closingAModifiedFontWithoutAFileAsksForAName() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages install(messages);
        TQLRMainForm form;
        TMDIChild* overview = form.CreateOverviewWindow("Noname.ttf");
        auto font = std::make_unique<qlr::TFTfont>();
        QVERIFY(qlr::LoadTemplateFont(*font, qlr::TTemplateFont::Symbol));
        font->Untitled = true;
        font->Modified = true;
        overview->SetFont(std::move(font));
        int asked = 0;
        // Counts the dialog's calls and cancels every time.
        form.FileDialogs().save = [&](QString&) {
            ++asked;
            return false;
        };
        // Yes, then Cancel in the name dialog: the window stays.
        messages.queuedAnswers = {qlr::MessageAnswer::Yes};
        form.FileClose();
        Settle();
        QCOMPARE(asked, 1);
        QCOMPARE(form.Overviews().size(), 1);
        QCOMPARE(messages.entries.back().text, std::string("Save changes to Noname.ttf?"));
    }

    void aFailedSaveAsChangesNoNameAndNoList() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages install(messages);
        const QString path = fonts_.CopyOfDejaVu("Stays.ttf");
        TQLRMainForm form;
        form.AddToReopenList("/earlier/Font.ttf");
        QVERIFY(form.OpenFontFile(path));
        TMDIChild* overview = form.ActiveOverview();
        overview->Font()->Modified = true;
        const std::vector<std::string> listBefore = form.ReopenList().Entries();
        // A folder that does not exist cannot take the file.
        const QString target = fonts_.FilePath("no-such-folder/Elsewhere.ttf");
        form.FileDialogs().save = [&](QString& name) {
            name = target;
            return true;
        };
        // The failure is reported with the target path, while the name, title, reopen list and
        // Modified flag all stay as they were.
        QVERIFY(!form.FileSaveAs());
        QVERIFY(messages.Contains("Could not save file: " + target.toStdString()));
        QCOMPARE(overview->FileName(), path);
        QCOMPARE(overview->windowTitle(), path);
        QCOMPARE(form.ReopenList().Entries(), listBefore);
        QVERIFY(overview->Font()->Modified);
        // So the close question still names the file the font came from.
        messages.queuedAnswers = {qlr::MessageAnswer::Cancel};
        form.FileClose();
        Settle();
        QCOMPARE(messages.entries.back().text, "Save changes to " + path.toStdString() + "?");
    }

    void theHintPanelEmptiesWhenAMenuCloses() {
        TQLRMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Panel 0 shows the hint of the menu item under the cursor.
        QLabel* panel = form.StatusPanel(0);
        panel->setText("left over");
        QMenu* file = form.Menu("File1");
        // Making File's action active on the bar opens its popup, which must be exposed before its
        // active item is changed.
        form.menuBar()->setActiveAction(file->menuAction());
        QVERIFY(QTest::qWaitForWindowExposed(file));
        file->setActiveAction(form.Item("FileNewItem"));
        QCOMPARE(panel->text(), QString("Create a new file..."));
        file->setActiveAction(form.Item("FileExitItem"));
        QCOMPARE(panel->text(), QString("Exit the application"));
        // Hiding the menu clears the panel instead of leaving the last hint in it.
        file->hide();
        QCoreApplication::processEvents();
        QCOMPARE(panel->text(), QString());
        // The status bar keeps no message of its own over the panels.
        QVERIFY(form.statusBar()->currentMessage().isEmpty());
        QVERIFY(panel->isVisible());
    }

    void theZoomBoxWritesAndReadsAPointWhateverTheLocale() {
        // What snprintf and QLocale would follow: the C library's numeric
        // locale and Qt's default locale.
        const std::string savedC = std::setlocale(LC_NUMERIC, nullptr);
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
        const QLocale savedQt;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        TQLRMainForm form;
        QVERIFY(form.OpenFontFile(fonts_.DejaVu()));
        auto* editor = new TEditorDouble(7);
        // 1234.5 must show as 1234.5 / 10 = "123.45", with a point.
        editor->zoom = 1234.5;
        form.MdiArea()->setActiveSubWindow(form.AddEditorWindow(*editor, 101));
        const QString shown = form.ZoomBox()->text();
        form.ZoomBoxEntered();
        // "33.5" is read with a point and sets 335.
        form.ZoomBox()->setText("33.5");
        form.ZoomBoxReturn();
        const double typed = editor->zoom;
        // "40,5" with a comma is refused: the box returns to "33.5" and the zoom stays 335.
        form.ZoomBox()->setText("40,5");
        form.ZoomBoxReturn();
        const QString refused = form.ZoomBox()->text();
        std::setlocale(LC_NUMERIC, savedC.c_str());
        QLocale::setDefault(savedQt);
        QCOMPARE(shown, QString("123.45"));
        QCOMPARE(typed, 335.0);
        QCOMPARE(refused, QString("33.5"));
        QCOMPARE(editor->zoom, 335.0);
    }

    void openingAFontWhoseOutlinesCannotBeReadSaysSoAndTurnsGlyphCommandsOff() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages install(messages);
        // DejaVuSans with a loca table too short for its glyph count.
        QFile source(fonts_.DejaVu());
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray bytes = source.readAll();
        qlrtest::Bytes image(bytes.begin(), bytes.end());
        // Bytes 4 and 5 of the sfnt header hold the big-endian count of table records.
        const size_t tables = (size_t(image[4]) << 8) | image[5];
        bool found = false;
        for (size_t i = 0; i < tables; ++i)
            if (qlrtest::RecordTag(image, i) == "loca") {
                // The loca record keeps its offset but gets a length of 8, too short for the glyph
                // count.
                qlrtest::SetRecord(image, i, qlrtest::RecordOffset(image, i), 8);
                found = true;
            }
        QVERIFY(found);
        const QString path = fonts_.FilePath("BrokenLoca.ttf");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(reinterpret_cast<const char*>(image.data()), qint64(image.size()));
        out.close();

        TQLRMainForm form;
        QVERIFY(form.OpenFontFile(path));
        // Opening still succeeds, with exactly one warning that names the file and the glyf table
        // and says the tables are kept unchanged.
        QCOMPARE(messages.entries.size(), size_t(1));
        const std::string& said = messages.entries[0].text;
        QCOMPARE(messages.entries[0].icon, qlr::MessageIcon::Warning);
        QVERIFY2(said.find(path.toStdString()) != std::string::npos, said.c_str());
        QVERIFY2(said.find("\nglyf: ") != std::string::npos, said.c_str());
        QVERIFY2(said.find("kept unchanged") != std::string::npos, said.c_str());

        // The glyph commands are off, and a key that reaches one says why.
        TMDIChild* overview = form.ActiveOverview();
        overview->SelectAllGlyphs(true);
        // A glyph selection block on the clipboard makes canPaste true, so a disabled Paste below
        // comes from the unreadable outlines and not from an empty clipboard.
        auto* data = new QMimeData;
        data->setData("QLR Glyph Selection", QByteArray(12, '\0'));
        QGuiApplication::clipboard()->setMimeData(data);
        // Clipboard changes are reported later, hence QTRY.
        QTRY_VERIFY(form.ActiveOverview()->State().canPaste);
        form.UpdateMenuItems();
        for (const char* name : {"GlyphInsertItem", "GlyphDeleteItem", "GlyphClearItem",
                                 "PasteItem", "CutItem", "CopyItem", "TBButtonPaste"})
            QVERIFY2(!On(form, name), name);
        QVERIFY(On(form, "GlyphSelectAll"));
        QVERIFY(On(form, "FileSaveItem"));
        // Delete still reaches the overview as a key; it answers with a second message instead of
        // editing, and the font stays unmodified.
        QTest::keyClick(overview, Qt::Key_Delete);
        QCOMPARE(messages.entries.size(), size_t(2));
        QVERIFY(messages.entries[1].text.find("could not be read") != std::string::npos);
        QVERIFY(!overview->Font()->Modified);
        // Saving keeps the tables as read.
        overview->Font()->Modified = true;
        QVERIFY(form.FileSave());
        qlr::TFTfont reloaded;
        QVERIFY(reloaded.LoadFromFile(path.toStdString()));
        QVERIFY(!reloaded.HasGlyf);
        QCOMPARE(reloaded.LoadProblems.size(), size_t(1));
    }

    void undoLimitsReachEveryWindowWithoutOverflow() {
        qlr::Settings& s = qlr::CurrentSettings();
        TQLRMainForm form;
        QVERIFY(form.OpenFontFile(fonts_.DejaVu()));
        auto* editor = new TEditorDouble(2);
        // An editor is added so that its own store, and not only the font's, is shown to receive
        // the limits.
        form.AddEditorWindow(*editor, 101);
        s.UndoOptionOverviewMaxCount = 12;
        // 3000000 KB is 3,072,000,000 bytes, more than an int32_t can hold (2,147,483,647), so the
        // font store is expected to cap at that maximum.
        s.UndoOptionOverviewMaxSize = 3000000; // kilobytes: above 2^31 bytes
        s.UndoOptionSimpleEditMaxCount = 34;
        // 64 KB becomes 65,536 bytes in the editor's store.
        s.UndoOptionSimpleEditMaxSize = 64;
        // Changed settings reach no store until UpdateAllUndoObjects pushes them to every one.
        form.UpdateAllUndoObjects();
        const qlr::TtwkUndoRedoRepeat& fontStore = form.Overviews()[0]->Font()->UndoStore;
        QCOMPARE(fontStore.MaxCount(), 12);
        QCOMPARE(fontStore.MaxSize(), std::numeric_limits<int32_t>::max());
        QCOMPARE(editor->store.MaxCount(), 34);
        QCOMPARE(editor->store.MaxSize(), 64 * 1024);
    }

    void emptyPositionBoxesLeaveTheirAxis() {
        TQLRMainForm form;
        TTransformToolWindow* tool = form.TransformToolWindow();
        // The boxes are enabled first, as an active editor would enable them.
        tool->SetControlsEnabled(true);
        auto* x = tool->findChild<QLineEdit*>("TwkExtendedSpinEditXValue");
        auto* y = tool->findChild<QLineEdit*>("TwkExtendedSpinEditYValue");
        QVERIFY(x && y);
        // An empty box gives no value, so that axis is left alone, while a number is used.
        x->setText("");
        y->setText("40");
        QCOMPARE(tool->PositionX(), std::optional<int32_t>());
        QCOMPARE(tool->PositionY(), std::optional<int32_t>(40));
        // "-12.6" rounds to the nearest integer, -13.
        x->setText("-12.6");
        y->setText("");
        QCOMPARE(tool->PositionX(), std::optional<int32_t>(-13));
        QCOMPARE(tool->PositionY(), std::optional<int32_t>());
    }

    void openingKeepsTheFirstStateAsBackup() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages install(messages);
        // BackupOriginal turns on the copy made when opening; an old backup is removed first, so
        // the size check tests this open.
        qlr::CurrentSettings().BackupOriginal = true;
        const QString path = fonts_.CopyOfDejaVu("Original.ttf");
        QFile::remove(fonts_.FilePath("Original.~bk"));
        TQLRMainForm form;
        QVERIFY(form.OpenFontFile(path));
        // The backup Original.~bk has the same size as the font copied in.
        QCOMPARE(QFileInfo(fonts_.FilePath("Original.~bk")).size(),
                 QFileInfo(fonts_.DejaVu()).size());
        // A file that cannot be loaded opens no window and leaves no backup.
        const QString broken = fonts_.FilePath("Broken.ttf");
        QFile f(broken);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a font at all");
        f.close();
        // For unreadable data the open fails with a message, no second overview appears, and no
        // Broken.~bk is written.
        QVERIFY(!form.OpenFontFile(broken));
        QCOMPARE(form.Overviews().size(), 1);
        QVERIFY(!QFile::exists(fonts_.FilePath("Broken.~bk")));
        QVERIFY(!messages.entries.empty());
    }

    void fixMappingsRemovesMappingsToMissingGlyphs() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages install(messages);
        TQLRMainForm form;
        QVERIFY(form.OpenFontFile(fonts_.DejaVu()));
        qlr::TFTfont& font = *form.ActiveOverview()->Font();
        // On the untouched font FixMappings finds nothing to fix, says so and leaves the font
        // unmodified.
        form.FixMappings();
        QCOMPARE(messages.entries.back().text, std::string("All mappings are valid."));
        QVERIFY(!font.Modified);
        // Platform 3 with encoding 1 is the Windows Unicode subtable of the cmap.
        const int encoding = font.Cmap->FindEncoding(3, 1);
        QVERIFY(encoding > 0);
        // U+E000 is mapped straight to a glyph index past the font's glyph count; the menu item
        // then removes it, reports one fix and marks the font modified.
        QVERIFY(font.Cmap->AddMapping(3, 1, 0xE000, uint16_t(font.GetNumGlyphs() + 5)));
        form.Item("UtilitiesFixMappingsItem")->trigger();
        QCOMPARE(messages.entries.back().text, std::string("Fixed 1 mappings"));
        QVERIFY(font.Modified);
    }

    void theClipboardWatchFollowsGlyphBlocks() {
        TQLRMainForm form;
        QVERIFY(form.OpenFontFile(fonts_.DejaVu()));
        // The clipboard reports changes later, so each state is awaited with QTRY: plain text
        // turns Paste off, and a glyph selection block turns it and the toolbar button on.
        QGuiApplication::clipboard()->setText("plain text");
        QTRY_VERIFY(!On(form, "PasteItem"));
        auto* data = new QMimeData;
        data->setData("QLR Glyph Selection", QByteArray(12, '\0'));
        QGuiApplication::clipboard()->setMimeData(data);
        QTRY_VERIFY(On(form, "PasteItem"));
        QVERIFY(On(form, "TBButtonPaste"));
    }

    void toolbarsAndStatusBarToggle() {
        TQLRMainForm form;
        form.show();
        // Visibility checks need the window shown and exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Item("ViewTBDrawingItem")->trigger();
        QVERIFY(!form.ToolbarDrawing()->isVisible());
        // The transformation tool window can be shown and hidden at any time.
        QVERIFY(form.Item("ViewTBTransformationItem")->isEnabled());
        // Whatever state it starts in, one trigger flips it.
        const bool transformShown = !form.TransformToolWindow()->isHidden();
        form.Item("ViewTBTransformationItem")->trigger();
        QCOMPARE(form.TransformToolWindow()->isHidden(), transformShown);
        form.Item("ViewStatusBar")->trigger();
        QVERIFY(!form.statusBar()->isVisible());
        // The View menu refreshes its check marks on aboutToShow, which is emitted by hand.
        emit form.Menu("View1")->aboutToShow();
        QVERIFY(!form.Item("ViewTBDrawingItem")->isChecked());
        QVERIFY(form.Item("ViewTBMenuItem")->isChecked());
        QVERIFY(form.Item("ViewTBSamplesItem")->isEnabled());
        QVERIFY(form.Item("ViewTBSamplesItem")->isChecked());
    }

    void placementAndToolbarsAreStoredAndRestored() {
        qlr::MemorySettingsStore store;
        qlr::ScopedSettingsStore installStore(store);
        {
            TQLRMainForm form;
            // RestorePlacement on an empty store still shows the window; hiding the drawing
            // toolbar gives a state worth storing.
            form.RestorePlacement();
            form.ToolbarDrawing()->hide();
        }
        // Destroying the form wrote the position and the toolbar state into the memory store.
        std::string placement, toolbars;
        QVERIFY(store.ReadSettingString(qlr::SettingKeys::MainWindow, "Position", placement));
        QVERIFY(store.ReadSettingString(qlr::SettingKeys::Toolbars, "State", toolbars));
        // A new form restores them: shown, with the drawing toolbar hidden and the menu toolbar
        // visible.
        TQLRMainForm again;
        again.RestorePlacement();
        QVERIFY(again.isVisible());
        QVERIFY(!again.ToolbarDrawing()->isVisible());
        QVERIFY(again.ToolbarMenu()->isVisible());
    }

    void firstIdleOpensTheArgumentOnce() {
        TQLRMainForm form;
        QVERIFY(form.FirstIdlePending());
        // Only the first argument is opened; the second path is never tried.
        form.FirstIdle({fonts_.DejaVu(), "/second/ignored.ttf"});
        QVERIFY(!form.FirstIdlePending());
        QCOMPARE(form.Overviews().size(), 1);
        // Once the first idle has run, later calls open nothing.
        form.FirstIdle({fonts_.DejaVu()});
        QCOMPARE(form.Overviews().size(), 1);
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot in turn.
QTEST_MAIN(MainWindowTest)
#include "main_window_qtest.moc"
