/*
 * Converts single glyph records between the glyf byte format and TGlyphEntry data.
 * TGlyphDecoder::Decode reads the contour count and box, then either parses a composite's
 * component list or passes the rest to DecodeSimple. DecodeSimple reads end points, instructions,
 * run-length-coded flags and the x and y delta arrays. When a TDecodeBudget is given, each
 * allocation is charged to it before it is made. TGlyphEncoder checks a glyph, works out flags and
 * deltas in member scratch vectors reused across calls, then writes the record into the caller's
 * buffer and pads it to even length.
 */
#include "font/glyf_codec.h"

#include "font/byte_order.h"
#include "font/decode_budget.h"

#include <algorithm>
#include <cmath>

namespace qlr {

namespace {

// Flag bits of a simple glyph's points.
constexpr uint8_t kOnCurve = 0x01;
// With the short bit set, the matching same-or-positive bit gives the sign of a one-byte delta;
// without it, that bit means the coordinate repeats the previous one.
constexpr uint8_t kXShort = 0x02;
constexpr uint8_t kYShort = 0x04;
constexpr uint8_t kRepeat = 0x08;
constexpr uint8_t kXSameOrPositive = 0x10;
constexpr uint8_t kYSameOrPositive = 0x20;
// This bit is only read from and written to the first point's flag.
constexpr uint8_t kOverlapSimple = 0x40;

constexpr size_t kGlyphBoxHeaderSize = 10; // numberOfContours and the box

// Bytes of x (or y) data a flag asks for.
inline size_t XDataSize(uint8_t f) {
    // One byte for a short delta, none for a repeated coordinate, otherwise a signed 16-bit word.
    // The decoder sums these sizes to bound the x and y data before reading it.
    return (f & kXShort) ? 1 : (f & kXSameOrPositive) ? 0 : 2;
}
inline size_t YDataSize(uint8_t f) {
    return (f & kYShort) ? 1 : (f & kYSameOrPositive) ? 0 : 2;
}

// Rounds half to even; false when the result does not fit int16 (also for NaN).
bool RoundToInt16(double v, int16_t& out) {
    const double r = std::nearbyint(v);
    // Written as a negated range test so that NaN, for which every comparison is false, is also
    // refused; 32767.5 rounds to 32768 and fails.
    if (!(r >= -32768.0 && r <= 32767.0))
        return false;
    out = int16_t(r);
    return true;
}

bool RoundBox(double xMin, double yMin, double xMax, double yMax, int16_t box[4]) {
    // Stops at the first value that does not fit, leaving the later entries of box unset.
    return RoundToInt16(xMin, box[0]) && RoundToInt16(yMin, box[1]) && RoundToInt16(xMax, box[2]) &&
           RoundToInt16(yMax, box[3]);
}

uint8_t* PutU16(uint8_t* p, uint16_t v) {
    WriteU16(p, v);
    return p + 2;
}

uint8_t* PutBox(uint8_t* p, int16_t contours, const int16_t box[4]) {
    p = PutU16(p, uint16_t(contours));
    for (int i = 0; i < 4; ++i)
        p = PutU16(p, uint16_t(box[i]));
    return p;
}

// The delta of one coordinate: its flag bits and the bytes it adds to the data.
inline uint8_t DeltaFlags(int32_t d, uint8_t shortBit, uint8_t sameOrPositiveBit, size_t& bytes) {
    // A zero delta costs no data and sets only the same bit, so the decoder repeats the previous
    // coordinate.
    if (d == 0)
        return sameOrPositiveBit;
    // A delta of size 255 or less takes one byte, with its sign in the same-or-positive bit. For
    // example, -3 gives the short bit and the byte 3, +3 gives both bits, and 300 takes two bytes
    // and no bits.
    if (d >= -255 && d <= 255) {
        bytes += 1;
        return uint8_t(shortBit | (d > 0 ? sameOrPositiveBit : 0));
    }
    bytes += 2;
    return 0;
}

inline uint8_t* PutDelta(uint8_t* p, int16_t d, uint8_t flag, uint8_t shortBit,
                         uint8_t sameOrPositiveBit) {
    // The short bit is tested first, because a positive short delta also carries the
    // same-or-positive bit, which on its own would mean no data.
    if (flag & shortBit) {
        *p++ = uint8_t(d < 0 ? -d : d);
        return p;
    }
    if (flag & sameOrPositiveBit)
        return p;
    return PutU16(p, uint16_t(d));
}

} // namespace

double FromF2Dot14(int16_t value) {
    // In 2.14 fixed point, 16384 is 1.0, so 0x4000 gives 1.0 and -8192 gives -0.5.
    return value / 16384.0;
}

int16_t ToF2Dot14(double value) {
    // Rounds to the nearest 1/16384. An input of 2.0 would give 32768 and is clamped to 32767,
    // just under 2; NaN becomes 0.
    const double r = std::nearbyint(value * 16384.0);
    if (std::isnan(r))
        return 0;
    return int16_t(std::clamp(r, -32768.0, 32767.0));
}

// ---------------------------------------------------------------------------
// Decoding

bool TGlyphDecoder::Charge(uint64_t bytes) {
    // Without a budget everything is allowed. A refusal sets overBudget_ so the caller can report
    // a memory limit rather than a malformed record.
    if (!budget_ || budget_->Charge(bytes))
        return true;
    overBudget_ = true;
    return false;
}

bool TGlyphDecoder::Decode(std::span<const uint8_t> record, TGlyphEntry& out) {
    BinaryReader rd(record);
    const int16_t contours = rd.S16();
    int16_t box[4];
    for (int16_t& v : box)
        v = rd.S16();
    // A failed read means the record is shorter than its 10-byte header; contour counts below -1
    // are refused.
    if (rd.failed() || contours < -1)
        return false;
    out.Selected = false;
    if (contours == -1) {
        // The composite is charged with the whole record size, which bounds the components the
        // record can produce.
        if (!Charge(sizeof(TGlyphCompositeData) + record.size()))
            return false;
        out.GlyphType = kGlyphComposite;
        out.Simple.reset();
        auto composite = std::make_unique<TGlyphCompositeData>();
        composite->XMin = box[0];
        composite->YMin = box[1];
        composite->XMax = box[2];
        composite->YMax = box[3];
        uint16_t flags = 0;
        // Components are read until one lacks the more-components bit. After the loop, flags holds
        // the last component's flags, which carry the instructions bit.
        do {
            flags = rd.U16();
            TComponent c;
            c.GlyphIndex = rd.U16();
            const bool words = flags & component_flags::kArg1And2AreWords;
            // Both arguments are bytes, or both are words, as the words flag says.
            const uint16_t arg1 = words ? rd.U16() : rd.U8();
            const uint16_t arg2 = words ? rd.U16() : rd.U8();
            c.ArgsAreXYValues = flags & component_flags::kArgsAreXYValues;
            if (c.ArgsAreXYValues) {
                // Offsets are signed; point numbers are not.
                c.XOffset = words ? int16_t(arg1) : int16_t(int8_t(uint8_t(arg1)));
                c.YOffset = words ? int16_t(arg2) : int16_t(int8_t(uint8_t(arg2)));
            } else {
                c.ParentPoint = arg1;
                c.ChildPoint = arg2;
            }
            // Only one scale form is read: the first in this order whose bit is set. With none
            // set, the component keeps its default scales.
            if (flags & component_flags::kWeHaveAScale) {
                c.XScale = c.YScale = FromF2Dot14(rd.S16());
            } else if (flags & component_flags::kXAndYScale) {
                c.XScale = FromF2Dot14(rd.S16());
                c.YScale = FromF2Dot14(rd.S16());
            } else if (flags & component_flags::kTwoByTwo) {
                c.XScale = FromF2Dot14(rd.S16());
                c.Scale01 = FromF2Dot14(rd.S16());
                c.Scale10 = FromF2Dot14(rd.S16());
                c.YScale = FromF2Dot14(rd.S16());
                c.TwoByTwo = true;
            }
            c.RoundXYToGrid = flags & component_flags::kRoundXYToGrid;
            c.Flag0010 = flags & component_flags::kReserved0010;
            c.UseMyMetrics = flags & component_flags::kUseMyMetrics;
            c.OverlapCompound = flags & component_flags::kOverlapCompound;
            c.ScaledComponentOffset = flags & component_flags::kScaledComponentOffset;
            c.UnscaledComponentOffset = flags & component_flags::kUnscaledComponentOffset;
            // The reader's failure state is checked once per component, after all of its fields
            // have been read.
            if (rd.failed() || !Charge(sizeof(TComponent)))
                return false;
            composite->Components.push_back(c);
        } while (flags & component_flags::kMoreComponents);
        if (flags & component_flags::kWeHaveInstructions) {
            const uint16_t length = rd.U16();
            const auto bytes = rd.View(length);
            if (rd.failed())
                return false;
            composite->Instructions.assign(bytes.begin(), bytes.end());
        }
        out.Composite = std::move(composite);
        return true;
    }
    out.GlyphType = kGlyphSimple;
    out.Composite.reset();
    if (!Charge(sizeof(TGlyphSimpleData)))
        return false;
    auto simple = std::make_unique<TGlyphSimpleData>();
    simple->XMin = box[0];
    simple->YMin = box[1];
    simple->XMax = box[2];
    simple->YMax = box[3];
    // rd.pos() is just past the 10-byte header, where the end-point array starts.
    if (!DecodeSimple(record, rd.pos(), contours, *simple))
        return false;
    out.Simple = std::move(simple);
    return true;
}

bool TGlyphDecoder::DecodeSimple(std::span<const uint8_t> record, size_t pos, int16_t contours,
                                 TGlyphSimpleData& g) {
    BinaryReader rd(record);
    rd.Seek(pos);
    const size_t contourCount = size_t(contours);
    // A contour count larger than the record allows fails here, before anything is resized.
    const auto ends = rd.View(2 * contourCount);
    if (rd.failed())
        return false;
    g.EndPoints.resize(contourCount);
    int32_t previous = -1;
    for (size_t i = 0; i < contourCount; ++i) {
        const uint16_t end = ReadU16(&ends[2 * i]);
        // End points must strictly increase: {3, 7} is accepted and gives 8 points, while {3, 3}
        // is refused. previous starts at -1, so the first end point may be 0.
        if (int32_t(end) <= previous)
            return false;
        g.EndPoints[i] = end;
        previous = end;
    }
    // With zero contours, previous stays -1 and n is 0.
    const size_t n = size_t(previous + 1);
    // A few bytes of flags can announce 65535 points: they are paid for first.
    if (!Charge(2 * contourCount + n * sizeof(TGlyphPoint) + record.size()))
        return false;
    // A glyph without contours may end right after its box.
    if (contourCount == 0 && rd.remaining() == 0)
        return true;
    const uint16_t instructionLength = rd.U16();
    const auto instructions = rd.View(instructionLength);
    if (rd.failed())
        return false;
    // n can be 0 here only for a glyph without contours whose record still carries an instruction
    // length.
    g.Instructions.assign(instructions.begin(), instructions.end());
    if (n == 0)
        return true;

    // Flags, run-length encoded; the sizes of the x and y data follow from them.
    const std::span<const uint8_t> rest = record.subspan(rd.pos());
    // flags_ is a member, so its storage is reused from glyph to glyph.
    flags_.resize(n);
    size_t k = 0, xBytes = 0, yBytes = 0;
    for (size_t i = 0; i < n;) {
        if (k >= rest.size())
            return false;
        const uint8_t f = rest[k++];
        size_t count = 1;
        // A repeat flag is followed by a count of extra copies, so flag 0x09 followed by 3 covers
        // 4 points. A run that would pass the last point is refused.
        if (f & kRepeat) {
            if (k >= rest.size())
                return false;
            count += rest[k++];
            if (count > n - i)
                return false;
        }
        std::fill_n(flags_.begin() + i, count, f);
        xBytes += count * XDataSize(f);
        yBytes += count * YDataSize(f);
        i += count;
    }
    // Skips the flag bytes already consumed from rest. Both delta arrays are then taken as views
    // sized from the flags, so a truncated record fails before any coordinate is read.
    rd.Skip(k);
    const auto xs = rd.View(xBytes);
    const auto ys = rd.View(yBytes);
    if (rd.failed())
        return false;

    g.Points.reserve(n);
    const uint8_t* xp = xs.data();
    const uint8_t* yp = ys.data();
    // Coordinates are running sums of deltas starting from 0, held in 64 bits before they are
    // converted to double.
    int64_t x = 0, y = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t f = flags_[i];
        if (f & kXShort) {
            const int d = *xp++;
            x += (f & kXSameOrPositive) ? d : -d;
        } else if (!(f & kXSameOrPositive)) {
            x += ReadS16(xp);
            xp += 2;
        }
        if (f & kYShort) {
            const int d = *yp++;
            y += (f & kYSameOrPositive) ? d : -d;
        } else if (!(f & kYSameOrPositive)) {
            y += ReadS16(yp);
            yp += 2;
        }
        g.Points.push_back({uint8_t(f & kOnCurve), double(x), double(y)});
    }
    // OverlapSimple is taken from the first point's flag only.
    g.OverlapSimple = flags_[0] & kOverlapSimple;
    return true;
}

// ---------------------------------------------------------------------------
// Encoding

size_t TGlyphEncoder::WorstCaseSize(const TGlyphEntry& e) {
    // An upper bound: 10 header bytes, 2 per end point, 2 for the instruction length, the
    // instructions, 5 per point (a flag plus two-byte x and y) and one pad byte.
    if (e.GlyphType == kGlyphSimple && e.Simple) {
        const TGlyphSimpleData& g = *e.Simple;
        return kGlyphBoxHeaderSize + 2 * g.EndPoints.size() + 2 + g.Instructions.size() +
               5 * g.Points.size() + 1;
    }
    if (e.GlyphType == kGlyphComposite && e.Composite) {
        const TGlyphCompositeData& g = *e.Composite;
        // The 16 bytes per component cover the flags, the index, word arguments and a 2x2 matrix.
        return kGlyphBoxHeaderSize + 16 * g.Components.size() + 2 + g.Instructions.size() + 1;
    }
    return 0;
}

TGlyphWriteError TGlyphEncoder::Encode(const TGlyphEntry& e, std::vector<uint8_t>& out) {
    if (e.GlyphType == kGlyphSimple && e.Simple)
        return EncodeSimple(*e.Simple, out);
    if (e.GlyphType == kGlyphComposite && e.Composite)
        return EncodeComposite(*e.Composite, out);
    // Empty glyphs, and entries lacking data for their type, append nothing, which gives a
    // zero-length record.
    return TGlyphWriteError::None;
}

TGlyphWriteError TGlyphEncoder::EncodeSimple(const TGlyphSimpleData& g, std::vector<uint8_t>& out) {
    const size_t n = g.Points.size();
    const size_t contours = g.EndPoints.size();
    if (n > 65535)
        return TGlyphWriteError::TooManyPoints;
    if (contours > 32767)
        return TGlyphWriteError::TooManyContours;
    if (g.Instructions.size() > 65535)
        return TGlyphWriteError::InstructionsTooLong;
    // End points must strictly increase and the last must be n - 1, so 8 points need a final end
    // of 7. Zero contours with zero points passes, since previousEnd stays -1.
    int32_t previousEnd = -1;
    for (uint16_t end : g.EndPoints) {
        if (int32_t(end) <= previousEnd)
            return TGlyphWriteError::ContoursDoNotMatchPoints;
        previousEnd = end;
    }
    if (size_t(previousEnd + 1) != n)
        return TGlyphWriteError::ContoursDoNotMatchPoints;
    int16_t box[4];
    if (!RoundBox(g.XMin, g.YMin, g.XMax, g.YMax, box))
        return TGlyphWriteError::BoxOutOfRange;

    // First pass: flags and deltas, checked against what the format can hold.
    flags_.resize(n);
    dx_.resize(n);
    dy_.resize(n);
    size_t xBytes = 0, yBytes = 0;
    int32_t px = 0, py = 0;
    for (size_t i = 0; i < n; ++i) {
        const TGlyphPoint& p = g.Points[i];
        int16_t x, y;
        if (!RoundToInt16(p.X, x) || !RoundToInt16(p.Y, y))
            return TGlyphWriteError::CoordinateOutOfRange;
        // Deltas are taken between rounded points, the first one from the origin. An x of -32768
        // followed by 32767 gives 65535, which no delta field can hold.
        const int32_t dx = x - px, dy = y - py;
        if (dx < -32768 || dx > 32767 || dy < -32768 || dy > 32767)
            return TGlyphWriteError::PointsTooFarApart;
        px = x;
        py = y;
        dx_[i] = int16_t(dx);
        dy_[i] = int16_t(dy);
        flags_[i] =
            uint8_t((p.OnCurve ? kOnCurve : 0) | DeltaFlags(dx, kXShort, kXSameOrPositive, xBytes) |
                    DeltaFlags(dy, kYShort, kYSameOrPositive, yBytes));
    }
    if (n > 0 && g.OverlapSimple)
        flags_[0] |= kOverlapSimple;

    const size_t start = out.size();
    // Sized from the first pass with one flag byte per point; runs may shorten the flags, so the
    // length is trimmed below.
    out.resize(start + kGlyphBoxHeaderSize + 2 * contours + 2 + g.Instructions.size() + n + xBytes +
               yBytes + 1);
    uint8_t* p = out.data() + start;
    p = PutBox(p, int16_t(contours), box);
    for (uint16_t end : g.EndPoints)
        p = PutU16(p, end);
    p = PutU16(p, uint16_t(g.Instructions.size()));
    p = std::copy(g.Instructions.begin(), g.Instructions.end(), p);
    for (size_t i = 0; i < n;) {
        const uint8_t f = flags_[i];
        size_t j = i + 1;
        // A run covers at most 256 points because the repeat count is one byte; 300 equal flags
        // are written as count 255 and then count 43.
        while (j < n && j - i < 256 && flags_[j] == f)
            ++j;
        // A single flag is written plain; any longer run uses the repeat bit and a count of extra
        // copies.
        if (j - i == 1) {
            *p++ = f;
        } else {
            *p++ = uint8_t(f | kRepeat);
            *p++ = uint8_t(j - i - 1);
        }
        i = j;
    }
    // All x deltas come before all y deltas, each in the size its flag announced.
    for (size_t i = 0; i < n; ++i)
        p = PutDelta(p, dx_[i], flags_[i], kXShort, kXSameOrPositive);
    for (size_t i = 0; i < n; ++i)
        p = PutDelta(p, dy_[i], flags_[i], kYShort, kYSameOrPositive);
    size_t length = size_t(p - (out.data() + start));
    length += length & 1; // the buffer was zero-filled, so the pad byte is already 0
    out.resize(start + length);
    return TGlyphWriteError::None;
}

TGlyphWriteError TGlyphEncoder::EncodeComposite(const TGlyphCompositeData& g,
                                                std::vector<uint8_t>& out) {
    // A composite without components writes nothing, so it is saved as an empty glyph.
    if (g.Components.empty())
        return TGlyphWriteError::None;
    if (g.Instructions.size() > 65535)
        return TGlyphWriteError::InstructionsTooLong;
    int16_t box[4];
    if (!RoundBox(g.XMin, g.YMin, g.XMax, g.YMax, box))
        return TGlyphWriteError::BoxOutOfRange;

    namespace cf = component_flags;
    const size_t start = out.size();
    // Sized for the worst case per component and trimmed to the written length at the end.
    out.resize(start + kGlyphBoxHeaderSize + 16 * g.Components.size() + 2 + g.Instructions.size() +
               1);
    uint8_t* p = out.data() + start;
    p = PutBox(p, -1, box);
    const bool instructions = !g.Instructions.empty();
    for (size_t k = 0; k < g.Components.size(); ++k) {
        const TComponent& c = g.Components[k];
        const bool last = k + 1 == g.Components.size();
        uint16_t flags = 0;
        uint16_t arg1, arg2;
        bool words;
        if (c.ArgsAreXYValues) {
            arg1 = uint16_t(c.XOffset);
            arg2 = uint16_t(c.YOffset);
            // Offsets outside -128 to 127 need words; point numbers need words above 255.
            words = c.XOffset < -128 || c.XOffset > 127 || c.YOffset < -128 || c.YOffset > 127;
            flags |= cf::kArgsAreXYValues;
        } else {
            arg1 = c.ParentPoint;
            arg2 = c.ChildPoint;
            words = c.ParentPoint > 255 || c.ChildPoint > 255;
        }
        if (words)
            flags |= cf::kArg1And2AreWords;
        if (c.RoundXYToGrid)
            flags |= cf::kRoundXYToGrid;
        if (c.Flag0010)
            flags |= cf::kReserved0010;
        if (c.UseMyMetrics)
            flags |= cf::kUseMyMetrics;
        if (c.OverlapCompound)
            flags |= cf::kOverlapCompound;
        if (c.ScaledComponentOffset)
            flags |= cf::kScaledComponentOffset;
        if (c.UnscaledComponentOffset)
            flags |= cf::kUnscaledComponentOffset;
        // Scales of 1 in both directions set no scale bit and write nothing. Equal scales other
        // than 1 write one value, and a 2x2 matrix always writes four.
        if (c.TwoByTwo)
            flags |= cf::kTwoByTwo;
        else if (c.XScale == c.YScale && c.XScale != 1.0)
            flags |= cf::kWeHaveAScale;
        else if (c.XScale != c.YScale)
            flags |= cf::kXAndYScale;
        // Only the last component carries the instructions bit, which is where the decoder looks
        // for it.
        if (!last)
            flags |= cf::kMoreComponents;
        else if (instructions)
            flags |= cf::kWeHaveInstructions;

        p = PutU16(p, flags);
        p = PutU16(p, c.GlyphIndex);
        // Byte arguments keep the low 8 bits, so an offset of -5 is written as 0xFB and is
        // sign-extended back on reading.
        if (words) {
            p = PutU16(p, arg1);
            p = PutU16(p, arg2);
        } else {
            *p++ = uint8_t(arg1);
            *p++ = uint8_t(arg2);
        }
        if (flags & cf::kTwoByTwo) {
            p = PutU16(p, uint16_t(ToF2Dot14(c.XScale)));
            p = PutU16(p, uint16_t(ToF2Dot14(c.Scale01)));
            p = PutU16(p, uint16_t(ToF2Dot14(c.Scale10)));
            p = PutU16(p, uint16_t(ToF2Dot14(c.YScale)));
        } else if (flags & cf::kWeHaveAScale) {
            p = PutU16(p, uint16_t(ToF2Dot14(c.XScale)));
        } else if (flags & cf::kXAndYScale) {
            p = PutU16(p, uint16_t(ToF2Dot14(c.XScale)));
            p = PutU16(p, uint16_t(ToF2Dot14(c.YScale)));
        }
    }
    if (instructions) {
        p = PutU16(p, uint16_t(g.Instructions.size()));
        p = std::copy(g.Instructions.begin(), g.Instructions.end(), p);
    }
    size_t length = size_t(p - (out.data() + start));
    // Records are padded to even length; the pad byte is the zero that resize left in the buffer.
    length += length & 1;
    out.resize(start + length);
    return TGlyphWriteError::None;
}

} // namespace qlr
