/*
 * Checks that a TTableEdit turns one table change into a single undo step. The edit is built over
 * a list of table tags before the font is changed, so it captures those tables as they were. Each
 * case in EditCases changes a freshly loaded font in one way. The tests then compare saved byte
 * images before the change, after Commit and across Undo and Redo, or after Revert. Commit records
 * a step only when the captured tables differ, and a small built font checks that the table count
 * follows a table that is added and then undone.
 */
#include "font/font.h"
#include "font/table_edit.h"
#include "font/table_tags.h"
#include "support/glyph_ops_support.h"
#include "support/sfnt_builder.h"
#include "support/test_paths.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using qlr::TFTfont;
using qlr::TTableEdit;

// Returns null when the font file is not found or does not load, so each test skips instead of
// failing on a machine without it.
std::unique_ptr<TFTfont> LoadDejaVu() {
    const std::string path = qlrtest::SystemFont("DejaVuSans.ttf");
    if (path.empty())
        return nullptr;
    auto font = std::make_unique<TFTfont>();
    if (!font->LoadFromFile(path))
        return nullptr;
    return font;
}

// One edit of each kind a table dialog makes: a field, a list entry, a new
// table, a removed table, a metric, a table kept as read.
struct EditCase {
    const char* name;
    // The tables the edit captures. They must cover every table the edit function touches, or undo
    // cannot bring back the saved image byte for byte.
    std::vector<uint32_t> tags;
    std::function<void(TFTfont&)> edit;
};

std::vector<EditCase> EditCases() {
    return {
        {"head field", {qlr::kTagHead}, [](TFTfont& f) { f.Head->UnitsPerEm = 1000; }},
        {"name text",
         {qlr::kTagName},
         [](TFTfont& f) { f.Name->SetMicrosoftName(1, 0x409, "Edited Family"); }},
        // DejaVuSans has a gasp table of {8: 2, 0xFFFF: 3}: a new one differs.
        {"gasp replaced",
         {qlr::kTagGasp},
         [](TFTfont& f) {
             f.Gasp = std::make_unique<qlr::TFTGasp>();
             f.Gasp->AddRange({12, 2});
             f.Gasp->AddRange({0xFFFF, 3});
             f.HasGasp = true;
         }},
        {"kern removed",
         {qlr::kTagKern},
         [](TFTfont& f) {
             // The pointer and the HasKern flag are cleared together, just as the gasp case sets
             // them together.
             f.Kern = nullptr;
             f.HasKern = false;
         }},
        {"advance width",
         {qlr::kTagHmtx},
         [](TFTfont& f) { f.Hmtx->SetMetric(40, f.Hmtx->GetMetric(40) + 7); }},
        {"device caches dropped", qlr::WithDeviceCaches({qlr::kTagHead}),
         [](TFTfont& f) {
             f.Head->UnitsPerEm = 1024;
             // This call may drop more tables than head, which is why this case builds its tag
             // list with WithDeviceCaches.
             qlr::RemoveDeviceCaches(f);
         }},
    };
}

TEST(TableEditTest, CommitIsOneStepThatUndoAndRedoTakeExactly) {
    for (const EditCase& c : EditCases()) {
        SCOPED_TRACE(c.name);
        auto font = LoadDejaVu();
        if (!font)
            GTEST_SKIP() << "DejaVuSans.ttf is not installed";
        const std::vector<uint8_t> original = qlrtest::SaveImage(*font);
        // Modified is cleared after the image is saved, so the check after Commit shows that
        // Commit itself set it.
        font->Modified = false;

        // The edit has to exist before the change is made, because it captures the tables at
        // construction.
        TTableEdit edit(*font, c.tags);
        c.edit(*font);
        ASSERT_TRUE(edit.Commit("Dialog"));
        EXPECT_TRUE(font->Modified);
        EXPECT_EQ(font->UndoStore.GetUndoName(), "Dialog");
        const std::vector<uint8_t> edited = qlrtest::SaveImage(*font);
        EXPECT_NE(edited, original);

        // Undo, Redo and Undo again: the second undo shows that redo left a step which still
        // returns to the same bytes.
        ASSERT_TRUE(font->UndoStore.Undo());
        EXPECT_EQ(qlrtest::SaveImage(*font), original);
        ASSERT_TRUE(font->UndoStore.Redo());
        EXPECT_EQ(qlrtest::SaveImage(*font), edited);
        ASSERT_TRUE(font->UndoStore.Undo());
        EXPECT_EQ(qlrtest::SaveImage(*font), original);
    }
}

TEST(TableEditTest, RevertPutsEveryCapturedTableBack) {
    for (const EditCase& c : EditCases()) {
        SCOPED_TRACE(c.name);
        auto font = LoadDejaVu();
        if (!font)
            GTEST_SKIP() << "DejaVuSans.ttf is not installed";
        const std::vector<uint8_t> original = qlrtest::SaveImage(*font);
        TTableEdit edit(*font, c.tags);
        c.edit(*font);
        EXPECT_TRUE(edit.Changed());
        // Revert restores the tables without going through the undo store, so nothing is left to
        // undo.
        edit.Revert();
        EXPECT_FALSE(edit.Changed());
        EXPECT_EQ(qlrtest::SaveImage(*font), original);
        EXPECT_FALSE(font->UndoStore.CanUndo());
    }
}

TEST(TableEditTest, NoChangeRecordsNothingAndKeepsTheObjects) {
    auto font = LoadDejaVu();
    if (!font)
        GTEST_SKIP() << "DejaVuSans.ttf is not installed";
    font->Modified = false;
    const qlr::TFTname* name = font->Name.get();
    TTableEdit edit(*font, qlr::WithDeviceCaches({qlr::kTagName, qlr::kTagCmap, qlr::kTagHmtx}));
    // An edit that is taken back before OK is no change.
    font->Name->SetMicrosoftName(1, 0x409, "Other");
    // The second call puts the family name back to the text the test expects the font to load
    // with, so Commit finds equal content even though the table was written twice.
    font->Name->SetMicrosoftName(1, 0x409, "DejaVu Sans");
    EXPECT_FALSE(edit.Commit("Names"));
    edit.Revert();
    // The same pointer shows that Revert after a refused Commit leaves the original table object
    // in place.
    EXPECT_EQ(font->Name.get(), name);
    EXPECT_FALSE(font->Modified);
    EXPECT_FALSE(font->UndoStore.CanUndo());
}

TEST(TableEditTest, TableCountFollowsTablesAddedAndRemoved) {
    auto font = qlrtest::FontFromImage(qlrtest::MinimalFont());
    ASSERT_TRUE(font);
    const uint16_t tables = font->NumTables;
    // The minimal font has no gasp table, so undo must bring the font back to a null pointer with
    // the flag false, not to an empty table.
    TTableEdit edit(*font, {qlr::kTagGasp});
    font->Gasp = std::make_unique<qlr::TFTGasp>();
    font->Gasp->AddRange({0xFFFF, 2});
    font->HasGasp = true;
    ASSERT_TRUE(edit.Commit("Grayscale"));
    EXPECT_EQ(font->NumTables, tables + 1); // the minimal font has no gasp table
    ASSERT_TRUE(font->UndoStore.Undo());
    EXPECT_FALSE(font->HasGasp);
    EXPECT_EQ(font->Gasp, nullptr);
    EXPECT_EQ(font->NumTables, tables);
    ASSERT_TRUE(font->UndoStore.Redo());
    EXPECT_TRUE(font->HasGasp);
    EXPECT_EQ(font->NumTables, tables + 1);
}

} // namespace
