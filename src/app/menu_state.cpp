/*
 * Works out the enabled state, check marks, captions and hints of the main window's menu items and
 * toolbar buttons from a snapshot of what is open and active, without touching any widget.
 * UpdateMenuItems copies the current states into the result, then runs numbered rule groups
 * through the local Rules helper; a later rule overwrites an earlier one for the same item.
 * TUndoState::Of turns an undo store into the plain values the undo rules read. Toolbar mirrors
 * are copied last, so they always show the final state of their menu items.
 */
#include "app/menu_state.h"

#include "platform/number_text.h"
#include "undo/undo_store.h"

#include <initializer_list>

// A name is read only when its action is possible; otherwise the string stays empty, and Command
// then shows the bare caption.
TUndoState TUndoState::Of(const qlr::TtwkUndoRedoRepeat& store) {
    TUndoState s;
    s.canUndo = store.CanUndo();
    s.canRedo = store.CanRedo();
    s.canRepeat = store.CanRepeat();
    if (s.canUndo)
        s.undoName = store.GetUndoName();
    if (s.canRedo)
        s.redoName = store.GetRedoName();
    if (s.canRepeat)
        s.repeatName = store.GetRepeatName();
    return s;
}

// With the default editor zoom of 200, the box shows 20 with two decimals.
std::string ZoomBoxText(double zoom) {
    return qlr::FormatNumber(zoom / 10.0, 2);
}

namespace {

using Names = std::initializer_list<const char*>;

// Enabled whenever at least one child window is open and disabled when none is. The overview and
// editor rules later narrow some of these items, such as the glyph and contour commands.
const Names kEnabledWithChildren = {
    "FileCloseItem",          "FileCloseAllItem",      "FileSaveItem",
    "FileSaveAsItem",         "FileSaveAllItem",       "FilePrintItem",
    "FontTestItem",           "FontInstallItem",       "UtilitiesFixMappingsItem",
    "GlyphDeleteItem",        "GlyphClearItem",        "GlyphInsertItem",
    "GlyphSelectAll",         "GlyphClearSelection",   "mmGlyphMakeSimpleItem",
    "ContoursDeleteItem",     "ViewUpdateWindowsItem", "Properties1",
    "mmHeaderItem",           "mmGeneralMetricsItem",  "mmGeneralKerningItem",
    "mmGeneralGrayscaleItem", "AdvancedPostItem",      "AdvancedCmapItem",
    "AdvancedNameItem",       "AdvancedPlatformItem",  "WindowCascadeItem",
    "WindowTileItem",         "WindowArrangeItem",     "WindowMinimizeItem"};

// Items may appear in several of these lists; whichever Enable call runs last decides their state.
const Names kGlyphItems = {"GlyphDeleteItem", "GlyphClearItem", "GlyphInsertItem",
                           "mmGlyphMakeSimpleItem"};

const Names kContourAndPointItems = {
    "ContoursDeleteItem", "ContoursChangeDirectionItem", "ContoursImportImageItem", "PointsAddItem",
    "PointsDeleteItem",   "PointsOnCurveItem",           "PointsOffCurveItem"};

const Names kDrawingButtons = {"TBZoomIn",       "TBZoomOut",   "TBCenter", "TBShowGrid",
                               "TBShowBearings", "TBContour",   "TBPoint",  "TBShowAllPoints",
                               "TBShowOnPoints", "TBSnapToGrid"};

const Names kGlyphSelectionItems = {"CopyItem",           "CutItem",         "TBButtonCut",
                                    "TBButtonCopy",       "GlyphDeleteItem", "GlyphClearItem",
                                    "GlyphClearSelection"};

const Names kGlyphChangingItems = {
    "GlyphDeleteItem", "GlyphClearItem", "GlyphInsertItem", "mmGlyphMakeSimpleItem", "CutItem",
    "CopyItem",        "PasteItem",      "TBButtonCut",     "TBButtonCopy"};

const Names kClipboardItems = {"CutItem", "CopyItem", "TBButtonCut", "TBButtonCopy"};

const Names kPointItems = {"PointsAddItem", "PointsDeleteItem", "PointsOnCurveItem",
                           "PointsOffCurveItem"};

// Wraps the state map. std::map's operator[] inserts a default, disabled entry for a name not yet
// present, so the result can hold items that were missing from the current states.
class Rules {
public:
    explicit Rules(TMenuItemStates& items) : items_(items) {}

    TMenuItemState& operator[](const char* name) { return items_[name]; }
    void Enable(const Names& names, bool on) {
        for (const char* n : names)
            items_[n].enabled = on;
    }
    // Reads the source after every rule that ran before it, so the order of Follow calls against
    // other rules matters. The check mark and caption of the target are never changed.
    void Follow(const char* target, const char* source, bool withHint) {
        TMenuItemState& t = items_[target];
        const TMenuItemState& s = items_[source];
        t.enabled = s.enabled;
        if (withHint)
            t.hint = s.hint;
    }
    void ZoomBox(bool enabled, const std::string& text) {
        TMenuItemState& box = items_[kZoomBox];
        box.enabled = enabled;
        box.caption = text;
    }

    // The undo, redo and repeat items from a store; true when it can undo.
    bool UndoItems(const TUndoState& s) {
        Command("UndoItem", s.canUndo, s.undoName, "&Undo", "Undo", "Can't Undo");
        Command("RedoItem", s.canRedo, s.redoName, "&Redo", "Redo", "Can't Redo");
        Command("RepeatItem", s.canRepeat, s.repeatName, "&Repeat", "Repeat", "Can't Repeat");
        return s.canUndo;
    }

private:
    // With action "Move Points", Undo gets the caption "&Undo Move Points" and the hint "Undo Move
    // Points". When nothing can be undone, the caption is "&Undo" and the hint "Can't Undo".
    void Command(const char* name, bool can, const std::string& action, const char* caption,
                 const char* verb, const char* cannot) {
        TMenuItemState& item = items_[name];
        item.enabled = can;
        if (can) {
            item.caption = std::string(caption) + " " + action;
            item.hint = std::string(verb) + " " + action;
        } else {
            item.caption = caption;
            item.hint = cannot;
        }
    }

    TMenuItemStates& items_;
};

} // namespace

// The current states are taken by value and moved into the result, so untouched items come back
// with their old state.
TMenuResult UpdateMenuItems(const TMenuInput& input, TMenuItemStates current) {
    TMenuResult result;
    result.items = std::move(current);
    Rules r(result.items);
    const bool anyChild = input.childCount > 0;

    // 1. Commands that need an open window.
    r.Enable(kEnabledWithChildren, anyChild);
    // These run after step 1, so the install and redraw buttons match their menu items even when
    // no overview or editor is active.
    r.Follow("TBButtonTestInstallFont", "FontTestItem", false);
    r.Follow("TBButtonPermanentInstallFont", "FontInstallItem", false);
    r.Follow("TBRedrawOverviews", "ViewUpdateWindowsItem", false);

    // 2. Editor-only commands start disabled.
    r.Enable({"ContoursNewUserDefinedItem", "mmModeContourItem", "mmModePointItem"}, false);

    // For kind Other, only steps 1, 2, 5 and 7 apply; Paste, the undo items and the glyph items
    // keep whatever state they had.
    const TDocumentState& active = input.active;

    // 3. An overview is active.
    if (active.kind == TActiveChild::Overview) {
        // Until the font is loaded, the undo and selection items keep their previous state, and no
        // modification is reported.
        r["PasteItem"].enabled = active.canPaste;
        if (active.loaded && r.UndoItems(active.undo))
            result.markFontModified = true;
        r.Enable(kGlyphItems, true);
        r.Enable(kContourAndPointItems, false);
        r.Enable(kDrawingButtons, false);
        r.ZoomBox(false, "");
        // The overview's selection commands follow its glyph selection.
        if (active.loaded)
            r.Enable(kGlyphSelectionItems, active.selectedGlyphs != 0);
        // This runs after the selection rule, so an unreadable outline turns off Cut, Copy, Delete
        // and Clear even when glyphs are selected.
        if (active.loaded && !active.glyphsEditable)
            r.Enable(kGlyphChangingItems, false);
    }

    // 4. A simple-glyph editor is active.
    if (active.kind == TActiveChild::Editor) {
        const TEditorState& e = active.editor;
        r["PasteItem"].enabled = active.canPaste;
        r.Enable(kGlyphItems, false);
        r.Enable(kDrawingButtons, true);
        r["ContoursImportImageItem"].enabled = true;
        // Contour commands need contour mode and at least one selected contour; Cut and Copy at
        // the end of this step use the same test.
        const bool contours = e.contourMode && e.selectedContours > 0;
        r["ContoursDeleteItem"].enabled = contours;
        r["ContoursChangeDirectionItem"].enabled = contours;
        r["ContoursNewUserDefinedItem"].enabled = e.contourMode;
        // Point commands work only in point mode and with at least one point selected.
        r.Enable(kPointItems, !e.contourMode && e.selectedPoints > 0);
        r.ZoomBox(true, ZoomBoxText(e.zoom));
        r["TBContour"].checked = e.contourMode;
        r["TBPoint"].checked = !e.contourMode;
        r["TBShowAllPoints"].checked = e.showAllPoints;
        r["TBShowOnPoints"].checked = !e.showAllPoints;
        r["TBSnapToGrid"].checked = input.snapToGrid;
        r.Enable({"mmModeContourItem", "mmModePointItem"}, true);
        r["mmModeContourItem"].checked = e.contourMode;
        r["mmModePointItem"].checked = !e.contourMode;
        // Unlike the overview, the editor's undo items are not gated on loaded.
        if (r.UndoItems(active.undo))
            result.markFontModified = true;
        // Cut and Copy take selected contours.
        r.Enable(kClipboardItems, contours);
    }

    // 5. Nothing open.
    if (!anyChild) {
        // UndoItems never runs here, so the hints are reset by hand; the captions keep their last
        // text.
        r[kTransformationControls].enabled = false;
        r.Enable({"CutItem", "CopyItem", "PasteItem", "TBButtonCut", "TBButtonCopy",
                  "TBButtonPaste", "UndoItem", "RedoItem", "RepeatItem"},
                 false);
        r["UndoItem"].hint = "Can't Undo";
        r["RedoItem"].hint = "Can't Redo";
        r["RepeatItem"].hint = "Can't Repeat";
        r.Enable(kContourAndPointItems, false);
        r.Enable(kDrawingButtons, false);
        r.ZoomBox(false, "");
    }

    // 7. Toolbar buttons that mirror menu items.
    r.Follow("TBButtonPaste", "PasteItem", false);
    r.Follow("TBButtonUndo", "UndoItem", true);
    r.Follow("TBButtonRedo", "RedoItem", true);
    r.Follow("TBButtonRepeat", "RepeatItem", true);
    r.Follow("TBButtonClose", "FileCloseItem", false);
    r.Follow("TBButtonSave", "FileSaveItem", false);
    r.Follow("TBButtonSaveAll", "FileSaveAllItem", false);
    r.Follow("TBButtonPrint", "FilePrintItem", false);
    return result;
}
