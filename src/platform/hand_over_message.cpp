/*
 * Builds and reads the fixed-size hand-over message. Encode writes the marker low byte first, then
 * the length byte and the path bytes. Decode reverses this and checks only the size, so comparing
 * the marker with kMarker is left to the caller.
 */
#include "platform/hand_over_message.h"

#include <algorithm>

namespace qlr::hand_over {

TMessageBytes Encode(std::string_view path) {
    TMessageBytes message{};
    for (size_t i = 0; i < 4; ++i)
        message[i] = uint8_t(uint32_t(kMarker) >> (8 * i));
    // Example: take a 300-byte path whose byte 255 is the second byte of a two-byte character.
    // Length starts at 255, backs up to 254, and 254 bytes are sent.
    size_t length = std::min(path.size(), kMaxPathBytes);
    // Never end inside a character: back up over continuation bytes.
    if (length < path.size())
        while (length > 0 && (uint8_t(path[length]) & 0xC0) == 0x80)
            --length;
    message[4] = uint8_t(length);
    std::copy_n(path.begin(), length, message.begin() + 5);
    return message;
}

std::optional<TMessage> Decode(std::span<const uint8_t> bytes) {
    if (bytes.size() != kMessageSize)
        return std::nullopt;
    TMessage m;
    uint32_t marker = 0;
    for (size_t i = 0; i < 4; ++i)
        marker |= uint32_t(bytes[i]) << (8 * i);
    m.Marker = int32_t(marker);
    const size_t length = bytes[4]; // at most 255, inside the buffer
    m.Path.assign(reinterpret_cast<const char*>(bytes.data() + 5), length);
    return m;
}

} // namespace qlr::hand_over
