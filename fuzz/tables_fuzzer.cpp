// The first byte picks a table class (cmap, name, OS/2, post, kern, gasp); the
// rest is the table. Whatever loads must save to bytes that load again and
// save to the same bytes, also after the glyph operations.
#include "font/cmap.h"
#include "font/gasp.h"
#include "font/kern.h"
#include "font/name.h"
#include "font/os2.h"
#include "font/post.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

using Bytes = std::span<const uint8_t>;

// Only a kern table without subtables or a gasp table without ranges is
// written as nothing (the font then leaves the table out, as the user asked by
// emptying it); every other table that loaded must come out again.
template <typename Table>
bool MayBeEmpty(const Table&) {
    return false;
}
bool MayBeEmpty(const qlr::TFTkern& kern) {
    return kern.GetSubTableCount() == 0;
}
bool MayBeEmpty(const qlr::TFTGasp& gasp) {
    return gasp.GetRangeCount() == 0;
}

template <typename Table, typename Load>
void CheckSavedForm(const Table& table, Load load) {
    const std::vector<uint8_t> saved = table.SaveToBuffer();
    if (saved.empty()) {
        if (!MayBeEmpty(table))
            std::abort(); // a table that loaded but cannot be written would be lost
        return;
    }
    Table again;
    if (!load(again, Bytes(saved)))
        std::abort();
    if (again.SaveToBuffer() != saved)
        std::abort();
}

template <typename Table, typename Load, typename Edit>
void RoundTrip(Bytes bytes, Load load, Edit edit) {
    Table table;
    if (!load(table, bytes))
        return;
    CheckSavedForm(table, load);
    edit(table);
    CheckSavedForm(table, load);
}

auto Plain = [](auto& table, Bytes bytes) { return table.LoadFromBuffer(bytes); };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const Bytes bytes(data + 1, size - 1);
    switch (data[0] % 6) {
    case 0:
        RoundTrip<qlr::TFTcmap>(bytes, Plain, [](qlr::TFTcmap& t) {
            uint16_t first = 0, last = 0;
            t.GetFirstLastChar(first, last);
            t.RemoveGlyph(2);
            t.InsertGlyph(1);
            t.AddMapping(3, 1, 0x20AC, 300);
            t.ChangeEncoding(3, 1, 3, 0);
        });
        break;
    case 1:
        RoundTrip<qlr::TFTname>(bytes, Plain, [](qlr::TFTname& t) {
            t.SetRecord({3, 1, 1033, 4, "Name \xF0\x9F\x98\x80"});
            t.SetRecord({1, 0, 0, 4, "Name \xC3\xA9"});
            t.DeleteRecord(1);
        });
        break;
    case 2:
        RoundTrip<qlr::TFTos_2>(bytes, Plain,
                                [](qlr::TFTos_2& t) { t.SetCodePageRangesAvailable(true); });
        break;
    case 3:
        RoundTrip<qlr::TFTpost>(bytes, Plain, [](qlr::TFTpost& t) {
            t.InsertGlyphName(1, {t.GetNextNameIndex(), "inserted"});
            t.DeleteGlyphName(3);
        });
        break;
    case 4:
        RoundTrip<qlr::TFTkern>(bytes, Plain, [](qlr::TFTkern& t) {
            t.RemoveGlyph(2);
            t.InsertGlyph(1);
        });
        break;
    default:
        RoundTrip<qlr::TFTGasp>(bytes, Plain, [](qlr::TFTGasp& t) { t.AddRange({16, 3}); });
        break;
    }
    return 0;
}
