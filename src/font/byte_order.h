#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qlr {

// Big-endian helpers for reading and writing TrueType data.

inline uint16_t ReadU16(const uint8_t* p) {
    return uint16_t((p[0] << 8) | p[1]);
}
inline int16_t ReadS16(const uint8_t* p) {
    return int16_t(ReadU16(p));
}
inline uint32_t ReadU32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
inline int32_t ReadS32(const uint8_t* p) {
    return int32_t(ReadU32(p));
}

inline void WriteU16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}
inline void WriteU32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// Four tag bytes in file order <-> four characters.
std::string TagToString(uint32_t tag);
uint32_t StringToTag(const std::string& text); // shorter texts are padded with blanks
constexpr uint32_t MakeTag(char a, char b, char c, char d) {
    return (uint32_t(uint8_t(a)) << 24) | (uint32_t(uint8_t(b)) << 16) |
           (uint32_t(uint8_t(c)) << 8) | uint32_t(uint8_t(d));
}

struct SearchParams {
    uint16_t searchRange = 0;
    uint16_t entrySelector = 0;
    uint16_t rangeShift = 0;
};
// searchRange = unitSize * (largest power of two <= count), entrySelector = its log2,
// rangeShift = unitSize * (count - that power). False when a value reaches 65536.
bool CalcSearchParams(uint32_t count, uint32_t unitSize, SearchParams& out);

// Sum of the big-endian 32-bit words of data; a trailing partial word is ignored.
uint32_t TableChecksum(std::span<const uint8_t> data);

// A bounded cursor over table bytes: every read checks the bytes left and a read
// past the end sets failed() and yields zeros, so a short table parses as a
// failure instead of reading outside its buffer.
class BinaryReader {
public:
    BinaryReader() = default;
    explicit BinaryReader(std::span<const uint8_t> data) : data_(data) {}
    BinaryReader(const uint8_t* data, size_t size) : data_(data, size) {}

    size_t size() const { return data_.size(); }
    size_t pos() const { return pos_; }
    size_t remaining() const { return pos_ <= data_.size() ? data_.size() - pos_ : 0; }
    bool failed() const { return failed_; }
    bool ok() const { return !failed_; }
    const uint8_t* data() const { return data_.data(); }
    std::span<const uint8_t> span() const { return data_; }

    // Moves to an absolute position; a position past the end fails.
    bool Seek(size_t pos);
    bool Skip(size_t count);
    // True when count bytes are left; otherwise marks the reader failed.
    bool Need(size_t count);

    uint8_t U8();
    int8_t S8() { return int8_t(U8()); }
    uint16_t U16();
    int16_t S16() { return int16_t(U16()); }
    uint32_t U24();
    uint32_t U32();
    int32_t S32() { return int32_t(U32()); }
    // Copies count bytes; empty (and failed) when fewer are left.
    std::vector<uint8_t> Bytes(size_t count);
    // A view of the next count bytes, advancing past them; empty (and failed) when short.
    std::span<const uint8_t> View(size_t count);
    // A reader over [offset, offset + length) of this reader's data, independent of pos.
    BinaryReader Sub(size_t offset, size_t length) const;
    BinaryReader SubFrom(size_t offset) const;
    void Fail() { failed_ = true; }

private:
    std::span<const uint8_t> data_;
    size_t pos_ = 0;
    bool failed_ = false;
};

// Appends big-endian values to a growing buffer.
class BinaryWriter {
public:
    BinaryWriter() = default;
    explicit BinaryWriter(size_t reserve) { buf_.reserve(reserve); }

    void U8(uint8_t v) { buf_.push_back(v); }
    void S8(int8_t v) { buf_.push_back(uint8_t(v)); }
    void U16(uint16_t v) {
        buf_.push_back(uint8_t(v >> 8));
        buf_.push_back(uint8_t(v));
    }
    void S16(int16_t v) { U16(uint16_t(v)); }
    void U24(uint32_t v) {
        buf_.push_back(uint8_t(v >> 16));
        buf_.push_back(uint8_t(v >> 8));
        buf_.push_back(uint8_t(v));
    }
    void U32(uint32_t v) {
        U16(uint16_t(v >> 16));
        U16(uint16_t(v));
    }
    void S32(int32_t v) { U32(uint32_t(v)); }
    void Bytes(std::span<const uint8_t> data) { buf_.insert(buf_.end(), data.begin(), data.end()); }
    void Zeros(size_t count) { buf_.insert(buf_.end(), count, 0); }
    void PadTo4() { Zeros((4 - buf_.size() % 4) % 4); }
    // Overwrites an already written value.
    void PatchU16(size_t at, uint16_t v) { WriteU16(buf_.data() + at, v); }
    void PatchU32(size_t at, uint32_t v) { WriteU32(buf_.data() + at, v); }

    size_t size() const { return buf_.size(); }
    std::vector<uint8_t>& buffer() { return buf_; }
    std::vector<uint8_t> Take() { return std::move(buf_); }

private:
    std::vector<uint8_t> buf_;
};

} // namespace qlr
