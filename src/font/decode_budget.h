#pragma once

#include <cstddef>
#include <cstdint>

namespace qlr {

// The memory a font may take while its tables are taken apart, in bytes of
// decoded data: a fixed allowance plus a multiple of the file's size. A few
// bytes of a hostile file can ask for a glyph of 65535 points, a name string
// copied for thousands of overlapping records or one megabyte kept once for
// every directory record that points at it; every reader charges what it is
// about to allocate, so such a file is refused (or the table kept as read)
// long before it costs gigabytes. Real fonts use a small part of it.
class TDecodeBudget {
public:
    static constexpr uint64_t kFixedBytes = uint64_t(64) << 20;
    static constexpr uint64_t kBytesPerFileByte = 32;

    explicit TDecodeBudget(uint64_t fileSize) : left_(kFixedBytes + kBytesPerFileByte * fileSize) {}

    // Takes bytes from what is left; false (and nothing taken) when they are
    // not there.
    bool Charge(uint64_t bytes) {
        if (bytes > left_)
            return false;
        left_ -= bytes;
        return true;
    }
    // Gives back what a table that was not kept had taken.
    void Refund(uint64_t bytes) { left_ += bytes; }
    uint64_t Left() const { return left_; }

private:
    uint64_t left_;
};

// Work a glyph's composite resolution may do. A composite names a glyph in a
// few bytes, so without limits one that uses a 65535-point glyph 512 times
// resolves 33 million points for every drawing. The limit per glyph is the
// point count the format's maximum profile can state (FreeType refuses larger
// glyphs, too); the limit per pass bounds recomputing every box of a font made
// of such composites.
constexpr size_t kMaxResolvedPointsPerGlyph = 65535;
constexpr size_t kMaxResolvedPointsPerPass = size_t(1) << 24;

} // namespace qlr
