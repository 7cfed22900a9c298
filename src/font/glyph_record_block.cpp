/*
 * Turns one glyph entry into a little-endian record and back. The record holds the kind and a byte
 * saying which data follow. For simple data it then holds the four box values, the overlap flag
 * and three size-prefixed blocks; for composite data, two size-prefixed blocks. The reader takes
 * the parts in the same order.
 */
#include "font/glyph_record_block.h"

#include "font/glyph_undo_blocks.h"
#include "font/point_records.h"

namespace qlr {

namespace {

// Both bits may be set; each one says only whether its section follows, whatever the kind.
constexpr uint8_t kHasSimple = 1;
constexpr uint8_t kHasComposite = 2;

// The 32-bit size goes first so the reader knows where the block ends.
void WriteBlock(TLEWriter& w, std::span<const uint8_t> block) {
    w.U32(uint32_t(block.size()));
    w.Bytes(block);
}

std::span<const uint8_t> ReadBlock(TLEReader& r) {
    const uint32_t size = r.U32();
    return r.View(size);
}

} // namespace

void WriteGlyphRecord(TLEWriter& w, const TGlyphEntry& entry) {
    w.S16(entry.GlyphType);
    w.U8(uint8_t((entry.Simple ? kHasSimple : 0) | (entry.Composite ? kHasComposite : 0)));
    if (const TGlyphSimpleData* s = entry.Simple.get()) {
        w.F64(s->XMin);
        w.F64(s->YMin);
        w.F64(s->XMax);
        w.F64(s->YMax);
        w.U8(s->OverlapSimple ? 1 : 0);
        WriteBlock(w, EncodePoints(s->Points));
        WriteBlock(w, EncodeEndPoints(s->EndPoints));
        WriteBlock(w, s->Instructions);
    }
    if (const TGlyphCompositeData* c = entry.Composite.get()) {
        WriteBlock(w, EncodeComponents(c->Components));
        WriteBlock(w, EncodeCompositeRest(*c));
    }
}

bool ReadGlyphRecord(TLEReader& r, TGlyphEntry& entry) {
    const int16_t type = r.S16();
    const uint8_t parts = r.U8();
    // Any other kind is refused before anything is built.
    if (r.failed() || (type != kGlyphSimple && type != kGlyphComposite && type != kGlyphEmpty))
        return false;
    std::unique_ptr<TGlyphSimpleData> simple;
    std::unique_ptr<TGlyphCompositeData> composite;
    if (parts & kHasSimple) {
        simple = std::make_unique<TGlyphSimpleData>();
        simple->XMin = r.F64();
        simple->YMin = r.F64();
        simple->XMax = r.F64();
        simple->YMax = r.F64();
        simple->OverlapSimple = r.U8() != 0;
        const auto points = ReadBlock(r);
        const auto endPoints = ReadBlock(r);
        const auto instructions = ReadBlock(r);
        // The reader's failure is checked once, after all three blocks, so a short record is
        // caught here.
        if (r.failed() || !DecodePoints(points, simple->Points) ||
            !DecodeEndPoints(endPoints, simple->EndPoints))
            return false;
        simple->Instructions.assign(instructions.begin(), instructions.end());
    }
    if (parts & kHasComposite) {
        composite = std::make_unique<TGlyphCompositeData>();
        const auto components = ReadBlock(r);
        const auto rest = ReadBlock(r);
        std::vector<TComponent> list;
        if (r.failed() || !DecodeComponents(components, list) ||
            !DecodeCompositeRest(rest, *composite))
            return false;
        composite->Components = std::move(list);
    }
    // The entry changes only here, after every part has decoded, which is what leaves it untouched
    // on a bad record.
    entry.GlyphType = type;
    entry.Simple = std::move(simple);
    entry.Composite = std::move(composite);
    return true;
}

} // namespace qlr
