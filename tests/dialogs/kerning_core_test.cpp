// What the kerning dialog needs from the core: finding a 'kern' feature in
// a GPOS table, and changing one pair's value in place.
#include "font/byte_order.h"
#include "font/gpos_features.h"
#include "font/kern.h"
#include "support/sfnt_builder.h"
#include "support/sfnt_tables.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

namespace {

using qlrtest::Bytes;

constexpr uint32_t kKern = qlr::MakeTag('k', 'e', 'r', 'n');

// A GPOS header (version major.minor) whose feature list names the tags.
Bytes Gpos(uint16_t major, const std::vector<std::string>& features) {
    // Five 16-bit fields make a 10-byte header, so a feature-list offset of 10 points just past
    // it; the script and lookup list offsets are left 0.
    Bytes b;
    qlrtest::PutU16(b, major);
    qlrtest::PutU16(b, 0);
    qlrtest::PutU16(b, 0);  // script list
    qlrtest::PutU16(b, 10); // feature list
    qlrtest::PutU16(b, 0);  // lookup list
    // Feature count, then one 6-byte record per tag: the tag and a zero offset to its feature
    // table.
    qlrtest::PutU16(b, uint32_t(features.size()));
    for (const std::string& tag : features) {
        qlrtest::PutU32(b, qlr::StringToTag(tag));
        qlrtest::PutU16(b, 0);
    }
    return b;
}

TEST(GposFeaturesTest, FindsTheFeatureInTheList) {
    struct Case {
        const char* name;
        Bytes table;
        bool kerns;
    };
    Bytes cut = Gpos(1, {"mark", "kern"});
    // Two records make 24 bytes; dropping 4 leaves the 'kern' record with only 2 of its 6 bytes.
    cut.resize(cut.size() - 4);
    Bytes badOffset = Gpos(1, {"kern"});
    // Byte 6 begins the feature-list offset field; 0xFF there sends the offset far past the
    // 18-byte table.
    badOffset[6] = 0xFF;
    const Case cases[] = {
        {"kern among others", Gpos(1, {"mark", "kern", "mkmk"}), true},
        {"marks only", Gpos(1, {"mark", "mkmk", "curs"}), false},
        {"no features", Gpos(1, {}), false},
        {"version 2", Gpos(2, {"kern"}), false},
        {"feature list cut short", cut, false},
        {"feature list beyond the table", badOffset, false},
        {"empty table", {}, false},
    };
    // The case name goes into the failure message so a failing row can be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(qlr::GposHasFeature(c.table, kKern), c.kerns) << c.name;
}

TEST(GposFeaturesTest, RealFontThatKernsThroughGpos) {
    const std::string dejaVu = qlrtest::SystemFont("DejaVuSans.ttf");
    // A missing system font skips the test rather than failing it.
    if (dejaVu.empty())
        GTEST_SKIP() << "DejaVuSans.ttf is not installed";
    const qlrtest::SfntTables tables = qlrtest::ReadSfntTables(dejaVu);
    // DejaVuSans carries its kerning in GPOS, so 'kern' must be found there, while 'curs' must
    // not.
    EXPECT_TRUE(qlr::GposHasFeature(tables.at("GPOS"), kKern));
    EXPECT_FALSE(qlr::GposHasFeature(tables.at("GPOS"), qlr::MakeTag('c', 'u', 'r', 's')));
}

TEST(KerningSubTableTest, SetPairValueChangesOnlyThatPair) {
    qlr::TKerningSubTable sub;
    sub.SetPairs({{36, 68, -50}, {36, 90, 10}, {40, 3, 7}});
    // Index 1 is the middle pair; -32768, the lowest int16 value, must be stored as given.
    EXPECT_TRUE(sub.SetPairValue(1, -32768));
    // With three pairs, indexes 3 and -1 are both out of range and refused.
    EXPECT_FALSE(sub.SetPairValue(3, 1));
    EXPECT_FALSE(sub.SetPairValue(-1, 1));
    const std::vector<qlr::TqlrKerningPair> expected = {
        {36, 68, -50}, {36, 90, -32768}, {40, 3, 7}};
    // Only the middle pair's value differs; order and the other pairs stay as set.
    EXPECT_EQ(sub.Pairs(), expected);
}

} // namespace
