#pragma once

#include <map>
#include <string>

namespace qlr {
class TtwkUndoRedoRepeat;
}

// The enabled state, captions and hints of the main window's menu items and
// toolbar buttons as a function of what is open and active. The window reads
// the current states of its items, runs the rules and applies the result.

// What the active MDI child is.
enum class TActiveChild { None, Overview, Editor, Other };

// What an undo store offers.
struct TUndoState {
    bool canUndo = false, canRedo = false, canRepeat = false;
    std::string undoName, redoName, repeatName;

    static TUndoState Of(const qlr::TtwkUndoRedoRepeat& store);
};

// The tool states of an outline editor.
struct TEditorState {
    bool contourMode = true;
    bool showAllPoints = true;
    double zoom = 200; // window pixels per 1000 font units
    int selectedContours = 0;
    int selectedPoints = 0;
};

// What a document window (document_window.h) tells the menu rules about itself.
struct TDocumentState {
    // Which rules apply: those of a font overview, of an outline editor, or
    // only the common ones.
    TActiveChild kind = TActiveChild::Other;
    // The window's document is there (an overview gets its font after it is
    // created); until then the undo and selection items are left alone.
    bool loaded = false;
    // The clipboard holds something the window's Paste takes.
    bool canPaste = false;
    // The window's undo store.
    TUndoState undo;
    // Overview: glyphs selected (Cut, Copy, Delete, Clear, Clear Selection).
    int selectedGlyphs = 0;
    // Overview: the font's outlines could be read. When not, every command
    // that would change or copy glyphs stays off.
    bool glyphsEditable = true;
    // Outline editor: its tools, modes and selection.
    TEditorState editor;
};

struct TMenuInput {
    TMenuInput() { active.kind = TActiveChild::None; }

    int childCount = 0; // MDI children
    // The active MDI child; kind None when there is none.
    TDocumentState active;
    bool snapToGrid = false;
};

struct TMenuItemState {
    bool enabled = false;
    bool checked = false; // toggle buttons are "down", menu items "checked"
    std::string caption;  // for the zoom box: its text
    std::string hint;     // status-bar hint; tool tip of toolbar buttons
    bool operator==(const TMenuItemState&) const = default;
};
using TMenuItemStates = std::map<std::string, TMenuItemState>;

struct TMenuResult {
    TMenuItemStates items;
    // The store of the active window can undo: its font counts as modified.
    bool markFontModified = false;
};

// The pseudo item that stands for the transformation tool window's Apply
// buttons, spin edits and check boxes.
inline constexpr const char* kTransformationControls = "TransformationControls";
// The drawing toolbar's zoom box; its caption is the box's text.
inline constexpr const char* kZoomBox = "TBEditZoomFactor";

// Applies every rule, in order, to the current states; items the rules do not
// mention keep their state.
TMenuResult UpdateMenuItems(const TMenuInput& input, TMenuItemStates current);

// Zoom / 10 with two decimals, as the zoom box shows it.
std::string ZoomBoxText(double zoom);
