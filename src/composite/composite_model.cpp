/*
 * Runs one composite-editor session on a glyph of the font. The constructor opens a table edit on
 * the glyph, turns an empty glyph into a composite one and makes the first component current. Each
 * setter changes the working copy of the current component, writes it into the font's record and
 * calls Refresh. Refresh recomputes the box, moves the left side bearing so the origin stays
 * fixed, and reapplies use-my-metrics. Finish commits the edit as one undo step or reverts it, and
 * after it every edit does nothing. The free functions place the previews and map font x values to
 * picture columns.
 */
#include "composite/composite_model.h"

#include "font/component_tree.h"
#include "font/font.h"
#include "font/table_tags.h"
#include "font/use_my_metrics.h"

#include <algorithm>
#include <cmath>

using qlr::TComponent;

namespace {

int RoundHalfEven(double v) {
    return int(std::nearbyint(v));
}

// Scales are in thousandths: 1999 is stored as 1.999 and -2000 as -2.0.
constexpr int kMinOffset = -32768, kMaxOffset = 32767;
constexpr int kMinScale = -2000, kMaxScale = 1999;

} // namespace

TPreviewPlacement CompositePreviewPlacement(int width, int height, double zoom) {
    TPreviewPlacement p;
    // Width 230 at zoom 1 gives s = 100 and OriginX = (230 - 150) / 2 = 40; at zoom 0.5, s = 50
    // and OriginY subtracts 200 + 50 from the height before halving, which moves the glyph up.
    const int s = RoundHalfEven(width * zoom / 2.3);
    p.PointSize = s;
    p.OriginX = (width - RoundHalfEven(1.5 * s)) / 2;
    p.OriginY = (height - RoundHalfEven((1 - zoom) * 400 + s)) / 2;
    return p;
}

TPreviewPlacement GlyphPreviewPlacement(int width, int height) {
    TPreviewPlacement p;
    // Equal to CompositePreviewPlacement at zoom 1, where the (1 - zoom) * 400 term is 0.
    const int s = RoundHalfEven(width / 2.3);
    p.PointSize = s;
    p.OriginX = (width - RoundHalfEven(1.5 * s)) / 2;
    p.OriginY = (height - s) / 2;
    return p;
}

int32_t PreviewColumn(const TPreviewPlacement& placement, double fontX, uint16_t unitsPerEm) {
    // With no units per em there is no scale, so every x lands on the origin column.
    if (unitsPerEm == 0)
        return placement.OriginX;
    // The rasterizer's scale at its default resolution of 96 pixels per inch.
    const double scale = placement.PointSize * 96.0 / (72.0 * unitsPerEm);
    // PointSize 100 and 2048 units per em give a scale of about 0.0651, so fontX 1000 lands 65
    // columns right of OriginX.
    return placement.OriginX + int32_t(std::nearbyint(fontX * scale));
}

TCompositeEditModel::TCompositeEditModel(qlr::TFTfont& font, int glyph)
    : font_(font), glyph_(glyph) {
    // The model stays invalid here: ComponentCount is 0, every edit does nothing and Finish
    // returns false.
    if (!font_.HasGlyf || !font_.Glyf || glyph < 1 || glyph > font_.Glyf->GetGlyphCount())
        return;
    const int16_t type = font_.Glyf->GetGlyphType(glyph);
    if (type != qlr::kGlyphComposite && type != qlr::kGlyphEmpty)
        return;
    // The edit is opened before anything is changed, so that Revert in Finish can restore the
    // glyph, its horizontal metrics and the device caches.
    edit_ = std::make_unique<qlr::TTableEdit>(font_, qlr::WithDeviceCaches({qlr::kTagHmtx}),
                                              std::vector<int>{glyph});
    // Finish compares the final advance with this one. Without hmtx the metric, and so the
    // advance, is 0.
    const uint32_t metric = font_.HasHmtx && font_.Hmtx ? font_.Hmtx->GetMetric(size_t(glyph)) : 0;
    advanceBefore_ = qlr::MetricAdvance(metric);
    if (type == qlr::kGlyphEmpty) {
        // A glyph without an outline has no placement to keep: it starts at x = 0.
        origin_ = 0;
        wasEmpty_ = true;
        // The selection flag is read before the type change and set again after it, so the glyph's
        // selection is kept.
        const bool selected = font_.Glyf->IsSelected(glyph);
        font_.Glyf->SetGlyphType(glyph, qlr::kGlyphComposite);
        font_.Glyf->SetSelected(glyph, selected);
    } else {
        // Box xMin 50 with bearing 30 gives origin 20; Refresh then keeps bearing = new xMin - 20.
        origin_ = font_.Glyf->GetGlyphBounds(glyph).XMin - qlr::MetricLeftSideBearing(metric);
    }
    valid_ = true;
    // The first component becomes current, or 0 when there is none; SetCurrent also runs Refresh
    // once.
    SetCurrent(ComponentCount() > 0 ? 1 : 0);
}

TCompositeEditModel::~TCompositeEditModel() {
    // A run that was never finished changes nothing.
    Finish(false);
}

int TCompositeEditModel::GlyphCount() const {
    return font_.HasGlyf && font_.Glyf ? font_.Glyf->GetGlyphCount() : 0;
}

int TCompositeEditModel::ComponentCount() const {
    return valid_ ? font_.Glyf->GetComponentCount(glyph_) : 0;
}

TComponent* TCompositeEditModel::CurrentRecord() {
    // Null once Finish has run, which stops every setter and DeleteCurrent.
    if (!valid_ || finished_ || current_ < 1 || current_ > ComponentCount())
        return nullptr;
    return &font_.Glyf->GetComponents(glyph_)[size_t(current_ - 1)];
}

void TCompositeEditModel::SetCurrent(int position) {
    const int count = ComponentCount();
    // With 3 components, position 5 gives 3 and position 0 gives 1.
    current_ = count > 0 ? std::clamp(position, 1, count) : 0;
    // Cleared first, so that without a current component the controls show default values.
    working_ = {};
    if (const TComponent* record = CurrentRecord())
        working_ = *record;
    Refresh();
}

std::string TCompositeEditModel::Label() const {
    const int count = ComponentCount();
    if (count == 0 || current_ == 0)
        return "0 glyphs";
    return std::to_string(current_) + " of " + std::to_string(count) + " glyphs";
}

TCompositeRotation TCompositeEditModel::Rotation() const {
    const TComponent& c = working_;
    // A component without a 2 x 2 matrix is None, whatever its x and y scales. The exact float
    // comparisons match because SetRotation stores exactly these values.
    if (!c.TwoByTwo)
        return TCompositeRotation::None;
    if (c.XScale == 0 && c.YScale == 0) {
        if (c.Scale01 == -1.0 && c.Scale10 == 1.0)
            return TCompositeRotation::Deg90;
        if (c.Scale01 == 1.0 && c.Scale10 == -1.0)
            return TCompositeRotation::Deg270;
    }
    return TCompositeRotation::Other;
}

int TCompositeEditModel::XScale1000() const {
    // XScale 0.5 gives 500.
    return RoundHalfEven(working_.XScale * 1000);
}

int TCompositeEditModel::YScale1000() const {
    return RoundHalfEven(working_.YScale * 1000);
}

bool TCompositeEditModel::PositionEditable() const {
    return current_ > 0 && working_.ArgsAreXYValues;
}

bool TCompositeEditModel::ScaleEditable() const {
    const TCompositeRotation r = Rotation();
    // A matrix classed as Other still lets the scales be edited.
    return current_ > 0 && r != TCompositeRotation::Deg90 && r != TCompositeRotation::Deg270;
}

void TCompositeEditModel::WriteBack() {
    if (TComponent* record = CurrentRecord()) {
        *record = working_;
        Refresh();
    }
}

void TCompositeEditModel::Refresh() {
    if (!valid_ || finished_)
        return;
    font_.Glyf->RecomputeGlyphBounds(glyph_);
    if (font_.HasHmtx && font_.Hmtx) {
        const uint32_t metric = font_.Hmtx->GetMetric(size_t(glyph_));
        // Origin 20 and a new xMin of 80 give bearing 60. The difference is taken in 64 bits and
        // then held to the 16-bit range, and the metric is written only when the bearing differs.
        const int64_t lsb = int64_t(font_.Glyf->GetGlyphBounds(glyph_).XMin) - origin_;
        const auto kept = int16_t(std::clamp<int64_t>(lsb, -32768, 32767));
        if (kept != qlr::MetricLeftSideBearing(metric))
            font_.Hmtx->SetMetric(size_t(glyph_),
                                  qlr::MakeMetric(qlr::MetricAdvance(metric), kept));
    }
    font_.ApplyUseMyMetrics(size_t(glyph_));
}

void TCompositeEditModel::SetOffsets(int x, int y) {
    if (!CurrentRecord())
        return;
    // 40000 is held to 32767 before the narrowing cast.
    working_.XOffset = int16_t(std::clamp(x, kMinOffset, kMaxOffset));
    working_.YOffset = int16_t(std::clamp(y, kMinOffset, kMaxOffset));
    WriteBack();
}

void TCompositeEditModel::SetScales(int x1000, int y1000) {
    if (!CurrentRecord())
        return;
    // 2500 becomes 1999, that is 1.999, and -3000 becomes -2.0.
    working_.XScale = std::clamp(x1000, kMinScale, kMaxScale) / 1000.0;
    working_.YScale = std::clamp(y1000, kMinScale, kMaxScale) / 1000.0;
    WriteBack();
}

void TCompositeEditModel::SetRotation(TCompositeRotation rotation) {
    if (!CurrentRecord())
        return;
    switch (rotation) {
    case TCompositeRotation::None:
        // Only a transformation that is a 2 x 2 matrix goes back to none.
        if (!working_.TwoByTwo)
            return;
        working_.TwoByTwo = false;
        working_.XScale = working_.YScale = 1.0;
        working_.Scale01 = working_.Scale10 = 0.0;
        break;
    case TCompositeRotation::Deg90:
        working_.TwoByTwo = true;
        working_.XScale = working_.YScale = 0.0;
        working_.Scale01 = -1.0;
        working_.Scale10 = 1.0;
        break;
    case TCompositeRotation::Deg270:
        working_.TwoByTwo = true;
        working_.XScale = working_.YScale = 0.0;
        working_.Scale01 = 1.0;
        working_.Scale10 = -1.0;
        break;
    case TCompositeRotation::Other:
        return;
    }
    WriteBack();
}

void TCompositeEditModel::SetUseMyMetrics(bool on) {
    if (!CurrentRecord())
        return;
    // Only one component keeps the flag. Checking clears it on every record, including the current
    // one, before the working copy sets it again. Unchecking touches only the current component.
    if (on)
        for (TComponent& c : font_.Glyf->GetComponents(glyph_))
            c.UseMyMetrics = false;
    working_.UseMyMetrics = on;
    WriteBack();
}

TAddComponentResult TCompositeEditModel::Add(int glyph) {
    if (!valid_ || finished_)
        return TAddComponentResult::NoSuchGlyph;
    if (glyph < 0 || glyph >= GlyphCount())
        return TAddComponentResult::NoSuchGlyph;
    // glyph is 0-based and glyph_ is 1-based: with glyph_ 5, adding glyph 4 would add the
    // composite itself.
    if (glyph + 1 == glyph_)
        return TAddComponentResult::SourceGlyph;
    // Refused when the candidate (1-based) contains this composite anywhere in its component tree.
    if (qlr::ComponentTreeContains(font_.Glyf->Entries(), glyph + 1, glyph_))
        return TAddComponentResult::Cycle;
    const int count = font_.Glyf->AddComponent(glyph_, uint16_t(glyph));
    // The returned count is the new component's 1-based position, because the component is
    // appended last.
    SetCurrent(count);
    return TAddComponentResult::Added;
}

bool TCompositeEditModel::DeleteCurrent() {
    if (!CurrentRecord())
        return false;
    const int deleted = current_;
    font_.Glyf->DeleteComponent(glyph_, deleted);
    // Deleting component 3 of 4 makes component 2 current, deleting the first makes the new first
    // current, and deleting the only one leaves 0.
    SetCurrent(ComponentCount() == 0 ? 0 : std::max(deleted - 1, 1));
    return true;
}

std::string TCompositeEditModel::RefusalText(TAddComponentResult result) {
    switch (result) {
    case TAddComponentResult::SourceGlyph:
        return "You can't use the source glyph";
    case TAddComponentResult::Cycle:
        return "You can't use this glyph: it is built from the source glyph, which would "
               "then contain itself";
    case TAddComponentResult::NoSuchGlyph:
        return "The font has no such glyph";
    case TAddComponentResult::Added:
        break;
    }
    return {};
}

void TCompositeEditModel::SetZoom(double zoom) {
    // Any other value is ignored, and the zoom stays as it was.
    if (zoom == 1.0 || zoom == 0.5 || zoom == 0.25)
        zoom_ = zoom;
}

void TCompositeEditModel::StepZoom() {
    // Any value other than 1.0 or 0.5 steps back to 1.0.
    zoom_ = zoom_ == 1.0 ? 0.5 : zoom_ == 0.5 ? 0.25 : 1.0;
}

int TCompositeEditModel::MetricsGlyph() const {
    if (!valid_)
        return 0;
    const size_t source = qlr::UseMyMetricsSource(font_.Glyf->Entries(), size_t(glyph_));
    // A source of 0 means that no component carries the flag, so the composite's own metrics are
    // used.
    return source != 0 ? int(source) : glyph_;
}

void TCompositeEditModel::MetricLines(int32_t& origin, int32_t& advance) const {
    origin = advance = 0;
    if (!valid_)
        return;
    const uint32_t metric =
        font_.HasHmtx && font_.Hmtx ? font_.Hmtx->GetMetric(size_t(MetricsGlyph())) : 0;
    // xMin 50 with bearing 30 and advance 600 puts the lines at 20 and 620.
    origin = font_.Glyf->GetGlyphBounds(glyph_).XMin - qlr::MetricLeftSideBearing(metric);
    advance = origin + qlr::MetricAdvance(metric);
}

bool TCompositeEditModel::Finish(bool keep) {
    // A second call returns false, so the destructor's Finish(false) after OK or Cancel changes
    // nothing.
    if (!valid_ || finished_)
        return false;
    bool changed = false;
    // A glyph that was empty and got no component stays as it was.
    if (keep && wasEmpty_ && ComponentCount() == 0)
        keep = false;
    if (keep) {
        // A glyph that was composite and was left without components becomes empty, and its
        // selection flag is kept.
        if (ComponentCount() == 0) {
            const bool selected = font_.Glyf->IsSelected(glyph_);
            font_.Glyf->MakeEmptyGlyph(glyph_);
            font_.Glyf->SetSelected(glyph_, selected);
        }
        const uint32_t metric =
            font_.HasHmtx && font_.Hmtx ? font_.Hmtx->GetMetric(size_t(glyph_)) : 0;
        // Only a changed advance width spreads to dependent composites and drops the device
        // caches.
        if (qlr::MetricAdvance(metric) != advanceBefore_) {
            // Composites that take this glyph's metrics follow it in the
            // same step; device metrics hold the advance widths the font had.
            font_.ApplyUseMyMetricsAll();
            qlr::RemoveDeviceCaches(font_);
        }
        changed = edit_->Commit("Edit Composite");
    } else {
        edit_->Revert();
    }
    finished_ = true;
    // With current_ at 0, Label shows "0 glyphs" and neither group is editable.
    current_ = 0;
    return changed;
}
