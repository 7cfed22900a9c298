/*
 * Tests the naming table model. It covers loading records and their storage, converting stored
 * bytes to UTF-8 and back by platform and encoding, and keeping records sorted as they are set and
 * deleted. It also checks that the saved table is repacked within its 16-bit offsets. BuildName
 * writes strings one after another in record order, with an optional gap before the storage or
 * format 1 language tags. Tests load such a table, change it, and inspect the records or the saved
 * bytes. A RecordingMessages scope captures the user message issued when a change is refused.
 */
#include "font/byte_order.h"
#include "font/decode_budget.h"
#include "font/name.h"
#include "font/name_text.h"
#include "platform/user_messages.h"

#include <gtest/gtest.h>

namespace qlr {
namespace {

// Holds the four identifying numbers and the stored string bytes exactly as they go into the
// table.
struct RawRecord {
    uint16_t platform, encoding, language, nameID;
    std::vector<uint8_t> bytes;
};

// Copies the characters byte for byte with no conversion; the tests use it for plain ASCII Mac
// texts.
std::vector<uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// A name table with every string stored at the next free storage byte.
std::vector<uint8_t> BuildName(const std::vector<RawRecord>& records, uint16_t extraGap = 0,
                               const std::vector<std::vector<uint8_t>>& langTags = {},
                               uint16_t format = 0) {
    BinaryWriter w;
    // The storage follows 6 header bytes and 12 bytes per record. Format 1 adds a 2-byte tag count
    // and 4 bytes per tag ahead of the storage.
    const size_t header = 6 + 12 * records.size() + (format == 1 ? 2 + 4 * langTags.size() : 0);
    w.U16(format);
    w.U16(uint16_t(records.size()));
    // extraGap zero bytes sit between the header and the storage, and the stored offset includes
    // them.
    w.U16(uint16_t(header + extraGap));
    std::vector<uint8_t> storage;
    for (const RawRecord& r : records) {
        for (uint16_t v : {r.platform, r.encoding, r.language, r.nameID, uint16_t(r.bytes.size()),
                           uint16_t(storage.size())})
            w.U16(v);
        storage.insert(storage.end(), r.bytes.begin(), r.bytes.end());
    }
    if (format == 1) {
        w.U16(uint16_t(langTags.size()));
        for (const auto& tag : langTags) {
            w.U16(uint16_t(tag.size()));
            // Tag strings go into the same storage, after all the record strings.
            w.U16(uint16_t(storage.size()));
            storage.insert(storage.end(), tag.begin(), tag.end());
        }
    }
    w.Zeros(extraGap);
    w.Bytes(storage);
    return w.Take();
}

uint16_t U16At(const std::vector<uint8_t>& b, size_t at) {
    return ReadU16(&b[at]);
}

// The 7-byte Mac text ends at an odd offset, so a zero byte pads it to 8. The 10-byte platform-3
// text starts at 8 and the platform-0 text at 18, for a total of 42 + 7 + 1 + 10 + 6 bytes.
TEST(NameTable, Utf16StringsStartAtEvenOffsets) {
    TFTname name;
    ASSERT_TRUE(name.LoadFromBuffer(BuildName({
        {1, 0, 0, 1, Bytes("Quillar")},          // 7 bytes at 0
        {3, 1, 1033, 1, Utf8ToUtf16Be("Fonts")}, // padded to 8
        {0, 3, 0, 1, Utf8ToUtf16Be("abc")},      // Unicode platform: UTF-16 as well
    })));
    const std::vector<uint8_t> out = name.SaveToBuffer();
    const size_t storage = U16At(out, 4);
    EXPECT_EQ(storage, 6u + 3 * 12);
    EXPECT_EQ(U16At(out, 6 + 12 + 8), 10);  // length of the platform-3 text
    EXPECT_EQ(U16At(out, 6 + 12 + 10), 8);  // its offset
    EXPECT_EQ(U16At(out, 6 + 24 + 10), 18); // the platform-0 text follows it
    EXPECT_EQ(out[storage + 7], 0);         // the padding byte
    EXPECT_EQ(out.size(), storage + 7 + 1 + 10 + 6);
    // GetRecord numbers records from 1.
    EXPECT_EQ(name.GetRecord(3).Text, "abc");
}

TEST(NameTable, TextsConvertBetweenUtf8AndTheStoredEncodings) {
    struct Case {
        uint16_t platform, encoding;
        std::vector<uint8_t> stored;
        std::string text;
    };
    // Encoding 1 and Apple Unicode decode UTF-16BE, so 0x20AC becomes E2 82 AC. Symbol encoding 0
    // keeps each 16-bit unit as its code point, so F041 stays U+F041.
    const Case cases[] = {
        {3, 1, {0x00, 0x41, 0x00, 0xE9, 0x20, 0xAC}, "A\xC3\xA9\xE2\x82\xAC"},
        {3, 10, {0xD8, 0x3D, 0xDE, 0x00}, "\xF0\x9F\x98\x80"}, // a surrogate pair: U+1F600
        {0, 4, {0xD8, 0x3D, 0xDE, 0x00}, "\xF0\x9F\x98\x80"},
        {1, 0, {0xA9, 0x8E, 0xAA}, "\xC2\xA9\xC3\xA9\xE2\x84\xA2"}, // Mac Roman: (c) e-acute TM
        {3, 0, {0xF0, 0x41}, "\xEF\x81\x81"},                       // symbol text, U+F041
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TFTname::DecodeText(c.platform, c.encoding, c.stored), c.text);
        EXPECT_EQ(TFTname::EncodeText(c.platform, c.encoding, c.text), c.stored);
    }
    // Bytes of other encodings pass unchanged in both directions.
    const std::vector<uint8_t> shiftJis = {0x83, 0x65, 0x83, 0x58};
    EXPECT_EQ(TFTname::EncodeText(1, 1, TFTname::DecodeText(1, 1, shiftJis)), shiftJis);
    // What Mac Roman lacks becomes "?"; broken UTF-16 and UTF-8 become U+FFFD.
    EXPECT_EQ(TFTname::EncodeText(1, 0, "\xE4\xB8\x80"), Bytes("?"));
    // 0xDC00 is a low surrogate with no high one before it, and decoding carries on with the A
    // that follows.
    EXPECT_EQ(TFTname::DecodeText(3, 1, std::vector<uint8_t>{0xDC, 0x00, 0x00, 0x41}),
              "\xEF\xBF\xBD"
              "A");
    EXPECT_EQ(TFTname::EncodeText(3, 1, "\xFF"), (std::vector<uint8_t>{0xFF, 0xFD}));
}

TEST(NameTable, RecordsNobodySetsKeepTheirBytes) {
    // A lone surrogate, an odd byte count and a zero byte inside a Mac text
    // would not survive a conversion; untouched records are written as read.
    const std::vector<RawRecord> records = {
        {1, 0, 0, 1, {'A', 0, 'B'}},
        {3, 1, 1033, 1, {0xD8, 0x00, 0x00, 0x41, 0x42}},
        {3, 1, 1033, 2, Utf8ToUtf16Be("Regular")},
    };
    TFTname name;
    ASSERT_TRUE(name.LoadFromBuffer(BuildName(records)));
    TFTname back;
    ASSERT_TRUE(back.LoadFromBuffer(name.SaveToBuffer()));
    ASSERT_EQ(back.GetRecordCount(), 3);
    // Each saved record is compared byte for byte with its input, so any conversion on save would
    // show here.
    for (size_t k = 0; k < records.size(); ++k)
        EXPECT_EQ(back.Records()[k].Bytes, records[k].bytes);
}

// Setting ID 4 inserts it between 3 and 5 as record 5, and ID 6 goes after all of them as record
// 7. Each new record moves the storage offset by 12, to 6 + 12 * 7 = 90.
TEST(NameTable, SetRecordInsertsAtTheSortedPlace) {
    std::vector<RawRecord> records;
    for (uint16_t id : {0, 1, 2, 3, 5})
        records.push_back({3, 1, 1033, id, Utf8ToUtf16Be("n" + std::to_string(id))});
    TFTname name;
    ASSERT_TRUE(name.LoadFromBuffer(BuildName(records)));
    ASSERT_TRUE(name.SetRecord({3, 1, 1033, 4, "Full"}));
    EXPECT_EQ(name.GetRecord(5).NameID, 4);
    EXPECT_EQ(name.GetRecord(5).Text, "Full");
    EXPECT_EQ(name.GetRecord(6).NameID, 5);
    ASSERT_TRUE(name.SetRecord({3, 1, 1033, 6, "PS"}));
    EXPECT_EQ(name.GetRecord(7).NameID, 6);
    EXPECT_EQ(name.StringOffset(), 6 + 12 * 7);

    TFTname mac;
    ASSERT_TRUE(mac.LoadFromBuffer(BuildName({{1, 0, 0, 1, Bytes("Fam")}})));
    // Setting the existing ID 1 replaces its text instead of adding a record.
    ASSERT_TRUE(mac.SetRecord({1, 0, 0, 2, "Bold"}));
    ASSERT_TRUE(mac.SetRecord({1, 0, 0, 1, "Family"}));
    EXPECT_EQ(mac.GetRecordCount(), 2);
    EXPECT_EQ(mac.GetRecord(1).Text, "Family");
    EXPECT_EQ(mac.GetRecord(2).Text, "Bold");
    // DeleteRecord numbers from 1, so 0 and 3 are outside and change nothing; deleting 1 leaves
    // Bold first.
    mac.DeleteRecord(0);
    mac.DeleteRecord(3);
    EXPECT_EQ(mac.GetRecordCount(), 2);
    mac.DeleteRecord(1);
    EXPECT_EQ(mac.GetRecord(1).NameID, 2);

    // Record 0 gives a placeholder with all IDs zero.
    const TOneRec none = mac.GetRecord(0);
    EXPECT_EQ(none.Text, "no such name record");
    EXPECT_EQ(none.PlatformID + none.EncodingID + none.LanguageID + none.NameID, 0);
}

// Reading takes the last platform-3 record with that name ID and language, in any encoding.
// Writing replaces all such records, here both the symbol and Unicode ones, and leaves other
// languages and platforms alone. With nothing to replace, writing succeeds without adding a
// record.
TEST(NameTable, MicrosoftNamesOfEveryEncoding) {
    TFTname name;
    ASSERT_TRUE(name.LoadFromBuffer(BuildName({
        {1, 0, 0, 1, Bytes("Mac")},
        {3, 0, 1033, 1, Utf8ToUtf16Be("Sym")},
        {3, 1, 1033, 1, Utf8ToUtf16Be("Uni")},
        {3, 1, 1031, 1, Utf8ToUtf16Be("Deutsch")},
    })));
    std::string text;
    ASSERT_TRUE(name.GetMicrosoftName(1, 1033, text));
    EXPECT_EQ(text, "Uni"); // the last matching record
    EXPECT_FALSE(name.GetMicrosoftName(4, 1033, text));
    ASSERT_TRUE(name.SetMicrosoftName(1, 1033, "Test"));
    EXPECT_EQ(name.GetRecord(2).Text, "Test");
    EXPECT_EQ(name.GetRecord(3).Text, "Test");
    EXPECT_EQ(name.GetRecord(4).Text, "Deutsch");
    EXPECT_EQ(name.GetRecord(1).Text, "Mac");
    ASSERT_TRUE(name.SetMicrosoftName(4, 1033, "Nothing to replace"));
    EXPECT_EQ(name.GetRecordCount(), 4);
}

TEST(NameTable, StringOffsetAndSharedStringsAreRepacked) {
    // The file leaves a gap before the strings, and 3000 records share one
    // string: written each on its own they would overflow the 16-bit offsets.
    std::vector<uint8_t> table = BuildName({{3, 1, 1033, 1, Utf8ToUtf16Be("Shared text")}}, 10);
    TFTname gap;
    ASSERT_TRUE(gap.LoadFromBuffer(table));
    const std::vector<uint8_t> repacked = gap.SaveToBuffer();
    // The 10-byte gap is dropped, and storage starts at 6 + 12 = 18, right after the one record.
    EXPECT_EQ(U16At(repacked, 4), 18);
    EXPECT_EQ(gap.GetRecord(1).Text, "Shared text");

    // Each of the 3000 records has its own language but points to offset 0 of one string. The
    // saved table must equal the input, so the shared string is stored once and every offset stays
    // 0.
    BinaryWriter w;
    const uint16_t count = 3000;
    w.U16(0);
    w.U16(count);
    w.U16(6 + 12 * count);
    const std::vector<uint8_t> text = Utf8ToUtf16Be("A text shared by every record");
    for (uint16_t k = 0; k < count; ++k)
        for (uint16_t v : {uint16_t(3), uint16_t(1), uint16_t(1033 + k), uint16_t(1),
                           uint16_t(text.size()), uint16_t(0)})
            w.U16(v);
    w.Bytes(text);
    TFTname shared;
    ASSERT_TRUE(shared.LoadFromBuffer(w.buffer()));
    const std::vector<uint8_t> out = shared.SaveToBuffer();
    EXPECT_EQ(out, w.buffer());
}

TEST(NameTable, TextsBeyondTheFormatsLimitsAreRefused) {
    RecordingMessages messages;
    ScopedMessages scope(messages);
    TFTname name;
    ASSERT_TRUE(name.LoadFromBuffer(BuildName({{3, 1, 1033, 1, Utf8ToUtf16Be("Family")}})));
    const std::vector<uint8_t> before = name.SaveToBuffer();

    // Windows texts are stored as UTF-16, so 40000 characters need 80000 bytes, more than a 16-bit
    // length holds. The refusal issues one message and leaves the saved bytes unchanged.
    EXPECT_FALSE(name.SetRecord({3, 1, 1033, 2, std::string(40000, 'x')})); // 80000 bytes
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_NE(messages.entries[0].text.find("naming table"), std::string::npos);
    EXPECT_EQ(name.SaveToBuffer(), before);

    // Texts that each fit, but a string would start past offset 65535.
    ASSERT_TRUE(name.SetRecord({3, 1, 1033, 2, std::string(30000, 'a')}));
    ASSERT_TRUE(name.SetRecord({3, 1, 1033, 3, std::string(3000, 'b')})); // 60012..66011
    // Any further string would start past 65535. Replacing Family with 6000 bytes would push a
    // later string's start past that limit too, so both calls are refused and the count stays 3.
    EXPECT_FALSE(name.SetRecord({3, 1, 1033, 4, "x"}));
    EXPECT_FALSE(name.SetMicrosoftName(1, 1033, std::string(3000, 'c')));
    EXPECT_EQ(name.GetRecordCount(), 3);
    EXPECT_EQ(name.GetRecord(1).Text, "Family");
    TFTname big;
    // The accepted table reloads, so a string may end past 65535 as long as it starts within it.
    EXPECT_TRUE(big.LoadFromBuffer(name.SaveToBuffer()));
    EXPECT_EQ(big.GetRecord(3).Text, std::string(3000, 'b'));

    // Records: the header has room for 5460.
    std::vector<RawRecord> records;
    // The 5459 loaded records plus one more make 5460, with a header of 6 + 12 * 5460 = 65526
    // bytes. A 5461st record would need 65538, which is past 16 bits.
    for (uint16_t k = 0; k < 5459; ++k)
        records.push_back({1, 0, 0, k, {}});
    TFTname many;
    ASSERT_TRUE(many.LoadFromBuffer(BuildName(records)));
    EXPECT_TRUE(many.SetRecord({1, 0, 0, 60000, ""}));
    EXPECT_FALSE(many.SetRecord({1, 0, 0, 60001, ""}));
    TFTname reread;
    EXPECT_TRUE(reread.LoadFromBuffer(many.SaveToBuffer()));
    EXPECT_EQ(reread.GetRecordCount(), 5460);
}

TEST(NameTable, ChangeEncodingMovesRecordsWithTheirBytes) {
    // A lone surrogate would not survive a trip through UTF-8.
    const std::vector<uint8_t> odd = {0xD8, 0x00, 0x00, 0x41};
    TFTname name;
    ASSERT_TRUE(name.LoadFromBuffer(BuildName({{1, 0, 0, 1, Bytes("Mac")},
                                               {3, 1, 1031, 1, Utf8ToUtf16Be("Familie")},
                                               {3, 1, 1033, 1, odd},
                                               {3, 1, 1033, 4, Utf8ToUtf16Be("Full")},
                                               {3, 3, 1033, 1, Utf8ToUtf16Be("Big5")}})));
    // Every record of platform 3, encoding 1 moves to encoding 0 with its language, name ID and
    // bytes unchanged. The Mac record stays first.
    ASSERT_TRUE(name.ChangeEncoding(3, 1, 0));
    ASSERT_EQ(name.GetRecordCount(), 5);
    const auto& r = name.Records();
    EXPECT_EQ(r[0].PlatformID, 1);
    EXPECT_EQ((std::vector<uint16_t>{r[1].EncodingID, r[1].LanguageID, r[1].NameID}),
              (std::vector<uint16_t>{0, 1031, 1}));
    EXPECT_EQ((std::vector<uint16_t>{r[2].EncodingID, r[2].LanguageID, r[2].NameID}),
              (std::vector<uint16_t>{0, 1033, 1}));
    EXPECT_EQ(r[2].Bytes, odd);
    EXPECT_EQ(r[3].NameID, 4);
    EXPECT_EQ(r[4].EncodingID, 3); // other encodings stay where they were
    // Back again; a move onto an encoding that has records is refused.
    EXPECT_TRUE(name.ChangeEncoding(3, 0, 1));
    EXPECT_EQ(name.Records()[2].EncodingID, 1);
    const auto before = name.Records();
    // Encoding 3 holds the Big5 record, and encoding 1 is the source itself, so both moves are
    // refused without touching any record.
    EXPECT_FALSE(name.ChangeEncoding(3, 1, 3));
    EXPECT_FALSE(name.ChangeEncoding(3, 1, 1));
    EXPECT_EQ(name.Records(), before);
}

// Unicode encodings take any text, including characters beyond the BMP, while Mac encoding 0 takes
// only characters in Mac OS Roman. Every storable text must survive encoding and then decoding
// unchanged.
TEST(NameTable, CanEncodeTextFollowsThePlatform) {
    struct Case {
        uint16_t platform, encoding;
        const char* text;
        bool storable;
    };
    const Case cases[] = {
        {3, 1, "Grüße 漢字 😀", true}, {0, 3, "漢字", true},
        {1, 0, "Café © ™ ﬁ", true}, // all in Mac OS Roman
        {1, 0, "Łódź", false},        {1, 0, "漢", false},
        {1, 1, "A", false}, // other Macintosh encodings are not written
        {2, 0, "A", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TFTname::CanEncodeText(c.platform, c.encoding, c.text), c.storable);
        if (c.storable) {
            EXPECT_EQ(TFTname::DecodeText(c.platform, c.encoding,
                                          TFTname::EncodeText(c.platform, c.encoding, c.text)),
                      c.text);
        }
    }
}

TEST(NameTable, TablesThatCouldNotBeWrittenBackAreRefusedAtLoad) {
    // Records that start one byte further into the same storage each: every
    // string differs, and together they cannot be laid out within 64 KB.
    std::vector<uint8_t> storage(65535);
    for (size_t k = 0; k < storage.size(); ++k)
        storage[k] = uint8_t(k * 7);
    BinaryWriter w;
    w.U16(0);
    w.U16(3);
    w.U16(6 + 12 * 3);
    // Each record claims 40000 bytes starting at offset 0, 1 or 2 of the same storage. No two
    // records can share a string, so together they need 120000 bytes.
    for (uint16_t k = 0; k < 3; ++k)
        for (uint16_t v : {uint16_t(1), uint16_t(0), uint16_t(0), uint16_t(k), uint16_t(40000), k})
            w.U16(v);
    w.Bytes(storage);
    const std::vector<uint8_t> overlapping = w.Take();
    TFTname name;
    TDecodeBudget budget(overlapping.size());
    std::string why;
    EXPECT_FALSE(name.LoadFromBuffer(overlapping, budget, why));
    EXPECT_NE(why.find("cannot be written back within the 64 KB"), std::string::npos) << why;

    // Records sharing one string are copied once each: charged before a copy is made.
    TDecodeBudget small(0);
    // The charge leaves exactly 1000 bytes, less than one 40000-byte string. The load fails at the
    // first copy, and Left still reads 1000 afterwards.
    small.Charge(small.Left() - 1000);
    why.clear();
    EXPECT_FALSE(name.LoadFromBuffer(overlapping, small, why));
    EXPECT_NE(why.find("copy"), std::string::npos) << why;
    EXPECT_EQ(small.Left(), 1000u);
}

TEST(NameTable, FormatOneKeepsItsLanguageTags) {
    const std::vector<std::vector<uint8_t>> tags = {Utf8ToUtf16Be("en-US"),
                                                    Utf8ToUtf16Be("zh-Hant")};
    // Language IDs 0x8000 and 0x8001 refer to the first and second tag, in the format's numbering
    // for format 1.
    const std::vector<uint8_t> table = BuildName({{3, 1, 0x8000, 1, Utf8ToUtf16Be("Family")},
                                                  {3, 1, 0x8001, 1, Utf8ToUtf16Be("\xE5\xAE\xB6")}},
                                                 0, tags, 1);
    TFTname name;
    ASSERT_TRUE(name.LoadFromBuffer(table));
    EXPECT_EQ(name.Format, 1);
    ASSERT_EQ(name.GetLangTagCount(), 2);
    EXPECT_EQ(name.GetLangTag(0), "en-US");
    EXPECT_EQ(name.GetLangTag(1), "zh-Hant");
    // An index past the tag count gives an empty tag.
    EXPECT_EQ(name.GetLangTag(2), "");
    // The offset counts 6 header bytes, 2 records of 12 bytes, the 2-byte tag count and 2 tags of
    // 4 bytes: 40 in all.
    EXPECT_EQ(name.StringOffset(), 6 + 2 * 12 + 2 + 2 * 4);
    EXPECT_EQ(name.SaveToBuffer(), table);
    // Adding a record keeps the tags, which reload after the new string has been laid out.
    ASSERT_TRUE(name.SetRecord({3, 1, 0x8000, 2, "Regular"}));
    TFTname back;
    ASSERT_TRUE(back.LoadFromBuffer(name.SaveToBuffer()));
    EXPECT_EQ(back.GetLangTag(1), "zh-Hant");
    EXPECT_EQ(back.GetRecord(2).Text, "Regular");
}

TEST(NameTable, MalformedTablesFailCleanly) {
    const std::vector<uint8_t> table =
        BuildName({{1, 0, 0, 1, Bytes("Fam")}, {3, 1, 1033, 1, Utf8ToUtf16Be("Family")}}, 0,
                  {Utf8ToUtf16Be("en")}, 1);
    // Every strict prefix must fail, including cuts inside the tag records and the storage.
    for (size_t n = 0; n < table.size(); ++n) {
        TFTname name;
        EXPECT_FALSE(name.LoadFromBuffer(std::span(table).first(n))) << n;
    }
    std::vector<uint8_t> outside = BuildName({{1, 0, 0, 1, Bytes("Fam")}});
    WriteU16(&outside[6 + 10], 1); // the string's offset: one byte past the table
    std::vector<uint8_t> format2 = BuildName({});
    // Rewrites the version field to 2 so the table is refused.
    WriteU16(&format2[0], 2);
    for (const auto& bad : {outside, format2}) {
        TFTname name;
        EXPECT_FALSE(name.LoadFromBuffer(bad));
    }
}

// Known pairs have fixed names. An unknown encoding of a known platform gives the platform name
// followed by the number, and an unknown platform gives "Platform: p,e".
TEST(PlatformNames, DisplayTextsOfPlatformEncodingPairs) {
    struct Case {
        uint16_t platform, encoding;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "Apple Default"},    {0, 3, "Apple Unicode 2.0"},  {0, 4, "Apple Unicode 4"},
        {1, 0, "Macintosh"},        {1, 25, "Macintosh 25"},      {2, 1, "ISO 1"},
        {3, 0, "Microsoft Symbol"}, {3, 6, "Microsoft Johab"},    {3, 10, "Microsoft 10"},
        {4, 2, "Platform: 4,2"},    {3, 2, "Microsoft ShiftJIS"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlatformEncodingName(c.platform, c.encoding), c.text);
    ASSERT_EQ(PlatformRecords.size(), 13u);
    EXPECT_STREQ(PlatformRecords[5].Name, "ISO");
    EXPECT_EQ(PlatformRecords[7].PlatformID, 3);
    EXPECT_EQ(PlatformRecords[7].EncodingID, 1);
    // Every catalogue entry except ISO must read back through PlatformEncodingName under its own
    // name.
    for (const ThePlatformRecord& r : PlatformRecords) {
        if (r.PlatformID == 2)
            continue; // the catalogue shows plain "ISO"
        EXPECT_EQ(PlatformEncodingName(uint16_t(r.PlatformID), uint16_t(r.EncodingID)), r.Name);
    }
}

} // namespace
} // namespace qlr
