#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace qlr {

// One hmtx entry: advance width in the low half, left side bearing in the high half.
constexpr uint32_t MakeMetric(uint16_t advanceWidth, int16_t leftSideBearing) {
    return (uint32_t(uint16_t(leftSideBearing)) << 16) | advanceWidth;
}
constexpr uint16_t MetricAdvance(uint32_t entry) {
    return uint16_t(entry);
}
constexpr int16_t MetricLeftSideBearing(uint32_t entry) {
    return int16_t(uint16_t(entry >> 16));
}

// Horizontal metrics (hmtx), expanded to one entry per glyph. Glyph numbers are 1-based.
class TFThmtx {
public:
    // Fails when the table is shorter than numberOfHMetrics pairs plus a side
    // bearing for every further glyph, when there is no pair (no advance width
    // to give the glyphs) or when there are no glyphs.
    bool LoadFromBuffer(std::span<const uint8_t> data, uint16_t numberOfHMetrics,
                        uint16_t numGlyphs);
    // The compressed table; numberOfHMetrics receives its pair count. Empty
    // without entries.
    std::vector<uint8_t> SaveToBuffer(uint16_t& numberOfHMetrics) const;
    // The pair count SaveToBuffer would write, without building the table.
    uint16_t CountHMetrics() const;

    size_t GetCount() const { return entries_.size(); }
    // 0 for glyph 0 or a glyph beyond the count.
    uint32_t GetMetric(size_t glyph) const;
    void SetMetric(size_t glyph, uint32_t entry);
    // Inserts at glyph (1 to count + 1); later entries move up.
    void InsertMetric(size_t glyph, uint32_t entry);
    void DeleteMetric(size_t glyph);
    // Takes a whole new entry list (the glyph operations renumber in one pass).
    void ReplaceEntries(std::vector<uint32_t> entries) { entries_ = std::move(entries); }

    const std::vector<uint32_t>& Entries() const { return entries_; }

private:
    std::vector<uint32_t> entries_;
};

} // namespace qlr
