/*
 * Checks the post table: how format 2.0 names load, save and are numbered, the standard name
 * texts, how other formats are kept or refused, indices above 32767, fitting the names to the
 * font's glyph count, and how inserting, deleting and setting a name shifts the other glyphs.
 * Further tests cover name length limits, more names than 16-bit indices allow, and truncated or
 * inconsistent tables. Header and Format2 build the table bytes with BinaryWriter, and Names reads
 * every glyph's text back through GetGlyphName, with glyphs numbered from 1.
 */
#include "font/byte_order.h"
#include "font/post.h"
#include "platform/user_messages.h"

#include <gtest/gtest.h>

namespace qlr {
namespace {

// Writes the 32-byte fixed header: the version, the italic angle, two 16-bit values, then five
// 32-bit values. Each value is distinct, so a save that moves a field shows up in byte
// comparisons.
std::vector<uint8_t> Header(uint32_t version) {
    BinaryWriter w;
    w.U32(version);
    w.U32(0xFFF48000); // italicAngle -11.5
    w.S16(-150);
    w.S16(50);
    for (uint32_t v : {1u, 2u, 3u, 4u, 5u})
        w.U32(v);
    return w.Take();
}

// A format 2.0 table with these indices and strings.
std::vector<uint8_t> Format2(const std::vector<uint16_t>& indices,
                             const std::vector<std::string>& strings) {
    BinaryWriter w;
    w.Bytes(Header(TFTpost::kFormat2));
    // The layout is the glyph count, one 16-bit index per glyph, then each string as a length byte
    // followed by its bytes.
    w.U16(uint16_t(indices.size()));
    for (uint16_t i : indices)
        w.U16(i);
    for (const std::string& s : strings) {
        w.U8(uint8_t(s.size()));
        w.Bytes(std::span(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
    }
    return w.Take();
}

std::vector<std::string> Names(const TFTpost& post) {
    std::vector<std::string> names;
    // GetGlyphName is asked for every glyph from 1 to the count. A glyph without a name fails the
    // test here rather than leaving a hole.
    for (int g = 1; g <= post.GetGlyphCount(); ++g) {
        TNameFormat2 n;
        EXPECT_TRUE(post.GetGlyphName(g, n));
        names.push_back(n.Text);
    }
    return names;
}

TEST(PostTable, CustomNamesAreRenumberedInEntryOrder) {
    TFTpost post;
    // Index 300 refers to string 42, because 300 - 258 = 42. Strings 1 to 41 are referenced by no
    // glyph, so the save drops them and numbers the two kept strings 258 and 259.
    ASSERT_TRUE(post.LoadFromBuffer(Format2({0, 36, 258, 300}, [] {
        std::vector<std::string> s(43, "unused");
        s[0] = "Euro";
        s[42] = "Alpha";
        return s;
    }())));
    EXPECT_EQ(post.SaveToBuffer(), Format2({0, 36, 258, 259}, {"Euro", "Alpha"}));
    EXPECT_EQ(Names(post), (std::vector<std::string>{"notdef", "A", "Euro", "Alpha"}));

    TFTpost twice;
    // The numbering follows entry order, not the old index order: 300 becomes 258 and 258 becomes
    // 259. The two equal texts stay two separate strings.
    ASSERT_TRUE(twice.LoadFromBuffer(Format2({300, 258}, [] {
        std::vector<std::string> s(43, "same");
        return s;
    }())));
    EXPECT_EQ(twice.SaveToBuffer(), Format2({258, 259}, {"same", "same"}));
}

TEST(PostTable, StandardNamesUseTheProgramsTexts) {
    struct Case {
        uint16_t index;
        const char* text;
    };
    // 258 is the first custom index, so it has no standard text and gives an empty string.
    const Case cases[] = {{0, "notdef"},      {1, ".null"},     {2, "CR"},    {3, "space"},
                          {36, "A"},          {151, "mu1"},     {159, "Ohm"}, {172, "nbspace"},
                          {210, "applelogo"}, {257, "dmacron"}, {258, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(TFTpost::StandardName(c.index), c.text) << c.index;
}

TEST(PostTable, OtherFormatsKeepTheirHeaderOrAreNotParsed) {
    // Captures user messages, so the last check can show that none of these cases posted one.
    RecordingMessages messages;
    ScopedMessages scope(messages);
    for (uint32_t version : {TFTpost::kFormat1, TFTpost::kFormat3}) {
        const std::vector<uint8_t> table = Header(version);
        TFTpost post;
        // Formats 1 and 3 carry no names. They save back byte for byte, every name operation
        // fails, and GetGlyphName resets its output to the default value.
        ASSERT_TRUE(post.LoadFromBuffer(table, 5));
        EXPECT_EQ(post.SaveToBuffer(), table);
        TNameFormat2 name{7, "x"};
        EXPECT_FALSE(post.GetGlyphName(1, name));
        EXPECT_EQ(name, TNameFormat2{});
        EXPECT_FALSE(post.InsertGlyphName(1, {258, "x"}));
        EXPECT_FALSE(post.DeleteGlyphName(1));
        EXPECT_EQ(post.SaveToBuffer(), table);
    }
    // Formats 2.5 and 4 are left to the font, which keeps their bytes.
    for (uint32_t version : {0x00025000u, 0x00040000u}) {
        std::vector<uint8_t> table = Header(version);
        table.resize(table.size() + 8, 1);
        TFTpost post;
        EXPECT_FALSE(post.LoadFromBuffer(table, 8));
    }
    EXPECT_TRUE(messages.entries.empty());
}

TEST(PostTable, IndicesAbove32767AreKept) {
    // One glyph whose name is string 39742 (index 40000).
    std::vector<std::string> strings(40000 - 258 + 1, "");
    strings.back() = "uni4E00";
    TFTpost post;
    ASSERT_TRUE(post.LoadFromBuffer(Format2({0, 40000, 3}, strings)));
    TNameFormat2 name;
    ASSERT_TRUE(post.GetGlyphName(2, name));
    EXPECT_EQ(name, (TNameFormat2{40000, "uni4E00"}));
    // Index 65535 is accepted. The next index is expected to stay 65535, the largest 16-bit value,
    // rather than wrap to 0.
    EXPECT_TRUE(post.SetGlyphName(3, {65535, "last"}));
    EXPECT_EQ(post.GetNextNameIndex(), 65535);

    // A font with more than 32,510 custom names writes indices above 32767.
    const int count = 33000;
    std::vector<uint16_t> indices;
    std::vector<std::string> many;
    for (int k = 0; k < count; ++k) {
        indices.push_back(uint16_t(258 + k));
        many.push_back("g" + std::to_string(k));
    }
    const std::vector<uint8_t> table = Format2(indices, many);
    TFTpost big;
    ASSERT_TRUE(big.LoadFromBuffer(table, count));
    EXPECT_EQ(big.SaveToBuffer(), table);
    ASSERT_TRUE(big.GetGlyphName(count, name));
    EXPECT_EQ(name.Text, "g32999");
    EXPECT_EQ(name.NameIndex, 258 + 32999);
}

TEST(PostTable, NamesAreAlignedToTheFontsGlyphCount) {
    // The table has five entries. A count of 3 cuts it after "one", and a count of 7 adds two
    // unnamed glyphs.
    const std::vector<uint8_t> table = Format2({0, 3, 258, 259, 36}, {"one", "two"});
    TFTpost shorter;
    ASSERT_TRUE(shorter.LoadFromBuffer(table, 3));
    EXPECT_EQ(Names(shorter), (std::vector<std::string>{"notdef", "space", "one"}));

    TFTpost longer;
    ASSERT_TRUE(longer.LoadFromBuffer(table, 7));
    EXPECT_EQ(Names(longer),
              (std::vector<std::string>{"notdef", "space", "one", "two", "A", "", ""}));
    TNameFormat2 added;
    ASSERT_TRUE(longer.GetGlyphName(6, added));
    EXPECT_GE(added.NameIndex, 258); // an unnamed glyph of its own, as inserted glyphs get
    TFTpost back;
    // Reloading the saved table with the same count gives the same names, so the added entries are
    // written out.
    ASSERT_TRUE(back.LoadFromBuffer(longer.SaveToBuffer(), 7));
    EXPECT_EQ(Names(back), Names(longer));

    TFTpost unknown; // without a glyph count the table's own count stands
    ASSERT_TRUE(unknown.LoadFromBuffer(table));
    EXPECT_EQ(unknown.GetGlyphCount(), 5);
}

TEST(PostTable, GlyphOperationsShiftTheNames) {
    TFTpost post;
    ASSERT_TRUE(post.LoadFromBuffer(Format2({0, 258, 36}, {"alpha"})));
    // The highest custom index in use is 258, so the next one is 259.
    EXPECT_EQ(post.GetNextNameIndex(), 259);
    // Inserting at glyph 2 moves "alpha" to glyph 3 and "A" to glyph 4.
    ASSERT_TRUE(post.InsertGlyphName(2, {post.GetNextNameIndex(), ""}));
    // Index 3 is standard, so the standard text "space" wins over the text passed in.
    ASSERT_TRUE(post.InsertGlyphName(5, {3, "ignored"})); // count + 1
    // With five glyphs, only positions 1 to 6 can be inserted at.
    EXPECT_FALSE(post.InsertGlyphName(7, {3, ""}));
    EXPECT_EQ(Names(post), (std::vector<std::string>{"notdef", "", "alpha", "A", "space"}));
    // Removes "alpha" and leaves four glyphs, so position 5 no longer exists.
    ASSERT_TRUE(post.DeleteGlyphName(3));
    EXPECT_FALSE(post.DeleteGlyphName(5));
    ASSERT_TRUE(post.SetGlyphName(1, {258, "first"}));
    EXPECT_FALSE(post.SetGlyphName(9, {258, "none"}));
    EXPECT_EQ(Names(post), (std::vector<std::string>{"first", "", "A", "space"}));

    TFTpost empty;
    ASSERT_TRUE(empty.LoadFromBuffer(Format2({}, {})));
    EXPECT_EQ(empty.GetNextNameIndex(), 258);
}

TEST(PostTable, NamesLongerThan255BytesAreRefused) {
    RecordingMessages messages;
    ScopedMessages scope(messages);
    TFTpost post;
    ASSERT_TRUE(post.LoadFromBuffer(Format2({0, 258}, {"a"})));
    // A length byte holds at most 255, so 255 bytes is the longest accepted name and posts no
    // message.
    EXPECT_TRUE(post.SetGlyphName(2, {258, std::string(255, 'x')}));
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_FALSE(post.SetGlyphName(2, {258, std::string(256, 'y')}));
    EXPECT_FALSE(post.InsertGlyphName(1, {258, std::string(300, 'z')}));
    // Each refused name posts one message that mentions the limit.
    EXPECT_EQ(messages.entries.size(), 2u);
    EXPECT_TRUE(messages.Contains("255"));
    TFTpost back;
    ASSERT_TRUE(back.LoadFromBuffer(post.SaveToBuffer()));
    EXPECT_EQ(Names(back)[1], std::string(255, 'x'));
}

TEST(PostTable, MoreNamesThanIndicesShareOrFallBackToNotdef) {
    RecordingMessages messages;
    ScopedMessages scope(messages);
    // Indices 258 to 65535 give 65278 custom slots. The names "n" + g % 65000 have only 65000
    // distinct texts, so equal texts share a slot and everything fits without a message.
    const int count = 65535;
    TFTpost post;
    ASSERT_TRUE(post.LoadFromBuffer(Format2({}, {}), count)); // every glyph unnamed
    for (int g = 1; g <= count; ++g)
        ASSERT_TRUE(post.SetGlyphName(g, {258, "n" + std::to_string(g % 65000)}));
    TFTpost shared;
    ASSERT_TRUE(shared.LoadFromBuffer(post.SaveToBuffer(), count));
    EXPECT_EQ(Names(shared), Names(post));
    EXPECT_TRUE(messages.entries.empty());

    // 65535 distinct names exceed the 65278 slots. One message is posted, glyphs up to 65278 keep
    // their names, and every later glyph falls back to index 0.
    for (int g = 1; g <= count; ++g)
        ASSERT_TRUE(post.SetGlyphName(g, {258, "u" + std::to_string(g)}));
    TFTpost cut;
    ASSERT_TRUE(cut.LoadFromBuffer(post.SaveToBuffer(), count));
    EXPECT_EQ(messages.entries.size(), 1u);
    TNameFormat2 name;
    ASSERT_TRUE(cut.GetGlyphName(65278, name));
    EXPECT_EQ(name.Text, "u65278");
    ASSERT_TRUE(cut.GetGlyphName(65279, name));
    EXPECT_EQ(name.NameIndex, 0);
}

TEST(PostTable, MalformedTablesFailCleanly) {
    const std::vector<uint8_t> table = Format2({0, 259, 258}, {"one", "two"});
    // Every proper prefix of a valid table is refused, including the empty one.
    for (size_t n = 0; n < table.size(); ++n) {
        TFTpost post;
        EXPECT_FALSE(post.LoadFromBuffer(std::span(table).first(n))) << n;
    }
    TFTpost missing; // index 260 has no string
    // Index 260 needs a third string, but only two are present.
    EXPECT_FALSE(missing.LoadFromBuffer(Format2({260}, {"one", "two"})));
    // ... unless it belongs to an entry beyond the font's glyphs.
    EXPECT_TRUE(missing.LoadFromBuffer(Format2({258, 260}, {"one", "two"}), 1));
    EXPECT_EQ(Names(missing), std::vector<std::string>{"one"});
}

} // namespace
} // namespace qlr
