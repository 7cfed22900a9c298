/*
 * Reads and writes the gasp table as a version, a count and four-byte (MaxPPEM, Behavior) records.
 * Ranges are kept sorted by MaxPPEM through AddRange, which loading also uses.
 */
#include "font/gasp.h"

#include "font/byte_order.h"

#include <algorithm>

namespace qlr {

bool TFTGasp::LoadFromBuffer(std::span<const uint8_t> table) {
    BinaryReader r(table);
    const uint16_t version = r.U16();
    const uint16_t count = r.U16();
    // The whole record block is checked before any record is read, so a count larger than the
    // buffer fails. The records go into a local table that replaces *this only on success, so a
    // failure leaves this table unchanged.
    if (r.failed() || !r.Need(4 * size_t(count)))
        return false;
    TFTGasp t;
    t.Version = version;
    t.Ranges_.reserve(count);
    for (size_t k = 0; k < count; ++k) {
        TqlrGaspRange range;
        range.MaxPPEM = r.U16();
        range.Behavior = r.U16();
        t.AddRange(range);
    }
    *this = std::move(t);
    return true;
}

std::vector<uint8_t> TFTGasp::SaveToBuffer() const {
    if (Ranges_.empty())
        return {};
    // The count field is a uint16, so at most the first 65535 ranges are written.
    const size_t count = std::min<size_t>(Ranges_.size(), 0xFFFF);
    BinaryWriter w(4 + 4 * count);
    w.U16(Version);
    w.U16(uint16_t(count));
    for (size_t k = 0; k < count; ++k) {
        w.U16(Ranges_[k].MaxPPEM);
        w.U16(Ranges_[k].Behavior);
    }
    return w.Take();
}

TqlrGaspRange TFTGasp::GetRange(int index) const {
    if (index < 0 || index >= GetRangeCount())
        return {};
    return Ranges_[size_t(index)];
}

void TFTGasp::AddRange(const TqlrGaspRange& range) {
    const auto at = std::upper_bound(
        Ranges_.begin(), Ranges_.end(), range,
        [](const TqlrGaspRange& a, const TqlrGaspRange& b) { return a.MaxPPEM < b.MaxPPEM; });
    Ranges_.insert(at, range);
}

void TFTGasp::DeleteRange(int index) {
    if (index >= 0 && index < GetRangeCount())
        Ranges_.erase(Ranges_.begin() + index);
}

} // namespace qlr
