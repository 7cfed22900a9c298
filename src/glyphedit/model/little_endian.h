#pragma once

#include "font/byte_order.h"

#include <bit>
#include <cstdint>
#include <span>
#include <vector>

namespace qlr {

inline void AppendLittleEndian64(std::vector<uint8_t>& out, uint64_t v) {
    for (int shift = 0; shift < 64; shift += 8)
        out.push_back(uint8_t(v >> shift));
}

// Appends little-endian values: the byte order of the editor's undo records
// and of the contour block on the clipboard.
class TLittleEndianWriter {
public:
    TLittleEndianWriter() = default;
    explicit TLittleEndianWriter(size_t reserve) { buf_.reserve(reserve); }

    void U8(uint8_t v) { buf_.push_back(v); }
    void U16(uint16_t v) {
        buf_.push_back(uint8_t(v));
        buf_.push_back(uint8_t(v >> 8));
    }
    void U32(uint32_t v) {
        U16(uint16_t(v));
        U16(uint16_t(v >> 16));
    }
    void S32(int32_t v) { U32(uint32_t(v)); }
    void U64(uint64_t v) {
        U32(uint32_t(v));
        U32(uint32_t(v >> 32));
    }
    void F64(double v) { U64(std::bit_cast<uint64_t>(v)); }
    void Zeros(size_t count) { buf_.insert(buf_.end(), count, 0); }
    void Bytes(std::span<const uint8_t> data) { buf_.insert(buf_.end(), data.begin(), data.end()); }

    size_t size() const { return buf_.size(); }
    std::vector<uint8_t> Take() { return std::move(buf_); }

private:
    std::vector<uint8_t> buf_;
};

// Reads little-endian values through a bounded reader: a read past the end
// fails the reader and yields zeros.
class TLittleEndianReader {
public:
    explicit TLittleEndianReader(std::span<const uint8_t> data) : r_(data) {}

    uint8_t U8() { return r_.U8(); }
    uint16_t U16() {
        const std::span<const uint8_t> b = r_.View(2);
        return b.empty() ? 0 : uint16_t(b[0] | (b[1] << 8));
    }
    uint32_t U32() {
        const uint32_t lo = U16();
        const uint32_t hi = U16();
        return lo | (hi << 16);
    }
    int32_t S32() { return int32_t(U32()); }
    uint64_t U64() {
        const uint64_t lo = U32();
        const uint64_t hi = U32();
        return lo | (hi << 32);
    }
    double F64() { return std::bit_cast<double>(U64()); }
    bool Skip(size_t count) { return r_.Skip(count); }
    std::span<const uint8_t> View(size_t count) { return r_.View(count); }

    bool ok() const { return r_.ok(); }
    size_t remaining() const { return r_.remaining(); }
    // Everything read and nothing left over.
    bool Done() const { return r_.ok() && r_.remaining() == 0; }

private:
    BinaryReader r_;
};

} // namespace qlr
