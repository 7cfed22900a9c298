#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qlr::hand_over {

// The message a second start of the program sends to the running instance:
// a 32-bit little-endian marker, then a 256-byte buffer holding one length
// byte and at most 255 bytes of the UTF-8 path.
inline constexpr int32_t kMarker = 12321;
inline constexpr size_t kBufferSize = 256;
inline constexpr size_t kMaxPathBytes = kBufferSize - 1;
inline constexpr size_t kMessageSize = 4 + kBufferSize;

using TMessageBytes = std::array<uint8_t, kMessageSize>;

// Whether the path travels whole; a longer one is not handed over.
inline bool Fits(std::string_view utf8Path) {
    return utf8Path.size() <= kMaxPathBytes;
}

// The message for a path, cut to 255 bytes (never inside a character).
TMessageBytes Encode(std::string_view utf8Path);

struct TMessage {
    int32_t Marker = 0;
    std::string Path; // the bytes the length byte announces, as sent
};
// Nullopt unless the bytes have exactly the message size.
std::optional<TMessage> Decode(std::span<const uint8_t> bytes);

// The byte the receiver answers with: the name was taken and will be opened,
// or it was not (the instance is not ready for it).
inline constexpr uint8_t kAccepted = 1;
inline constexpr uint8_t kDeclined = 0;

} // namespace qlr::hand_over
