#pragma once

#include "font/glyph_data.h"
#include "font/table_edit.h"

#include <cstdint>
#include <memory>
#include <string>

namespace qlr {
class TFTfont;
}

// The quarter turns the rotation buttons offer; Other is any matrix that is
// neither (no button is shown checked).
enum class TCompositeRotation { None, Deg90, Deg270, Other };

enum class TAddComponentResult {
    Added,
    SourceGlyph, // the composite itself
    Cycle,       // a glyph built (at any depth) from the composite
    NoSuchGlyph,
};

// Where a glyph preview puts the glyph: DrawGlyphBitmap's point size and origin.
struct TPreviewPlacement {
    double PointSize = 0;
    int32_t OriginX = 0;
    int32_t OriginY = 0;
};

// The composite preview of a width x height picture at a zoom (1, 0.5, 0.25).
TPreviewPlacement CompositePreviewPlacement(int width, int height, double zoom);
// The component preview, and the Add Glyph picture.
TPreviewPlacement GlyphPreviewPlacement(int width, int height);
// The picture column of a font x drawn at the placement, as the rasterizer maps it.
int32_t PreviewColumn(const TPreviewPlacement& placement, double fontX, uint16_t unitsPerEm);

// One run of the composite editor on a glyph of the font. Every change goes
// to the font at once, so that the font draws the glyph as it now is; Finish
// either keeps the changes as one undoable step "Edit Composite" or puts the
// glyph, its metrics and the device caches back exactly as they were.
//
// The glyph keeps its origin (box xMin - left side bearing): each change
// recomputes the box and moves the bearing with it, so moving a component
// moves it in every renderer. A component with the use-my-metrics flag gives
// the glyph its advance width after every change.
class TCompositeEditModel {
public:
    // glyph is 1-based. An empty glyph becomes a composite glyph without
    // components (the empty glyph dialog's "Composite Glyph"); any other kind
    // than composite leaves the model invalid.
    TCompositeEditModel(qlr::TFTfont& font, int glyph);
    ~TCompositeEditModel();
    TCompositeEditModel(const TCompositeEditModel&) = delete;
    TCompositeEditModel& operator=(const TCompositeEditModel&) = delete;

    bool Valid() const { return valid_; }
    qlr::TFTfont& Font() const { return font_; }
    int Glyph() const { return glyph_; }
    int GlyphCount() const;
    int ComponentCount() const;
    // 1-based; 0 when there is no component.
    int Current() const { return current_; }
    // Makes a component current (held to 1 .. count) and shows it: the
    // working copy takes its record and the metrics are applied.
    void SetCurrent(int position);
    const qlr::TComponent& Working() const { return working_; }
    // "1 of 2 glyphs", or "0 glyphs".
    std::string Label() const;

    // What the controls show of the current component.
    TCompositeRotation Rotation() const;
    int XScale1000() const;
    int YScale1000() const;
    // A component is current and is placed by offsets (not by point numbers,
    // whose placement the offsets do not change).
    bool PositionEditable() const;
    // A component is current and not turned by a quarter.
    bool ScaleEditable() const;

    // Edits of the current component; nothing without one. Values are held
    // to their ranges (offsets -32768 ... 32767, scales -2000 ... 1999).
    void SetOffsets(int x, int y);
    void SetScales(int x1000, int y1000);
    void SetRotation(TCompositeRotation rotation);
    // Checking the box takes the flag from every other component.
    void SetUseMyMetrics(bool on);
    // Appends the glyph (0-based) as a component and makes it current.
    TAddComponentResult Add(int glyph);
    bool DeleteCurrent();

    // The text shown for a refused Add.
    static std::string RefusalText(TAddComponentResult result);

    // Preview zoom: 1.0 (Normal), 0.5 (Small), 0.25 (Tiny).
    double Zoom() const { return zoom_; }
    void SetZoom(double zoom);
    // Normal -> Small -> Tiny -> Normal.
    void StepZoom();

    // The glyph whose metrics the lines show: the composite, or the glyph of
    // its last component with the use-my-metrics flag (1-based).
    int MetricsGlyph() const;
    // The origin and advance lines in font units.
    void MetricLines(int32_t& origin, int32_t& advance) const;

    // Ends the run. keep: a composite left without components becomes empty,
    // the changes become one undoable step and the font is marked modified
    // (true returned) when anything changed. Otherwise everything is put
    // back and the font's modified flag stays as it was. Later calls do nothing.
    bool Finish(bool keep);
    bool Finished() const { return finished_; }

private:
    qlr::TComponent* CurrentRecord();
    void WriteBack();
    // Box, bearing (origin kept) and use-my-metrics after a change.
    void Refresh();

    qlr::TFTfont& font_;
    int glyph_;
    bool valid_ = false;
    bool finished_ = false;
    bool wasEmpty_ = false;
    int current_ = 0;
    qlr::TComponent working_;
    double zoom_ = 1.0;
    int32_t origin_ = 0;
    uint16_t advanceBefore_ = 0;
    std::unique_ptr<qlr::TTableEdit> edit_;
};
