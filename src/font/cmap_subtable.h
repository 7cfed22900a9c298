#pragma once

#include "font/byte_order.h"
#include "font/cmap_types.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qlr::cmap_subtable {

// The highest character code any encoding may hold.
inline constexpr uint32_t kMaxCode = 0x10FFFF;

// Work a whole cmap may expand to while it is read: a mapping, a segment or
// group, a variation selector entry, or eight bytes of a subtable kept as read
// each take one unit. Encoding records may share one subtable and groups may
// claim the whole code space, so without a limit a small table could ask for
// gigabytes.
inline constexpr size_t kReadBudget = 4 * 0x110000;

// Reads the subtable at `offset` of the cmap's bytes into enc: Format, Language
// and the contents. `rawEnd` is where a subtable of an unknown format ends (the
// next subtable or the end of the table). budget is lowered by the work done.
// Mappings come out in ascending code order with no code twice (the first
// occurrence wins). False on a malformed subtable or when the budget runs out.
bool Read(std::span<const uint8_t> table, uint32_t offset, uint32_t rawEnd, TCmapEncoding& enc,
          size_t& budget);

// Serialises the encoding's subtable: in its own format while the contents
// fit, otherwise in the next format that holds them (0 -> 6 for codes up to
// 255, else 4; 6 -> 4; 4 -> 12). Formats 12, 13 and 14 stay as they are and
// subtables kept as read are returned unchanged.
std::vector<uint8_t> Write(const TCmapEncoding& enc);

// The format Write produces for the encoding.
uint16_t WrittenFormat(const TCmapEncoding& enc);

// Per-format readers; r starts at the subtable and may run to the table's end.
bool ReadFormat0(BinaryReader r, TCmapEncoding& enc, size_t& budget);
bool ReadFormat4(BinaryReader r, TCmapEncoding& enc, size_t& budget);
bool ReadFormat6(BinaryReader r, TCmapEncoding& enc, size_t& budget);
bool ReadFormat12Or13(BinaryReader r, TCmapEncoding& enc, size_t& budget);
bool ReadFormat14(BinaryReader r, TCmapEncoding& enc, size_t& budget);

// Per-format writers. Each returns an empty buffer when the mappings do not fit
// the format.
std::vector<uint8_t> WriteFormat0(std::span<const TCmapMapping> mappings, uint32_t language);
std::vector<uint8_t> WriteFormat4(std::span<const TCmapMapping> mappings, uint32_t language);
std::vector<uint8_t> WriteFormat6(std::span<const TCmapMapping> mappings, uint32_t language);
std::vector<uint8_t> WriteFormat12(std::span<const TCmapMapping> mappings, uint32_t language);
std::vector<uint8_t> WriteFormat13(std::span<const TCmapMapping> mappings, uint32_t language);
std::vector<uint8_t> WriteFormat14(std::span<const TUvsSelector> selectors);

// One format 4 segment: mapping positions first..last (0-based, inclusive),
// written with an idDelta (Delta) or through the glyph array.
struct TFormat4Segment {
    uint32_t First = 0;
    uint32_t Last = 0;
    bool Delta = true;

    friend bool operator==(const TFormat4Segment&, const TFormat4Segment&) = default;
};
// Splits mappings (ascending codes, all at most 0xFFFF) into format 4 segments.
std::vector<TFormat4Segment> BuildFormat4Segments(std::span<const TCmapMapping> mappings);

// Sorts mappings by code and drops later duplicates of a code.
void NormaliseMappings(std::vector<TCmapMapping>& mappings);

} // namespace qlr::cmap_subtable
