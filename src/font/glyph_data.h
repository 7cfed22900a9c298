#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace qlr {

// Glyph kinds (TGlyphEntry::GlyphType).
constexpr int16_t kGlyphSimple = 0;
constexpr int16_t kGlyphComposite = -1;
constexpr int16_t kGlyphEmpty = -2;

// One outline point in font units. Coordinates stay reals while editing;
// rounding happens only when writing and measuring.
struct TGlyphPoint {
    uint8_t OnCurve = 1; // 1 on-curve, 0 off-curve quadratic control point
    double X = 0;
    double Y = 0;
    bool operator==(const TGlyphPoint&) const = default;
};

// A simple glyph: contours of points, hinting instructions kept as read.
struct TGlyphSimpleData {
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
    std::vector<TGlyphPoint> Points;
    std::vector<uint16_t> EndPoints; // index of the last point of each contour, 0-based
    std::vector<uint8_t> Instructions;
    bool OverlapSimple = false; // OVERLAP_SIMPLE (0x40) of the first flag, kept as read

    int16_t NumberOfContours() const { return int16_t(EndPoints.size()); }
    int32_t NumberOfPoints() const { return int32_t(Points.size()); }
    uint16_t InstructionLength() const { return uint16_t(Instructions.size()); }
    bool operator==(const TGlyphSimpleData&) const = default;
};

// Component flags of the glyf format.
namespace component_flags {
constexpr uint16_t kArg1And2AreWords = 0x0001;
constexpr uint16_t kArgsAreXYValues = 0x0002;
constexpr uint16_t kRoundXYToGrid = 0x0004;
constexpr uint16_t kWeHaveAScale = 0x0008;
constexpr uint16_t kReserved0010 = 0x0010;
constexpr uint16_t kMoreComponents = 0x0020;
constexpr uint16_t kXAndYScale = 0x0040;
constexpr uint16_t kTwoByTwo = 0x0080;
constexpr uint16_t kWeHaveInstructions = 0x0100;
constexpr uint16_t kUseMyMetrics = 0x0200;
constexpr uint16_t kOverlapCompound = 0x0400;
constexpr uint16_t kScaledComponentOffset = 0x0800;
constexpr uint16_t kUnscaledComponentOffset = 0x1000;
} // namespace component_flags

// One component of a composite glyph.
struct TComponent {
    uint16_t GlyphIndex = 0;          // 0-based file index of the component glyph
    int16_t XOffset = 0, YOffset = 0; // the arguments when they are offsets
    double XScale = 1.0, YScale = 1.0;
    double Scale01 = 0.0, Scale10 = 0.0; // meaningful only with TwoByTwo
    // The arguments when they are point numbers: a point of the glyph built so
    // far and a point of this component. Unsigned, as the format defines them.
    uint16_t ParentPoint = 0, ChildPoint = 0;
    bool ArgsAreXYValues = true;
    bool RoundXYToGrid = true;
    bool Flag0010 = false;
    bool TwoByTwo = false;
    bool UseMyMetrics = false;
    bool OverlapCompound = false;
    bool ScaledComponentOffset = false;
    bool UnscaledComponentOffset = false;
    bool operator==(const TComponent&) const = default;
};

struct TGlyphCompositeData {
    std::vector<uint8_t> Instructions;
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
    std::vector<TComponent> Components;

    uint16_t InstructionLength() const { return uint16_t(Instructions.size()); }
    int32_t ComponentCount() const { return int32_t(Components.size()); }
    bool operator==(const TGlyphCompositeData&) const = default;
};

// One glyph of the font: simple, composite or empty.
struct TGlyphEntry {
    int16_t GlyphType = kGlyphEmpty;
    std::unique_ptr<TGlyphSimpleData> Simple; // type 0 (inserted entries keep one while empty)
    std::unique_ptr<TGlyphCompositeData> Composite; // type -1
    bool Selected = false;
};

} // namespace qlr
