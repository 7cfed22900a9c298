/*
 * Reads an hmtx table into one packed 32-bit entry per glyph and writes it back compressed, so the
 * rest of the model can edit a flat per-glyph list. LoadFromBuffer expands the glyphs that have
 * only a side bearing by giving them the advance of the last pair. CountHMetrics finds the
 * trailing run of entries that share the last advance, and SaveToBuffer drops their advances
 * again. The accessors take 1-based glyph numbers and ignore glyph 0 or numbers past the end.
 */
#include "font/hmtx.h"

#include "font/byte_order.h"

#include <algorithm>

namespace qlr {

bool TFThmtx::LoadFromBuffer(std::span<const uint8_t> data, uint16_t numberOfHMetrics,
                             uint16_t numGlyphs) {
    // Without glyphs there is nothing to model, and without a pair no advance
    // to give them: such a table is kept as read rather than emptied.
    if (numGlyphs == 0 || numberOfHMetrics == 0)
        return false;
    // Pairs beyond the glyph count belong to no glyph.
    const size_t pairs = std::min(numberOfHMetrics, numGlyphs);
    // pairs is at most numGlyphs, so this cannot underflow; with numberOfHMetrics 3 and numGlyphs
    // 5 there are 3 pairs and 2 bearings, so 3*4 + 2*2 = 16 bytes are needed.
    const size_t bearingsOnly = numGlyphs - pairs;
    BinaryReader r(data);
    if (!r.Need(pairs * 4 + bearingsOnly * 2))
        return false;
    std::vector<uint32_t> entries;
    entries.reserve(numGlyphs);
    // Declared outside the loop so that the bearing-only glyphs below inherit the advance of the
    // last pair.
    uint16_t advance = 0;
    for (size_t i = 0; i < pairs; ++i) {
        advance = r.U16();
        const int16_t lsb = r.S16();
        entries.push_back(MakeMetric(advance, lsb));
    }
    for (size_t i = 0; i < bearingsOnly; ++i)
        entries.push_back(MakeMetric(advance, r.S16()));
    if (r.failed())
        return false;
    // entries_ is replaced only after every read succeeded, so a failed load leaves the previous
    // metrics in place.
    entries_ = std::move(entries);
    return true;
}

uint16_t TFThmtx::CountHMetrics() const {
    if (entries_.empty())
        return 0;
    const uint16_t lastAdvance = MetricAdvance(entries_.back());
    size_t n = entries_.size();
    // With advances 500, 600, 600, 600, n drops from 4 to 2, so two pairs are written and the
    // second one's 600 covers glyphs 3 and 4.
    while (n > 1 && MetricAdvance(entries_[n - 2]) == lastAdvance)
        --n;
    return uint16_t(std::min<size_t>(n, 0xFFFF));
}

std::vector<uint8_t> TFThmtx::SaveToBuffer(uint16_t& numberOfHMetrics) const {
    numberOfHMetrics = CountHMetrics();
    if (entries_.empty())
        return {};
    BinaryWriter w(entries_.size() * 2 + size_t(numberOfHMetrics) * 2);
    for (size_t i = 0; i < entries_.size(); ++i) {
        // Only the first numberOfHMetrics entries write an advance; each later entry writes a
        // bearing alone, which is the layout LoadFromBuffer expands.
        if (i < numberOfHMetrics)
            w.U16(MetricAdvance(entries_[i]));
        w.S16(MetricLeftSideBearing(entries_[i]));
    }
    return w.Take();
}

uint32_t TFThmtx::GetMetric(size_t glyph) const {
    if (glyph == 0 || glyph > entries_.size())
        return 0;
    return entries_[glyph - 1];
}

void TFThmtx::SetMetric(size_t glyph, uint32_t entry) {
    if (glyph == 0 || glyph > entries_.size())
        return;
    entries_[glyph - 1] = entry;
}

void TFThmtx::InsertMetric(size_t glyph, uint32_t entry) {
    if (glyph == 0 || glyph > entries_.size() + 1)
        return;
    entries_.insert(entries_.begin() + ptrdiff_t(glyph - 1), entry);
}

void TFThmtx::DeleteMetric(size_t glyph) {
    if (glyph == 0 || glyph > entries_.size())
        return;
    entries_.erase(entries_.begin() + ptrdiff_t(glyph - 1));
}

} // namespace qlr
