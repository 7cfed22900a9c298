// The "QLR Glyph Selection" block: its exact layout, and blocks another
// program may have put on the clipboard.
#include "font/glyph_clipboard.h"
#include "font/glyph_ops_fixture.h"
#include "font/little_endian.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace qlr;
using qlrtest::GlyphOpsFixture;

using GlyphClipboard = GlyphOpsFixture;

// Copies a simple glyph, a composite and an empty glyph, then reads the block back field by field.
TEST_F(GlyphClipboard, TheBlockHasTheLittleEndianLayout) {
    font.Glyf->SetGlyphType(5, kGlyphSimple);
    font.Glyf->SetGlyphOutline(5, {{{1, 1.5, -2}, {0, 3, 4}}, {1}, {0xAA, 0xBB}});
    font.Glyf->SetGlyphBounds(5, {1, -2, 3, 4});
    Composite(6, {4});
    Select({5, 6, 7});
    const std::vector<uint8_t> block = font.CopyGlyphs();

    TLEReader r(block);
    // The header: marker 100, the font's 2048 units per em, and 3 records.
    EXPECT_EQ(r.S32(), 100);
    EXPECT_EQ(r.S32(), 2048);
    EXPECT_EQ(r.S32(), 3);
    EXPECT_EQ(r.U16(), 5);
    EXPECT_EQ(r.S16(), 0);
    EXPECT_EQ(r.S16(), 1); // numberOfContours
    // Two padding bytes follow the contour count, and two more follow the instruction length.
    r.Skip(2);
    EXPECT_EQ(r.S32(), 2); // numberOfPoints
    EXPECT_EQ(r.U16(), 2); // instructionLength
    r.Skip(2);
    // The four doubles are the bounds set above, in the order xMin, yMin, xMax, yMax.
    EXPECT_EQ(r.F64(), 1);
    EXPECT_EQ(r.F64(), -2);
    EXPECT_EQ(r.F64(), 3);
    EXPECT_EQ(r.F64(), 4);
    // Each point is an on-curve byte, 3 padding bytes, then x and y as doubles.
    EXPECT_EQ(r.U8(), 1);
    r.Skip(3);
    EXPECT_EQ(r.F64(), 1.5);
    EXPECT_EQ(r.F64(), -2);
    EXPECT_EQ(r.U8(), 0);
    r.Skip(3);
    EXPECT_EQ(r.F64(), 3);
    EXPECT_EQ(r.F64(), 4);
    // One end point per contour, then the instruction bytes.
    EXPECT_EQ(r.U16(), 1); // end point
    EXPECT_EQ(r.U8(), 0xAA);
    EXPECT_EQ(r.U8(), 0xBB);
    // The composite and the empty glyph: number and type -2, nothing else.
    EXPECT_EQ(r.U16(), 6);
    EXPECT_EQ(r.S16(), -2);
    EXPECT_EQ(r.U16(), 7);
    EXPECT_EQ(r.S16(), -2);
    EXPECT_TRUE(r.ok());
    // The block ends right after the last record.
    EXPECT_EQ(r.remaining(), 0u);

    TGlyphSelection read;
    // Reading and writing back gives the same bytes, and GlyphSelectionSize agrees with the
    // length.
    ASSERT_TRUE(ReadGlyphSelection(block, read));
    EXPECT_EQ(GlyphSelectionSize(read), block.size());
    EXPECT_TRUE(WriteGlyphSelection(read) == block);
}

// A valid block of one simple glyph (two points, one contour), laid out field
// by field so a case can break one of them.
struct BlockFields {
    // The defaults describe glyph 3, simple (type 0), with 1 contour, 2 points and 1 instruction
    // byte.
    int32_t marker = 100, unitsPerEm = 1000, count = 1;
    uint16_t glyph = 3;
    int16_t type = 0;
    int16_t contours = 1;
    // Block always writes exactly two points and one instruction byte, so changing points or
    // instructions makes the header disagree with the data that follows.
    int32_t points = 2;
    uint16_t instructions = 1;
    std::vector<uint16_t> endPoints = {1};
    double x = 10;
    size_t cut = 0;             // bytes taken off the end
    std::vector<uint16_t> more; // glyph numbers of empty records after the first
};

// Writes the record in the layout checked above, then drops f.cut bytes from the end.
std::vector<uint8_t> Block(const BlockFields& f) {
    TLEWriter w;
    w.S32(f.marker);
    w.S32(f.unitsPerEm);
    w.S32(f.count);
    w.U16(f.glyph);
    w.S16(f.type);
    w.S16(f.contours);
    w.Zeros(2);
    w.S32(f.points);
    w.U16(f.instructions);
    w.Zeros(2);
    // All four bounds are zero.
    for (int i = 0; i < 4; ++i)
        w.F64(0);
    for (int i = 0; i < 2; ++i) {
        w.U8(1);
        w.Zeros(3);
        // Only the first point's x takes f.x; every other coordinate is 0.
        w.F64(i == 0 ? f.x : 0);
        w.F64(0);
    }
    for (uint16_t e : f.endPoints)
        w.U16(e);
    // The single instruction byte.
    w.U8(0x4B);
    for (uint16_t glyph : f.more) {
        w.U16(glyph);
        // An empty record is only a glyph number and a type.
        w.S16(kGlyphEmpty);
    }
    std::vector<uint8_t> b = w.Take();
    b.resize(b.size() - f.cut);
    return b;
}

TEST_F(GlyphClipboard, ABadBlockPastesNothing) {
    // A good paste is undone, so the saved bytes and undo top below are the state every refused
    // paste must leave untouched.
    ASSERT_TRUE(font.PasteGlyphs(Block({})));
    ASSERT_TRUE(font.UndoStore.Undo());
    const std::vector<uint8_t> original = Save();
    const int actions = font.UndoStore.Top();

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::pair<const char*, std::function<void(BlockFields&)>> cases[] = {
        {"marker", [](BlockFields& f) { f.marker = 101; }},
        {"no units per em", [](BlockFields& f) { f.unitsPerEm = 0; }},
        {"negative units per em", [](BlockFields& f) { f.unitsPerEm = -2048; }},
        {"negative count", [](BlockFields& f) { f.count = -1; }},
        {"more records than bytes", [](BlockFields& f) { f.count = 0x7FFFFFFF; }},
        {"second record missing", [](BlockFields& f) { f.count = 2; }},
        {"glyph number 0", [](BlockFields& f) { f.glyph = 0; }},
        {"glyph numbers descending",
         [](BlockFields& f) {
             f.count = 2;
             // A second record numbered 2 after the first numbered 3 breaks the ascending order.
             f.more = {2};
         }},
        {"one glyph twice",
         [](BlockFields& f) {
             f.count = 2;
             // The second record names glyph 3 again.
             f.more = {3};
         }},
        {"composite type", [](BlockFields& f) { f.type = -1; }},
        {"unknown type", [](BlockFields& f) { f.type = 7; }},
        {"points past the end", [](BlockFields& f) { f.points = 1 << 20; }},
        {"negative points", [](BlockFields& f) { f.points = -1; }},
        {"negative contours", [](BlockFields& f) { f.contours = -1; }},
        {"instructions past the end", [](BlockFields& f) { f.instructions = 2; }},
        {"end point beyond the points", [](BlockFields& f) { f.endPoints = {2}; }},
        {"end point short of the points", [](BlockFields& f) { f.endPoints = {0}; }},
        {"end points not ascending",
         [](BlockFields& f) {
             f.contours = 2;
             f.endPoints = {1, 0};
             f.instructions = 0;
         }},
        {"contours without points",
         [](BlockFields& f) {
             f.points = 0;
             f.instructions = 0;
         }},
        {"not a number", [nan](BlockFields& f) { f.x = nan; }},
        {"cut short", [](BlockFields& f) { f.cut = 1; }},
        {"header only", [](BlockFields& f) { f.cut = 100; }},
    };
    // Each case must fail both the read and the paste, leaving the undo stack and the saved font
    // as they were.
    for (const auto& [name, change] : cases) {
        BlockFields fields;
        change(fields);
        const std::vector<uint8_t> block = Block(fields);
        TGlyphSelection read;
        EXPECT_FALSE(ReadGlyphSelection(block, read)) << name;
        Select({3});
        EXPECT_FALSE(font.PasteGlyphs(block)) << name;
        EXPECT_EQ(font.UndoStore.Top(), actions) << name;
        EXPECT_TRUE(Save() == original) << name;
    }
    // An empty block has no header and pastes nothing.
    EXPECT_FALSE(font.PasteGlyphs({}));
    // Finite in the block, beyond every number once scaled to 2048 units.
    BlockFields overflowing;
    overflowing.unitsPerEm = 16;
    // 1e308 times 2048 / 16 = 1.28e310, past the largest double.
    overflowing.x = 1e308;
    EXPECT_FALSE(font.PasteGlyphs(Block(overflowing)));
    EXPECT_TRUE(Save() == original);
}

TEST_F(GlyphClipboard, ABlockHoldsAtMostOneRecordPerGlyphOfAFont) {
    // 65535 records fill every glyph number once; the 65536th cannot be unique.
    for (const int32_t count : {65535, 65536}) {
        // Empty records numbered upwards; past 65535 the numbers start again.
        TLEWriter w;
        w.S32(100);
        w.S32(2048);
        w.S32(count);
        for (int32_t k = 0; k < count; ++k) {
            // k % 65535 + 1 runs 1 to 65535, and k = 65535 wraps back to glyph 1.
            w.U16(uint16_t(k % 65535 + 1));
            w.S16(kGlyphEmpty);
        }
        TGlyphSelection read;
        EXPECT_EQ(ReadGlyphSelection(w.Take(), read), count <= 65535) << count;
    }
}

TEST_F(GlyphClipboard, TrailingBytesAfterTheRecordsAreAllowed) {
    std::vector<uint8_t> block = Block({});
    // 16 zero bytes after the only record are ignored by the paste.
    block.resize(block.size() + 16, 0);
    Select({3});
    EXPECT_TRUE(font.PasteGlyphs(block));
    EXPECT_EQ(font.Glyf->GetGlyphType(3), kGlyphSimple);
}

TEST_F(GlyphClipboard, AnOutlineNoFileCouldHoldTravelsAsAnEmptyGlyph) {
    font.Glyf->SetGlyphType(5, kGlyphSimple);
    font.Glyf->SetGlyphOutline(5,
                               {{{1, 0, 0}, {1, 1, 1}}, {0}, {}}); // a point outside every contour
    Select({5});
    TGlyphSelection read;
    ASSERT_TRUE(ReadGlyphSelection(font.CopyGlyphs(), read));
    ASSERT_EQ(read.Records.size(), 1u);
    EXPECT_EQ(read.Records[0].Type, kGlyphEmpty);
}

} // namespace
