#pragma once

#include "glyphedit/model/glyph_edit_model.h"
#include "glyphedit/model/view_mapping.h"

#include <array>
#include <cstdint>
#include <vector>

namespace qlr {

// The editor's mouse and keyboard handling without a window: the window hands
// over its events (positions in drawing-area pixels) and draws what Preview()
// describes, with an inverting pen, over the glyph.

enum class TEditCursor {
    Default,
    Cross,
    SizeNWSE, // north-west / south-east
    SizeNS,
    SizeNESW,
    SizeWE,
    HorizontalSplit, // over a vertical line
    VerticalSplit,   // over a horizontal line
};

// Drag feedback for the window to draw.
struct TDragPreview {
    enum class Kind {
        None,
        RubberBand,     // dashed rectangle Rect (selection or zoom)
        MovedFrame,     // dashed rectangle Rect, held near the window
        StretchedFrame, // dashed rectangle Rect
        Quadrilateral,  // dashed Corners (rotated or skewed frame)
        PointMarks,     // marks of the selected points at Marks
        GuideLine,      // dash-dot-dot line at LinePosition
        MetricLine,     // dotted line at LinePosition
        NewGuide,       // silver dash-dot-dot line at LinePosition (pulled out of a ruler)
    };
    Kind Shape = Kind::None;
    TIntRect Rect;
    std::array<TScreenPoint, 4> Corners{};
    struct TMark {
        TDevicePoint Position;
        bool OnCurve = true;
    };
    std::vector<TMark> Marks;
    bool Horizontal = false; // a line across the width (else down the height)
    int32_t LinePosition = 0;
};

enum class TEditKey { Escape, Delete, Insert, C, N, F, Other };

class TEditInteraction {
public:
    explicit TEditInteraction(TGlyphEditModel& model) : model_(model) {}

    enum class TPressResult { None, ContourMenu, PointMenu };
    // A press on the drawing area; a right press asks for the context menu.
    TPressResult MouseDown(TDevicePoint p, bool leftButton, bool shift);
    void MouseMove(TDevicePoint p, bool leftButtonHeld);
    void MouseUp(TDevicePoint p);
    // Toggles the mode (not while a contour is being built).
    void DoubleClick();
    // Presses on the rulers pull out new guides: from the horizontal ruler
    // (along the top) a horizontal guide. Positions in drawing-area pixels.
    void RulerMouseDown(bool horizontalRuler, TDevicePoint p, bool leftButton);
    void RulerMouseMove(TDevicePoint p);
    void RulerMouseUp(TDevicePoint p);
    // True when the key ran a command (or cancelled the new contour).
    bool KeyDown(TEditKey key, bool shift, bool control, bool alt);

    TEditCursor Cursor() const { return cursor_; }
    const TDragPreview& Preview() const { return preview_; }
    // Where the rubber line of a contour being built ends (its last mouse position).
    TDevicePoint NewContourMouse() const { return newContourMouse_; }

    TDevicePoint PressPoint() const { return press_; }
    TDevicePoint DragPoint() const { return drag_; }
    int ActiveHandle() const { return activeHandle_; }
    uint8_t LineDragState() const { return lineDragState_; }
    // The line a press hit (1-based guide number, kMetricOrigin/kMetricAdvance), 0 for none;
    // while it is being moved the window shows it at the preview's place only.
    int DraggedHorizontalGuide() const { return draggedHorizontalGuide_; }
    int DraggedVerticalGuide() const { return draggedVerticalGuide_; }
    int DraggedMetricLine() const { return draggedMetricLine_; }

private:
    void HandleCursor(int handle);
    void UpdateDrag(TDevicePoint p);
    void FinishLineDrag(TDevicePoint p);
    std::vector<TDevicePoint> SelectedPointPixels() const;
    void ClearPreview() { preview_ = {}; }

    TGlyphEditModel& model_;
    TDevicePoint press_, drag_;
    TSelectionFrame pressFrame_; // the contour frame when a contour press began
    bool leftButtonDown_ = false;
    int activeHandle_ = 0;
    bool clickedSelected_ = false;
    bool contourPressed_ = false;
    int draggedHorizontalGuide_ = 0, draggedVerticalGuide_ = 0, draggedMetricLine_ = 0;
    uint8_t lineDragState_ = 0; // 0 none, 1 new guide from a ruler, 3 moving a line
    bool newGuideHorizontal_ = false;
    TDevicePoint lineReference_;
    double startAngle_ = 0, currentAngle_ = 0;
    TEditCursor cursor_ = TEditCursor::Default;
    TDragPreview preview_;
    TDevicePoint newContourMouse_;
};

} // namespace qlr
