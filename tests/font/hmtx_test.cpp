// hmtx: expansion on reading, compression on writing, and the tables that
// cannot be read.
#include "font/hmtx.h"
#include "support/sfnt_builder.h"

#include <gtest/gtest.h>

namespace {

using namespace qlr;
using qlrtest::Bytes;
using Metrics = std::vector<std::pair<uint16_t, int16_t>>;

// Each side bearing is a tenth of its advance. Every glyph has its own pair, so loading involves
// no expansion.
TFThmtx WithAdvances(const std::vector<uint16_t>& advances) {
    Metrics m;
    for (uint16_t a : advances)
        m.push_back({a, int16_t(a / 10)});
    TFThmtx hmtx;
    EXPECT_TRUE(hmtx.LoadFromBuffer(qlrtest::HmtxTable(m, uint16_t(m.size())), uint16_t(m.size()),
                                    uint16_t(m.size())));
    return hmtx;
}

// Saving drops every bare trailing advance equal to the last kept pair. For example,
// {10,20,30,30,30} keeps 3 pairs of 4 bytes plus 2 bearings of 2 bytes, 16 bytes in all, while
// {30,30,20} has no run to drop and keeps 3 pairs.
TEST(Hmtx, WritingKeepsOnlyTheAdvancesThatDiffer) {
    struct Case {
        std::vector<uint16_t> advances;
        uint16_t numberOfHMetrics;
        size_t length;
    } cases[] = {
        {{10, 20, 30, 30, 30}, 3, 16},
        {{500, 500, 500}, 1, 8},
        {{500}, 1, 4},
        {{30, 30, 20}, 3, 12},
    };
    for (const Case& c : cases) {
        const TFThmtx hmtx = WithAdvances(c.advances);
        uint16_t n = 0;
        // The chosen pair count comes back through n, and a reload must be passed that same count.
        const Bytes out = hmtx.SaveToBuffer(n);
        EXPECT_EQ(n, c.numberOfHMetrics);
        EXPECT_EQ(out.size(), c.length);
        EXPECT_EQ(hmtx.CountHMetrics(), n);
        // Reading the written table gives the same entries back.
        TFThmtx again;
        ASSERT_TRUE(again.LoadFromBuffer(out, n, uint16_t(c.advances.size())));
        EXPECT_EQ(again.Entries(), hmtx.Entries());
    }
}

// Two pairs cover four glyphs, so glyphs 3 and 4 take advance 200 from the last pair but keep
// their own bearings 30 and -40. GetMetric numbers glyphs from 1, so 0 and 5 are outside and give
// 0.
TEST(Hmtx, ReadingGivesFurtherGlyphsTheLastAdvance) {
    const Bytes table = qlrtest::HmtxTable({{100, 1}, {200, -2}, {0, 30}, {0, -40}}, 2);
    TFThmtx hmtx;
    ASSERT_TRUE(hmtx.LoadFromBuffer(table, 2, 4));
    ASSERT_EQ(hmtx.GetCount(), 4u);
    EXPECT_EQ(hmtx.GetMetric(1), MakeMetric(100, 1));
    EXPECT_EQ(hmtx.GetMetric(2), MakeMetric(200, -2));
    EXPECT_EQ(hmtx.GetMetric(3), MakeMetric(200, 30));
    EXPECT_EQ(hmtx.GetMetric(4), MakeMetric(200, -40));
    EXPECT_EQ(MetricLeftSideBearing(hmtx.GetMetric(4)), -40);
    EXPECT_EQ(hmtx.GetMetric(0), 0u);
    EXPECT_EQ(hmtx.GetMetric(5), 0u);
}

// The table needs 4 bytes per pair plus 2 per remaining glyph. With 1 pair and 4 glyphs that is 4
// + 2 * 3 = 10 bytes, so 9 bytes fail and 10 load.
TEST(Hmtx, TablesThatCannotBeExpandedFail) {
    struct Case {
        const char* what;
        Bytes table;
        uint16_t numberOfHMetrics, numGlyphs;
        bool ok;
    } cases[] = {
        {"no pair while glyphs exist", Bytes(8), 0, 4, false},
        {"one byte short of the last side bearing", Bytes(4 + 2 * 3 - 1), 1, 4, false},
        {"one byte short of the pairs", Bytes(4 * 3 - 1), 3, 3, false},
        {"exact length", Bytes(4 + 2 * 3), 1, 4, true},
        {"more pairs than glyphs (the extra pairs belong to none)", Bytes(4 * 5), 5, 3, true},
        {"no glyphs: nothing to model, the bytes are kept as read", Bytes(4), 1, 0, false},
    };
    for (const Case& c : cases) {
        TFThmtx hmtx;
        EXPECT_EQ(hmtx.LoadFromBuffer(c.table, c.numberOfHMetrics, c.numGlyphs), c.ok) << c.what;
    }
}

// Inserting at 2 moves advance 20 to position 3. Position 5 is count + 1 and appends, while 7 lies
// beyond it, so the count ends at 5. After DeleteMetric(1), advance 20 becomes entry 2.
TEST(Hmtx, InsertAndDeleteMoveLaterEntries) {
    TFThmtx hmtx = WithAdvances({10, 20, 30});
    hmtx.InsertMetric(2, MakeMetric(99, 9));
    hmtx.InsertMetric(5, MakeMetric(77, 7)); // just after the last
    hmtx.InsertMetric(7, MakeMetric(1, 1));  // beyond: ignored
    ASSERT_EQ(hmtx.GetCount(), 5u);
    EXPECT_EQ(MetricAdvance(hmtx.GetMetric(2)), 99);
    EXPECT_EQ(MetricAdvance(hmtx.GetMetric(3)), 20);
    EXPECT_EQ(MetricAdvance(hmtx.GetMetric(5)), 77);
    hmtx.DeleteMetric(1);
    hmtx.SetMetric(1, MakeMetric(5, -5));
    EXPECT_EQ(hmtx.GetMetric(1), MakeMetric(5, -5));
    EXPECT_EQ(MetricAdvance(hmtx.GetMetric(2)), 20);
    uint16_t n = 0;
    // An empty table saves as no bytes and reports a pair count of zero.
    EXPECT_TRUE(TFThmtx().SaveToBuffer(n).empty());
    EXPECT_EQ(n, 0);
}

} // namespace
