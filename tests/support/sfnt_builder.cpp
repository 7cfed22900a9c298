/*
 * Builds TrueType font images byte by byte for tests. The Put helpers append big-endian integers,
 * the table builders return each table's bytes, and BuildSfnt lays the tables after a directory it
 * fills with tags, checksums, offsets and lengths. MinimalFontTables combines the builders into a
 * small font of three or four glyphs, and MinimalFont passes that list to BuildSfnt. The record
 * accessors read and patch directory entries of such an image, so tests can alter or inspect it.
 * No builder checks its inputs for range; values are cast to 16 or 32 bits as given.
 */
#include "support/sfnt_builder.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace qlrtest {

// Appends the low 16 bits of v, high byte first; higher bits are dropped, so 0x12345 gives 0x23,
// 0x45.
void PutU16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
}

void PutU32(Bytes& b, uint32_t v) {
    PutU16(b, v >> 16);
    PutU16(b, v & 0xFFFF);
}

namespace {

// Reads four bytes at `at` as a big-endian value; the caller must keep at + 3 inside b.
uint32_t GetU32(const Bytes& b, size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) |
           b[at + 3];
}

void SetU32(Bytes& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v >> 24);
    b[at + 1] = uint8_t(v >> 16);
    b[at + 2] = uint8_t(v >> 8);
    b[at + 3] = uint8_t(v);
}

// Sums the big-endian 32-bit words of the range modulo 2^32; a trailing partial word is not
// counted, which is why BuildSfnt pads each table before calling it.
uint32_t Checksum(const Bytes& b, size_t from, size_t length) {
    uint32_t sum = 0;
    for (size_t i = 0; i + 4 <= length; i += 4)
        sum += GetU32(b, from + i);
    return sum;
}

// Widens each byte of text to one big-endian 16-bit code unit, so 'A' becomes 0x00, 0x41.
void PutUtf16(Bytes& b, const std::string& text) {
    for (char c : text)
        PutU16(b, uint8_t(c));
}

} // namespace

Bytes BuildSfnt(const std::vector<TableSpec>& tables, uint32_t sfntVersion) {
    Bytes out;
    PutU32(out, sfntVersion);
    const uint16_t n = uint16_t(tables.size());
    // power ends as the largest power of two not above the table count and log2 as its exponent:
    // with 10 tables, power 8 and log2 3 give searchRange 128, entrySelector 3 and rangeShift 32;
    // with no tables all three are zero.
    uint16_t power = 1, log2 = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++log2;
    }
    PutU16(out, n);
    PutU16(out, n == 0 ? 0 : power * 16);
    PutU16(out, n == 0 ? 0 : log2);
    PutU16(out, n == 0 ? 0 : (n - power) * 16);
    // Reserves the 12-byte header plus one zeroed 16-byte record per table, so the first table
    // starts at 12 + 16n and each record is filled in as its table is appended.
    out.resize(12 + 16 * size_t(n), 0);
    for (size_t i = 0; i < tables.size(); ++i) {
        const size_t offset = out.size();
        out.insert(out.end(), tables[i].data.begin(), tables[i].data.end());
        // Zero padding puts the next table on a four-byte boundary and lets the checksum cover
        // whole words.
        while (out.size() % 4)
            out.push_back(0);
        const size_t rec = 12 + 16 * i;
        for (size_t k = 0; k < 4; ++k)
            out[rec + k] = k < tables[i].tag.size() ? uint8_t(tables[i].tag[k]) : ' ';
        // The checksum covers the padding, while the length stored below is the unpadded data
        // size.
        SetU32(out, rec + 4, Checksum(out, offset, out.size() - offset));
        SetU32(out, rec + 8, uint32_t(offset));
        SetU32(out, rec + 12, uint32_t(tables[i].data.size()));
    }
    return out;
}

// Record fields sit at 12 + 16 * index: tag, checksum, offset at +8, length at +12. Only offset
// and length change here, so the stored checksum stays as it was.
void SetRecord(Bytes& image, size_t index, uint32_t offset, uint32_t length) {
    SetU32(image, 12 + 16 * index + 8, offset);
    SetU32(image, 12 + 16 * index + 12, length);
}

uint32_t RecordOffset(const Bytes& image, size_t index) {
    return GetU32(image, 12 + 16 * index + 8);
}

uint32_t RecordLength(const Bytes& image, size_t index) {
    return GetU32(image, 12 + 16 * index + 12);
}

// Returns the four raw tag bytes of the record.
std::string RecordTag(const Bytes& image, size_t index) {
    const size_t at = 12 + 16 * index;
    return std::string(image.begin() + ptrdiff_t(at), image.begin() + ptrdiff_t(at + 4));
}

// Reads numTables from bytes 4 and 5 and scans records in directory order, so with duplicate tags
// the first wins. The image must hold the header and every record; only the table range is
// checked, and a range past the end gives empty bytes.
Bytes TableBytes(const Bytes& image, const std::string& tag) {
    const size_t n = (size_t(image[4]) << 8) | image[5];
    for (size_t i = 0; i < n; ++i) {
        if (RecordTag(image, i) != tag)
            continue;
        const size_t offset = RecordOffset(image, i), length = RecordLength(image, i);
        if (offset + length > image.size())
            return {};
        return Bytes(image.begin() + ptrdiff_t(offset), image.begin() + ptrdiff_t(offset + length));
    }
    return {};
}

// Writes the fields in head order; checkSumAdjustment is written as given, not computed, and each
// 64-bit date is split into its high and low 32-bit words.
Bytes HeadTable(const HeadFields& f) {
    Bytes b;
    PutU32(b, 0x00010000);
    PutU32(b, 0x00018000); // fontRevision 1.5
    PutU32(b, f.checkSumAdjustment);
    PutU32(b, 0x5F0F3CF5);
    PutU16(b, 0x000B); // flags
    PutU16(b, f.unitsPerEm);
    PutU32(b, uint32_t(f.created >> 32));
    PutU32(b, uint32_t(f.created));
    PutU32(b, uint32_t(f.modified >> 32));
    PutU32(b, uint32_t(f.modified));
    PutU16(b, uint16_t(f.xMin));
    PutU16(b, uint16_t(f.yMin));
    PutU16(b, uint16_t(f.xMax));
    PutU16(b, uint16_t(f.yMax));
    PutU16(b, 0); // macStyle
    PutU16(b, 8); // lowestRecPPEM
    PutU16(b, 2); // fontDirectionHint
    PutU16(b, uint16_t(f.indexToLocFormat));
    PutU16(b, 0); // glyphDataFormat
    return b;
}

// Ascender and descender are cast to 16 bits, so negative values keep their two's-complement bits;
// numberOfHMetrics is the last field.
Bytes HheaTable(uint16_t numberOfHMetrics, int16_t ascender, int16_t descender) {
    Bytes b;
    PutU32(b, 0x00010000);
    PutU16(b, uint16_t(ascender));
    PutU16(b, uint16_t(descender));
    PutU16(b, 0);      // lineGap
    PutU16(b, 1);      // advanceWidthMax (recomputed)
    PutU16(b, 0x7FFF); // minLeftSideBearing (recomputed)
    PutU16(b, 0x7FFF); // minRightSideBearing (recomputed)
    PutU16(b, 0x8000); // xMaxExtent (recomputed)
    PutU16(b, 1);      // caretSlopeRise
    PutU16(b, 0);      // caretSlopeRun
    for (int i = 0; i < 5; ++i)
        PutU16(b, 0); // caretOffset and reserved
    PutU16(b, 0);     // metricDataFormat
    PutU16(b, numberOfHMetrics);
    return b;
}

// numGlyphs followed by thirteen fixed 16-bit fields, 32 bytes in all.
Bytes MaxpTable(uint16_t numGlyphs) {
    Bytes b;
    PutU32(b, 0x00010000);
    PutU16(b, numGlyphs);
    for (uint16_t v : {0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0})
        PutU16(b, v);
    return b;
}

// Entries below numberOfHMetrics get advance then side bearing, later ones only the side bearing:
// 3 metrics with numberOfHMetrics 2 give 4 + 4 + 2 = 10 bytes.
Bytes HmtxTable(const std::vector<std::pair<uint16_t, int16_t>>& metrics,
                uint16_t numberOfHMetrics) {
    Bytes b;
    for (size_t i = 0; i < metrics.size(); ++i) {
        if (i < numberOfHMetrics)
            PutU16(b, metrics[i].first);
        PutU16(b, uint16_t(metrics[i].second));
    }
    return b;
}

Bytes SimpleGlyph(const std::vector<std::vector<TestPoint>>& contours) {
    // The box starts inverted and grows to the extremes of the points of all contours together.
    int16_t xMin = 0x7FFF, yMin = 0x7FFF, xMax = -0x8000, yMax = -0x8000;
    for (const auto& c : contours)
        for (const TestPoint& p : c) {
            xMin = std::min(xMin, p.x);
            yMin = std::min(yMin, p.y);
            xMax = std::max(xMax, p.x);
            yMax = std::max(yMax, p.y);
        }
    Bytes b;
    PutU16(b, uint16_t(contours.size()));
    PutU16(b, uint16_t(xMin));
    PutU16(b, uint16_t(yMin));
    PutU16(b, uint16_t(xMax));
    PutU16(b, uint16_t(yMax));
    // endPtsOfContours holds the running index of each contour's last point: contours of 4 and 5
    // points give 3 and 8.
    size_t end = 0;
    for (const auto& c : contours) {
        end += c.size();
        PutU16(b, uint16_t(end - 1));
    }
    PutU16(b, 0); // no instructions
    // Flag 1 marks on-curve and 0 off-curve; with no short-vector or same bits set, every x and y
    // delta is read as a signed 16-bit word.
    for (const auto& c : contours)
        for (const TestPoint& p : c)
            b.push_back(p.on ? 1 : 0); // both deltas as words
    // Deltas run across contour boundaries: each x is relative to the previous point's x, the
    // first to 0, so x 50, 50, 450 gives 50, 0, 400.
    int16_t last = 0;
    for (const auto& c : contours)
        for (const TestPoint& p : c) {
            PutU16(b, uint16_t(int16_t(p.x - last)));
            last = p.x;
        }
    // y deltas restart from 0 and follow the same rule.
    last = 0;
    for (const auto& c : contours)
        for (const TestPoint& p : c) {
            PutU16(b, uint16_t(int16_t(p.y - last)));
            last = p.y;
        }
    return b;
}

Bytes CompositeGlyph(const std::vector<TestComponent>& components, int16_t xMin, int16_t yMin,
                     int16_t xMax, int16_t yMax) {
    Bytes b;
    // A contour count of -1 (0xFFFF) marks a composite; the box is written as passed.
    PutU16(b, 0xFFFF);
    PutU16(b, uint16_t(xMin));
    PutU16(b, uint16_t(yMin));
    PutU16(b, uint16_t(xMax));
    PutU16(b, uint16_t(yMax));
    for (size_t i = 0; i < components.size(); ++i) {
        const TestComponent& c = components[i];
        // 0x0020 goes on every component but the last to say another follows, 0x0008 adds one
        // scale for both axes, and 0x0200 asks for this component's metrics.
        uint16_t flags = 0x0001 | 0x0002 | 0x0004; // word args, offsets, round to grid
        if (i + 1 < components.size())
            flags |= 0x0020;
        if (c.scale != 1.0)
            flags |= 0x0008;
        if (c.useMyMetrics)
            flags |= 0x0200;
        PutU16(b, flags);
        PutU16(b, c.glyph);
        PutU16(b, uint16_t(c.dx));
        PutU16(b, uint16_t(c.dy));
        // The scale is written as 2.14 fixed point: 0.5 becomes 8192.
        if (c.scale != 1.0)
            PutU16(b, uint16_t(int16_t(std::lround(c.scale * 16384))));
    }
    return b;
}

// Each record's start offset goes to loca before the record is appended, and one final offset
// marks the end of the last, so loca has glyphs + 1 entries and an empty record gives two equal
// entries.
void GlyfAndLoca(const std::vector<Bytes>& glyphs, bool longLoca, Bytes& glyf, Bytes& loca) {
    glyf.clear();
    loca.clear();
    const auto putOffset = [&](size_t offset) {
        if (longLoca)
            PutU32(loca, uint32_t(offset));
        else
            PutU16(loca, uint32_t(offset / 2));
    };
    for (const Bytes& g : glyphs) {
        putOffset(glyf.size());
        glyf.insert(glyf.end(), g.begin(), g.end());
        // Short loca stores offset / 2, so each record is padded to an even size: a 13-byte record
        // becomes 14 bytes and the next entry is 7.
        if (glyf.size() % 2)
            glyf.push_back(0);
    }
    putOffset(glyf.size());
}

// Version 4 layout with fixed values except for the first and last character codes.
Bytes OS2Table(uint16_t firstChar, uint16_t lastChar) {
    Bytes b;
    PutU16(b, 4);   // version
    PutU16(b, 500); // xAvgCharWidth
    PutU16(b, 400); // usWeightClass
    PutU16(b, 5);   // usWidthClass
    PutU16(b, 0);   // fsType
    for (uint16_t v : {650, 600, 0, 75, 650, 600, 0, 350, 50, 250})
        PutU16(b, v); // sub- and superscript, strikeout
    PutU16(b, 0);     // sFamilyClass
    for (int i = 0; i < 10; ++i)
        b.push_back(0); // panose
    PutU32(b, 1);       // ulUnicodeRange1: Basic Latin
    PutU32(b, 0);
    PutU32(b, 0);
    PutU32(b, 0);
    // The vendor ID is four ASCII bytes copied as they are.
    for (char c : std::string("QLRT"))
        b.push_back(uint8_t(c));
    PutU16(b, 0x0040); // fsSelection: regular
    PutU16(b, firstChar);
    PutU16(b, lastChar);
    PutU16(b, 800);            // sTypoAscender
    PutU16(b, uint16_t(-200)); // sTypoDescender
    PutU16(b, 0);              // sTypoLineGap
    PutU16(b, 800);            // usWinAscent
    PutU16(b, 200);            // usWinDescent
    PutU32(b, 1);              // ulCodePageRange1: Latin 1
    PutU32(b, 0);
    PutU16(b, 500); // sxHeight
    PutU16(b, 700); // sCapHeight
    PutU16(b, 0);   // usDefaultChar
    PutU16(b, 32);  // usBreakChar
    PutU16(b, 1);   // usMaxContext
    return b;
}

// Five name records share one platform, encoding and language and point into a string area placed
// after the records.
Bytes NameTable(const std::string& family) {
    const std::vector<std::pair<uint16_t, std::string>> names = {
        {1, family}, {2, "Regular"}, {3, family + " Regular"}, {4, family}, {6, family}};
    Bytes strings;
    Bytes b;
    PutU16(b, 0);
    PutU16(b, uint16_t(names.size()));
    // The string area starts after the 6-byte header and 12 bytes per record: 66 for five records.
    PutU16(b, uint16_t(6 + 12 * names.size()));
    for (const auto& [id, text] : names) {
        PutU16(b, 3);
        PutU16(b, 1);
        PutU16(b, 0x409);
        PutU16(b, id);
        // Lengths are in bytes, two per character, and each offset is relative to the string area.
        PutU16(b, uint16_t(text.size() * 2));
        PutU16(b, uint16_t(strings.size()));
        PutUtf16(strings, text);
    }
    b.insert(b.end(), strings.begin(), strings.end());
    return b;
}

// Version 3 post table: header fields only, no glyph names, 32 bytes.
Bytes PostTable3() {
    Bytes b;
    PutU32(b, 0x00030000);
    PutU32(b, 0);              // italicAngle
    PutU16(b, uint16_t(-100)); // underlinePosition
    PutU16(b, 50);             // underlineThickness
    for (int i = 0; i < 5; ++i)
        PutU32(b, 0); // isFixedPitch, memory hints
    return b;
}

Bytes CmapTable(const std::vector<std::pair<uint16_t, uint16_t>>& codeToGlyph) {
    auto pairs = codeToGlyph;
    std::sort(pairs.begin(), pairs.end());
    // Each pair becomes its own one-code segment, sorted by code, plus the closing 0xFFFF segment
    // format 4 requires, so segments = pairs + 1.
    const size_t segments = pairs.size() + 1;
    Bytes sub;
    PutU16(sub, 4);
    // Subtable length: 16 bytes of header and pad plus 8 per segment across the four arrays.
    PutU16(sub, uint16_t(16 + 8 * segments));
    PutU16(sub, 0);
    PutU16(sub, uint16_t(segments * 2));
    // With 3 segments power is 2, giving searchRange 4, entrySelector 1 and rangeShift 6 - 4 = 2.
    uint16_t power = 1, log2 = 0;
    while (power * 2 <= segments) {
        power *= 2;
        ++log2;
    }
    PutU16(sub, power * 2);
    PutU16(sub, log2);
    PutU16(sub, uint16_t(segments * 2 - power * 2));
    for (const auto& [code, glyph] : pairs)
        PutU16(sub, code); // endCode
    PutU16(sub, 0xFFFF);
    PutU16(sub, 0); // reservedPad
    for (const auto& [code, glyph] : pairs)
        PutU16(sub, code); // startCode
    PutU16(sub, 0xFFFF);
    // idDelta is glyph - code modulo 65536: code 0x41 to glyph 1 stores 0xFFC0, and 0x41 + 0xFFC0
    // wraps back to 1.
    for (const auto& [code, glyph] : pairs)
        PutU16(sub, uint16_t(glyph - code)); // idDelta
    // Delta 1 maps the closing code 0xFFFF to glyph 0.
    PutU16(sub, 1);
    for (size_t i = 0; i < segments; ++i)
        PutU16(sub, 0); // idRangeOffset
    // Table header with one encoding record for (3, 1) whose subtable starts at offset 12, right
    // after that record.
    Bytes b;
    PutU16(b, 0);
    PutU16(b, 1);
    PutU16(b, 3);
    PutU16(b, 1);
    PutU32(b, 12);
    b.insert(b.end(), sub.begin(), sub.end());
    return b;
}

std::vector<TableSpec> MinimalFontTables(const MinimalFontOptions& o) {
    // Glyph 0 is a box, glyph 1 a five-point contour with an off-curve apex, glyph 2 empty and
    // mapped from the space; glyph 3, when asked for, is glyph 1 shifted right by 100.
    std::vector<Bytes> glyphs = {
        SimpleGlyph({{{50, 0}, {50, 700}, {450, 700}, {450, 0}}}),
        SimpleGlyph({{{100, 0}, {100, 600}, {300, 700, false}, {500, 600}, {500, 0}}}),
        Bytes{},
    };
    std::vector<std::pair<uint16_t, int16_t>> metrics = {{500, 50}, {600, 100}, {250, 0}};
    std::vector<std::pair<uint16_t, uint16_t>> cmap = {{0x20, 2}, {0x41, 1}};
    if (o.withComposite) {
        // Glyph 1 spans x 100..500, so shifted by 100 the composite's box is 200..600 by 0..700.
        glyphs.push_back(CompositeGlyph({{1, 100, 0, 1.0, o.useMyMetrics}}, 200, 0, 600, 700));
        metrics.push_back({700, 200}); // the use-my-metrics flag asks for 600
        cmap.push_back({0x42, 3});
    }
    Bytes glyf, loca;
    GlyfAndLoca(glyphs, o.longLoca, glyf, loca);
    // head's box covers every glyph: xMin 50 from glyph 0, xMax 500 from glyph 1 or 600 from the
    // composite, yMax 700.
    HeadFields head;
    head.indexToLocFormat = o.longLoca ? 1 : 0;
    head.xMin = 50;
    head.xMax = o.withComposite ? 600 : 500;
    head.yMax = 700;
    head.created = 3'600'000'000ull;
    head.modified = 3'700'000'000ull;
    // n is also passed as numberOfHMetrics, so every glyph gets a full advance and side bearing.
    const uint16_t n = uint16_t(glyphs.size());
    // The tags are in ascending byte order (uppercase before lowercase), so the directory is
    // sorted; extra tables go after them and may break that order.
    std::vector<TableSpec> tables = {
        {"OS/2", OS2Table(0x20, o.withComposite ? 0x42 : 0x41)},
        {"cmap", CmapTable(cmap)},
        {"glyf", glyf},
        {"head", HeadTable(head)},
        {"hhea", HheaTable(n)},
        {"hmtx", HmtxTable(metrics, n)},
        {"loca", loca},
        {"maxp", MaxpTable(n)},
        {"name", NameTable()},
        {"post", PostTable3()},
    };
    tables.insert(tables.end(), o.extraTables.begin(), o.extraTables.end());
    return tables;
}

Bytes MinimalFont(const MinimalFontOptions& options) {
    return BuildSfnt(MinimalFontTables(options));
}

// Truncates any existing file; false when the file could not be opened or the write failed.
bool WriteFile(const std::string& path, const Bytes& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    return bool(out);
}

// Empty when the file cannot be opened.
Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace qlrtest
