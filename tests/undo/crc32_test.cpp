/*
 * Checks Crc32Update as a running register: started at all ones and inverted at the end it gives
 * the standard CRC-32, and feeding the same bytes in pieces gives the same register as feeding
 * them at once.
 */
#include "undo/crc32.h"

#include <gtest/gtest.h>
#include <string_view>

namespace qlr {
namespace {

// A view over the text's own bytes, with no copy; it is valid only while the text lives.
std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(Crc32Update, InvertedRegisterIsTheStandardCrc32) {
    EXPECT_EQ(~Crc32Update(0xFFFFFFFFu, Bytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(~Crc32Update(0xFFFFFFFFu, Bytes("The quick brown fox jumps over the lazy dog")),
              0x414FA339u);
    // No bytes leave the register unchanged.
    EXPECT_EQ(Crc32Update(0xFFFFFFFFu, {}), 0xFFFFFFFFu);
}

TEST(Crc32Update, FeedingInPiecesEqualsFeedingAtOnce) {
    const uint32_t whole = Crc32Update(0xFFFFFFFFu, Bytes("undo block one|two|three"));
    uint32_t pieces = Crc32Update(0xFFFFFFFFu, Bytes("undo block one"));
    // The register returned by one call is carried into the next one.
    pieces = Crc32Update(pieces, Bytes("|two|"));
    pieces = Crc32Update(pieces, Bytes("three"));
    EXPECT_EQ(pieces, whole);
}

} // namespace
} // namespace qlr
