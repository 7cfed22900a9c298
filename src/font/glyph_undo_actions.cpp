// The undo actions of the font's glyph operations. Each one restores one piece
// of state from its blocks and records, through the same call the forward
// operation used, what takes it back again: the undo store files those
// entries as the opposite direction of the action being run.
#include "font/glyph_ops_internal.h"
#include "font/glyph_undo_blocks.h"
#include "font/layout_tables.h"
#include "font/little_endian.h"

namespace qlr {

namespace {

// A missing or undecodable glyph block gives 0, which RecordMetric and UndoRestoreMappings refuse.
int GlyphOf(const TFTfont::TUndoArgs& args) {
    int32_t glyph = 0;
    return DecodeInt(args.Block1, glyph) ? glyph : 0;
}

} // namespace

// The closure keeps this, so the font must outlive the entries it files. When an entry runs, the
// store hands its three blocks back as a, b and c.
void TFTfont::Record(TFontAction action, std::span<const uint8_t> block1,
                     std::span<const uint8_t> block2, std::span<const uint8_t> block3) {
    UndoStore.AddUndo(
        [this, action](std::span<const uint8_t> a, std::span<const uint8_t> b,
                       std::span<const uint8_t> c) {
            (this->*action)({a, b, c});
        },
        block1, block2, block3);
}

// Runs an action at once and files no entry of its own. The action itself files what reverses it;
// for example, RemoveLayoutTables files UndoRestoreLayoutTables.
void TFTfont::Call(TFontAction action, std::span<const uint8_t> block1,
                   std::span<const uint8_t> block2, std::span<const uint8_t> block3) {
    (this->*action)({block1, block2, block3});
}

void TFTfont::FlushGlyphChanges() {
    batch_->Flush();
}

void TFTfont::SetGlyphBatching(bool on) {
    batch_->SetDeferring(on);
}

// ---------------------------------------------------------------------------
// Simple glyphs

void TFTfont::UndoRestorePoints(const TUndoArgs& args) {
    // The block is decoded before the entry is looked up, so a bad block changes nothing, and the
    // kind test skips a glyph that is no longer simple. No reverse is filed here; in
    // ClearSimpleGlyph's sequence, the ClearSimpleGlyph that UndoMakeSimpleGlyph files takes care
    // of redo.
    std::vector<TGlyphPoint> points;
    if (!DecodePoints(args.Block2, points))
        return;
    TGlyphEntry* e = TGlyphOps::EntryForRestore(*this, GlyphOf(args));
    if (e && e->GlyphType == kGlyphSimple && e->Simple)
        e->Simple->Points = std::move(points);
}

void TFTfont::UndoRestoreEndPoints(const TUndoArgs& args) {
    std::vector<uint16_t> endPoints;
    if (!DecodeEndPoints(args.Block2, endPoints))
        return;
    TGlyphEntry* e = TGlyphOps::EntryForRestore(*this, GlyphOf(args));
    if (e && e->GlyphType == kGlyphSimple && e->Simple)
        e->Simple->EndPoints = std::move(endPoints);
}

void TFTfont::UndoRestoreInstructions(const TUndoArgs& args) {
    TGlyphEntry* e = TGlyphOps::EntryForRestore(*this, GlyphOf(args));
    if (e && e->GlyphType == kGlyphSimple && e->Simple)
        e->Simple->Instructions.assign(args.Block2.begin(), args.Block2.end());
}

void TFTfont::UndoRestoreGlyphHeader(const TUndoArgs& args) {
    TGlyphHeader header;
    // Only a header block of exactly the header's size is taken; the third block is optional.
    if (args.Block2.size() != kGlyphHeaderSize || !DecodeGlyphHeader(args.Block2, header))
        return;
    TGlyphEntry* e = TGlyphOps::EntryForRestore(*this, GlyphOf(args));
    if (!e || e->GlyphType != kGlyphSimple || !e->Simple)
        return;
    e->Simple->XMin = header.XMin;
    e->Simple->YMin = header.YMin;
    e->Simple->XMax = header.XMax;
    e->Simple->YMax = header.YMax;
    // The third block keeps the flag of the glyph's first point that the
    // header does not carry.
    if (args.Block3.size() == 1)
        e->Simple->OverlapSimple = (args.Block3[0] & 1) != 0;
}

void TFTfont::UndoMakeSimpleGlyph(const TUndoArgs& args) {
    // Flushing first makes the glyph table current. ClearSimpleGlyph is filed only when the glyph
    // really became simple.
    batch_->Flush();
    if (HasGlyf && Glyf->MakeSimpleGlyph(GlyphOf(args)))
        Record(&TFTfont::ClearSimpleGlyph, args.Block1);
}

void TFTfont::ClearSimpleGlyph(const TUndoArgs& args) {
    batch_->Flush();
    const int glyph = GlyphOf(args);
    const TGlyphEntry* e = HasGlyf ? Glyf->Entry(glyph) : nullptr;
    if (!e || e->GlyphType != kGlyphSimple || !e->Simple)
        return;
    // The glyph keeps its origin without an outline; its bearing, recorded
    // first, comes back last, after the outline and its box.
    const int32_t origin = GlyphOrigin(glyph);
    RecordMetric(args.Block1);
    const TGlyphSimpleData& s = *e->Simple;
    // Undo runs these entries last first. UndoMakeSimpleGlyph makes the glyph simple, then the
    // header, instructions, end points and points fill it in. None of those restores files its own
    // reverse, since redo runs ClearSimpleGlyph again and captures the glyph afresh.
    if (!s.Points.empty()) {
        Record(&TFTfont::UndoRestorePoints, args.Block1, EncodePoints(s.Points));
        Record(&TFTfont::UndoRestoreEndPoints, args.Block1, EncodeEndPoints(s.EndPoints));
    }
    if (!s.Instructions.empty())
        Record(&TFTfont::UndoRestoreInstructions, args.Block1, s.Instructions);
    const TGlyphHeaderBlock header = EncodeGlyphHeader(HeaderOf(s));
    // Bit 0 carries OverlapSimple, which UndoRestoreGlyphHeader reads back with & 1.
    const uint8_t flags = s.OverlapSimple ? 1 : 0;
    Record(&TFTfont::UndoRestoreGlyphHeader, args.Block1, header, {&flags, 1});
    Record(&TFTfont::UndoMakeSimpleGlyph, args.Block1);
    Glyf->MakeEmptyGlyph(glyph);
    // The emptied glyph's box differs, so the bearing is set from the origin taken earlier.
    // Example: xMin 50 and bearing 20 give origin 30; if the empty box has xMin 0, the bearing
    // becomes -30.
    SetGlyphOrigin(glyph, origin);
}

// ---------------------------------------------------------------------------
// Composite glyphs

void TFTfont::UndoRestoreCompositeData(const TUndoArgs& args) {
    std::vector<TComponent> components;
    TGlyphCompositeData rest;
    // Both blocks decode before anything changes.
    if (!DecodeComponents(args.Block2, components) || !DecodeCompositeRest(args.Block3, rest))
        return;
    const int glyph = GlyphOf(args);
    TGlyphEntry* e = TGlyphOps::EntryForRestore(*this, glyph);
    if (!e || e->GlyphType != kGlyphComposite || !e->Composite)
        return;
    rest.Components = std::move(components);
    *e->Composite = std::move(rest);
    // A glyph the batch is putting back is also told that its components were set.
    if (TPendingGlyph* pending = batch_->Pending(glyph))
        batch_->ComponentsSet(*pending);
}

void TFTfont::UndoMakeCompositeGlyph(const TUndoArgs& args) {
    batch_->Flush();
    // Makes the glyph composite again, and only on success files ClearCompositeGlyph for redo.
    if (HasGlyf && Glyf->SetGlyphType(GlyphOf(args), kGlyphComposite))
        Record(&TFTfont::ClearCompositeGlyph, args.Block1);
}

void TFTfont::ClearCompositeGlyph(const TUndoArgs& args) {
    batch_->Flush();
    const int glyph = GlyphOf(args);
    const TGlyphEntry* e = HasGlyf ? Glyf->Entry(glyph) : nullptr;
    if (!e || e->GlyphType != kGlyphComposite || !e->Composite)
        return;
    const int32_t origin = GlyphOrigin(glyph);
    RecordMetric(args.Block1);
    // The components and the rest of the composite data travel in one entry and come back
    // together.
    Record(&TFTfont::UndoRestoreCompositeData, args.Block1,
           EncodeComponents(e->Composite->Components), EncodeCompositeRest(*e->Composite));
    Record(&TFTfont::UndoMakeCompositeGlyph, args.Block1);
    Glyf->MakeEmptyGlyph(glyph);
    SetGlyphOrigin(glyph, origin);
}

void TFTfont::UndoRestoreComponents(const TUndoArgs& args) {
    std::vector<TComponent> components;
    const int glyph = GlyphOf(args);
    if (!HasGlyf || !DecodeComponents(args.Block2, components))
        return;
    std::vector<TComponent> current;
    // Each run swaps: the components there now are filed as the reverse before the decoded ones go
    // in. The batch is asked first, without flushing. Only when it cannot read or set them is the
    // table flushed and changed directly. A glyph whose components cannot be read is left alone
    // and files nothing.
    if (batch_->ComponentsNow(glyph, current) && batch_->SetComponentsNow(glyph, components)) {
        Record(&TFTfont::UndoRestoreComponents, args.Block1, EncodeComponents(current));
        return;
    }
    batch_->Flush();
    if (!batch_->ComponentsNow(glyph, current))
        return;
    Record(&TFTfont::UndoRestoreComponents, args.Block1, EncodeComponents(current));
    Glyf->SetComponents(glyph, std::move(components));
}

// ---------------------------------------------------------------------------
// Name, metric, mappings, kerning

void TFTfont::UndoRestoreGlyphName(const TUndoArgs& args) {
    TNameFormat2 name;
    if (!DecodeGlyphName(args.Block2, name))
        return;
    const int glyph = GlyphOf(args);
    if (TPendingGlyph* pending = batch_->Pending(glyph)) {
        // A pending glyph takes the name only while post is format 2; otherwise the name is
        // dropped without flushing.
        if (HasPost && Post->Version == TFTpost::kFormat2)
            batch_->SetPendingName(*pending, name);
        return;
    }
    batch_->Flush();
    if (HasPost)
        Post->SetGlyphName(glyph, name);
}

void TFTfont::RecordMetric(std::span<const uint8_t> glyphBlock) {
    const int glyph = GlyphOf({glyphBlock, {}, {}});
    // Glyph numbers here are 1-based hmtx indices. The packed metric travels as int32, and
    // UndoRestoreMetric casts it back to the same bits.
    if (HasHmtx && glyph >= 1 && size_t(glyph) <= Hmtx->GetCount())
        Record(&TFTfont::UndoRestoreMetric, glyphBlock,
               EncodeInt(int32_t(Hmtx->GetMetric(size_t(glyph)))));
}

void TFTfont::UndoRestoreMetric(const TUndoArgs& args) {
    int32_t metric = 0;
    if (!DecodeInt(args.Block2, metric))
        return;
    const int glyph = GlyphOf(args);
    // A glyph the batch is putting back keeps the metric on its pending record rather than in
    // hmtx.
    if (TPendingGlyph* pending = batch_->Pending(glyph)) {
        pending->Metric = uint32_t(metric);
        return;
    }
    batch_->Flush();
    if (HasHmtx)
        Hmtx->SetMetric(size_t(std::max(glyph, 0)), uint32_t(metric));
}

void TFTfont::UndoRestoreMappings(const TUndoArgs& args) {
    TMappingRestore restore;
    const int glyph = GlyphOf(args);
    // The bound keeps glyph - 1 within uint16: glyph 0x10000 becomes index 0xFFFF.
    if (glyph < 1 || glyph > 0x10000 || !DecodeMappingRestore(args.Block2, restore))
        return;
    if (batch_->Pending(glyph)) {
        batch_->AddMappingRestore(glyph, std::move(restore));
        return;
    }
    batch_->Flush();
    TGlyphBatch::ApplyMappingRestores(*this, {{uint16_t(glyph - 1), std::move(restore)}});
}

void TFTfont::UndoRestoreKerning(const TUndoArgs& args) {
    TKernRestore restore;
    if (!DecodeKernRestore(args.Block2, restore))
        return;
    if (batch_->Pending(GlyphOf(args))) {
        batch_->AddKernRestore(std::move(restore));
        return;
    }
    batch_->Flush();
    TGlyphBatch::ApplyKernRestores(*this, {std::move(restore)});
}

// ---------------------------------------------------------------------------
// Glyphs going and coming back

void TFTfont::UndoReinsertGlyph(const TUndoArgs& args) {
    int32_t type = 0;
    if (!DecodeInt(args.Block2, type) || !batch_->QueueInsert(GlyphOf(args), int16_t(type)))
        return;
    // Redo deletes the glyph again according to its kind; all three deletion actions run the same
    // DeleteGlyph.
    const TFontAction deletion = type == kGlyphSimple      ? &TFTfont::DeleteSimpleGlyph
                                 : type == kGlyphComposite ? &TFTfont::DeleteCompositeGlyph
                                                           : &TFTfont::DeleteEmptyGlyph;
    Record(deletion, args.Block1);
}

void TFTfont::DeleteSimpleGlyph(const TUndoArgs& args) {
    TGlyphOps::DeleteGlyph(*this, GlyphOf(args));
}

void TFTfont::DeleteCompositeGlyph(const TUndoArgs& args) {
    TGlyphOps::DeleteGlyph(*this, GlyphOf(args));
}

void TFTfont::DeleteEmptyGlyph(const TUndoArgs& args) {
    TGlyphOps::DeleteGlyph(*this, GlyphOf(args));
}

void TFTfont::InsertGlyphsAt(const TUndoArgs& args) {
    std::vector<int32_t> positions;
    int32_t count = 0;
    if (DecodeInts(args.Block1, positions) && DecodeInt(args.Block2, count))
        TGlyphOps::InsertGlyphsAt(*this, positions, count);
}

// Block1 holds where each run of inserted glyphs starts after the insertion. Going downward keeps
// the lower indices valid: runs of 2 at 5 and 11 are deleted as 12, 11, 6, 5.
void TFTfont::RemoveInsertedGlyphs(const TUndoArgs& args) {
    std::vector<int32_t> positions;
    int32_t count = 0;
    if (!DecodeInts(args.Block1, positions) || !DecodeInt(args.Block2, count) || count < 1 ||
        count > 0xFFFF || !HasGlyf)
        return;
    // The glyphs of each position, highest first: the batch keeps them all.
    for (size_t i = positions.size(); i-- > 0;)
        for (int32_t k = count; k-- > 0;)
            if (batch_->BeginDelete(positions[i] + k, true))
                batch_->QueueDelete(positions[i] + k);
    batch_->Flush();
    // The positions as they were before the insertion, for inserting again.
    std::vector<int32_t> before(positions.size());
    // Each earlier run moved a position up by count. Example: count 2 and positions {5, 11} give
    // {5, 9}; inserting 2 glyphs at 5 and 9 turns these back into {5, 11}.
    for (size_t i = 0; i < positions.size(); ++i)
        before[i] = positions[i] - int32_t(i) * count;
    Record(&TFTfont::InsertGlyphsAt, EncodeInts(before), args.Block2);
}

// ---------------------------------------------------------------------------
// Selection

void TFTfont::RestoreSelection(const TUndoArgs& args) {
    batch_->Flush();
    std::vector<int32_t> glyphs;
    if (!HasGlyf || !DecodeInts(args.Block1, glyphs))
        return;
    Glyf->SetSelection(std::vector<int>(glyphs.begin(), glyphs.end()));
    Record(&TFTfont::RecordRestoreSelection, args.Block1);
}

// Changes nothing itself and only files RestoreSelection again. The selection is therefore set
// each time the step is undone and left as it is when the step is redone.
void TFTfont::RecordRestoreSelection(const TUndoArgs& args) {
    Record(&TFTfont::RestoreSelection, args.Block1);
}

// Pairs with RecordClearSelection in the same way, for an empty selection.
void TFTfont::ClearSelection(const TUndoArgs&) {
    batch_->Flush();
    if (HasGlyf)
        Glyf->SetSelection({});
    Record(&TFTfont::RecordClearSelection);
}

void TFTfont::RecordClearSelection(const TUndoArgs&) {
    Record(&TFTfont::ClearSelection);
}

// ---------------------------------------------------------------------------
// Tables kept as read

void TFTfont::RemoveLayoutTables(const TUndoArgs& args) {
    batch_->Flush();
    TLayoutRemoval removal;
    if (!DecodeLayoutRemoval(args.Block1, removal))
        return;
    // Removal and restore each file the other with the same block, so undo and redo alternate.
    ApplyLayoutRemoval(*this, removal);
    Record(&TFTfont::UndoRestoreLayoutTables, args.Block1);
}

void TFTfont::UndoRestoreLayoutTables(const TUndoArgs& args) {
    batch_->Flush();
    TLayoutRemoval removal;
    if (!DecodeLayoutRemoval(args.Block1, removal))
        return;
    UndoLayoutRemoval(*this, removal);
    Record(&TFTfont::RemoveLayoutTables, args.Block1);
}

void TFTfont::UndoRestoreTableData(const TUndoArgs& args) {
    batch_->Flush();
    TLEReader r(args.Block1);
    const uint32_t slot = r.U32();
    const uint32_t tag = r.U32();
    // The slot must still hold a table with the recorded tag. The bytes are swapped: the ones
    // present now are filed under the same slot and tag, so repeated runs alternate between the
    // two versions.
    if (r.failed() || slot >= UnknownTables.size() || UnknownTables[slot].Tag != tag)
        return;
    std::vector<uint8_t> current = std::move(UnknownTables[slot].Data);
    UnknownTables[slot].Data.assign(args.Block2.begin(), args.Block2.end());
    Record(&TFTfont::UndoRestoreTableData, args.Block1, current);
}

// ---------------------------------------------------------------------------
// Glyph names

void TFTfont::ConvertPostToFormat2(const TUndoArgs&) {
    batch_->Flush();
    // The reverse is filed only when the conversion happened; UndoRestorePostFormat1 files the
    // conversion back in the same way.
    if (HasPost && Post->ConvertToFormat2(GetNumGlyphs()))
        Record(&TFTfont::UndoRestorePostFormat1);
}

void TFTfont::UndoRestorePostFormat1(const TUndoArgs&) {
    batch_->Flush();
    if (HasPost && Post->ConvertToFormat1())
        Record(&TFTfont::ConvertPostToFormat2);
}

} // namespace qlr
