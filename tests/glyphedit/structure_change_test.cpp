/*
 * Checks that every command which changes the number or order of a glyph's points drops the
 * glyph's instructions inside that same undo action. Undo must bring the instructions back and
 * redo must drop them again. StructuralCommands lists those commands with their undo names, mode
 * and selection, and OpenWith prepares a fresh two-contour glyph for each. The variable-font
 * fixtures add point-dependent tables: the first structural change asks once, Cancel changes
 * nothing, and Ok removes the stale tables within the same undoable action. Moves, flag changes
 * and a refused import must leave instructions and tables alone.
 */
#include "edit_model_fixture.h"
#include "font/byte_order.h"
#include "font/stale_point_tables.h"
#include "glyphedit/model/contour_block.h"

#include <functional>
#include <gtest/gtest.h>

namespace qlrtest {
namespace {

// These bytes are only compared for equality, never interpreted.
const std::vector<uint8_t> kInstructions = {0xB0, 0x05, 0x2B, 0x21};

// Every command that changes the number or order of the glyph's points.
struct StructuralCommand {
    // Also the undo name the command must leave, as checked against GetUndoName.
    const char* name;
    // Chooses whether selection holds contour numbers (true) or point numbers (false).
    bool contourMode;
    std::vector<uint16_t> selection;
    std::function<void(qlr::TGlyphEditModel&)> run;
};

std::vector<StructuralCommand> StructuralCommands() {
    // A clipboard-style block holding one 10-unit square, shared by the paste and sample-drop
    // commands.
    const std::vector<uint8_t> block =
        qlr::BuildContourBlock(OutlineOf({Square(500, 500, 10)}), std::vector<uint16_t>{1}, 1000);
    // Three points are enough to be imported; a two-point traced contour is skipped, as the
    // full-glyph test relies on.
    qlr::TTracedContours traced(1);
    traced[0].Points = {On(0, 0), On(9, 0), On(9, 9)};
    return {
        {"Add points", false, {2}, [](auto& m) { m.AddPoints(); }},
        {"Delete points", false, {2}, [](auto& m) { m.DeletePoints(); }},
        {"Change direction", true, {1}, [](auto& m) { m.ChangeDirection(); }},
        {"Delete contours", true, {2}, [](auto& m) { m.DeleteContours(); }},
        {"Cut contours", true, {2}, [](auto& m) { m.CutContours(); }},
        {"Paste contours", true, {}, [block](auto& m) { m.PasteContours(block); }},
        {"Drag Sample", true, {}, [block](auto& m) { m.DropSample(block); }},
        {"Add converted bitmap", true, {}, [traced](auto& m) { m.ImportContours(traced); }},
        {"New contour",
         true,
         {},
         [](auto& m) {
             // Builds a new contour from (0,0), (10,5) and (20,20) before applying it as one
             // action.
             m.NewUserDefinedContour();
             for (int k = 0; k < 3; ++k)
                 m.NewContourAddPoint(10 * k, 5 * k * k, true);
             m.NewContourApply();
         }},
    };
}

class StructureChangeTest : public EditFontFixture {
protected:
    // Opens a four-point square plus a three-point curve, carrying kInstructions. The mode is set
    // before the selection because changing the mode clears both selections.
    qlr::TGlyphEditModel& OpenWith(const StructuralCommand& c) {
        qlr::TGlyphEditModel& m =
            Open({Square(0, 0, 100), {On(200, 0), Off(250, 80), On(300, 0)}}, 2, kInstructions);
        m.SetEditMode(c.contourMode);
        if (c.contourMode)
            m.SetContourSelection(c.selection);
        else
            m.SetPointSelection(c.selection);
        return m;
    }
};

// For each command: the command must form one undo step named after it, with no separate step for
// dropping the instructions. Undo must restore the instructions and the exact points and end
// points, and redo must drop the instructions again with the post-command end points.
TEST_F(StructureChangeTest, InstructionsGoInsideTheActionAndComeBackOnUndo) {
    for (const StructuralCommand& c : StructuralCommands()) {
        qlr::TGlyphEditModel& m = OpenWith(c);
        const qlr::TGlyphOutline before = m.Outline();
        c.run(m);
        EXPECT_EQ(m.UndoOption().GetUndoName(), c.name);
        EXPECT_EQ(m.UndoOption().Position(), 1) << c.name;
        EXPECT_TRUE(m.Outline().Instructions.empty()) << c.name;
        const qlr::TGlyphOutline after = m.Outline();
        m.UndoEdit();
        EXPECT_EQ(m.Outline().Instructions, kInstructions) << c.name;
        ExpectNear(m.Outline().Points, before.Points, 0);
        EXPECT_EQ(m.Outline().EndPoints, before.EndPoints) << c.name;
        m.RedoEdit();
        EXPECT_TRUE(m.Outline().Instructions.empty()) << c.name;
        EXPECT_EQ(m.Outline().EndPoints, after.EndPoints) << c.name;
    }
}

TEST_F(StructureChangeTest, FlagChangesKeepTheInstructions) {
    // SetPointsOnCurve changes only point flags, not point count or order, so the instructions
    // must survive.
    StructuralCommand flags{"Off curve", false, {1, 2}, nullptr};
    qlr::TGlyphEditModel& m = OpenWith(flags);
    m.SetPointsOnCurve(false);
    EXPECT_EQ(m.Outline().Instructions, kInstructions);
}

// Converts a brace list into qlrtest::Bytes so the literals compare directly with a table's Data.
qlrtest::Bytes Table(std::initializer_list<uint8_t> bytes) {
    return bytes;
}

class VariableFontTest : public StructureChangeTest {
protected:
    // Loads four extra tables. The expected question names gvar and HVAR, so only those two count
    // as stale point tables, while fvar and STAT must stay.
    void SetUp() override {
        // Tables the model keeps as read; their contents do not matter here.
        LoadFont({{"fvar", Table({0, 1, 0, 0})},
                  {"gvar", Table({0, 1, 0, 0, 9, 9, 9, 9})},
                  {"HVAR", Table({0, 1, 0, 0, 7})},
                  {"STAT", Table({0, 1, 0, 2})}});
    }
    // Lists the tags of unknown tables in stored order, skipping records marked removed.
    std::vector<std::string> Tags() const {
        std::vector<std::string> tags;
        for (const qlr::TFTunknown& t : font->UnknownTables)
            if (!t.IsRemoved())
                tags.push_back(qlr::TagToString(t.Tag));
        return tags;
    }
};

// The message log persists across loop iterations, so it is cleared for each command. A single
// Cancel answer is queued. Exactly one warning with Ok and Cancel must appear, and after Cancel
// there is no undo step and the points, instructions and all four tables are unchanged.
TEST_F(VariableFontTest, TheFirstStructuralChangeAsksAndCancelChangesNothing) {
    for (const StructuralCommand& c : StructuralCommands()) {
        qlr::TGlyphEditModel& m = OpenWith(c);
        const qlr::TGlyphOutline before = m.Outline();
        messages.entries.clear();
        messages.queuedAnswers = {qlr::MessageAnswer::Cancel};
        c.run(m);
        ASSERT_EQ(messages.entries.size(), 1u) << c.name;
        EXPECT_EQ(messages.entries[0].icon, qlr::MessageIcon::Warning);
        EXPECT_EQ(messages.entries[0].buttons, qlr::MessageButtons::OkCancel);
        EXPECT_TRUE(messages.Contains("gvar, HVAR")) << messages.entries[0].text;
        EXPECT_FALSE(m.UndoOption().CanUndo()) << c.name;
        EXPECT_EQ(m.Outline().Points, before.Points) << c.name;
        EXPECT_EQ(m.Outline().Instructions, kInstructions) << c.name;
        EXPECT_EQ(Tags(), (std::vector<std::string>{"fvar", "gvar", "HVAR", "STAT"}));
    }
}

// With Ok, gvar and HVAR are removed within the action and NumTables drops by 2. A second
// structural change asks nothing because nothing stale is left. Two undos reverse both additions
// and restore the tables with their original bytes. Redo removes them again silently, and the
// written and reloaded font must lack gvar (FindTable returns 0) but keep fvar.
TEST_F(VariableFontTest, OkRemovesTheTablesOnceAndUndoBringsThemBack) {
    const StructuralCommand add = StructuralCommands()[0];
    qlr::TGlyphEditModel& m = OpenWith(add);
    const uint16_t tables = font->NumTables;
    messages.AnswerAlways(qlr::MessageAnswer::Ok);
    m.AddPoints();
    EXPECT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(Tags(), (std::vector<std::string>{"fvar", "STAT"}));
    EXPECT_EQ(font->NumTables, tables - 2);
    m.SetPointSelection(std::vector<uint16_t>{1});
    m.AddPoints(); // nothing stale is left: no second question
    EXPECT_EQ(messages.entries.size(), 1u);

    m.UndoEdit();
    m.UndoEdit();
    EXPECT_EQ(Tags(), (std::vector<std::string>{"fvar", "gvar", "HVAR", "STAT"}));
    EXPECT_EQ(font->NumTables, tables);
    for (const qlr::TFTunknown& t : font->UnknownTables) {
        if (qlr::TagToString(t.Tag) == "gvar") {
            EXPECT_EQ(t.Data, Table({0, 1, 0, 0, 9, 9, 9, 9}));
        }
    }
    m.RedoEdit(); // replays what was agreed without asking again
    EXPECT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(Tags(), (std::vector<std::string>{"fvar", "STAT"}));
    // The font still writes, without the stale tables.
    const std::vector<uint8_t> image = font->BuildFontImage();
    qlr::TFTfont reread;
    ASSERT_TRUE(reread.LoadFromMemory(image));
    EXPECT_EQ(reread.FindTable("gvar"), 0);
    EXPECT_NE(reread.FindTable("fvar"), 0);
}

// Moves and rotations keep the point count and order, so no question appears and all four tables
// remain.
TEST_F(VariableFontTest, MovesNeitherAskNorRemove) {
    const StructuralCommand move{"Move contours", true, {1}, nullptr};
    qlr::TGlyphEditModel& m = OpenWith(move);
    m.FinishContourMove(10, 10);
    m.ApplyRotation(30);
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(Tags().size(), 4u);
}

// The two full glyphs are one contour of 65534 points and 32767 one-point contours. Importing the
// three-point contour would reach 65537 points or 32768 contours. The limit message must be the
// only message, with no stale-table question first, and nothing may change.
TEST_F(VariableFontTest, AnImportIntoAFullGlyphChangesNothing) {
    Contour manyPoints;
    for (int k = 0; k < 65534; ++k)
        manyPoints.push_back(On(k % 200, k / 200));
    const std::vector<Contour> oneContourOfManyPoints = {manyPoints};
    const std::vector<Contour> manyContours(32767, Contour{On(1, 1)});
    qlr::TTracedContours traced(2);
    traced[0].Points = {On(0, 0), On(9, 0)}; // too short: skipped
    traced[1].Points = {On(0, 0), On(9, 0), On(9, 9)};
    for (const auto* full : {&oneContourOfManyPoints, &manyContours}) {
        qlr::TGlyphEditModel& m = Open(*full, 2, kInstructions);
        const qlr::TGlyphOutline before = m.Outline();
        messages.entries.clear();
        messages.AnswerAlways(qlr::MessageAnswer::Ok);
        m.ImportContours(traced);
        ASSERT_EQ(messages.entries.size(), 1u); // the refusal; no question before it
        EXPECT_TRUE(messages.Contains("32767 contours and 65535 points"));
        EXPECT_FALSE(m.UndoOption().CanUndo());
        EXPECT_EQ(m.Outline().EndPoints, before.EndPoints);
        EXPECT_EQ(m.Outline().Instructions, kInstructions);
        EXPECT_EQ(Tags(), (std::vector<std::string>{"fvar", "gvar", "HVAR", "STAT"}));
    }
}

// Two gvar records share one tag. Both must be removed together (NumTables drops by 2), the
// question names gvar once as "(gvar)", and each undo restores both records in their order with
// their own data.
class DuplicateTableFontTest : public VariableFontTest {
protected:
    void SetUp() override {
        LoadFont({{"fvar", Table({0, 1, 0, 0})},
                  {"gvar", Table({1, 1, 1, 1})},
                  {"gvar", Table({2, 2, 2, 2, 2, 2, 2, 2})}});
    }
    // Unlike Tags, collects the data of every gvar record, including removed ones.
    std::vector<qlrtest::Bytes> GvarData() const {
        std::vector<qlrtest::Bytes> data;
        for (const qlr::TFTunknown& t : font->UnknownTables)
            if (qlr::TagToString(t.Tag) == "gvar")
                data.push_back(t.Data);
        return data;
    }
};

TEST_F(DuplicateTableFontTest, EveryRecordOfATagLeavesAndComesBack) {
    const std::vector<qlrtest::Bytes> both = {Table({1, 1, 1, 1}), Table({2, 2, 2, 2, 2, 2, 2, 2})};
    ASSERT_EQ(GvarData(), both);
    const StructuralCommand add = StructuralCommands()[0];
    qlr::TGlyphEditModel& m = OpenWith(add);
    const uint16_t tables = font->NumTables;
    messages.AnswerAlways(qlr::MessageAnswer::Ok);
    m.AddPoints();
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_TRUE(messages.Contains("(gvar)")) << messages.entries[0].text;
    EXPECT_EQ(Tags(), (std::vector<std::string>{"fvar"}));
    EXPECT_EQ(font->NumTables, tables - 2);
    // Two undo/redo rounds check that the restore and the removal can repeat without asking again.
    for (int round = 0; round < 2; ++round) {
        m.UndoEdit();
        EXPECT_EQ(GvarData(), both);
        EXPECT_EQ(font->NumTables, tables);
        m.RedoEdit();
        EXPECT_EQ(Tags(), (std::vector<std::string>{"fvar"}));
        EXPECT_EQ(font->NumTables, tables - 2);
    }
    EXPECT_EQ(messages.entries.size(), 1u);
}

// The question lists the tags in the given order, joined by ", " inside parentheses.
TEST(StalePointTables, NamesTheTablesTheQuestionLists) {
    const std::vector<uint32_t> tags = {qlr::MakeTag('g', 'v', 'a', 'r'),
                                        qlr::MakeTag('c', 'v', 'a', 'r')};
    const std::string text = qlr::StalePointTablesQuestion(tags);
    EXPECT_NE(text.find("(gvar, cvar)"), std::string::npos);
}

} // namespace
} // namespace qlrtest
