// A kern subtable of more than 10,920 pairs is written as several subtables:
// the renderers and validators users meet must read every pair of it.
#include "font/kern.h"
#include "support/run_process.h"
#include "support/sfnt_tables.h"
#include "support/test_paths.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <tuple>

namespace qlrtest {
namespace {

using Pair = std::tuple<int, int, int>;

// Runs fontTools in a child Python process, which prints each pair of every kern subtable as three
// integers per line. Glyph names are mapped back to IDs so the set compares directly with the qlr
// pairs.
std::set<Pair> PairsFromFontTools(const std::string& path) {
    const ProcessResult r =
        RunProcess("/usr/bin/python3", {"-c",
                                        "import sys\n"
                                        "from fontTools.ttLib import TTFont\n"
                                        "f = TTFont(sys.argv[1])\n"
                                        "for t in f['kern'].kernTables:\n"
                                        "    for (a, b), v in t.kernTable.items():\n"
                                        "        print(f.getGlyphID(a), f.getGlyphID(b), v)\n",
                                        path});
    // A failed script leaves the output empty, so the set comparison fails as well.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::set<Pair> pairs;
    std::istringstream in(r.out);
    int a, b, v;
    while (in >> a >> b >> v)
        pairs.emplace(a, b, v);
    return pairs;
}

TEST(KernReaders, FreeTypeFontToolsAndOtsReadEveryPairOfALargeSubtable) {
    const std::string font = SystemFont("DejaVuSans.ttf");
    if (font.empty())
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    SfntTables tables = ReadSfntTables(font);
    ASSERT_FALSE(tables.empty());

    std::vector<qlr::TqlrKerningPair> pairs;
    std::set<Pair> expected;
    // This builds 11000 distinct pairs: left glyphs 3..125 from k / 90, right glyphs 3..92 from k
    // % 90, and values -1..-700.
    for (int k = 0; k < 11000; ++k) {
        const qlr::TqlrKerningPair p{uint16_t(3 + k / 90), uint16_t(3 + k % 90),
                                     int16_t(-1 - k % 700)};
        pairs.push_back(p);
        expected.emplace(p.Left, p.Right, p.Value);
    }
    // The whole pair list goes into one subtable, and writing it is left to TFTkern.
    auto sub = std::make_unique<qlr::TKerningSubTable>();
    sub->SetPairs(pairs);
    qlr::TFTkern kern;
    kern.AddSubTable(std::move(sub));
    tables["kern"] = kern.SaveToBuffer();
    tables.erase("GPOS"); // so that no reader prefers it
    const std::string path = OutputPath("kern-11000-pairs.ttf");
    ASSERT_TRUE(WriteSfnt(path, tables));

    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0);
    EXPECT_TRUE(FT_HAS_KERNING(face));
    int mismatches = 0;
    for (const qlr::TqlrKerningPair& p : pairs) {
        FT_Vector delta{};
        ASSERT_EQ(FT_Get_Kerning(face, p.Left, p.Right, FT_KERNING_UNSCALED, &delta), 0);
        // Only the first five mismatches are reported one by one; the total is checked after the
        // loop.
        if (delta.x != p.Value && ++mismatches <= 5)
            ADD_FAILURE() << "FreeType: " << p.Left << "," << p.Right << " gives " << delta.x
                          << " instead of " << p.Value;
    }
    EXPECT_EQ(mismatches, 0);
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    EXPECT_EQ(PairsFromFontTools(path), expected);

    // The sanitizer's copy is reread with qlr's own loader and the pairs of all subtables are
    // merged, so any pair dropped or changed shows as a set difference.
    const std::string sanitized = OutputPath("kern-11000-pairs-ots.ttf");
    const ProcessResult ots = RunProcess("/usr/bin/ots-sanitize", {path, sanitized});
    ASSERT_EQ(ots.exitCode, 0) << ots.out << ots.err;
    const SfntTables kept = ReadSfntTables(sanitized);
    ASSERT_TRUE(kept.count("kern")) << "ots-sanitize dropped the kern table";
    qlr::TFTkern reread;
    ASSERT_TRUE(reread.LoadFromBuffer(kept.at("kern")));
    std::set<Pair> read;
    for (int k = 0; k < reread.GetSubTableCount(); ++k)
        for (const qlr::TqlrKerningPair& p : reread.GetSubTable(k)->Pairs())
            read.emplace(p.Left, p.Right, p.Value);
    EXPECT_EQ(read, expected);
}

} // namespace
} // namespace qlrtest
