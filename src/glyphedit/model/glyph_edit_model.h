#pragma once

#include "font/font.h"
#include "glyphedit/model/edit_records.h"
#include "glyphedit/model/guide_lines.h"
#include "glyphedit/model/hit_tests.h"
#include "glyphedit/model/number_selection.h"
#include "glyphedit/model/outline_points.h"
#include "glyphedit/model/selection_frame.h"
#include "glyphedit/model/view_mapping.h"
#include "raster/pixel_coordinates_simple.h"
#include "tracing/traced_contour.h"
#include "undo/undo_store.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qlr {

// What the mouse is doing in the editor (ToolState).
namespace tool_state {
constexpr uint8_t kIdle = 0;
constexpr uint8_t kZoomArmed = 1;      // "Zoom in" down, button pressed, not yet dragged
constexpr uint8_t kZoomRectangle = 2;  // zoom rectangle being dragged
constexpr uint8_t kRubberBand = 3;     // selection rubber band being dragged
constexpr uint8_t kPressedEmpty = 4;   // press on empty space (rubber band pending)
constexpr uint8_t kPressedContour = 5; // contour move pending
constexpr uint8_t kMovingContours = 6;
constexpr uint8_t kPressedHandle = 7;
constexpr uint8_t kDraggingHandle = 8;
constexpr uint8_t kPressedPoint = 9; // point move pending
constexpr uint8_t kMovingPoints = 10;
constexpr uint8_t kNewContour = 11; // a contour is being built by clicking
} // namespace tool_state

// What the "On curve" box of the Position page says.
enum class TCheckState { Unchecked, Checked, Grayed };

// Calls from the model back to the window that shows it. Any may be empty.
struct TEditorHooks {
    // Repaint everything from the model (the model has already rebuilt its polygons).
    std::function<void()> Redraw;
    // Selection, clipboard or undo state changed: refresh Cut, Copy, the undo
    // captions and the transformation tool window.
    std::function<void()> CommandsChanged;
    // The tool state changed (cursor, "Zoom in" button, the "New Contour" window).
    std::function<void(uint8_t from, uint8_t to)> ToolStateChanged;
};

// The outline editor of one simple glyph, without a window: the glyph it
// edits in the font (it keeps no copy of the outline), the mode and the
// selections, the view, the polygons of the last redraw, its own undo store,
// and every operation that changes the outline. A window turns events into
// calls on it and paints what it holds.
//
// Every operation reads the glyph's outline, changes it, writes it back and
// redraws; the redraw rebuilds the polygons and stores the glyph's box in its
// header. Commands (the public operations a user starts) each form one named
// undo action; the operations they run record their inverse in it.
class TGlyphEditModel {
public:
    // The font must outlive the model; glyphIndex is 1-based. Clears the shared
    // guide lines and switches their display on, as every new editor does.
    TGlyphEditModel(TFTfont& font, int glyphIndex, TGuideLines& guides = SharedGuideLines());
    ~TGlyphEditModel();
    TGlyphEditModel(const TGlyphEditModel&) = delete;
    TGlyphEditModel& operator=(const TGlyphEditModel&) = delete;

    TFTfont& Font() const { return font_; }
    int GlyphIndex() const { return glyphIndex_; }
    TGuideLines& Guides() const { return guides_; }
    TEditorHooks Hooks;

    // ---- Modes and tool state
    bool ContourMode() const { return contourMode_; }
    // A change of mode clears both selections and redraws.
    void SetEditMode(bool contourMode);
    bool ShowAllPoints() const { return showAllPoints_; }
    void SetShowAllPoints(bool show);
    int FrameType() const { return frameType_; }
    void SetFrameType(int type) { frameType_ = type == kFrameRotateSkew ? type : kFrameStretch; }
    uint8_t ToolState() const { return toolState_; }
    // Leaving the new-contour state redraws (the window hides its tool window).
    void SetToolState(uint8_t state);

    // ---- View
    const TViewMapping& View() const { return view_; }
    double Zoom() const { return view_.Zoom; }
    // The drawing area's size in pixels (on resize and show).
    void SetViewSize(int32_t width, int32_t height);
    // Clamped to 1 ... 128000; the point in the middle of the view stays there.
    void SetZoom(double zoom);
    // The glyph's box fills 95 % of the smaller window dimension, centred.
    void ZoomToFit();
    void ScrollTo(int32_t h, int32_t v);
    void UpdateScrollRanges() { view_.UpdateScrollRanges(); }
    // The user moved a scroll bar: redraws unless the model moves the bars itself.
    void SetScrollPosition(bool horizontal, int32_t position);
    bool Scrolling() const { return scrolling_; }
    // "Zoom / 10" with two decimals, the zoom box's percentage.
    std::string ZoomBoxText() const;

    // ---- Redraw
    // Rebuilds the polygons, stores the glyph's box into its header and has the
    // window repaint; nothing while redraws are locked.
    void RedrawGlyph();
    void LockRedraw() { ++redrawLock_; }
    // Redraws when the lock count drops to 0 or below.
    void UnlockRedraw();
    int32_t RedrawLock() const { return redrawLock_; }
    // While a drag with live redraw runs, the redraw shows the selected contours
    // (contour mode) or points displaced by this offset; the font is not changed.
    void SetLiveOffset(std::optional<TOffsetRecord> offset);
    const std::optional<TOffsetRecord>& LiveOffset() const { return liveOffset_; }
    // The zoom tool's result: the new zoom and scroll positions, then a redraw.
    void ApplyZoomChange(double zoom, int32_t h, int32_t v);
    // The rasterizer and polygons of the last redraw.
    const TPixelCoordinatesGlyphSimple& Rasterizer() const { return *rasterizer_; }
    const TPolygons& Polygons() const { return polygons_; }

    // ---- Outline
    // A copy of the glyph's outline; empty when the glyph is not simple.
    TGlyphOutline Outline() const;
    // The outline as the window shows it: during a live-redraw drag with the
    // selection displaced by the live offset, else the font's.
    TGlyphOutline DisplayedOutline() const;
    bool IsSimple() const;
    int PointCount() const;
    int ContourCount() const;
    // The 0-based first and last point index of contour c (1-based); false when it does not exist.
    static bool ContourRange(const TGlyphOutline& outline, int c, size_t& first, size_t& last);
    // The contour (1-based) of point n (1-based), 0 when none.
    static int ContourOfPoint(const TGlyphOutline& outline, int n);

    // ---- Selection
    const TNumberSelection& SelectedPoints() const { return selectedPoints_; }
    const TNumberSelection& SelectedContours() const { return selectedContours_; }
    void SelectPoint(uint16_t n) { selectedPoints_.Select(n); }
    void DeselectPoint(uint16_t n) { selectedPoints_.Deselect(n); }
    bool IsPointSelected(uint16_t n) const { return selectedPoints_.IsSelected(n); }
    void ClearPointSelection() { selectedPoints_.Clear(); }
    void SelectContour(uint16_t c) { selectedContours_.Select(c); }
    void DeselectContour(uint16_t c) { selectedContours_.Deselect(c); }
    bool IsContourSelected(uint16_t c) const { return selectedContours_.IsSelected(c); }
    void ClearContourSelection() { selectedContours_.Clear(); }
    void TogglePoint(uint16_t n) { selectedPoints_.Toggle(n); }
    void ToggleContour(uint16_t c) { selectedContours_.Toggle(c); }
    void SetPointSelection(std::span<const uint16_t> points) { selectedPoints_.Assign(points); }
    void SetContourSelection(std::span<const uint16_t> contours) {
        selectedContours_.Assign(contours);
    }
    // The frame round the selected contours (contour mode), from the last redraw's rectangles.
    TSelectionFrame SelectionFrame() const;
    // Cut and Copy are offered: contour mode with a contour selected.
    bool CanCutCopy() const { return contourMode_ && !selectedContours_.Empty(); }

    // ---- Hit tests at a window position
    int PointAt(int32_t x, int32_t y) const;
    int ContourAt(int32_t x, int32_t y) const;
    int HandleAt(int32_t x, int32_t y) const;
    int HorizontalGuideAt(int32_t y) const;
    int VerticalGuideAt(int32_t x) const;
    int MetricLineAt(int32_t x) const;

    // ---- Metrics
    // The origin and advance lines from the glyph's metrics and its box.
    TMetricLines MetricLines() const;
    // A dragged metric line (kMetricOrigin or kMetricAdvance) released at a font
    // x: writes the new advance width and side bearing as one undoable
    // "Change metrics" step. The outline stays where it is, so moving the
    // origin line is the one way the glyph's origin (xMin - lsb) moves.
    void DropMetricLine(int line, int32_t fontX);
    // Operation: writes the glyph's hmtx entry (advance in the low half, side
    // bearing in the high half), recording the entry it replaces for undo.
    void SetGlyphMetric(uint32_t metric);

    // ---- Undo, redo, repeat
    TtwkUndoRedoRepeat& UndoOption() { return undo_; }
    const TtwkUndoRedoRepeat& UndoOption() const { return undo_; }
    // Pushes changed limits into the store (the options dialog changed them).
    void ApplyUndoLimits(int32_t maxCount, int32_t maxSizeKilobytes);
    bool UndoEdit();
    bool RedoEdit();
    bool RepeatEdit();

    // One named undo action round operations a caller runs (scripted edits:
    // the operations below with arguments of its own). Closed whatever happens.
    void RunCommand(std::string_view name, const std::function<void()>& operations) {
        RunAction(name, operations);
    }

    // ---- Outline transformations (one undo entry each, plus a repeat entry)
    void MoveContours(const TOffsetRecord& offset, std::span<const uint16_t> contours);
    void MovePoints(const TOffsetRecord& offset, std::span<const uint16_t> points);
    void StretchContours(const TStretchRecord& stretch, std::span<const uint16_t> contours);
    void RotateContours(const TRotationRecord& rotation, std::span<const uint16_t> contours);
    void SkewContours(const TSkewRecord& skew, std::span<const uint16_t> contours);

    // ---- Commands of the Transform tool window (on the selection)
    void ApplyPosition(std::optional<int32_t> x, std::optional<int32_t> y, TCheckState onCurve);
    void ApplyRotation(double degrees);
    void ApplyScale(double horizontalPercent, double verticalPercent);
    void ApplyMirror(bool horizontal, bool vertical);
    void ApplySize(int32_t width, int32_t height);
    void ApplySkew(double horizontal, double vertical);

    // ---- Arrow keys: the selected contours (contour mode) or points move by
    // (dx, dy) font units, y downwards, as one "Move contours" or "Move points"
    // step that Repeat repeats. Nothing without a selection.
    void NudgeSelection(int32_t dx, int32_t dy);

    // ---- Commands of the mouse gestures (on the selection); see gestures.h
    // A contour drag released after moving (dx, dy) pixels from the press.
    void FinishContourMove(int32_t dx, int32_t dy);
    // A point drag released after moving (dx, dy) pixels.
    void FinishPointMove(int32_t dx, int32_t dy);
    // A handle drag of the current frame type released at drag offset (dx, dy);
    // rotation uses the press point and the last drag point.
    void FinishHandleDrag(int handle, TDevicePoint press, TDevicePoint drag);

    // ---- Point commands (point mode, on the selection)
    void AddPoints();
    void DeletePoints();
    void SetPointsOnCurve(bool onCurve);
    // ---- Point operations
    // Inserts records[k] after point positions[k] (the positions as numbered
    // before any insertion); the new points become the point selection.
    void InsertPoints(std::span<const uint16_t> positions, std::span<const TGlyphPoint> records);
    void RemovePoints(std::span<const uint16_t> points);
    // Puts removed points back as numbers[k] (ascending) in contour
    // contours[k] (1-based): the undo of RemovePoints. Does nothing unless
    // every point lands inside its contour.
    void RestorePoints(std::span<const uint16_t> numbers, std::span<const uint16_t> contours,
                       std::span<const TGlyphPoint> records);
    // flagRecord: the new flag, then (for RestorePointFlags) the old flag of each point.
    void ChangePointFlags(std::span<const uint16_t> points, std::span<const uint8_t> flagRecord);
    void RestorePointFlags(std::span<const uint16_t> points, std::span<const uint8_t> flagRecord);

    // ---- Contour commands (contour mode, on the selection)
    void ChangeDirection();
    void DeleteContours();
    // The contour block for the clipboard ("QLR Glyph Contours"); empty
    // without a selection. Cut also removes the contours in one undo action.
    std::vector<uint8_t> CopyContours() const;
    std::vector<uint8_t> CutContours();
    // Appends the contours of a block from the clipboard; false (nothing
    // inserted, no undo step) for a block that is not valid.
    bool PasteContours(std::span<const uint8_t> block);
    // A glyph dropped from the samples strip, as a contour block.
    bool DropSample(std::span<const uint8_t> block);
    // ---- Contour operations
    void ReverseContours(std::span<const uint16_t> contours);
    // Removes the selected contours; false when nothing was removed.
    bool RemoveContours();
    void RestoreContours(std::span<const uint8_t> block, std::span<const uint16_t> formerNumbers);
    void RemoveSelectedContours(std::span<const uint16_t> contours);
    enum class TInsertMode { Append, Restore };
    // Inserts the block's contours: appended (scaled by the units-per-em ratio)
    // or put back at their former numbers. Returns the new contour numbers
    // (ascending), which become the contour selection; empty for a bad block.
    std::vector<uint16_t> InsertContours(std::span<const uint8_t> block, TInsertMode mode,
                                         std::span<const uint16_t> formerNumbers = {});

    // ---- A new contour built by clicking
    void NewUserDefinedContour();
    // A press while building: an on-curve (left button) or off-curve point at the window position.
    void NewContourAddPoint(double sx, double sy, bool onCurve);
    void NewContourBack();
    void NewContourApply();
    void NewContourCancel();
    const TTrueTypeContour& NewContour() const { return newContour_; }
    // Adds NewContour as the glyph's last contour and selects it.
    void AppendNewContour();

    // ---- Traced contours (bitmap paste, image import)
    void ImportContours(const TTracedContours& contours);

    // Closing the editor: a glyph left without contours becomes an empty glyph.
    // True when it did (the overview then redraws).
    bool CloseEditor();

    // Tells the window that selection, clipboard or undo state changed (Hooks.CommandsChanged).
    void CommandsChanged();

    // The text the status bar shows for the selection after a mouse action.
    std::string SelectionStatusText() const;
    std::string StatusText;

private:
    bool ReadOutline(TGlyphOutline& outline) const;
    void StoreGlyphBox(std::span<const TGlyphPoint> points);
    // Moves the selected contours or points of a copy of the outline (live redraw).
    void DisplaceSelection(TGlyphOutline& outline, const TOffsetRecord& offset) const;
    void WriteOutline(TGlyphOutline&& outline);
    // One named undo action round op; the action is closed whatever happens.
    template <class Op>
    void RunAction(std::string_view name, Op&& op);
    // Before an operation that changes the number or order of points:
    // instructions and stale variation tables go, with undo entries; the
    // outline being edited (read before) loses its instructions too. False
    // when the user declined (nothing may change then).
    bool PrepareStructureChange(TGlyphOutline& outline);

    using TBlockOperation = void (TGlyphEditModel::*)(std::span<const uint8_t>,
                                                      std::span<const uint8_t>,
                                                      std::span<const uint8_t>);
    // An undo and a repeat entry that call op with a record and a number list.
    void RecordTransform(TBlockOperation op, const std::vector<uint8_t>& undoRecord,
                         const std::vector<uint8_t>& repeatRecord,
                         std::span<const uint16_t> numbers);
    // Maps every point of the listed contours (each contour once).
    void TransformContours(std::span<const uint16_t> contours,
                           const std::function<void(TGlyphPoint&)>& map);
    void MoveContoursBlocks(std::span<const uint8_t> record, std::span<const uint8_t> count,
                            std::span<const uint8_t> numbers);
    void MovePointsBlocks(std::span<const uint8_t> record, std::span<const uint8_t> count,
                          std::span<const uint8_t> numbers);
    void StretchContoursBlocks(std::span<const uint8_t> record, std::span<const uint8_t> count,
                               std::span<const uint8_t> numbers);
    void RotateContoursBlocks(std::span<const uint8_t> record, std::span<const uint8_t> count,
                              std::span<const uint8_t> numbers);
    void SkewContoursBlocks(std::span<const uint8_t> record, std::span<const uint8_t> count,
                            std::span<const uint8_t> numbers);
    TFontPoint FrameCentreInFont(const TSelectionFrame& frame) const;
    // Stretches the selected contours about the frame's centre in one action.
    void StretchSelectedAboutCentre(const char* action, const TSelectionFrame& frame, double scaleX,
                                    double scaleY);
    // The selection frame of a contour command; none outside contour mode,
    // without a selection or when the last redraw measured no rectangles.
    std::optional<TSelectionFrame> ContourCommandFrame() const;
    void RemoveSelectedContoursBlocks(std::span<const uint8_t> count,
                                      std::span<const uint8_t> numbers);
    // The undo entry of a step that added points (numbered as they are now): remove them again.
    void RecordRemovePoints(std::span<const uint16_t> numbers);
    // The undo entry of a command that added contours: remove them again.
    void RecordRemoveSelected(std::span<const uint16_t> contours);
    bool InsertBlockAsCommand(std::string_view name, std::span<const uint8_t> block);
    int32_t FontUnitsPerEm() const;

    TFTfont& font_;
    const int glyphIndex_;
    TGuideLines& guides_;

    bool contourMode_ = true;
    bool showAllPoints_ = true;
    int frameType_ = kFrameStretch;
    uint8_t toolState_ = tool_state::kIdle;
    TViewMapping view_;
    bool scrolling_ = false;
    int32_t redrawLock_ = 0;

    TNumberSelection selectedPoints_;
    TNumberSelection selectedContours_;
    TTrueTypeContour newContour_;

    std::optional<TOffsetRecord> liveOffset_;
    std::unique_ptr<TPixelCoordinatesGlyphSimple> rasterizer_;
    TPolygons polygons_;
    TtwkUndoRedoRepeat undo_;
};

// Holds the model's redraw lock for a scope: one redraw when it ends, also
// when the work inside ends early.
class TScopedRedrawLock {
public:
    explicit TScopedRedrawLock(TGlyphEditModel& model) : model_(model) { model_.LockRedraw(); }
    ~TScopedRedrawLock() { model_.UnlockRedraw(); }
    TScopedRedrawLock(const TScopedRedrawLock&) = delete;
    TScopedRedrawLock& operator=(const TScopedRedrawLock&) = delete;

private:
    TGlyphEditModel& model_;
};

template <class Op>
void TGlyphEditModel::RunAction(std::string_view name, Op&& op) {
    struct Close {
        TtwkUndoRedoRepeat& store;
        ~Close() { store.EndUpdate(); }
    };
    undo_.BeginUpdate(name);
    {
        Close close{undo_};
        op();
    }
    CommandsChanged();
}

} // namespace qlr
