#pragma once

#include "font/glyph_data.h"
#include "font/glyph_header.h"
#include "font/glyph_index_map.h"
#include "font/glyph_outline.h"
#include "raster/device_geometry.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qlr {

class TCanvas;
class TBitmapCanvas;
class TDecodeBudget;

// The three arrays of a simple glyph.
struct TGlyphOutline {
    std::vector<TGlyphPoint> Points;
    std::vector<uint16_t> EndPoints;
    std::vector<uint8_t> Instructions;
};

struct TSimpleMaxima {
    uint16_t MaxPoints = 0;
    uint16_t MaxContours = 0;
    bool operator==(const TSimpleMaxima&) const = default;
};

struct TCompositeMaxima {
    uint16_t MaxCompositePoints = 0;
    uint16_t MaxCompositeContours = 0;
    uint16_t MaxComponentElements = 0;
    uint16_t MaxComponentDepth = 0;
    bool operator==(const TCompositeMaxima&) const = default;
};

// The glyph table (glyf with loca): every glyph of the font in editable form,
// its selection in the glyph overview, and the structural edits the glyph
// operations and the composite editor rest on.
//
// Glyph numbers are 1-based (glyph 1 is the file's glyph 0); component glyph
// indices are the 0-based file indices. Operations given a glyph number that
// does not exist change nothing and return false, 0 or an empty result.
class TFTglyf {
public:
    // Decodes every glyph. False, and no glyphs, when numGlyphs is 0, the loca
    // format is neither 0 (short) nor 1 (long), loca is too short, an offset
    // lies outside glyf or is lower than the one before it, or a record is
    // malformed; the caller then keeps both tables as they are.
    // With a budget, the decoded glyphs are charged to it and the load fails
    // once it is spent; why, when given, receives the reason of a failure.
    bool LoadFromBuffer(std::span<const uint8_t> glyf, std::span<const uint8_t> loca,
                        int16_t indexToLocFormat, uint16_t numGlyphs,
                        TDecodeBudget* budget = nullptr, std::string* why = nullptr);
    // Writes every glyph, records padded to even length, and a long loca
    // (indexToLocFormat becomes 1). A glyph the format cannot hold (a point
    // outside -32768 ... 32767, more than 65535 points ...) is refused: a
    // message names the glyph, the buffers are left empty and the result is false.
    bool SaveToBuffer(std::vector<uint8_t>& glyf, std::vector<uint8_t>& loca,
                      int16_t& indexToLocFormat) const;

    int GetGlyphCount() const { return int(entries_.size()); }
    // 0 simple, -1 composite, -2 empty (also for a glyph that does not exist).
    int16_t GetGlyphType(int glyph) const;
    std::span<const TGlyphEntry> Entries() const { return entries_; }
    const TGlyphEntry* Entry(int glyph) const;
    // The entry itself, for operations that restore a glyph's data; nullptr
    // for a glyph that does not exist.
    TGlyphEntry* MutableEntry(int glyph) { return At(glyph); }

    // The header of a simple glyph (its counts and box). Setting it takes the
    // box; the counts always follow the glyph's arrays. False without simple data.
    bool GetGlyphHeader(int glyph, TGlyphHeader& header) const;
    bool SetGlyphHeader(int glyph, const TGlyphHeader& header);
    bool GetGlyphHeaderBlock(int glyph, TGlyphHeaderBlock& block) const;
    bool SetGlyphHeaderBlock(int glyph, std::span<const uint8_t> block);

    // Copies of the three arrays of a simple glyph, or the glyph takes new ones.
    // The arrays need not agree while an edit is under way; the writer checks
    // them. False without simple data.
    bool GetGlyphOutline(int glyph, TGlyphOutline& outline) const;
    bool SetGlyphOutline(int glyph, TGlyphOutline outline);

    // The box rounded half to even; all 0 for an empty glyph.
    TIntBox GetGlyphBounds(int glyph) const;
    bool SetGlyphBounds(int glyph, const TIntBox& box);
    // The box measured by the rasterizer at one device unit per font unit; a
    // composite's through its resolved components with their combined
    // transforms. A composite resolving to more points than a glyph may
    // (kMaxResolvedPointsPerGlyph) keeps its box, and the result is false.
    bool RecomputeGlyphBounds(int glyph);
    void RecomputeAllBounds();
    // The union of the boxes of the glyphs that have an outline, 0 when none has.
    TIntBox ComputeFontBounds() const;
    TSimpleMaxima GetSimpleMaxima() const;
    TCompositeMaxima GetCompositeMaxima() const;

    // Inserts an entry at glyph (1 ... count + 1) with empty simple data, the
    // given type and Selected set. False at the 65535-glyph limit.
    bool InsertGlyph(int glyph, int16_t type);
    bool DeleteGlyph(int glyph);
    bool MakeEmptyGlyph(int glyph);
    bool MakeSimpleGlyph(int glyph);
    // New empty data for type 0 or -1 (none for -2); selects the glyph.
    bool SetGlyphType(int glyph, int16_t type);
    // Drops the hinting instructions; true when there were any.
    bool RemoveInstructions(int glyph);

    // Fills the glyph in black on the canvas at pointSize points for a device of
    // the given resolution: font-unit x = 0 at device x = originX, y = 0 at
    // device y = round(2 * pointSize) div 2 + originY, clipped to clip. The
    // outline is drawn with the canvas's pen as the caller set it. False when
    // nothing was drawn: no outline, or coordinates beyond the device range.
    bool DrawGlyph(int glyph, TCanvas& canvas, const TIntRect& clip, int32_t originX,
                   int32_t originY, double pointSize, uint16_t unitsPerEm, TDpi dpi = {}) const;
    // Fills the glyph into the bitmap in the colour of its pen, font-unit y = 0 at
    // device y = height div 2 + originY, clipped to the bitmap below row clipTop.
    // True when the glyph was drawn or has no outline; false when it could not
    // be drawn (an absurd size, a unitsPerEm of 0 ...). Never throws.
    bool DrawGlyphBitmap(int glyph, TBitmapCanvas& bitmap, int32_t originX, int32_t originY,
                         int32_t clipTop, double pointSize, uint16_t unitsPerEm,
                         TDpi dpi = {}) const noexcept;

    bool IsSelected(int glyph) const;
    // A glyph number that does not exist is reported and changes nothing.
    void SetSelected(int glyph, bool selected);
    std::vector<int> GetSelection() const;
    // Clears every flag, then selects the listed glyphs (numbers that do not exist are skipped).
    void SetSelection(std::span<const int> glyphs);
    int GetSelectedCount() const;

    int GetComponentCount(int glyph) const;
    std::span<const TComponent> GetComponents(int glyph) const;
    std::span<TComponent> GetComponents(int glyph);
    // Appends a default component; returns the new count (0 when not composite).
    int AddComponent(int glyph, uint16_t componentGlyph);
    // Removes the component at position (1-based).
    bool DeleteComponent(int glyph, int position);
    void RemoveComponentReferences(int glyph, uint16_t componentGlyph);
    bool IsUsedInComposite(int glyph) const;
    // Adds delta to every component glyph index >= from; an index that would
    // leave 0 ... 65535 stays as it is.
    void ShiftComponentIndices(uint16_t from, int delta);
    // Gives a composite glyph a new component list; false when it is not composite.
    bool SetComponents(int glyph, std::vector<TComponent> components);

    // Many glyphs at once, each in one pass (0-based indices, ascending):
    // removes the entries; inserts entries that end up at these indices;
    // renumbers every component.
    void EraseGlyphs(std::span<const uint16_t> indices);
    // False (nothing changes) when the result would exceed 65535 glyphs or an
    // index lies beyond the result.
    bool InsertGlyphs(std::span<const uint16_t> indices, std::vector<TGlyphEntry> entries);
    void RenumberComponents(const TGlyphIndexMap& map);

private:
    TGlyphEntry* At(int glyph);
    const TGlyphEntry* At(int glyph) const { return Entry(glyph); }
    bool RecomputeGlyphBounds(int glyph, size_t* passBudget);
    TGlyphSimpleData* SimpleOf(int glyph);
    const TGlyphSimpleData* SimpleOf(int glyph) const;
    TGlyphCompositeData* CompositeOf(int glyph);
    const TGlyphCompositeData* CompositeOf(int glyph) const;

    std::vector<TGlyphEntry> entries_;
};

} // namespace qlr
