// TTableEdit with glyph records: a dialog that changes components, a glyph's
// kind or its outline besides whole tables records it all as one step.
#include "font/font.h"
#include "font/table_edit.h"
#include "font/table_tags.h"
#include "support/glyph_ops_support.h"
#include "support/sfnt_builder.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using qlr::TFTfont;
using qlr::TTableEdit;

// Glyphs of the minimal font: 1 .notdef box, 2 box (A), 3 empty (space),
// 4 composite of glyph 2 moved right (B).
std::unique_ptr<TFTfont> Minimal() {
    // Glyphs are numbered as in the comment above. The font is rebuilt for each case, so no edit
    // leaks into another case.
    return qlrtest::FontFromImage(qlrtest::MinimalFont());
}

// tags lists the tables TTableEdit captures, and glyphs the glyph numbers whose records it
// captures. edit runs after the capture and changes the font in place.
struct GlyphEditCase {
    const char* name;
    std::vector<uint32_t> tags;
    std::vector<int> glyphs;
    std::function<void(TFTfont&)> edit;
};

std::vector<GlyphEditCase> GlyphEditCases() {
    return {
        {"component offset and bearing",
         {qlr::kTagHmtx},
         {4},
         [](TFTfont& f) {
             // Moving the component changes glyph 4's box, so the bounds are recomputed before the
             // captured hmtx metric is replaced.
             f.Glyf->GetComponents(4)[0].XOffset = 250;
             f.Glyf->RecomputeGlyphBounds(4);
             f.Hmtx->SetMetric(4, qlr::MakeMetric(700, 350));
         }},
        // Edits that change a box capture hmtx, as the composite editor does:
        // the save keeps each glyph's origin by moving its bearing.
        {"component added with a quarter turn",
         {qlr::kTagHmtx},
         {4},
         [](TFTfont& f) {
             // The component just added sits at index 1. Setting both scales to 0 and the cross
             // terms to -1 and 1 makes a 2×2 matrix that turns the component a quarter turn.
             f.Glyf->AddComponent(4, 0);
             qlr::TComponent& c = f.Glyf->GetComponents(4)[1];
             c.TwoByTwo = true;
             c.XScale = c.YScale = 0;
             c.Scale01 = -1;
             c.Scale10 = 1;
         }},
        {"composite made empty",
         qlr::WithDeviceCaches({qlr::kTagHmtx}),
         {4},
         [](TFTfont& f) { f.Glyf->MakeEmptyGlyph(4); }},
        {"empty glyph made composite",
         {qlr::kTagHmtx},
         {3},
         [](TFTfont& f) {
             // The kind changes first, so the empty space glyph can then take glyph 1 as its
             // component.
             f.Glyf->SetGlyphType(3, qlr::kGlyphComposite);
             f.Glyf->AddComponent(3, 1);
         }},
        {"simple outline moved",
         {},
         {2},
         [](TFTfont& f) {
             qlr::TGlyphOutline outline;
             f.Glyf->GetGlyphOutline(2, outline);
             for (qlr::TGlyphPoint& p : outline.Points)
                 p.X += 33.25;
             f.Glyf->SetGlyphOutline(2, std::move(outline));
             f.Glyf->RecomputeGlyphBounds(2);
         }},
        {"two glyphs and post",
         {qlr::kTagPost, qlr::kTagHmtx},
         {2, 4},
         [](TFTfont& f) {
             // Two glyph records and the post table change in one step, and the undo must bring
             // all three back.
             f.Glyf->MakeEmptyGlyph(2);
             f.Glyf->DeleteComponent(4, 1);
             f.Post->Version = qlr::TFTpost::kFormat1;
         }},
    };
}

TEST(TableEditGlyphsTest, CommitIsOneStepThatUndoAndRedoTakeExactly) {
    for (const GlyphEditCase& c : GlyphEditCases()) {
        SCOPED_TRACE(c.name);
        auto font = Minimal();
        ASSERT_TRUE(font);
        const std::vector<uint8_t> original = qlrtest::SaveImage(*font);
        // Cleared so that the check after Commit shows the commit itself marks the font modified.
        font->Modified = false;

        // Built before the edit, because it captures the tables and glyph records as they are at
        // this point.
        TTableEdit edit(*font, c.tags, c.glyphs);
        c.edit(*font);
        EXPECT_TRUE(edit.Changed());
        ASSERT_TRUE(edit.Commit("Edit Composite"));
        EXPECT_TRUE(font->Modified);
        EXPECT_EQ(font->UndoStore.GetUndoName(), "Edit Composite");
        const std::vector<uint8_t> edited = qlrtest::SaveImage(*font);
        EXPECT_NE(edited, original);

        // Undo, redo and undo again are each compared byte for byte, so the single step can be
        // taken back and forth repeatedly.
        ASSERT_TRUE(font->UndoStore.Undo());
        EXPECT_EQ(qlrtest::SaveImage(*font), original);
        ASSERT_TRUE(font->UndoStore.Redo());
        EXPECT_EQ(qlrtest::SaveImage(*font), edited);
        ASSERT_TRUE(font->UndoStore.Undo());
        EXPECT_EQ(qlrtest::SaveImage(*font), original);
    }
}

TEST(TableEditGlyphsTest, RevertPutsTheRecordsBackAsTheyWere) {
    for (const GlyphEditCase& c : GlyphEditCases()) {
        SCOPED_TRACE(c.name);
        auto font = Minimal();
        ASSERT_TRUE(font);
        // The records themselves, not only what a save writes: the box the
        // file gave, kinds, the kept flags.
        std::vector<qlr::TGlyphEntry> before;
        // The records own their data through unique_ptr, so each Simple and Composite part is
        // deep-copied to keep the state from before the edit.
        for (const qlr::TGlyphEntry& e : font->Glyf->Entries()) {
            qlr::TGlyphEntry copy;
            copy.GlyphType = e.GlyphType;
            if (e.Simple)
                copy.Simple = std::make_unique<qlr::TGlyphSimpleData>(*e.Simple);
            if (e.Composite)
                copy.Composite = std::make_unique<qlr::TGlyphCompositeData>(*e.Composite);
            before.push_back(std::move(copy));
        }
        const std::vector<uint8_t> original = qlrtest::SaveImage(*font);
        // SaveImage recomputed the boxes; take the records from here.
        for (size_t i = 0; i < before.size(); ++i) {
            const qlr::TGlyphEntry& e = font->Glyf->Entries()[i];
            before[i].Simple =
                e.Simple ? std::make_unique<qlr::TGlyphSimpleData>(*e.Simple) : nullptr;
            before[i].Composite =
                e.Composite ? std::make_unique<qlr::TGlyphCompositeData>(*e.Composite) : nullptr;
        }

        TTableEdit edit(*font, c.tags, c.glyphs);
        c.edit(*font);
        // Revert restores the captured state without recording an undo step.
        edit.Revert();
        EXPECT_FALSE(edit.Changed());
        for (size_t i = 0; i < before.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const qlr::TGlyphEntry& e = font->Glyf->Entries()[i];
            EXPECT_EQ(e.GlyphType, before[i].GlyphType);
            ASSERT_EQ(bool(e.Simple), bool(before[i].Simple));
            if (e.Simple) {
                EXPECT_EQ(*e.Simple, *before[i].Simple);
            }
            ASSERT_EQ(bool(e.Composite), bool(before[i].Composite));
            if (e.Composite) {
                EXPECT_EQ(*e.Composite, *before[i].Composite);
            }
        }
        EXPECT_EQ(qlrtest::SaveImage(*font), original);
        EXPECT_FALSE(font->UndoStore.CanUndo());
    }
}

TEST(TableEditGlyphsTest, AnEditTakenBackBeforeCommitRecordsNothing) {
    auto font = Minimal();
    ASSERT_TRUE(font);
    font->Modified = false;
    TTableEdit edit(*font, {qlr::kTagHmtx}, {4});
    // The offset ends at its starting value of 100, so the content is unchanged and Changed
    // reports false even though the record was touched.
    font->Glyf->GetComponents(4)[0].XOffset = 5;
    font->Glyf->GetComponents(4)[0].XOffset = 100;
    EXPECT_FALSE(edit.Changed());
    // With nothing changed, Commit records no step and leaves Modified false.
    EXPECT_FALSE(edit.Commit("Edit Composite"));
    EXPECT_FALSE(font->Modified);
    EXPECT_FALSE(font->UndoStore.CanUndo());
}

TEST(TableEditGlyphsTest, TheSelectionIsNoPartOfTheRecord) {
    auto font = Minimal();
    ASSERT_TRUE(font);
    TTableEdit edit(*font, {}, {4});
    // The selection flag is not compared or captured, so selecting the glyph is not a change and
    // Revert leaves it selected while restoring YOffset.
    font->Glyf->SetSelected(4, true);
    EXPECT_FALSE(edit.Changed());
    font->Glyf->GetComponents(4)[0].YOffset = 40;
    edit.Revert();
    EXPECT_TRUE(font->Glyf->IsSelected(4));
    EXPECT_EQ(font->Glyf->GetComponents(4)[0].YOffset, 0);
}

// The composite editor's step on a real font, after earlier glyph operations
// in the same store: undoing it leaves them alone, undoing them as well gives
// the font back.
TEST(TableEditGlyphsTest, StepBetweenGlyphOperationsOfTheSameStore) {
    auto font = Minimal();
    ASSERT_TRUE(font);
    const std::vector<uint8_t> original = qlrtest::SaveImage(*font);
    font->Glyf->SetSelection(std::vector<int>{3});
    // With glyph 3 selected, the new glyph is inserted at position 4, so the composite that was
    // glyph 4 is now glyph 5.
    ASSERT_TRUE(font->InsertGlyphs(4, 1)); // a glyph after the space
    const std::vector<uint8_t> inserted = qlrtest::SaveImage(*font);

    TTableEdit edit(*font, {qlr::kTagHmtx}, {5});
    font->Glyf->GetComponents(5)[0].XOffset = -20;
    ASSERT_TRUE(edit.Commit("Edit Composite"));
    // The first undo takes back only the composite edit. The second undoes the insertion.
    ASSERT_TRUE(font->UndoStore.Undo());
    EXPECT_EQ(qlrtest::SaveImage(*font), inserted);
    ASSERT_TRUE(font->UndoStore.Undo());
    EXPECT_EQ(qlrtest::SaveImage(*font), original);
    // Two redos restore the insertion and then the edit, so glyph 5 has its offset of -20 again.
    ASSERT_TRUE(font->UndoStore.Redo());
    ASSERT_TRUE(font->UndoStore.Redo());
    EXPECT_EQ(font->Glyf->GetComponents(5)[0].XOffset, -20);
}

} // namespace
