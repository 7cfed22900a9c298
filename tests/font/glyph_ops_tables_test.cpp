// Tables the font keeps as read while glyphs are inserted and deleted: the
// vertical metrics follow, device caches go, and tables that name glyphs by
// number go after one question (and come back on Undo). Glyph names of post
// formats that cannot follow moved glyphs, and variation tables when glyphs
// are cleared or pasted over.
#include "font/byte_order.h"
#include "font/glyph_ops_fixture.h"
#include "support/sfnt_builder.h"

namespace {

using namespace qlr;
using qlrtest::Bytes;
using qlrtest::TableSpec;

// Writes a 36-byte vhea: a 32-bit version, fifteen 16-bit fields, and then the count of long
// metrics at byte 34, which is where SavedBearings reads it back.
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
    // Each entry takes 4 bytes, so a table for n glyphs is 4n bytes long and holds n long metrics.
    BinaryWriter w;
    for (uint16_t g = 0; g < glyphs; ++g) {
        w.U16(2048);
        w.S16(int16_t(g));
    }
    return w.Take();
}

// (3, 1) format 4 for 'A', and a (3, 10) format 10 subtable kept as bytes per
// language given.
Bytes CmapWithFormat10(const std::vector<uint32_t>& languages = {0}) {
    // In the (3, 1) subtable, 'A' maps to file glyph 36.
    const Bytes unicode = qlrtest::CmapTable({{0x41, 36}});
    // Drops the first 12 bytes of the built one-subtable cmap (its 4-byte header and single 8-byte
    // encoding record), keeping only the format 4 subtable so it can be placed again.
    const Bytes format4(unicode.begin() + 12, unicode.end());
    BinaryWriter w;
    w.U16(0);
    w.U16(uint16_t(1 + languages.size()));
    // The first format 10 subtable starts after the 4-byte header, one 8-byte record per subtable
    // and the format 4 bytes. With one language that is 4 + 16 + format4.size().
    const uint32_t first10 = uint32_t(4 + 8 * (1 + languages.size()) + format4.size());
    w.U16(3);
    w.U16(1);
    // The format 4 subtable sits right after the records, at first10 less its own size.
    w.U32(first10 - uint32_t(format4.size()));
    for (size_t k = 0; k < languages.size(); ++k) {
        w.U16(3);
        w.U16(10);
        // Each format 10 subtable written below takes 24 bytes, so the k-th one starts 24 × k
        // bytes past the first.
        w.U32(first10 + uint32_t(24 * k));
    }
    w.Bytes(format4);
    for (uint32_t language : languages) {
        // The fields add up to the 24 bytes given as the length: 2 + 2 + 4 × 4 + 2 × 2. The last
        // two values are glyphs 10 and 11.
        w.U16(10);
        w.U16(0);
        w.U32(24);
        w.U32(language);
        w.U32(0x10000);
        w.U32(2);
        w.U16(10);
        w.U16(11);
    }
    return w.Take();
}

// A pair subtable and a class subtable (format 2) kept as bytes.
Bytes KernWithFormat2() {
    // The table has two subtables. The first gives its length as 20, which is the ten 16-bit
    // fields written for it. The second gives 16, which is its six header bytes plus five 16-bit
    // fields.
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

// Builds each font from template tables into fontPtr, so a test can load a fresh font inside a
// loop, and reaches that font through F().
class GlyphOpsTables : public qlrtest::GlyphOpsFixture {
protected:
    // The Unicode template with more tables; a table given here replaces the template's.
    void LoadWith(const std::vector<TableSpec>& extra) {
        std::vector<uint8_t> image;
        // The template's stored image supplies the eleven base tables; no other template table is
        // included unless it is passed in extra.
        ASSERT_TRUE(ReadResourceInline(StoredTemplateFont(TTemplateFont::Unicode), image));
        std::vector<TableSpec> tables;
        for (const char* tag : {"OS/2", "cmap", "gasp", "glyf", "head", "hhea", "hmtx", "loca",
                                "maxp", "name", "post"})
            tables.push_back({tag, qlrtest::TableBytes(image, tag)});
        for (const TableSpec& t : extra) {
            // A tag already in the list has its bytes replaced in place, and a new tag is
            // appended.
            const auto same = std::find_if(tables.begin(), tables.end(),
                                           [&](const TableSpec& s) { return s.tag == t.tag; });
            if (same != tables.end())
                same->data = t.data;
            else
                tables.push_back(t);
        }
        auto loaded = qlrtest::FontFromImage(qlrtest::BuildSfnt(tables));
        ASSERT_TRUE(loaded);
        // Assigning to fontPtr discards the font from any earlier LoadWith.
        fontPtr = std::move(loaded);
    }
    TFTfont& F() { return *fontPtr; }
    // A table of the Unicode template.
    static Bytes TemplateTable(const char* tag) {
        std::vector<uint8_t> image;
        EXPECT_TRUE(ReadResourceInline(StoredTemplateFont(TTemplateFont::Unicode), image));
        return qlrtest::TableBytes(image, tag);
    }
    // The header of a post table with the version given and fields that are
    // not 0: italic angle -12, underline at -150, fixed pitch.
    static Bytes PostHeader(uint32_t version) {
        // 32 bytes, the size of a post header, with no per-glyph data after it.
        Bytes post(32, 0);
        WriteU32(&post[0], version);
        WriteU32(&post[4], 0xFFF40000);
        WriteU16(&post[8], uint16_t(-150));
        WriteU16(&post[10], 50);
        WriteU32(&post[12], 1);
        return post;
    }
    void SetOutline(int glyph, double width) {
        F().Glyf->SetGlyphType(glyph, kGlyphSimple);
        F().Glyf->SetGlyphOutline(glyph, {{{1, 0, 0}, {1, 0, 500}, {1, width, 0}}, {2}, {}});
    }
    // Top side bearings of the saved vertical metrics.
    std::vector<int16_t> SavedBearings() {
        const Bytes image = qlrtest::SaveImage(F());
        const Bytes vhea = qlrtest::TableBytes(image, "vhea");
        const Bytes vmtx = qlrtest::TableBytes(image, "vmtx");
        // The count of long metrics sits at byte 34 of vhea. Each long metric is 4 bytes with the
        // bearing in its second half, and each glyph after them has only a 2-byte bearing.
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

// The question comes before anything changes, so Cancel leaves no undo action and the same saved
// bytes. It names GSUB and the two subtables kept as bytes, but not hdmx, which goes without being
// named.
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

// With OK the same tables go: GSUB, hdmx, the (3, 10) encoding and the format 2 kern subtable,
// which leaves only the format 0 one.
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
    // vmtx follows the deletion: 247 − 2 = 245 bearings remain, each still equal to its file
    // glyph's number.
    const std::vector<int16_t> bearings = SavedBearings();
    ASSERT_EQ(bearings.size(), 245u);
    EXPECT_EQ(bearings[8], 8);
    EXPECT_EQ(bearings[9], 10);  // glyph 10 (bearing 9) went
    EXPECT_EQ(bearings[18], 20); // and glyph 20 (bearing 19)
    std::string log;
    EXPECT_TRUE(qlrtest::OtsAccepts(changed, log)) << log;

    // Undo puts back every removed table and subtable byte for byte, and Redo reproduces the
    // changed image exactly.
    ASSERT_TRUE(F().UndoStore.Undo());
    EXPECT_TRUE(qlrtest::SaveImage(F()) == original);
    ASSERT_TRUE(F().UndoStore.Redo());
    EXPECT_TRUE(qlrtest::SaveImage(F()) == changed);
}

// Glyphs added after the last one move no glyph, so GSUB is kept and nothing is asked; LTSH goes
// all the same.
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

// gvar goes even though no glyph moves, and the question names it.
TEST_F(GlyphOpsTables, TablesTiedToTheGlyphCountGoEvenWhenAddingAtTheEnd) {
    LoadWith({{"gvar", Bytes(20, 0)}, {"GSUB", Bytes(10, 0)}});
    messages.queuedAnswers = {MessageAnswer::Ok};
    ASSERT_TRUE(F().InsertGlyphs(2, 1));
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_NE(messages.entries[0].text.find("gvar"), std::string::npos);
    // GSUB stays as it is, and the question says so rather than naming it to go.
    const std::string& asked = messages.entries[0].text;
    // The text before the first newline must not mention GSUB.
    EXPECT_EQ(asked.substr(0, asked.find('\n')).find("GSUB"), std::string::npos) << asked;
    EXPECT_NE(asked.find("\nThese tables are renumbered and kept: GSUB."), std::string::npos)
        << asked;
    const Bytes changed = qlrtest::SaveImage(F());
    EXPECT_TRUE(qlrtest::TableBytes(changed, "gvar").empty());
    EXPECT_FALSE(qlrtest::TableBytes(changed, "GSUB").empty());
}

// GPOS is present, so inserting before glyph 5 asks first. The lambda checks that each try asks
// exactly once and fails.
TEST_F(GlyphOpsTables, InsertingBeforeOtherGlyphsAsksAboutTablesThatNameGlyphs) {
    LoadWith({{"GPOS", Bytes(10, 0)}});
    // Every question is answered with Cancel.
    const auto cancelledBeforeGlyph5 = [this] {
        F().Glyf->SetSelection(std::vector<int>{5});
        const size_t asked = messages.entries.size();
        EXPECT_FALSE(F().InsertGlyphs(3, 1));
        EXPECT_EQ(messages.entries.size(), asked + 1);
    };
    // After the first refusal no glyph has been added, there is no undo action and glyph 5 stays
    // selected.
    cancelledBeforeGlyph5();
    EXPECT_EQ(F().Glyf->GetGlyphCount(), 247);
    EXPECT_FALSE(F().UndoStore.CanUndo());
    EXPECT_EQ(F().Glyf->GetSelection(), (std::vector<int>{5}));

    // A cancelled insertion leaves the history as it was: what can be
    // repeated, and what can be redone.
    ASSERT_TRUE(F().InsertGlyphs(2, 1)); // after the last glyph: nothing to ask
    // After an insertion at the end, a cancelled insertion must not take away Repeat.
    cancelledBeforeGlyph5();
    EXPECT_TRUE(F().UndoStore.CanRepeat());
    ASSERT_TRUE(F().UndoStore.Undo());
    // After Undo, a cancelled insertion must not clear the Redo entry, so Redo then brings back
    // the 248th glyph.
    cancelledBeforeGlyph5();
    ASSERT_TRUE(F().UndoStore.CanRedo());
    ASSERT_TRUE(F().UndoStore.Redo());
    EXPECT_EQ(F().Glyf->GetGlyphCount(), 248);
}

// The count of 3 is the (3, 1) subtable plus two (3, 10) subtables with the same ids. Deleting
// drops both (3, 10) subtables, and Undo must restore them as two separate entries.
TEST_F(GlyphOpsTables, UndoPutsBackRawSubtablesThatShareTheirIds) {
    // Two (3, 10) subtables that differ only in language.
    LoadWith({{"cmap", CmapWithFormat10({0, 1})}});
    ASSERT_EQ(F().Cmap->GetEncodingCount(), 3);
    Policies(0, 0, 0, 0, 0, 0);
    F().Glyf->SetSelection(std::vector<int>{10});
    const Bytes original = qlrtest::SaveImage(F());
    messages.queuedAnswers = {MessageAnswer::Ok};

    ASSERT_TRUE(F().DeleteGlyphs());
    EXPECT_EQ(F().Cmap->GetEncodingCount(), 1);
    ASSERT_TRUE(F().UndoStore.Undo());
    EXPECT_EQ(F().Cmap->GetEncodingCount(), 3);
    EXPECT_TRUE(qlrtest::SaveImage(F()) == original);
    ASSERT_TRUE(F().UndoStore.Redo());
    EXPECT_EQ(F().Cmap->GetEncodingCount(), 1);
}

// Both post tables load as kept as read (HasPost is false). One is format 2.5 with a glyph count
// of 247 and one byte per glyph; the other is a format 2 header cut to 20 bytes.
TEST_F(GlyphOpsTables, APostKeptAsReadLosesItsNamesButKeepsItsHeader) {
    Bytes format25 = PostHeader(0x00025000);
    format25.push_back(0);
    format25.push_back(247);
    format25.resize(format25.size() + 247, 0);
    Bytes cutShort = PostHeader(TFTpost::kFormat2);
    cutShort.resize(20);
    const std::pair<const char*, Bytes> cases[] = {{"format 2.5", format25},
                                                   {"cut short", cutShort}};
    for (const auto& [name, post] : cases) {
        // Each case loads a fresh font and clears the recorded messages, so the count below sees
        // only this insertion's question.
        LoadWith({{"post", post}});
        ASSERT_FALSE(F().HasPost) << name;
        const Bytes original = qlrtest::SaveImage(F());
        messages.entries.clear();
        messages.queuedAnswers = {MessageAnswer::Ok};

        ASSERT_TRUE(F().InsertGlyphs(2, 1)) << name;
        ASSERT_EQ(messages.entries.size(), 1u) << name;
        EXPECT_NE(messages.entries[0].text.find("post glyph names"), std::string::npos) << name;
        // Format 3.0 with every header field the table held.
        Bytes expected = PostHeader(TFTpost::kFormat3);
        // Header bytes the table did not hold come out as zero. The cut-short table keeps bytes 0
        // to 19 and has bytes 20 to 31 zeroed, while the 2.5 table, being longer than 32 bytes,
        // keeps all 32.
        std::fill(expected.begin() + ptrdiff_t(std::min<size_t>(post.size(), 32)), expected.end(),
                  0);
        const Bytes changed = qlrtest::SaveImage(F());
        EXPECT_EQ(qlrtest::TableBytes(changed, "post"), expected) << name;
        std::string log;
        EXPECT_TRUE(qlrtest::OtsAccepts(changed, log)) << name << log;

        ASSERT_TRUE(F().UndoStore.Undo());
        EXPECT_TRUE(qlrtest::SaveImage(F()) == original) << name;
        ASSERT_TRUE(F().UndoStore.Redo());
        EXPECT_TRUE(qlrtest::SaveImage(F()) == changed) << name;
    }
}

// In format 1 the name index of model glyph g is g − 1. After an insert or delete the table
// becomes format 2, with each glyph's index carried along.
TEST_F(GlyphOpsTables, StandardOrderNamesFollowTheirGlyphs) {
    LoadWith({{"post", PostHeader(TFTpost::kFormat1)}});
    ASSERT_TRUE(F().HasPost);
    ASSERT_EQ(F().Post->Version, TFTpost::kFormat1);
    const Bytes original = qlrtest::SaveImage(F());
    Policies(0, 0, 0, 0, 0, 0);
    const auto indexOf = [this](int glyph) {
        TNameFormat2 name;
        return F().Post->GetGlyphName(glyph, name) ? int(name.NameIndex) : -1;
    };
    // After an operation, check asserts format 2 and the expected index. It then asserts that Undo
    // gives format 1 with the original bytes and Redo gives the same changed bytes, and it ends
    // undone so the next operation starts from the original font.
    const auto check = [&](const char* op, int glyph, int index) {
        EXPECT_EQ(F().Post->Version, TFTpost::kFormat2) << op;
        EXPECT_EQ(indexOf(glyph), index) << op;
        const Bytes changed = qlrtest::SaveImage(F());
        std::string log;
        EXPECT_TRUE(qlrtest::OtsAccepts(changed, log)) << op << log;
        ASSERT_TRUE(F().UndoStore.Undo());
        EXPECT_EQ(F().Post->Version, TFTpost::kFormat1) << op;
        EXPECT_TRUE(qlrtest::SaveImage(F()) == original) << op;
        ASSERT_TRUE(F().UndoStore.Redo());
        EXPECT_TRUE(qlrtest::SaveImage(F()) == changed) << op;
        ASSERT_TRUE(F().UndoStore.Undo());
    };

    F().Glyf->SetSelection(std::vector<int>{3});
    ASSERT_TRUE(F().InsertGlyphs(3, 1));
    // The new glyph 3 gets a custom index, and old glyph 247, now 248, keeps standard index 246.
    EXPECT_GE(indexOf(3), TFTpost::kFirstCustomIndex);
    EXPECT_EQ(indexOf(248), 246);
    // Old glyph 3, with index 2, now sits at 4.
    check("insert", 4, 2);

    F().Glyf->SetSelection(std::vector<int>{3});
    ASSERT_TRUE(F().DeleteGlyphs());
    EXPECT_EQ(F().Glyf->GetGlyphCount(), 246);
    // Once glyph 3 is deleted, old glyph 4 with index 3 takes its place, leaving 247 − 1 = 246
    // glyphs.
    check("delete", 3, 3);
}

// A 10-byte hmtx is one the model cannot read, so both insert and delete stop with an Information
// message naming the table. Every question is answered Ok, so a Cancel cannot be why they stop.
TEST_F(GlyphOpsTables, MetricsTheModelCannotReadStopInsertAndDelete) {
    LoadWith({{"hmtx", Bytes(10, 0)}});
    ASSERT_FALSE(F().HasHmtx);
    Policies(0, 0, 0, 0, 0, 0);
    messages.AnswerAlways(MessageAnswer::Ok);
    F().Glyf->SetSelection(std::vector<int>{5});
    const Bytes original = qlrtest::SaveImage(F());

    EXPECT_FALSE(F().InsertGlyphs(3, 1));
    EXPECT_FALSE(F().DeleteGlyphs());
    ASSERT_EQ(messages.entries.size(), 2u);
    for (const auto& told : messages.entries) {
        EXPECT_EQ(told.icon, MessageIcon::Information);
        EXPECT_NE(told.text.find("horizontal metrics (hmtx)"), std::string::npos);
    }
    EXPECT_EQ(F().Glyf->GetGlyphCount(), 247);
    EXPECT_FALSE(F().UndoStore.CanUndo());
    EXPECT_TRUE(qlrtest::SaveImage(F()) == original);
}

// Each of the four operation and answer pairs loads a fresh font, copies glyph 11 as the block to
// paste, and makes glyph 10 the target.
TEST_F(GlyphOpsTables, ClearAndPasteAskBeforeVariationTablesGo) {
    enum Op { kClear, kPaste };
    for (const Op op : {kClear, kPaste}) {
        for (const MessageAnswer answer : {MessageAnswer::Ok, MessageAnswer::Cancel}) {
            const std::string name = std::string(op == kClear ? "clear" : "paste") +
                                     (answer == MessageAnswer::Ok ? " OK" : " Cancel");
            LoadWith({{"gvar", Bytes(20, 0)}, {"HVAR", Bytes(12, 0)}, {"GSUB", Bytes(10, 0)}});
            SetOutline(10, 100);
            SetOutline(11, 200);
            F().Glyf->SetSelection(std::vector<int>{11});
            const std::vector<uint8_t> block = F().CopyGlyphs();
            F().Glyf->SetSelection(std::vector<int>{10});
            const Bytes original = qlrtest::SaveImage(F());
            messages.entries.clear();
            messages.queuedAnswers = {answer};

            // Either operation asks once, and the question names both variation tables.
            const bool done = op == kClear ? F().ClearGlyphs() : F().PasteGlyphs(block);
            ASSERT_EQ(messages.entries.size(), 1u) << name;
            const auto& asked = messages.entries[0];
            EXPECT_EQ(asked.icon, MessageIcon::Warning) << name;
            EXPECT_EQ(asked.buttons, MessageButtons::OkCancel) << name;
            EXPECT_NE(asked.text.find("(gvar, HVAR)"), std::string::npos) << asked.text;
            const Bytes now = qlrtest::SaveImage(F());
            // On Cancel nothing is done: there is no undo action and the saved bytes are
            // unchanged.
            if (answer == MessageAnswer::Cancel) {
                EXPECT_FALSE(done) << name;
                EXPECT_FALSE(F().UndoStore.CanUndo()) << name;
                EXPECT_TRUE(now == original) << name;
                continue;
            }
            ASSERT_TRUE(done) << name;
            // On OK the glyph is either emptied or given the pasted simple outline. gvar and HVAR
            // go, while GSUB stays.
            EXPECT_EQ(F().Glyf->GetGlyphType(10), op == kClear ? kGlyphEmpty : kGlyphSimple);
            for (const char* gone : {"gvar", "HVAR"})
                EXPECT_TRUE(qlrtest::TableBytes(now, gone).empty()) << name << gone;
            EXPECT_FALSE(qlrtest::TableBytes(now, "GSUB").empty()) << name;
            ASSERT_TRUE(F().UndoStore.Undo());
            EXPECT_TRUE(qlrtest::SaveImage(F()) == original) << name;
            ASSERT_TRUE(F().UndoStore.Redo());
            EXPECT_TRUE(qlrtest::SaveImage(F()) == now) << name;
        }
    }
    // Clearing glyphs that have no points changes none.
    LoadWith({{"gvar", Bytes(20, 0)}});
    F().Glyf->SetSelection(std::vector<int>{12});
    messages.entries.clear();
    EXPECT_TRUE(F().ClearGlyphs());
    EXPECT_TRUE(messages.entries.empty());
}

// A 6-byte vmtx cannot hold metrics for 247 glyphs. Deleting names it in the single question and
// then drops both vmtx and vhea.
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
