/*
 * Builds hand-made glyph entries for the glyph table tests and compares decoded entries.
 * SimpleEntry and CompositeEntry set the type and fill only the matching data block.
 * OffsetComponent sets a component's glyph index and offset, and SquareEntry a four-point square.
 * SameGlyph checks two entries one group of fields at a time, so a failed test names the part that
 * differs.
 */
#pragma once
// Hand-made glyph entries for the glyph table tests.

#include "font/glyph_data.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace qlrtest {

// Each point is given as on-curve flag, x, y, and each end is the index of the last point of a
// contour.
inline qlr::TGlyphEntry SimpleEntry(std::vector<qlr::TGlyphPoint> points,
                                    std::vector<uint16_t> ends,
                                    std::vector<uint8_t> instructions = {}) {
    qlr::TGlyphEntry e;
    e.GlyphType = qlr::kGlyphSimple;
    e.Simple = std::make_unique<qlr::TGlyphSimpleData>();
    e.Simple->Points = std::move(points);
    e.Simple->EndPoints = std::move(ends);
    e.Simple->Instructions = std::move(instructions);
    return e;
}

inline qlr::TGlyphEntry CompositeEntry(std::vector<qlr::TComponent> components,
                                       std::vector<uint8_t> instructions = {}) {
    qlr::TGlyphEntry e;
    e.GlyphType = qlr::kGlyphComposite;
    e.Composite = std::make_unique<qlr::TGlyphCompositeData>();
    e.Composite->Components = std::move(components);
    e.Composite->Instructions = std::move(instructions);
    return e;
}

// All other component fields keep the TComponent defaults.
inline qlr::TComponent OffsetComponent(uint16_t glyph, int16_t dx, int16_t dy) {
    qlr::TComponent c;
    c.GlyphIndex = glyph;
    c.XOffset = dx;
    c.YOffset = dy;
    return c;
}

// Square of side `size` at the origin, one contour.
inline qlr::TGlyphEntry SquareEntry(double size) {
    // One end point at 3 makes the four corners a single contour.
    return SimpleEntry({{1, 0, 0}, {1, size, 0}, {1, size, size}, {1, 0, size}}, {3});
}

// The decoded data of two entries is the same (selection aside).
inline testing::AssertionResult SameGlyph(const qlr::TGlyphEntry& a, const qlr::TGlyphEntry& b) {
    // A type mismatch fails first; two empty entries of the same type pass with nothing else
    // compared.
    if (a.GlyphType != b.GlyphType)
        return testing::AssertionFailure() << "type " << a.GlyphType << " vs " << b.GlyphType;
    if (a.GlyphType == qlr::kGlyphSimple) {
        // Both entries carry simple data here, since the type is simple and the data is
        // dereferenced without a check.
        const auto &x = *a.Simple, &y = *b.Simple;
        if (x.Points.size() != y.Points.size())
            return testing::AssertionFailure()
                   << x.Points.size() << " vs " << y.Points.size() << " points";
        for (size_t i = 0; i < x.Points.size(); ++i)
            if (!(x.Points[i] == y.Points[i]))
                return testing::AssertionFailure()
                       << "point " << i << ": (" << x.Points[i].X << ", " << x.Points[i].Y << ", "
                       << int(x.Points[i].OnCurve) << ") vs (" << y.Points[i].X << ", "
                       << y.Points[i].Y << ", " << int(y.Points[i].OnCurve) << ")";
        if (x.EndPoints != y.EndPoints)
            return testing::AssertionFailure() << "end points differ";
        if (x.Instructions != y.Instructions)
            return testing::AssertionFailure() << "instructions differ";
        // After the field-by-field checks, whole-struct equality covers the remaining fields, such
        // as the box and the overlap flag.
        if (!(x == y))
            return testing::AssertionFailure() << "box or overlap flag differs";
    } else if (a.GlyphType == qlr::kGlyphComposite) {
        const auto &x = *a.Composite, &y = *b.Composite;
        if (x.Components.size() != y.Components.size())
            return testing::AssertionFailure() << "component count differs";
        for (size_t i = 0; i < x.Components.size(); ++i)
            if (!(x.Components[i] == y.Components[i]))
                return testing::AssertionFailure() << "component " << i << " differs";
        if (!(x == y))
            return testing::AssertionFailure() << "instructions or box differ";
    }
    return testing::AssertionSuccess();
}

} // namespace qlrtest
