/*
 * Unit tests for UpdateMenuItems. The function takes a TMenuInput, which describes the open child
 * windows, the active child and its undo state, along with the item states left by the previous
 * update. It returns a TMenuResult that maps item names to enabled, checked, caption and hint,
 * plus a markFontModified flag. Most tests seed the previous states with AllEnabled, so an item
 * reported off proves the function switched it off. Results are read through Enabled and State,
 * which treat a name missing from the result as disabled with default fields. The last test checks
 * the ZoomBoxText formatting on its own.
 */
#include "app/menu_state.h"
#include "undo/undo_store.h"

#include <QtTest>

namespace {

// An item counts as enabled only when the result holds it and its state says so. A name that
// UpdateMenuItems never emitted reads as disabled, so an assertion that an item is off also passes
// when the item is simply absent.
bool Enabled(const TMenuResult& r, const char* name) {
    const auto it = r.items.find(name);
    return it != r.items.end() && it->second.enabled;
}

// For names missing from the result this returns a shared default-constructed state, so callers
// can compare captions and hints without checking presence. The static keeps the returned
// reference valid after the call.
const TMenuItemState& State(const TMenuResult& r, const char* name) {
    static const TMenuItemState none;
    const auto it = r.items.find(name);
    return it == r.items.end() ? none : it->second;
}

// Every item enabled, as a window that had an editor active a moment ago leaves them.
TMenuItemStates AllEnabled() {
    TMenuItemStates states;
    // Each name gets the placeholder strings "caption" and "hint", so a test can tell whether
    // UpdateMenuItems rewrote a caption or left the seeded one in place.
    for (const char* name :
         {"CutItem", "CopyItem", "PasteItem", "UndoItem", "RedoItem", "RepeatItem",
          "ContoursDeleteItem", "PointsAddItem", "TBZoomIn", "TBSnapToGrid", "GlyphDeleteItem",
          "TBButtonCut", "TBButtonPaste", "mmModeContourItem", kTransformationControls, kZoomBox})
        states[name] = TMenuItemState{true, false, "caption", "hint"};
    return states;
}

} // namespace

// Each private slot is one test case. A slot ending in _data supplies the rows for the slot of the
// same name without the suffix.
class MenuStateTest : public QObject {
    Q_OBJECT
private slots:
    // A default TMenuInput has nothing active. Every file, editing and window command must come
    // out off, even though AllEnabled seeded most of them on.
    void nothingOpenDisablesEditingAndSaysCantUndo() {
        const TMenuResult r = UpdateMenuItems(TMenuInput{}, AllEnabled());
        for (const char* name : {"FileCloseItem",
                                 "FileSaveItem",
                                 "GlyphDeleteItem",
                                 "WindowTileItem",
                                 "CutItem",
                                 "CopyItem",
                                 "PasteItem",
                                 "TBButtonPaste",
                                 "TBButtonCut",
                                 "UndoItem",
                                 "RedoItem",
                                 "RepeatItem",
                                 "ContoursDeleteItem",
                                 "PointsAddItem",
                                 "TBZoomIn",
                                 "TBSnapToGrid",
                                 "TBButtonClose",
                                 "TBButtonSave",
                                 "TBRedrawOverviews",
                                 kTransformationControls,
                                 kZoomBox})
            QVERIFY2(!Enabled(r, name), name);
        QCOMPARE(State(r, "UndoItem").hint, std::string("Can't Undo"));
        QCOMPARE(State(r, "RedoItem").hint, std::string("Can't Redo"));
        QCOMPARE(State(r, "RepeatItem").hint, std::string("Can't Repeat"));
        // The captions stay as they were; the toolbar buttons take the hints.
        QCOMPARE(State(r, "UndoItem").caption, std::string("caption"));
        // TBButtonUndo was not in the seeded states, yet it gets the same hint as the menu item.
        QCOMPARE(State(r, "TBButtonUndo").hint, std::string("Can't Undo"));
        // The zoom box caption is cleared to an empty string rather than keeping the seeded
        // "caption".
        QCOMPARE(State(r, kZoomBox).caption, std::string());
        QVERIFY(!r.markFontModified);
    }

    // With an overview child, Paste follows canPaste and the glyph commands follow the glyph
    // selection. The editor-only contour, point and zoom commands go off, and the undo texts are
    // built from undoName.
    void overviewFollowsTheClipboardAndTheFontsStore() {
        TMenuInput in;
        in.childCount = 1;
        in.active.kind = TActiveChild::Overview;
        in.active.loaded = true;
        in.active.canPaste = true;
        in.active.undo.canUndo = true;
        in.active.undo.undoName = "Delete Glyphs";
        in.active.undo.canRepeat = false;
        in.active.selectedGlyphs = 1;
        const TMenuResult r = UpdateMenuItems(in, AllEnabled());
        QVERIFY(Enabled(r, "PasteItem"));
        QVERIFY(Enabled(r, "TBButtonPaste"));
        QVERIFY(Enabled(r, "GlyphDeleteItem"));
        QVERIFY(Enabled(r, "GlyphInsertItem"));
        QVERIFY(Enabled(r, "FileSaveItem"));
        QVERIFY(!Enabled(r, "ContoursDeleteItem"));
        QVERIFY(!Enabled(r, "PointsAddItem"));
        QVERIFY(!Enabled(r, "TBZoomIn"));
        QVERIFY(!Enabled(r, kZoomBox));
        // The caption puts "&Undo " before the undo name, with the ampersand marking the
        // accelerator. The hint uses the same text without the ampersand.
        QCOMPARE(State(r, "UndoItem").caption, std::string("&Undo Delete Glyphs"));
        QCOMPARE(State(r, "UndoItem").hint, std::string("Undo Delete Glyphs"));
        QCOMPARE(State(r, "TBButtonUndo").hint, std::string("Undo Delete Glyphs"));
        QVERIFY(Enabled(r, "TBButtonUndo"));
        // With nothing to redo, Redo keeps the bare "&Redo" caption but gets the "Can't Redo"
        // hint.
        QCOMPARE(State(r, "RedoItem").caption, std::string("&Redo"));
        QCOMPARE(State(r, "RedoItem").hint, std::string("Can't Redo"));
        QCOMPARE(State(r, "RepeatItem").caption, std::string("&Repeat"));
        QVERIFY(!Enabled(r, "RepeatItem"));
        // The flag is set with a loaded overview that has an undo step. The second call below
        // clears loaded, and the flag goes off.
        QVERIFY(r.markFontModified);

        // Without glyphs on the clipboard, Paste goes off; an overview not yet
        // loaded leaves the undo items alone.
        in.active.canPaste = false;
        // While the overview is not loaded, the undo items keep the seeded caption and enabled
        // state instead of being recomputed.
        in.active.loaded = false;
        const TMenuResult r2 = UpdateMenuItems(in, AllEnabled());
        QVERIFY(!Enabled(r2, "PasteItem"));
        QVERIFY(!Enabled(r2, "TBButtonPaste"));
        QCOMPARE(State(r2, "UndoItem").caption, std::string("caption"));
        QVERIFY(Enabled(r2, "UndoItem"));
        QVERIFY(!r2.markFontModified);
    }

    // Columns are the mode, the selected contour and point counts, and the three expected states.
    // In point mode the contour items stay off even with 2 contours selected. The new user-defined
    // contour item depends only on contour mode, not on the selection.
    void editorStatesDriveModesPointsAndContours_data() {
        QTest::addColumn<bool>("contourMode");
        QTest::addColumn<int>("contours");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("contourItems");
        QTest::addColumn<bool>("newContour");
        QTest::addColumn<bool>("pointItems");
        QTest::newRow("contour mode, contours selected") << true << 2 << 5 << true << true << false;
        QTest::newRow("contour mode, nothing selected") << true << 0 << 5 << false << true << false;
        QTest::newRow("point mode, points selected") << false << 2 << 1 << false << false << true;
        QTest::newRow("point mode, nothing selected") << false << 2 << 0 << false << false << false;
    }
    // The editor runs with showAllPoints off, zoom 100 and snap to grid on.
    void editorStatesDriveModesPointsAndContours() {
        QFETCH(bool, contourMode);
        QFETCH(int, contours);
        QFETCH(int, points);
        QFETCH(bool, contourItems);
        QFETCH(bool, pointItems);
        TMenuInput in;
        in.childCount = 2;
        in.active.kind = TActiveChild::Editor;
        in.active.editor.contourMode = contourMode;
        in.active.editor.selectedContours = contours;
        in.active.editor.selectedPoints = points;
        in.active.editor.showAllPoints = false;
        in.active.editor.zoom = 100;
        in.snapToGrid = true;
        // The previous states are empty, so any item reported enabled was turned on by
        // UpdateMenuItems itself.
        const TMenuResult r = UpdateMenuItems(in, TMenuItemStates{});
        QCOMPARE(Enabled(r, "ContoursDeleteItem"), contourItems);
        // QTEST compares against the current row's "contourItems" value, the same check as the
        // QCOMPARE above.
        QTEST(Enabled(r, "ContoursChangeDirectionItem"), "contourItems");
        QTEST(Enabled(r, "ContoursNewUserDefinedItem"), "newContour");
        for (const char* name :
             {"PointsAddItem", "PointsDeleteItem", "PointsOnCurveItem", "PointsOffCurveItem"})
            QCOMPARE(Enabled(r, name), pointItems);
        for (const char* name : {"GlyphDeleteItem", "GlyphClearItem", "GlyphInsertItem"})
            QVERIFY2(!Enabled(r, name), name);
        for (const char* name : {"TBZoomIn", "TBCenter", "TBShowGrid", "TBContour", "TBPoint",
                                 "ContoursImportImageItem", "mmModeContourItem", "mmModePointItem"})
            QVERIFY2(Enabled(r, name), name);
        QVERIFY(Enabled(r, kZoomBox));
        // A zoom of 100 shows as "10.00", the same text ZoomBoxText gives for 100.
        QCOMPARE(State(r, kZoomBox).caption, std::string("10.00"));
        QCOMPARE(State(r, "TBContour").checked, contourMode);
        // The mode buttons and the mode menu items act as pairs: exactly one of each pair is
        // checked, following contourMode.
        QCOMPARE(State(r, "TBPoint").checked, !contourMode);
        QCOMPARE(State(r, "mmModeContourItem").checked, contourMode);
        QCOMPARE(State(r, "mmModePointItem").checked, !contourMode);
        // With showAllPoints off, the on-curve-only button is the checked one.
        QVERIFY(!State(r, "TBShowAllPoints").checked);
        QVERIFY(State(r, "TBShowOnPoints").checked);
        QVERIFY(State(r, "TBSnapToGrid").checked);
    }

    void editorPasteAndUndoComeFromTheEditor() {
        // This builds a real undo store with one grouped step named "Move points" that has an undo
        // and a repeat action. TUndoState::Of then takes its state for the input.
        qlr::TtwkUndoRedoRepeat store;
        int value = 0;
        store.BeginUpdate("Move points");
        store.AddUndo([&value](auto, auto, auto) { value = 0; });
        store.AddRepeat([&value](auto, auto, auto) { ++value; });
        store.EndUpdate();
        TMenuInput in;
        in.childCount = 1;
        in.active.kind = TActiveChild::Editor;
        in.active.canPaste = true;
        in.active.undo = TUndoState::Of(store);
        const TMenuResult r = UpdateMenuItems(in, TMenuItemStates{});
        QVERIFY(Enabled(r, "PasteItem"));
        QVERIFY(Enabled(r, "TBButtonPaste"));
        QCOMPARE(State(r, "UndoItem").caption, std::string("&Undo Move points"));
        QCOMPARE(State(r, "RepeatItem").caption, std::string("&Repeat Move points"));
        QCOMPARE(State(r, "TBButtonRepeat").hint, std::string("Repeat Move points"));
        // No redo action was added, so Redo stays off.
        QVERIFY(!Enabled(r, "RedoItem"));
        QVERIFY(r.markFontModified);
    }

    // The Other kind gets only the rules that apply to every child. Close is on because a child
    // exists, the editor mode items go off, and Paste is not recomputed.
    void anOtherKindOfChildOnlyGetsTheCommonRules() {
        TMenuInput in;
        in.childCount = 1;
        in.active.kind = TActiveChild::Other;
        TMenuItemStates before = AllEnabled();
        // Paste is seeded off to show that the previous state is kept rather than recomputed.
        before["PasteItem"].enabled = false;
        const TMenuResult r = UpdateMenuItems(in, before);
        QVERIFY(Enabled(r, "FileCloseItem"));
        QVERIFY(!Enabled(r, "mmModeContourItem"));
        // Paste keeps its state, and its button follows it.
        QVERIFY(!Enabled(r, "PasteItem"));
        // The paste button copies the menu item's state, while the cut button, seeded on, stays
        // on.
        QVERIFY(!Enabled(r, "TBButtonPaste"));
        QVERIFY(Enabled(r, "TBButtonCut"));
    }

    // Columns are the child kind, the selected glyphs, the mode, the selected contours, and the
    // expected Cut/Copy and Glyph Delete states. In an editor only contours in contour mode count.
    // For example, "editor, point mode" has 9 glyphs and 2 contours, yet Cut and Copy stay off.
    void selectionsDriveCutAndCopy_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("glyphs");
        QTest::addColumn<bool>("contourMode");
        QTest::addColumn<int>("contours");
        QTest::addColumn<bool>("cutCopy");
        QTest::addColumn<bool>("deleteItem");
        QTest::newRow("overview, glyphs selected")
            << int(TActiveChild::Overview) << 3 << true << 0 << true << true;
        QTest::newRow("overview, none selected")
            << int(TActiveChild::Overview) << 0 << true << 5 << false << false;
        QTest::newRow("editor, contours selected")
            << int(TActiveChild::Editor) << 0 << true << 2 << true << false;
        QTest::newRow("editor, point mode")
            << int(TActiveChild::Editor) << 9 << false << 2 << false << false;
        QTest::newRow("editor, nothing selected")
            << int(TActiveChild::Editor) << 0 << true << 0 << false << false;
    }
    void selectionsDriveCutAndCopy() {
        QFETCH(int, kind);
        QFETCH(int, glyphs);
        QFETCH(bool, contourMode);
        QFETCH(int, contours);
        QFETCH(bool, cutCopy);
        QFETCH(bool, deleteItem);
        TMenuInput in;
        in.childCount = 2;
        // The kind travels through the data table as an int and is cast back here.
        in.active.kind = TActiveChild(kind);
        in.active.loaded = true;
        in.active.selectedGlyphs = glyphs;
        in.active.editor.contourMode = contourMode;
        in.active.editor.selectedContours = contours;
        const TMenuResult r = UpdateMenuItems(in, AllEnabled());
        for (const char* name : {"CutItem", "CopyItem", "TBButtonCut", "TBButtonCopy"})
            QVERIFY2(Enabled(r, name) == cutCopy, name);
        QCOMPARE(Enabled(r, "GlyphDeleteItem"), deleteItem);
        // Clear Selection is on in any editor, but in an overview only while glyphs are selected.
        QCOMPARE(Enabled(r, "GlyphClearSelection"),
                 kind == int(TActiveChild::Editor) || glyphs > 0);
    }

    // With glyphsEditable false, every glyph-changing command is off even though glyphs are
    // selected and pasting is possible.
    void aFontWithoutReadableOutlinesOffersNoGlyphChanges() {
        TMenuInput in;
        in.childCount = 1;
        in.active.kind = TActiveChild::Overview;
        in.active.loaded = true;
        in.active.canPaste = true;
        in.active.selectedGlyphs = 2;
        in.active.glyphsEditable = false;
        const TMenuResult r = UpdateMenuItems(in, AllEnabled());
        for (const char* name : {"GlyphDeleteItem", "GlyphClearItem", "GlyphInsertItem", "CutItem",
                                 "CopyItem", "PasteItem", "TBButtonPaste", "TBButtonCut"})
            QVERIFY2(!Enabled(r, name), name);
        // Selecting and the font-wide commands stay.
        for (const char* name : {"GlyphSelectAll", "GlyphClearSelection", "FileSaveItem"})
            QVERIFY2(Enabled(r, name), name);
    }

    // Each expected text is the argument divided by ten with two decimals: 1234.5 gives 123.45.
    void zoomBoxShowsTwoDecimals() {
        QCOMPARE(ZoomBoxText(100), std::string("10.00"));
        QCOMPARE(ZoomBoxText(200), std::string("20.00"));
        QCOMPARE(ZoomBoxText(1234.5), std::string("123.45"));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(MenuStateTest)
#include "menu_state_qtest.moc"
