#pragma once

#include "glyphedit/model/transform_toolbar_state.h"

#include <QString>
#include <cstdint>
#include <optional>

class TGlyphEditForm;

// What the Transform tool window's pages hold when an Apply button is pressed.
struct TTransformInputs {
    std::optional<int32_t> X, Y; // Position page; an empty box leaves its axis alone
    qlr::TCheckState OnCurve = qlr::TCheckState::Grayed;
    double Rotation = 0; // degrees, clockwise
    double HScale = 100, VScale = 100;
    bool MirrorHorizontal = false, MirrorVertical = false;
    int32_t HSize = 100, VSize = 100;
    double HSkew = 0, VSkew = 0;
};

// What a glyph editor window needs from the window around it: the display
// settings all editors share, the status bar, the menus and toolbars that
// follow its state, and the tool windows. The main window implements it; an
// editor without a host (a test, a benchmark) runs on these defaults.
class TEditorHost {
public:
    virtual ~TEditorHost() = default;

    // |value| is the grid spacing in font units; the grid shows while it is positive.
    virtual int GridDistance() const { return -50; }
    // The "Show bearings" button: metric lines are drawn while it is down.
    virtual bool ShowBearings() const { return true; }

    // Status panel 0 (the mouse in font units, "x,y") and panel 1 (the editor's text).
    virtual void ShowStatus(const QString& /*position*/, const QString& /*text*/) {}
    // Selection, clipboard or undo state changed: menus and buttons follow.
    virtual void EditorCommandsChanged(TGlyphEditForm& /*editor*/) {}
    // The tool state changed: the "Zoom in" button is released outside the zoom
    // tool's states, and the "New Contour" tool window shows in state 11 only.
    virtual void EditorToolStateChanged(TGlyphEditForm& /*editor*/, uint8_t /*from*/,
                                        uint8_t /*to*/) {}
    // The zoom changed: the zoom box shows the new percentage.
    virtual void EditorZoomChanged(TGlyphEditForm& /*editor*/) {}
    // The Transform tool window: the values the Apply commands read, and the
    // enabled states and values the selection asks for.
    virtual TTransformInputs TransformInputs() const { return {}; }
    virtual void ShowTransformState(TGlyphEditForm& /*editor*/,
                                    const qlr::TTransformToolbarState& /*state*/) {}
    // The window is closing; glyphMadeEmpty when the glyph was left without
    // contours and became an empty glyph (the overview redraws).
    virtual void EditorClosing(TGlyphEditForm& /*editor*/, bool /*glyphMadeEmpty*/) {}
};
