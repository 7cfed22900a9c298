#include "font/byte_order.h"
#include "font/font.h"
#include "font/font_errors.h"
#include "font/table_tags.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace qlr {

namespace {

// The value head.checkSumAdjustment makes the whole file sum to.
constexpr uint32_t kChecksumMagic = 0xB1B0AFBA;
constexpr size_t kCheckSumAdjustmentOffset = 8;

// A signature is made over the exact bytes of the file it came with, so no
// rewrite can keep it valid; an empty signature table takes its place.
constexpr std::array<uint8_t, 8> kEmptySignature = {0, 0, 0, 1, 0, 0, 0, 0};

// One table on its way into the image: either owned bytes or a view of bytes
// the font keeps (pass-through tables are not copied twice).
struct TOutTable {
    uint32_t Tag = 0;
    std::vector<uint8_t> Owned;
    std::span<const uint8_t> Bytes;
};

size_t Padded(size_t length) {
    return (length + 3) & ~size_t(3);
}

} // namespace

std::vector<uint8_t> TFTfont::BuildFontImage() {
    if (HasHmtx && HasMaxp && Hmtx->GetCount() != Maxp->NumGlyphs)
        throw TFontLimitError("The horizontal metrics hold " + std::to_string(Hmtx->GetCount()) +
                              " entries for " + std::to_string(Maxp->NumGlyphs) + " glyphs.");
    if (HasHmtx && Hmtx->GetCount() > 0xFFFF)
        throw TFontLimitError("The font has more than 65535 glyphs.");
    if (HasGlyf && HasMaxp && size_t(Glyf->GetGlyphCount()) != Maxp->NumGlyphs)
        throw TFontLimitError("The glyph table holds " + std::to_string(Glyf->GetGlyphCount()) +
                              " glyphs, the maximum profile counts " +
                              std::to_string(Maxp->NumGlyphs) + ".");

    std::vector<TOutTable> tables;
    const auto addOwned = [&](uint32_t tag, std::vector<uint8_t>&& bytes) {
        TOutTable t;
        t.Tag = tag;
        t.Owned = std::move(bytes);
        t.Bytes = t.Owned;
        tables.push_back(std::move(t));
    };

    // A table the model holds must reach the file: one that cannot be written
    // ends the save with a message, and nothing is written. Only a kern or gasp
    // table emptied by the user is left out on purpose.
    const auto addTable = [&](uint32_t tag, std::vector<uint8_t>&& bytes, const char* why) {
        if (bytes.empty())
            throw TFontLimitError(std::string("The table ") + TagToString(tag) +
                                  " cannot be written: " + why);
        addOwned(tag, std::move(bytes));
    };
    const char* const kCannotHold = "its contents do not fit the format.";

    // Fixed order of the table data: OS/2, cmap, gasp, glyf, head, hhea, hmtx,
    // loca, kern, maxp, name, post. The directory itself is sorted by tag below.
    if (HasOS2)
        addTable(kTagOS2, OS2->SaveToBuffer(), kCannotHold);
    if (HasCmap)
        addTable(kTagCmap, Cmap->SaveToBuffer(), kCannotHold);
    if (HasGasp)
        addOwned(kTagGasp, Gasp->SaveToBuffer());
    // The glyph data comes before head: writing it settles the loca format head records.
    std::vector<uint8_t> loca;
    if (HasGlyf && HasHead) {
        std::vector<uint8_t> glyf;
        if (!Glyf->SaveToBuffer(glyf, loca, Head->IndexToLocFormat))
            throw TFontLimitError("The glyph outlines cannot be written.");
        // When every glyph is empty the glyph data has no bytes; a table of
        // length 0 would be dropped, so it keeps one zero byte (the sanitizer
        // also refuses empty tables).
        if (glyf.empty())
            glyf.push_back(0);
        addOwned(kTagGlyf, std::move(glyf));
    }
    if (HasHmtx && HasHhea)
        Hhea->NumberOfHMetrics = Hmtx->CountHMetrics();
    if (HasHead)
        addTable(kTagHead, Head->SaveToBuffer(), kCannotHold);
    if (HasHhea)
        addTable(kTagHhea, Hhea->SaveToBuffer(), kCannotHold);
    if (HasHmtx) {
        uint16_t numberOfHMetrics = 0;
        addTable(kTagHmtx, Hmtx->SaveToBuffer(numberOfHMetrics), "it holds no glyph.");
    }
    if (HasGlyf && HasHead)
        addOwned(kTagLoca, std::move(loca));
    if (HasKern) {
        std::vector<uint8_t> kern = Kern->SaveToBuffer();
        if (kern.empty() && Kern->GetSubTableCount() > 0)
            throw TFontLimitError("The table kern cannot be written: it has more subtables "
                                  "than the format can count.");
        addOwned(kTagKern, std::move(kern));
    }
    if (HasMaxp)
        addTable(kTagMaxp, Maxp->SaveToBuffer(), kCannotHold);
    if (HasName)
        addTable(kTagName, Name->SaveToBuffer(),
                 "its names would exceed the 64 KB that the TrueType format allows.");
    if (HasPost)
        addTable(kTagPost, Post->SaveToBuffer(), kCannotHold);
    // The tables kept as read follow in tag order: a saved file lists them in
    // that order, so saving it again lays them out the same way and gives the
    // same bytes.
    const size_t firstKept = tables.size();
    for (const TFTunknown& t : UnknownTables) {
        if (t.IsRemoved())
            continue;
        TOutTable out;
        out.Tag = t.Tag;
        out.Bytes = t.Tag == kTagDSIG ? std::span<const uint8_t>(kEmptySignature)
                                      : std::span<const uint8_t>(t.Data);
        tables.push_back(std::move(out));
    }
    std::stable_sort(tables.begin() + ptrdiff_t(firstKept), tables.end(),
                     [](const TOutTable& a, const TOutTable& b) { return a.Tag < b.Tag; });
    // A table without bytes (a kern or gasp emptied by the user) gets no record.
    std::erase_if(tables, [](const TOutTable& t) { return t.Bytes.empty(); });
    if (tables.size() > 0xFFFF)
        throw TFontLimitError("The font has more than 65535 tables.");

    const size_t numTables = tables.size();
    uint64_t total = kOffsetTableSize + kTableRecordSize * numTables;
    for (const TOutTable& t : tables)
        total += Padded(t.Bytes.size());
    if (total > std::numeric_limits<uint32_t>::max())
        throw TFontLimitError("The font is larger than the 4 GB a TrueType file can hold.");

    std::vector<uint8_t> image(size_t(total), 0);
    WriteU32(image.data(), SfntVersion);
    WriteU16(image.data() + 4, uint16_t(numTables));
    SearchParams search;
    CalcSearchParams(uint32_t(numTables), kTableRecordSize, search); // fits for 65535 tables
    WriteU16(image.data() + 6, search.searchRange);
    WriteU16(image.data() + 8, search.entrySelector);
    WriteU16(image.data() + 10, search.rangeShift);

    std::vector<TTableRecord> records;
    records.reserve(numTables);
    size_t end = kOffsetTableSize + kTableRecordSize * numTables;
    size_t headOffset = 0;
    bool haveHead = false;
    for (const TOutTable& t : tables) {
        std::memcpy(image.data() + end, t.Bytes.data(), t.Bytes.size());
        if (t.Tag == kTagHead && HasHead && !haveHead) {
            // The checksums are taken with the adjustment at zero.
            headOffset = end;
            haveHead = true;
            WriteU32(image.data() + end + kCheckSumAdjustmentOffset, 0);
        }
        const size_t padded = Padded(t.Bytes.size());
        records.push_back({t.Tag, TableChecksum({image.data() + end, padded}), uint32_t(end),
                           uint32_t(t.Bytes.size())});
        end += padded;
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const TTableRecord& a, const TTableRecord& b) { return a.Tag < b.Tag; });
    uint8_t* dir = image.data() + kOffsetTableSize;
    for (const TTableRecord& r : records) {
        WriteU32(dir, r.Tag);
        WriteU32(dir + 4, r.Checksum);
        WriteU32(dir + 8, r.Offset);
        WriteU32(dir + 12, r.Length);
        dir += kTableRecordSize;
    }
    if (haveHead) {
        const uint32_t adjustment = kChecksumMagic - TableChecksum(image);
        WriteU32(image.data() + headOffset + kCheckSumAdjustmentOffset, adjustment);
        Head->CheckSumAdjustment = adjustment;
    }

    NumTables = uint16_t(numTables);
    FileSize = int64_t(image.size());
    return image;
}

} // namespace qlr
