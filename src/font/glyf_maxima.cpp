// The maxp values that follow from the glyphs.
#include "font/glyf.h"

#include <algorithm>

namespace qlr {

namespace {

// Clamps to what a uint16 maxp field can hold, so a total of 70000 points is reported as 65535.
uint16_t Saturate16(uint64_t v) {
    return uint16_t(std::min<uint64_t>(v, 65535));
}

// Caps the sum at 2^40 so that totals repeated through many shared components cannot wrap a
// uint64; any capped value still saturates to 65535 later.
uint64_t SaturatingAdd(uint64_t a, uint64_t b) {
    constexpr uint64_t kCap = uint64_t(1) << 40; // far above anything a uint16 field can show
    return std::min(a + b, kCap);
}

// Points, contours and nesting depth of composite glyphs, each glyph walked
// once. The walk keeps its own stack (nesting may be as deep as the glyph
// count) and leaves out a component that leads back into a glyph being walked.
class CompositeWalk {
public:
    explicit CompositeWalk(std::span<const TGlyphEntry> glyphs)
        : glyphs_(glyphs), totals_(glyphs.size()), state_(glyphs.size(), kUnvisited) {}

    struct Totals {
        uint64_t points = 0, contours = 0, depth = 0;
    };

    // Precondition: glyphs_[root] is a composite with a non-null Composite, because every frame
    // dereferences it. Each result is cached in totals_, so a composite reached from several roots
    // is walked only once across calls.
    const Totals& Of(size_t root) {
        if (state_[root] == kDone)
            return totals_[root];
        stack_.push_back({root, 0, {}});
        state_[root] = kOnStack;
        while (!stack_.empty()) {
            Frame& f = stack_.back();
            const auto& components = glyphs_[f.glyph].Composite->Components;
            // All components are seen, and depth counts this glyph itself: a composite of simple
            // glyphs only gets depth 1, and a composite holding one of those gets depth 2.
            if (f.next == components.size()) {
                Totals done = f.sum;
                done.depth += 1;
                totals_[f.glyph] = done;
                state_[f.glyph] = kDone;
                stack_.pop_back();
                // The finished child's points and contours are added into its parent's running
                // sum, and its depth is merged in.
                if (!stack_.empty())
                    Add(stack_.back().sum, done);
                continue;
            }
            const size_t index = components[f.next++].GlyphIndex;
            // A component index beyond the glyph list adds nothing.
            if (index >= glyphs_.size())
                continue;
            const TGlyphEntry& e = glyphs_[index];
            if (e.GlyphType == kGlyphSimple && e.Simple) {
                f.sum.points = SaturatingAdd(f.sum.points, e.Simple->Points.size());
                f.sum.contours = SaturatingAdd(f.sum.contours, e.Simple->EndPoints.size());
            } else if (e.GlyphType == kGlyphComposite && e.Composite) {
                if (state_[index] == kDone) {
                    Add(f.sum, totals_[index]);
                } else if (state_[index] == kUnvisited) {
                    state_[index] = kOnStack;
                    // push_back may reallocate stack_, so the next iteration reads the new top
                    // through back() instead of f.
                    stack_.push_back({index, 0, {}}); // f is invalid from here on
                }
            }
        }
        return totals_[root];
    }

private:
    enum : uint8_t { kUnvisited, kOnStack, kDone };
    struct Frame {
        size_t glyph;
        size_t next;
        Totals sum; // depth: the deepest nested composite so far
    };
    static void Add(Totals& sum, const Totals& child) {
        sum.points = SaturatingAdd(sum.points, child.points);
        sum.contours = SaturatingAdd(sum.contours, child.contours);
        // Depth takes the maximum, not the sum, because sibling components nest side by side
        // rather than inside each other.
        sum.depth = std::max(sum.depth, child.depth);
    }

    std::span<const TGlyphEntry> glyphs_;
    std::vector<Totals> totals_;
    std::vector<uint8_t> state_;
    std::vector<Frame> stack_;
};

} // namespace

// Takes the largest point and contour counts among simple glyphs only; composites are handled by
// GetCompositeMaxima.
TSimpleMaxima TFTglyf::GetSimpleMaxima() const {
    size_t points = 0, contours = 0;
    for (const TGlyphEntry& e : entries_) {
        if (e.GlyphType != kGlyphSimple || !e.Simple)
            continue;
        points = std::max(points, e.Simple->Points.size());
        contours = std::max(contours, e.Simple->EndPoints.size());
    }
    return {Saturate16(points), Saturate16(contours)};
}

// One walk is shared by all roots, so its cache serves every composite. MaxComponentElements
// counts direct components, including ones whose index lies beyond the glyph list.
TCompositeMaxima TFTglyf::GetCompositeMaxima() const {
    TCompositeMaxima m;
    CompositeWalk walk(entries_);
    for (size_t i = 0; i < entries_.size(); ++i) {
        const TGlyphEntry& e = entries_[i];
        if (e.GlyphType != kGlyphComposite || !e.Composite)
            continue;
        const CompositeWalk::Totals& t = walk.Of(i);
        m.MaxCompositePoints = std::max(m.MaxCompositePoints, Saturate16(t.points));
        m.MaxCompositeContours = std::max(m.MaxCompositeContours, Saturate16(t.contours));
        m.MaxComponentElements =
            std::max(m.MaxComponentElements, Saturate16(e.Composite->Components.size()));
        m.MaxComponentDepth = std::max(m.MaxComponentDepth, Saturate16(t.depth));
    }
    return m;
}

} // namespace qlr
