// Glyph insert and delete keep GSUB, GPOS and GDEF: renumbered without a
// question, back byte for byte on Undo, renumbered again on Redo, the same
// whether the glyphs are gathered or applied one by one. A table that cannot
// be rewritten is named with its reason in the one question and removed.
#include "font/font.h"
#include "font/template_fonts.h"
#include "layout/layout_builder.h"
#include "layout/layout_renumber.h"
#include "platform/settings.h"
#include "platform/user_messages.h"
#include "support/glyph_ops_support.h"
#include "support/sfnt_builder.h"

#include <gtest/gtest.h>

namespace {

using namespace layouttest;
using qlr::MessageAnswer;
using qlr::TGlyphRenumbering;

// Table tags as 32-bit values, in the form RenumberGlyphTable takes as its first argument.
constexpr uint32_t kGsub = 0x47535542, kGpos = 0x47504F53, kGdef = 0x47444546;

// Rules over the template's glyphs 36-40 (0-based; 'A' is 36): a single
// substitution by delta, a ligature, pair kerning and glyph classes.
Bytes Gsub() {
    // Format 1 single substitution over the coverage range 36 to 38 with delta 2, so 36 becomes
    // 38, 37 becomes 39 and 38 becomes 40; any glyph inserted or deleted in or around 36 to 40
    // touches both inputs and outputs.
    const P single = W().u16(1).off(Cov2({{36, 38}})).u16(2).done();
    // Ligature substitution with coverage {36}, one ligature set holding one ligature: glyph 40
    // with component count 2 and the second component 37, so 36 followed by 37 becomes 40.
    const P ligature = W().u16(1)
                           .off(Cov1({36}))
                           .u16(1)
                           .off(W().u16(1).off(W().u16(40).u16(2).u16(37).done()).done())
                           .done();
    return LayoutTable({Lookup(1, {single}), Lookup(4, {ligature})});
}
Bytes Gpos() {
    // Pair positioning format 1 with value format 4 for the first glyph and 0 for the second; the
    // set for 36 pairs 37 with -40 and 39 with -20, the set for 38 pairs 37 with -30; u16 of a
    // negative int keeps the low 16 bits, its two's complement.
    const P pairs = W().u16(1)
                        .off(Cov1({36, 38}))
                        .u16(4)
                        .u16(0)
                        .u16(2)
                        .off(W().u16(2).u16(37).u16(-40).u16(39).u16(-20).done())
                        .off(W().u16(1).u16(37).u16(-30).done())
                        .done();
    return LayoutTable({Lookup(2, {pairs})});
}
Bytes Gdef() {
    // GDEF 1.0 whose glyph class definition starts at 36 with classes 1, 1, 2, 1, 3 for glyphs 36
    // to 40; the three u16(0) write null offsets for the other subtables, the same bytes
    // off(nullptr) would write.
    return Build(W().u16(1).u16(0).off(Class1(36, {1, 1, 2, 1, 3})).u16(0).u16(0).u16(0).done());
}

// Each test runs with all six delete settings at 0 and a recording message sink, and leaves the
// global settings as it found them.
class GlyphOpsLayout : public ::testing::Test {
protected:
    void SetUp() override {
        // The copy is taken before any change, so TearDown can put back exactly what the next test
        // expects to find.
        saved_ = qlr::CurrentSettings();
        qlr::Settings& s = qlr::CurrentSettings();
        s.DeleteSimpleGlyphType = s.DeleteSimpleGlyphDepType = 0;
        s.DeleteCompositeGlyphType = s.DeleteCompositeGlyphDepType = 0;
        s.DeleteEmptyGlyphType = s.DeleteEmptyGlyphDepType = 0;
    }
    void TearDown() override { qlr::CurrentSettings() = saved_; }

    // The Unicode template with the layout tables given (tag, bytes).
    static std::unique_ptr<qlr::TFTfont> FontWith(const std::vector<qlrtest::TableSpec>& extra) {
        // Only the eleven listed tables are copied from the template image, so the font holds
        // exactly these plus the extra tables given.
        std::vector<uint8_t> image;
        // EXPECT rather than ASSERT, because ASSERT_* can only be used in a function returning
        // void and this one returns the font.
        EXPECT_TRUE(
            qlr::ReadResourceInline(qlr::StoredTemplateFont(qlr::TTemplateFont::Unicode), image));
        std::vector<qlrtest::TableSpec> tables;
        for (const char* tag : {"OS/2", "cmap", "gasp", "glyf", "head", "hhea", "hmtx", "loca",
                                "maxp", "name", "post"})
            tables.push_back({tag, qlrtest::TableBytes(image, tag)});
        tables.insert(tables.end(), extra.begin(), extra.end());
        return qlrtest::FontFromImage(qlrtest::BuildSfnt(tables));
    }
    static std::vector<qlrtest::TableSpec> LayoutTables() {
        return {{"GDEF", Gdef()}, {"GPOS", Gpos()}, {"GSUB", Gsub()}};
    }
    // What the module makes of each layout table for the change.
    static void ExpectRenumbered(const Bytes& image, const TGlyphRenumbering& map) {
        // Renumbers a freshly built copy of each table with the same map and demands that the
        // font's saved table equal it byte for byte; an ASSERT failure here returns from this
        // helper only, skipping the remaining tables.
        for (const auto& [tag, code, bytes] : {std::tuple{"GSUB", kGsub, Gsub()},
                                               {"GPOS", kGpos, Gpos()},
                                               {"GDEF", kGdef, Gdef()}}) {
            const qlr::TRenumberResult r = qlr::RenumberGlyphTable(code, bytes, map);
            ASSERT_EQ(r.State, qlr::TRenumberResult::Rewritten) << tag;
            EXPECT_EQ(qlrtest::TableBytes(image, tag), r.Bytes) << tag;
        }
    }
    // Must be called straight after the operation under test, so that Undo takes back that
    // operation: Undo has to give back the image taken before it, and Redo the one taken after it.
    static void ExpectUndoRedo(qlr::TFTfont& font, const Bytes& before, const Bytes& after) {
        ASSERT_TRUE(font.UndoStore.Undo());
        EXPECT_TRUE(qlrtest::SaveImage(font) == before);
        ASSERT_TRUE(font.UndoStore.Redo());
        EXPECT_TRUE(qlrtest::SaveImage(font) == after);
    }

    // Declared before scope so scope is constructed after messages and destroyed before it.
    qlr::RecordingMessages messages;
    qlr::ScopedMessages scope{messages};

private:
    qlr::Settings saved_;
};

TEST_F(GlyphOpsLayout, InsertRenumbersWithoutAQuestion) {
    auto font = FontWith(LayoutTables());
    ASSERT_TRUE(font);
    const Bytes before = qlrtest::SaveImage(*font);
    // Two glyphs before glyph 38 (1-based; 0-based 37), inside every rule.
    font->Glyf->SetSelection(std::vector<int>{38});
    // Per the comment above, the two new glyphs get 0-based numbers 37 and 38 in the new
    // numbering, which is what ForInsertion is given below.
    ASSERT_TRUE(font->InsertGlyphs(3, 2));
    // googletest evaluates the streamed message only when the check fails, so entries[0] is read
    // only when there is an entry.
    EXPECT_TRUE(messages.entries.empty()) << messages.entries[0].text;
    const Bytes after = qlrtest::SaveImage(*font);
    // Old glyph 37 becomes 39 and 38 becomes 40, so the single substitution, the ligature, the
    // pairs and the GDEF classes all change.
    ExpectRenumbered(after, TGlyphRenumbering::ForInsertion(std::vector<uint16_t>{37, 38}));
    std::string log;
    // log is filled by the check and printed only if it refuses the image.
    EXPECT_TRUE(qlrtest::OtsAccepts(after, log)) << log;
    ExpectUndoRedo(*font, before, after);
}

TEST_F(GlyphOpsLayout, DeleteRenumbersWithoutAQuestion) {
    auto font = FontWith(LayoutTables());
    ASSERT_TRUE(font);
    const Bytes before = qlrtest::SaveImage(*font);
    // 0-based 10, 37 (a ligature component and a kerning partner) and 39.
    font->Glyf->SetSelection(std::vector<int>{11, 38, 40});
    // Glyph 39 is both the output of 37 in the single substitution and a second glyph in the pair
    // set of 36, so the deletion removes entries as well as renumbering.
    ASSERT_TRUE(font->DeleteGlyphs());
    EXPECT_TRUE(messages.entries.empty()) << messages.entries[0].text;
    const Bytes after = qlrtest::SaveImage(*font);
    ExpectRenumbered(after, TGlyphRenumbering::ForDeletion(std::vector<uint16_t>{10, 37, 39}));
    std::string log;
    EXPECT_TRUE(qlrtest::OtsAccepts(after, log)) << log;
    ExpectUndoRedo(*font, before, after);
}

// Two fonts built alike run the same steps, one with glyph batching off; after every step,
// including each Undo and Redo, both must save to the same bytes.
TEST_F(GlyphOpsLayout, GatheredAndOneByOneAgree) {
    auto gathered = FontWith(LayoutTables());
    auto oneByOne = FontWith(LayoutTables());
    ASSERT_TRUE(gathered && oneByOne);
    oneByOne->SetGlyphBatching(false);
    // Runs op on both fonts and compares their images.
    const auto both = [&](const std::function<bool(qlr::TFTfont&)>& op) {
        EXPECT_TRUE(op(*gathered));
        EXPECT_TRUE(op(*oneByOne));
        EXPECT_TRUE(qlrtest::SaveImage(*gathered) == qlrtest::SaveImage(*oneByOne));
    };
    both([](qlr::TFTfont& f) {
        f.Glyf->SetSelection(std::vector<int>{37, 39, 41});
        return f.InsertGlyphs(4, 2);
    });
    both([](qlr::TFTfont& f) {
        f.Glyf->SetSelection(std::vector<int>{12, 37, 38, 45});
        return f.DeleteGlyphs();
    });
    // Two Undos return both fonts to the state before the insertion; two Redos replay insert and
    // delete.
    both([](qlr::TFTfont& f) { return f.UndoStore.Undo(); });
    both([](qlr::TFTfont& f) { return f.UndoStore.Undo(); });
    both([](qlr::TFTfont& f) { return f.UndoStore.Redo(); });
    both([](qlr::TFTfont& f) { return f.UndoStore.Redo(); });
}

TEST_F(GlyphOpsLayout, ATableThatCannotBeRewrittenIsNamedWithItsReason) {
    // A single substitution whose listed substitutes would no longer fit
    // behind a 16-bit offset, and a COLR table of version 1.
    std::vector<uint16_t> inputs(32766);
    // Inputs are 0 to 32765 with delta 32766, so outputs reach 65531; the coverage is 4 + 2 ×
    // 32766 = 65536 bytes.
    for (size_t i = 0; i < inputs.size(); ++i)
        inputs[i] = uint16_t(i);
    // Once an insertion breaks the delta, the list form takes 6 + 2 × 32766 = 65538 bytes before
    // the coverage, beyond a 16-bit offset.
    const Bytes gsub = LayoutTable({Lookup(1, {W().u16(1).off(Cov1(inputs)).u16(32766).done()})});
    // The first two bytes give the version 1 that the expected reason names.
    const Bytes colr = {0, 1, 0, 0, 0, 0, 0, 14, 0, 0, 0, 14, 0, 0, 0, 0, 0, 0, 0, 0};
    auto font = FontWith({{"COLR", colr}, {"GDEF", Gdef()}, {"GSUB", gsub}});
    ASSERT_TRUE(font);
    const Bytes before = qlrtest::SaveImage(*font);
    // Selection 101 (1-based) puts the insertion among the substitution's inputs.
    font->Glyf->SetSelection(std::vector<int>{101});

    // The queued Cancel answers the one question: the insertion returns false and the font must
    // not change.
    messages.queuedAnswers = {MessageAnswer::Cancel};
    EXPECT_FALSE(font->InsertGlyphs(3, 1));
    ASSERT_EQ(messages.entries.size(), 1u);
    const std::string& asked = messages.entries[0].text;
    EXPECT_NE(asked.find("GSUB (an offset would exceed 16 bits)"), std::string::npos) << asked;
    EXPECT_NE(asked.find("COLR (its version 1 is not supported)"), std::string::npos) << asked;
    // GDEF is renumbered, and the question says so.
    EXPECT_NE(asked.find("They will be removed from the font to keep it valid.\nThese tables "
                         "are renumbered and kept: GDEF."),
              std::string::npos)
        << asked;
    EXPECT_TRUE(qlrtest::SaveImage(*font) == before);

    // With Ok, the insertion goes ahead: GSUB and COLR are dropped and GDEF is kept renumbered.
    messages.queuedAnswers = {MessageAnswer::Ok};
    ASSERT_TRUE(font->InsertGlyphs(3, 1));
    const Bytes after = qlrtest::SaveImage(*font);
    EXPECT_TRUE(qlrtest::TableBytes(after, "GSUB").empty());
    EXPECT_TRUE(qlrtest::TableBytes(after, "COLR").empty());
    EXPECT_FALSE(qlrtest::TableBytes(after, "GDEF").empty());
    // Undo must also bring back the two dropped tables, since before still holds them.
    ExpectUndoRedo(*font, before, after);
}

} // namespace
