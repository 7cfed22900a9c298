/*
 * Holds every glyph as a decoded entry and converts between the glyf and loca tables and those
 * entries, decoding with TGlyphDecoder on load and encoding with TGlyphEncoder on save. Public
 * methods take 1-based glyph numbers and map them to entries_ through Entry, while component
 * references keep 0-based file indices. Inserting or deleting glyphs leaves component indices as
 * they are; ShiftComponentIndices and RenumberComponents adjust them separately. Simple or
 * composite data is reached through SimpleOf and CompositeOf, which check GlyphType first. Boxes
 * are stored per glyph and recomputed on request by resolving outlines.
 */
#include "font/glyf.h"

#include "font/byte_order.h"
#include "font/decode_budget.h"
#include "font/glyf_codec.h"
#include "platform/user_messages.h"
#include "raster/glyph_feed.h"
#include "raster/pixel_coordinates.h"
#include "raster/raster_error.h"
#include "raster/scratch_coordinates.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <utility>

namespace qlr {

namespace {

constexpr size_t kMaxGlyphs = 65535; // numGlyphs is a uint16

// Builds the message shown when a glyph is refused. glyph is the 1-based number the caller passes,
// and None or any unlisted value falls through to the generic sentence.
std::string WriteErrorText(TGlyphWriteError error, int glyph) {
    const std::string g = "Glyph " + std::to_string(glyph);
    switch (error) {
    case TGlyphWriteError::None:
        break;
    case TGlyphWriteError::TooManyPoints:
        return g + " has more than 65535 points and cannot be saved.";
    case TGlyphWriteError::TooManyContours:
        return g + " has more than 32767 contours and cannot be saved.";
    case TGlyphWriteError::ContoursDoNotMatchPoints:
        return g + " has contours that do not match its points and cannot be saved.";
    case TGlyphWriteError::InstructionsTooLong:
        return g + " has more than 65535 bytes of instructions and cannot be saved.";
    case TGlyphWriteError::CoordinateOutOfRange:
        return g + " has a point outside the range -32768 to 32767 and cannot be saved.";
    case TGlyphWriteError::PointsTooFarApart:
        return g + " has two successive points more than 32767 units apart and cannot be saved.";
    case TGlyphWriteError::BoxOutOfRange:
        return g + " has a bounding box outside the range -32768 to 32767 and cannot be saved.";
    }
    return g + " cannot be saved.";
}

// std::nearbyint rounds halves to the even neighbour under the default rounding mode, so 2.5 gives
// 2 and 3.5 gives 4. NaN becomes 0, and values beyond the int32 range are clamped before the
// conversion.
int32_t RoundHalfEven(double v) {
    const double r = std::nearbyint(v);
    if (std::isnan(r))
        return 0;
    return int32_t(std::clamp(r, double(INT32_MIN), double(INT32_MAX)));
}

} // namespace

// ---------------------------------------------------------------------------
// Reading and writing

bool TFTglyf::LoadFromBuffer(std::span<const uint8_t> glyf, std::span<const uint8_t> loca,
                             int16_t indexToLocFormat, uint16_t numGlyphs, TDecodeBudget* budget,
                             std::string* why) {
    // Cleared first, so every failure below leaves the table with no glyphs.
    entries_.clear();
    std::string ignored;
    // When the caller passed no string, failure text goes to a local, so the branches below can
    // assign the reason unconditionally.
    std::string& reason = why ? *why : ignored;
    if (numGlyphs == 0) {
        reason = "the maximum profile counts no glyphs.";
        return false;
    }
    if (indexToLocFormat != 0 && indexToLocFormat != 1) {
        reason = "the header gives an unknown format (" + std::to_string(indexToLocFormat) +
                 ") for the glyph locations.";
        return false;
    }
    const bool longOffsets = indexToLocFormat == 1;
    BinaryReader locaReader(loca);
    // Reads numGlyphs + 1 offsets; the last one marks the end of the final glyph, so 10 glyphs
    // with short offsets need 22 bytes. numGlyphs is promoted to int, so 65535 + 1 does not wrap.
    const auto offsets = locaReader.View(size_t(numGlyphs + 1) * (longOffsets ? 4 : 2));
    if (locaReader.failed()) {
        reason = "the glyph locations (loca) hold fewer than the " + std::to_string(numGlyphs + 1) +
                 " offsets of " + std::to_string(numGlyphs) + " glyphs.";
        return false;
    }
    auto offsetAt = [&](size_t i) -> size_t {
        // Short offsets store half the byte offset, so a stored 0x0010 means byte 32; long offsets
        // are used as they are.
        return longOffsets ? ReadU32(&offsets[4 * i]) : size_t(ReadU16(&offsets[2 * i])) * 2;
    };
    // The entries are charged before they are allocated, so a huge glyph count is refused before
    // any memory is reserved for it.
    if (budget && !budget->Charge(uint64_t(numGlyphs) * sizeof(TGlyphEntry))) {
        reason = "it would take more memory than the size of the file justifies.";
        return false;
    }

    std::vector<TGlyphEntry> entries(numGlyphs);
    TGlyphDecoder decoder(budget);
    size_t start = offsetAt(0);
    for (size_t i = 0; i < numGlyphs; ++i) {
        const size_t end = offsetAt(i + 1);
        // Each glyph spans [start, end). The offsets must not decrease and must lie within glyf;
        // the first test also catches an offset 0 that is already past the data.
        if (start > glyf.size() || end < start || end > glyf.size()) {
            reason = "glyph " + std::to_string(i) + " lies outside the glyph data.";
            return false;
        }
        // An empty span (end equal to start) is not decoded and leaves the entry
        // default-constructed. OverBudget tells a spent budget apart from a malformed record.
        if (end > start && !decoder.Decode(glyf.subspan(start, end - start), entries[i])) {
            reason = "glyph " + std::to_string(i) +
                     (decoder.OverBudget()
                          ? " would take more memory than the size of the file justifies."
                          : ": its record is malformed.");
            return false;
        }
        start = end;
    }
    // The decoded entries replace the table only after every glyph has succeeded.
    entries_ = std::move(entries);
    return true;
}

bool TFTglyf::SaveToBuffer(std::vector<uint8_t>& glyf, std::vector<uint8_t>& loca,
                           int16_t& indexToLocFormat) const {
    glyf.clear();
    loca.clear();
    // The worst-case sizes are summed so glyf can be reserved once before the encoder appends to
    // it.
    size_t worst = 0;
    for (const TGlyphEntry& e : entries_)
        worst += TGlyphEncoder::WorstCaseSize(e);
    glyf.reserve(worst);
    // A long loca holds one 4-byte offset per glyph plus the closing offset.
    loca.resize(4 * (entries_.size() + 1));
    TGlyphEncoder encoder;
    // Runs one step past the last glyph so that the closing offset, the end of the data, is
    // written before the loop breaks.
    for (size_t i = 0; i <= entries_.size(); ++i) {
        // Checked before each offset is written, because loca holds uint32 values.
        if (glyf.size() > UINT32_MAX) {
            Messages().Information("The glyph data is larger than 4 GB and cannot be saved.");
            glyf.clear();
            loca.clear();
            return false;
        }
        // The offset of glyph i is the current length of glyf, so a glyph that encodes to nothing
        // gets the same offset as the next one.
        WriteU32(&loca[4 * i], uint32_t(glyf.size()));
        if (i == entries_.size())
            break;
        const TGlyphWriteError error = encoder.Encode(entries_[i], glyf);
        if (error != TGlyphWriteError::None) {
            // i + 1 turns the 0-based position into the glyph number shown to the user.
            Messages().Information(WriteErrorText(error, int(i + 1)));
            glyf.clear();
            loca.clear();
            return false;
        }
    }
    // Set only on success, since the writer always produces 4-byte offsets.
    indexToLocFormat = 1;
    return true;
}

// ---------------------------------------------------------------------------
// Access

const TGlyphEntry* TFTglyf::Entry(int glyph) const {
    // Glyph numbers are 1-based: glyph 1 is entries_[0]. Zero, negative numbers and numbers beyond
    // the count give nullptr.
    if (glyph < 1 || size_t(glyph) > entries_.size())
        return nullptr;
    return &entries_[size_t(glyph - 1)];
}

TGlyphEntry* TFTglyf::At(int glyph) {
    // The const lookup does the range check; the const is cast away on an entry owned by this
    // non-const object.
    return const_cast<TGlyphEntry*>(Entry(glyph));
}

TGlyphSimpleData* TFTglyf::SimpleOf(int glyph) {
    // Delegates to the const overload, so the type check lives in one place.
    return const_cast<TGlyphSimpleData*>(std::as_const(*this).SimpleOf(glyph));
}

const TGlyphSimpleData* TFTglyf::SimpleOf(int glyph) const {
    const TGlyphEntry* e = Entry(glyph);
    // The data is returned only when GlyphType is simple; the pointer itself may still be null.
    return e && e->GlyphType == kGlyphSimple ? e->Simple.get() : nullptr;
}

TGlyphCompositeData* TFTglyf::CompositeOf(int glyph) {
    return const_cast<TGlyphCompositeData*>(std::as_const(*this).CompositeOf(glyph));
}

const TGlyphCompositeData* TFTglyf::CompositeOf(int glyph) const {
    const TGlyphEntry* e = Entry(glyph);
    return e && e->GlyphType == kGlyphComposite ? e->Composite.get() : nullptr;
}

int16_t TFTglyf::GetGlyphType(int glyph) const {
    const TGlyphEntry* e = Entry(glyph);
    return e ? e->GlyphType : kGlyphEmpty;
}

bool TFTglyf::GetGlyphHeader(int glyph, TGlyphHeader& header) const {
    const TGlyphSimpleData* g = SimpleOf(glyph);
    if (!g)
        return false;
    // Only the box fields are written back by SetGlyphHeader; the counts come from the arrays.
    header = HeaderOf(*g);
    return true;
}

bool TFTglyf::SetGlyphHeader(int glyph, const TGlyphHeader& header) {
    TGlyphSimpleData* g = SimpleOf(glyph);
    if (!g)
        return false;
    // Only the box is taken from header; its contour count is not stored.
    g->XMin = header.XMin;
    g->YMin = header.YMin;
    g->XMax = header.XMax;
    g->YMax = header.YMax;
    return true;
}

bool TFTglyf::GetGlyphHeaderBlock(int glyph, TGlyphHeaderBlock& block) const {
    TGlyphHeader header;
    if (!GetGlyphHeader(glyph, header))
        return false;
    block = EncodeGlyphHeader(header);
    return true;
}

bool TFTglyf::SetGlyphHeaderBlock(int glyph, std::span<const uint8_t> block) {
    TGlyphHeader header;
    // The block must decode before the glyph is touched, so a malformed block changes nothing.
    return DecodeGlyphHeader(block, header) && SetGlyphHeader(glyph, header);
}

bool TFTglyf::GetGlyphOutline(int glyph, TGlyphOutline& outline) const {
    const TGlyphSimpleData* g = SimpleOf(glyph);
    if (!g)
        return false;
    // These are copies: the caller may edit them without affecting the glyph until SetGlyphOutline
    // is called.
    outline.Points = g->Points;
    outline.EndPoints = g->EndPoints;
    outline.Instructions = g->Instructions;
    return true;
}

bool TFTglyf::SetGlyphOutline(int glyph, TGlyphOutline outline) {
    TGlyphSimpleData* g = SimpleOf(glyph);
    if (!g)
        return false;
    // Moved in without comparing EndPoints with Points; EncodeSimple refuses a mismatch when
    // saving.
    g->Points = std::move(outline.Points);
    g->EndPoints = std::move(outline.EndPoints);
    g->Instructions = std::move(outline.Instructions);
    return true;
}

// ---------------------------------------------------------------------------
// Boxes

TIntBox TFTglyf::GetGlyphBounds(int glyph) const {
    double xMin, yMin, xMax, yMax;
    // The stored box is returned without measuring the outline; composites keep a box of their
    // own.
    if (const TGlyphSimpleData* s = SimpleOf(glyph)) {
        xMin = s->XMin, yMin = s->YMin, xMax = s->XMax, yMax = s->YMax;
    } else if (const TGlyphCompositeData* c = CompositeOf(glyph)) {
        xMin = c->XMin, yMin = c->YMin, xMax = c->XMax, yMax = c->YMax;
    } else {
        // Empty or nonexistent glyphs give the all-zero default box.
        return {};
    }
    return {RoundHalfEven(xMin), RoundHalfEven(yMin), RoundHalfEven(xMax), RoundHalfEven(yMax)};
}

bool TFTglyf::SetGlyphBounds(int glyph, const TIntBox& box) {
    // A generic lambda, so one body serves both the simple and the composite data types.
    auto store = [&](auto& g) {
        g.XMin = box.XMin;
        g.YMin = box.YMin;
        g.XMax = box.XMax;
        g.YMax = box.YMax;
    };
    if (TGlyphSimpleData* s = SimpleOf(glyph)) {
        store(*s);
        return true;
    }
    if (TGlyphCompositeData* c = CompositeOf(glyph)) {
        store(*c);
        return true;
    }
    return false;
}

bool TFTglyf::RecomputeGlyphBounds(int glyph) {
    return RecomputeGlyphBounds(glyph, nullptr);
}

bool TFTglyf::RecomputeGlyphBounds(int glyph, size_t* passBudget) {
    // Only glyphs with simple or composite data can be measured.
    if (!SimpleOf(glyph) && !CompositeOf(glyph))
        return false;
    TScratchCoordinates scratch;
    TPixelCoordinates& pc = *scratch; // one device unit per font unit, no offsets
    TIntBox box;
    try {
        // glyph - 1 is the 0-based index that AddGlyphOutlines takes. passBudget, when given, is
        // the allowance shared across a RecomputeAllBounds pass. The limit error is caught first;
        // any other raster error falls to the second clause.
        AddGlyphOutlines(pc, entries_, uint32_t(glyph - 1), passBudget);
        box = pc.GetBounds();
    } catch (const TResolveLimitError&) {
        // Too many points to resolve: the box stays as read (or as last computed).
        return false;
    } catch (const TRasterError&) {
        // Nested scales have carried a point beyond the 32-bit range: keep the
        // box clamped to it, which the writer refuses with a message naming the glyph.
        box = MeasureResolvedOutlines(ResolveGlyphOutlines(entries_, uint32_t(glyph - 1)).Outlines);
    }
    // The measured box is stored through SetGlyphBounds, whose result is also returned.
    return SetGlyphBounds(glyph, box);
}

void TFTglyf::RecomputeAllBounds() {
    // Composites that each resolve many points add up; past the pass's budget
    // the remaining ones keep their boxes.
    size_t passBudget = kMaxResolvedPointsPerPass;
    // Results are ignored: a glyph that cannot be measured keeps its box, and the loop goes on to
    // the next glyph.
    for (int g = 1; g <= GetGlyphCount(); ++g)
        RecomputeGlyphBounds(g, &passBudget);
}

TIntBox TFTglyf::ComputeFontBounds() const {
    // any marks whether a box has been taken yet, so the union starts from the first real box
    // rather than from zeros. For example, the boxes (10, 20, 500, 700) and (-5, 0, 300, 650) give
    // (-5, 0, 500, 700).
    bool any = false;
    TIntBox font;
    for (int g = 1; g <= GetGlyphCount(); ++g) {
        // A glyph without an outline has no box of its own to contribute.
        const TGlyphSimpleData* s = SimpleOf(g);
        const TGlyphCompositeData* c = CompositeOf(g);
        // Skips every glyph that is neither a simple glyph with points nor a composite with
        // components.
        if (!(s && !s->Points.empty()) && !(c && !c->Components.empty()))
            continue;
        // Uses the stored boxes as GetGlyphBounds rounds them; nothing is recomputed here.
        const TIntBox b = GetGlyphBounds(g);
        if (!any) {
            font = b;
            any = true;
            continue;
        }
        font.XMin = std::min(font.XMin, b.XMin);
        font.YMin = std::min(font.YMin, b.YMin);
        font.XMax = std::max(font.XMax, b.XMax);
        font.YMax = std::max(font.YMax, b.YMax);
    }
    return font;
}

// ---------------------------------------------------------------------------
// Structural edits

bool TFTglyf::InsertGlyph(int glyph, int16_t type) {
    // glyph may be count + 1, which appends. The count test keeps the table within the 65535
    // glyphs a uint16 numGlyphs can express.
    if (glyph < 1 || size_t(glyph) > entries_.size() + 1 || entries_.size() >= kMaxGlyphs)
        return false;
    TGlyphEntry e;
    e.GlyphType = type;
    // Simple data is created for every type, and a composite also gets composite data; the
    // accessors pick between them by GlyphType.
    e.Simple = std::make_unique<TGlyphSimpleData>();
    if (type == kGlyphComposite)
        e.Composite = std::make_unique<TGlyphCompositeData>();
    e.Selected = true;
    // Later glyphs move up by one number; component indices are not adjusted here.
    entries_.insert(entries_.begin() + (glyph - 1), std::move(e));
    return true;
}

bool TFTglyf::DeleteGlyph(int glyph) {
    if (!At(glyph))
        return false;
    // Later glyphs move down by one number; composites referring to this glyph or beyond keep
    // their indices.
    entries_.erase(entries_.begin() + (glyph - 1));
    return true;
}

bool TFTglyf::MakeEmptyGlyph(int glyph) {
    TGlyphEntry* e = At(glyph);
    if (!e)
        return false;
    // Both kinds of data are released, so the glyph saves as a zero-length record and
    // GetGlyphBounds reports zeros.
    e->Simple.reset();
    e->Composite.reset();
    e->GlyphType = kGlyphEmpty;
    e->Selected = false;
    return true;
}

bool TFTglyf::MakeSimpleGlyph(int glyph) {
    return SetGlyphType(glyph, kGlyphSimple);
}

bool TFTglyf::SetGlyphType(int glyph, int16_t type) {
    TGlyphEntry* e = At(glyph);
    // Any type other than 0, -1 or -2 is refused before anything is released.
    if (!e || (type != kGlyphSimple && type != kGlyphComposite && type != kGlyphEmpty))
        return false;
    // Old data is dropped in every case, so type -2 leaves both pointers empty.
    e->Simple.reset();
    e->Composite.reset();
    if (type == kGlyphSimple)
        e->Simple = std::make_unique<TGlyphSimpleData>();
    else if (type == kGlyphComposite)
        e->Composite = std::make_unique<TGlyphCompositeData>();
    e->GlyphType = type;
    e->Selected = true;
    return true;
}

bool TFTglyf::RemoveInstructions(int glyph) {
    std::vector<uint8_t>* instructions = nullptr;
    if (TGlyphSimpleData* s = SimpleOf(glyph))
        instructions = &s->Instructions;
    else if (TGlyphCompositeData* c = CompositeOf(glyph))
        instructions = &c->Instructions;
    if (!instructions || instructions->empty())
        return false;
    instructions->clear();
    // clear keeps the capacity; shrink_to_fit asks the vector to release it.
    instructions->shrink_to_fit();
    return true;
}

// ---------------------------------------------------------------------------
// Selection

bool TFTglyf::IsSelected(int glyph) const {
    const TGlyphEntry* e = Entry(glyph);
    return e && e->Selected;
}

void TFTglyf::SetSelected(int glyph, bool selected) {
    TGlyphEntry* e = At(glyph);
    if (!e) {
        Messages().Information("GlyphSelect not existing glyph" + std::to_string(glyph));
        return;
    }
    e->Selected = selected;
}

std::vector<int> TFTglyf::GetSelection() const {
    std::vector<int> out;
    // Counting first lets the vector be sized once; the numbers are pushed 1-based and in
    // ascending order.
    out.reserve(size_t(GetSelectedCount()));
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].Selected)
            out.push_back(int(i + 1));
    return out;
}

void TFTglyf::SetSelection(std::span<const int> glyphs) {
    // Glyphs missing from the list end up unselected, and a number listed twice is simply selected
    // twice.
    for (TGlyphEntry& e : entries_)
        e.Selected = false;
    for (int g : glyphs)
        if (TGlyphEntry* e = At(g))
            e->Selected = true;
}

int TFTglyf::GetSelectedCount() const {
    return int(std::count_if(entries_.begin(), entries_.end(),
                             [](const TGlyphEntry& e) { return e.Selected; }));
}

// ---------------------------------------------------------------------------
// Components

int TFTglyf::GetComponentCount(int glyph) const {
    const TGlyphCompositeData* c = CompositeOf(glyph);
    return c ? c->ComponentCount() : 0;
}

std::span<const TComponent> TFTglyf::GetComponents(int glyph) const {
    const TGlyphCompositeData* c = CompositeOf(glyph);
    return c ? std::span<const TComponent>(c->Components) : std::span<const TComponent>();
}

std::span<TComponent> TFTglyf::GetComponents(int glyph) {
    TGlyphCompositeData* c = CompositeOf(glyph);
    return c ? std::span<TComponent>(c->Components) : std::span<TComponent>();
}

int TFTglyf::AddComponent(int glyph, uint16_t componentGlyph) {
    TGlyphCompositeData* c = CompositeOf(glyph);
    if (!c)
        return 0;
    TComponent added; // offsets 0, scales 1, points 0, offsets rounded to the grid
    added.GlyphIndex = componentGlyph;
    c->Components.push_back(added);
    // The returned count is also the new component's 1-based position.
    return c->ComponentCount();
}

bool TFTglyf::DeleteComponent(int glyph, int position) {
    TGlyphCompositeData* c = CompositeOf(glyph);
    if (!c || position < 1 || position > c->ComponentCount())
        return false;
    // position is 1-based, so position 1 removes the first component.
    c->Components.erase(c->Components.begin() + (position - 1));
    return true;
}

void TFTglyf::RemoveComponentReferences(int glyph, uint16_t componentGlyph) {
    // componentGlyph is a 0-based file index; every matching component is removed, not only the
    // first.
    if (TGlyphCompositeData* c = CompositeOf(glyph))
        std::erase_if(c->Components,
                      [&](const TComponent& x) { return x.GlyphIndex == componentGlyph; });
}

bool TFTglyf::IsUsedInComposite(int glyph) const {
    // glyph is a 1-based number; the bound of 65536 keeps glyph - 1 within uint16 for the
    // comparison with component indices.
    if (glyph < 1 || glyph > 65536)
        return false;
    const uint16_t index = uint16_t(glyph - 1);
    // Composite entries without data are skipped.
    for (const TGlyphEntry& e : entries_)
        if (e.GlyphType == kGlyphComposite && e.Composite)
            for (const TComponent& c : e.Composite->Components)
                if (c.GlyphIndex == index)
                    return true;
    return false;
}

void TFTglyf::ShiftComponentIndices(uint16_t from, int delta) {
    for (TGlyphEntry& e : entries_) {
        if (e.GlyphType != kGlyphComposite || !e.Composite)
            continue;
        for (TComponent& c : e.Composite->Components) {
            // With from = 5 and delta = -1, index 7 becomes 6 and index 3 is left alone. A result
            // outside 0 to 65535 leaves the index unchanged.
            if (c.GlyphIndex < from)
                continue;
            const int shifted = int(c.GlyphIndex) + delta;
            if (shifted >= 0 && shifted <= 65535)
                c.GlyphIndex = uint16_t(shifted);
        }
    }
}

bool TFTglyf::SetComponents(int glyph, std::vector<TComponent> components) {
    TGlyphCompositeData* c = CompositeOf(glyph);
    if (!c)
        return false;
    c->Components = std::move(components);
    return true;
}

// ---------------------------------------------------------------------------
// Many glyphs at once

void TFTglyf::EraseGlyphs(std::span<const uint16_t> indices) {
    EraseAtPositions(entries_, indices);
}

bool TFTglyf::InsertGlyphs(std::span<const uint16_t> indices, std::vector<TGlyphEntry> entries) {
    const size_t total = entries_.size() + entries.size();
    // The counts must match, and the table after insertion may hold at most 65535 entries.
    if (indices.size() != entries.size() || total > kMaxGlyphs)
        return false;
    // Each index must lie below the final total and be strictly greater than the one before. For
    // example, 3 entries plus 2 new ones accept {1, 4} but refuse {4, 4} and {1, 5}.
    for (size_t k = 0; k < indices.size(); ++k)
        if (indices[k] >= total || (k > 0 && indices[k] <= indices[k - 1]))
            return false;
    // Every check comes first, so a refused call leaves entries_ untouched.
    InsertAtPositions(entries_, indices, std::move(entries));
    return true;
}

void TFTglyf::RenumberComponents(const TGlyphIndexMap& map) {
    // map receives each 0-based component index, and its result replaces that index.
    for (TGlyphEntry& e : entries_)
        if (e.GlyphType == kGlyphComposite && e.Composite)
            for (TComponent& c : e.Composite->Components)
                c.GlyphIndex = map(c.GlyphIndex);
}

} // namespace qlr
