/*
 * Implements the glyph editor model's view, redraw, outline access, hit tests, metrics, undo entry
 * points and closing, always reading the outline afresh from the font's glyf table rather than
 * keeping a copy. RedrawGlyph builds a new rasterizer and polygon set from that outline and swaps
 * them in at the end, so hit tests and the selection frame always use the last finished redraw. A
 * positive redrawLock_ suppresses redraws until UnlockRedraw brings the count back to zero and
 * redraws once; undo, redo and repeat run under that lock. scrolling_ is raised while the model
 * moves the scroll bars itself so that SetScrollPosition does not redraw in the middle. Metric
 * edits go through RunAction as one named undo step, and SetGlyphMetric records the entry it
 * replaces as its inverse.
 */
#include "glyphedit/model/glyph_edit_model.h"

#include "platform/settings.h"
#include "raster/raster_error.h"
#include "undo/undo_limits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace qlr {

// The empty rasterizer lets Rasterizer() and SelectionFrame() be used before the first redraw.
TGlyphEditModel::TGlyphEditModel(TFTfont& font, int glyphIndex, TGuideLines& guides)
    : font_(font), glyphIndex_(glyphIndex), guides_(guides),
      rasterizer_(std::make_unique<TPixelCoordinatesGlyphSimple>()) {
    guides_.Reset();
    undo_.SetAllowGroupUndo(false);
    const Settings& settings = CurrentSettings();
    ApplyUndoLimits(settings.UndoOptionSimpleEditMaxCount, settings.UndoOptionSimpleEditMaxSize);
}

TGlyphEditModel::~TGlyphEditModel() = default;

void TGlyphEditModel::ApplyUndoLimits(int32_t maxCount, int32_t maxSizeKilobytes) {
    // The qlr:: qualification is required: unqualified, the name would find this member function
    // itself and stop looking, never reaching the free function.
    qlr::ApplyUndoLimits(undo_, maxCount, maxSizeKilobytes);
}

// ---------------------------------------------------------------------------
// Modes and tool state

void TGlyphEditModel::SetEditMode(bool contourMode) {
    // An unchanged mode must not clear the selections.
    if (contourMode == contourMode_)
        return;
    contourMode_ = contourMode;
    // Point numbers and contour numbers mean nothing in the other mode, so both selections go.
    selectedPoints_.Clear();
    selectedContours_.Clear();
    RedrawGlyph();
    CommandsChanged();
}

void TGlyphEditModel::SetShowAllPoints(bool show) {
    if (show == showAllPoints_)
        return;
    showAllPoints_ = show;
    RedrawGlyph();
}

void TGlyphEditModel::SetToolState(uint8_t state) {
    // The old state is kept so the hook gets both ends of the change and the drag test below can
    // see what ended.
    const uint8_t previous = toolState_;
    toolState_ = state;
    if (Hooks.ToolStateChanged)
        Hooks.ToolStateChanged(previous, state);
    // A drag ended by something else than its release (a zoom change, the
    // window losing the focus) leaves no moved picture behind.
    const bool dragEnded =
        (previous == tool_state::kMovingContours || previous == tool_state::kMovingPoints) &&
        state != previous;
    if (dragEnded && liveOffset_) {
        liveOffset_.reset();
        RedrawGlyph();
    } else if (previous == tool_state::kNewContour && state != tool_state::kNewContour) {
        // Repaints without the clicked points of the contour that was being built.
        RedrawGlyph();
    }
}

// ---------------------------------------------------------------------------
// View

void TGlyphEditModel::SetViewSize(int32_t width, int32_t height) {
    // A negative size from the window is taken as 0.
    view_.Width = std::max(0, width);
    view_.Height = std::max(0, height);
    // Any SetScrollPosition reached while the ranges are updated skips its redraw.
    scrolling_ = true;
    view_.UpdateScrollRanges();
    scrolling_ = false;
}

void TGlyphEditModel::SetZoom(double zoom) {
    // std::clamp passes NaN through unchanged, so NaN is rejected before it.
    if (std::isnan(zoom))
        return;
    zoom = std::clamp(zoom, TViewMapping::kMinZoom, TViewMapping::kMaxZoom);
    if (zoom == view_.Zoom)
        return;
    // Ends any drag, so a live offset measured at the old zoom is not shown at the new one.
    SetToolState(tool_state::kIdle);
    scrolling_ = true;
    // Positions scale with the zoom ratio: going from zoom 100 to 200 turns HPos 50 into 100,
    // keeping the same glyph point in place.
    const int32_t h = RoundToInt(zoom * view_.HPos() / view_.Zoom);
    const int32_t v = RoundToInt(zoom * view_.VPos() / view_.Zoom);
    view_.Zoom = zoom;
    // The ranges of the new zoom first, so the positions are not clamped to the old ones.
    view_.UpdateScrollRanges();
    view_.Horizontal.SetPosition(h);
    view_.Vertical.SetPosition(v);
    scrolling_ = false;
    RedrawGlyph();
}

void TGlyphEditModel::ZoomToFit() {
    SetToolState(tool_state::kIdle);
    TGlyphHeader header;
    if (!font_.Glyf || !font_.Glyf->GetGlyphHeader(glyphIndex_, header))
        header = {};
    const double width = header.XMax - header.XMin;
    const double height = header.YMax - header.YMin;
    // zoom / 1000 is pixels per font unit, so width * zoom / 1000 = 0.95 * Width; with Width 400
    // and a box 800 units wide, zx = 475. A zero extent falls back to 100.
    const double zx = width != 0 ? view_.Width * 1000.0 * 0.95 / width : 100.0;
    const double zy = height != 0 ? view_.Height * 1000.0 * 0.95 / height : 100.0;
    double zoom = std::min(zx, zy);
    // The negated test also catches NaN and the negative zoom of an inverted box.
    if (!(zoom >= TViewMapping::kMinZoom))
        zoom = TViewMapping::kMinZoom;
    view_.Zoom = std::min(zoom, TViewMapping::kMaxZoom);
    // Centres the box; y is negated because font y points up and window y down. With x from 0 to
    // 800 at zoom 475, h = 400 * 0.475 = 190.
    ScrollTo(RoundToInt((header.XMin + header.XMax) / 2 * view_.Zoom / 1000.0),
             -RoundToInt(view_.Zoom * (header.YMin + header.YMax) / 2 / 1000.0));
    RedrawGlyph();
}

void TGlyphEditModel::ScrollTo(int32_t h, int32_t v) {
    scrolling_ = true;
    // The ranges are updated first, so the positions are clamped to the current ranges and not to
    // stale ones.
    view_.UpdateScrollRanges();
    view_.Horizontal.SetPosition(h);
    view_.Vertical.SetPosition(v);
    scrolling_ = false;
}

void TGlyphEditModel::SetScrollPosition(bool horizontal, int32_t position) {
    (horizontal ? view_.Horizontal : view_.Vertical).SetPosition(position);
    // Bar moves made by the model itself redraw once when that model operation finishes.
    if (!scrolling_)
        RedrawGlyph();
}

std::string TGlyphEditModel::ZoomBoxText() const {
    char text[64];
    // Fixed notation with two decimals: Zoom 1000 gives "100.00". The largest zoom, 128000, needs
    // only 8 characters.
    const auto r =
        std::to_chars(text, text + sizeof text, view_.Zoom / 10.0, std::chars_format::fixed, 2);
    return std::string(text, r.ptr);
}

// ---------------------------------------------------------------------------
// Redraw

void TGlyphEditModel::RedrawGlyph() {
    // Nothing changes while locked; the final UnlockRedraw catches up.
    if (redrawLock_ > 0)
        return;
    view_.UpdateScrollRanges();
    // Built separately and moved into rasterizer_ only at the end, so rasterizer_ and polygons_
    // always come from the same redraw.
    auto rasterizer = std::make_unique<TPixelCoordinatesGlyphSimple>();
    // Zoom 1000 maps one font unit to one pixel.
    rasterizer->ScaleX = rasterizer->ScaleY = view_.Zoom / 1000.0;
    rasterizer->Height = 0;
    rasterizer->OriginX = view_.RasterOriginX();
    rasterizer->OriginY = view_.RasterOriginY();
    rasterizer->ClipRect = view_.ClipRect();
    // Cleared first, so an outline that cannot be read leaves no polygons from an earlier redraw.
    polygons_ = {};
    TGlyphOutline outline;
    if (ReadOutline(outline)) {
        if (liveOffset_) // only the picture moves; the box stays that of the font's points
            DisplaceSelection(outline, *liveOffset_);
        else
            StoreGlyphBox(outline.Points);
        try {
            rasterizer->AddGlyphPoints(outline.Points, outline.EndPoints);
            polygons_ = rasterizer->BuildPolygons();
        } catch (const TRasterError&) {
            // Coordinates beyond the device range at this zoom: nothing to fill
            // or hit; the outline itself is untouched.
            rasterizer = std::make_unique<TPixelCoordinatesGlyphSimple>();
            polygons_ = {};
        }
    }
    rasterizer_ = std::move(rasterizer);
    if (Hooks.Redraw)
        Hooks.Redraw();
}

// The glyph's box: its points' coordinates rounded, (0, 0, 0, 0) without
// points. The font stores it with the glyph's origin kept, so the bearing
// follows every edit.
void TGlyphEditModel::StoreGlyphBox(std::span<const TGlyphPoint> points) {
    if (!IsSimple())
        return;
    // NaN becomes 0 and values are clamped to the int32 range before conversion, which would
    // otherwise be undefined. nearbyint uses the current rounding mode, by default halves to even:
    // 2.5 gives 2.
    const auto rounded = [](double v) {
        if (std::isnan(v))
            return 0;
        return int32_t(std::nearbyint(std::clamp<double>(v, std::numeric_limits<int32_t>::min(),
                                                         std::numeric_limits<int32_t>::max())));
    };
    TIntBox box;
    for (size_t i = 0; i < points.size(); ++i) {
        const int32_t x = rounded(points[i].X);
        const int32_t y = rounded(points[i].Y);
        // The first point seeds all four bounds.
        if (i == 0) {
            box = {x, y, x, y};
            continue;
        }
        box.XMin = std::min(box.XMin, x);
        box.XMax = std::max(box.XMax, x);
        box.YMin = std::min(box.YMin, y);
        box.YMax = std::max(box.YMax, y);
    }
    font_.SetGlyphBox(glyphIndex_, box);
}

void TGlyphEditModel::SetLiveOffset(std::optional<TOffsetRecord> offset) {
    // Always redraws, also when the offset is cleared.
    liveOffset_ = offset;
    RedrawGlyph();
}

void TGlyphEditModel::ApplyZoomChange(double zoom, int32_t h, int32_t v) {
    // Unlike SetZoom, the positions are not rescaled; the caller has already computed h and v for
    // the new zoom.
    if (!(zoom >= TViewMapping::kMinZoom))
        zoom = TViewMapping::kMinZoom;
    view_.Zoom = std::min(zoom, TViewMapping::kMaxZoom);
    ScrollTo(h, v);
    RedrawGlyph();
}

void TGlyphEditModel::UnlockRedraw() {
    --redrawLock_;
    // An extra unlock is tolerated: the count is clamped back to 0 and a redraw still runs.
    if (redrawLock_ <= 0) {
        redrawLock_ = 0;
        RedrawGlyph();
    }
}

// ---------------------------------------------------------------------------
// Outline

void TGlyphEditModel::DisplaceSelection(TGlyphOutline& outline, const TOffsetRecord& offset) const {
    const auto move = [&](TGlyphPoint& p) {
        p.X += offset.Dx;
        // The offset counts y downwards while font y points up: Dy 10 takes a point from Y 100 to
        // 90.
        p.Y -= offset.Dy;
    };
    if (contourMode_) {
        for (const uint16_t c : selectedContours_.Numbers()) {
            size_t first, last;
            // Contours that do not exist in this outline are skipped.
            if (ContourRange(outline, c, first, last))
                for (size_t i = first; i <= last; ++i)
                    move(outline.Points[i]);
        }
        return;
    }
    // Point numbers are 1-based; 0 and numbers beyond the last point are skipped.
    for (const uint16_t n : selectedPoints_.Numbers())
        if (n >= 1 && n <= outline.Points.size())
            move(outline.Points[n - 1]);
}

bool TGlyphEditModel::ReadOutline(TGlyphOutline& outline) const {
    if (!font_.Glyf || !font_.Glyf->GetGlyphOutline(glyphIndex_, outline))
        return false;
    // Every operation relies on contours that cover the points exactly: end
    // indices rising, the last one on the last point.
    for (size_t c = 0; c < outline.EndPoints.size(); ++c)
        if (c > 0 && outline.EndPoints[c] <= outline.EndPoints[c - 1])
            return false;
    // No contours is valid only with no points; EndPoints {3, 7} needs exactly 8 points.
    return outline.EndPoints.empty()
               ? outline.Points.empty()
               : size_t(outline.EndPoints.back()) + 1 == outline.Points.size();
}

void TGlyphEditModel::WriteOutline(TGlyphOutline&& outline) {
    // Without a glyf table the outline is dropped.
    if (font_.Glyf)
        font_.Glyf->SetGlyphOutline(glyphIndex_, std::move(outline));
}

TGlyphOutline TGlyphEditModel::Outline() const {
    TGlyphOutline outline;
    ReadOutline(outline);
    return outline;
}

TGlyphOutline TGlyphEditModel::DisplayedOutline() const {
    TGlyphOutline outline;
    // A failed or inconsistent read gives an empty outline, never a partial one.
    if (!ReadOutline(outline))
        return {};
    if (liveOffset_)
        DisplaceSelection(outline, *liveOffset_);
    return outline;
}

bool TGlyphEditModel::IsSimple() const {
    return font_.Glyf && font_.Glyf->GetGlyphType(glyphIndex_) == kGlyphSimple &&
           font_.Glyf->Entry(glyphIndex_)->Simple;
}

int TGlyphEditModel::PointCount() const {
    TGlyphHeader header;
    return font_.Glyf && font_.Glyf->GetGlyphHeader(glyphIndex_, header) ? header.NumberOfPoints
                                                                         : 0;
}

int TGlyphEditModel::ContourCount() const {
    TGlyphHeader header;
    return font_.Glyf && font_.Glyf->GetGlyphHeader(glyphIndex_, header) ? header.NumberOfContours
                                                                         : 0;
}

bool TGlyphEditModel::ContourRange(const TGlyphOutline& outline, int c, size_t& first,
                                   size_t& last) {
    if (c < 1 || size_t(c) > outline.EndPoints.size())
        return false;
    // With EndPoints {3, 7}, contour 2 runs from index 4 to 7.
    first = c == 1 ? 0 : size_t(outline.EndPoints[size_t(c) - 2]) + 1;
    last = outline.EndPoints[size_t(c) - 1];
    return first <= last && last < outline.Points.size();
}

int TGlyphEditModel::ContourOfPoint(const TGlyphOutline& outline, int n) {
    if (n < 1 || size_t(n) > outline.Points.size())
        return 0;
    // The first contour whose end index reaches n - 1: point 5 (index 4) with EndPoints {3, 7}
    // lies in contour 2.
    for (size_t c = 0; c < outline.EndPoints.size(); ++c)
        if (outline.EndPoints[c] >= size_t(n) - 1)
            return int(c + 1);
    return 0;
}

int32_t TGlyphEditModel::FontUnitsPerEm() const {
    // 1000 units per em when there is no head table or it holds 0.
    return font_.Head && font_.Head->UnitsPerEm != 0 ? font_.Head->UnitsPerEm : 1000;
}

// ---------------------------------------------------------------------------
// Selection and hit tests

TSelectionFrame TGlyphEditModel::SelectionFrame() const {
    if (!contourMode_)
        return {};
    // Uses the rectangles of the last redraw, so the frame lags until the next redraw.
    return ComputeSelectionFrame(rasterizer_->ContourRects, selectedContours_.Numbers(),
                                 view_.Width, view_.Height);
}

int TGlyphEditModel::PointAt(int32_t x, int32_t y) const {
    // Tests the font's points, not the displayed ones, even during a live drag.
    const TGlyphOutline outline = Outline();
    return qlr::PointAt(outline.Points, view_, x, y);
}

int TGlyphEditModel::ContourAt(int32_t x, int32_t y) const {
    return qlr::ContourAt(polygons_, rasterizer_->PolygonContours, x, y);
}

int TGlyphEditModel::HandleAt(int32_t x, int32_t y) const {
    return qlr::HandleAt(SelectionFrame(), x, y);
}

int TGlyphEditModel::HorizontalGuideAt(int32_t y) const {
    return qlr::HorizontalGuideAt(guides_, view_, y);
}

int TGlyphEditModel::VerticalGuideAt(int32_t x) const {
    return qlr::VerticalGuideAt(guides_, view_, x);
}

int TGlyphEditModel::MetricLineAt(int32_t x) const {
    return qlr::MetricLineAt(MetricLines(), view_, x);
}

// ---------------------------------------------------------------------------
// Metrics

TMetricLines TGlyphEditModel::MetricLines() const {
    uint32_t metric = 0;
    if (font_.Hmtx)
        metric = font_.Hmtx->GetMetric(size_t(glyphIndex_));
    TGlyphHeader header;
    if (!font_.Glyf || !font_.Glyf->GetGlyphHeader(glyphIndex_, header))
        header = {};
    // The origin is xMin - lsb: xMin 50, lsb 30, advance 600 put the lines at 20 and 620.
    const double origin = header.XMin - MetricLeftSideBearing(metric);
    return {origin, origin + MetricAdvance(metric)};
}

void TGlyphEditModel::DropMetricLine(int line, int32_t x) {
    if (!font_.Hmtx || size_t(glyphIndex_) > font_.Hmtx->GetCount() ||
        (line != kMetricOrigin && line != kMetricAdvance))
        return;
    const uint32_t metric = font_.Hmtx->GetMetric(size_t(glyphIndex_));
    const int64_t aw = MetricAdvance(metric), lsb = MetricLeftSideBearing(metric);
    TGlyphHeader header;
    if (!font_.Glyf || !font_.Glyf->GetGlyphHeader(glyphIndex_, header))
        header = {};
    const int64_t xMin = int64_t(std::nearbyint(header.XMin));
    int64_t newAw, newLsb;
    if (line == kMetricOrigin) {
        // The advance line stays put: with xMin 50, lsb 30 and advance 600, dropping the origin at
        // 100 gives lsb -50 and advance 520, so the advance line is still at 620.
        newAw = aw - x + xMin - lsb;
        newLsb = xMin - x;
        if (newAw < 0) { // the origin was dropped beyond the advance line
            // The two lines swap: dropping that origin at 700 gives newAw -80, so the origin
            // becomes the old advance line (620) and the advance 80, with lsb 50 - 620 = -570.
            newLsb = xMin - x - newAw;
            newAw = -newAw;
        }
    } else {
        // The advance is x minus the origin: dropping at 700 with origin 20 gives 680. Dropping at
        // 0 gives -20, so the origin moves to 0, with lsb 50, and the advance becomes 20.
        newAw = lsb + x - xMin;
        newLsb = lsb;
        if (newAw < 0) { // the advance line was dropped beyond the origin
            newLsb = lsb - newAw;
            newAw = -newAw;
        }
    }
    // Metrics the table cannot hold are not written rather than wrapped.
    if (newAw > 65535 || newLsb < -32768 || newLsb > 32767)
        return;
    const uint32_t changed = MakeMetric(uint16_t(newAw), int16_t(newLsb));
    // Repaints without an undo step when nothing changed.
    if (changed == metric) {
        RedrawGlyph();
        return;
    }
    RunAction("Change metrics", [&] { SetGlyphMetric(changed); });
}

void TGlyphEditModel::SetGlyphMetric(uint32_t metric) {
    if (!font_.Hmtx || size_t(glyphIndex_) > font_.Hmtx->GetCount())
        return;
    const uint32_t previous = font_.Hmtx->GetMetric(size_t(glyphIndex_));
    // Recorded before the change. Undoing calls SetGlyphMetric again, which records the entry it
    // replaces in turn.
    undo_.AddUndo(
        [this](std::span<const uint8_t> block, std::span<const uint8_t>, std::span<const uint8_t>) {
            uint32_t entry = 0;
            // A block that cannot be read restores nothing.
            if (ReadUndoBlock(block, entry))
                SetGlyphMetric(entry);
        },
        UndoBlockOf(previous));
    font_.Hmtx->SetMetric(size_t(glyphIndex_), metric);
    RedrawGlyph();
}

// ---------------------------------------------------------------------------
// Undo, redo, repeat

namespace {

// Runs the undo store's command with redraws locked, unlocking on any exit.
template <class Command>
bool LockedCommand(TGlyphEditModel& model, Command&& command) {
    // The lock's destructor unlocks and redraws once, also when the command throws.
    const TScopedRedrawLock lock(model);
    return command();
}

} // namespace

bool TGlyphEditModel::UndoEdit() {
    const bool ran = LockedCommand(*this, [this] { return undo_.Undo(); });
    // Runs after the lock has ended, so the window is told once the redraw is done.
    CommandsChanged();
    return ran;
}

bool TGlyphEditModel::RedoEdit() {
    const bool ran = LockedCommand(*this, [this] { return undo_.Redo(); });
    CommandsChanged();
    return ran;
}

bool TGlyphEditModel::RepeatEdit() {
    const bool ran = LockedCommand(*this, [this] { return undo_.Repeat(); });
    CommandsChanged();
    return ran;
}

void TGlyphEditModel::CommandsChanged() {
    if (Hooks.CommandsChanged)
        Hooks.CommandsChanged();
}

// ---------------------------------------------------------------------------
// Closing

bool TGlyphEditModel::CloseEditor() {
    // Ends any drag first, dropping a live picture.
    SetToolState(tool_state::kIdle);
    selectedPoints_.Clear();
    selectedContours_.Clear();
    newContour_.Clear();
    // IsSimple also checks that the glyf table exists, so the call below has one.
    if (IsSimple() && ContourCount() == 0) {
        font_.Glyf->MakeEmptyGlyph(glyphIndex_);
        return true;
    }
    return false;
}

} // namespace qlr
