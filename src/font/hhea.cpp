/*
 * Reads and writes the horizontal header table field by field in file order; the written fields
 * come to 36 bytes. SetHorizontalExtremes stores values computed by its callers only after
 * checking that each fits its 16-bit field.
 */
#include "font/hhea.h"

#include "font/byte_order.h"
#include "font/font_errors.h"

#include <limits>
#include <string>

namespace qlr {

bool TFThhea::LoadFromBuffer(std::span<const uint8_t> data) {
    BinaryReader r(data);
    if (!r.Need(kSize))
        return false;
    Version = r.U32();
    Ascender = r.S16();
    Descender = r.S16();
    LineGap = r.S16();
    AdvanceWidthMax = r.U16();
    MinLeftSideBearing = r.S16();
    MinRightSideBearing = r.S16();
    XMaxExtent = r.S16();
    CaretSlopeRise = r.S16();
    CaretSlopeRun = r.S16();
    Reserved1 = r.S16();
    Reserved2 = r.S16();
    Reserved3 = r.S16();
    Reserved4 = r.S16();
    Reserved5 = r.S16();
    MetricDataFormat = r.S16();
    NumberOfHMetrics = r.U16();
    return r.ok();
}

std::vector<uint8_t> TFThhea::SaveToBuffer() const {
    BinaryWriter w(kSize);
    w.U32(Version);
    w.S16(Ascender);
    w.S16(Descender);
    w.S16(LineGap);
    w.U16(AdvanceWidthMax);
    w.S16(MinLeftSideBearing);
    w.S16(MinRightSideBearing);
    w.S16(XMaxExtent);
    w.S16(CaretSlopeRise);
    w.S16(CaretSlopeRun);
    w.S16(Reserved1);
    w.S16(Reserved2);
    w.S16(Reserved3);
    w.S16(Reserved4);
    w.S16(Reserved5);
    w.S16(MetricDataFormat);
    w.U16(NumberOfHMetrics);
    return w.Take();
}

void TFThhea::SetHorizontalExtremes(uint32_t advanceWidthMax, int32_t minLeftSideBearing,
                                    int32_t minRightSideBearing, int32_t xMaxExtent) {
    // The lambda takes int64 so that the unsigned advance and the signed values all compare
    // without conversion. The message names the field, its value and the allowed range.
    const auto check = [](int64_t v, int64_t lo, int64_t hi, const char* what) {
        if (v < lo || v > hi)
            throw TFontLimitError(std::string("The horizontal header's ") + what + " (" +
                                  std::to_string(v) +
                                  ") is outside the range of a TrueType file (" +
                                  std::to_string(lo) + " to " + std::to_string(hi) + ").");
    };
    constexpr int64_t lo = std::numeric_limits<int16_t>::min();
    constexpr int64_t hi = std::numeric_limits<int16_t>::max();
    // The advance is unsigned 16-bit, 0 to 65535, so 70000 throws. The other three values are
    // signed 16-bit.
    check(advanceWidthMax, 0, 65535, "advanceWidthMax");
    check(minLeftSideBearing, lo, hi, "minLeftSideBearing");
    check(minRightSideBearing, lo, hi, "minRightSideBearing");
    check(xMaxExtent, lo, hi, "xMaxExtent");
    // Assignment happens only after all four checks pass, so a throw leaves the header unchanged.
    AdvanceWidthMax = uint16_t(advanceWidthMax);
    MinLeftSideBearing = int16_t(minLeftSideBearing);
    MinRightSideBearing = int16_t(minRightSideBearing);
    XMaxExtent = int16_t(xMaxExtent);
}

} // namespace qlr
