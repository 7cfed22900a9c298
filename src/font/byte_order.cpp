/*
 * Big-endian helpers covering tag and string conversion, binary search header fields, table
 * checksums and the bounds-checked cursor BinaryReader. Every BinaryReader read goes through Need,
 * and a failure there sticks, so a parser can read a whole record and check ok() once.
 */
#include "font/byte_order.h"

#include <algorithm>
#include <cstring>

namespace qlr {

std::string TagToString(uint32_t tag) {
    // The first character comes from the tag's high byte, which matches the byte order in the
    // file.
    std::string s(4, ' ');
    s[0] = char(tag >> 24);
    s[1] = char(tag >> 16);
    s[2] = char(tag >> 8);
    s[3] = char(tag);
    return s;
}

uint32_t StringToTag(const std::string& text) {
    uint32_t tag = 0;
    for (size_t i = 0; i < 4; ++i)
        tag = (tag << 8) | uint8_t(i < text.size() ? text[i] : ' ');
    return tag;
}

bool CalcSearchParams(uint32_t count, uint32_t unitSize, SearchParams& out) {
    uint32_t power = 1;
    uint32_t log2 = 0;
    if (count == 0) {
        power = 0;
    } else {
        // Example: count 20 with unitSize 16 gives power 16, log2 4, searchRange 256 and
        // rangeShift 64. Count 0 makes all three zero.
        while (power * 2 <= count) {
            power *= 2;
            ++log2;
        }
    }
    // The products are 64-bit so the range check sees values that would not fit in 16 bits.
    const uint64_t range = uint64_t(unitSize) * power;
    const uint64_t shift = uint64_t(unitSize) * (count - power);
    if (range >= 65536 || shift >= 65536)
        return false;
    out.searchRange = uint16_t(range);
    out.entrySelector = uint16_t(log2);
    out.rangeShift = uint16_t(shift);
    return true;
}

uint32_t TableChecksum(std::span<const uint8_t> data) {
    uint32_t sum = 0;
    const size_t words = data.size() / 4;
    const uint8_t* p = data.data();
    for (size_t i = 0; i < words; ++i, p += 4)
        sum += ReadU32(p);
    return sum;
}

bool BinaryReader::Seek(size_t pos) {
    if (pos > data_.size()) {
        failed_ = true;
        // A failed seek leaves the cursor at the end, so remaining() is 0.
        pos_ = data_.size();
        return false;
    }
    pos_ = pos;
    return true;
}

bool BinaryReader::Skip(size_t count) {
    if (!Need(count))
        return false;
    pos_ += count;
    return true;
}

bool BinaryReader::Need(size_t count) {
    // Once the reader has failed, every later read fails too, even if bytes remain.
    if (failed_ || count > remaining()) {
        failed_ = true;
        return false;
    }
    return true;
}

uint8_t BinaryReader::U8() {
    if (!Need(1))
        return 0;
    return data_[pos_++];
}

uint16_t BinaryReader::U16() {
    if (!Need(2))
        return 0;
    const uint16_t v = ReadU16(data_.data() + pos_);
    pos_ += 2;
    return v;
}

uint32_t BinaryReader::U24() {
    if (!Need(3))
        return 0;
    const uint8_t* p = data_.data() + pos_;
    pos_ += 3;
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

uint32_t BinaryReader::U32() {
    if (!Need(4))
        return 0;
    const uint32_t v = ReadU32(data_.data() + pos_);
    pos_ += 4;
    return v;
}

std::vector<uint8_t> BinaryReader::Bytes(size_t count) {
    if (!Need(count))
        return {};
    std::vector<uint8_t> out(data_.begin() + pos_, data_.begin() + pos_ + count);
    pos_ += count;
    return out;
}

std::span<const uint8_t> BinaryReader::View(size_t count) {
    if (!Need(count))
        return {};
    auto out = data_.subspan(pos_, count);
    pos_ += count;
    return out;
}

BinaryReader BinaryReader::Sub(size_t offset, size_t length) const {
    // The test is length > size - offset so offset + length cannot overflow; a bad range gives an
    // empty reader that is already failed.
    if (offset > data_.size() || length > data_.size() - offset) {
        BinaryReader r;
        r.failed_ = true;
        return r;
    }
    return BinaryReader(data_.subspan(offset, length));
}

BinaryReader BinaryReader::SubFrom(size_t offset) const {
    if (offset > data_.size()) {
        BinaryReader r;
        r.failed_ = true;
        return r;
    }
    return BinaryReader(data_.subspan(offset));
}

} // namespace qlr
