#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qlrtest {

using Bytes = std::vector<uint8_t>;

// One table of a hand-made font.
struct TableSpec {
    std::string tag; // four characters
    Bytes data;
};

// A font image with the tables in the given order, directory records in the
// same order (not sorted, so tests can build any directory), each table padded
// to four bytes, checksums filled in.
Bytes BuildSfnt(const std::vector<TableSpec>& tables, uint32_t sfntVersion = 0x00010000);

// Directory record i of an image (0-based): set or read its fields.
void SetRecord(Bytes& image, size_t index, uint32_t offset, uint32_t length);
uint32_t RecordOffset(const Bytes& image, size_t index);
uint32_t RecordLength(const Bytes& image, size_t index);
std::string RecordTag(const Bytes& image, size_t index);
// The bytes of the first table with the tag (empty when there is none).
Bytes TableBytes(const Bytes& image, const std::string& tag);

// Big-endian appenders for building tables by hand.
void PutU16(Bytes& b, uint32_t v);
void PutU32(Bytes& b, uint32_t v);

// Table builders with the fields tests care about; everything else plausible.
struct HeadFields {
    uint16_t unitsPerEm = 1000;
    int16_t indexToLocFormat = 0;
    int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    uint32_t checkSumAdjustment = 0x12345678;
    uint64_t created = 0, modified = 0; // seconds since 1904
};
Bytes HeadTable(const HeadFields& f = {});
Bytes HheaTable(uint16_t numberOfHMetrics, int16_t ascender = 800, int16_t descender = -200);
Bytes MaxpTable(uint16_t numGlyphs);
// numberOfHMetrics pairs from metrics, then the side bearings of the rest.
Bytes HmtxTable(const std::vector<std::pair<uint16_t, int16_t>>& metrics,
                uint16_t numberOfHMetrics);

// A glyph record: contours of (x, y, onCurve) points.
struct TestPoint {
    int16_t x, y;
    bool on = true;
};
Bytes SimpleGlyph(const std::vector<std::vector<TestPoint>>& contours);
struct TestComponent {
    uint16_t glyph;
    int16_t dx = 0, dy = 0;
    double scale = 1.0; // one scale for both axes
    bool useMyMetrics = false;
};
// The box is given: it depends on the component glyphs.
Bytes CompositeGlyph(const std::vector<TestComponent>& components, int16_t xMin, int16_t yMin,
                     int16_t xMax, int16_t yMax);
// glyf and loca for the given records (empty record = empty glyph).
void GlyfAndLoca(const std::vector<Bytes>& glyphs, bool longLoca, Bytes& glyf, Bytes& loca);

Bytes OS2Table(uint16_t firstChar = 0x20, uint16_t lastChar = 0x41);
Bytes NameTable(const std::string& family = "Test");
Bytes PostTable3();
// Format 4 subtable of (3, 1) mapping each code to the glyph at the same position.
Bytes CmapTable(const std::vector<std::pair<uint16_t, uint16_t>>& codeToGlyph);

// A small complete font: .notdef box, a box glyph, an empty glyph, and a
// composite of the box moved right (use-my-metrics when asked). All required
// tables, valid for the sanitizer and fontTools.
struct MinimalFontOptions {
    bool longLoca = false;
    bool withComposite = true;
    bool useMyMetrics = true;
    std::vector<TableSpec> extraTables; // appended as they are
};
std::vector<TableSpec> MinimalFontTables(const MinimalFontOptions& options = {});
Bytes MinimalFont(const MinimalFontOptions& options = {});

// Writes bytes to a file; true on success.
bool WriteFile(const std::string& path, const Bytes& data);
Bytes ReadFile(const std::string& path);

} // namespace qlrtest
