// Tables the font keeps as read while glyphs are inserted and deleted: the
// vertical metrics follow, device caches go, and tables that name glyphs by
// number go after one question (and come back on Undo).
#include "font/byte_order.h"
#include "font/glyph_ops_fixture.h"
#include "support/sfnt_builder.h"

namespace {

using namespace qlr;
using qlrtest::Bytes;
using qlrtest::TableSpec;

Bytes Vhea(uint16_t longMetrics) {
    BinaryWriter w;
    w.U32(0x00010000);
    for (int16_t v : {1024, -1024, 0, 2048, 0, 0, 2048, 1, 0, 0, 0, 0, 0, 0, 0})
        w.S16(v);
    w.U16(longMetrics);
    return w.Take();
}

// Every glyph advances 2048 down and has its own number as top side bearing.
Bytes Vmtx(uint16_t glyphs) {
    BinaryWriter w;
    for (uint16_t g = 0; g < glyphs; ++g) {
        w.U16(2048);
        w.S16(int16_t(g));
    }
    return w.Take();
}

// (3, 1) format 4 for 'A', and (3, 10) format 10 kept as bytes.
Bytes CmapWithFormat10() {
    const Bytes unicode = qlrtest::CmapTable({{0x41, 36}});
    BinaryWriter f10;
    f10.U16(10);
    f10.U16(0);
    f10.U32(24);
    f10.U32(0);
    f10.U32(0x10000);
    f10.U32(2);
    f10.U16(10);
    f10.U16(11);
    BinaryWriter w;
    w.U16(0);
    w.U16(2);
    w.U16(3);
    w.U16(1);
    w.U32(20);
    w.U16(3);
    w.U16(10);
    w.U32(uint32_t(20 + unicode.size() - 12));
    w.Bytes({unicode.begin() + 12, unicode.end()});
    w.Bytes(f10.buffer());
    return w.Take();
}

// A pair subtable and a class subtable (format 2) kept as bytes.
Bytes KernWithFormat2() {
    BinaryWriter w;
    w.U16(0);
    w.U16(2);
    w.U16(0);
    w.U16(20);
    w.U16(1);
    w.U16(1);
    w.U16(6);
    w.U16(0);
    w.U16(0);
    w.U16(36);
    w.U16(40);
    w.S16(-50);
    w.U16(0);
    w.U16(16);
    w.U16(0x0201);
    for (uint16_t v : {6, 0, 0, 0, 0})
        w.U16(v);
    return w.Take();
}

class GlyphOpsTables : public qlrtest::GlyphOpsFixture {
protected:
    // The Unicode template with more tables; a table given here replaces the template's.
    void LoadWith(const std::vector<TableSpec>& extra) {
        std::vector<uint8_t> image;
        ASSERT_TRUE(ReadResourceInline(StoredTemplateFont(TTemplateFont::Unicode), image));
        std::vector<TableSpec> tables;
        for (const char* tag : {"OS/2", "cmap", "gasp", "glyf", "head", "hhea", "hmtx", "loca",
                                "maxp", "name", "post"})
            tables.push_back({tag, qlrtest::TableBytes(image, tag)});
        for (const TableSpec& t : extra) {
            const auto same = std::find_if(tables.begin(), tables.end(),
                                           [&](const TableSpec& s) { return s.tag == t.tag; });
            if (same != tables.end())
                same->data = t.data;
            else
                tables.push_back(t);
        }
        auto loaded = qlrtest::FontFromImage(qlrtest::BuildSfnt(tables));
        ASSERT_TRUE(loaded);
        fontPtr = std::move(loaded);
    }
    TFTfont& F() { return *fontPtr; }
    // Top side bearings of the saved vertical metrics.
    std::vector<int16_t> SavedBearings() {
        const Bytes image = qlrtest::SaveImage(F());
        const Bytes vhea = qlrtest::TableBytes(image, "vhea");
        const Bytes vmtx = qlrtest::TableBytes(image, "vmtx");
        const size_t longMetrics = ReadU16(&vhea[34]);
        std::vector<int16_t> out;
        for (size_t i = 0; i < longMetrics; ++i)
            out.push_back(ReadS16(&vmtx[4 * i + 2]));
        for (size_t at = 4 * longMetrics; at + 2 <= vmtx.size(); at += 2)
            out.push_back(ReadS16(&vmtx[at]));
        return out;
    }

    std::unique_ptr<TFTfont> fontPtr;
};

TEST_F(GlyphOpsTables, DeletingAsksOnceAndCancelChangesNothing) {
    LoadWith({{"GSUB", Bytes(10, 0)},
              {"hdmx", Bytes(8, 0)},
              {"cmap", CmapWithFormat10()},
              {"kern", KernWithFormat2()}});
    Policies(0, 0, 0, 0, 0, 0);
    F().Glyf->SetSelection(std::vector<int>{10, 20});
    const Bytes original = qlrtest::SaveImage(F());
    messages.queuedAnswers = {MessageAnswer::Cancel};

    EXPECT_FALSE(F().DeleteGlyphs());
    ASSERT_EQ(messages.entries.size(), 1u);
    const auto& asked = messages.entries[0];
    EXPECT_EQ(asked.icon, MessageIcon::Warning);
    EXPECT_EQ(asked.buttons, MessageButtons::OkCancel);
    for (const char* named : {"GSUB", "cmap subtable (format 10)", "kern subtable (format 2)"})
        EXPECT_NE(asked.text.find(named), std::string::npos) << named;
    EXPECT_EQ(asked.text.find("hdmx"), std::string::npos);
    EXPECT_FALSE(F().UndoStore.CanUndo());
    EXPECT_TRUE(qlrtest::SaveImage(F()) == original);
}

TEST_F(GlyphOpsTables, DeletingRemovesWhatWouldGoStaleAndUndoPutsItBack) {
    LoadWith({{"GSUB", Bytes(10, 0)},
              {"hdmx", Bytes(8, 0)},
              {"cmap", CmapWithFormat10()},
              {"kern", KernWithFormat2()},
              {"vhea", Vhea(247)},
              {"vmtx", Vmtx(247)}});
    Policies(0, 0, 0, 0, 0, 0);
    F().Glyf->SetSelection(std::vector<int>{10, 20});
    const Bytes original = qlrtest::SaveImage(F());
    messages.queuedAnswers = {MessageAnswer::Ok};

    ASSERT_TRUE(F().DeleteGlyphs());
    const Bytes changed = qlrtest::SaveImage(F());
    for (const char* gone : {"GSUB", "hdmx"})
        EXPECT_TRUE(qlrtest::TableBytes(changed, gone).empty()) << gone;
    EXPECT_EQ(F().Cmap->FindEncoding(3, 10), 0);
    ASSERT_EQ(F().Kern->GetSubTableCount(), 1);
    EXPECT_EQ(F().Kern->GetSubTable(0)->SubtableFormat, 0);
    const std::vector<int16_t> bearings = SavedBearings();
    ASSERT_EQ(bearings.size(), 245u);
    EXPECT_EQ(bearings[8], 8);
    EXPECT_EQ(bearings[9], 10);  // glyph 10 (bearing 9) went
    EXPECT_EQ(bearings[18], 20); // and glyph 20 (bearing 19)
    std::string log;
    EXPECT_TRUE(qlrtest::OtsAccepts(changed, log)) << log;

    ASSERT_TRUE(F().UndoStore.Undo());
    EXPECT_TRUE(qlrtest::SaveImage(F()) == original);
    ASSERT_TRUE(F().UndoStore.Redo());
    EXPECT_TRUE(qlrtest::SaveImage(F()) == changed);
}

TEST_F(GlyphOpsTables, AddingAfterTheLastGlyphKeepsTablesThatNameGlyphs) {
    LoadWith(
        {{"GSUB", Bytes(10, 0)}, {"LTSH", Bytes(8, 0)}, {"vhea", Vhea(1)}, {"vmtx", Vmtx(247)}});
    const Bytes original = qlrtest::SaveImage(F());
    ASSERT_TRUE(F().InsertGlyphs(2, 3));
    EXPECT_TRUE(messages.entries.empty());
    const Bytes changed = qlrtest::SaveImage(F());
    EXPECT_FALSE(qlrtest::TableBytes(changed, "GSUB").empty());
    EXPECT_TRUE(qlrtest::TableBytes(changed, "LTSH").empty());
    // All advances equal: one long metric, then a side bearing per further glyph.
    EXPECT_EQ(qlrtest::TableBytes(changed, "vmtx").size(), 4u + 2 * 249);
    ASSERT_TRUE(F().UndoStore.Undo());
    EXPECT_TRUE(qlrtest::SaveImage(F()) == original);
}

TEST_F(GlyphOpsTables, TablesTiedToTheGlyphCountGoEvenWhenAddingAtTheEnd) {
    LoadWith({{"gvar", Bytes(20, 0)}, {"GSUB", Bytes(10, 0)}});
    messages.queuedAnswers = {MessageAnswer::Ok};
    ASSERT_TRUE(F().InsertGlyphs(2, 1));
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_NE(messages.entries[0].text.find("gvar"), std::string::npos);
    EXPECT_EQ(messages.entries[0].text.find("GSUB"), std::string::npos);
    const Bytes changed = qlrtest::SaveImage(F());
    EXPECT_TRUE(qlrtest::TableBytes(changed, "gvar").empty());
    EXPECT_FALSE(qlrtest::TableBytes(changed, "GSUB").empty());
}

TEST_F(GlyphOpsTables, InsertingBeforeOtherGlyphsAsksAboutTablesThatNameGlyphs) {
    LoadWith({{"GPOS", Bytes(10, 0)}});
    F().Glyf->SetSelection(std::vector<int>{5});
    messages.queuedAnswers = {MessageAnswer::Cancel};
    EXPECT_FALSE(F().InsertGlyphs(3, 1));
    EXPECT_EQ(F().Glyf->GetGlyphCount(), 247);
    EXPECT_FALSE(F().UndoStore.CanUndo());
    EXPECT_EQ(F().Glyf->GetSelection(), (std::vector<int>{5}));
}

TEST_F(GlyphOpsTables, VerticalMetricsTheModelCannotReadAreNamedAndRemoved) {
    LoadWith({{"vhea", Vhea(247)}, {"vmtx", Bytes(6, 0)}});
    F().Glyf->SetSelection(std::vector<int>{5});
    Policies(0, 0, 0, 0, 0, 0);
    messages.queuedAnswers = {MessageAnswer::Ok};
    ASSERT_TRUE(F().DeleteGlyphs());
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_NE(messages.entries[0].text.find("vmtx"), std::string::npos);
    const Bytes changed = qlrtest::SaveImage(F());
    EXPECT_TRUE(qlrtest::TableBytes(changed, "vmtx").empty());
    EXPECT_TRUE(qlrtest::TableBytes(changed, "vhea").empty());
}

} // namespace
