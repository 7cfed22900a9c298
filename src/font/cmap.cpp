/*
 * Holds the cmap table as a list of encodings sorted by platform, encoding and language. Each
 * encoding holds either code-to-glyph mappings kept sorted by code or format 14 variation
 * selectors. LoadFromBuffer reads the encoding records and hands each subtable to
 * cmap_subtable::Read with one shared read budget. SaveToBuffer writes the records back, leaving
 * out empty 32-bit encodings and letting identical subtables share their bytes. The binary
 * searches in FindCharacter, AddMappingAt and DeleteMappingAt depend on the code order, so every
 * edit keeps it. The glyph operations renumber the mappings when glyphs are inserted or removed,
 * and the Restore methods put undone deletions back.
 */
#include "font/cmap.h"

#include "font/byte_order.h"
#include "font/cmap_subtable.h"

#include <algorithm>
#include <charconv>
#include <tuple>
#include <unordered_map>

namespace qlr {

// Only these formats are parsed into Mappings; format 14 holds variation selectors instead, and
// every other format is kept as read (see IsKeptRaw).
bool TCmapEncoding::HoldsMappings() const {
    switch (Format) {
    case 0:
    case 4:
    case 6:
    case 12:
    case 13:
        return true;
    default:
        return false;
    }
}

bool TCmapEncoding::IsKeptRaw() const {
    return !HoldsMappings() && Format != 14;
}

namespace {

// Compares by platform, then encoding, then language: the order of the encoding records that
// SortEncodings and AddEncoding keep.
bool SortsBefore(const TCmapEncoding& a, const TCmapEncoding& b) {
    return std::tie(a.PlatformID, a.EncodingID, a.Language) <
           std::tie(b.PlatformID, b.EncodingID, b.Language);
}

// AddMappingAt caps the mapping count of these formats, and AddEncoding refuses for them a
// language above 0xFFFF.
bool IsSixteenBitFormat(uint16_t format) {
    return format == 0 || format == 4 || format == 6;
}

// Finds the first mapping whose code is not below code; both overloads need Mappings sorted by
// code.
std::vector<TCmapMapping>::iterator LowerBound(std::vector<TCmapMapping>& m, uint32_t code) {
    return std::lower_bound(m.begin(), m.end(), code,
                            [](const TCmapMapping& a, uint32_t c) { return a.Code < c; });
}

std::vector<TCmapMapping>::const_iterator LowerBound(const std::vector<TCmapMapping>& m,
                                                     uint32_t code) {
    return std::lower_bound(m.begin(), m.end(), code,
                            [](const TCmapMapping& a, uint32_t c) { return a.Code < c; });
}

// A 32-bit encoding left without mappings (its glyphs deleted, or none in
// the file) carries nothing, and readers refuse a subtable without groups: it
// is left out of the file, and so out of everything derived for the file.
bool IsWritten(const TCmapEncoding& enc) {
    return !((enc.Format == 12 || enc.Format == 13) && enc.Mappings.empty());
}

// FNV-1a over a subtable's bytes: equal subtables are found by hash first.
uint64_t HashBytes(std::span<const uint8_t> bytes) {
    uint64_t h = 14695981039346656037ull;
    for (const uint8_t b : bytes)
        h = (h ^ b) * 1099511628211ull;
    return h;
}

} // namespace

bool TFTcmap::LoadFromBuffer(std::span<const uint8_t> table) {
    BinaryReader r(table);
    const uint16_t version = r.U16();
    const uint16_t count = r.U16();
    // Need checks that all 8-byte encoding records fit before any is read; a count of 0 gives a
    // table with no encodings.
    if (r.failed() || !r.Need(8 * size_t(count)))
        return false;
    struct Record {
        uint16_t platform, encoding;
        uint32_t offset;
    };
    std::vector<Record> records(count);
    std::vector<uint32_t> offsets;
    offsets.reserve(count);
    for (Record& rec : records) {
        rec.platform = r.U16();
        rec.encoding = r.U16();
        rec.offset = r.U32();
        offsets.push_back(rec.offset);
    }
    // Sorted offsets give each subtable's end as the next larger offset: upper_bound skips equal
    // offsets of shared subtables, and the highest one ends at the table's end.
    std::sort(offsets.begin(), offsets.end());

    std::vector<TCmapEncoding> encodings(count);
    // Each subtable reader lowers this budget by the entries it creates and fails when a count
    // exceeds it, so the entries of the whole table are capped by kReadBudget together.
    size_t budget = cmap_subtable::kReadBudget;
    for (size_t k = 0; k < count; ++k) {
        const Record& rec = records[k];
        // A subtable whose format gives no length ends where the next one starts.
        const auto next = std::upper_bound(offsets.begin(), offsets.end(), rec.offset);
        const uint32_t rawEnd = next != offsets.end() ? *next : uint32_t(table.size());
        TCmapEncoding& enc = encodings[k];
        enc.PlatformID = rec.platform;
        enc.EncodingID = rec.encoding;
        // One failing subtable rejects the whole table; Version and Encodings_ are assigned only
        // after every subtable has been read, so they keep their old values.
        if (!cmap_subtable::Read(table, rec.offset, rawEnd, enc, budget))
            return false;
    }
    Version = version;
    Encodings_ = std::move(encodings);
    // Records are sorted even when the file held them out of order; stable_sort keeps encodings
    // with equal keys in file order.
    SortEncodings();
    return true;
}

std::vector<uint8_t> TFTcmap::SaveToBuffer() const {
    std::vector<const TCmapEncoding*> kept;
    // Only encodings that IsWritten accepts get a record, so the record count and the offsets
    // cover just these.
    for (const TCmapEncoding& enc : Encodings_)
        if (IsWritten(enc))
            kept.push_back(&enc);
    BinaryWriter w;
    w.U16(Version);
    w.U16(uint16_t(kept.size()));
    const size_t recordsAt = w.size();
    // The record slots are reserved as zeros and patched once each subtable's offset is known.
    w.Zeros(8 * kept.size());
    struct Written {
        size_t offset, size;
    };
    // Subtables written so far by the hash of their bytes, so that finding an
    // equal one does not compare each with every one before it.
    std::unordered_multimap<uint64_t, Written> written;
    for (size_t k = 0; k < kept.size(); ++k) {
        const TCmapEncoding& enc = *kept[k];
        const std::vector<uint8_t> sub = cmap_subtable::Write(enc);
        // Encodings with identical subtables share one copy, as fonts usually
        // do for their Unicode records.
        size_t offset = w.size();
        const auto& buf = w.buffer();
        const uint64_t hash = HashBytes(sub);
        const auto [from, to] = written.equal_range(hash);
        // A hash match is confirmed by comparing the size and the bytes with the earlier copy
        // already in the output, so a hash collision never merges different subtables.
        const auto same = std::find_if(from, to, [&](const auto& entry) {
            const Written& x = entry.second;
            return x.size == sub.size() &&
                   std::equal(sub.begin(), sub.end(), buf.begin() + ptrdiff_t(x.offset));
        });
        if (same != to) {
            // For a repeat, only the record is written, pointing at the first copy; the subtable's
            // bytes are not appended again.
            offset = same->second.offset;
        } else {
            written.emplace(hash, Written{offset, sub.size()});
            w.Bytes(sub);
        }
        w.PatchU16(recordsAt + 8 * k, enc.PlatformID);
        w.PatchU16(recordsAt + 8 * k + 2, enc.EncodingID);
        w.PatchU32(recordsAt + 8 * k + 4, uint32_t(offset));
    }
    return w.Take();
}

bool TFTcmap::GetEncodingInfo(int position, TCmapEncodingInfo& info) const {
    info = {};
    const TCmapEncoding* enc = GetEncoding(position);
    if (!enc)
        return false;
    info = {enc->PlatformID, enc->EncodingID, enc->Format, enc->Language};
    return true;
}

const TCmapEncoding* TFTcmap::GetEncoding(int position) const {
    if (position < 1 || position > GetEncodingCount())
        return nullptr;
    return &Encodings_[size_t(position - 1)];
}

// A linear scan that returns the first match in list order, so when several encodings share these
// IDs the later ones are only reached through their positions.
int TFTcmap::FindEncoding(uint16_t platformID, uint16_t encodingID) const {
    for (size_t k = 0; k < Encodings_.size(); ++k)
        if (Encodings_[k].PlatformID == platformID && Encodings_[k].EncodingID == encodingID)
            return int(k + 1);
    return 0;
}

const TCmapEncoding* TFTcmap::Find(uint16_t platformID, uint16_t encodingID) const {
    const int position = FindEncoding(platformID, encodingID);
    return position ? &Encodings_[size_t(position - 1)] : nullptr;
}

TCmapEncoding* TFTcmap::FindMutable(uint16_t platformID, uint16_t encodingID) {
    const int position = FindEncoding(platformID, encodingID);
    return position ? &Encodings_[size_t(position - 1)] : nullptr;
}

uint32_t TFTcmap::GetMappingCount(uint16_t platformID, uint16_t encodingID) const {
    const TCmapEncoding* enc = Find(platformID, encodingID);
    return enc ? uint32_t(enc->Mappings.size()) : 0;
}

TCmapMapping TFTcmap::GetMapping(int encodingPosition, uint32_t mappingPosition) const {
    const TCmapEncoding* enc = GetEncoding(encodingPosition);
    if (!enc || mappingPosition < 1 || mappingPosition > enc->Mappings.size())
        return {};
    return enc->Mappings[mappingPosition - 1];
}

int64_t TFTcmap::FindCharacter(uint16_t platformID, uint16_t encodingID, uint32_t code) const {
    const TCmapEncoding* enc = Find(platformID, encodingID);
    if (!enc)
        return -1;
    // The result is turned into a 1-based position like every other position of this class.
    const auto it = LowerBound(enc->Mappings, code);
    if (it == enc->Mappings.end() || it->Code != code)
        return -1;
    return int64_t(it - enc->Mappings.begin()) + 1;
}

bool TFTcmap::AddMapping(uint16_t platformID, uint16_t encodingID, uint32_t code, uint16_t glyph) {
    return AddMappingAt(FindEncoding(platformID, encodingID), code, glyph);
}

bool TFTcmap::AddMappingAt(int position, uint32_t code, uint16_t glyph) {
    if (position < 1 || position > GetEncodingCount())
        return false;
    TCmapEncoding* enc = &Encodings_[size_t(position - 1)];
    if (enc->PlatformID == 1 && (code > 255 || glyph > 255))
        return false;
    if (code > cmap_subtable::kMaxCode || !enc->HoldsMappings())
        return false;
    auto& m = enc->Mappings;
    const auto it = LowerBound(m, code);
    if (it != m.end() && it->Code == code) {
        it->Glyph = glyph;
        return true;
    }
    if (IsSixteenBitFormat(enc->Format) && m.size() >= 65530)
        return false;
    // Inserting at the lower bound keeps Mappings sorted by code and holding each code once.
    m.insert(it, {code, glyph});
    return true;
}

bool TFTcmap::DeleteMapping(uint16_t platformID, uint16_t encodingID, uint32_t code) {
    return DeleteMappingAt(FindEncoding(platformID, encodingID), code);
}

bool TFTcmap::DeleteMappingAt(int position, uint32_t code) {
    if (position < 1 || position > GetEncodingCount())
        return false;
    auto& m = Encodings_[size_t(position - 1)].Mappings;
    const auto it = LowerBound(m, code);
    if (it == m.end() || it->Code != code)
        return false;
    m.erase(it);
    return true;
}

bool TFTcmap::AddEncoding(uint16_t platformID, uint16_t encodingID, uint16_t format,
                          uint32_t language) {
    if (FindEncoding(platformID, encodingID) != 0 || Encodings_.size() >= 0xFFFF)
        return false;
    TCmapEncoding enc;
    enc.PlatformID = platformID;
    enc.EncodingID = encodingID;
    enc.Format = format;
    enc.Language = language;
    if (!enc.HoldsMappings() || (IsSixteenBitFormat(format) && language > 0xFFFF))
        return false;
    // upper_bound places the new encoding after any with equal keys, which keeps the list sorted
    // without sorting it again.
    const auto at = std::upper_bound(Encodings_.begin(), Encodings_.end(), enc, SortsBefore);
    Encodings_.insert(at, std::move(enc));
    return true;
}

bool TFTcmap::DeleteEncoding(int position) {
    if (position < 1 || position > GetEncodingCount())
        return false;
    Encodings_.erase(Encodings_.begin() + (position - 1));
    return true;
}

bool TFTcmap::ChangeEncoding(uint16_t oldPlatformID, uint16_t oldEncodingID, uint16_t newPlatformID,
                             uint16_t newEncodingID) {
    TCmapEncoding* enc = FindMutable(oldPlatformID, oldEncodingID);
    if (!enc)
        return false;
    const bool sameIDs = oldPlatformID == newPlatformID && oldEncodingID == newEncodingID;
    if (!sameIDs && FindEncoding(newPlatformID, newEncodingID) != 0)
        return false;
    // The change is worked out on a copy, so every refusal below leaves the encoding as it was.
    std::vector<TCmapMapping> moved = enc->Mappings;
    const bool fromSymbol = oldPlatformID == 3 && oldEncodingID == 0;
    const bool fromUnicode = oldPlatformID == 3 && oldEncodingID == 1;
    for (size_t p = 1; p <= moved.size(); ++p) {
        TCmapMapping& m = moved[p - 1];
        // Leaving the symbol encoding (3, 0), codes in the 0xF000 area move down, for example
        // 0xF041 to 0x41; lower codes stay as they are.
        if (fromSymbol && m.Code >= 0xF000) {
            m.Code -= 0xF000;
        } else if (fromUnicode && m.Code < 0xF000) {
            // The Unicode codes carry no meaning in the symbol area: the glyphs
            // are numbered there in their order instead.
            m.Code = uint32_t(0xF000 + 0x100 + p);
            // For example, the third mapping (p = 3) becomes 0xF103. The check refuses an encoding
            // with enough mappings to pass 0xFFFF, and Unicode codes at or above 0xF000 keep their
            // values.
            if (m.Code > 0xFFFF)
                return false;
        }
    }
    auto byCode = [](const TCmapMapping& a, const TCmapMapping& b) { return a.Code < b.Code; };
    // Rewritten codes can come out of order, so they are sorted again. Two mappings that reach the
    // same code refuse the whole change, because Mappings must hold each code once.
    std::stable_sort(moved.begin(), moved.end(), byCode);
    const auto sameCode = [](const TCmapMapping& a, const TCmapMapping& b) {
        return a.Code == b.Code;
    };
    if (std::adjacent_find(moved.begin(), moved.end(), sameCode) != moved.end())
        return false;
    enc->Mappings = std::move(moved);
    enc->PlatformID = newPlatformID;
    enc->EncodingID = newEncodingID;
    // The new IDs can move the encoding to another place in the order, so the list is sorted
    // again.
    SortEncodings();
    return true;
}

void TFTcmap::SortEncodings() {
    std::stable_sort(Encodings_.begin(), Encodings_.end(), SortsBefore);
}

uint32_t TFTcmap::RemoveGlyph(int glyph) {
    if (glyph < 1 || glyph > 0x10000)
        return 0;
    // The 1-based glyph becomes the 0-based index that mappings hold. Removing glyph 5 (index 4)
    // drops every mapping to index 4 and moves index 5 to 4, 6 to 5, and so on.
    const uint32_t removed = uint32_t(glyph - 1);
    size_t count = 0;
    auto renumber = [removed](uint16_t& g) {
        if (g > removed)
            --g;
    };
    for (TCmapEncoding& enc : Encodings_) {
        count += std::erase_if(enc.Mappings,
                               [removed](const TCmapMapping& m) { return m.Glyph == removed; });
        for (TCmapMapping& m : enc.Mappings)
            renumber(m.Glyph);
        for (TUvsSelector& s : enc.VariationSelectors) {
            count += std::erase_if(s.NonDefaultMappings,
                                   [removed](const TUvsMapping& m) { return m.Glyph == removed; });
            for (TUvsMapping& m : s.NonDefaultMappings)
                renumber(m.Glyph);
        }
    }
    // The count covers both plain mappings and format 14 non-default mappings; default ranges
    // carry no glyphs and are left alone.
    return uint32_t(count);
}

void TFTcmap::InsertGlyph(int glyph) {
    if (glyph < 1 || glyph > 0x10000)
        return;
    // Inserting glyph 5 (index 4) moves index 4 and every higher index up by one, which frees
    // index 4 for the new glyph.
    const uint32_t inserted = uint32_t(glyph - 1);
    // 0xFFFF is no glyph of any font (a font has at most 65535); it stays put
    // instead of wrapping to glyph 0.
    auto renumber = [inserted](uint16_t& g) {
        if (g >= inserted && g < 0xFFFF)
            ++g;
    };
    for (TCmapEncoding& enc : Encodings_) {
        for (TCmapMapping& m : enc.Mappings)
            renumber(m.Glyph);
        for (TUvsSelector& s : enc.VariationSelectors)
            for (TUvsMapping& m : s.NonDefaultMappings)
                renumber(m.Glyph);
    }
}

uint32_t TFTcmap::RenumberGlyphs(const TGlyphIndexMap& map) {
    size_t removed = 0;
    for (TCmapEncoding& enc : Encodings_) {
        // Removed glyphs are dropped before map is applied, so only surviving glyphs are
        // renumbered.
        removed += std::erase_if(enc.Mappings,
                                 [&](const TCmapMapping& m) { return map.IsRemoved(m.Glyph); });
        for (TCmapMapping& m : enc.Mappings)
            m.Glyph = map(m.Glyph);
        for (TUvsSelector& s : enc.VariationSelectors) {
            removed += std::erase_if(s.NonDefaultMappings,
                                     [&](const TUvsMapping& m) { return map.IsRemoved(m.Glyph); });
            for (TUvsMapping& m : s.NonDefaultMappings)
                m.Glyph = map(m.Glyph);
        }
    }
    return uint32_t(removed);
}

bool TFTcmap::RestoreMappings(uint16_t platformID, uint16_t encodingID,
                              std::vector<TCmapMapping> mappings) {
    TCmapEncoding* enc = FindMutable(platformID, encodingID);
    if (!enc || !enc->HoldsMappings())
        return false;
    // An empty list changes nothing, but only after the encoding has been found and shown to hold
    // mappings.
    if (mappings.empty())
        return true;
    // Sorted by code, existing mappings first so that they win over a
    // restored one with the same code.
    std::vector<TCmapMapping> merged;
    merged.reserve(enc->Mappings.size() + mappings.size());
    merged.insert(merged.end(), enc->Mappings.begin(), enc->Mappings.end());
    std::stable_sort(mappings.begin(), mappings.end(),
                     [](const TCmapMapping& a, const TCmapMapping& b) { return a.Code < b.Code; });
    const size_t middle = merged.size();
    merged.insert(merged.end(), mappings.begin(), mappings.end());
    // inplace_merge is stable, so for equal codes the existing mapping comes first. unique then
    // keeps the first of each run, and among restored duplicates the first one given also wins.
    std::inplace_merge(
        merged.begin(), merged.begin() + ptrdiff_t(middle), merged.end(),
        [](const TCmapMapping& a, const TCmapMapping& b) { return a.Code < b.Code; });
    merged.erase(
        std::unique(merged.begin(), merged.end(),
                    [](const TCmapMapping& a, const TCmapMapping& b) { return a.Code == b.Code; }),
        merged.end());
    enc->Mappings = std::move(merged);
    return true;
}

bool TFTcmap::RestoreVariationMapping(uint16_t platformID, uint16_t encodingID, size_t selector,
                                      size_t position, const TUvsMapping& mapping) {
    TCmapEncoding* enc = FindMutable(platformID, encodingID);
    if (!enc || selector >= enc->VariationSelectors.size())
        return false;
    auto& list = enc->VariationSelectors[selector].NonDefaultMappings;
    // The position is clamped, so any position at or beyond the list's size appends.
    list.insert(list.begin() + ptrdiff_t(std::min(position, list.size())), mapping);
    return true;
}

bool TFTcmap::RestoreEncoding(int position, TCmapEncoding encoding) {
    // Fonts may hold several encodings with the same IDs (Macintosh ones
    // that differ only in language), so the IDs of another one are no reason
    // to refuse.
    if (position < 1 || position > GetEncodingCount() + 1 || Encodings_.size() >= 0xFFFF)
        return false;
    Encodings_.insert(Encodings_.begin() + (position - 1), std::move(encoding));
    return true;
}

uint32_t TFTcmap::RemoveInvalidMappings(uint32_t glyphCount) {
    size_t count = 0;
    for (TCmapEncoding& enc : Encodings_) {
        count += std::erase_if(
            enc.Mappings, [glyphCount](const TCmapMapping& m) { return m.Glyph >= glyphCount; });
        for (TUvsSelector& s : enc.VariationSelectors)
            count += std::erase_if(s.NonDefaultMappings, [glyphCount](const TUvsMapping& m) {
                return m.Glyph >= glyphCount;
            });
    }
    return uint32_t(count);
}

void TFTcmap::GetFirstLastChar(uint16_t& first, uint16_t& last) const {
    // Only what the file will hold counts, so a saved font gives the same
    // values when it is saved again.
    std::vector<const TCmapEncoding*> sources;
    // A written symbol encoding (3, 0) decides alone. Only without one do the platform 0 encodings
    // and the Windows Unicode encodings (3, 1) and (3, 10) count together.
    if (const TCmapEncoding* symbol = Find(3, 0); symbol && IsWritten(*symbol)) {
        sources.push_back(symbol);
    } else {
        for (const TCmapEncoding& enc : Encodings_) {
            const bool unicode =
                enc.PlatformID == 0 ||
                (enc.PlatformID == 3 && (enc.EncodingID == 1 || enc.EncodingID == 10));
            if (unicode && IsWritten(enc))
                sources.push_back(&enc);
        }
    }
    first = 0;
    last = 0;
    if (sources.empty())
        return;
    uint32_t lowest = 0xFFFFFFFF;
    uint32_t highest = 0;
    bool any = false;
    // A code mapped to glyph 0 (the missing glyph) is no character of the font.
    const auto mapped = [](const TCmapMapping& m) { return m.Glyph != 0; };
    for (const TCmapEncoding* enc : sources) {
        const auto& m = enc->Mappings;
        // Mappings are sorted by code, so the first and the last mapping to a non-zero glyph give
        // each source's lowest and highest code.
        const auto first = std::find_if(m.begin(), m.end(), mapped);
        if (first == m.end())
            continue;
        const auto last = std::find_if(m.rbegin(), m.rend(), mapped);
        any = true;
        lowest = std::min(lowest, first->Code);
        highest = std::max(highest, last->Code);
    }
    if (!any) {
        first = 0xFFFF;
        return;
    }
    first = uint16_t(std::min<uint32_t>(lowest, 0xFFFF));
    last = uint16_t(std::min<uint32_t>(highest, 0xFFFF));
}

std::string TFTcmap::GetCharacterText(uint16_t glyph, uint16_t platformID, bool hex) const {
    // Only the first encoding of the platform in list order is searched, even when later ones map
    // the glyph.
    const auto enc =
        std::find_if(Encodings_.begin(), Encodings_.end(),
                     [platformID](const TCmapEncoding& e) { return e.PlatformID == platformID; });
    std::string text;
    if (enc == Encodings_.end())
        return text;
    for (const TCmapMapping& m : enc->Mappings) {
        if (m.Glyph != glyph)
            continue;
        char digits[16];
        // to_chars writes lower-case digits with no prefix or padding, and 16 characters hold any
        // 32-bit code; codes 0x41 and 0x61 in hexadecimal give "41-61".
        const auto result = std::to_chars(digits, digits + sizeof digits, m.Code, hex ? 16 : 10);
        if (!text.empty())
            text += '-';
        text.append(digits, result.ptr);
    }
    return text;
}

} // namespace qlr
