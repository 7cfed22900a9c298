/*
 * Tests the byte block that carries contours. BuildContourBlock writes it from an outline and a
 * list of contour numbers, and ReadContourBlock parses it into a TContourSet or returns a status
 * saying why it cannot. RawBlock writes the same layout by hand so that each field can be made
 * wrong. The clipboard tests then feed blocks to a glyph edit model through PasteContours and
 * DropSample, or take them from CopyContours and CutContours, and check the outline, the selection
 * and the undo steps.
 */
#include "edit_model_fixture.h"
#include "font/little_endian.h"
#include "glyphedit/model/contour_block.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace qlrtest {
namespace {

using qlr::TContourBlockStatus;

// A block written field by field, so a test can make any field wrong.
constexpr int32_t kAuto = INT32_MIN; // the count of the totals given

// The layout is little-endian. Signature, units per em and contour count come first as 32-bit
// ints. Then there is one 16-bit running point total per contour. Each point then takes 20 bytes:
// an on-curve byte, three padding bytes, and X and Y as doubles.
struct RawBlock {
    // A signature of 100 and 1000 units per em make a block the reader accepts, so each case
    // overrides only the field it tests.
    int32_t signature = 100, unitsPerEm = 1000, count = kAuto;
    std::vector<uint16_t> totals;
    std::vector<qlr::TGlyphPoint> points;
    // Zero bytes added after the points, for testing that a block must end exactly where its
    // points end.
    size_t extraBytes = 0;

    std::vector<uint8_t> Bytes() const {
        qlr::TLEWriter w;
        w.S32(signature);
        w.S32(unitsPerEm);
        // kAuto writes the true number of totals; any other value is written as given, even if it
        // is wrong.
        w.S32(count != kAuto ? count : int32_t(totals.size()));
        for (const uint16_t t : totals)
            w.U16(t);
        for (const qlr::TGlyphPoint& p : points) {
            w.U8(p.OnCurve);
            w.U8(0xAB); // padding is ignored whatever it holds
            w.U8(0xCD);
            w.U8(0xEF);
            w.F64(p.X);
            w.F64(p.Y);
        }
        w.Zeros(extraBytes);
        return w.Take();
    }
};

TEST(ContourBlock, BuildsTheDocumentedLayout) {
    const qlr::TGlyphOutline o = OutlineOf({Square(0, 0, 10), {On(1, 2), Off(3.5, -4)}});
    // Contour numbers are 1-based. Number 9 does not exist in this two-contour outline and is
    // dropped, so the block holds contour 2 first and then contour 1.
    const uint16_t contours[] = {2, 1, 9};
    const std::vector<uint8_t> block = qlr::BuildContourBlock(o, contours, 2048);
    // 12 header bytes, plus two 16-bit totals, plus six points of 20 bytes each, makes 136 bytes.
    ASSERT_EQ(block.size(), 12u + 2 * 2 + 20 * 6);
    qlr::TLEReader r(block);
    EXPECT_EQ(r.S32(), 100);
    EXPECT_EQ(r.S32(), 2048);
    EXPECT_EQ(r.S32(), 2);
    EXPECT_EQ(r.U16(), 2); // running totals, in list order
    EXPECT_EQ(r.U16(), 6);
    EXPECT_EQ(r.U8(), 1);
    r.Skip(3);
    EXPECT_EQ(r.F64(), 1.0);
    EXPECT_EQ(r.F64(), 2.0);
    EXPECT_EQ(r.U8(), 0);
    r.Skip(3);
    EXPECT_EQ(r.F64(), 3.5);
    EXPECT_EQ(r.F64(), -4.0);

    qlr::TContourSet set;
    ASSERT_EQ(qlr::ReadContourBlock(block, set), TContourBlockStatus::Ok);
    EXPECT_EQ(set.UnitsPerEm, 2048);
    // The running totals 2 and 6 come back as zero-based end points 1 and 5, and point 2 is the
    // square's first corner.
    EXPECT_EQ(set.EndPoints, (std::vector<uint16_t>{1, 5}));
    EXPECT_EQ(set.Points[2], On(0, 0));
}

TEST(ContourBlock, EveryFieldIsCheckedAgainstTheBlock) {
    const Contour tri = {On(0, 0), On(10, 0), Off(5, 9)};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        RawBlock block;
        TContourBlockStatus expected;
    };
    // Each invalid case breaks one rule. Any count that reaches past the data, including
    // 0x7FFFFFFF, is reported as malformed instead of being read.
    const Case cases[] = {
        {"valid", {100, 1000, kAuto, {3}, tri}, TContourBlockStatus::Ok},
        {"no contours", {100, 1000, kAuto, {}, {}}, TContourBlockStatus::Ok},
        {"other signature", {101, 1000, kAuto, {3}, tri}, TContourBlockStatus::WrongSignature},
        {"units per em 0", {100, 0, kAuto, {3}, tri}, TContourBlockStatus::BadUnitsPerEm},
        {"negative units per em",
         {100, -1000, kAuto, {3}, tri},
         TContourBlockStatus::BadUnitsPerEm},
        {"negative count", {100, 1000, -5, {3}, tri}, TContourBlockStatus::Malformed},
        {"count beyond the block", {100, 1000, 1000000, {3}, tri}, TContourBlockStatus::Malformed},
        {"huge count", {100, 1000, 0x7FFFFFFF, {3}, tri}, TContourBlockStatus::Malformed},
        {"total beyond the points", {100, 1000, kAuto, {4}, tri}, TContourBlockStatus::Malformed},
        {"total short of the points", {100, 1000, kAuto, {2}, tri}, TContourBlockStatus::Malformed},
        {"empty contour", {100, 1000, kAuto, {0, 3}, tri}, TContourBlockStatus::Malformed},
        {"falling totals", {100, 1000, kAuto, {3, 2}, tri}, TContourBlockStatus::Malformed},
        {"trailing bytes", {100, 1000, kAuto, {3}, tri, 7}, TContourBlockStatus::Malformed},
        {"NaN",
         {100, 1000, kAuto, {3}, {On(0, 0), On(nan, 0), On(1, 1)}},
         TContourBlockStatus::BadCoordinate},
        {"infinity",
         {100, 1000, kAuto, {3}, {On(0, 0), On(0, -HUGE_VAL), On(1, 1)}},
         TContourBlockStatus::BadCoordinate},
    };
    for (const Case& c : cases) {
        qlr::TContourSet set;
        EXPECT_EQ(qlr::ReadContourBlock(c.block.Bytes(), set), c.expected) << c.name;
    }
    qlr::TContourSet set;
    const std::vector<uint8_t> whole = RawBlock{100, 1000, kAuto, {3}, tri}.Bytes();
    // Every strict prefix of a valid block, even the empty one, must be refused.
    for (size_t cut = 0; cut < whole.size(); ++cut)
        EXPECT_NE(qlr::ReadContourBlock(std::span(whole).first(cut), set), TContourBlockStatus::Ok)
            << cut;
}

class ClipboardTest : public EditFontFixture {};

// Pasting a 1000-unit block into a 2048-unit font scales every coordinate by 2.048. For example,
// (100, 0) becomes (204.8, 0) and (-10, 1) becomes (-20.48, 2.048).
TEST_F(ClipboardTest, PastingFromAThousandUnitFontIntoA2048UnitFontScales) {
    font->Head->UnitsPerEm = 2048;
    qlr::TGlyphEditModel& m = Open({Square(0, 0, 10)});
    const std::vector<uint8_t> block =
        RawBlock{100, 1000, kAuto, {3}, {On(100, 0), On(0, 50), Off(-10, 1)}}.Bytes();
    ASSERT_TRUE(m.PasteContours(block));
    const std::vector<qlr::TGlyphPoint> points = Points();
    ExpectNear(std::vector(points.begin() + 4, points.end()),
               {On(204.8, 0), On(0, 102.4), Off(-20.48, 2.048)});
    // The pasted contour follows the square, ends at point 6, and is left selected as contour 2.
    EXPECT_EQ(Ends(), (std::vector<uint16_t>{3, 6}));
    EXPECT_EQ(m.SelectedContours().ToVector(), (std::vector<uint16_t>{2}));
    EXPECT_EQ(m.UndoOption().GetUndoName(), "Paste contours");
    m.UndoEdit();
    EXPECT_EQ(Ends(), (std::vector<uint16_t>{3}));
    m.RedoEdit();
    EXPECT_EQ(Ends(), (std::vector<uint16_t>{3, 6}));
}

TEST_F(ClipboardTest, ABadBlockInsertsNothingAndLeavesNoUndoStep) {
    // The glyph is given instructions so the test can check that a refused paste or drop leaves
    // them unchanged.
    qlr::TGlyphEditModel& m = Open({Square(0, 0, 10)}, 2, {0x01, 0x02});
    // A wrong signature, zero units per em, and a count of 2 with only one total written.
    for (const RawBlock& bad : {RawBlock{7, 1000, kAuto, {3}, Square(0, 0, 5)},
                                RawBlock{100, 0, kAuto, {4}, Square(0, 0, 5)},
                                RawBlock{100, 1000, 2, {4}, Square(0, 0, 5)}}) {
        EXPECT_FALSE(m.PasteContours(bad.Bytes()));
        EXPECT_FALSE(m.DropSample(bad.Bytes()));
    }
    EXPECT_EQ(Points().size(), 4u);
    EXPECT_FALSE(m.UndoOption().CanUndo());
    EXPECT_EQ(m.Outline().Instructions, (std::vector<uint8_t>{0x01, 0x02}));
}

TEST_F(ClipboardTest, CopyThenPasteDuplicatesAndCutRemoves) {
    qlr::TGlyphEditModel& m = Open({Square(0, 0, 10), {On(50, 50), Off(60, 70), On(70, 50)}});
    m.SelectContour(2);
    const std::vector<uint8_t> block = m.CopyContours();
    // Copying records no undo step.
    EXPECT_FALSE(m.UndoOption().CanUndo());
    ASSERT_TRUE(m.PasteContours(block));
    // The copy of contour 2 is pasted after it as contour 3, ending at point 9.
    EXPECT_EQ(Ends(), (std::vector<uint16_t>{3, 6, 9}));
    // SelectContour adds to the selection kept from the paste, so the cut takes contours 1 and 3
    // together.
    m.SelectContour(1);
    const std::vector<uint8_t> cut = m.CutContours();
    EXPECT_FALSE(cut.empty());
    EXPECT_EQ(m.UndoOption().GetUndoName(), "Cut contours");
    EXPECT_EQ(Ends(), (std::vector<uint16_t>{2})); // contour 1 and the pasted 3 went
    m.SetEditMode(false);
    EXPECT_TRUE(m.CopyContours().empty()); // point mode copies nothing
}

TEST_F(ClipboardTest, ADroppedSampleIsOneUndoStep) {
    qlr::TGlyphEditModel& m = Open({Square(0, 0, 10)});
    const std::vector<uint8_t> block = qlr::BuildContourBlock(
        OutlineOf({Square(5, 5, 1), Square(8, 8, 1)}), std::vector<uint16_t>{1, 2}, 1000);
    ASSERT_TRUE(m.DropSample(block));
    EXPECT_EQ(m.UndoOption().GetUndoName(), "Drag Sample");
    EXPECT_EQ(m.SelectedContours().ToVector(), (std::vector<uint16_t>{2, 3}));
    // The dropped sample is left selected with the stretch frame, ready to be resized.
    EXPECT_EQ(m.FrameType(), qlr::kFrameStretch);
    m.UndoEdit();
    EXPECT_EQ(Ends(), (std::vector<uint16_t>{3}));
}

} // namespace
} // namespace qlrtest
