/*
 * Models the 16-bit kern table. Format 0 subtables are held as pair lists sorted by left, then
 * right glyph, with no pair twice; subtables of other formats are held as raw bytes.
 * LoadFromBuffer walks the subtables by their lengths. SaveToBuffer splits a pair list too long
 * for one 16-bit length into consecutive subtables with the same coverage. The glyph edits in
 * TFTkern take 1-based glyphs and pass 0-based indices to the format 0 subtables. Each subtable
 * edit keeps the sorted, unique order, either by inserting at the sorted place or by passing
 * through SetPairs.
 */
#include "font/kern.h"

#include "font/byte_order.h"

#include <algorithm>

namespace qlr {

namespace {

bool PairLess(const TqlrKerningPair& a, const TqlrKerningPair& b) {
    // This ordering is what both AddPair's binary search and SetPairs' sort and unique depend on.
    return a.Left != b.Left ? a.Left < b.Left : a.Right < b.Right;
}

bool SameGlyphs(const TqlrKerningPair& a, const TqlrKerningPair& b) {
    return a.Left == b.Left && a.Right == b.Right;
}

constexpr size_t kSubtableHeader = 14;

} // namespace

uint16_t TKerningSubTable::Coverage() const {
    // The format goes in the high byte, ReservedBits in bits 4-7 and the four flags in bits 0-3; a
    // horizontal-only format 0 subtable gives 0x0001.
    return uint16_t((SubtableFormat << 8) | ((ReservedBits & 0x0F) << 4) | (Override ? 8 : 0) |
                    (CrossStream ? 4 : 0) | (Minimum ? 2 : 0) | (Horizontal ? 1 : 0));
}

void TKerningSubTable::SetCoverage(uint16_t coverage) {
    Horizontal = coverage & 1;
    Minimum = coverage & 2;
    CrossStream = coverage & 4;
    Override = coverage & 8;
    // Bits 4-7 are kept so that Coverage() gives back the same word that was read.
    ReservedBits = uint8_t((coverage >> 4) & 0x0F);
    SubtableFormat = uint8_t(coverage >> 8);
}

TqlrKerningPair TKerningSubTable::GetPair(int index) const {
    if (index < 0 || index >= GetPairCount())
        return {};
    return Pairs_[size_t(index)];
}

bool TKerningSubTable::AddPair(const TqlrKerningPair& pair) {
    const auto it = std::lower_bound(Pairs_.begin(), Pairs_.end(), pair, PairLess);
    // lower_bound stops at the first pair not ordered before the new one, so an equal left/right
    // pair can only sit there.
    if (it != Pairs_.end() && SameGlyphs(*it, pair))
        return false;
    Pairs_.insert(it, pair);
    return true;
}

void TKerningSubTable::DeletePair(int index) {
    if (index >= 0 && index < GetPairCount())
        Pairs_.erase(Pairs_.begin() + index);
}

bool TKerningSubTable::SetPairValue(int index, int16_t value) {
    if (index < 0 || index >= GetPairCount())
        return false;
    Pairs_[size_t(index)].Value = value;
    return true;
}

void TKerningSubTable::SetPairs(std::vector<TqlrKerningPair> pairs) {
    // The sort is stable, so among pairs with the same left and right glyph the earlier one stays
    // first and unique keeps it.
    if (!std::is_sorted(pairs.begin(), pairs.end(), PairLess))
        std::stable_sort(pairs.begin(), pairs.end(), PairLess);
    pairs.erase(std::unique(pairs.begin(), pairs.end(), SameGlyphs), pairs.end());
    Pairs_ = std::move(pairs);
}

void TKerningSubTable::RemoveGlyph(uint16_t glyph) {
    // The glyph's pairs go first, so no pair is renumbered onto the removed index; removing glyph
    // 5 turns pair (6, 7) into (5, 6).
    std::erase_if(
        Pairs_, [glyph](const TqlrKerningPair& p) { return p.Left == glyph || p.Right == glyph; });
    for (TqlrKerningPair& p : Pairs_) {
        if (p.Left > glyph)
            --p.Left;
        if (p.Right > glyph)
            --p.Right;
    }
    // Lowering every index above one glyph keeps the order.
}

void TKerningSubTable::InsertGlyph(uint16_t glyph) {
    // 0xFFFF names no glyph of any font; it stays instead of wrapping to 0.
    for (TqlrKerningPair& p : Pairs_) {
        // The glyph at the insertion index moves up too: inserting at 5 turns pair (5, 7) into (6,
        // 8). A glyph at 0xFFFE becomes 0xFFFF, which can equal a pair already there.
        if (p.Left >= glyph && p.Left < 0xFFFF)
            ++p.Left;
        if (p.Right >= glyph && p.Right < 0xFFFF)
            ++p.Right;
    }
    // Saturation at 0xFFFF could bring two pairs together; keep them unique.
    SetPairs(std::move(Pairs_));
}

void TKerningSubTable::RenumberGlyphs(const TGlyphIndexMap& map) {
    std::erase_if(Pairs_, [&](const TqlrKerningPair& p) {
        return map.IsRemoved(p.Left) || map.IsRemoved(p.Right);
    });
    for (TqlrKerningPair& p : Pairs_) {
        // Removed glyphs were erased above, so each index left here is mapped to its new number.
        p.Left = map(p.Left);
        p.Right = map(p.Right);
    }
    // Inserting next to 0xFFFF can bring two pairs together; keep them unique.
    SetPairs(std::move(Pairs_));
}

bool TFTkern::LoadFromBuffer(std::span<const uint8_t> table) {
    BinaryReader r(table);
    const uint16_t version = r.U16();
    const uint16_t count = r.U16();
    // Apple's tables start with a 32-bit version (0x00010000).
    if (r.failed() || version != 0)
        return false;
    std::vector<std::unique_ptr<TKerningSubTable>> subTables;
    // Offset of the next subtable from the start of the table; each subtable gets its own reader
    // from there.
    size_t pos = r.pos();
    for (size_t k = 0; k < count; ++k) {
        BinaryReader s = BinaryReader(table).SubFrom(pos);
        auto sub = std::make_unique<TKerningSubTable>();
        sub->Version = s.U16();
        const uint16_t length = s.U16();
        sub->SetCoverage(s.U16());
        if (s.failed())
            return false;
        if (sub->SubtableFormat != 0) {
            // Kept as read; its length says where the next subtable starts.
            if (length < 6 || length > s.size())
                return false;
            const auto bytes = s.span().first(length);
            sub->RawBytes.assign(bytes.begin(), bytes.end());
            subTables.push_back(std::move(sub));
            pos += length;
            continue;
        }
        const uint16_t pairCount = s.U16();
        s.Skip(6); // searchRange, entrySelector, rangeShift
        if (s.failed() || !s.Need(6 * size_t(pairCount)))
            return false;
        std::vector<TqlrKerningPair> pairs(pairCount);
        for (TqlrKerningPair& p : pairs) {
            p.Left = s.U16();
            p.Right = s.U16();
            p.Value = s.S16();
        }
        // Subtables of more than 10920 pairs have a length that wrapped around
        // 16 bits; the pair count tells their true size. A longer length than
        // the pairs need is honoured.
        const size_t size = kSubtableHeader + 6 * size_t(pairCount);
        // With 11000 pairs the true size is 14 + 66000 = 66014, and the stored length is 478; the
        // low 16 bits match, so the size is used. A stored length of 30 for one pair (size 20) is
        // larger with different low bits, so 30 is used.
        pos += (length & 0xFFFF) != (size & 0xFFFF) && length > size ? length : size;
        // A format 0 subtable without pairs is dropped here; pos has already moved past it.
        if (pairCount == 0)
            continue;
        sub->SetPairs(std::move(pairs));
        subTables.push_back(std::move(sub));
    }
    // Version and the subtables are replaced only after every subtable was read.
    Version = version;
    SubTables_ = std::move(subTables);
    return true;
}

std::vector<uint8_t> TFTkern::SaveToBuffer() const {
    struct Piece {
        const TKerningSubTable* sub;
        size_t first, end; // pair range of a format 0 subtable
    };
    std::vector<Piece> pieces;
    for (const auto& sub : SubTables_) {
        if (sub->SubtableFormat != 0) {
            pieces.push_back({sub.get(), 0, 0});
            continue;
        }
        const auto& pairs = sub->Pairs();
        // With 25000 pairs the first cut falls at 10920. If that pair has the same left glyph as
        // the one before it, the cut moves back to where the left glyph changes. If one left glyph
        // fills the whole chunk, the cut stays at 10920.
        for (size_t start = 0; start < pairs.size();) {
            size_t end = std::min(start + kMaxPairsPerSubtable, pairs.size());
            if (end < pairs.size()) {
                // Keep the pairs of one left glyph in one subtable where they fit.
                size_t boundary = end;
                // pairs[boundary] exists because end is below pairs.size() here.
                while (boundary > start && pairs[boundary].Left == pairs[boundary - 1].Left)
                    --boundary;
                if (boundary > start)
                    end = boundary;
            }
            pieces.push_back({sub.get(), start, end});
            start = end;
        }
    }
    // The subtable count is written as 16 bits, so more pieces than 0xFFFF cannot be counted.
    if (pieces.empty() || pieces.size() > 0xFFFF)
        return {};

    BinaryWriter w;
    w.U16(Version);
    w.U16(uint16_t(pieces.size()));
    for (const Piece& piece : pieces) {
        const TKerningSubTable& sub = *piece.sub;
        if (sub.SubtableFormat != 0) {
            w.Bytes(sub.RawBytes);
            continue;
        }
        const size_t n = piece.end - piece.first;
        SearchParams search;
        CalcSearchParams(uint32_t(n), 6, search); // n <= 10920 always fits
        w.U16(sub.Version);
        // At most 14 + 6 * 10920 = 65534, which fits the 16-bit length.
        w.U16(uint16_t(kSubtableHeader + 6 * n));
        w.U16(sub.Coverage());
        w.U16(uint16_t(n));
        w.U16(search.searchRange);
        w.U16(search.entrySelector);
        w.U16(search.rangeShift);
        for (size_t k = piece.first; k < piece.end; ++k) {
            const TqlrKerningPair& p = sub.Pairs()[k];
            w.U16(p.Left);
            w.U16(p.Right);
            w.S16(p.Value);
        }
    }
    return w.Take();
}

TKerningSubTable* TFTkern::GetSubTable(int index) {
    return index >= 0 && index < GetSubTableCount() ? SubTables_[size_t(index)].get() : nullptr;
}

const TKerningSubTable* TFTkern::GetSubTable(int index) const {
    return index >= 0 && index < GetSubTableCount() ? SubTables_[size_t(index)].get() : nullptr;
}

int TFTkern::AddSubTable(std::unique_ptr<TKerningSubTable> subTable) {
    SubTables_.push_back(std::move(subTable));
    return GetSubTableCount() - 1;
}

void TFTkern::DeleteSubTable(int index) {
    if (index >= 0 && index < GetSubTableCount())
        SubTables_.erase(SubTables_.begin() + index);
}

void TFTkern::RemoveGlyph(int glyph) {
    // The range makes glyph - 1 fit a 16-bit index.
    if (glyph < 1 || glyph > 0x10000)
        return;
    for (auto& sub : SubTables_)
        if (sub->SubtableFormat == 0)
            sub->RemoveGlyph(uint16_t(glyph - 1));
    // Removing a glyph can empty a format 0 subtable; raw subtables are never dropped here.
    std::erase_if(SubTables_, [](const std::unique_ptr<TKerningSubTable>& sub) {
        return sub->SubtableFormat == 0 && sub->GetPairCount() == 0;
    });
}

void TFTkern::InsertGlyph(int glyph) {
    if (glyph < 1 || glyph > 0x10000)
        return;
    for (auto& sub : SubTables_)
        if (sub->SubtableFormat == 0)
            sub->InsertGlyph(uint16_t(glyph - 1));
}

bool TFTkern::InsertSubTable(int index, std::unique_ptr<TKerningSubTable> subTable) {
    // index may equal the count, which appends.
    if (index < 0 || index > GetSubTableCount() || !subTable)
        return false;
    SubTables_.insert(SubTables_.begin() + index, std::move(subTable));
    return true;
}

void TFTkern::RenumberGlyphs(const TGlyphIndexMap& map, bool dropEmpty) {
    for (auto& sub : SubTables_)
        if (sub->SubtableFormat == 0)
            sub->RenumberGlyphs(map);
    // Without dropEmpty, emptied format 0 subtables stay in the list; SaveToBuffer leaves them
    // out.
    if (dropEmpty)
        std::erase_if(SubTables_, [](const std::unique_ptr<TKerningSubTable>& sub) {
            return sub->SubtableFormat == 0 && sub->GetPairCount() == 0;
        });
}

} // namespace qlr
