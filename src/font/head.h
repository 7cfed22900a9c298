#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qlr {

// head flags bit 1: the left side bearing point (every glyph's origin) is at x = 0.
constexpr uint16_t kHeadFlagLsbAtZero = 0x0002;

// The font header table (head), 54 bytes.
class TFThead {
public:
    static constexpr size_t kSize = 54;

    uint32_t Version = 0x00010000;
    uint32_t CheckSumAdjustment = 0;
    uint32_t MagicNumber = 0x5F0F3CF5;
    int16_t XMin = 0, YMin = 0, XMax = 0, YMax = 0;
    int16_t GlyphDataFormat = 0;
    int32_t FontRevision = 0x00010000; // 16.16 fixed point
    uint16_t Flags = 0;
    // Days since 30 December 1899, fractions of a day for the time.
    double CreatedDate = kFileEpochDay;
    double ModifiedDate = kFileEpochDay;
    uint16_t MacStyle = 0;
    uint16_t LowestRecPPEM = 0;
    int16_t FontDirectionHint = 2;
    uint16_t UnitsPerEm = 1000;
    int16_t IndexToLocFormat = 0;

    // 1 January 1904, where the file's second count starts, on the day scale above.
    static constexpr double kFileEpochDay = 1462.0;

    bool LoadFromBuffer(std::span<const uint8_t> data);
    // The table with the flags of clearedFlags cleared in it (the fields keep them).
    std::vector<uint8_t> SaveToBuffer(uint16_t clearedFlags = 0) const;

    void GetBoundingBox(int16_t& xMin, int16_t& yMin, int16_t& xMax, int16_t& yMax) const;
    // Stores the font's box; throws TFontLimitError when a value leaves 16 bits.
    void SetBoundingBox(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax);

private:
    // The dates as read: a date nobody changed is written back bit for bit, so
    // values the day scale cannot carry exactly (before 1904, far future) survive.
    int64_t createdSeconds_ = 0, modifiedSeconds_ = 0;
    double createdAsRead_ = kFileEpochDay, modifiedAsRead_ = kFileEpochDay;
};

// Seconds since 1 January 1904 <-> days since 30 December 1899.
double DateFromFileSeconds(int64_t seconds);
// Rounded to whole seconds; a date before 1904 becomes 0.
int64_t FileSecondsFromDate(double date);

} // namespace qlr
