// Loading a font: directory validation, refused formats, and what happens to
// tables that cannot be taken apart (kept byte for byte, never dropped).
#include "font/byte_order.h"
#include "font/font.h"
#include "platform/user_messages.h"
#include "support/sfnt_builder.h"
#include "support/test_paths.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace qlr;
using qlrtest::Bytes;
using qlrtest::TableSpec;

// Returns the nth unknown table (counting from 0) that has the given tag, or nullptr when there
// are fewer. nth is decremented only on tag matches, so with two "zzzz" entries, nth = 1 skips the
// first match and returns the second.
const TFTunknown* FindUnknown(const TFTfont& font, const std::string& tag, int nth = 0) {
    for (const TFTunknown& t : font.UnknownTables)
        if (t.Tag == StringToTag(tag) && nth-- == 0)
            return &t;
    return nullptr;
}

// The (tag, length) pairs of the directory of an image.
std::vector<std::pair<std::string, uint32_t>> DirectoryOf(const Bytes& image) {
    // A directory that does not read as Ok fails the calling test through EXPECT_EQ. EXPECT_EQ
    // does not return, so the loop below still runs over dir.Records.
    TSfntDirectory dir;
    EXPECT_EQ(ReadSfntDirectory(image, dir), TDirectoryStatus::Ok);
    std::vector<std::pair<std::string, uint32_t>> out;
    for (const TTableRecord& r : dir.Records)
        out.push_back({TagToString(r.Tag), r.Length});
    return out;
}

// Writes the image to a file under the test output folder and loads it by path, so the
// file-reading route is exercised rather than LoadFromMemory. ok carries the load result, and the
// font is returned either way.
std::unique_ptr<TFTfont> LoadFile(const Bytes& image, const std::string& name, bool& ok,
                                  RecordingMessages& messages) {
    const std::string path = qlrtest::OutputPath(name);
    EXPECT_TRUE(qlrtest::WriteFile(path, image));
    // The scope sends every user message raised by LoadFromFile into messages. It must exist
    // before the load, and it ends when LoadFile returns.
    ScopedMessages scope(messages);
    auto font = std::make_unique<TFTfont>();
    ok = font->LoadFromFile(path);
    return font;
}

// Each case must either load or be refused. Every refusal must raise exactly one Information
// message naming the file, and nothing else.
TEST(FontLoad, DirectoryValidation) {
    const Bytes good = qlrtest::BuildSfnt({{"abcd", Bytes(10, 1)}, {"wxyz", Bytes(6, 2)}});
    // RecordOffset(good, 1) is where "wxyz" starts, so adding its 6 bytes gives the offset just
    // past the last table byte.
    const size_t end1 = qlrtest::RecordOffset(good, 1) + 6; // end of the last table
    struct Case {
        const char* what;
        Bytes image;
        bool ok;
    };
    std::vector<Case> cases;
    cases.push_back({"empty file", Bytes(), false});
    cases.push_back(
        {"shorter than the offset table", Bytes(good.begin(), good.begin() + 11), false});
    cases.push_back(
        {"directory cut short", Bytes(good.begin(), good.begin() + 12 + 16 + 15), false});
    {
        // Cutting the image at end1 drops anything after the last table, so its data ends exactly
        // at the end of the file. This must still be accepted.
        Bytes b(good.begin(), good.begin() + ptrdiff_t(end1));
        cases.push_back({"last table ends exactly at the end of the file", b, true});
        // One byte fewer makes the last table overrun the file by exactly one byte.
        b.pop_back();
        cases.push_back({"last table one byte past the end", b, false});
    }
    {
        Bytes b = good;
        // push_back copies b, so each later SetRecord changes only the cases pushed after it.
        // Record 0 gets offset size + 1 and length 0.
        qlrtest::SetRecord(b, 0, uint32_t(b.size() + 1), 0);
        cases.push_back({"offset past the end", b, false});
        // An empty table whose offset equals the file size touches no byte beyond the end, so it
        // is accepted.
        qlrtest::SetRecord(b, 0, uint32_t(b.size()), 0);
        cases.push_back({"empty table at the very end", b, true});
        // 0xFFFFFFF0 + 0x20 = 0x100000010, which cut to 32 bits is 0x10 and lies inside the file.
        // The loader must refuse the record rather than trust the wrapped sum.
        qlrtest::SetRecord(b, 0, 0xFFFFFFF0u, 0x20);
        cases.push_back({"offset + length wraps around 32 bits", b, false});
    }
    for (const Case& c : cases) {
        bool ok = false;
        RecordingMessages messages;
        // Every case writes to the same file name, replacing the previous image.
        auto font = LoadFile(c.image, "validation.ttf", ok, messages);
        EXPECT_EQ(ok, c.ok) << c.what;
        if (!c.ok) {
            // ASSERT ends the whole test at the first case with the wrong number of messages.
            ASSERT_EQ(messages.entries.size(), 1u) << c.what;
            EXPECT_EQ(messages.entries[0].text,
                      "Corrupted TrueType Font File: \n" + qlrtest::OutputPath("validation.ttf"));
            EXPECT_EQ(messages.entries[0].icon, MessageIcon::Information);
        }
    }
}

// Each path fails in its own way. The message names the path, and for a read failure it adds a
// reason line.
TEST(FontLoad, AFileThatCannotBeReadIsNamedWithTheSystemsReason) {
    const std::string folder = qlrtest::OutputPath("a-folder.ttf");
    // A folder named like a font makes the read fail, and the expected text carries the system's
    // reason "Is a directory".
    std::filesystem::create_directories(folder);
    const std::pair<std::string, std::string> cases[] = {
        {"/nonexistent/folder/x.ttf", "This file does not exist: \n/nonexistent/folder/x.ttf"},
        {folder, "This file cannot be read: \n" + folder + "\nIs a directory"},
        {"/dev/null", "This file cannot be read: \n/dev/null\nIt is not a regular file."},
    };
    for (const auto& [path, text] : cases) {
        RecordingMessages messages;
        ScopedMessages scope(messages);
        TFTfont font;
        EXPECT_FALSE(font.LoadFromFile(path));
        ASSERT_EQ(messages.entries.size(), 1u) << path;
        EXPECT_EQ(messages.entries[0].text, text);
    }
}

TEST(FontLoad, OnlyTrueTypeVersionsAreFonts) {
    const Bytes good = qlrtest::MinimalFont();
    for (const uint32_t version :
         {0x00010000u, 0x74727565u /* 'true' */, 0u, 0x00020000u, 0x4E4F5045u /* 'NOPE' */}) {
        Bytes image = good;
        // Writes version big-endian over the first four bytes of a valid font, so only the version
        // differs between runs.
        image[0] = uint8_t(version >> 24), image[1] = uint8_t(version >> 16);
        image[2] = uint8_t(version >> 8), image[3] = uint8_t(version);
        // Only these two versions load. Every other version must be refused with the
        // not-a-TrueType message, and an accepted version is kept in SfntVersion as read.
        const bool trueType = version == 0x00010000u || version == 0x74727565u;
        RecordingMessages messages;
        ScopedMessages scope(messages);
        TFTfont font;
        EXPECT_EQ(font.LoadFromMemory(image, "v.ttf"), trueType) << version;
        if (!trueType) {
            EXPECT_TRUE(messages.Contains("This file is not a TrueType font: \nv.ttf")) << version;
        } else {
            EXPECT_EQ(font.SfntVersion, version);
        }
    }
    // Twelve zero bytes are no empty font.
    RecordingMessages messages;
    ScopedMessages scope(messages);
    TFTfont font;
    // Twelve zero bytes give version 0 and no tables. Version 0 is refused as above, even though
    // the directory itself would be empty.
    EXPECT_FALSE(font.LoadFromMemory(Bytes(12, 0)));
}

TEST(FontLoad, CollectionsAndPostScriptFontsAreRefusedByName) {
    // Sixteen bytes that begin with the collection tag. The refusal message must name a font
    // collection.
    Bytes ttc = {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 16};
    // A one-table sfnt holding a "CFF " table, built with a version other than the two accepted
    // above.
    Bytes otto = qlrtest::BuildSfnt({{"CFF ", Bytes(8)}}, 0x4F54544F);
    for (const auto& [image, fragment] :
         {std::pair{ttc, "font collection"}, std::pair{otto, "PostScript outlines"}}) {
        RecordingMessages messages;
        ScopedMessages scope(messages);
        TFTfont font;
        EXPECT_FALSE(font.LoadFromMemory(image, "some.font"));
        ASSERT_EQ(messages.entries.size(), 1u);
        // The message must name the kind of file and put the file name after a line break.
        EXPECT_NE(messages.entries[0].text.find(fragment), std::string::npos);
        EXPECT_NE(messages.entries[0].text.find("\nsome.font"), std::string::npos);
    }
}

TEST(FontLoad, DirectoryWithOnlyEmptyUnknownRecordsGivesAFontWithoutTables) {
    Bytes image = qlrtest::BuildSfnt({{"abcd", {}}, {"efgh", {}}});
    // 12 bytes of offset table plus two 16-byte records, with no table data.
    ASSERT_EQ(image.size(), 12u + 32u);
    // Two zero-length unknown records and an empty directory must load the same way. Empty records
    // count neither in NumTables nor in UnknownTables.
    for (const Bytes& b : {image, qlrtest::BuildSfnt({})}) {
        RecordingMessages messages;
        ScopedMessages scope(messages);
        TFTfont font;
        ASSERT_TRUE(font.LoadFromMemory(b));
        EXPECT_EQ(font.NumTables, 0);
        EXPECT_TRUE(font.UnknownTables.empty());
        EXPECT_EQ(font.GetNumGlyphs(), 0);
        // Without OS/2 the user is told, and the font still opens.
        ASSERT_EQ(messages.entries.size(), 1u);
        EXPECT_EQ(messages.entries[0].icon, MessageIcon::Warning);
        EXPECT_EQ(messages.entries[0].text,
                  "The Quillara does not support this old TrueType font format.\n"
                  "But you are allowed to perform certain operations.");
        // The rebuilt image is only the 12-byte offset table, since no record is written back.
        const Bytes out = font.BuildFontImage();
        EXPECT_EQ(out.size(), 12u);
    }
}

TEST(FontLoad, TablesThatFailToParseAreKeptAsRead) {
    // Each case breaks one table the model takes apart; the table must come
    // back out unchanged and be listed as not parsed.
    struct Case {
        const char* what;
        std::string tag;
        // breakIt changes the minimal font's table list in place. The indices are positions in
        // MinimalFontTables; the cases show t[3] as head, t[4] as hhea, t[5] as hmtx and t[7] as
        // maxp.
        std::function<void(std::vector<TableSpec>&)> breakIt;
    } cases[] = {
        {"head cut short", "head", [](auto& t) { t[3].data.resize(40); }},
        {"hhea cut short", "hhea", [](auto& t) { t[4].data.resize(20); }},
        {"maxp of PostScript fonts", "maxp", [](auto& t) { t[7].data = {0, 0, 0x50, 0, 0, 4}; }},
        {"hmtx without a pair", "hmtx", [](auto& t) { t[4].data[35] = 0; }},
        {"hmtx one side bearing short", "hmtx", [](auto& t) { t[5].data.resize(13); }},
    };
    for (const Case& c : cases) {
        auto tables = qlrtest::MinimalFontTables();
        c.breakIt(tables);
        // broken keeps the changed bytes of the tagged table, so both the kept copy and the
        // written copy can be compared with them.
        Bytes broken;
        for (const TableSpec& t : tables)
            if (t.tag == c.tag)
                broken = t.data;
        TFTfont font;
        ASSERT_TRUE(font.LoadFromMemory(qlrtest::BuildSfnt(tables))) << c.what;
        const TFTunknown* kept = FindUnknown(font, c.tag);
        ASSERT_NE(kept, nullptr) << c.what;
        EXPECT_EQ(kept->Data, broken) << c.what;
        // FindTable returns a 1-based position and 0 when the tag is missing, hence index - 1 into
        // TableSupported.
        const uint16_t index = font.FindTable(c.tag);
        ASSERT_GT(index, 0) << c.what;
        // TableSupported holds text: "False" for a table the model did not take apart.
        EXPECT_EQ(font.TableSupported[index - 1], "False") << c.what;
        const Bytes out = font.BuildFontImage();
        EXPECT_EQ(qlrtest::TableBytes(out, c.tag), broken) << c.what;
        // The font says which table it keeps as read, and why.
        ASSERT_FALSE(font.LoadProblems.empty()) << c.what;
        // Only the first problem is checked, for the broken tag and a non-empty reason.
        EXPECT_EQ(font.LoadProblems[0].Tag, c.tag) << c.what;
        EXPECT_FALSE(font.LoadProblems[0].Reason.empty()) << c.what;
    }
}

// A bad loca or glyf must leave HasGlyf false and exactly one problem filed under "glyf". Both
// tables must then be written back byte for byte.
TEST(FontLoad, AnUnreadableGlyphTableIsKeptAsReadWithItsReason) {
    struct Case {
        const char* what;
        std::function<void(std::vector<TableSpec>&)> breakIt;
        std::string reason;
    } cases[] = {
        {"a record cut short",
         [](auto& t) {
             // Glyph 1's record ends after its box: loca's second offset moves down.
             t[6].data[3] = 10;
         },
         "glyph 0: its record is malformed."},
        {"loca too short", [](auto& t) { t[6].data.resize(4); },
         "the glyph locations (loca) hold fewer than the 5 offsets of 4 glyphs."},
        {"an unknown loca format", [](auto& t) { t[3].data[51] = 7; },
         "the header gives an unknown format (7) for the glyph locations."},
    };
    for (const Case& c : cases) {
        auto tables = qlrtest::MinimalFontTables();
        c.breakIt(tables);
        TFTfont font;
        ASSERT_TRUE(font.LoadFromMemory(qlrtest::BuildSfnt(tables))) << c.what;
        EXPECT_FALSE(font.HasGlyf) << c.what;
        // The whole problem list is compared, so any second entry fails the case.
        EXPECT_EQ(font.LoadProblems, (std::vector<TLoadProblem>{{"glyf", c.reason}})) << c.what;
        // Both tables go out as they came in.
        const Bytes out = font.BuildFontImage();
        // tables[6] is loca and tables[2] is glyf in MinimalFontTables.
        EXPECT_EQ(qlrtest::TableBytes(out, "loca"), tables[6].data) << c.what;
        EXPECT_EQ(qlrtest::TableBytes(out, "glyf"), tables[2].data) << c.what;
    }
}

// If the model took these tables apart, it would write them as nothing. They must instead be kept
// as unknown bytes, with HasKern and HasGasp left false.
TEST(FontLoad, KernAndGaspThatHoldNothingAreKeptAsRead) {
    // Tables the model would write as nothing: a kern table whose only
    // subtable has no pairs, a gasp table without ranges.
    const Bytes kern = {0, 0, 0, 1, 0, 0, 0, 14, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    const Bytes gasp = {0, 1, 0, 0};
    qlrtest::MinimalFontOptions options;
    // extraTables appends both tables to the minimal font before it is built.
    options.extraTables = {{"kern", kern}, {"gasp", gasp}};
    TFTfont font;
    ASSERT_TRUE(font.LoadFromMemory(qlrtest::MinimalFont(options)));
    EXPECT_FALSE(font.HasKern);
    EXPECT_FALSE(font.HasGasp);
    const Bytes out = font.BuildFontImage();
    EXPECT_EQ(qlrtest::TableBytes(out, "kern"), kern);
    EXPECT_EQ(qlrtest::TableBytes(out, "gasp"), gasp);
}

// Keeping hmtx as read must not lead the writer to recompute hhea's count from the model, so byte
// 35 stays 0 in the output.
TEST(FontLoad, HmtxKeptAsReadLeavesTheHeaderCountAlone) {
    auto tables = qlrtest::MinimalFontTables();
    tables[4].data[35] = 0; // hhea numberOfHMetrics 0 while glyphs exist
    TFTfont font;
    ASSERT_TRUE(font.LoadFromMemory(qlrtest::BuildSfnt(tables)));
    EXPECT_TRUE(font.HasHhea);
    EXPECT_FALSE(font.HasHmtx);
    const Bytes out = font.BuildFontImage();
    EXPECT_EQ(qlrtest::TableBytes(out, "hhea")[35], 0);
    EXPECT_EQ(qlrtest::TableBytes(out, "hmtx"), tables[5].data);
}

// Each case drops tables and lists those that must then be kept as read, because they cannot be
// taken apart without what was dropped. Dropping maxp also sends glyf and loca out unparsed.
TEST(FontLoad, TablesMissingWhatTheyDependOnAreKeptAsRead) {
    struct Case {
        const char* what;
        std::vector<std::string> drop;
        std::vector<std::string> keptAsRead;
    } cases[] = {
        {"hmtx without hhea", {"hhea"}, {"hmtx"}},
        {"hmtx without maxp", {"maxp"}, {"hmtx", "glyf", "loca"}},
        {"glyf without loca", {"loca"}, {"glyf"}},
        {"glyf without head", {"head"}, {"glyf", "loca"}},
    };
    for (const Case& c : cases) {
        auto tables = qlrtest::MinimalFontTables();
        // Erasing shifts the positions of later tables, so the checks below find tables by tag,
        // not by index.
        std::erase_if(tables, [&](const TableSpec& t) {
            return std::find(c.drop.begin(), c.drop.end(), t.tag) != c.drop.end();
        });
        TFTfont font;
        ASSERT_TRUE(font.LoadFromMemory(qlrtest::BuildSfnt(tables))) << c.what;
        const Bytes out = font.BuildFontImage();
        for (const std::string& tag : c.keptAsRead) {
            ASSERT_NE(FindUnknown(font, tag), nullptr) << c.what << ": " << tag;
            // Output bytes are compared with the input copy that has the same tag.
            for (const TableSpec& t : tables) {
                if (t.tag == tag) {
                    EXPECT_EQ(qlrtest::TableBytes(out, tag), t.data) << c.what << ": " << tag;
                }
            }
        }
    }
}

// Of two records with one tag, the first is parsed and the second is kept as unknown bytes. Both
// are written out.
TEST(FontLoad, DuplicateTagsKeepTheSecondTableAsRead) {
    auto tables = qlrtest::MinimalFontTables();
    Bytes secondHead = qlrtest::HeadTable({});
    secondHead[18] = 0x12; // unitsPerEm of the second copy differs
    tables.push_back({"head", secondHead});
    // Two "zzzz" records check duplicates among tables the model never parses.
    tables.push_back({"zzzz", Bytes{1, 2, 3}});
    tables.push_back({"zzzz", Bytes{4, 5}});
    TFTfont font;
    ASSERT_TRUE(font.LoadFromMemory(qlrtest::BuildSfnt(tables)));
    ASSERT_TRUE(font.HasHead);
    EXPECT_EQ(font.Head->UnitsPerEm, 1000) << "the first record is parsed";
    ASSERT_NE(FindUnknown(font, "head"), nullptr);
    EXPECT_EQ(FindUnknown(font, "head")->Data, secondHead);
    // nth = 1 selects the second "zzzz".
    EXPECT_EQ(FindUnknown(font, "zzzz", 1)->Data, (Bytes{4, 5}));
    const size_t n = font.TableSupported.size();
    // n - 3 is the second head record, pushed just before the two "zzzz" records, and it is not
    // parsed.
    EXPECT_EQ(font.TableSupported[n - 3], "False");
    // FindTable("head") gives the first head, which is parsed.
    EXPECT_EQ(font.TableSupported[font.FindTable("head") - 1], "True");

    // Both copies are written, next to each other in the sorted directory.
    const Bytes out = font.BuildFontImage();
    const auto dir = DirectoryOf(out);
    EXPECT_EQ(std::count_if(dir.begin(), dir.end(), [](auto& r) { return r.first == "head"; }), 2);
    EXPECT_EQ(std::count_if(dir.begin(), dir.end(), [](auto& r) { return r.first == "zzzz"; }), 2);
    // NumTables counts the records written back, duplicates included.
    EXPECT_EQ(font.NumTables, dir.size());
}

// Zero-length records are listed in TableTags but are neither counted in NumTables nor written to
// the output directory.
TEST(FontLoad, EmptyRecordsAreNotWrittenBack) {
    auto tables = qlrtest::MinimalFontTables();
    tables.push_back({"hdmx", {}});
    tables.push_back({"cvt ", {}});
    TFTfont font;
    ASSERT_TRUE(font.LoadFromMemory(qlrtest::BuildSfnt(tables)));
    EXPECT_EQ(font.TableTags.size(), tables.size());
    EXPECT_EQ(font.NumTables, tables.size() - 2);
    const Bytes out = font.BuildFontImage();
    EXPECT_EQ(DirectoryOf(out).size(), tables.size() - 2);
    // FindTable still gives the empty "cvt " record its 1-based position, the last one, equal to
    // tables.size().
    EXPECT_EQ(font.FindTable("cvt "), tables.size());
}

// An empty "head" record placed first must not hide the real head, which moves from index 3 to
// index 4. The empty record is marked "False" and is not kept as unknown; the real head is marked
// "True".
TEST(FontLoad, AnEmptyRecordDoesNotHideTheTableAfterIt) {
    auto tables = qlrtest::MinimalFontTables();
    tables.insert(tables.begin(), TableSpec{"head", {}});
    TFTfont font;
    ASSERT_TRUE(font.LoadFromMemory(qlrtest::BuildSfnt(tables)));
    EXPECT_TRUE(font.HasHead);
    EXPECT_EQ(FindUnknown(font, "head"), nullptr);
    EXPECT_EQ(font.TableSupported[0], "False");
    EXPECT_EQ(font.TableSupported[4], "True");
}

TEST(FontLoad, MoreThanAHundredUnknownTablesAreAllKept) {
    auto tables = qlrtest::MinimalFontTables();
    // 150 extra tables, x000 to x149, each 1 to 7 bytes long and filled with its own number. All
    // of them must come out.
    for (int i = 0; i < 150; ++i) {
        char tag[5];
        // Five chars hold the four-character tag and its terminator.
        std::snprintf(tag, sizeof tag, "x%03d", i);
        tables.push_back({tag, Bytes(size_t(i % 7 + 1), uint8_t(i))});
    }
    TFTfont font;
    ASSERT_TRUE(font.LoadFromMemory(qlrtest::BuildSfnt(tables)));
    const Bytes out = font.BuildFontImage();
    EXPECT_EQ(DirectoryOf(out).size(), tables.size());
    // x149 has 149 % 7 + 1 = 3 bytes, each 149.
    EXPECT_EQ(qlrtest::TableBytes(out, "x149"), Bytes(149 % 7 + 1, uint8_t(149)));
}

// TableTags and TableLengths follow the file's directory order. TableDescriptions gives known tags
// a description and unknown tags an empty string.
TEST(FontLoad, TableInformationDescribesTheFileAsRead) {
    auto tables = qlrtest::MinimalFontTables();
    tables.push_back({"cvt ", Bytes(6)});
    tables.push_back({"GSUB", Bytes(10)});
    TFTfont font;
    ASSERT_TRUE(font.LoadFromMemory(qlrtest::BuildSfnt(tables)));
    ASSERT_EQ(font.TableTags.size(), tables.size());
    for (size_t i = 0; i < tables.size(); ++i) {
        EXPECT_EQ(font.TableTags[i], tables[i].tag);
        // Lengths are stored as decimal text.
        EXPECT_EQ(font.TableLengths[i], std::to_string(tables[i].data.size()));
    }
    const size_t n = tables.size();
    EXPECT_EQ(font.TableDescriptions[n - 2], "Control Value Table");
    EXPECT_EQ(font.TableDescriptions[n - 1], "");
    EXPECT_EQ(font.TableSupported[n - 1], "False");
    EXPECT_EQ(font.TableSupported[font.FindTable("head") - 1], "True");
    EXPECT_EQ(font.FindTable("nope"), 0);
    EXPECT_EQ(TFTfont::GetTableDescription("OS/2"), "OS/2 and Windows specific metrics");
    EXPECT_EQ(TFTfont::GetTableDescription("gasp"),
              "grid-fitting and scan conversion procedure (grayscale)");
    EXPECT_TRUE(TFTfont::IsSupportedTable("loca"));
    EXPECT_FALSE(TFTfont::IsSupportedTable("GSUB"));
    // Tag lookup is case sensitive: "os/2" is not "OS/2".
    EXPECT_FALSE(TFTfont::IsSupportedTable("os/2"));
}

} // namespace
