/*
 * Reads and writes the 54-byte head table and converts its dates between the file's second count
 * and the day scale kept in the date fields. LoadFromBuffer remembers both the seconds it read and
 * the dates it derived from them. SaveToBuffer writes the remembered seconds for any date still
 * equal to its derived value, so unchanged dates come back exactly. Bounding-box values outside 16
 * bits are rejected by throwing.
 */
#include "font/head.h"

#include "font/byte_order.h"
#include "font/font_errors.h"

#include <cmath>
#include <limits>

namespace qlr {

namespace {

constexpr double kSecondsPerDay = 86400.0;

int16_t CheckedInt16(int32_t v, const char* what) {
    // The range is checked before the narrowing cast, so a value such as 40000 throws instead of
    // being narrowed.
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
        throw TFontLimitError(std::string("The font's ") + what + " (" + std::to_string(v) +
                              ") is outside the range of a TrueType file (-32768 to 32767).");
    return int16_t(v);
}

} // namespace

double DateFromFileSeconds(int64_t seconds) {
    // One day is 86400 seconds: 86400 seconds give 1462 + 1 = 1463, the day after the file's
    // epoch.
    return TFThead::kFileEpochDay + double(seconds) / kSecondsPerDay;
}

int64_t FileSecondsFromDate(double date) {
    const double seconds = std::nearbyint((date - TFThead::kFileEpochDay) * kSecondsPerDay);
    // Zero, negative results (dates before the epoch) and NaN all fail this test and give 0.
    if (!(seconds > 0))
        return 0; // also NaN
    // 9.2e18 lies just below the int64 maximum, so larger values are clamped instead of cast out
    // of range.
    if (seconds >= 9.2e18)
        return std::numeric_limits<int64_t>::max();
    return int64_t(seconds);
}

bool TFThead::LoadFromBuffer(std::span<const uint8_t> data) {
    BinaryReader r(data);
    // Fails before reading any field when fewer than kSize bytes are given.
    if (!r.Need(kSize))
        return false;
    Version = r.U32();
    FontRevision = r.S32();
    CheckSumAdjustment = r.U32();
    MagicNumber = r.U32();
    Flags = r.U16();
    UnitsPerEm = r.U16();
    createdSeconds_ = int64_t((uint64_t(r.U32()) << 32) | r.U32());
    modifiedSeconds_ = int64_t((uint64_t(r.U32()) << 32) | r.U32());
    CreatedDate = createdAsRead_ = DateFromFileSeconds(createdSeconds_);
    ModifiedDate = modifiedAsRead_ = DateFromFileSeconds(modifiedSeconds_);
    XMin = r.S16();
    YMin = r.S16();
    XMax = r.S16();
    YMax = r.S16();
    MacStyle = r.U16();
    LowestRecPPEM = r.U16();
    FontDirectionHint = r.S16();
    IndexToLocFormat = r.S16();
    GlyphDataFormat = r.S16();
    return r.ok();
}

std::vector<uint8_t> TFThead::SaveToBuffer(uint16_t clearedFlags) const {
    const auto seconds = [](double date, double asRead, int64_t readSeconds) {
        // An unchanged date writes back the exact seconds that were read, which avoids a round
        // trip through the day scale.
        return date == asRead ? readSeconds : FileSecondsFromDate(date);
    };
    const uint64_t created = uint64_t(seconds(CreatedDate, createdAsRead_, createdSeconds_));
    const uint64_t modified = uint64_t(seconds(ModifiedDate, modifiedAsRead_, modifiedSeconds_));
    BinaryWriter w(kSize);
    w.U32(Version);
    w.S32(FontRevision);
    w.U32(CheckSumAdjustment);
    w.U32(MagicNumber);
    w.U16(uint16_t(Flags & ~clearedFlags));
    w.U16(UnitsPerEm);
    w.U32(uint32_t(created >> 32));
    w.U32(uint32_t(created));
    w.U32(uint32_t(modified >> 32));
    w.U32(uint32_t(modified));
    w.S16(XMin);
    w.S16(YMin);
    w.S16(XMax);
    w.S16(YMax);
    w.U16(MacStyle);
    w.U16(LowestRecPPEM);
    w.S16(FontDirectionHint);
    w.S16(IndexToLocFormat);
    w.S16(GlyphDataFormat);
    return w.Take();
}

void TFThead::GetBoundingBox(int16_t& xMin, int16_t& yMin, int16_t& xMax, int16_t& yMax) const {
    xMin = XMin;
    yMin = YMin;
    xMax = XMax;
    yMax = YMax;
}

void TFThead::SetBoundingBox(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax) {
    // All four values are checked before any is stored, so a throw leaves the box as it was.
    const int16_t x0 = CheckedInt16(xMin, "xMin"), y0 = CheckedInt16(yMin, "yMin");
    const int16_t x1 = CheckedInt16(xMax, "xMax"), y1 = CheckedInt16(yMax, "yMax");
    XMin = x0;
    YMin = y0;
    XMax = x1;
    YMax = y1;
}

} // namespace qlr
