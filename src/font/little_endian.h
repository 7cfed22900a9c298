#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qlr {

// Little-endian blocks: the clipboard blocks and the undo records of the font
// and the outline editor. The clipboard may hold anything another program put
// there, so the reader checks every read against the bytes left; a short read
// sets failed() and yields zeros.
class TLEWriter {
public:
    TLEWriter() = default;
    explicit TLEWriter(size_t reserve) { buf_.reserve(reserve); }

    void U8(uint8_t v) { buf_.push_back(v); }
    void U16(uint16_t v) { Put(v, 2); }
    void S16(int16_t v) { Put(uint16_t(v), 2); }
    void U32(uint32_t v) { Put(v, 4); }
    void S32(int32_t v) { Put(uint32_t(v), 4); }
    void U64(uint64_t v) { Put(v, 8); }
    void F64(double v) { Put(std::bit_cast<uint64_t>(v), 8); }
    void Zeros(size_t count) { buf_.insert(buf_.end(), count, 0); }
    void Bytes(std::span<const uint8_t> data) { buf_.insert(buf_.end(), data.begin(), data.end()); }
    void Reserve(size_t bytes) { buf_.reserve(bytes); }

    size_t size() const { return buf_.size(); }
    const std::vector<uint8_t>& buffer() const { return buf_; }
    std::vector<uint8_t> Take() { return std::move(buf_); }

private:
    void Put(uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            buf_.push_back(uint8_t(v >> (8 * i)));
    }

    std::vector<uint8_t> buf_;
};

class TLEReader {
public:
    explicit TLEReader(std::span<const uint8_t> data) : data_(data) {}

    bool failed() const { return failed_; }
    bool ok() const { return !failed_; }
    size_t remaining() const { return data_.size() - pos_; }
    // True when count bytes are left; otherwise the reader fails.
    bool Need(size_t count) {
        if (failed_ || count > remaining())
            failed_ = true;
        return !failed_;
    }

    uint8_t U8() { return uint8_t(Get(1)); }
    uint16_t U16() { return uint16_t(Get(2)); }
    int16_t S16() { return int16_t(uint16_t(Get(2))); }
    uint32_t U32() { return uint32_t(Get(4)); }
    int32_t S32() { return int32_t(uint32_t(Get(4))); }
    uint64_t U64() { return Get(8); }
    double F64() { return std::bit_cast<double>(Get(8)); }
    bool Skip(size_t count) {
        if (Need(count))
            pos_ += count;
        return !failed_;
    }
    // Everything read and nothing left over.
    bool Done() const { return !failed_ && remaining() == 0; }
    // A view of the next count bytes; empty (and failed) when fewer are left.
    std::span<const uint8_t> View(size_t count) {
        if (!Need(count))
            return {};
        const auto view = data_.subspan(pos_, count);
        pos_ += count;
        return view;
    }

private:
    uint64_t Get(int bytes) {
        if (!Need(size_t(bytes)))
            return 0;
        uint64_t v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = (v << 8) | data_[pos_ + size_t(i)];
        pos_ += size_t(bytes);
        return v;
    }

    std::span<const uint8_t> data_;
    size_t pos_ = 0;
    bool failed_ = false;
};

inline void AppendLittleEndian64(std::vector<uint8_t>& out, uint64_t v) {
    for (int shift = 0; shift < 64; shift += 8)
        out.push_back(uint8_t(v >> shift));
}

} // namespace qlr
