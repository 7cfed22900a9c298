// Messages as a second start of the program sends them, from arbitrary bytes:
// the decoder takes exactly one message size and never reads past it, and a
// decoded path travels again unchanged.
#include "platform/hand_over_message.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace ho = qlr::hand_over;
    const auto message = ho::Decode(std::span<const uint8_t>(data, size));
    if (message.has_value() != (size == ho::kMessageSize))
        std::abort();
    if (!message)
        return 0;
    if (message->Path.size() > ho::kMaxPathBytes || !ho::Fits(message->Path))
        std::abort();
    const ho::TMessageBytes again = ho::Encode(message->Path);
    const auto decoded = ho::Decode(again);
    if (!decoded || decoded->Marker != ho::kMarker || decoded->Path != message->Path)
        std::abort();
    return 0;
}
